#include "settings/records/highlight_settings_file.h"

#include "foundation/number_format.h"
#include "foundation/debug_log.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/string_lists.h"

std::u16string gHighlightFilesFolder;

namespace {

constexpr int16_t kHighlightFileNameItem = 19;
constexpr uint32_t kHighlightFileType = 14;

// The path of the highlight file: the given file's, or the named file found or
// made in the highlight folder.
std::string HighlightFilePath(const std::u16string& fileName, const TFile* file, bool& error) {
  error = false;
  if (file != nullptr) return NativePath(TFileFullPath(file));
  std::u16string name = fileName;
  if (name.empty()) GetListString(10451, kHighlightFileNameItem, name);
  if (gHighlightFilesFolder.empty() || name.empty()) {
    WriteDebugLog("Highlight file: no highlight folder or file name");
    error = true;
    return std::string();
  }
  TFile folder;
  folder.fIsFolder = true;
  InitTFile(&folder, gHighlightFilesFolder);
  TFile* found = nullptr;
  if (!GetNewFileFromRefFileOK(name, kHighlightFileType, &folder, kOpenCreate, found) || found == nullptr) {
    error = true;
    DisposeTFile(found);
    return std::string();
  }
  std::string path = NativePath(TFileFullPath(found));
  CloseTFile(found, true);
  DisposeTFile(found);
  return path;
}

}  // namespace

TColorHiliteSettingsFile::TColorHiliteSettingsFile(const std::u16string& fileName, bool& error, const TFile* file)
    : TSettingsFile(HighlightFilePath(fileName, file, error), error, kHighlightFormatVersion),
      fTheStyles(std::make_unique<THiliteStyleArray>()),
      fReleaseFileReference(file == nullptr) {
  auto* style = new THiliteStyle();
  style->InitDefaultStyle(1, gInterfaceLanguage);
  fTheStyles->Add(style);
  fNumStyles = fTheStyles->Count();
}

TColorHiliteSettingsFile::~TColorHiliteSettingsFile() { fTheStyles->ClearDataAndFree(); }

void TColorHiliteSettingsFile::GetDataLocation(int16_t dataType, int32_t index, int32_t& size,
                                               int64_t& offset) const {
  // Group records and arrays follow each other: each is read where the file stands.
  offset = -1;
  switch (dataType) {
    case kHiliteCorpusGroupType:
      size = TColorHiliteDataRec::StoredSize();
      break;
    case kHiliteToolGroupType:
      size = TColorHiliteToolDataRec::StoredSize();
      break;
    case kHilitePenGroupType:
      size = TPenHiliteHeaderRec::StoredSize();
      break;
    case kHiliteTextNamesType:
    case kHiliteParagraphsType:
    case kHiliteToolPointersType:
    case kHiliteOldCorpusCountType:
    case kHiliteOldToolCountType:
      size = 4;
      break;
    case kHiliteVerseTimesType:
    case kHiliteToolTimesType:
      size = 8;
      break;
    default:
      TSettingsFile::GetDataLocation(dataType, index, size, offset);
      break;
  }
}

TRecord* TColorHiliteSettingsFile::MakeDataRecord(int16_t dataType) const {
  switch (dataType) {
    case kHiliteCorpusGroupType:
      return new TColorHiliteDataRec();
    case kHiliteToolGroupType:
      return new TColorHiliteToolDataRec();
    case kHilitePenGroupType:
      return new TPenHiliteHeaderRec();
    default:
      return TSettingsFile::MakeDataRecord(dataType);
  }
}

std::u16string TColorHiliteSettingsFile::ToUString(const std::u16string& prefix) const {
  std::u16string s = TSettingsFile::ToUString(prefix);
  const std::u16string lead = prefix + u"\t";
  s += lead + u"fNumStyles:            " + NumToUStr(fNumStyles) + u"\r";
  s += lead + u"fReleaseFileReference: " + (fReleaseFileReference ? u"TRUE" : u"FALSE") + u"\r";
  s += lead + u"fTheStyles:            " + ObjectToUString(fTheStyles.get(), lead + u"\t") + u"\r";
  return s;
}
