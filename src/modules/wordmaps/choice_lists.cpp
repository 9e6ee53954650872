#include "modules/wordmaps/choice_lists.h"

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/wordmaps/module_tag_tables.h"
#include "platform/files/file_types.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

#include <atomic>

namespace {

std::atomic<TListedTextTest> gListedTextTest{nullptr};
constexpr int32_t kKeyNumbersFlag = 1 << 10;
constexpr int16_t kUnicodeDisplayBit = 1 << 2;

bool InLanguageGroup(int16_t group, int16_t language) {
  switch (group) {
    case 0: return true;
    case 1: return language == 1 || language == 4;
    case 2: return language == 2 || language == 10;
    case 3: return language == 3 || language == 6 || language == 7 || language == 8;
    default: return language == group;
  }
}

// The type record of an installed module of the kind, nil when the name is
// not installed or stands for a folder or divider.
const TVersionTypeRec* InstalledInfo(int32_t kind, const std::string& name) {
  const TSortedStringArray* names = GetModuleNameList(kind);
  int32_t index = 0;
  if (names == nullptr || !names->FindIndex(name, index) || index < 1) return nullptr;
  const TFolderArray* library = GetLibraryFolderList(kind);
  const TFolderRec* entry = library != nullptr ? library->GetFolderRec(index) : nullptr;
  if (entry != nullptr && !entry->IsModule()) return nullptr;
  const TVInfoArray* infos = GetVersionInfoList(kind);
  return infos != nullptr ? infos->GetInfo(index) : nullptr;
}

}  // namespace

void SetListedTextTest(TListedTextTest test) { gListedTextTest = test; }

void DeleteChoiceListEntry(int32_t index, int16_t& count, TStrArray& names, TFolderArray& entries) {
  if (index < 1 || index > count) return;
  entries.DeleteAndFreeRange(index, 1);
  names.Delete(index);
  --count;
}

void PruneChoiceListDividers(int16_t& count, TStrArray& names, TFolderArray& entries) {
  for (int32_t i = count; i >= 1; --i) {
    if (i > count) continue;
    const TFolderRec* entry = entries.GetFolderRec(i);
    if (entry == nullptr || !entry->isDivider) continue;
    const TFolderRec* next = i < count ? entries.GetFolderRec(i + 1) : nullptr;
    const TFolderRec* before = i > 1 ? entries.GetFolderRec(i - 1) : nullptr;
    bool drop = i == count || i == 1 || (next != nullptr && next->isDivider) ||
                (before != nullptr && (before->isDivider || before->isFolder));
    if (drop) DeleteChoiceListEntry(i, count, names, entries);
  }
}

void PruneTextChoiceList(int16_t& count, TStrArray& names, TFolderArray& entries) {
  PruneChoiceListDividers(count, names, entries);
  for (int32_t i = count; i >= 1; --i) {
    if (i > count) continue;
    const TFolderRec* entry = entries.GetFolderRec(i);
    if (entry == nullptr || !entry->isFolder) continue;
    const TFolderRec* next = i < count ? entries.GetFolderRec(i + 1) : nullptr;
    if (next == nullptr || next->level <= entry->level) DeleteChoiceListEntry(i, count, names, entries);
  }
  PruneChoiceListDividers(count, names, entries);
  while (count > 0) {
    const TFolderRec* first = entries.GetFolderRec(1);
    if (first == nullptr || !first->isFolder) break;
    bool holdsAll = true;
    for (int32_t i = 2; i <= count && holdsAll; ++i) holdsAll = entries.GetFolderRec(i)->level > first->level;
    if (!holdsAll) break;
    DeleteChoiceListEntry(1, count, names, entries);
    for (int32_t i = 1; i <= count; ++i) --entries.GetFolderRec(i)->level;
  }
}

void BuildTextChoiceList(int16_t group, bool listedOnly, bool unlistedOnly, TFolderArray*& entries,
                         TStrArray*& names, int16_t& count, bool greekHebrewOnly, bool keyNumberedOnly) {
  entries = new TFolderArray();
  names = new TStrArray();
  count = 0;
  const TFolderArray* library = GetLibraryFolderList(1);
  const TSortedStringArray* moduleNames = GetModuleNameList(1);
  const TSortedStringArray* displayNames = GetDisplayNameListOfKind(1);
  const TVInfoArray* infos = GetVersionInfoList(1);
  if (library == nullptr || moduleNames == nullptr) return;
  TListedTextTest listed = gListedTextTest;
  const int32_t total = library->Count();
  for (int32_t i = 1; i <= total; ++i) {
    const TFolderRec* entry = library->GetFolderRec(i);
    if (entry == nullptr) continue;
    const TVersionTypeRec* info = infos != nullptr ? infos->GetInfo(i) : nullptr;
    const std::string name = i <= moduleNames->Count() ? moduleNames->Get(i) : std::string();
    bool keep = !entry->IsModule();
    if (entry->IsModule()) {
      keep = info != nullptr && InLanguageGroup(group, info->fVLang);
      if (keep && group == 1 && listed != nullptr) {
        bool inList = listed(name);
        if (listedOnly) keep = inList;
        else if (unlistedOnly) keep = info->fVCorpus != 0 && !inList;
        else keep = info->fVCorpus == 0 && !inList;
      }
      if (keep && (greekHebrewOnly || keyNumberedOnly)) {
        keep = (keyNumberedOnly && (info->fVFlags & kKeyNumbersFlag) != 0) ||
               (greekHebrewOnly && (info->fVLang == 2 || info->fVLang == 3));
      }
    }
    if (!keep) continue;
    std::string shown = name;
    if (entry->isDivider) {
      shown = "-";
    } else if (entry->IsModule() && displayNames != nullptr && i <= displayNames->Count()) {
      std::string display = displayNames->Get(i);
      if (!display.empty()) shown = display;
    }
    entries->Add(static_cast<TFolderRec*>(entry->Clone()));
    names->Add(shown);
    ++count;
  }
  PruneTextChoiceList(count, *names, *entries);
}

int16_t GetTextLanguage(const std::string& name) {
  const TVersionTypeRec* info = InstalledInfo(1, name);
  if (info == nullptr) return 1;
  if ((info->fVDisplay & kUnicodeDisplayBit) != 0) return GetSpecialScriptOfText(name);
  return info->fVLang;
}

int32_t GetTextFlags(const std::string& name) {
  const TVersionTypeRec* info = InstalledInfo(1, name);
  return info != nullptr ? info->fVFlags : 0;
}

int16_t GetToolLanguage(const std::string& name) {
  const TVersionTypeRec* info = InstalledInfo(2, name);
  return info != nullptr ? info->fVLang : 0;
}

int16_t GetToolCorpus(const std::string& name) {
  const TVersionTypeRec* info = InstalledInfo(2, name);
  return info != nullptr ? info->fVCorpus : 0;
}

void BuildToolChoiceListEx(int16_t language, int16_t corpus, bool includeFolders, bool moduleNames,
                           TFolderArray*& entries, TStrArray*& names, int16_t& count) {
  entries = new TFolderArray();
  names = new TStrArray();
  count = 0;
  const TFolderArray* library = GetLibraryFolderList(2);
  const TSortedStringArray* moduleNameList = GetModuleNameList(2);
  const TSortedStringArray* displayNames = GetDisplayNameListOfKind(2);
  const TVInfoArray* infos = GetVersionInfoList(2);
  if (library == nullptr || moduleNameList == nullptr) return;
  for (int32_t i = 1; i <= library->Count(); ++i) {
    const TFolderRec* entry = library->GetFolderRec(i);
    if (entry == nullptr) continue;
    const std::string name = i <= moduleNameList->Count() ? moduleNameList->Get(i) : std::string();
    bool keep = includeFolders;
    if (entry->IsModule()) {
      const TVersionTypeRec* info = infos != nullptr ? infos->GetInfo(i) : nullptr;
      keep = info != nullptr && (language == -1 || info->fVLang == language) &&
             (corpus < 0 || info->fVCorpus == corpus);
    }
    if (!keep) continue;
    std::string shown = entry->isDivider ? std::string("-") : name;
    if (entry->IsModule() && !moduleNames && displayNames != nullptr && i <= displayNames->Count()) {
      std::string display = displayNames->Get(i);
      if (!display.empty()) shown = display;
    }
    entries->Add(static_cast<TFolderRec*>(entry->Clone()));
    names->Add(shown);
    ++count;
  }
  // A removed folder can leave a divider first; the pass repeats until nothing
  // more goes.
  for (int16_t before = -1; before != count;) {
    before = count;
    PruneToolChoiceList(count, *names, *entries);
  }
}

void PruneToolChoiceList(int16_t& count, TStrArray& namesRef, TFolderArray& entriesRef) {
  TStrArray* names = &namesRef;
  TFolderArray* entries = &entriesRef;
  for (int32_t i = count; i >= 1; --i) {
    if (i > count) continue;
    const TFolderRec* entry = entries->GetFolderRec(i);
    if (entry->isFolder) {
      const TFolderRec* next = nullptr;
      for (int32_t j = i + 1; j <= count && next == nullptr; ++j) {
        if (!entries->GetFolderRec(j)->isDivider) next = entries->GetFolderRec(j);
      }
      if (next == nullptr || entry->level >= next->level) DeleteChoiceListEntry(i, count, *names, *entries);
    } else if (entry->isDivider) {
      const TFolderRec* before = i > 1 ? entries->GetFolderRec(i - 1) : nullptr;
      if (i == 1 || i == count || (before != nullptr && before->isDivider))
        DeleteChoiceListEntry(i, count, *names, *entries);
    }
  }
}

void BuildToolChoiceList(int16_t language, int16_t corpus, bool includeFolders, TFolderArray*& entries,
                         TStrArray*& names, int16_t& count) {
  BuildToolChoiceListEx(language, corpus, includeFolders, false, entries, names, count);
}
