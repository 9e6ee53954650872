#include "platform/files/file_fields.h"

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/record.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/platform_services.h"
#include "qvnutils/byte_swap.h"

namespace {

int64_t ResolvePos(TFile* file, int64_t pos) { return pos == -1 ? file->GetThreadPosition() : pos; }

// A failure stays set and every transfer after it does nothing: callers read
// a run of fields and check once, and must never go on from a wrong offset.
bool ReadRaw(TFile* file, void* bytes, int64_t pos, int64_t count, bool alert, bool& err) {
  if (err) return false;
  err = file == nullptr || !file->PosReadToBuffOK(bytes, pos, count, alert);
  return !err;
}

bool WriteRaw(TFile* file, const void* bytes, int64_t pos, int64_t count, bool alert, bool& err) {
  if (err) return false;
  err = file == nullptr || !file->PosWriteFromBuffOK(bytes, pos, count, alert);
  return !err;
}

// Refuses a count that the file cannot hold before memory is set aside for it.
bool CheckCount(TFile* file, int64_t pos, int64_t count, bool alert, bool& err) {
  if (file != nullptr && TFileHoldsBytes(file, pos, count)) return true;
  err = true;
  SetLastFileError(kFileEndOfFileErr);
  if (alert && file != nullptr) ShowFileErrorAlertHooked(kFileEndOfFileErr, TFileFullPath(file));
  return false;
}

}  // namespace

bool TFileHoldsBytes(TFile* file, int64_t pos, int64_t count) {
  if (file == nullptr || count < 0 || pos < -1) return false;
  bool error = false;
  const int64_t size = GetTFileSize(file, error);
  if (error) return false;
  const int64_t at = ResolvePos(file, pos);
  return at >= 0 && at <= size && count <= size - at;
}

void ReadTFileToBuffer(TFile* file, TByteBuffer& buffer, int64_t pos, int32_t count, bool alert,
                       bool& err) {
  if (!CheckCount(file, pos, count, alert, err)) return;
  if (buffer.GetSize() < count) buffer.SetSize(count);
  ReadRaw(file, buffer.GetData(), pos, count, alert, err);
}

void ReadTFileInt16(TFile* file, int16_t& value, int64_t pos, bool alert, bool& err) {
  int16_t v;
  if (!ReadRaw(file, &v, pos, 2, alert, err)) return;
  if (file->fSwap) DoIntegerEndianSwap(1, &v, 0);
  value = v;
}

void ReadTFileInt32(TFile* file, int32_t& value, int64_t pos, bool alert, bool swap, bool& err) {
  int32_t v;
  if (!ReadRaw(file, &v, pos, 4, alert, err)) return;
  if (swap) DoLongIntEndianSwap(1, &v, 0);
  value = v;
}

void ReadTFileLongPair(TFile* file, int32_t& first, int32_t& second, int64_t pos, bool alert,
                       bool swap, bool& err) {
  int32_t v[2];
  if (!ReadRaw(file, v, pos, 8, alert, err)) return;
  if (swap) DoLongIntEndianSwap(2, v, 0);
  first = v[0];
  second = v[1];
}

void ReadTFileShortRect(TFile* file, Rect& rect, int64_t pos, bool alert, bool& err) {
  int16_t v[4];
  if (!ReadRaw(file, v, pos, 8, alert, err)) return;
  if (file->fSwap) DoIntegerEndianSwap(4, v, 0);
  rect.top = v[0];
  rect.left = v[1];
  rect.bottom = v[2];
  rect.right = v[3];
}

void ReadTFileToCharArray(TFile* file, TCharArray& array, int64_t pos, int32_t count, bool alert,
                          bool& err) {
  if (count < 0 || array.GetSize() < count) {
    // Never read past the end of the caller's array.
    err = true;
    return;
  }
  if (count == 0) {
    ReadRaw(file, nullptr, pos, 0, alert, err);
    return;
  }
  ReadRaw(file, array.Data(), pos, count, alert, err);
}

void ReadTFileStr(TFile* file, std::string& text, int64_t pos, int32_t count, bool alert,
                  bool& err) {
  if (!CheckCount(file, pos, count, alert, err)) return;
  text.assign(static_cast<size_t>(count), '\0');
  if (!ReadRaw(file, text.data(), pos, count, alert, err)) text.clear();
}

void ReadTFilePString(TFile* file, std::string& text, int64_t pos, int32_t fieldSize, bool alert,
                      bool& err) {
  text.clear();
  if (fieldSize <= 0 || fieldSize > 256) {
    err = true;
    return;
  }
  uint8_t field[256];
  if (!ReadRaw(file, field, pos, fieldSize, alert, err)) return;
  int32_t length = field[0];
  if (length > fieldSize - 1) length = fieldSize - 1;
  text.assign(reinterpret_cast<const char*>(field + 1), static_cast<size_t>(length));
}

void ReadTFileObject(TFile* file, TRecord* record, int64_t pos, bool alert, bool& err) {
  if (record == nullptr || file == nullptr) {
    err = true;
    return;
  }
  const int32_t size = record->GetFlattenedSize();
  if (!CheckCount(file, pos, size, alert, err)) return;
  TByteBuffer buffer(size);
  if (!ReadRaw(file, buffer.GetData(), pos, size, alert, err)) return;
  int32_t at = 0;
  record->ReadFromBuffer(&buffer, at, file->fSwap);
}

void ReadTFileHeaderName(TFile* file, std::string& name, bool& err) {
  name.clear();
  SetTFilePos(file, 0, err, 0);
  if (err) return;
  ReadTFilePString(file, name, -1, kModuleHeaderNameSize, true, err);
  if (err || name.size() != 255) return;
  SetTFileSwap(file, false);
  const size_t length = static_cast<uint8_t>(name[0]);
  name.erase(0, 1);
  if (name.size() > length) name.resize(length);
}

int32_t ReadNextTFileInt32(TFile* file, bool& err) {
  if (err || file == nullptr) return 0;
  int32_t value = 0;
  ReadTFileInt32(file, value, -1, true, file->fSwap, err);
  return err ? 0 : value;
}

void SkipTFileCountedBlock(TFile* file, int16_t itemSize, int32_t& count, int64_t& start,
                           bool& err) {
  start = 0;
  count = ReadNextTFileInt32(file, err);
  if (!err) start = GetTFilePos(file, err);
  if (err) return;
  const int64_t span = static_cast<int64_t>(itemSize) * count;
  // A damaged count must not send later reads far outside the file.
  if (span < 0 || !TFileHoldsBytes(file, start, span)) {
    err = true;
    SetLastFileError(kFileEndOfFileErr);
    return;
  }
  SetTFilePos(file, 1, err, span);
}

void WriteTFileFromBuffer(TFile* file, const TByteBuffer& buffer, int64_t pos, int32_t count,
                          bool alert, bool& err) {
  if (count < 0 || count > buffer.GetSize()) {
    err = true;
    return;
  }
  WriteRaw(file, buffer.GetData(), pos, count, alert, err);
}

void WriteTFileInt16(TFile* file, int16_t value, int64_t pos, bool alert, bool swap, bool& err) {
  if (swap) DoIntegerEndianSwap(1, &value, 0);
  WriteRaw(file, &value, pos, 2, alert, err);
}

void WriteTFileInt32(TFile* file, int32_t value, int64_t pos, bool alert, bool swap, bool& err) {
  if (swap) DoLongIntEndianSwap(1, &value, 0);
  WriteRaw(file, &value, pos, 4, alert, err);
}

void WriteTFileFromCharArray(TFile* file, const TCharArray& array, int64_t pos, int32_t count,
                             bool alert, bool& err) {
  if (count < 0 || count > array.GetSize()) {
    err = true;
    return;
  }
  WriteRaw(file, array.Data(), pos, count, alert, err);
}

void WriteTFileObject(TFile* file, TRecord* record, int64_t pos, bool alert, bool& err) {
  WriteTFileObjectSwap(file, record, pos, alert, GetTFileSwap(file), err);
}

void WriteTFileObjectSwap(TFile* file, TRecord* record, int64_t pos, bool alert, bool swap,
                          bool& err) {
  if (record == nullptr || file == nullptr) {
    err = true;
    return;
  }
  TByteBuffer* buffer = FlattenObjectToBuffer(record, swap);
  WriteRaw(file, buffer->GetData(), pos, buffer->GetSize(), alert, err);
  delete buffer;
}

void WriteTFileStr(TFile* file, const std::string& text, int64_t pos, bool alert, bool& err) {
  WriteRaw(file, text.data(), pos, static_cast<int64_t>(text.size()), alert, err);
}

void WriteTFilePString(TFile* file, const std::string& text, int64_t pos, int32_t fieldSize,
                       bool alert, bool& err) {
  if (fieldSize <= 0 || fieldSize > 256) {
    err = true;
    return;
  }
  uint8_t field[256] = {0};
  const size_t length = std::min<size_t>(text.size(), static_cast<size_t>(fieldSize - 1));
  field[0] = static_cast<uint8_t>(length);
  std::memcpy(field + 1, text.data(), length);
  WriteRaw(file, field, pos, fieldSize, alert, err);
}

void WriteTFileUStr(TFile* file, const std::u16string& text, int64_t pos, bool alert, bool& err) {
  WriteRaw(file, text.data(), pos, static_cast<int64_t>(text.size()) * 2, alert, err);
}

void WriteNextTFileInt32(TFile* file, int32_t value, bool& err) {
  if (err || file == nullptr) return;
  WriteTFileInt32(file, value, -1, true, file->fSwap, err);
}
