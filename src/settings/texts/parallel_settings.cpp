#include "settings/texts/parallel_settings.h"

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "platform/data/record_fields.h"
#include "settings/files/general_settings.h"
#include "settings/lists/old_settings_files.h"
#include "settings/records/record_padding.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/parallel_display_rec.h"

namespace {
constexpr int32_t kPathOffset = 44;
constexpr int32_t kDisplayOffset = 300;
// The library entry sits inside the display record.
constexpr int32_t kFolderRecOffset = kDisplayOffset + 72;
}  // namespace

TParallelDefaultRec::TParallelDefaultRec(const TVersionInfoRec* info)
    : versionInfo(std::make_unique<TVersionInfoRec>()), parallelDisplay(std::make_unique<TParallelDisplayRec>()) {
  if (info != nullptr) versionInfo->Assign(*info);
}

TParallelDefaultRec::~TParallelDefaultRec() = default;

TRecord* TParallelDefaultRec::Clone() const {
  auto* copy = new TParallelDefaultRec(versionInfo.get());
  copy->parallelDisplay->Assign(*parallelDisplay);
  return copy;
}

void TParallelDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  versionInfo->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, 256);
  parallelDisplay->ReadFromBuffer(buffer, pos, swap);
}

void TParallelDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  versionInfo->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, 256, pos);
  parallelDisplay->WriteToBuffer(buffer, pos, swap);
}

namespace {
const TOldRecordLayout kParallelLayout = {kParallelRecordType,
                                          TParallelDefaultRec::StoredSize(),
                                          []() -> TRecord* { return new TParallelDefaultRec(); },
                                          kParallelFolderRecType,
                                          kFolderRecOffset,
                                          kParallelPathType,
                                          kPathOffset,
                                          kParallelNameType};
}  // namespace

TOldParallelSettingsFile::TOldParallelSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed)
    : TOldRecordsFile(nameIndex, folder, failed, 0, kParallelLayout) {
  WriteHeaderIfNew(failed);
  CloseThreadFile();
}

TOldParallelSettingsFile::TOldParallelSettingsFile(const std::string& path, bool& failed)
    : TOldRecordsFile(path, failed, 0, kParallelLayout) {
  WriteHeaderIfNew(failed);
  CloseThreadFile();
}





void TParallelDefaultRec::StoreInSettings(const std::u16string& moduleName, TDisplaySettingsFile& file,
                                          bool save) const {
  file.SetDisplayDict(kParallelInfoKey, moduleName, false, *versionInfo->GetTypeRec());
  file.SetDisplayDict(kParallelDisplayKey, moduleName, false, *parallelDisplay);
  if (save) file.Save();
}

// ---- TParallelSettingsFile ---------------------------------------------------------------

TParallelSettingsFile::TParallelSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed,
                                             int16_t oldNameIndex)
    : TModuleDisplaySettingsFile(nameIndex, folder, failed) {
  std::string oldPath;
  if (IsNewFile() && !failed && FindOldFileToTakeOver(*this, oldNameIndex, folder, oldPath)) MigrateOldFile(oldPath, failed);
}

std::unique_ptr<TDisplayRec> TParallelSettingsFile::MakeDefaultRecord(const std::u16string& displayKey) {
  if (displayKey == kParallelInfoKey) return std::make_unique<TVersionTypeRec>(0, 0, 0, 0, 0);
  if (displayKey == kParallelDisplayKey) return std::make_unique<TParallelDisplayRec>();
  return nullptr;
}

void TParallelSettingsFile::FillMissingEntry(const std::u16string& displayKey, const std::u16string& moduleName,
                                             TDictionary*) {
  if (displayKey == kParallelInfoKey) FillIdentityEntry(kParallelInfoKey, moduleName);
}

void TParallelSettingsFile::MigrateOldFile(const std::string& oldPath, bool& failed) {
  TOldParallelSettingsFile old(oldPath, failed);
  TObjectArray records;
  if (!failed) ReadSalvagedRecords(old, kParallelRecordType, -1, records, failed);
  // Unlike texts and tools, no old record becomes the default.
  TParallelDefaultRec defaults;
  ResetDisplayKeys(*this, {{kParallelInfoKey, defaults.versionInfo->ToDictionary()},
                           {kParallelDisplayKey, defaults.parallelDisplay->ToDictionary()}});
  for (int32_t n = 1; n <= records.Count(); ++n) {
    auto* rec = static_cast<TParallelDefaultRec*>(records.Get(n));
    bool entryError = false;
    std::unique_ptr<TRecord> entry = old.ReadRecord(kParallelFolderRecType, n, entryError, false);
    if (entryError || !static_cast<TFolderRec*>(entry.get())->IsModule()) continue;
    if (!IsUsableModuleName(rec->versionInfo->fDocName)) {
      WriteDebugLog("Parallel settings: record " + std::to_string(n) + " has no usable name, skipped");
      continue;
    }
    rec->StoreInSettings(MacRomanToUStr(rec->versionInfo->fDocName), *this, false);
  }
  old.CloseThreadFile();
  records.FreeAll();
  Save();
}
