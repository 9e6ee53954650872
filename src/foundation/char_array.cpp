#include "foundation/char_array.h"

#include <algorithm>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"

TCharArray::TCharArray(int32_t size) : fData(static_cast<size_t>(std::max(size, 0)), 0) {}

TCharArray::TCharArray(const std::string& bytes) : fData(bytes.begin(), bytes.end()) {}

TCharArray::~TCharArray() = default;

bool TCharArray::SetSize(int32_t size) {
  if (size < 0) {
    WriteDebugLog("Attempt to resize TCharArray to negative size.\r\n" +
                  GetCallStackText(5, 1, "\r\n"));
    return false;
  }
  if (size > kMaxCharArraySize) {
    // Refused rather than cut to the limit: a clipped array would silently lose
    // the caller's data.
    WriteDebugLog("Attempt to resize TCharArray to unusually large size: " + std::to_string(size) +
                  "\r\n" + GetCallStackText(5, 1, "\r\n"));
    return false;
  }
  if (static_cast<size_t>(size) != fData.size()) fData.resize(static_cast<size_t>(size), 0);
  return true;
}

void TCharArray::InsertByte(uint8_t value, int32_t pos, bool keepSize) {
  if (!keepSize && !SetSize(GetSize() + 1)) return;
  int32_t size = GetSize();
  if (pos < 0 || pos >= size) return;
  std::memmove(fData.data() + pos + 1, fData.data() + pos, static_cast<size_t>(size - pos - 1));
  fData[pos] = value;
}

void TCharArray::InsertChars(const TCharArray& source, int32_t sourcePos, int32_t count,
                             int32_t destPos, bool keepSize) {
  if (count <= 0 || sourcePos < 0 || destPos < 0 ||
      static_cast<int64_t>(sourcePos) + count > source.GetSize()) {
    return;
  }
  // Inserting a part of this array into itself: take the bytes before moving.
  std::vector<uint8_t> own;
  const uint8_t* from = source.fData.data() + sourcePos;
  if (&source == this) {
    own.assign(from, from + count);
    from = own.data();
  }
  int32_t size = GetSize();
  int32_t limit;
  if (!keepSize) {
    if (!SetSize(size + count)) return;
    limit = size;
  } else {
    limit = size - count;
  }
  if (limit < destPos) return;
  std::memmove(fData.data() + destPos + count, fData.data() + destPos,
               static_cast<size_t>(limit - destPos));
  std::memcpy(fData.data() + destPos, from, static_cast<size_t>(count));
}

void TCharArray::InsertStr(const std::string& bytes, int32_t pos, bool keepSize) {
  if (bytes.empty()) return;
  TCharArray source(bytes);
  InsertChars(source, 0, source.GetSize(), pos, keepSize);
}

void TCharArray::OpenGap(int32_t pos, int32_t count, bool keepSize) {
  if (count <= 0 || pos < 0) return;
  int32_t size = GetSize();
  int32_t end;
  if (!keepSize) {
    if (!SetSize(size + count)) return;
    end = size;
  } else {
    end = size - count;
  }
  if (end <= pos) return;
  std::memmove(fData.data() + pos + count, fData.data() + pos, static_cast<size_t>(end - pos));
}

void TCharArray::AppendByte(uint8_t value, bool keepSize) {
  if (!keepSize) {
    if (!SetSize(GetSize() + 1)) return;
  } else if (fData.empty()) {
    return;  // nothing to overwrite
  }
  fData.back() = value;
}

void TCharArray::DeleteByte(int32_t pos, bool keepSize) {
  int32_t size = GetSize();
  if (pos >= 0 && pos < size - 1) {
    std::memmove(fData.data() + pos, fData.data() + pos + 1, static_cast<size_t>(size - pos - 1));
  }
  if (!keepSize && size > 0) SetSize(size - 1);
}

void TCharArray::DeleteBytes(int32_t pos, int32_t count, bool keepSize) {
  if (pos < 0 || count <= 0) return;
  int32_t size = GetSize();
  if (static_cast<int64_t>(pos) + count < size) {
    std::memmove(fData.data() + pos, fData.data() + pos + count,
                 static_cast<size_t>(size - pos - count));
  }
  if (!keepSize) SetSize(std::max(size - count, 0));
}

void TCharArray::GetStr(int32_t pos, int32_t count, std::string& out) const {
  int32_t size = GetSize();
  if (count <= 0 || pos < 0 || pos >= size) {
    out.clear();
    return;
  }
  int32_t n = std::min(count, size - pos);
  out.assign(reinterpret_cast<const char*>(fData.data()) + pos, static_cast<size_t>(n));
}

void TCharArray::GetUStr(int32_t bytePos, int32_t byteCount, std::u16string& out) const {
  int32_t size = GetSize();
  out.clear();
  if (byteCount <= 0 || bytePos < 0 || bytePos >= size) return;
  int32_t n = std::min(byteCount / 2, (size - bytePos) / 2);
  out.resize(static_cast<size_t>(n));
  const uint8_t* p = fData.data() + bytePos;
  for (int32_t i = 0; i < n; ++i) {
    out[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
  }
}

void TCharArray::SetStr(const std::string& bytes) { fData.assign(bytes.begin(), bytes.end()); }

void TCharArray::SetStrAt(const std::string& bytes, int32_t offset) {
  if (offset < 0) return;
  int64_t newSize = static_cast<int64_t>(offset) + static_cast<int64_t>(bytes.size());
  if (newSize > kMaxCharArraySize) {
    SetSize(kMaxCharArraySize + 1);  // logs the refusal
    return;
  }
  if (!SetSize(static_cast<int32_t>(newSize))) return;
  if (!bytes.empty()) std::memcpy(fData.data() + offset, bytes.data(), bytes.size());
}

void TCharArray::PutStr(const std::string& bytes, int32_t offset, bool keepSize) {
  if (!keepSize) {
    SetStrAt(bytes, offset);
    return;
  }
  int32_t size = GetSize();
  if (offset < 0 || offset >= size) return;
  size_t n = std::min(bytes.size(), static_cast<size_t>(size - offset));
  std::memcpy(fData.data() + offset, bytes.data(), n);
}

void TCharArray::SetUStr(const std::u16string& text) {
  fData.resize(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    fData[2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
    fData[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
}

void TCharArray::Assign(const TCharArray& other) {
  if (&other != this) fData = other.fData;
}

std::u16string TCharArray::ToUString(const std::u16string& prefix) const {
  std::string_view bytes(reinterpret_cast<const char*>(fData.data()), fData.size());
  return TObj::ToUString(prefix) + u"\r" + prefix + u"\t" + MacRomanToUStr(bytes);
}

TCharArray* CharArrayFromUStr(const std::u16string& text) {
  auto* array = new TCharArray();
  array->SetUStr(text);
  return array;
}
