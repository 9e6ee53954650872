#include "platform/data/record_fields.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/char_array.h"
#include "foundation/record.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"

namespace {

// Moves the cursor, saturating instead of overflowing when a damaged count
// asks for an absurd step.
void Advance(int32_t& cursor, int64_t amount) {
  int64_t moved = static_cast<int64_t>(cursor) + amount;
  moved = std::clamp<int64_t>(moved, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  cursor = static_cast<int32_t>(moved);
}

bool Fits(const TByteBuffer* buffer, int32_t cursor, int64_t width) {
  return buffer != nullptr && cursor >= 0 && width >= 0 &&
         static_cast<int64_t>(cursor) + width <= static_cast<int64_t>(buffer->GetSize());
}

// Longest text of a counted field: the length must fit its one byte.
int32_t MaxPStringLength(int32_t fieldSize) { return std::clamp(fieldSize - 1, 0, 255); }
int32_t MaxUStringUnits(int32_t fieldSize) { return std::clamp(fieldSize / 2 - 1, 0, 127); }
int32_t FieldStep(int32_t fieldSize) { return std::max(fieldSize, 0); }

}  // namespace

// ---- Scalars -------------------------------------------------------------------------

void BufPutByte(TByteBuffer* buffer, uint8_t value, int32_t& cursor) {
  if (Fits(buffer, cursor, 1)) buffer->PutByte(cursor, value);
  Advance(cursor, 1);
}

bool BufGetByte(TByteBuffer* buffer, uint8_t& value, int32_t& cursor) {
  bool ok = Fits(buffer, cursor, 1);
  if (ok) value = buffer->GetByte(cursor);
  Advance(cursor, 1);
  return ok;
}

void BufPutBoolean(TByteBuffer* buffer, bool value, int32_t& cursor) {
  BufPutByte(buffer, value ? 1 : 0, cursor);
}

void BufPutBoolean(TByteBuffer* buffer, uint8_t value, int32_t& cursor) { BufPutByte(buffer, value, cursor); }

bool BufGetBoolean(TByteBuffer* buffer, uint8_t& value, int32_t& cursor) {
  uint8_t byte = 0;
  if (!BufGetByte(buffer, byte, cursor)) return false;
  value = byte;
  return byte <= 127;
}

bool BufGetBoolean(TByteBuffer* buffer, bool& value, int32_t& cursor) {
  uint8_t byte = 0;
  if (!BufGetByte(buffer, byte, cursor)) return false;
  value = byte != 0;
  return byte <= 127;
}

void BufPutInt16(TByteBuffer* buffer, int16_t value, bool swap, int32_t& cursor) {
  if (Fits(buffer, cursor, 2)) buffer->PutInt16(cursor, value, swap);
  Advance(cursor, 2);
}

bool BufGetInt16(TByteBuffer* buffer, bool swap, int16_t& value, int32_t& cursor) {
  bool ok = Fits(buffer, cursor, 2);
  if (ok) value = buffer->GetInt16(cursor, swap);
  Advance(cursor, 2);
  return ok;
}

void BufPutUInt16(TByteBuffer* buffer, uint16_t value, bool swap, int32_t& cursor) {
  if (Fits(buffer, cursor, 2)) buffer->PutUInt16(cursor, value, swap);
  Advance(cursor, 2);
}

bool BufGetUInt16(TByteBuffer* buffer, bool swap, uint16_t& value, int32_t& cursor) {
  bool ok = Fits(buffer, cursor, 2);
  if (ok) value = buffer->GetUInt16(cursor, swap);
  Advance(cursor, 2);
  return ok;
}

void BufPutInt32(TByteBuffer* buffer, int32_t value, bool swap, int32_t& cursor) {
  if (Fits(buffer, cursor, 4)) buffer->PutInt32(cursor, value, swap);
  Advance(cursor, 4);
}

bool BufGetInt32(TByteBuffer* buffer, bool swap, int32_t& value, int32_t& cursor) {
  bool ok = Fits(buffer, cursor, 4);
  if (ok) value = buffer->GetInt32(cursor, swap);
  Advance(cursor, 4);
  return ok;
}

void BufPutInt64(TByteBuffer* buffer, int64_t value, bool swap, int32_t& cursor) {
  if (Fits(buffer, cursor, 8)) buffer->PutInt64(cursor, value, swap);
  Advance(cursor, 8);
}

bool BufGetInt64(TByteBuffer* buffer, bool swap, int64_t& value, int32_t& cursor) {
  bool ok = Fits(buffer, cursor, 8);
  if (ok) value = buffer->GetInt64(cursor, swap);
  Advance(cursor, 8);
  return ok;
}

void BufPutSingle(TByteBuffer* buffer, float value, bool swap, int32_t& cursor) {
  if (Fits(buffer, cursor, 4)) buffer->PutSingle(cursor, value, swap);
  Advance(cursor, 4);
}

bool BufGetSingle(TByteBuffer* buffer, bool swap, float& value, int32_t& cursor) {
  bool ok = Fits(buffer, cursor, 4);
  if (ok) value = buffer->GetSingle(cursor, swap);
  Advance(cursor, 4);
  return ok;
}

void BufPutDouble(TByteBuffer* buffer, double value, bool swap, int32_t& cursor) {
  if (Fits(buffer, cursor, 8)) buffer->PutDouble(cursor, value, swap);
  Advance(cursor, 8);
}

bool BufGetDouble(TByteBuffer* buffer, bool swap, double& value, int32_t& cursor) {
  bool ok = Fits(buffer, cursor, 8);
  if (ok) value = buffer->GetDouble(cursor, swap);
  Advance(cursor, 8);
  return ok;
}

// ---- Counted texts ---------------------------------------------------------------------

void BufPutPString(TByteBuffer* buffer, const std::string& text, int32_t fieldSize, int32_t& cursor) {
  int32_t length = std::min<int32_t>(static_cast<int32_t>(std::min<size_t>(text.size(), 255)),
                                     MaxPStringLength(fieldSize));
  if (fieldSize >= 1 && Fits(buffer, cursor, 1 + static_cast<int64_t>(length))) {
    uint8_t* data = buffer->GetData();
    data[cursor] = static_cast<uint8_t>(length);
    if (length > 0) std::memcpy(data + cursor + 1, text.data(), static_cast<size_t>(length));
  }
  Advance(cursor, FieldStep(fieldSize));
}

bool BufGetPString(TByteBuffer* buffer, int32_t fieldSize, std::string& text, int32_t& cursor) {
  bool ok = fieldSize >= 1 && Fits(buffer, cursor, fieldSize);
  if (ok) {
    const uint8_t* data = buffer->GetData();
    int32_t length = std::min<int32_t>(data[cursor], MaxPStringLength(fieldSize));
    text.assign(reinterpret_cast<const char*>(data) + cursor + 1, static_cast<size_t>(length));
  }
  Advance(cursor, FieldStep(fieldSize));
  return ok;
}

void BufPutUString(TByteBuffer* buffer, const std::u16string& text, int32_t fieldSize, int32_t& cursor) {
  int32_t units = std::min<int32_t>(static_cast<int32_t>(std::min<size_t>(text.size(), 127)),
                                    MaxUStringUnits(fieldSize));
  int32_t bytes = units * 2;
  if (fieldSize >= 1 && Fits(buffer, cursor, 1 + static_cast<int64_t>(bytes))) {
    uint8_t* data = buffer->GetData();
    data[cursor] = static_cast<uint8_t>(bytes);
    for (int32_t i = 0; i < units; ++i) {
      char16_t unit = text[static_cast<size_t>(i)];
      data[cursor + 1 + 2 * i] = static_cast<uint8_t>(unit & 0xFF);
      data[cursor + 2 + 2 * i] = static_cast<uint8_t>(unit >> 8);
    }
  }
  Advance(cursor, FieldStep(fieldSize));
}

bool BufGetUString(TByteBuffer* buffer, int32_t fieldSize, std::u16string& text, int32_t& cursor) {
  bool ok = fieldSize >= 1 && Fits(buffer, cursor, fieldSize);
  if (ok) {
    const uint8_t* data = buffer->GetData();
    // A damaged count may claim more than the field holds; the field's own
    // bytes are all that is read.
    int32_t bytes = std::min<int32_t>(data[cursor], fieldSize - 1);
    int32_t units = bytes / 2;
    text.resize(static_cast<size_t>(units));
    for (int32_t i = 0; i < units; ++i) {
      text[static_cast<size_t>(i)] =
          static_cast<char16_t>(data[cursor + 1 + 2 * i] | (data[cursor + 2 + 2 * i] << 8));
    }
  }
  Advance(cursor, FieldStep(fieldSize));
  return ok;
}

// ---- Rectangles and colours ---------------------------------------------------------------

void BufPutRect(TByteBuffer* buffer, const Rect& rect, bool swap, int32_t& cursor) {
  if (buffer != nullptr && !Fits(buffer, cursor, 8)) return;
  BufPutInt16(buffer, rect.top, swap, cursor);
  BufPutInt16(buffer, rect.left, swap, cursor);
  BufPutInt16(buffer, rect.bottom, swap, cursor);
  BufPutInt16(buffer, rect.right, swap, cursor);
}

bool BufGetRect(TByteBuffer* buffer, bool swap, Rect& rect, int32_t& cursor) {
  if (!Fits(buffer, cursor, 8)) {
    Advance(cursor, 8);
    return false;
  }
  BufGetInt16(buffer, swap, rect.top, cursor);
  BufGetInt16(buffer, swap, rect.left, cursor);
  BufGetInt16(buffer, swap, rect.bottom, cursor);
  BufGetInt16(buffer, swap, rect.right, cursor);
  return true;
}

void BufPutRGBColor(TByteBuffer* buffer, const RGBColor& color, bool swap, int32_t& cursor) {
  if (buffer != nullptr && !Fits(buffer, cursor, 6)) return;
  BufPutUInt16(buffer, color.red, swap, cursor);
  BufPutUInt16(buffer, color.green, swap, cursor);
  BufPutUInt16(buffer, color.blue, swap, cursor);
}

bool BufGetRGBColor(TByteBuffer* buffer, bool swap, RGBColor& color, int32_t& cursor) {
  if (!Fits(buffer, cursor, 6)) {
    Advance(cursor, 6);
    return false;
  }
  BufGetUInt16(buffer, swap, color.red, cursor);
  BufGetUInt16(buffer, swap, color.green, cursor);
  BufGetUInt16(buffer, swap, color.blue, cursor);
  return true;
}

// ---- Runs ------------------------------------------------------------------------------------

bool BufGetIntArray(TByteBuffer* buffer, int32_t count, bool swap, TIntArray* values, int32_t& cursor) {
  int64_t width = 2 * static_cast<int64_t>(std::max(count, 0));
  // Counts come from files: the size test comes before any allocation.
  bool ok = values != nullptr && count >= 0 && Fits(buffer, cursor, width);
  if (ok && count > 0) buffer->GetIntArray(cursor, 1, count, swap, *values);
  Advance(cursor, width);
  return ok;
}

bool BufGetLongIntArray(TByteBuffer* buffer, int32_t count, bool swap, TLongIntArray* values,
                        int32_t& cursor) {
  int64_t width = 4 * static_cast<int64_t>(std::max(count, 0));
  bool ok = values != nullptr && count >= 0 && Fits(buffer, cursor, width);
  if (ok && count > 0) buffer->GetLongIntArray(cursor, 1, count, swap, *values);
  Advance(cursor, width);
  return ok;
}

void BufPutCharArray(TByteBuffer* buffer, int32_t count, const TCharArray* bytes, int32_t& cursor) {
  if (count <= 0) return;
  if (buffer != nullptr && cursor >= 0) {
    int64_t end = static_cast<int64_t>(cursor) + count;
    if (end <= std::numeric_limits<int32_t>::max()) {
      if (end > buffer->GetSize()) buffer->SetSize(static_cast<int32_t>(end));
      int32_t have = bytes != nullptr ? std::min(count, bytes->GetSize()) : 0;
      if (have > 0) std::memcpy(buffer->GetData() + cursor, bytes->Data(), static_cast<size_t>(have));
    }
  }
  Advance(cursor, count);
}

bool BufGetCharArray(TByteBuffer* buffer, int32_t count, TCharArray* bytes, int32_t& cursor) {
  bool ok = bytes != nullptr && count >= 0 && Fits(buffer, cursor, count);
  if (ok) {
    ok = bytes->SetSize(count);
    if (ok && count > 0) std::memcpy(bytes->Data(), buffer->GetData() + cursor, static_cast<size_t>(count));
  }
  Advance(cursor, std::max(count, 0));
  return ok;
}

// ---- Objects -----------------------------------------------------------------------------------

void BufPutObjects(TByteBuffer* buffer, int32_t count, const TObjectArray* objects, int32_t& cursor,
                   bool swap) {
  if (buffer == nullptr || objects == nullptr) return;
  for (int32_t i = 1; i <= count && i <= objects->Count(); ++i) {
    if (auto* record = dynamic_cast<TRecord*>(objects->Get(i))) record->WriteToBuffer(buffer, cursor, swap);
  }
}

void BufPutObjectsVersion(TByteBuffer* buffer, int32_t version, int32_t count, int32_t& cursor, bool swap,
                          const TObjectArray* objects) {
  if (buffer == nullptr || objects == nullptr) return;
  for (int32_t i = 1; i <= count && i <= objects->Count(); ++i) {
    if (auto* record = dynamic_cast<TRecord*>(objects->Get(i))) {
      record->WriteToBufferVersion(buffer, version, cursor, swap);
    }
  }
}

namespace {

// count × itemSize, or -1 when that is not a buffer size.
int32_t TotalSize(int32_t count, int32_t itemSize) {
  if (count <= 0 || itemSize <= 0) return 0;
  int64_t total = static_cast<int64_t>(count) * itemSize;
  return total > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int32_t>(total);
}

TRecord* FirstRecord(const TObjectArray* objects) {
  return objects != nullptr ? dynamic_cast<TRecord*>(objects->Get(1)) : nullptr;
}

}  // namespace

TByteBuffer* FlattenObjectsToBuffer(const TObjectArray* objects, int32_t count, bool swap) {
  TRecord* first = FirstRecord(objects);
  if (first == nullptr || count <= 0) return new TByteBuffer(0);
  int32_t size = TotalSize(count, first->GetFlattenedSize());
  if (size < 0) return new TByteBuffer(0);
  auto* buffer = new TByteBuffer(size);
  int32_t cursor = 0;
  BufPutObjects(buffer, count, objects, cursor, swap);
  return buffer;
}

TByteBuffer* FlattenObjectArrayToBuffer(const TObjectArray* objects, bool swap) {
  return FlattenObjectsToBuffer(objects, objects != nullptr ? objects->Count() : 0, swap);
}

TByteBuffer* FlattenObjectsToBufferVersion(const TObjectArray* objects, int32_t version, int32_t count,
                                           bool swap) {
  TRecord* first = FirstRecord(objects);
  if (first == nullptr || count <= 0) return new TByteBuffer(0);
  int32_t size = TotalSize(count, first->GetFlattenedSizeForVersion(version));
  if (size < 0) return new TByteBuffer(0);
  auto* buffer = new TByteBuffer(size);
  int32_t cursor = 0;
  BufPutObjectsVersion(buffer, version, count, cursor, swap, objects);
  return buffer;
}

void EnsureBufferRoom(TByteBuffer* buffer, int32_t cursor, int32_t count, int32_t step) {
  if (buffer == nullptr || step < 1) return;
  int64_t need = static_cast<int64_t>(cursor) + count;
  int64_t size = buffer->GetSize();
  if (need <= size) return;
  // The same size a loop of single steps reaches, in one resize.
  int64_t steps = (need - size + step - 1) / step;
  int64_t grown = size + steps * step;
  if (grown > std::numeric_limits<int32_t>::max()) return;
  buffer->SetSize(static_cast<int32_t>(grown));
}
