#pragma once
// The display of a reference-tool pane.
#include <cstdint>

#include "settings/records/pane_display_rec.h"

class THelpsDisplayRec : public TPaneDisplayRec {
 public:
  static constexpr int32_t StoredSize() { return 152; }
  static constexpr int32_t StoredSizeForVersion(int32_t version) { return version == 0 ? 120 : 152; }

  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  // Version 0: the 120-byte layout; any other: the current one.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;
};
