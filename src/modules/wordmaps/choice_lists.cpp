#include "modules/wordmaps/choice_lists.h"

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/notes_open.h"
#include "modules/notes/old_notes.h"
#include "modules/tools/module_files.h"
#include "modules/wordmaps/module_tag_tables.h"
#include "platform/files/file.h"
#include "platform/files/file_types.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

#include <atomic>
#include <vector>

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

// The text a choice list shows for a library entry: "-" for a divider, the
// display name of a module when asked and it has one, else the name.
std::string ShownName(const TFolderRec& entry, int32_t index, const std::string& name,
                      const TSortedStringArray* displayNames, bool moduleNames) {
  if (entry.isDivider) return "-";
  if (entry.IsModule() && !moduleNames && displayNames != nullptr && index <= displayNames->Count()) {
    std::string display = displayNames->Get(index);
    if (!display.empty()) return display;
  }
  return name;
}

void AddChoice(const TFolderRec& entry, const std::string& shown, int16_t& count, TFolderArray& entries,
               TStrArray& names) {
  entries.Add(static_cast<TFolderRec*>(entry.Clone()));
  names.Add(shown);
  ++count;
}

// Calls keep(entry, name, info) for each library entry of a kind (info nil
// when the kind has none); a kept entry is added by module or display name.
template <typename Keep>
void AddLibraryEntries(int32_t kind, bool moduleNames, int16_t& count, TFolderArray& entries, TStrArray& names,
                       Keep keep) {
  const TFolderArray* library = GetLibraryFolderList(kind);
  const TSortedStringArray* moduleNameList = GetModuleNameList(kind);
  const TSortedStringArray* displayNames = GetDisplayNameListOfKind(kind);
  const TVInfoArray* infos = GetVersionInfoList(kind);
  if (library == nullptr || moduleNameList == nullptr) return;
  const int32_t total = library->Count();
  for (int32_t i = 1; i <= total; ++i) {
    const TFolderRec* entry = library->GetFolderRec(i);
    if (entry == nullptr) continue;
    const std::string name = i <= moduleNameList->Count() ? moduleNameList->Get(i) : std::string();
    const TVersionTypeRec* info = infos != nullptr ? infos->GetInfo(i) : nullptr;
    if (keep(*entry, name, info)) AddChoice(*entry, ShownName(*entry, i, name, displayNames, moduleNames), count,
                                            entries, names);
  }
}

// Notes files carry no language of their own: a file of the older format is
// of the value its header stores (one per file), a current one of none.
bool NotesUsesLanguage(const TProtoModule* notes, int16_t language) {
  const auto* old = dynamic_cast<const TUserNotes*>(notes);
  return old != nullptr && old->fCorpus == language;
}

// The stored path of every module entry of a kind's library.
void CollectFolderPaths(int16_t kind, TUStrArray*& paths, bool& notFound) {
  paths = new TUStrArray();
  notFound = false;
  const TFolderArray* library = GetLibraryFolderList(kind);
  const TSortedStringArray* moduleNames = GetModuleNameList(kind);
  if (library == nullptr || moduleNames == nullptr) return;
  for (int32_t i = 1; i <= library->Count() && i <= moduleNames->Count(); ++i) {
    const TFolderRec* entry = library->GetFolderRec(i);
    if (entry == nullptr || !entry->IsModule()) continue;
    int32_t index = 0;
    std::u16string path;
    GetModuleFolderPath(kind, moduleNames->Get(i), index, notFound, path);
    if (!notFound) paths->Add(path);
  }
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
  TListedTextTest listed = gListedTextTest;
  AddLibraryEntries(kTextModuleKind, false, count, *entries, *names,
                    [&](const TFolderRec& entry, const std::string& name, const TVersionTypeRec* info) {
                      if (!entry.IsModule()) return true;
                      bool keep = info != nullptr && InLanguageGroup(group, info->fVLang);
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
                      return keep;
                    });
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
  AddLibraryEntries(kToolModuleKind, moduleNames, count, *entries, *names,
                    [&](const TFolderRec& entry, const std::string&, const TVersionTypeRec* info) {
                      if (!entry.IsModule()) return includeFolders;
                      return info != nullptr && (language == -1 || info->fVLang == language) &&
                             (corpus < 0 || info->fVCorpus == corpus);
                    });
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

void BuildUserNotesChoiceList(int16_t language, bool includeFolders, int16_t& count, TFolderArray*& entries,
                              TStrArray*& names) {
  entries = new TFolderArray();
  names = new TStrArray();
  count = 0;
  AddLibraryEntries(kNotesModuleKind, true, count, *entries, *names,
                    [&](const TFolderRec& entry, const std::string& name, const TVersionTypeRec*) {
                      if (!entry.IsModule()) return includeFolders;
                      if (language == -1) return true;
                      TProtoModule* loaded = nullptr;
                      bool notFound = true;
                      if (!FindLoadedModule(kNotesModuleKind, name, loaded, notFound)) return false;
                      const auto* notes = dynamic_cast<const TProtoUserNotes*>(loaded);
                      return notes != nullptr && (notes->fIsNewFormat || NotesUsesLanguage(notes, language));
                    });
}

void BuildUserToolNameList(int16_t value, int16_t& count, TStrArray*& names) {
  names = new TStrArray();
  count = 0;
  const TFolderArray* library = GetLibraryFolderList(kUserToolModuleKind);
  const TSortedStringArray* moduleNames = GetModuleNameList(kUserToolModuleKind);
  const TVInfoArray* infos = GetVersionInfoList(kUserToolModuleKind);
  if (library == nullptr || moduleNames == nullptr || infos == nullptr) return;
  for (int32_t i = 1; i <= library->Count() && i <= moduleNames->Count(); ++i) {
    const TFolderRec* entry = library->GetFolderRec(i);
    const TVersionTypeRec* info = infos->GetInfo(i);
    if (entry == nullptr || !entry->IsModule() || info == nullptr) continue;
    if (value != -1 && info->fVCorpus != value) continue;
    names->Add(moduleNames->Get(i));
    ++count;
  }
}

void AppendTextsOfCorpus(int16_t corpus, bool includeFolders, int16_t& count, bool dividerFirst, bool moduleNames,
                         TFolderArray& entries, TStrArray& names) {
  bool first = true;
  AddLibraryEntries(kTextModuleKind, moduleNames, count, entries, names,
                    [&](const TFolderRec& entry, const std::string&, const TVersionTypeRec* info) {
                      const bool keep = entry.IsModule()
                                            ? info != nullptr && (corpus == -1 || info->fVCorpus == corpus)
                                            : includeFolders;
                      if (keep && first && dividerFirst) {
                        TFolderRec divider;
                        divider.isDivider = true;
                        AddChoice(divider, "-", count, entries, names);
                      }
                      if (keep) first = false;
                      return keep;
                    });
}

void BuildTextListByCorpusEx(int16_t corpus, const TIntArray* furtherCorpora, bool includeFolders, bool moduleNames,
                             TFolderArray*& entries, TStrArray*& names, int16_t& count) {
  entries = new TFolderArray();
  names = new TStrArray();
  count = 0;
  AppendTextsOfCorpus(corpus, includeFolders, count, false, moduleNames, *entries, *names);
  if (furtherCorpora == nullptr) return;
  for (int32_t i = 1; i <= furtherCorpora->Count(); ++i)
    AppendTextsOfCorpus(furtherCorpora->Get(i), true, count, true, moduleNames, *entries, *names);
}

void BuildTextListByCorpus(int16_t corpus, const TIntArray* furtherCorpora, bool includeFolders,
                           TFolderArray*& entries, TStrArray*& names, int16_t& count) {
  BuildTextListByCorpusEx(corpus, furtherCorpora, includeFolders, false, entries, names, count);
}

void GetUserNotesFolderPaths(int16_t, TUStrArray*& paths, bool& notFound) {
  CollectFolderPaths(kNotesModuleKind, paths, notFound);
}

void GetUserToolFolderPaths(TUStrArray*& paths, bool& notFound) {
  CollectFolderPaths(kUserToolModuleKind, paths, notFound);
}

bool UserNotesHasLanguage(const std::string& notesName, int16_t language) {
  TProtoModule* loaded = nullptr;
  bool notFound = true;
  if (FindLoadedModule(kNotesModuleKind, notesName, loaded, notFound)) return NotesUsesLanguage(loaded, language);
  int32_t index = 0;
  FindModuleIndex(GetModuleNameList(kNotesModuleKind), notesName, false, index);
  if (index == 0) return false;
  std::u16string stored;
  GetModuleFolderPath(kNotesModuleKind, notesName, index, notFound, stored);
  if (notFound) return false;
  bool error = false;
  TFile* file = nullptr;
  if (!LocateModuleFileOK(kNotesModuleKind, AnsiToUStr(notesName), stored, error, file, true, index)) return false;
  std::string path;
  GetTFilePathUTF8(file, path);
  CloseTFile(file, false);
  DisposeTFile(file);
  if (IsNewNotesFileName(path)) return false;
  int32_t corpus = 0;
  std::vector<NoteBookVerse> verses;
  ProbeNotesFileCorpus(path, corpus, verses);
  return corpus != 0 && corpus == language;
}
