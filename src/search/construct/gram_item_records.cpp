#include "search/construct/gram_item_records.h"

#include "platform/data/record_fields.h"

namespace {
constexpr int32_t kNameFieldSize = 32;
}

TRecord* TWordInfoRec::Clone() const {
  auto* copy = new TWordInfoRec();
  copy->fTextName = fTextName;
  copy->fHitRange = fHitRange;
  return copy;
}

void TWordInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutPString(buffer, fTextName.substr(0, kWordInfoNameLimit), kNameFieldSize, pos);
  for (int16_t value : fHitRange) BufPutInt32(buffer, value, swap, pos);
}

void TWordInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetPString(buffer, kNameFieldSize, fTextName, pos);
  for (int16_t& value : fHitRange) {
    int32_t stored = 0;
    BufGetInt32(buffer, swap, stored, pos);
    // Only hit numbers a dialog could have typed are taken.
    value = (stored > 0 && stored <= 32767) ? static_cast<int16_t>(stored) : 0;
  }
}

TRecord* TConnectInfoRec::Clone() const {
  auto* copy = new TConnectInfoRec();
  copy->fFirstColumn = fFirstColumn;
  copy->fLastColumn = fLastColumn;
  return copy;
}

void TConnectInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, fFirstColumn, swap, pos);
  BufPutInt16(buffer, fLastColumn, swap, pos);
}

void TConnectInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fFirstColumn, pos);
  BufGetInt16(buffer, swap, fLastColumn, pos);
}
