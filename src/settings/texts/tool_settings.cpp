#include "settings/texts/tool_settings.h"

#include <vector>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"
#include "platform/data/record_fields.h"
#include "settings/files/general_settings.h"
#include "settings/lists/old_settings_files.h"
#include "settings/records/record_padding.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/record_copies.h"
#include "settings/texts/tool_display_rec.h"

namespace {
constexpr int32_t kToolPathField = 256;
// Tools draw their word graphs denser than texts.
constexpr int32_t kToolGraphDensity = 50;
}  // namespace

// ---- THelpsDefaultRec ------------------------------------------------------------------

THelpsDefaultRec::THelpsDefaultRec()
    : versionInfo(std::make_unique<TVersionInfoRec>()), helpsDisplay(std::make_unique<THelpsDisplayRec>()) {}

THelpsDefaultRec::~THelpsDefaultRec() = default;

TRecord* THelpsDefaultRec::Clone() const {
  auto* copy = new THelpsDefaultRec();
  copy->versionInfo->Assign(*versionInfo);
  copy->helpsDisplay->Assign(*helpsDisplay);
  return copy;
}

void THelpsDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  versionInfo->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, kToolPathField);
  helpsDisplay->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, 40);
}

void THelpsDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  versionInfo->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, kToolPathField, pos);
  helpsDisplay->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, 4 * 10, pos);
}

// ---- TToolDetailsDefaultRec ------------------------------------------------------------

TToolDetailsDefaultRec::TToolDetailsDefaultRec()
    : statDisplay(std::make_unique<TStatisticsDisplayRec>(0)),
      graphicsDisplay(std::make_unique<TGraphicsDisplayRec>()),
      wdfreqDisplay(std::make_unique<TWdFreqDisplayRec>()),
      concordDisplay(std::make_unique<TConcordDisplayRec>()) {
  graphicsDisplay->nwdsdensity = kToolGraphDensity;
}

TToolDetailsDefaultRec::~TToolDetailsDefaultRec() = default;

TRecord* TToolDetailsDefaultRec::Clone() const {
  auto* copy = new TToolDetailsDefaultRec();
  copy->statDisplay = CloneRecord(*statDisplay);
  copy->graphicsDisplay = CloneRecord(*graphicsDisplay);
  copy->wdfreqDisplay = CloneRecord(*wdfreqDisplay);
  copy->concordDisplay = CloneRecord(*concordDisplay);
  return copy;
}

void TToolDetailsDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  statDisplay->ReadFromBuffer(buffer, pos, swap);
  graphicsDisplay->ReadFromBuffer(buffer, pos, swap);
  wdfreqDisplay->ReadFromBuffer(buffer, pos, swap);
  concordDisplay->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, 32 * 4);
}

void TToolDetailsDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  statDisplay->WriteToBuffer(buffer, pos, swap);
  graphicsDisplay->WriteToBuffer(buffer, pos, swap);
  wdfreqDisplay->WriteToBuffer(buffer, pos, swap);
  concordDisplay->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, 4 * 32, pos);
}

// ---- TToolsDefaultRec -------------------------------------------------------------------

TToolsDefaultRec::TToolsDefaultRec(const TVersionInfoRec* info)
    : helpsDefault(std::make_unique<THelpsDefaultRec>()), toolDetails(std::make_unique<TToolDetailsDefaultRec>()) {
  if (info != nullptr) helpsDefault->versionInfo->Assign(*info);
}

TToolsDefaultRec::~TToolsDefaultRec() = default;

TRecord* TToolsDefaultRec::Clone() const {
  auto* copy = new TToolsDefaultRec();
  copy->helpsDefault = CloneRecord(*helpsDefault);
  copy->toolDetails = CloneRecord(*toolDetails);
  return copy;
}

void TToolsDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  helpsDefault->ReadFromBuffer(buffer, pos, swap);
  toolDetails->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, TFolderRec::StoredSize() + 256 + 32 + 30 * 4);
}

void TToolsDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  helpsDefault->WriteToBuffer(buffer, pos, swap);
  toolDetails->WriteToBuffer(buffer, pos, swap);
  pos += TFolderRec::StoredSize();
  PutZeroBytes(buffer, 256, pos);
  PutZeroBytes(buffer, 32, pos);
  PutZeroBytes(buffer, 4 * 30, pos);
}

// ---- TOldToolSettingsFile ---------------------------------------------------------------

namespace {
const TOldRecordLayout kToolLayout = {kToolRecordType,
                                      TToolsDefaultRec::StoredSize(),
                                      []() -> TRecord* { return new TToolsDefaultRec(); },
                                      kToolFolderRecType,
                                      THelpsDefaultRec::StoredSize() + TToolDetailsDefaultRec::StoredSize(),
                                      kToolPathType,
                                      TVersionInfoRec::StoredSize(),
                                      kToolNameType};
}  // namespace

TOldToolSettingsFile::TOldToolSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed)
    : TOldRecordsFile(nameIndex, folder, failed, 1, kToolLayout) {
  PrepareFile(failed);
}

TOldToolSettingsFile::TOldToolSettingsFile(const std::string& path, bool& failed)
    : TOldRecordsFile(path, failed, 1, kToolLayout) {
  PrepareFile(failed);
}

void TOldToolSettingsFile::PrepareFile(bool& failed) {
  fPathOffset = TVersionInfoRec::StoredSize();
  fDisplayOffset = fPathOffset + kToolPathField;
  fGraphOffset = THelpsDefaultRec::StoredSize() + TStatisticsDisplayRec::StoredSize();
  fWdFreqOffset = fGraphOffset + TGraphicsDisplayRec::StoredSize();
  WriteHeaderIfNew(failed);
  CloseThreadFile();
}




void TToolsDefaultRec::StoreInSettings(const std::u16string& moduleName, TDisplaySettingsFile& file,
                                       bool save) const {
  file.SetDisplayDict(kToolInfoKey, moduleName, false, *helpsDefault->versionInfo->GetTypeRec());
  file.SetDisplayDict(kToolDisplayKey, moduleName, false, *helpsDefault->helpsDisplay);
  file.SetDisplayDict(kToolAnalysisKey, moduleName, false, *toolDetails->statDisplay);
  file.SetDisplayDict(kToolGraphicsKey, moduleName, false, *toolDetails->graphicsDisplay);
  file.SetDisplayDict(kToolWdFreqKey, moduleName, false, *toolDetails->wdfreqDisplay);
  file.SetDisplayDict(kToolConcordKey, moduleName, false, *toolDetails->concordDisplay);
  if (save) file.Save();
}

// ---- TToolSettingsFile --------------------------------------------------------------------

namespace {
// The tool language whose first tool gives the defaults of a migrated file.
constexpr int16_t kTemplateToolLanguage = 3;
}  // namespace

TToolSettingsFile::TToolSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed, int16_t oldNameIndex)
    : TModuleDisplaySettingsFile(nameIndex, folder, failed) {
  std::string oldPath;
  if (IsNewFile() && !failed && FindOldFileToTakeOver(*this, oldNameIndex, folder, oldPath)) MigrateOldFile(oldPath, failed);
}

std::unique_ptr<TDisplayRec> TToolSettingsFile::MakeDefaultRecord(const std::u16string& displayKey) {
  if (displayKey == kToolInfoKey) return std::make_unique<TVersionTypeRec>(0, 0, 0, 0, 0);
  if (displayKey == kToolDisplayKey) return std::make_unique<THelpsDisplayRec>();
  if (displayKey == kToolAnalysisKey) return std::make_unique<TStatisticsDisplayRec>(0);
  if (displayKey == kToolGraphicsKey) return std::make_unique<TGraphicsDisplayRec>();
  if (displayKey == kToolWdFreqKey) return std::make_unique<TWdFreqDisplayRec>();
  if (displayKey == kToolConcordKey) return std::make_unique<TConcordDisplayRec>();
  return nullptr;
}

void TToolSettingsFile::FillMissingEntry(const std::u16string& displayKey, const std::u16string& moduleName,
                                         TDictionary*) {
  if (displayKey == kToolInfoKey) FillIdentityEntry(kToolInfoKey, moduleName);
}

void TToolSettingsFile::MigrateOldFile(const std::string& oldPath, bool& failed) {
  TOldToolSettingsFile old(oldPath, failed);
  TObjectArray records;
  if (!failed) ReadSalvagedRecords(old, kToolRecordType, -1, records, failed);
  // Each record's library entry, read from the file; nil when unreadable.
  std::vector<std::unique_ptr<TRecord>> entries;
  for (int32_t n = 1; n <= records.Count(); ++n) {
    bool entryError = false;
    entries.push_back(old.ReadRecord(kToolFolderRecType, n, entryError, false));
  }
  old.CloseThreadFile();
  const TToolsDefaultRec* chosen = nullptr;
  const TToolsDefaultRec* firstOther = nullptr;
  for (int32_t n = 1; n <= records.Count() && chosen == nullptr; ++n) {
    auto* entry = static_cast<TFolderRec*>(entries[n - 1].get());
    if (entry == nullptr) break;
    if (!entry->IsModule()) continue;
    auto* rec = static_cast<TToolsDefaultRec*>(records.Get(n));
    if (rec->helpsDefault->versionInfo->fLang == kTemplateToolLanguage) {
      chosen = rec;
    } else if (firstOther == nullptr) {
      firstOther = rec;
    }
  }
  if (chosen == nullptr) chosen = firstOther;
  if (chosen != nullptr) {
    std::unique_ptr<TRecord> copy(chosen->Clone());
    auto* templ = static_cast<TToolsDefaultRec*>(copy.get());
    templ->helpsDefault->versionInfo->fDocName.clear();
    ResetDisplayKeys(*this, {{kToolInfoKey, templ->helpsDefault->versionInfo->ToDictionary()},
                             {kToolDisplayKey, templ->helpsDefault->helpsDisplay->ToDictionary()},
                             {kToolAnalysisKey, templ->toolDetails->statDisplay->ToDictionary()},
                             {kToolGraphicsKey, templ->toolDetails->graphicsDisplay->ToDictionary()},
                             {kToolWdFreqKey, templ->toolDetails->wdfreqDisplay->ToDictionary()},
                             {kToolConcordKey, templ->toolDetails->concordDisplay->ToDictionary()}});
    for (int32_t n = 1; n <= records.Count(); ++n) {
      auto* entry = static_cast<TFolderRec*>(entries[n - 1].get());
      auto* rec = static_cast<TToolsDefaultRec*>(records.Get(n));
      if (entry == nullptr || !entry->IsModule()) continue;
      const std::string& name = rec->helpsDefault->versionInfo->fDocName;
      if (!IsUsableModuleName(name)) {
        WriteDebugLog("Tool settings: record " + std::to_string(n) + " has no usable name, skipped");
        continue;
      }
      rec->StoreInSettings(MacRomanToUStr(name), *this, false);
    }
  }
  records.FreeAll();
  Save();
}

std::unique_ptr<THelpsDisplayRec> GetDefaultToolDisplay(TToolSettingsFile& file) {
  auto rec = std::make_unique<THelpsDisplayRec>();
  TDictionaryPtr dict = file.GetDisplayDict(kToolDisplayKey, kDisplayDefaultKey);
  if (dict) rec->FromDictionary(dict.get());
  return rec;
}

void RegisterUserTool(const std::string& name, const std::u16string& path, TVersionInfoRec& info,
                      const TUserToolLists& lists, TNewSettingsFile& libraryFile, TToolSettingsFile& settingsFile) {
  info.fDocName = name;
  lists.names->Add(name);
  lists.identities->Add(new TVersionTypeRec(info.fCorpus, info.fLang, info.fFlags, info.fDocClass, info.fDisplay));
  auto* folder = new TFolderRec();
  folder->name = MacRomanToUStr(name);
  folder->path = path;
  lists.folders->Add(folder);

  TToolsDefaultRec rec(&info);
  TDictionaryPtr display = settingsFile.GetDisplayDict(kToolDisplayKey, kDisplayDefaultKey);
  if (display) rec.helpsDefault->helpsDisplay->FromDictionary(display.get());

  libraryFile.SetLongInt(kSettingsNumDataTypesKey, 0, false, lists.folders->Count());
  bool error = false;
  TDictionaryList entries = libraryFile.GetObjArray(kLibraryFolderKey, error);
  entries.push_back(TDictionaryPtr(folder->ToDictionary()));
  libraryFile.SetObjArray(kLibraryFolderKey, std::move(entries), true);

  rec.StoreInSettings(MacRomanToUStr(name), settingsFile, true);
}
