#include "framework/modules/file_filters.h"

#include <algorithm>

#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/images/pictures.h"

TSupportFolderState gSupportFolderState;

namespace {

// The three characters after the last ".", when exactly three follow it.
bool ThreeCharExtension(const std::u16string& name, std::u16string& ext) {
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos || name.size() - dot - 1 != 3) return false;
  ext = name.substr(dot + 1);
  return true;
}

bool SameLoose(const std::u16string& a, const std::u16string& b) { return EqualUStr(a, b, true, true); }

bool EndsWithLoose(const std::u16string& name, const std::u16string& tail) {
  return name.size() >= tail.size() && SameLoose(name.substr(name.size() - tail.size()), tail);
}

bool InstalledModuleName(const std::u16string& name) {
  const std::string macName = UStrToMacRoman(name);
  for (int32_t kind : {kTextModuleKind, kToolModuleKind, kParallelModuleKind}) {
    if (TSortedStringArray* list = GetModuleNameList(kind); list != nullptr && list->Contains(macName)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool ModuleFileFilter(int32_t typeCode, const std::u16string& name, const std::vector<int32_t>& accepted) {
  const bool isAccepted = accepted.empty()
                              ? typeCode >= 10 && typeCode <= 31
                              : std::find(accepted.begin(), accepted.end(), typeCode) != accepted.end();
  if (!isAccepted) return true;
  if (typeCode != kModuleFileType && typeCode != kLegacyModuleFileType) return false;
  if (gSupportFolderState.fWritable) return false;
  if (gSupportFolderState.fSeparate) return !InstalledModuleName(name);
  return true;
}

bool TextFileFilter(int32_t typeCode, const std::u16string& name) {
  std::u16string ext;
  if (ThreeCharExtension(name, ext)) return !SameLoose(ext, u"TXT");
  return typeCode != kTextFileType;
}

bool TextOrDirFileFilter(int32_t, const std::u16string& name) {
  std::u16string ext;
  return !(ThreeCharExtension(name, ext) && (SameLoose(ext, u"TXT") || SameLoose(ext, u"DIR")));
}

bool HTMLFileFilter(int32_t, const std::u16string& name) {
  return !(EndsWithLoose(name, u".HTM") || EndsWithLoose(name, u".HTML"));
}

bool HighlightFileFilter(int32_t typeCode, const std::u16string& name) {
  if (typeCode != kHighlightFileType) return true;
  std::u16string ext;
  return ThreeCharExtension(name, ext) && ext != u"hlt";
}

bool FileHiddenByFilter(int16_t filterKind, int32_t typeCode, const std::u16string& name,
                        const std::vector<int32_t>& accepted) {
  switch (filterKind) {
    case 2:
      return ModuleFileFilter(typeCode, name, accepted);
    case 3:
      return TextFileFilter(typeCode, name);
    case 4:
      return TextOrDirFileFilter(typeCode, name);
    case 5:
      return HTMLFileFilter(typeCode, name);
    case 6:
      return HighlightFileFilter(typeCode, name);
    default:
      return false;
  }
}

std::vector<TFile*> PictureScaleVariants(TFile* file, bool lookForVariants) {
  std::vector<TFile*> files;
  if (file == nullptr) return files;
  files.push_back(file);
  if (!lookForVariants) return files;
  const std::u16string base = NameWithoutExt(file->fName);
  const std::u16string ext = ExtensionOfName(file->fName);
  for (int n = 2;; ++n) {
    std::u16string variantName = base + u"@" + AnsiToUStr(std::to_string(n)) + u"x";
    if (!ext.empty()) variantName += u"." + ext;
    TFile* variant = nullptr;
    // The picture's own file stands for its folder here.
    const bool exists = GetFileInFolderByPathOK(variantName, file, variant);
    if (!exists) {
      DisposeTFile(variant);
      break;
    }
    files.push_back(variant);
  }
  return files;
}

TQuorvaPic* LoadPictureWithScaleVariants(TFile* file, bool lookForVariants) {
  std::vector<TFile*> files = PictureScaleVariants(file, lookForVariants);
  if (files.empty()) return nullptr;
  TQuorvaPic* picture = CreatePicFromFileSet(files);
  for (size_t i = 1; i < files.size(); ++i) DisposeTFile(files[i]);
  return picture;
}
