#pragma once
// The records that follow the base record of word, text-function and
// connector items.

#include <array>
#include <cstdint>
#include <string>

#include "foundation/record.h"

inline constexpr int32_t kWordInfoRecSize = 48;
inline constexpr int32_t kConnectInfoRecSize = 4;
// Bytes of a module name (or text-function title) the word record holds.
inline constexpr size_t kWordInfoNameLimit = 31;

// 48 bytes: a counted MacRoman name in 32 bytes, then four 32-bit values.
// Word items leave those values 0; a text-function item keeps its hit range
// there (files from before that hold zeros and carry the range in the name).
class TWordInfoRec : public TRecord {
 public:
  TWordInfoRec() = default;
  TRecord* Clone() const override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;

  std::string fTextName;                // MacRoman, at most 31 bytes stored
  std::array<int16_t, 4> fHitRange{};  // first, last, second first, second last
};

// 4 bytes: the first and the last column a connector joins.
class TConnectInfoRec : public TRecord {
 public:
  TConnectInfoRec() = default;
  TRecord* Clone() const override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;

  int16_t fFirstColumn = 0;
  int16_t fLastColumn = 0;
};
