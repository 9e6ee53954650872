#pragma once
// The display of a parallel module: which texts its panes show, how many
// panes, and whether they scroll together.
#include <cstdint>
#include <string>

#include "settings/records/display_rec.h"

class TParallelDisplayRec : public TDisplayRec {
 public:
  static constexpr int32_t StoredSize() { return 460; }

  void Assign(const TParallelDisplayRec& other);
  TRecord* Clone() const override;
  // The library entry and the reserved string inside the record are skipped.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  // The library entry's 12 bytes are passed over unwritten.
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;

  int16_t defaultdomain = 3;
  int16_t numpanes = 0;
  std::string defaulttext;  // MacRoman module names
  std::string ntdefaulttext;
  std::string default2text;
  std::string ntdefault2text;
  bool syncscroll = false;
  bool addtext = false;
};
