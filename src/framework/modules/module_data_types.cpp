#include "framework/modules/module_data_types.h"

#include <filesystem>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/data/dictionary.h"
#include "platform/data/property_list.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/text/string_lists.h"
#include "settings/records/display_rec.h"

TLibraryModulePathsProc gLibraryModulePathsHook = nullptr;

namespace {

// List 11000: the dictionary keys.
constexpr int16_t kDataTypeKeyList = 11000;
constexpr int16_t kAbbreviationKey = 1;
constexpr int16_t kTitleKey = 12;
constexpr int16_t kListBKey = 13;
constexpr int16_t kListAKey = 14;

struct TDataTypeCache {
  TObjectArray* fDictionaries = nullptr;
  TUStrArray* fListA = nullptr;
  TUStrArray* fListB = nullptr;
  TUStrArray* fIconPaths = nullptr;
  TUStrArray* fIconNames = nullptr;
  TDictionary* fTitles = nullptr;
  // Running positions of the dictionaries and the two lists, shared by the
  // text and the tool pass.
  int32_t fDictCount = 0;
  int32_t fACount = 0;
  int32_t fBCount = 0;
  // Entries of the text library: tool positions follow them.
  int32_t fTextCount = 0;
};
TDataTypeCache gCache;

std::u16string Key(int16_t index) {
  std::u16string key;
  GetListString(kDataTypeKeyList, index, key);
  return key;
}

// The icon file's path inside a module's folder ("Resources/<icon path>").
std::string RelativeIconPath() {
  std::string folder, icon;
  bool found1 = false, found2 = false;
  GetListStringUTF8(10453, 17, found1, folder);
  GetListStringUTF8(10400, 28, found2, icon);
  if (!found1 || !found2 || folder.empty() || icon.empty()) return std::string();
  for (char& c : icon) {
    if (c == ':') c = '/';
  }
  return folder + "/" + icon;
}

// Reads one module's dictionary. At the front (a new install) or at the next
// running position; the icon goes to its library position, or to the end.
void AddModule(const std::string& modulePath, int32_t position, bool atFront) {
  const std::string folder = std::filesystem::path(modulePath).parent_path().string();
  if (folder.empty()) return;
  TDictionary* dict = ReadModuleInfoPlistAt(folder);
  if (dict == nullptr) return;
  if (atFront) {
    gCache.fDictionaries->Insert(dict, 1);
  } else {
    gCache.fDictionaries->Put(dict, ++gCache.fDictCount);
  }
  std::u16string abbreviation;
  if (!GetDictionaryUnicodeStringOK(dict, Key(kAbbreviationKey), abbreviation)) return;

  std::u16string kindA;
  if (GetDictionaryUnicodeStringOK(dict, Key(kListAKey), kindA) && kindA != u"la") {
    if (atFront) {
      gCache.fListA->Insert(abbreviation, 1);
    } else {
      gCache.fListA->Put(abbreviation, ++gCache.fACount);
    }
  }
  bool inB = false;
  if (GetDictionaryBooleanOK(dict, Key(kListBKey), inB) && inB) {
    if (atFront) {
      gCache.fListB->Insert(abbreviation, 1);
    } else {
      gCache.fListB->Put(abbreviation, ++gCache.fBCount);
    }
  }
  std::u16string title;
  if (!atFront && GetDictionaryUnicodeStringOK(dict, Key(kTitleKey), title)) {
    SetDictionaryUnicodeString(gCache.fTitles, abbreviation, title);
  }
  const std::string relIcon = RelativeIconPath();
  if (relIcon.empty()) return;
  const std::string iconPath = folder + "/" + relIcon;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(iconPath, ec)) return;
  if (atFront) {
    gCache.fIconPaths->Add(AnsiToUStr(iconPath));
    gCache.fIconNames->Add(abbreviation);
  } else {
    gCache.fIconPaths->Put(AnsiToUStr(iconPath), position);
    gCache.fIconNames->Put(abbreviation, position);
  }
}

}  // namespace

void ClearDataTypeCache() {
  // The module information list may be these dictionaries: the next look-up
  // builds both again.
  if (gModuleInfoList != nullptr && gModuleInfoList == gCache.fDictionaries) gModuleInfoList = nullptr;
  if (gCache.fDictionaries != nullptr) gCache.fDictionaries->FreeAll();
  delete gCache.fDictionaries;
  delete gCache.fListA;
  delete gCache.fListB;
  delete gCache.fIconPaths;
  delete gCache.fIconNames;
  FreeDictionary(gCache.fTitles);
  gCache = TDataTypeCache{};
}

bool DataTypeCacheBuilt() { return gCache.fDictionaries != nullptr; }

void BuildDataTypeCache() {
  if (DataTypeCacheBuilt() || gLibraryModulePathsHook == nullptr) return;
  TLibraryModulePaths paths;
  if (!gLibraryModulePathsHook(paths)) return;
  const uint32_t step = static_cast<uint32_t>(paths.fTexts.size() + paths.fTools.size());
  gCache.fDictionaries = new TObjectArray(step);
  gCache.fListA = new TUStrArray(step);
  gCache.fListB = new TUStrArray(step);
  gCache.fIconPaths = new TUStrArray(step);
  gCache.fIconNames = new TUStrArray(step);
  if (gCache.fTitles == nullptr) NewDictionary(gCache.fTitles);
  gCache.fTextCount = static_cast<int32_t>(paths.fTexts.size());
  int32_t position = 0;
  for (const auto* list : {&paths.fTexts, &paths.fTools}) {
    for (const std::string& path : *list) {
      ++position;
      if (!path.empty()) AddModule(path, position, false);
    }
  }
}

void AddDataType(const std::string& moduleFilePath) {
  BuildDataTypeCache();
  if (!DataTypeCacheBuilt() || moduleFilePath.empty()) return;
  AddModule(moduleFilePath, 0, true);
}

TObjectArray* GetDataTypeDictionaries() { return gCache.fDictionaries; }
TUStrArray* GetDataTypeListA() { return gCache.fListA; }
TUStrArray* GetDataTypeListB() { return gCache.fListB; }
TUStrArray* GetModuleIconPaths() { return gCache.fIconPaths; }
TUStrArray* GetModuleIconNames() { return gCache.fIconNames; }

bool GetModuleTitle(const std::u16string& abbreviation, std::u16string& title) {
  return GetDictionaryUnicodeStringOK(gCache.fTitles, abbreviation, title);
}

TFile* FindModuleIconFile(int32_t position, const std::u16string& moduleName) {
  BuildDataTypeCache();
  if (!DataTypeCacheBuilt()) return nullptr;
  int32_t at = position;
  if (gCache.fIconNames->Get(at) != moduleName) {
    at = 0;
    for (int32_t i = 1; i <= gCache.fIconNames->Count(); ++i) {
      if (gCache.fIconNames->Get(i) == moduleName) {
        at = i;
        break;
      }
    }
  }
  const std::u16string path = gCache.fIconPaths->Get(at);
  if (at == 0 || path.empty()) return nullptr;
  auto* file = new TFile();
  InitTFile(file, path);
  return file;
}

TFile* FindModuleIconFileByName(int16_t moduleType, const std::string& moduleName) {
  TSortedStringArray* names = GetModuleNameList(moduleType);
  int32_t index = 0;
  if (names == nullptr || !names->FindIndex(moduleName, index)) return nullptr;
  // Only modules kept as folders (classes 10 and 11) carry an icon file.
  const TVInfoArray* infos = GetVersionInfoList(moduleType);
  const TVersionTypeRec* info = infos != nullptr ? infos->GetInfo(index) : nullptr;
  if (info == nullptr || (info->fVDocClass != 10 && info->fVDocClass != 11)) return nullptr;
  BuildDataTypeCache();
  if (!DataTypeCacheBuilt()) return nullptr;
  const int32_t position = moduleType == kToolModuleKind ? index + gCache.fTextCount : index;
  return FindModuleIconFile(position, MacRomanToUStr(moduleName));
}
