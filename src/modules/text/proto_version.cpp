#include "modules/text/proto_version.h"

#include <cstdlib>

#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/threads.h"
#include "framework/application/application.h"
#include "modules/text/library_registration.h"
#include "modules/text/module_blocks.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_group.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dictionary.h"
#include "platform/data/property_list.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "platform/services/alert_utils.h"
#include "platform/services/alerts.h"
#include "platform/services/program_services.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/display_rec.h"

std::atomic<bool> gModuleCacheTrimAllowed{true};

namespace {

constexpr int32_t kBookNameRecord = 32;
constexpr int32_t kShortAbbrevRecord = 8;

bool IsOldLayoutClass(int16_t docClass) {
  switch (docClass) {
    case 1: case 3: case 4: case 11: case 14: case 20:
      return true;
    default:
      return false;
  }
}

}  // namespace

// count counted strings of recordSize bytes each, read as one block.
void ReadCountedRecords(TFile* file, int32_t count, int32_t recordSize, TStrArray& target,
                        bool& err) {
  if (err) return;
  TByteBuffer block;
  ReadModuleBlock(file, block, static_cast<int64_t>(count) * recordSize, err);
  if (err) return;
  const uint8_t* bytes = block.GetData();
  for (int32_t n = 0; n < count; ++n) {
    const uint8_t* field = bytes + static_cast<size_t>(n) * recordSize;
    const size_t length = std::min<size_t>(field[0], static_cast<size_t>(recordSize - 1));
    target.Add(std::string(reinterpret_cast<const char*>(field + 1), length));
  }
}

bool IsSafeModuleName(const std::string& name) {
  if (name.empty() || name.size() > 31 || name == "." || name.find("..") != std::string::npos)
    return false;
  for (unsigned char c : name)
    if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

int32_t ParseMinVersionText(const std::string& text) {
  auto number = [](const std::string& piece) {
    int32_t value = 0;
    for (char c : piece) {
      if (c < '0' || c > '9') break;
      value = std::min(value * 10 + (c - '0'), 1000000);
    }
    return value;
  };
  const size_t dot = text.find('.');
  int32_t value = number(text.substr(0, dot));
  // One number is a major version: "15" asks for 15.0, not 1.5.
  if (dot == std::string::npos) return std::min(value * 10, 1000000);
  const std::string rest = text.substr(dot + 1);
  const int32_t second = number(rest.substr(0, rest.find('.')));
  return value == 0 ? second : value * 10 + second;
}

TVersionInfoRec* ReadVersionInfoHeader(TFile* file, bool& err) {
  auto* header = new TVersionInfoRec();
  if (file != nullptr && !err) ReadTFileObject(file, header, -1, true, err);
  return header;
}

void WriteVersionInfoHeader(TFile* file, TVersionInfoRec* header, bool& err) {
  if (file != nullptr && !err) WriteTFileObject(file, header, -1, true, err);
}

// ---- TProtoVersion -------------------------------------------------------------

TProtoVersion::TProtoVersion(TFile* file) : TProtoModule(file) {
  fStatDisplay = std::make_unique<TStatisticsDisplayRec>(0);
  fGraphDisplay = std::make_unique<TGraphicsDisplayRec>();
  fWdFreqDisplay = std::make_unique<TWdFreqDisplayRec>();
  fConcordDisplay = std::make_unique<TConcordDisplayRec>();
}

TProtoVersion::~TProtoVersion() = default;

int32_t TProtoVersion::GetModuleType() const {
  if (IsParallelModule()) return kModuleTypeParallel;
  if (!IsToolModule()) return kModuleTypeText;
  return IsUserModule() ? kModuleTypeUserTool : kModuleTypeTool;
}

void TProtoVersion::Open(bool& err, bool warn, int16_t listIndex) {
  fListIndex = listIndex;
  err = false;
  // Refusals by class, version or info length are quiet; a damaged file alerts.
  bool quiet = false;
  TFile* file = fFromFile;
  if (file == nullptr || !file->SetPositionOK(0)) err = true;
  if (!err) ReadTFileHeaderName(file, fLongName, err);
  std::unique_ptr<TVersionInfoRec> header(ReadVersionInfoHeader(err ? nullptr : file, err));
  if (!err && !header->fDocName.empty() && !IsSafeModuleName(header->fDocName)) {
    WriteDebugLog("Module \"" + fModuleName + "\" names itself \"" + header->fDocName +
                  "\", which cannot be a module name");
    err = true;
  }
  if (!err) {
    fNewLayout = !IsOldLayoutClass(header->fDocClass) && header->fMinVersion >= 200;
    if (fNewLayout)
      ReadNewLayout(header.get(), warn, err, quiet);
    else
      ReadOldLayout(header.get(), warn, err, quiet);
  }
  header.reset();
  if (!err && gModuleCacheTrimAllowed.load() && IsMainThread()) {
    if (TApplication* app = TheApplication()) app->TrimModuleCaches();
  }
  if (!err) LoadContents(err);
  if (err && !quiet && IsMainThread()) {
    int16_t code = GetLastFileError();
    if (code == 0) code = kFileEndOfFileErr;
    ShowTFileErrorAlert(code, file != nullptr ? file->fName : std::u16string());
  }
}

void TProtoVersion::ReadNewLayout(TVersionInfoRec* header, bool warn, bool& err, bool& quiet) {
  std::string versionText, minText;
  ReadTFilePString(fFromFile, versionText, kNewLayoutVersionTextOffset, 32, true, err);
  if (!err) ReadTFilePString(fFromFile, minText, kNewLayoutMinVersionOffset, 32, true, err);
  ReadNewHeader(header, err);
  if (err) return;
  fVersionText = versionText;
  if (!AcceptsDocClass(static_cast<int16_t>(header->fDocClass))) {
    err = true;
    quiet = true;
    return;
  }
  if (!VersionCheckOK(ParseMinVersionText(minText), warn)) {
    err = true;
    quiet = true;
  }
}

void TProtoVersion::ReadOldLayout(TVersionInfoRec* header, bool warn, bool& err, bool& quiet) {
  ApplyVersionInfo(header, warn, err);
  if (!err && !AcceptsDocClass(fDocClass)) {
    err = true;
    quiet = true;
  }
  if (!err && !VersionCheckOK(header->fMinVersion, warn)) {
    err = true;
    quiet = true;
  }
  if (err) return;
  TFile* file = fFromFile;
  if (!file->SetPositionOK(kModuleHeaderOffset + TVersionInfoRec::StoredSize())) err = true;
  const bool twoExtra = (fFlags & 0x20) != 0;
  if (fHeaderExtra || twoExtra) ReadModuleInt32(file, err);
  if (twoExtra) ReadModuleInt32(file, err);
  if (err || IsUserModule()) return;
  const int32_t length = ReadModuleInt32(file, err);
  if (err) return;
  if (length < 0 || length > kMaxInfoTextLength) {
    err = true;
    quiet = true;
    return;
  }
  TByteBuffer block;
  ReadModuleBlock(file, block, length, err);
  if (err) return;
  fInfoLength = static_cast<int16_t>(length);
  fInfoText = std::make_unique<TCharArray>(
      std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(length)));
}

bool TProtoVersion::VersionCheckOK(int32_t minVersion, bool warn) {
  int32_t code = 0, build = 0;
  bool failed = false;
  GetVersionCode(code, build, failed);
  if (minVersion <= code) return true;
  if (warn && IsMainThread()) ShowListAlertMac(kModuleAlertList, kModuleTooNewIndex, fModuleName);
  return false;
}

void TProtoVersion::LoadContents(bool& err) {
  if (err) return;
  if (fFolderInfo) {
    TFile* folder = nullptr;
    bool failed = false;
    GetParentFolder(fFromFile, folder, failed);
    if (!failed && folder != nullptr) fInfoDict.reset(ReadModuleInfoPlist(folder));
    if (folder != nullptr) DisposeTFile(folder);
  }
  SyncModuleVersionType(this);
}

void TProtoVersion::ReadBookList(bool& err) {
  const int32_t count = ReadModuleInt32(fFromFile, err);
  if (err) return;
  if (count < 0 || count > 32767) {
    err = true;
    SetLastFileError(kFileEndOfFileErr);
    return;
  }
  fBookNames = std::make_unique<TStrArray>(static_cast<uint32_t>(std::max(count, 1)));
  ReadCountedRecords(fFromFile, count, kBookNameRecord, *fBookNames, err);
  if (err) return;
  fNumBooks = static_cast<int16_t>(count);
  fBookAbbrevs = std::make_unique<TStrArray>(static_cast<uint32_t>(std::max(count, 1)));
}

void TProtoVersion::ReadAltBookNames(bool& err) {
  fAltBookNames = std::make_unique<TStrArray>();
  ReadCountedRecords(fFromFile, fNumBooks, kBookNameRecord, *fAltBookNames, err);
}

void TProtoVersion::ReadBookAbbrevs(TStrArray* target, bool& err) {
  if (err) return;
  if (fLongAbbrevs) {
    if (!fBookAbbrevs) fBookAbbrevs = std::make_unique<TStrArray>();
    fBookAbbrevs->Clear();
    ReadCountedRecords(fFromFile, fNumBooks, kBookNameRecord, *fBookAbbrevs, err);
    return;
  }
  TStrArray read;
  ReadCountedRecords(fFromFile, fNumBooks, kShortAbbrevRecord, read, err);
  if (err || target == nullptr) return;
  target->Clear();
  for (const std::string& abbrev : read) target->Add(abbrev);
}

void TProtoVersion::CreateVsTable(bool corpusOne, bool& err) {
  fVsTable.reset();
  if (err) return;
  fVsTable = std::make_unique<TVsTable>(fFromFile, 0, fNamedChapters, corpusOne, fNewLayout, err);
  if (err) {
    fVsTable.reset();
    return;
  }
  if (fVsMatch && fVsMatch->fVsTable == nullptr) fVsMatch->fVsTable = fVsTable.get();
}

void TProtoVersion::CreateVsMatch(bool matchTablesStored, bool& err) {
  fVsMatch.reset();
  if (err) return;
  fMatchFacts.corpus = fCorpus;
  fMatchFacts.bookNumberBase = fBookNumberBase;
  fMatchFacts.numBooks = fNumBooks;
  fMatchFacts.isTool = IsToolModule();
  fVsMatch.reset(TVsMatch::CreateOld(fFromFile, &fMatchFacts, fVsTable.get(), 0,
                                     matchTablesStored, err));
  if (err) fVsMatch.reset();
}

void GetAboutInfo(const TProtoVersion* module, AboutInfoRec& info) {
  info = AboutInfoRec();
  if (module == nullptr) {
    info.docName = "NONE";
    info.longName = "No Version Specified";
    return;
  }
  info.docName = module->fModuleName;
  info.longName = module->fLongName;
  info.versionText = module->fVersionText;
  info.infoLength = module->fInfoLength;
  info.infoText = module->fInfoText.get();
  info.newLayout = module->fNewLayout;
}

void TextModulesUnitStartUp() { WriteDebugLog("p200 INITIALIZATION"); }

void TextModulesUnitShutDown() {
  ResetProtoVersionLog();
  WriteDebugLog("p200 FINALIZATION");
}
