#pragma once
// TPictureDocRec: the 360-byte record a picture window writes into a
// workspace, followed by the caption's characters, style records, runs and
// the picture's data.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"
#include "foundation/record.h"

inline constexpr int32_t kPictureDocRecSize = 360;
inline constexpr int32_t kPictureWorkspaceRecordKind = 13;
// Stored size of one caption run (its end and its 1-based style).
inline constexpr int32_t kCaptionRunRecordSize = 8;
// Stored size of one caption style record: format version 1, or 0 in records
// of save version 0.
int32_t CaptionStyleRecordSize(int32_t saveVersion);

class TPictureDocRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  std::string ClassName() const override { return "TPictureDocRec"; }

  Rect fWindowRect;
  std::string fName;  // MacRoman, up to 255
  int16_t fCaptionHeight = 72;
  int16_t fHOffset = 0;
  int16_t fVOffset = 0;
  bool fRecycling = false;
  bool fAutoName = false;
  float fZoom = 2.0f;
  float fBaseScale = 1.0f;
  std::string fModuleName;  // up to 31
  int32_t fPictureSize = 0;
  int32_t fCaptionLength = 0;
  int32_t fStyleCount = 0;
  int32_t fRunCount = 0;
  int32_t fSaveVersion = 2;
  int32_t fLinkIndex = 0;
  int32_t fEntry = 0;
  int16_t fNoteGroup = 0;
  uint8_t fOffsetsInPixels = 1;
};

class TPictureDocRec;
// The bytes that follow the record (caption, styles, runs, picture); -1 when
// a count is negative.
int64_t PictureRecordDataSize(const TPictureDocRec& rec);

// Scroll offsets are 32-bit in the window and 16-bit in the record.
int16_t StoredScrollOffset(int32_t offset);
