#include "search/construct/gram_file.h"

#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"

namespace {
constexpr int32_t kReservedLongs = 8;
}

TRecord* TGramDocRec::Clone() const {
  auto* copy = new TGramDocRec();
  copy->fAreaHeight = fAreaHeight;
  copy->fKind = fKind;
  copy->fColumnCount = fColumnCount;
  copy->fHorzScroll = fHorzScroll;
  copy->fStyleRunCount = fStyleRunCount;
  copy->fSyntaxKind = fSyntaxKind;
  copy->fVersion = fVersion;
  copy->fBothDirections = fBothDirections;
  copy->fRecycling = fRecycling;
  return copy;
}

void TGramDocRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, fVersion, swap, pos);
  BufPutInt16(buffer, fAreaHeight, swap, pos);
  BufPutInt16(buffer, fKind, swap, pos);
  BufPutInt16(buffer, fColumnCount, swap, pos);
  BufPutInt16(buffer, fHorzScroll, swap, pos);
  BufPutInt16(buffer, 0, swap, pos);
  BufPutInt16(buffer, fStyleRunCount, swap, pos);
  BufPutInt16(buffer, fSyntaxKind, swap, pos);
  BufPutBoolean(buffer, fBothDirections, pos);
  BufPutBoolean(buffer, fRecycling, pos);
  for (int32_t i = 0; i < kReservedLongs; ++i) BufPutInt32(buffer, 0, swap, pos);
}

void TGramDocRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt32(buffer, swap, fVersion, pos);
  BufGetInt16(buffer, swap, fAreaHeight, pos);
  BufGetInt16(buffer, swap, fKind, pos);
  BufGetInt16(buffer, swap, fColumnCount, pos);
  BufGetInt16(buffer, swap, fHorzScroll, pos);
  pos += 2;
  BufGetInt16(buffer, swap, fStyleRunCount, pos);
  BufGetInt16(buffer, swap, fSyntaxKind, pos);
  BufGetBoolean(buffer, fBothDirections, pos);
  BufGetBoolean(buffer, fRecycling, pos);
  pos += 4 * kReservedLongs;
}

bool GramDocRecIsSound(const TGramDocRec& rec) {
  const bool knownSyntax = rec.fSyntaxKind == 0 || rec.fSyntaxKind == 3 || rec.fSyntaxKind == 4;
  return knownSyntax && rec.fAreaHeight > 0 && rec.fKind >= 1 && rec.fKind <= 3 && rec.fColumnCount >= 0 &&
         rec.fStyleRunCount >= 0;
}
