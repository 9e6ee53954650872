#include "framework/services/module_titles.h"

#include <memory>

#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "platform/data/dictionary.h"
#include "platform/services/alert_utils.h"
#include "platform/text/string_lists.h"
#include "settings/records/folder_rec.h"

TObjectArray* gModuleInfoList = nullptr;
TEnsureModuleInfoListHook gEnsureModuleInfoListHook = nullptr;
TReopeningSessionHook gReopeningSessionHook = nullptr;

namespace {

TFolderArray* gLibraryFolders[6] = {};
TSortedStringArray* gTitleLists[4] = {};
TDictionary* gModuleTitleCache = nullptr;
std::unique_ptr<TStrArray> gAlertedModuleNames;

constexpr int16_t kGeneratedNamesList = 10400;
constexpr int16_t kGeneralAlertsList = 7500;

TSortedStringArray* NameListOfKind(int32_t kind) { return GetModuleNameList(kind); }

TDictionary* InfoAt(int32_t i) { return dynamic_cast<TDictionary*>(gModuleInfoList->Get(i)); }

void GetBundledFileName(int16_t index, std::string& name) {
  GetListStringMac(kGeneratedNamesList, index, name);
  const size_t at = name.find("%@");
  if (at != std::string::npos) name.replace(at, 2, "2");
}

}  // namespace

TFolderArray* GetLibraryFolderList(int32_t kind) {
  return kind >= 1 && kind <= 5 ? gLibraryFolders[kind] : nullptr;
}

void SetLibraryFolderList(int32_t kind, TFolderArray* list) {
  if (kind >= 1 && kind <= 5) gLibraryFolders[kind] = list;
}

TSortedStringArray* GetModuleTitleList(int32_t kind) { return kind >= 1 && kind <= 3 ? gTitleLists[kind] : nullptr; }

void EnsureModuleInfoList() {
  if (gModuleInfoList == nullptr && gEnsureModuleInfoListHook != nullptr) gEnsureModuleInfoListHook();
}

std::u16string ModuleInfoKey(int16_t index) {
  std::u16string key;
  GetListString(kModuleInfoKeysList, index, key);
  return key;
}

bool GetModuleTitle(const std::string& name, std::string& title) {
  EnsureModuleInfoList();
  const std::u16string cacheKey = MacRomanToUStr(name);
  if (gModuleTitleCache != nullptr && GetDictionaryStringOK(gModuleTitleCache, cacheKey, title)) return true;

  bool found = false;
  bool matched = false;
  if (gModuleInfoList != nullptr) {
    const std::u16string nameKey = ModuleInfoKey(kModuleInfoNameKey);
    const std::u16string titleKey = ModuleInfoKey(kModuleInfoTitleKey);
    for (int32_t i = 1; i <= gModuleInfoList->Count() && !matched; ++i) {
      std::string infoName;
      if (!GetDictionaryStringOK(InfoAt(i), nameKey, infoName) || !EqualStr(infoName, name, true, true)) continue;
      matched = true;
      found = GetDictionaryStringOK(InfoAt(i), titleKey, title);
      if (!found) title = name;
    }
  }
  if (!found) {
    LocalizeStringMac(name, kStringsModuleNames, title);
    found = title != name;
  }
  if (found) {
    if (gModuleTitleCache == nullptr) NewDictionary(gModuleTitleCache);
    SetDictionaryString(gModuleTitleCache, cacheKey, title);
  }
  return found;
}

bool GetModuleTitleW(const std::u16string& name, std::u16string& title) {
  if (gModuleTitleCache != nullptr && GetDictionaryUnicodeStringOK(gModuleTitleCache, name, title)) {
    return title != name;
  }
  EnsureModuleInfoList();
  bool found = false;
  if (gModuleInfoList != nullptr) {
    const std::u16string nameKey = ModuleInfoKey(kModuleInfoNameKey);
    const std::u16string titleKey = ModuleInfoKey(kModuleInfoTitleKey);
    // An entry without a title does not end the search: a later one may have it.
    for (int32_t i = 1; i <= gModuleInfoList->Count() && !found; ++i) {
      std::u16string infoName;
      if (GetDictionaryUnicodeStringOK(InfoAt(i), nameKey, infoName) && EqualUStr(infoName, name, true, true)) {
        found = GetDictionaryUnicodeStringOK(InfoAt(i), titleKey, title);
      }
    }
  }
  if (!found) {
    LocalizeString(name, kStringsModuleNames, title);
    found = title != name;
  }
  if (found) {
    if (gModuleTitleCache == nullptr) NewDictionary(gModuleTitleCache);
    SetDictionaryUnicodeString(gModuleTitleCache, name, title);
  }
  return title != name;
}

void RebuildModuleTitles(int32_t count, const TSortedStringArray* names, const TFolderArray* library,
                         const TSortedStringArray* oldNames, TSortedStringArray*& titleList) {
  auto fresh = std::make_unique<TSortedStringArray>();
  auto titleOf = [&](int32_t n, std::string title) {
    const std::string name = names != nullptr ? names->Get(n) : std::string();
    if (title.empty()) {
      title = name;
      const TFolderRec* entry = library != nullptr ? library->GetFolderRec(n) : nullptr;
      if (entry != nullptr && entry->IsModule()) {
        std::string found;
        if (GetModuleTitle(name, found)) title = found;
      }
    }
    return title;
  };
  if (titleList != nullptr && oldNames != nullptr) {
    for (int32_t n = 1; n <= count; ++n) {
      std::string title;
      int32_t old = 0;
      if (names != nullptr && oldNames->FindIndex(names->Get(n), old)) title = titleList->Get(old);
      fresh->Add(titleOf(n, title));
    }
  } else {
    std::vector<std::string> titles(count > 0 ? static_cast<size_t>(count) : 0);
    EnsureModuleInfoList();
    if (gModuleInfoList != nullptr && names != nullptr) {
      const std::u16string nameKey = ModuleInfoKey(kModuleInfoNameKey);
      const std::u16string titleKey = ModuleInfoKey(kModuleInfoTitleKey);
      for (int32_t i = 1; i <= gModuleInfoList->Count(); ++i) {
        std::string infoName;
        std::string title;
        int32_t at = 0;
        if (GetDictionaryStringOK(InfoAt(i), nameKey, infoName) && GetDictionaryStringOK(InfoAt(i), titleKey, title) &&
            names->FindIndex(infoName, at) && at >= 1 && at <= count) {
          titles[at - 1] = title;
        }
      }
    }
    for (int32_t n = 1; n <= count; ++n) fresh->Add(titleOf(n, titles[n - 1]));
  }
  delete titleList;
  titleList = fresh.release();
}

static void RebuildTitlesOfKind(int32_t kind, const TSortedStringArray* oldNames) {
  TSortedStringArray* names = NameListOfKind(kind);
  RebuildModuleTitles(names != nullptr ? names->Count() : 0, names, GetLibraryFolderList(kind), oldNames,
                      gTitleLists[kind]);
}

void RebuildTextTitles(const TSortedStringArray* oldNames) { RebuildTitlesOfKind(kTextModuleKind, oldNames); }
void RebuildToolTitles(const TSortedStringArray* oldNames) { RebuildTitlesOfKind(kToolModuleKind, oldNames); }
void RebuildParallelTitles(const TSortedStringArray* oldNames) {
  RebuildTitlesOfKind(kParallelModuleKind, oldNames);
}

bool GetModuleDisplayName(const std::string& title, int16_t kind, std::string& name) {
  name.clear();
  const int32_t kinds[3] = {kTextModuleKind, kToolModuleKind, kParallelModuleKind};
  for (int32_t k : kinds) {
    if (kind >= 1 && kind <= 3 && k != kind) continue;
    const TSortedStringArray* titles = gTitleLists[k];
    const TSortedStringArray* names = NameListOfKind(k);
    int32_t at = 0;
    if (titles != nullptr && titles->FindIndex(title, at)) {
      if (names != nullptr) name = names->Get(at);
      break;
    }
  }
  if (name.empty()) {
    name = title;
    return false;
  }
  return true;
}

TStrArray* GetModuleNamesOfType(int16_t typeNumber) {
  auto result = std::make_unique<TStrArray>();
  EnsureModuleInfoList();
  if (gModuleInfoList == nullptr) return result.release();
  std::string word;
  GetListStringMac(kModuleTypeWordsList, typeNumber, word);
  const std::u16string nameKey = ModuleInfoKey(kModuleInfoNameKey);
  const std::u16string typesKey = ModuleInfoKey(kModuleInfoTypesKey);
  for (int32_t i = 1; i <= gModuleInfoList->Count(); ++i) {
    std::string name;
    TStrArray* types = nullptr;
    if (GetDictionaryStringOK(InfoAt(i), nameKey, name) && GetDictionaryStrArrayOK(InfoAt(i), typesKey, types)) {
      std::unique_ptr<TStrArray> owned(types);
      if (owned->Contains(word, true)) result->Add(name);
    }
  }
  return result.release();
}

TStrArray* GetModuleNamesByInfo(int32_t kind, int32_t subKind, const std::string& value) {
  auto result = std::make_unique<TStrArray>();
  EnsureModuleInfoList();
  if (gModuleInfoList == nullptr) return result.release();
  const std::u16string nameKey = ModuleInfoKey(kModuleInfoNameKey);
  const std::u16string groupKey = ModuleInfoKey(kModuleInfoGroupKey);
  const std::u16string kindKey = ModuleInfoKey(kModuleInfoKindKey);
  const std::u16string subKindKey = ModuleInfoKey(kModuleInfoSubKindKey);
  for (int32_t i = 1; i <= gModuleInfoList->Count(); ++i) {
    const TDictionary* info = InfoAt(i);
    std::string name;
    std::string group;
    int32_t infoKind = 0;
    int32_t infoSubKind = 0;
    if (!GetDictionaryStringOK(info, nameKey, name) || !GetDictionaryStringOK(info, groupKey, group) ||
        !GetDictionaryLongIntOK(info, kindKey, infoKind)) {
      continue;
    }
    if (subKind >= 0 && (!GetDictionaryLongIntOK(info, subKindKey, infoSubKind) || infoSubKind != subKind)) continue;
    if (infoKind == kind && group == value) result->Add(name);
  }
  return result.release();
}

void FindModuleIndex(const TSortedStringArray* names, const std::string& name, bool alert, int32_t& index) {
  index = 0;
  if (name.empty() || name == "-") return;
  if (names != nullptr && names->FindIndex(name, index)) return;
  index = 0;
  const bool reopening = gReopeningSessionHook != nullptr && gReopeningSessionHook();
  if (!alert || reopening) return;
  if (gAlertedModuleNames == nullptr) gAlertedModuleNames = std::make_unique<TStrArray>();
  if (gAlertedModuleNames->Contains(name, true)) return;
  gAlertedModuleNames->Add(name);
  ShowListAlertMac(kGeneralAlertsList, kMissingModuleAlertIndex, name);
}

void GetBundledFileName25(std::string& name) { GetBundledFileName(25, name); }
void GetBundledFileName26(std::string& name) { GetBundledFileName(26, name); }

void StartModuleTitles() { gAlertedModuleNames = std::make_unique<TStrArray>(); }

void StopModuleTitles() {
  gAlertedModuleNames.reset();
  FreeDictionary(gModuleTitleCache);
  for (TSortedStringArray*& list : gTitleLists) {
    delete list;
    list = nullptr;
  }
}
