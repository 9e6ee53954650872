#pragma once
// Growable block of bytes into which records are flattened for files, the
// clipboard and the network, and from which they are read back. Multi-byte values
// are stored in machine order (little-endian) unless the call's swap flag asks for
// byte-reversed (big-endian) order; the buffer itself remembers no byte order.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/obj.h"

class TCharArray;
class TIntArray;
class TLongIntArray;
class TSingleArray;

// Item kinds of SwapItemsByteOrder.
enum ESwapItemKind : int32_t {
  kSwapInt16 = 1,
  kSwapInt32 = 2,
  kSwapSingle = 3,
  kSwapDouble = 4,
  kSwapInt64 = 5,
};

// Reverses the bytes of count consecutive items of the kind in place; any other
// kind or a count of 0 or less does nothing.
void SwapItemsByteOrder(int32_t kind, int32_t count, void* items);

class TByteBuffer : public TObj {
 public:
  explicit TByteBuffer(int32_t size = 0);
  ~TByteBuffer() override;

  // A negative size is ignored; new bytes are 0, kept bytes keep their values.
  void SetSize(int32_t size);
  void Clear();
  // Nil when the buffer is empty.
  uint8_t* GetData() { return data.empty() ? nullptr : data.data(); }
  const uint8_t* GetData() const { return data.empty() ? nullptr : data.data(); }
  int32_t GetSize() const { return static_cast<int32_t>(data.size()); }

  // Positioned values. A value that would not fit inside the buffer is not
  // written, and reads outside the buffer answer 0 (or an empty text).
  void PutByte(int32_t pos, uint8_t value);
  uint8_t GetByte(int32_t pos) const {
    return pos >= 0 && static_cast<size_t>(pos) < data.size() ? data[pos] : 0;
  }
  void PutInt16(int32_t pos, int16_t value, bool swap);
  int16_t GetInt16(int32_t pos, bool swap) const;
  void PutUInt16(int32_t pos, uint16_t value, bool swap);
  uint16_t GetUInt16(int32_t pos, bool swap) const;
  void PutInt32(int32_t pos, int32_t value, bool swap);
  int32_t GetInt32(int32_t pos, bool swap) const;
  void PutSingle(int32_t pos, float value, bool swap);
  float GetSingle(int32_t pos, bool swap) const;
  void PutDouble(int32_t pos, double value, bool swap);
  double GetDouble(int32_t pos, bool swap) const;
  void PutInt64(int32_t pos, int64_t value, bool swap);
  int64_t GetInt64(int32_t pos, bool swap) const;

  // The string's bytes, no length, no terminator.
  void PutStrBytes(int32_t pos, const std::string& s);
  void GetStrBytes(int32_t pos, int32_t count, std::string& s) const;
  // Length byte (at most maxSize - 1, maxSize at most 256) then the bytes.
  void PutPString(int32_t pos, int32_t maxSize, const std::string& s);
  void GetPString(int32_t pos, int32_t maxSize, std::string& s) const;

  // Arrays and blocks; these grow the target when the range passes its end.
  void PutCharArray(int32_t pos, int32_t sourceOffset, int32_t count, const TCharArray& source);
  void GetCharArray(int32_t pos, int32_t targetOffset, int32_t count, TCharArray& target) const;
  // firstIndex is 1-based.
  void PutIntArray(int32_t pos, int32_t firstIndex, int32_t count, bool swap, const TIntArray& source);
  void GetIntArray(int32_t pos, int32_t firstIndex, int32_t count, bool swap, TIntArray& target) const;
  void PutLongIntArray(int32_t pos, int32_t firstIndex, int32_t count, bool swap,
                       const TLongIntArray& source);
  void GetLongIntArray(int32_t pos, int32_t firstIndex, int32_t count, bool swap,
                       TLongIntArray& target) const;
  void PutSingleArray(int32_t pos, int32_t firstIndex, int32_t count, bool swap,
                      const TSingleArray& source);
  void GetSingleArray(int32_t pos, int32_t firstIndex, int32_t count, bool swap,
                      TSingleArray& target) const;

  // Grows this buffer to targetPos + count; copies only when count > 0 and the
  // source holds sourcePos + count bytes.
  void CopyBytesFrom(int32_t targetPos, int32_t sourcePos, int32_t count, const TByteBuffer& source);
  // Grows the target to targetPos + count; copies only when count > 0 and this
  // buffer holds sourcePos + count bytes.
  void CopyBytesTo(int32_t sourcePos, int32_t targetPos, int32_t count, TByteBuffer& target) const;
  // Grows by count and copies count bytes of the source from sourcePos to the old end.
  void AppendBytes(const TByteBuffer& source, int32_t count, int32_t sourcePos);

  std::vector<uint8_t> data;

 private:
  bool Fits(int32_t pos, int32_t width) const {
    return pos >= 0 && width >= 0 && static_cast<int64_t>(pos) + width <= static_cast<int64_t>(data.size());
  }
  void GrowTo(int64_t size);
  void PutRaw(int32_t pos, const void* bytes, int32_t width, int32_t kind, bool swap);
  void GetRaw(int32_t pos, void* bytes, int32_t width, int32_t kind, bool swap) const;
};
