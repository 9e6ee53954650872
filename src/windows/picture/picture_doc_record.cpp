#include "windows/picture/picture_doc_record.h"

#include <algorithm>

#include "platform/data/record_fields.h"
#include "platform/data/style_records.h"

int32_t CaptionStyleRecordSize(int32_t saveVersion) {
  return saveVersion != 0 ? kStyleElemSizeV1 : kStyleElemSizeV0;
}

int64_t PictureRecordDataSize(const TPictureDocRec& rec) {
  if (rec.fCaptionLength < 0 || rec.fStyleCount < 0 || rec.fRunCount < 0 || rec.fPictureSize < 0) return -1;
  return int64_t(rec.fCaptionLength) + int64_t(rec.fStyleCount) * CaptionStyleRecordSize(rec.fSaveVersion) +
         int64_t(rec.fRunCount) * kCaptionRunRecordSize + rec.fPictureSize;
}

int16_t StoredScrollOffset(int32_t offset) { return static_cast<int16_t>(std::clamp(offset, 0, 32767)); }

TRecord* TPictureDocRec::Clone() const {
  auto* copy = new TPictureDocRec();
  copy->fWindowRect = fWindowRect;
  copy->fName = fName;
  copy->fCaptionHeight = fCaptionHeight;
  copy->fHOffset = fHOffset;
  copy->fVOffset = fVOffset;
  copy->fRecycling = fRecycling;
  copy->fAutoName = fAutoName;
  copy->fZoom = fZoom;
  copy->fBaseScale = fBaseScale;
  copy->fModuleName = fModuleName;
  copy->fPictureSize = fPictureSize;
  copy->fCaptionLength = fCaptionLength;
  copy->fStyleCount = fStyleCount;
  copy->fRunCount = fRunCount;
  copy->fSaveVersion = fSaveVersion;
  copy->fLinkIndex = fLinkIndex;
  copy->fEntry = fEntry;
  copy->fNoteGroup = fNoteGroup;
  copy->fOffsetsInPixels = fOffsetsInPixels;
  return copy;
}

void TPictureDocRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutRect(buffer, fWindowRect, swap, pos);
  BufPutPString(buffer, fName, 256, pos);
  BufPutInt16(buffer, fCaptionHeight, swap, pos);
  BufPutInt16(buffer, fHOffset, swap, pos);
  BufPutInt16(buffer, fVOffset, swap, pos);
  BufPutBoolean(buffer, fRecycling, pos);
  BufPutBoolean(buffer, fAutoName, pos);
  BufPutSingle(buffer, fZoom, swap, pos);
  BufPutSingle(buffer, fBaseScale, swap, pos);
  BufPutPString(buffer, fModuleName, 32, pos);
  BufPutInt32(buffer, fPictureSize, swap, pos);
  BufPutInt32(buffer, fCaptionLength, swap, pos);
  BufPutInt32(buffer, fStyleCount, swap, pos);
  BufPutInt32(buffer, fRunCount, swap, pos);
  BufPutInt32(buffer, fSaveVersion, swap, pos);
  BufPutInt32(buffer, fLinkIndex, swap, pos);
  BufPutInt32(buffer, fEntry, swap, pos);
  BufPutInt16(buffer, 0, swap, pos);
  BufPutByte(buffer, fOffsetsInPixels, pos);
  BufPutByte(buffer, 0, pos);
  for (int i = 0; i < 4; ++i) BufPutInt32(buffer, 0, swap, pos);
}

void TPictureDocRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetRect(buffer, swap, fWindowRect, pos);
  BufGetPString(buffer, 256, fName, pos);
  BufGetInt16(buffer, swap, fCaptionHeight, pos);
  BufGetInt16(buffer, swap, fHOffset, pos);
  BufGetInt16(buffer, swap, fVOffset, pos);
  BufGetBoolean(buffer, fRecycling, pos);
  BufGetBoolean(buffer, fAutoName, pos);
  BufGetSingle(buffer, swap, fZoom, pos);
  BufGetSingle(buffer, swap, fBaseScale, pos);
  BufGetPString(buffer, 32, fModuleName, pos);
  BufGetInt32(buffer, swap, fPictureSize, pos);
  BufGetInt32(buffer, swap, fCaptionLength, pos);
  BufGetInt32(buffer, swap, fStyleCount, pos);
  BufGetInt32(buffer, swap, fRunCount, pos);
  BufGetInt32(buffer, swap, fSaveVersion, pos);
  BufGetInt32(buffer, swap, fLinkIndex, pos);
  BufGetInt32(buffer, swap, fEntry, pos);
  BufGetInt16(buffer, swap, fNoteGroup, pos);
  BufGetByte(buffer, fOffsetsInPixels, pos);
  pos += 1 + 16;
}
