#include "settings/files/binary_settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/record.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "platform/files/folders.h"
#include "platform/text/string_lists.h"
#include "settings/files/pref_file.h"
#include "settings/files/settings_folders.h"

namespace fs = std::filesystem;

std::string BinarySettingsFileName(int16_t nameIndex) {
  bool found = false;
  std::string listed;
  GetListStringUTF8(kNamedFoldersList, nameIndex, found, listed);
  // A name item ending in "apref" names a JSON file kept under its own name.
  if (listed.ends_with(kBinarySettingsExtension) || listed.ends_with(kPrefFileExtension)) {
    return listed;
  }
  return listed + "." + kBinarySettingsExtension;
}

// ---- TSettingsFile ------------------------------------------------------------------------

TSettingsFile::TSettingsFile(int16_t nameIndex, const TFile* folder, bool& error,
                             int32_t formatVersion)
    : fFormatVersion(formatVersion) {
  const std::string name = BinarySettingsFileName(nameIndex);
  if (!SettingsFilePathInFolder(name, folder, fPath)) {
    error = true;
    return;
  }
  Open(error);
}

TSettingsFile::TSettingsFile(const std::string& path, bool& error, int32_t formatVersion)
    : fPath(path), fFormatVersion(formatVersion) {
  Open(error);
}

TSettingsFile::~TSettingsFile() {
  // Dropping the last reference closes (flushing) each file.
  if (fTheFile) CloseTFile(fTheFile.get(), true);
  std::lock_guard<std::mutex> lock(fThreadLock);
  fThreadFiles.clear();
}

std::shared_ptr<TFile> TSettingsFile::MakeFileObject(bool& error) const {
  TFile* file = nullptr;
  int16_t err = 0;
  if (!GetFileFromFullPathOK(AnsiToUStr(fPath), err, file) || file == nullptr) {
    if (file != nullptr) DisposeTFile(file);
    WriteDebugLog("Settings file object could not be made: " + fPath);
    error = true;
    return nullptr;
  }
  return std::shared_ptr<TFile>(file);
}

void TSettingsFile::Open(bool& error) {
  if (!CreateEmptyFileIfMissing(fPath, fNewFile)) {
    error = true;
    return;
  }
  // A file made empty before (a first start cut short) holds nothing to read.
  if (!fNewFile) {
    std::error_code ec;
    if (std::filesystem::file_size(fPath, ec) == 0 && !ec) fNewFile = true;
  }
  bool failed = false;
  fTheFile = MakeFileObject(failed);
  if (failed || !fTheFile) {
    error = true;
    return;
  }
  SetTFileSwap(fTheFile.get(), true);
  if (fNewFile) return;
  bool readError = false;
  const int32_t revNum = ReadInt32(kSettingsRevNumType, 0, readError, false);
  if (!readError && revNum > GetFormatVersion()) {
    WriteDebugLog("Settings file was written by a newer program (version " +
                  std::to_string(revNum) + "): " + fPath);
    error = true;
    ShowNewerSettingsFileAlert(AnsiToUStr(fs::path(fPath).filename().string()));
  }
}

void TSettingsFile::GetDataLocation(int16_t dataType, int32_t, int32_t& size,
                                    int64_t& offset) const {
  switch (dataType) {
    case kSettingsRevNumType:
      size = 4;
      offset = 0;
      break;
    case kSettingsNumDataTypesType:
      size = 4;
      offset = 4;
      break;
    default:
      size = 0;
      offset = -1;
      break;
  }
}

int64_t TSettingsFile::GetRecordLocation(int16_t, int32_t) const { return -1; }

TRecord* TSettingsFile::MakeDataRecord(int16_t) const { return new TRecord(); }

void TSettingsFile::WriteHeader(bool& error) {
  WriteInt32(kSettingsRevNumType, 0, GetFormatVersion(), error, false);
  WriteInt32(kSettingsNumDataTypesType, 0, 0, error, false);
  bool ignored = false;
  std::shared_ptr<TFile> file = GetThreadFile(ignored);
  if (file) FlushTFile(file.get());
}

bool TSettingsFile::KeepDamagedFile(const std::string& why) { return KeepCorruptCopy(fPath, why); }

void TSettingsFile::ReportDamage(const std::string& what) {
  // One copy per object: a later read of the same damage keeps the first copy.
  if (fDamageReported.exchange(true)) {
    WriteDebugLog("Settings file " + fPath + ": " + what);
    return;
  }
  KeepDamagedFile("Settings file is damaged (" + what + ")");
}

std::u16string TSettingsFile::ToUString(const std::u16string& prefix) const {
  std::u16string out = TObj::ToUString(prefix);
  const std::u16string indent = prefix + u"\t";
  out += indent + u"fTheFile Name:     " + AnsiToUStr(fs::path(fPath).filename().string()) + u"\r";
  std::u16string ids;
  {
    std::lock_guard<std::mutex> lock(fThreadLock);
    for (const ThreadFile& t : fThreadFiles) {
      if (!ids.empty()) ids += u", ";
      std::ostringstream id;
      id << t.fThread;
      ids += AnsiToUStr(id.str());
    }
    out += indent + u"fThreadedFilesIDs: " + ids + u"\r";
    out += indent + u"fThreadedFiles:    " + AnsiToUStr(std::to_string(fThreadFiles.size())) +
           u" files\r";
  }
  return out;
}

// ---- Per-thread handles ------------------------------------------------------------------

std::shared_ptr<TFile> TSettingsFile::GetThreadFile(bool& error) {
  if (!fTheFile) {
    error = true;
    return nullptr;
  }
  if (IsMainThread()) return fTheFile;
  const std::thread::id self = std::this_thread::get_id();
  std::lock_guard<std::mutex> lock(fThreadLock);
  for (const ThreadFile& t : fThreadFiles) {
    if (t.fThread == self) return t.fFile;
  }
  bool failed = false;
  std::shared_ptr<TFile> file = MakeFileObject(failed);
  if (failed || !file) {
    error = true;
    return nullptr;
  }
  SetTFileSwap(file.get(), GetTFileSwap(fTheFile.get()));
  // Make room by dropping handles nobody is using now; a handle another
  // thread still holds stays open until that thread lets it go.
  while (static_cast<int32_t>(fThreadFiles.size()) >= kMaxThreadFiles) {
    auto idle = std::find_if(fThreadFiles.begin(), fThreadFiles.end(),
                             [](const ThreadFile& t) { return t.fFile.use_count() == 1; });
    if (idle == fThreadFiles.end()) idle = fThreadFiles.begin();
    if (idle->fFile.use_count() == 1) CloseTFile(idle->fFile.get(), true);
    fThreadFiles.erase(idle);
  }
  fThreadFiles.push_back(ThreadFile{self, file});
  return file;
}

void TSettingsFile::CloseThreadFile() {
  bool error = false;
  std::shared_ptr<TFile> file = GetThreadFile(error);
  if (file) CloseTFile(file.get(), true);
}

int32_t TSettingsFile::CountThreadFiles() const {
  std::lock_guard<std::mutex> lock(fThreadLock);
  return static_cast<int32_t>(fThreadFiles.size());
}

std::shared_ptr<TFile> TSettingsFile::FileForPosition(int64_t position, bool& error) {
  if (error) return nullptr;
  if (position < -1) {
    error = true;
    return nullptr;
  }
  std::shared_ptr<TFile> file = GetThreadFile(error);
  if (!file) return nullptr;
  if (!IsTFileOpen(file.get())) {
    bool openError = false;
    OpenTFile(file.get(), openError);
    if (openError) {
      openError = false;
      OpenTFileReadOnly(file.get(), openError);
    }
    if (openError) {
      error = true;
      return nullptr;
    }
  }
  return file;
}

void TSettingsFile::CloseIfAsked(const std::shared_ptr<TFile>& file, bool close) {
  if (close && file) CloseTFile(file.get(), true);
}

// ---- Items ---------------------------------------------------------------------------------

int16_t TSettingsFile::ReadInt16(int16_t dataType, int32_t index, bool& error, bool close) {
  int32_t size = 0;
  int64_t offset = 0;
  GetDataLocation(dataType, index, size, offset);
  std::shared_ptr<TFile> file = FileForPosition(offset, error);
  int16_t value = 0;
  if (file) ReadTFileInt16(file.get(), value, offset, true, error);
  CloseIfAsked(file, close);
  return value;
}

int32_t TSettingsFile::ReadInt32(int16_t dataType, int32_t index, bool& error, bool close) {
  int32_t size = 0;
  int64_t offset = 0;
  GetDataLocation(dataType, index, size, offset);
  std::shared_ptr<TFile> file = FileForPosition(offset, error);
  int32_t value = 0;
  if (file) ReadTFileInt32(file.get(), value, offset, true, GetTFileSwap(file.get()), error);
  CloseIfAsked(file, close);
  return value;
}

void TSettingsFile::ReadPString(int16_t dataType, int32_t index, std::string& text, bool& error,
                                bool close) {
  int32_t size = 0;
  int64_t offset = 0;
  GetDataLocation(dataType, index, size, offset);
  std::shared_ptr<TFile> file = FileForPosition(offset, error);
  std::string value;
  if (file) ReadTFilePString(file.get(), value, offset, size, true, error);
  if (!error) text = value;
  CloseIfAsked(file, close);
}

std::unique_ptr<TRecord> TSettingsFile::ReadRecord(int16_t dataType, int32_t index, bool& error,
                                                   bool close) {
  if (error) return nullptr;
  std::unique_ptr<TRecord> record(MakeDataRecord(dataType));
  if (!record) {
    error = true;
    return nullptr;
  }
  const int64_t offset = GetRecordLocation(dataType, index);
  std::shared_ptr<TFile> file = FileForPosition(offset, error);
  if (file) ReadTFileObject(file.get(), record.get(), offset, true, error);
  CloseIfAsked(file, close);
  if (error) return nullptr;
  return record;
}

void TSettingsFile::ReadStrArray(int16_t dataType, TStrArray& array, int32_t count, bool& error,
                                 bool close) {
  int32_t size = 0;
  int64_t offset = 0;
  GetDataLocation(dataType, 0, size, offset);
  std::shared_ptr<TFile> file = FileForPosition(offset, error);
  if (file) ReadStrArrayFromFile(file.get(), array, offset, size, count, error);
  CloseIfAsked(file, close);
}

namespace {

// Reads count records of one size from the buffer into the array.
void RecordsFromBuffer(const TSettingsFile& owner, int16_t dataType, TByteBuffer& buffer,
                       int32_t count, int32_t version, bool swap, TObjectArray& array) {
  array.Clear();
  int32_t pos = 0;
  for (int32_t i = 0; i < count; ++i) {
    TRecord* record = owner.MakeDataRecord(dataType);
    if (record == nullptr) return;
    if (version < 0) {
      record->ReadFromBuffer(&buffer, pos, swap);
    } else {
      record->ReadFromBufferVersion(&buffer, version, pos, swap);
    }
    array.Add(record);
  }
}

}  // namespace

void TSettingsFile::ReadRecordArray(int16_t dataType, TObjectArray& array, int32_t count,
                                    int32_t version, bool& error, bool close) {
  if (error) return;
  const int64_t offset = GetRecordLocation(dataType, 1);
  std::unique_ptr<TRecord> probe(MakeDataRecord(dataType));
  if (!probe) {
    error = true;
    return;
  }
  const int32_t size =
      version < 0 ? probe->GetFlattenedSize() : probe->GetFlattenedSizeForVersion(version);
  probe.reset();
  if (count < 0 || size < 0 || (size > 0 && count > INT32_MAX / size)) {
    ReportDamage(std::to_string(count) + " records of type " + std::to_string(dataType) +
                 " cannot be held");
    error = true;
    return;
  }
  std::shared_ptr<TFile> file = FileForPosition(offset, error);
  if (!file) return;
  TByteBuffer buffer(0);
  // The read checks the block against the file's size before allocating it.
  ReadTFileToBuffer(file.get(), buffer, offset, count * size, true, error);
  if (!error) {
    RecordsFromBuffer(*this, dataType, buffer, count, version, GetTFileSwap(file.get()), array);
  } else {
    ReportDamage(std::to_string(count) + " records of type " + std::to_string(dataType) +
                 " pass the end of the file");
  }
  CloseIfAsked(file, close);
}

int32_t TSettingsFile::ReadCountedRecordArray(int16_t dataType, TObjectArray& array, bool& error,
                                              bool close) {
  if (error) return 0;
  const int64_t offset = GetRecordLocation(dataType, 1);
  if (offset < 4) {
    error = true;
    return 0;
  }
  std::shared_ptr<TFile> file = FileForPosition(offset - 4, error);
  if (!file) return 0;
  int32_t count = 0;
  ReadTFileInt32(file.get(), count, offset - 4, true, GetTFileSwap(file.get()), error);
  if (error) {
    ReportDamage("the record count of type " + std::to_string(dataType) + " is cut off");
  } else if (count < 0) {
    ReportDamage("a negative record count of type " + std::to_string(dataType));
    error = true;
  }
  if (error) {
    CloseIfAsked(file, close);
    return 0;
  }
  ReadRecordArray(dataType, array, count, -1, error, close);
  return error ? 0 : count;
}

void TSettingsFile::WriteInt32(int16_t dataType, int32_t index, int32_t value, bool& error,
                               bool close) {
  int32_t size = 0;
  int64_t offset = 0;
  GetDataLocation(dataType, index, size, offset);
  std::shared_ptr<TFile> file = FileForPosition(offset, error);
  if (file) WriteTFileInt32(file.get(), value, offset, true, GetTFileSwap(file.get()), error);
  CloseIfAsked(file, close);
}

void TSettingsFile::WritePString(int16_t dataType, int32_t index, const std::string& text,
                                 bool& error, bool close) {
  int32_t size = 0;
  int64_t offset = 0;
  GetDataLocation(dataType, index, size, offset);
  std::shared_ptr<TFile> file = FileForPosition(offset, error);
  if (file) WriteTFilePString(file.get(), text, offset, size, true, error);
  CloseIfAsked(file, close);
}

void TSettingsFile::WriteRecord(int16_t dataType, int32_t index, const TRecord& record,
                                bool& error, bool close) {
  const int64_t offset = GetRecordLocation(dataType, index);
  std::shared_ptr<TFile> file = FileForPosition(offset, error);
  if (file) {
    TRecord& writable = const_cast<TRecord&>(record);  // measuring caches the size only
    WriteTFileObjectSwap(file.get(), &writable, offset, true, GetTFileSwap(file.get()), error);
  }
  CloseIfAsked(file, close);
}

void TSettingsFile::WriteStrArray(int16_t dataType, int32_t count, const TStrArray& array,
                                  bool& error, bool close) {
  int32_t size = 0;
  int64_t offset = 0;
  GetDataLocation(dataType, 0, size, offset);
  std::shared_ptr<TFile> file = FileForPosition(offset, error);
  if (file) {
    // Exactly count fields: the array cut or padded with empty strings.
    TStrArray fields;
    for (int32_t i = 1; i <= count; ++i) fields.Add(array.Get(i));
    WriteStrArrayToFile(file.get(), &fields, offset, true, count * size, error);
  }
  CloseIfAsked(file, close);
}

void TSettingsFile::WriteCountedStrArray(int16_t dataType, int32_t count, const TStrArray& array,
                                         bool& error, bool close) {
  int32_t size = 0;
  int64_t offset = 0;
  GetDataLocation(dataType, 0, size, offset);
  if (offset < 4) {
    error = true;
    return;
  }
  std::shared_ptr<TFile> file = FileForPosition(offset - 4, error);
  if (file) WriteTFileInt32(file.get(), count, offset - 4, true, GetTFileSwap(file.get()), error);
  if (count > 0) {
    WriteStrArray(dataType, count, array, error, close);
  } else {
    CloseIfAsked(file, close);
  }
}

void TSettingsFile::WriteCountedRecordArray(int16_t dataType, int32_t count,
                                            const TObjectArray& array, bool& error, bool close) {
  int32_t size = 0;
  int64_t offset = 0;
  GetDataLocation(dataType, 1, size, offset);
  if (error) return;
  if (offset < 4 || count < 0 || count > array.Count() ||
      (size > 0 && count > (INT32_MAX - 4) / size)) {
    error = true;
    return;
  }
  std::shared_ptr<TFile> file = FileForPosition(offset - 4, error);
  if (!file) return;
  const bool swap = GetTFileSwap(file.get());
  TByteBuffer buffer(4 + count * size);
  buffer.PutInt32(0, count, swap);
  int32_t pos = 4;
  for (int32_t i = 1; i <= count; ++i) {
    auto* record = dynamic_cast<TRecord*>(array.Get(i));
    const int32_t start = pos;
    if (record != nullptr) record->WriteToBuffer(&buffer, pos, swap);
    // Each record keeps its slot whatever it wrote.
    pos = start + size;
  }
  WriteTFileFromBuffer(file.get(), buffer, offset - 4, buffer.GetSize(), true, error);
  CloseIfAsked(file, close);
}

// ---- Arrays at a position of any file -----------------------------------------------------

namespace {

bool CheckedRead(TFile* file, TByteBuffer& buffer, int64_t position, int64_t bytes, bool& error) {
  if (error) return false;
  if (file == nullptr || bytes < 0 || bytes > INT32_MAX) {
    error = true;
    return false;
  }
  ReadTFileToBuffer(file, buffer, position, static_cast<int32_t>(bytes), true, error);
  return !error;
}

}  // namespace

void WriteStrArrayToFile(TFile* file, const TStrArray* array, int64_t position, bool alert,
                         int32_t totalBytes, bool& error) {
  if (error) return;
  if (file == nullptr || array == nullptr || array->Count() == 0) {
    error = true;
    return;
  }
  const int32_t fieldSize = totalBytes / array->Count();
  if (fieldSize <= 0) {
    error = true;
    return;
  }
  TByteBuffer buffer(fieldSize * array->Count());
  const int32_t maxLength = std::min(fieldSize - 1, 255);
  for (int32_t i = 1; i <= array->Count(); ++i) {
    const std::string text = array->Get(i);
    const int32_t length = std::min(static_cast<int32_t>(text.size()), maxLength);
    const int32_t at = (i - 1) * fieldSize;
    buffer.PutByte(at, static_cast<uint8_t>(length));
    buffer.PutStrBytes(at + 1, text.substr(0, static_cast<size_t>(length)));
  }
  WriteTFileFromBuffer(file, buffer, position, buffer.GetSize(), alert, error);
}

void ReadStrArrayFromFile(TFile* file, TStrArray& array, int64_t position, int32_t fieldSize,
                          int32_t count, bool& error) {
  if (error) return;
  array.Clear();
  if (count <= 0) return;
  if (fieldSize <= 0) {
    error = true;
    return;
  }
  TByteBuffer buffer(0);
  if (!CheckedRead(file, buffer, position, static_cast<int64_t>(count) * fieldSize, error)) return;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t at = i * fieldSize;
    int32_t length = buffer.GetByte(at);
    length = std::min(length, fieldSize - 1);
    std::string text;
    buffer.GetStrBytes(at + 1, length, text);
    array.Add(text);
  }
}

namespace {

void WriteInt16Values(TFile* file, const TIntArray* array, int64_t position, bool alert,
                      int32_t totalBytes, bool swap, bool& error) {
  if (error) return;
  if (file == nullptr || array == nullptr || totalBytes < 0) {
    error = true;
    return;
  }
  const int32_t count = std::min(totalBytes / 2, array->Count());
  TByteBuffer buffer(count * 2);
  for (int32_t i = 0; i < count; ++i) buffer.PutInt16(i * 2, array->Get(i + 1), swap);
  WriteTFileFromBuffer(file, buffer, position, buffer.GetSize(), alert, error);
}

}  // namespace

void WriteIntArrayToFile(TFile* file, const TIntArray* array, int64_t position, bool alert,
                         int32_t totalBytes, bool& error) {
  WriteInt16Values(file, array, position, alert, totalBytes, file != nullptr && file->fSwap, error);
}

void WriteIntArrayToFileUnswapped(TFile* file, const TIntArray* array, int64_t position,
                                  bool alert, int32_t totalBytes, bool& error) {
  WriteInt16Values(file, array, position, alert, totalBytes, false, error);
}

void ReadIntArrayFromFile(TFile* file, TIntArray& array, int64_t position, int32_t count,
                          int32_t start, bool& error) {
  if (error) return;
  array.Clear();
  if (count <= 0) return;
  TByteBuffer buffer(0);
  if (!CheckedRead(file, buffer, position, static_cast<int64_t>(count) * 2, error)) return;
  const int32_t first = std::max(start, 1);
  for (int32_t i = 0; i < count; ++i) array.Put(buffer.GetInt16(i * 2, file->fSwap), first + i);
}

void WriteLongIntArrayToFile(TFile* file, const TLongIntArray* array, int64_t position,
                             bool alert, int32_t totalBytes, bool& error) {
  if (error) return;
  if (file == nullptr || array == nullptr || totalBytes < 0) {
    error = true;
    return;
  }
  const int32_t count = std::min(totalBytes / 4, array->Count());
  TByteBuffer buffer(count * 4);
  for (int32_t i = 0; i < count; ++i) buffer.PutInt32(i * 4, array->Get(i + 1), file->fSwap);
  WriteTFileFromBuffer(file, buffer, position, buffer.GetSize(), alert, error);
}

void ReadLongIntArrayFromFile(TFile* file, TLongIntArray& array, int64_t position, int32_t count,
                              int32_t start, bool& error) {
  if (error || count <= 0) return;
  TByteBuffer buffer(0);
  if (!CheckedRead(file, buffer, position, static_cast<int64_t>(count) * 4, error)) return;
  const int32_t first = std::max(start, 1);
  for (int32_t i = 0; i < count; ++i) array.Put(buffer.GetInt32(i * 4, file->fSwap), first + i);
}

void WriteDoubleArrayToFile(TFile* file, const TDoubleArray* array, int64_t position, bool alert,
                            int32_t totalBytes, bool& error) {
  if (error) return;
  if (file == nullptr || array == nullptr || array->Count() == 0) {
    error = true;
    return;
  }
  const int32_t fieldSize = totalBytes / array->Count();
  if (fieldSize < 8) {
    error = true;
    return;
  }
  TByteBuffer buffer(fieldSize * array->Count());
  for (int32_t i = 0; i < array->Count(); ++i) {
    buffer.PutDouble(i * fieldSize, array->Get(i + 1), file->fSwap);
  }
  WriteTFileFromBuffer(file, buffer, position, buffer.GetSize(), alert, error);
}

void ReadDoubleArrayFromFile(TFile* file, TDoubleArray& array, int64_t position, int32_t count,
                             int32_t, bool& error) {
  if (error) return;
  array.Clear();
  if (count <= 0) return;
  TByteBuffer buffer(0);
  if (!CheckedRead(file, buffer, position, static_cast<int64_t>(count) * 8, error)) return;
  for (int32_t i = 0; i < count; ++i) array.Add(buffer.GetDouble(i * 8, file->fSwap));
}

void WriteCharArrayToFile(TFile* file, const TCharArray* array, int64_t position, bool alert,
                          int32_t byteCount, bool& error) {
  if (error) return;
  if (file == nullptr || array == nullptr) {
    error = true;
    return;
  }
  WriteTFileFromCharArray(file, *array, position, byteCount, alert, error);
}

void ReadCharArrayFromFile(TFile* file, TCharArray& array, int64_t position, int32_t byteCount,
                           int32_t destination, bool& error) {
  if (error || byteCount <= 0) return;
  if (destination < 0) {
    error = true;
    return;
  }
  TByteBuffer buffer(0);
  if (!CheckedRead(file, buffer, position, byteCount, error)) return;
  const int64_t needed = static_cast<int64_t>(destination) + byteCount;
  if (needed > array.GetSize() && (needed > INT32_MAX || !array.SetSize(static_cast<int32_t>(needed)))) {
    error = true;
    return;
  }
  for (int32_t i = 0; i < byteCount; ++i) array.PutByte(buffer.GetByte(i), destination + i);
}

void ReadRecordAtPosition(TRecord* record, int32_t version, TFile* file, bool& error, bool swap,
                          bool alert) {
  if (error) return;
  if (record == nullptr || file == nullptr) {
    error = true;
    return;
  }
  const int32_t size = record->GetFlattenedSizeForVersion(version);
  TByteBuffer buffer(0);
  ReadTFileToBuffer(file, buffer, -1, size, alert, error);
  if (error) return;
  int32_t pos = 0;
  record->ReadFromBufferVersion(&buffer, version, pos, swap);
}

void WriteEmptyPStrings(TFile* file, int32_t fieldSize, int32_t count, bool& error,
                        int64_t position) {
  for (int32_t i = 0; i < count && !error; ++i) {
    WriteTFilePString(file, std::string(), i == 0 ? position : -1, fieldSize, true, error);
  }
}
