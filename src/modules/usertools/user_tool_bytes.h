#pragma once
// A user-tool file is assembled in memory in the file's byte order and
// written in one go at the file's position, so a failed write never leaves
// half a section behind and numbers are never written by casting memory.

#include <cstdint>
#include <string>
#include <vector>

class TFile;
class TRecord;

class TUserToolBytes {
 public:
  // bigEndian follows the file's swap flag (set: big-endian numbers).
  explicit TUserToolBytes(bool bigEndian) : fBigEndian(bigEndian) {}

  void Byte(uint8_t value) { fData.push_back(value); }
  void Int16(int32_t value);
  void Int32(int32_t value);
  void Zeros32(int32_t count) {
    for (int32_t i = 0; i < count; ++i) Int32(0);
  }
  void Bytes(const void* bytes, size_t count);
  void Bytes(const std::string& bytes) { Bytes(bytes.data(), bytes.size()); }
  // A length byte, at most fieldSize - 1 characters, zero fill.
  void PString(const std::string& text, int32_t fieldSize);
  // A record flattened in the file's byte order.
  void Record(TRecord& record);
  // A 32-bit count and the values (32-bit or 16-bit each).
  void CountedInt32s(const std::vector<int32_t>& values);
  void CountedInt16s(const std::vector<int16_t>& values);

  bool IsBigEndian() const { return fBigEndian; }
  const std::vector<uint8_t>& Data() const { return fData; }
  size_t Size() const { return fData.size(); }
  // Appends everything at the file's current position; err is sticky.
  void WriteTo(TFile* file, bool& err) const;

 private:
  std::vector<uint8_t> fData;
  bool fBigEndian;
};
