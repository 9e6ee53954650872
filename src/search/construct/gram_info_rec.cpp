#include "search/construct/gram_info_rec.h"

#include "platform/data/record_fields.h"

namespace {
constexpr int32_t kTextFieldSize = 256;
}

std::string CutTextToBytes(const std::string& text, size_t limit, bool utf8) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  if (utf8) {
    // Step back over continuation bytes to the start of the split character.
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
  }
  return text.substr(0, end);
}

TRecord* TGramInfoRec::Clone() const {
  auto* copy = new TGramInfoRec();
  copy->fKind = fKind;
  copy->fScript = fScript;
  copy->fItemID = fItemID;
  copy->fFrame = fFrame;
  copy->fText = fText;
  copy->fHasText = fHasText;
  copy->fNegated = fNegated;
  return copy;
}

void TGramInfoRec::SetText(const std::string& text, bool utf8) { fText = CutTextToBytes(text, kGramTextLimit, utf8); }

void TGramInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, fKind, swap, pos);
  BufPutInt16(buffer, fScript, swap, pos);
  BufPutInt32(buffer, fItemID, swap, pos);
  BufPutRect(buffer, fFrame, swap, pos);
  BufPutPString(buffer, fText, kTextFieldSize, pos);
  BufPutBoolean(buffer, fHasText, pos);
  BufPutBoolean(buffer, fNegated, pos);
}

void TGramInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fKind, pos);
  BufGetInt16(buffer, swap, fScript, pos);
  BufGetInt32(buffer, swap, fItemID, pos);
  BufGetRect(buffer, swap, fFrame, pos);
  BufGetPString(buffer, kTextFieldSize, fText, pos);
  BufGetBoolean(buffer, fHasText, pos);
  BufGetBoolean(buffer, fNegated, pos);
}
