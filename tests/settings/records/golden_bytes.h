#pragma once
// Golden stored bytes for record tests: a block of zeros into which a test pokes
// each field at the offset its layout gives, in either byte order, plus the
// write and read of one record through a byte buffer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/record.h"
#include "foundation/rgb_color.h"
#include "platform/data/byte_buffer.h"

using Bytes = std::vector<uint8_t>;

class TGolden {
 public:
  TGolden(size_t size, bool bigEndian) : fBytes(size, 0), fBig(bigEndian) {}

  TGolden& Byte(size_t at, uint8_t v) {
    fBytes.at(at) = v;
    return *this;
  }
  TGolden& U16(size_t at, uint16_t v) { return Number(at, v, 2); }
  TGolden& U32(size_t at, uint32_t v) { return Number(at, v, 4); }
  TGolden& U64(size_t at, uint64_t v) { return Number(at, v, 8); }
  // A counted text: length byte, then the bytes.
  TGolden& PStr(size_t at, const std::string& text) {
    Byte(at, static_cast<uint8_t>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) Byte(at + 1 + i, static_cast<uint8_t>(text[i]));
    return *this;
  }
  // Raw bytes, no count.
  TGolden& Raw(size_t at, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) Byte(at + i, static_cast<uint8_t>(text[i]));
    return *this;
  }
  TGolden& Color(size_t at, const RGBColor& c) {
    return U16(at, c.red).U16(at + 2, c.green).U16(at + 4, c.blue);
  }
  const Bytes& Get() const { return fBytes; }

 private:
  TGolden& Number(size_t at, uint64_t v, int width) {
    for (int i = 0; i < width; ++i) {
      uint8_t b = static_cast<uint8_t>(v >> (8 * i));
      fBytes.at(fBig ? at + width - 1 - i : at + i) = b;
    }
    return *this;
  }
  Bytes fBytes;
  bool fBig;
};

// The byte order flag of the record routines: swap = big-endian on this machine.
inline Bytes WriteRecord(const TRecord& record, bool swap, int32_t version = -999) {
  TByteBuffer buffer(0);
  int32_t pos = 0;
  if (version == -999) {
    record.WriteToBuffer(nullptr, pos, swap);
  } else {
    record.WriteToBufferVersion(nullptr, version, pos, swap);
  }
  buffer.SetSize(pos);
  pos = 0;
  if (version == -999) {
    record.WriteToBuffer(&buffer, pos, swap);
  } else {
    record.WriteToBufferVersion(&buffer, version, pos, swap);
  }
  return buffer.data;
}

inline int32_t ReadRecord(TRecord& record, const Bytes& bytes, bool swap, int32_t version = -999) {
  TByteBuffer buffer(0);
  buffer.data = bytes;
  int32_t pos = 0;
  if (version == -999) {
    record.ReadFromBuffer(&buffer, pos, swap);
  } else {
    record.ReadFromBufferVersion(&buffer, version, pos, swap);
  }
  return pos;
}
