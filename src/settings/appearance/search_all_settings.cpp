#include "settings/appearance/search_all_settings.h"

#include <algorithm>

#include "foundation/debug_log.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"

// ---- TSearchAllSettingsRec -----------------------------------------------------

TSearchAllSettingsRec::TSearchAllSettingsRec() : setModules(std::make_unique<TStrArray>()) {}

TSearchAllSettingsRec::~TSearchAllSettingsRec() = default;

TRecord* TSearchAllSettingsRec::Clone() const {
  auto* copy = new TSearchAllSettingsRec();
  copy->setName = setName;
  copy->setModules->CopyRange(*setModules, 0, setModules->Count(), 0);
  return copy;
}

void TSearchAllSettingsRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, 32, setName, pos);
  int32_t count = 0;
  BufGetInt32(buffer, swap, count, pos);
  count = std::clamp(count, 0, kMaxModules);
  if (buffer != nullptr) setModules->Clear();
  for (int32_t i = 1; i <= kMaxModules; ++i) {
    std::string name;
    if (BufGetPString(buffer, 32, name, pos) && i <= count) setModules->Put(name, i);
  }
}

void TSearchAllSettingsRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, setName, 32, pos);
  int32_t count = std::min(setModules->Count(), kMaxModules);
  BufPutInt32(buffer, count, swap, pos);
  for (int32_t i = 1; i <= kMaxModules; ++i) BufPutPString(buffer, i <= count ? setModules->Get(i) : "", 32, pos);
}

// ---- TSearchAllSettingsFile ----------------------------------------------------

TSearchAllSettingsFile::TSearchAllSettingsFile(const TFile* folder, bool& error)
    : TSettingsFile(kSearchAllNameIndex, folder, error) {
  Finish(error);
}

TSearchAllSettingsFile::TSearchAllSettingsFile(const std::string& path, bool& error) : TSettingsFile(path, error) {
  Finish(error);
}

void TSearchAllSettingsFile::Finish(bool& error) {
  if (!error && IsNewFile()) WriteHeader(error);
  CloseThreadFile();
}

void TSearchAllSettingsFile::GetDataLocation(int16_t dataType, int32_t index, int32_t& size,
                                             int64_t& offset) const {
  if (dataType == kSearchAllSetType) {
    size = TSearchAllSettingsRec::StoredSize();
    offset = 8;
    return;
  }
  TSettingsFile::GetDataLocation(dataType, index, size, offset);
}

int64_t TSearchAllSettingsFile::GetRecordLocation(int16_t dataType, int32_t index) const {
  if (dataType == kSearchAllSetType) {
    return 8 + static_cast<int64_t>(std::max(index, 1) - 1) * TSearchAllSettingsRec::StoredSize();
  }
  return TSettingsFile::GetRecordLocation(dataType, index);
}

TRecord* TSearchAllSettingsFile::MakeDataRecord(int16_t dataType) const {
  return dataType == kSearchAllSetType ? new TSearchAllSettingsRec() : TSettingsFile::MakeDataRecord(dataType);
}

void TSearchAllSettingsFile::ReadSets(TSearchAllSettingsArray& sets, bool& error) {
  if (error) return;
  int32_t count = ReadInt32(kSettingsNumDataTypesType, 0, error, false);
  int64_t size = 0;
  if (!error) {
    std::shared_ptr<TFile> file = GetThreadFile(error);
    if (file) size = GetTFileSize(file.get(), error);
  }
  if (error) return;
  int64_t fits = std::max<int64_t>(size - 8, 0) / TSearchAllSettingsRec::StoredSize();
  int32_t readable = static_cast<int32_t>(std::clamp<int64_t>(count, 0, fits));
  if (readable > 0) ReadRecordArray(kSearchAllSetType, sets, readable, -1, error, false);
  if (!error && readable != count) {
    WriteDebugLog("Search-all sets: " + std::to_string(count) + " stored, " + std::to_string(readable) +
                  " readable");
    error = true;
  }
  CloseThreadFile();
}
