#pragma once
// The display of a user-notes pane.
#include <cstdint>

#include "settings/records/pane_display_rec.h"

class TNotesDisplayRec : public TPaneDisplayRec {
 public:
  static constexpr int32_t StoredSize() { return 268; }

  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;
};
