#include "settings/records/syntax_module_headers.h"

#include <filesystem>
#include <memory>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/string_lists.h"
#include "settings/texts/syntax_records.h"

std::u16string gSyntaxModulesFolder;

namespace {

constexpr int16_t kSuffixList = 10400;
constexpr int16_t kSyntaxModuleSuffixItem = 4;
constexpr int16_t kDiagramModuleSuffixItem = 24;

std::string Suffix(int16_t item) {
  std::string text;
  GetListStringMac(kSuffixList, item, text);
  return text;
}

// Opens the file when it is not open, reads the header from its start and
// closes it again when it was opened here. The caller owns the header.
std::unique_ptr<TTextHeader> ReadHeader(TFile* file, bool& error) {
  if (error || file == nullptr) {
    error = true;
    return nullptr;
  }
  bool opened = false;
  if (!IsTFileOpen(file)) {
    OpenTFileReadOnly(file, error);
    opened = !error;
  }
  TTextHeader* header = nullptr;
  if (!error) SetTFilePos(file, 0, error, 0);
  if (!error) ReadTextHeaderFromFile(file, header, error);
  std::unique_ptr<TTextHeader> owned(header);
  if (opened) CloseTFile(file, false);
  if (error) {
    WriteDebugLog("Syntax module header of " + NativePath(TFileFullPath(file)) + " could not be read");
    return nullptr;
  }
  return owned;
}

void CopyHeader(const TTextHeader& source, TTextHeader& target) {
  std::unique_ptr<TRecord> copy(source.Clone());
  auto* header = dynamic_cast<TTextHeader*>(copy.get());
  if (header == nullptr) return;
  target.minimumVersion = header->minimumVersion;
  target.hebrewDatabase = header->hebrewDatabase;
  target.extraValues = std::move(header->extraValues);
  target.headerNumber = header->headerNumber;
  target.extraNumber1 = header->extraNumber1;
  target.extraNumber2 = header->extraNumber2;
  target.morphTextName = header->morphTextName;
  target.versionText = header->versionText;
  target.description = header->description;
}

bool HasNameSuffix(const std::string& text, const std::string& suffix) {
  return !suffix.empty() && text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

void ReadSyntaxModuleVersion(TFile* file, std::string& versionText, bool& error) {
  versionText.clear();
  std::unique_ptr<TTextHeader> header = ReadHeader(file, error);
  if (header) versionText = header->versionText;
}

bool ReadModuleHeaderOK(const std::u16string& fileName, TTextHeader& header) {
  if (gSyntaxModulesFolder.empty() || fileName.empty()) return false;
  // Only a plain name of that folder.
  if (fileName.find(u'/') != std::u16string::npos || fileName == u".." || fileName == u".") return false;
  std::u16string path = gSyntaxModulesFolder + u"/" + fileName;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(NativePath(path), ec)) return false;
  TFile file;
  InitTFile(&file, path);
  bool error = false;
  std::unique_ptr<TTextHeader> read = ReadHeader(&file, error);
  if (!read) return false;
  CopyHeader(*read, header);
  return true;
}

bool ReadModuleHeaderByNameOK(const std::string& moduleName, TTextHeader& header) {
  return ReadModuleHeaderOK(MacRomanToUStr(moduleName + Suffix(kSyntaxModuleSuffixItem)), header);
}

bool ReadDiagramHeaderByNameOK(const std::string& moduleName, TTextHeader& header) {
  return ReadModuleHeaderOK(MacRomanToUStr(moduleName + Suffix(kDiagramModuleSuffixItem)), header);
}

void GetSyntaxDataName(const std::string& fileName, const TTextHeader& header, std::string& name) {
  if (HasNameSuffix(fileName, Suffix(kDiagramModuleSuffixItem))) {
    name = header.morphTextName + "_diagram";
    return;
  }
  name = header.morphTextName;
  if (header.hebrewDatabase > 0) name += "_" + std::to_string(header.hebrewDatabase);
}
