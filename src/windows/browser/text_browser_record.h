#pragma once
// TTextBrowserDocRec: the 591-byte record a text browser writes into a
// workspace, followed by its per-text display and interlinear records.

#include <cstdint>
#include <string>

#include "foundation/record.h"

inline constexpr int32_t kTextBrowserDocRecSize = 591;
inline constexpr int32_t kTextBrowserSaveVersion = 1;

class TTextBrowserDocRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  std::string ClassName() const override { return "TTextBrowserDocRec"; }

  int32_t fTopIndex = 1;
  int32_t fFirstVerse = -32766;
  int32_t fSizeOffset = 0;
  int32_t fStartVerse = -32768;
  int32_t fDisplayCount = 0;
  int32_t fDisplayCount2 = 0;
  int32_t fInterlinearCount = 0;
  int32_t fInterlinearCount2 = 0;
  int32_t fNumVerses = 1;
  int64_t fLinkID = 0;
  std::string fGroupName;     // up to 255 bytes
  std::string fMainTextName;  // up to 255 bytes
  bool fRecycling = false;
  bool fAutoName = false;
  bool fCompare = false;
};

// Whether a record read from a file can be trusted before its per-text
// records are read: both display counts agree, no count is negative, the
// verse count is one the window offers, and the counts fit in the bytes that
// follow (each per-text record takes at least minEntryBytes).
bool TextBrowserRecordFits(const TTextBrowserDocRec& rec, int64_t bytesLeft, int32_t minEntryBytes);
