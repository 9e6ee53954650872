#pragma once
// Resizable byte array with 0-based positions: raw text runs, UTF-8 and UTF-16
// data and binary blocks, edited in place. Reads never fail: a position outside
// the array reads as 0.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/obj.h"

// Largest size SetSize accepts.
constexpr int32_t kMaxCharArraySize = 10000000;

class TCharArray : public TObj {
 public:
  // size zero bytes; the constructors are not bound by kMaxCharArraySize.
  explicit TCharArray(int32_t size = 0);
  // The string's bytes.
  explicit TCharArray(const std::string& bytes);
  static TCharArray* CreateFromStr(const std::string& bytes) { return new TCharArray(bytes); }
  ~TCharArray() override;

  int32_t GetSize() const { return static_cast<int32_t>(fData.size()); }
  // Resizes to 0..kMaxCharArraySize bytes (new bytes zero). A negative or too
  // large size is logged and refused: the array keeps its size and the answer
  // is false.
  bool SetSize(int32_t size);

  uint8_t GetByte(int32_t pos) const {
    return static_cast<uint32_t>(pos) < fData.size() ? fData[static_cast<uint32_t>(pos)] : 0;
  }
  // Little-endian word at byte 2 * index; 0 unless a whole word is there.
  uint16_t GetWord(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= fData.size() / 2) return 0;
    size_t at = static_cast<size_t>(index) * 2;
    return static_cast<uint16_t>(fData[at] | (fData[at + 1] << 8));
  }
  void PutByte(uint8_t value, int32_t pos) {
    if (static_cast<uint32_t>(pos) < fData.size()) fData[static_cast<uint32_t>(pos)] = value;
  }
  // Address of the byte at pos; nil outside the array.
  uint8_t* BytePtr(int32_t pos) {
    return static_cast<uint32_t>(pos) < fData.size() ? fData.data() + pos : nullptr;
  }
  const uint8_t* BytePtr(int32_t pos) const {
    return static_cast<uint32_t>(pos) < fData.size() ? fData.data() + pos : nullptr;
  }
  // First position holding the byte, -1 when none.
  int32_t IndexOfByte(uint8_t value) const {
    if (fData.empty()) return -1;
    const void* hit = std::memchr(fData.data(), value, fData.size());
    return hit == nullptr ? -1 : static_cast<int32_t>(static_cast<const uint8_t*>(hit) - fData.data());
  }

  // keepSize false: the array grows or shrinks by what is inserted or deleted.
  // keepSize true: the size stays, so inserting pushes bytes off the end and
  // deleting leaves the last bytes duplicated at the end.
  void InsertByte(uint8_t value, int32_t pos, bool keepSize);
  void InsertChars(const TCharArray& source, int32_t sourcePos, int32_t count, int32_t destPos,
                   bool keepSize);
  void InsertStr(const std::string& bytes, int32_t pos, bool keepSize);
  // Moves the bytes from pos count places up; the gap keeps its old bytes.
  void OpenGap(int32_t pos, int32_t count, bool keepSize);
  void AppendByte(uint8_t value, bool keepSize);
  void DeleteByte(int32_t pos, bool keepSize);
  void DeleteBytes(int32_t pos, int32_t count, bool keepSize);

  // count bytes from pos, clipped to the end.
  void GetStr(int32_t pos, int32_t count, std::string& out) const;
  std::string GetStr(int32_t pos, int32_t count) const {
    std::string s;
    GetStr(pos, count, s);
    return s;
  }
  // byteCount / 2 UTF-16 units (low byte first) from bytePos, clipped to the end.
  void GetUStr(int32_t bytePos, int32_t byteCount, std::u16string& out) const;
  // The array becomes exactly the bytes.
  void SetStr(const std::string& bytes);
  // Size becomes offset + length; the bytes go at offset, earlier bytes stay.
  void SetStrAt(const std::string& bytes, int32_t offset);
  // As SetStrAt, or copied at offset without resizing when keepSize.
  void PutStr(const std::string& bytes, int32_t offset, bool keepSize);
  // UTF-16 units, 2 bytes each, low byte first.
  void SetUStr(const std::u16string& text);
  void Assign(const TCharArray& other);

  uint8_t* Data() { return fData.data(); }
  const uint8_t* Data() const { return fData.data(); }

  std::u16string ToUString(const std::u16string& prefix) const override;

 private:
  std::vector<uint8_t> fData;
};

// A new array holding the text's UTF-16 units, low byte first.
TCharArray* CharArrayFromUStr(const std::u16string& text);
