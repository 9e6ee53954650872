#include "settings/texts/notes_settings.h"

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "platform/data/dictionary.h"
#include "settings/files/general_settings.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "settings/lists/old_settings_files.h"
#include "settings/records/library_lists.h"
#include "settings/records/record_padding.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/notes_display_rec.h"

// ---- TNotesDefaultRec -----------------------------------------------------------------

TNotesDefaultRec::TNotesDefaultRec()
    : folderRec(std::make_unique<TFolderRec>()), displayRec(std::make_unique<TNotesDisplayRec>()) {}

TNotesDefaultRec::~TNotesDefaultRec() = default;

TRecord* TNotesDefaultRec::Clone() const {
  auto* copy = new TNotesDefaultRec();
  copy->notesName = notesName;
  copy->notesPath = notesPath;
  copy->folderRec->Assign(*folderRec);
  copy->displayRec->Assign(*displayRec);
  return copy;
}

void TNotesDefaultRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, notesName, pos);
  BufGetPString(buffer, 256, notesPath, pos);
  folderRec->ReadFromBuffer(buffer, pos, swap);
  displayRec->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, 28);
}

void TNotesDefaultRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, notesName, 32, pos);
  BufPutPString(buffer, notesPath, 256, pos);
  folderRec->WriteToBuffer(buffer, pos, swap);
  displayRec->WriteToBuffer(buffer, pos, swap);
  PutZeroBytes(buffer, 4 * 7, pos);
}

void TNotesDefaultRec::ReadOldLayout(TByteBuffer* buffer, int32_t& pos, bool swap) {
  if (buffer == nullptr) {
    // Measuring: the fields' sizes only.
    pos += 32 + 256 + TFolderRec::StoredSize() + 28;
    return;
  }
  BufGetPString(buffer, 32, notesName, pos);
  BufGetPString(buffer, 256, notesPath, pos);
  folderRec->ReadFromBuffer(buffer, pos, swap);
  SkipBytes(pos, 28);
}

int32_t TNotesDefaultRec::MeasureOldLayout() {
  TNotesDefaultRec rec;
  int32_t pos = 0;
  rec.ReadOldLayout(nullptr, pos, false);
  return pos;
}

// ---- TOldUserNoteSettingsFile ------------------------------------------------------------

namespace {
const TOldRecordLayout kNotesLayout = {kNotesRecordType, TNotesDefaultRec::StoredSize(),
                                       []() -> TRecord* { return new TNotesDefaultRec(); },
                                       kNotesFolderRecType, 288};

int64_t OldFormatRecordStart(int32_t index) {
  return 8 + static_cast<int64_t>(index - 1) * TNotesDefaultRec::StoredSizeForVersion(0);
}
}  // namespace

TOldUserNoteSettingsFile::TOldUserNoteSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed)
    : TOldRecordsFile(nameIndex, folder, failed, 1, kNotesLayout) {
  PrepareFile(failed);
}

TOldUserNoteSettingsFile::TOldUserNoteSettingsFile(const std::string& path, bool& failed)
    : TOldRecordsFile(path, failed, 1, kNotesLayout) {
  PrepareFile(failed);
}

void TOldUserNoteSettingsFile::GetDataLocation(int16_t dataType, int32_t index, int32_t& size,
                                               int64_t& offset) const {
  if (dataType != kNotesOldRecordType) {
    TOldRecordsFile::GetDataLocation(dataType, index, size, offset);
    return;
  }
  size = TNotesDefaultRec::StoredSizeForVersion(0);
  offset = OldFormatRecordStart(index);
}

int64_t TOldUserNoteSettingsFile::GetRecordLocation(int16_t dataType, int32_t index) const {
  return dataType == kNotesOldRecordType ? OldFormatRecordStart(index)
                                         : TOldRecordsFile::GetRecordLocation(dataType, index);
}

TRecord* TOldUserNoteSettingsFile::MakeDataRecord(int16_t dataType) const {
  return dataType == kNotesOldRecordType ? new TNotesDefaultRec() : TOldRecordsFile::MakeDataRecord(dataType);
}

void TOldUserNoteSettingsFile::PrepareFile(bool& failed) {
  if (!failed) {
    if (IsNewFile()) {
      WriteHeader(failed);
    } else {
      UpgradeFromFirstFormat(failed);
    }
  }
  CloseThreadFile();
}

void TOldUserNoteSettingsFile::UpgradeFromFirstFormat(bool& failed) {
  bool readError = false;
  const int32_t version = ReadInt32(kSettingsRevNumType, 0, readError, false);
  if (readError || version > 0) return;
  // The conversion rewrites the file in place: keep the file as it was first.
  if (!BackUpOldFile(GetPath())) {
    WriteDebugLog("User notes: " + GetPath() + " left in its first format, no backup could be made");
    failed = true;
    return;
  }
  const int32_t count = ReadInt32(kSettingsNumDataTypesType, 0, failed, false);
  if (failed) return;
  std::shared_ptr<TFile> file = GetThreadFile(failed);
  if (!file) return;
  const int32_t oldSize = TNotesDefaultRec::StoredSizeForVersion(0);
  if (count < 0 || !TFileHoldsBytes(file.get(), 8, static_cast<int64_t>(count) * oldSize)) {
    WriteDebugLog("User notes: " + GetPath() + " holds fewer records than its count says");
  }
  // Last to first: a converted record, which is longer, only ever covers old
  // records that were converted already.
  bool writeFailed = false;
  TNotesDefaultRec rec;
  TByteBuffer buffer(oldSize);
  const bool swap = GetTFileSwap(file.get());
  for (int32_t i = count; i >= 1 && !writeFailed; --i) {
    bool recordError = false;
    ReadTFileToBuffer(file.get(), buffer, GetRecordLocation(kNotesOldRecordType, i), oldSize, false, recordError);
    if (recordError) {
      WriteDebugLog("User notes: record " + std::to_string(i) + " of " + GetPath() + " cannot be read, skipped");
      continue;
    }
    int32_t pos = 0;
    rec.ReadOldLayout(&buffer, pos, swap);
    WriteRecord(kNotesRecordType, i, rec, writeFailed, false);
  }
  if (writeFailed) {
    failed = true;
    return;
  }
  WriteInt32(kSettingsRevNumType, 0, 1, failed, false);
  FlushTFile(file.get());
}




void TOldUserNoteSettingsFile::ReadAllRecords(TNotesInstallArray& records, bool& failed) {
  ReadSalvagedRecords(*this, kNotesRecordType, -1, records, failed);
}

// ---- TUserNoteSettingsFile ------------------------------------------------------------------

TUserNoteSettingsFile::TUserNoteSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed,
                                             int16_t oldNameIndex)
    : TDisplaySettingsFile(nameIndex, folder, failed) {
  std::string oldPath;
  if (IsNewFile() && !failed && FindOldFileToTakeOver(*this, oldNameIndex, folder, oldPath)) MigrateOldFile(oldPath, failed);
}

std::unique_ptr<TDisplayRec> TUserNoteSettingsFile::MakeDefaultRecord(const std::u16string& displayKey) {
  if (displayKey == kNotesDisplayKey) return std::make_unique<TNotesDisplayRec>();
  return nullptr;
}

void TUserNoteSettingsFile::MigrateOldFile(const std::string& oldPath, bool& failed) {
  TOldUserNoteSettingsFile old(oldPath, failed);
  TNotesInstallArray records;
  if (!failed) old.ReadAllRecords(records, failed);
  const TNotesDefaultRec* first = nullptr;
  for (int32_t i = 1; i <= records.Count() && first == nullptr; ++i) {
    if (records.Get(i)->folderRec->IsModule()) first = records.Get(i);
  }
  if (first != nullptr) {
    ResetDisplayKey(kNotesDisplayKey, TDictionaryPtr(first->displayRec->ToDictionary()), false);
    for (int32_t i = 1; i <= records.Count(); ++i) {
      const TNotesDefaultRec* rec = records.Get(i);
      if (!rec->folderRec->IsModule()) continue;
      if (!IsUsableModuleName(rec->notesName)) {
        WriteDebugLog("User notes: record " + std::to_string(i) + " has no usable name, skipped");
        continue;
      }
      SetDisplayDict(kNotesDisplayKey, MacRomanToUStr(rec->notesName), false, *rec->displayRec);
    }
  }
  records.FreeAll();
  Save();
}

// ---- TUserNoteLibrarySettingsFile -------------------------------------------------------------

TUserNoteLibrarySettingsFile::TUserNoteLibrarySettingsFile(int16_t nameIndex, const TFile* folder, bool& failed,
                                                           int16_t oldNameIndex)
    : TLibrarySettingsFile(nameIndex, failed, folder) {
  std::string oldPath;
  if (IsNewFile() && !failed && FindOldFileToTakeOver(*this, oldNameIndex, folder, oldPath)) MigrateOldFile(oldPath, failed);
}

void TUserNoteLibrarySettingsFile::MigrateOldFile(const std::string& oldPath, bool& failed) {
  TOldUserNoteSettingsFile old(oldPath, failed);
  TNotesInstallArray records;
  if (!failed) old.ReadAllRecords(records, failed);
  TDictionaryList entries;
  for (int32_t i = 1; i <= records.Count(); ++i) {
    TNotesDefaultRec* rec = records.Get(i);
    if (!IsUsableModuleName(rec->notesName)) {
      WriteDebugLog("User notes library: record " + std::to_string(i) + " has no usable name, skipped");
      continue;
    }
    rec->folderRec->name = MacRomanToUStr(rec->notesName);
    rec->folderRec->path = MacRomanToUStr(rec->notesPath);
    entries.push_back(TDictionaryPtr(rec->folderRec->ToDictionary()));
  }
  records.FreeAll();
  SetCountedObjArray(kLibraryFolderKey, std::move(entries), true);
}

std::unique_ptr<TNotesDisplayRec> GetDefaultNotesDisplay(TUserNoteSettingsFile& file) {
  auto rec = std::make_unique<TNotesDisplayRec>();
  TDictionaryPtr dict = file.GetDisplayDict(kNotesDisplayKey, kDisplayDefaultKey);
  if (dict) rec->FromDictionary(dict.get());
  return rec;
}

void AddUserNotesToLibrary(TFolderRec* folderRec, TSortedStringArray& names, TFolderArray& library,
                           TUserNoteLibrarySettingsFile& libraryFile) {
  names.Add(UStrToMacRoman(folderRec->name));
  library.Add(folderRec);
  libraryFile.SetLongInt(kSettingsNumDataTypesKey, 0, false, names.Count());
  bool error = false;
  TDictionaryList entries = libraryFile.GetObjArray(kLibraryFolderKey, error);
  entries.push_back(TDictionaryPtr(folderRec->ToDictionary()));
  libraryFile.SetObjArray(kLibraryFolderKey, std::move(entries), true);
}

void ReloadUserNotesLibrary(TSortedStringArray& names, TFolderArray& library, TUserNoteLibrarySettingsFile& libraryFile) {
  names.Clear();
  library.FreeAll();
  bool error = false;
  TDictionaryList entries = libraryFile.GetObjArray(kLibraryFolderKey, error);
  for (const TDictionaryPtr& entry : entries) {
    if (!entry) continue;
    auto* rec = new TFolderRec();
    rec->FromDictionary(entry.get());
    names.Add(UStrToMacRoman(rec->name));
    library.Add(rec);
  }
}
