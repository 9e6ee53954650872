#pragma once
// Test-side writer of the old binary settings files: builds records and files
// byte by byte from their layout tables, so the readers are checked against
// bytes that no program code produced.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class TLegacyBytes {
 public:
  explicit TLegacyBytes(bool bigEndian = true) : fBig(bigEndian) {}
  TLegacyBytes& I16(int32_t v) { return Num(static_cast<uint32_t>(v), 2); }
  TLegacyBytes& I32(int32_t v) { return Num(static_cast<uint32_t>(v), 4); }
  TLegacyBytes& Byte(uint8_t v) {
    fBytes.push_back(v);
    return *this;
  }
  TLegacyBytes& Zeros(size_t n) {
    fBytes.insert(fBytes.end(), n, 0);
    return *this;
  }
  // A length byte and the bytes, padded to the field size.
  TLegacyBytes& PStr(const std::string& s, size_t fieldSize) {
    fBytes.push_back(static_cast<uint8_t>(s.size()));
    fBytes.insert(fBytes.end(), s.begin(), s.end());
    return Zeros(fieldSize - 1 - s.size());
  }
  TLegacyBytes& Rgb(uint16_t r, uint16_t g, uint16_t b) { return I16(r).I16(g).I16(b); }
  TLegacyBytes& Append(const std::vector<uint8_t>& more) {
    fBytes.insert(fBytes.end(), more.begin(), more.end());
    return *this;
  }
  const std::vector<uint8_t>& Bytes() const { return fBytes; }
  size_t Size() const { return fBytes.size(); }
  void WriteTo(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(fBytes.data()), static_cast<std::streamsize>(fBytes.size()));
  }

 private:
  TLegacyBytes& Num(uint32_t v, int width) {
    for (int i = 0; i < width; ++i) {
      const int shift = fBig ? 8 * (width - 1 - i) : 8 * i;
      fBytes.push_back(static_cast<uint8_t>(v >> shift));
    }
    return *this;
  }
  bool fBig;
  std::vector<uint8_t> fBytes;
};
