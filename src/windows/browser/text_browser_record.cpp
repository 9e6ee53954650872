#include "windows/browser/text_browser_record.h"

#include "platform/data/record_fields.h"

TRecord* TTextBrowserDocRec::Clone() const {
  auto* copy = new TTextBrowserDocRec();
  copy->fTopIndex = fTopIndex;
  copy->fFirstVerse = fFirstVerse;
  copy->fSizeOffset = fSizeOffset;
  copy->fStartVerse = fStartVerse;
  copy->fDisplayCount = fDisplayCount;
  copy->fDisplayCount2 = fDisplayCount2;
  copy->fInterlinearCount = fInterlinearCount;
  copy->fInterlinearCount2 = fInterlinearCount2;
  copy->fNumVerses = fNumVerses;
  copy->fLinkID = fLinkID;
  copy->fGroupName = fGroupName;
  copy->fMainTextName = fMainTextName;
  copy->fRecycling = fRecycling;
  copy->fAutoName = fAutoName;
  copy->fCompare = fCompare;
  return copy;
}

void TTextBrowserDocRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, fTopIndex, swap, pos);
  BufPutInt32(buffer, fFirstVerse, swap, pos);
  BufPutInt32(buffer, fSizeOffset, swap, pos);
  BufPutInt32(buffer, fStartVerse, swap, pos);
  BufPutInt32(buffer, fDisplayCount, swap, pos);
  BufPutInt32(buffer, fDisplayCount2, swap, pos);
  BufPutInt32(buffer, fInterlinearCount, swap, pos);
  BufPutInt32(buffer, fInterlinearCount2, swap, pos);
  BufPutInt32(buffer, fNumVerses, swap, pos);
  BufPutInt64(buffer, fLinkID, swap, pos);
  BufPutPString(buffer, fGroupName, 256, pos);
  BufPutPString(buffer, fMainTextName, 256, pos);
  BufPutBoolean(buffer, fRecycling, pos);
  BufPutBoolean(buffer, fAutoName, pos);
  BufPutBoolean(buffer, fCompare, pos);
  for (int i = 0; i < 8; ++i) BufPutInt32(buffer, 0, swap, pos);
}

void TTextBrowserDocRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  // Each read leaves the field alone when the buffer runs out; stopping at
  // the first short field keeps the ones read before it.
  if (!BufGetInt32(buffer, swap, fTopIndex, pos)) return;
  if (!BufGetInt32(buffer, swap, fFirstVerse, pos)) return;
  if (!BufGetInt32(buffer, swap, fSizeOffset, pos)) return;
  if (!BufGetInt32(buffer, swap, fStartVerse, pos)) return;
  if (!BufGetInt32(buffer, swap, fDisplayCount, pos)) return;
  if (!BufGetInt32(buffer, swap, fDisplayCount2, pos)) return;
  if (!BufGetInt32(buffer, swap, fInterlinearCount, pos)) return;
  if (!BufGetInt32(buffer, swap, fInterlinearCount2, pos)) return;
  if (!BufGetInt32(buffer, swap, fNumVerses, pos)) return;
  if (!BufGetInt64(buffer, swap, fLinkID, pos)) return;
  if (!BufGetPString(buffer, 256, fGroupName, pos)) return;
  if (!BufGetPString(buffer, 256, fMainTextName, pos)) return;
  if (!BufGetBoolean(buffer, fRecycling, pos)) return;
  if (!BufGetBoolean(buffer, fAutoName, pos)) return;
  if (!BufGetBoolean(buffer, fCompare, pos)) return;
  pos += 32;
}

bool TextBrowserRecordFits(const TTextBrowserDocRec& rec, int64_t bytesLeft, int32_t minEntryBytes) {
  if (rec.fDisplayCount != rec.fDisplayCount2 || rec.fInterlinearCount != rec.fInterlinearCount2) return false;
  if (rec.fDisplayCount < 0 || rec.fInterlinearCount < 0) return false;
  if (rec.fNumVerses < 1 || rec.fNumVerses > 9) return false;
  if (rec.fGroupName.size() > 255 || rec.fMainTextName.size() > 255) return false;
  const int64_t entries = static_cast<int64_t>(rec.fDisplayCount) + rec.fInterlinearCount;
  const int64_t step = minEntryBytes > 0 ? minEntryBytes : 1;
  return bytesLeft >= 0 && entries <= bytesLeft / step;
}
