#include "framework/modules/module_icons.h"

#include <array>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/file_filters.h"
#include "framework/modules/module_data_types.h"
#include "framework/modules/obj_cache.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_types.h"
#include "platform/images/pictures.h"
#include "platform/text/string_lists.h"

namespace {

std::array<TSortedStringArray*, 6> gNameLists{};
std::array<TVInfoArray*, 5> gVersionInfoLists{};

constexpr const char* kCorpusNames[] = {
    "BibleCorpus",        "QumranCorpus",           "ApostolicCorpus",     "MishnaCorpus",
    "PseudoCorpus",       "JosephusCorpus",         "InscriptionCorpus",   "NWSemiticInscripCorpus",
    "SiracCorpus",        "ApocrGospelsCorpus",     "PhiloCorpus",         "ElephantineCorpus",
    "ApologistsCorpus",   "NTPapyrusCorpus",        "EusebiusCorpus",      "TalmudCorpus",
    "RabbinicPCorpus",    "ApocrActsCorpus",        "SecularGreekCorpus",  "UgariticCorpus",
    "QuranCorpus",        "PseudoClementineCorpus", "EthiopicCorpus",      "ClassicGreekCorpus",
    "MormonCorpus",
};

constexpr const char* kColourSchemes[] = {
    "Beige",        "Browns",       "Colors",       "Grays",     "Green",        "Infrared",
    "Light Browns", "Light Colors", "Night Vision", "Satellite", "Vivid Colors", "White",
};

// The picture of a file and its "@2x", "@3x" ... variants beside it.
TQuorvaPic* LoadWithVariants(TFile* file) {
  if (file == nullptr || !FileExistsInFileSystem(file)) return nullptr;
  TQuorvaPic* picture = LoadPictureWithScaleVariants(file, true);
  if (picture != nullptr && !picture->HasImage()) ReleasePicture(picture);
  return picture;
}

}  // namespace

bool ShippedModulePictureFile(const std::string& moduleName, TFile*& file) {
  file = nullptr;
  std::string folder;
  bool found = false;
  GetListStringUTF8(10453, kModulePicturesFolderIndex, found, folder);
  // Module names are MacRoman bytes.
  const std::u16string fileName = MacRomanToUStr(moduleName) + u".png";
  // The name comes from a module: it must stay one item inside the folder.
  if (!found || folder.empty() || !IsSafeItemName(MacRomanToUStr(moduleName)) || !IsSafeItemName(fileName) ||
      !IsSafeItemName(AnsiToUStr(folder))) {
    return false;
  }
  int16_t err = 0;
  if (!GetResourcesFileOK(UStrToMacRoman(fileName), folder, false, err, file)) {
    DisposeTFile(file);
    return false;
  }
  return true;
}

TSortedStringArray* GetModuleNameList(int32_t kind) {
  if (kind < 1 || kind > 5) return nullptr;
  // One registry: a list set here stands in for the file layer's own list.
  TSortedStringArray* set = gNameLists[static_cast<size_t>(kind)];
  return set != nullptr ? set : GetModuleNameListOfKind(kind);
}

void SetModuleNameList(int32_t kind, TSortedStringArray* list) {
  if (kind >= 1 && kind <= 5) gNameLists[static_cast<size_t>(kind)] = list;
}

TVInfoArray* GetVersionInfoList(int32_t kind) {
  return kind >= 1 && kind <= 4 ? gVersionInfoLists[static_cast<size_t>(kind)] : nullptr;
}

void SetVersionInfoList(int32_t kind, TVInfoArray* list) {
  if (kind >= 1 && kind <= 4) gVersionInfoLists[static_cast<size_t>(kind)] = list;
}

void GetCorpusName(int64_t code, std::string& name) {
  name = code >= 0 && code <= 24 ? kCorpusNames[code] : "UnspecifiedCorpus";
}

bool GetStockModuleIcon(int16_t moduleType, int16_t subKind, const std::string& moduleName,
                        int16_t& iconId, bool& nightModeInverting) {
  iconId = 0;
  nightModeInverting = true;
  switch (moduleType) {
    case 1:
      iconId = 11171;
      nightModeInverting = false;
      return true;
    case 2:
    case 3:
      iconId = 11172;
      nightModeInverting = false;
      return true;
    case 4:
      iconId = 11162;
      return true;
    case 5:
      iconId = 11163;
      return true;
    case 6:
      iconId = 11636;
      return true;
    default:
      break;
  }
  switch (subKind) {
    case 1: {
      iconId = 11175;
      nightModeInverting = false;
      for (int16_t i = 0; i < static_cast<int16_t>(std::size(kColourSchemes)); ++i) {
        if (moduleName == kColourSchemes[i]) iconId = static_cast<int16_t>(11175 + i);
      }
      return true;
    }
    case 2:
      iconId = 11161;
      return true;
    case 3:
      iconId = 11169;
      return true;
    case 4:
      iconId = 11638;
      return true;
    case 5:
      iconId = 11637;
      return true;
    default:
      return false;
  }
}

std::string ModuleIconKey(int16_t moduleType, int16_t subKind, const std::string& moduleName) {
  return std::to_string(moduleType) + "/" + std::to_string(subKind) + "/" + moduleName;
}

// ---- The picture cache ------------------------------------------------------------------------

TQuorvaPic* TQuorvaPicCache::GetIcon(int16_t iconId, bool nightModeInverting, int16_t iconSet) {
  if (iconId <= 0) return nullptr;
  const std::string key = "ID-" + std::to_string(iconSet) + "-" + std::to_string(iconId);
  if (TCachedObj* held = Lookup(key)) return static_cast<TQuorvaPic*>(held);
  TQuorvaPic* picture = iconSet == 29 ? CreatePicFromIcon(iconId)
                                      : CreatePicFromIconSet(iconId, iconSet, nightModeInverting);
  if (picture == nullptr) return nullptr;
  Add(key, picture);
  return picture;
}

TQuorvaPic* TQuorvaPicCache::GetModuleIcon(int16_t moduleType, int16_t subKind, const std::string& moduleName) {
  const std::string key = ModuleIconKey(moduleType, subKind, moduleName);
  if (TCachedObj* held = Lookup(key)) return static_cast<TQuorvaPic*>(held);

  TQuorvaPic* picture = nullptr;
  if (TFile* iconFile = FindModuleIconFileByName(moduleType, moduleName)) {
    picture = LoadWithVariants(iconFile);
    DisposeTFile(iconFile);
  }
  if (picture == nullptr) {
    TFile* shipped = nullptr;
    if (ShippedModulePictureFile(moduleName, shipped)) picture = LoadWithVariants(shipped);
    DisposeTFile(shipped);
  }
  if (picture != nullptr) {
    Add(key, picture);
    return picture;
  }
  int16_t iconId = 0;
  bool inverting = true;
  if (!GetStockModuleIcon(moduleType, subKind, moduleName, iconId, inverting)) return nullptr;
  return GetIcon(iconId, inverting, kModuleIconSet);
}
