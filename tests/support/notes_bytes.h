#pragma once
// Writes the bytes of a notes file by hand, in either byte order, so that
// tests compare the program's files against layouts spelled out field by field.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class TNotesBytes {
 public:
  explicit TNotesBytes(bool bigEndian) : fBig(bigEndian) {}
  TNotesBytes& I16(int16_t v) { return Num(static_cast<uint16_t>(v), 2); }
  TNotesBytes& I32(int32_t v) { return Num(static_cast<uint32_t>(v), 4); }
  TNotesBytes& F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return Num(bits, 8);
  }
  TNotesBytes& Byte(uint8_t v) {
    fOut.push_back(v);
    return *this;
  }
  TNotesBytes& Zeros(size_t n) {
    fOut.insert(fOut.end(), n, 0);
    return *this;
  }
  TNotesBytes& Text(const std::string& s) {
    fOut.insert(fOut.end(), s.begin(), s.end());
    return *this;
  }
  // A length byte, the text, zeros to the field's end.
  TNotesBytes& Counted(const std::string& s, size_t field) {
    Byte(static_cast<uint8_t>(s.size()));
    Text(s);
    return Zeros(field - 1 - s.size());
  }
  // Marker and file header.
  TNotesBytes& FileHead(int32_t version, int32_t textGroups, int32_t toolGroups, uint8_t legacy = 0) {
    I32(1);
    I32(version).I32(textGroups).I32(toolGroups).Byte(legacy);
    return Zeros(3 + 31 * 4);
  }
  TNotesBytes& Info(std::vector<int32_t> nine) {
    for (int32_t v : nine) I32(v);
    return Zeros(32 * 4);
  }
  TNotesBytes& Header(std::vector<int32_t> sixteen, double time) {
    for (int32_t v : sixteen) I32(v);
    F64(time);
    return Zeros(8 * 4);
  }
  TNotesBytes& Style(int32_t start, const std::string& font, int16_t size, int16_t face, uint16_t red) {
    I32(start).Counted(font, 128).I16(3).I16(size).I16(face).I16(0);
    I16(static_cast<int16_t>(red)).I16(0).I16(0).Zeros(4).Byte(0).Zeros(5);
    return *this;
  }
  TNotesBytes& Hyper(int32_t start, int32_t stop, int32_t range, int16_t type) {
    I32(start).I32(stop).I32(range).I16(type);
    return Zeros(6);
  }
  const std::vector<uint8_t>& Get() const { return fOut; }

 private:
  TNotesBytes& Num(uint64_t v, int width) {
    for (int i = 0; i < width; ++i) {
      const int shift = fBig ? 8 * (width - 1 - i) : 8 * i;
      fOut.push_back(static_cast<uint8_t>(v >> shift));
    }
    return *this;
  }
  bool fBig;
  std::vector<uint8_t> fOut;
};
