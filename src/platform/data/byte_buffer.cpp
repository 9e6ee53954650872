#include "platform/data/byte_buffer.h"

#include <algorithm>
#include <cstring>

#include "foundation/char_array.h"
#include "foundation/typed_arrays.h"
#include "qvnutils/byte_swap.h"

namespace {

// The main program always takes the utility library's plain swap path.
constexpr uint8_t kAllowVectorSwap = 0;

void ReverseBytes(uint8_t* p, int width) { std::reverse(p, p + width); }

int32_t ItemWidth(int32_t kind) {
  switch (kind) {
    case kSwapInt16:
      return 2;
    case kSwapInt32:
    case kSwapSingle:
      return 4;
    case kSwapDouble:
    case kSwapInt64:
      return 8;
    default:
      return 0;
  }
}

}  // namespace

void SwapItemsByteOrder(int32_t kind, int32_t count, void* items) {
  if (count <= 0 || items == nullptr) return;
  auto* p = static_cast<uint8_t*>(items);
  switch (kind) {
    case kSwapInt16:
      DoIntegerEndianSwap(static_cast<uint32_t>(count), p, kAllowVectorSwap);
      break;
    case kSwapInt32:
      DoLongIntEndianSwap(static_cast<uint32_t>(count), p, kAllowVectorSwap);
      break;
    case kSwapSingle:
    case kSwapDouble:
    case kSwapInt64: {
      int32_t width = ItemWidth(kind);
      for (int32_t i = 0; i < count; ++i) ReverseBytes(p + static_cast<size_t>(i) * width, width);
      break;
    }
    default:
      break;
  }
}

TByteBuffer::TByteBuffer(int32_t size) : data(static_cast<size_t>(std::max(size, 0)), 0) {}

TByteBuffer::~TByteBuffer() = default;

void TByteBuffer::SetSize(int32_t size) {
  if (size < 0) return;
  data.resize(static_cast<size_t>(size), 0);
}

void TByteBuffer::Clear() {
  data.clear();
  data.shrink_to_fit();
}

void TByteBuffer::GrowTo(int64_t size) {
  if (size > static_cast<int64_t>(data.size())) data.resize(static_cast<size_t>(size), 0);
}

void TByteBuffer::PutRaw(int32_t pos, const void* bytes, int32_t width, int32_t kind, bool swap) {
  if (!Fits(pos, width)) return;
  // Swap a local copy so the caller's value is never touched.
  uint8_t local[8];
  std::memcpy(local, bytes, static_cast<size_t>(width));
  if (swap) SwapItemsByteOrder(kind, 1, local);
  std::memcpy(data.data() + pos, local, static_cast<size_t>(width));
}

void TByteBuffer::GetRaw(int32_t pos, void* bytes, int32_t width, int32_t kind, bool swap) const {
  uint8_t local[8] = {};
  if (Fits(pos, width)) {
    std::memcpy(local, data.data() + pos, static_cast<size_t>(width));
    if (swap) SwapItemsByteOrder(kind, 1, local);
  }
  std::memcpy(bytes, local, static_cast<size_t>(width));
}

void TByteBuffer::PutByte(int32_t pos, uint8_t value) {
  if (Fits(pos, 1)) data[pos] = value;
}

void TByteBuffer::PutInt16(int32_t pos, int16_t value, bool swap) { PutRaw(pos, &value, 2, kSwapInt16, swap); }
int16_t TByteBuffer::GetInt16(int32_t pos, bool swap) const {
  int16_t v;
  GetRaw(pos, &v, 2, kSwapInt16, swap);
  return v;
}
void TByteBuffer::PutUInt16(int32_t pos, uint16_t value, bool swap) { PutRaw(pos, &value, 2, kSwapInt16, swap); }
uint16_t TByteBuffer::GetUInt16(int32_t pos, bool swap) const {
  uint16_t v;
  GetRaw(pos, &v, 2, kSwapInt16, swap);
  return v;
}
void TByteBuffer::PutInt32(int32_t pos, int32_t value, bool swap) { PutRaw(pos, &value, 4, kSwapInt32, swap); }
int32_t TByteBuffer::GetInt32(int32_t pos, bool swap) const {
  int32_t v;
  GetRaw(pos, &v, 4, kSwapInt32, swap);
  return v;
}
void TByteBuffer::PutSingle(int32_t pos, float value, bool swap) { PutRaw(pos, &value, 4, kSwapSingle, swap); }
float TByteBuffer::GetSingle(int32_t pos, bool swap) const {
  float v;
  GetRaw(pos, &v, 4, kSwapSingle, swap);
  return v;
}
void TByteBuffer::PutDouble(int32_t pos, double value, bool swap) { PutRaw(pos, &value, 8, kSwapDouble, swap); }
double TByteBuffer::GetDouble(int32_t pos, bool swap) const {
  double v;
  GetRaw(pos, &v, 8, kSwapDouble, swap);
  return v;
}
void TByteBuffer::PutInt64(int32_t pos, int64_t value, bool swap) { PutRaw(pos, &value, 8, kSwapInt64, swap); }
int64_t TByteBuffer::GetInt64(int32_t pos, bool swap) const {
  int64_t v;
  GetRaw(pos, &v, 8, kSwapInt64, swap);
  return v;
}

void TByteBuffer::PutStrBytes(int32_t pos, const std::string& s) {
  if (s.empty() || !Fits(pos, static_cast<int32_t>(std::min<size_t>(s.size(), INT32_MAX)))) return;
  std::memcpy(data.data() + pos, s.data(), s.size());
}

void TByteBuffer::GetStrBytes(int32_t pos, int32_t count, std::string& s) const {
  if (count <= 0 || !Fits(pos, count)) {
    s.clear();
    return;
  }
  s.assign(reinterpret_cast<const char*>(data.data()) + pos, static_cast<size_t>(count));
}

void TByteBuffer::PutPString(int32_t pos, int32_t maxSize, const std::string& s) {
  maxSize = std::clamp(maxSize, 1, 256);
  int32_t len = static_cast<int32_t>(std::min<size_t>(s.size(), static_cast<size_t>(maxSize - 1)));
  if (!Fits(pos, 1 + len)) return;
  data[pos] = static_cast<uint8_t>(len);
  if (len > 0) std::memcpy(data.data() + pos + 1, s.data(), static_cast<size_t>(len));
}

void TByteBuffer::GetPString(int32_t pos, int32_t maxSize, std::string& s) const {
  s.clear();
  if (!Fits(pos, 1)) return;
  maxSize = std::clamp(maxSize, 1, 256);
  int32_t len = std::min<int32_t>(data[pos], maxSize - 1);
  // A damaged length byte may claim more than the buffer holds.
  len = std::min<int32_t>(len, GetSize() - pos - 1);
  if (len > 0) s.assign(reinterpret_cast<const char*>(data.data()) + pos + 1, static_cast<size_t>(len));
}

void TByteBuffer::PutCharArray(int32_t pos, int32_t sourceOffset, int32_t count,
                               const TCharArray& source) {
  if (pos < 0 || count <= 0 || sourceOffset < 0 ||
      static_cast<int64_t>(sourceOffset) + count > source.GetSize()) {
    return;
  }
  GrowTo(static_cast<int64_t>(pos) + count);
  std::memcpy(data.data() + pos, source.Data() + sourceOffset, static_cast<size_t>(count));
}

void TByteBuffer::GetCharArray(int32_t pos, int32_t targetOffset, int32_t count,
                               TCharArray& target) const {
  if (targetOffset < 0 || count < 0) return;
  int64_t need = static_cast<int64_t>(targetOffset) + count;
  if (need > target.GetSize()) {
    if (need > kMaxCharArraySize || !target.SetSize(static_cast<int32_t>(need))) return;
  }
  if (count > 0 && Fits(pos, count)) {
    std::memcpy(target.Data() + targetOffset, data.data() + pos, static_cast<size_t>(count));
  }
}

void TByteBuffer::CopyBytesFrom(int32_t targetPos, int32_t sourcePos, int32_t count,
                                const TByteBuffer& source) {
  if (targetPos < 0 || count < 0) return;
  GrowTo(static_cast<int64_t>(targetPos) + count);
  if (count > 0 && source.Fits(sourcePos, count)) {
    std::memmove(data.data() + targetPos, source.data.data() + sourcePos, static_cast<size_t>(count));
  }
}

void TByteBuffer::CopyBytesTo(int32_t sourcePos, int32_t targetPos, int32_t count,
                              TByteBuffer& target) const {
  target.CopyBytesFrom(targetPos, sourcePos, count, *this);
}

void TByteBuffer::AppendBytes(const TByteBuffer& source, int32_t count, int32_t sourcePos) {
  if (count <= 0) return;
  // Like the other block copies: the buffer grows even when the source is short.
  bool copy = source.Fits(sourcePos, count);
  size_t oldEnd = data.size();
  if (copy && &source == this) {
    std::vector<uint8_t> bytes(data.begin() + sourcePos, data.begin() + sourcePos + count);
    data.insert(data.end(), bytes.begin(), bytes.end());
    return;
  }
  data.resize(oldEnd + static_cast<size_t>(count), 0);
  if (copy) std::memcpy(data.data() + oldEnd, source.data.data() + sourcePos, static_cast<size_t>(count));
}

namespace {

// Items firstIndex.. (1-based) of the array into the buffer at pos, in one move,
// swapped in place afterwards.
template <class TArray>
void PutItemsOf(std::vector<uint8_t>& data, int32_t pos, int32_t firstIndex, int32_t count, bool swap,
                const TArray& source, int32_t kind) {
  using T = typename TArray::TItem;
  if (pos < 0 || count <= 0 || firstIndex < 1 ||
      static_cast<int64_t>(firstIndex) - 1 + count > source.Count()) {
    return;
  }
  size_t bytes = static_cast<size_t>(count) * sizeof(T);
  if (static_cast<size_t>(pos) + bytes > data.size()) data.resize(static_cast<size_t>(pos) + bytes, 0);
  std::memcpy(data.data() + pos, source.begin() + (firstIndex - 1), bytes);
  if (swap) SwapItemsByteOrder(kind, count, data.data() + pos);
}

template <class TArray>
void GetItemsOf(const std::vector<uint8_t>& data, int32_t pos, int32_t firstIndex, int32_t count, bool swap,
                TArray& target, int32_t kind) {
  using T = typename TArray::TItem;
  if (pos < 0 || count <= 0 || firstIndex < 1) return;
  size_t bytes = static_cast<size_t>(count) * sizeof(T);
  // Counts come from files: never read past the buffer.
  if (static_cast<size_t>(pos) + bytes > data.size()) return;
  std::vector<T> items(static_cast<size_t>(count));
  std::memcpy(items.data(), data.data() + pos, bytes);
  if (swap) SwapItemsByteOrder(kind, count, items.data());
  target.PutItems(items, firstIndex);
}

}  // namespace

void TByteBuffer::PutIntArray(int32_t pos, int32_t firstIndex, int32_t count, bool swap,
                              const TIntArray& source) {
  PutItemsOf(data, pos, firstIndex, count, swap, source, kSwapInt16);
}

void TByteBuffer::GetIntArray(int32_t pos, int32_t firstIndex, int32_t count, bool swap,
                              TIntArray& target) const {
  GetItemsOf(data, pos, firstIndex, count, swap, target, kSwapInt16);
}

void TByteBuffer::PutLongIntArray(int32_t pos, int32_t firstIndex, int32_t count, bool swap,
                                  const TLongIntArray& source) {
  PutItemsOf(data, pos, firstIndex, count, swap, source, kSwapInt32);
}

void TByteBuffer::GetLongIntArray(int32_t pos, int32_t firstIndex, int32_t count, bool swap,
                                  TLongIntArray& target) const {
  GetItemsOf(data, pos, firstIndex, count, swap, target, kSwapInt32);
}

void TByteBuffer::PutSingleArray(int32_t pos, int32_t firstIndex, int32_t count, bool swap,
                                 const TSingleArray& source) {
  PutItemsOf(data, pos, firstIndex, count, swap, source, kSwapSingle);
}

void TByteBuffer::GetSingleArray(int32_t pos, int32_t firstIndex, int32_t count, bool swap,
                                 TSingleArray& target) const {
  GetItemsOf(data, pos, firstIndex, count, swap, target, kSwapSingle);
}
