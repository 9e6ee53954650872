#pragma once
// The store behind a generated report: entries (paragraphs) appended in
// memory, each with its text bytes, style runs and, in a rich list, its
// hyperlinks, pictures and the ranges to mark as search hits. The pane text
// machinery reads it entry by entry exactly as it reads a tool's paragraphs.
// TStyleInfo collects the character ranges that share one style while a
// producer writes a paragraph.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "foundation/rgb_color.h"
#include "foundation/typed_arrays.h"
#include "modules/tools/helps_display_list.h"

class TBoldHit;
class TCharArray;
class THelpStyleArray;
class THyperArray;
class TLongPairArray;
class TQuorvaPic;
class TSingleVerse;

// A picture of a report entry.
class TPictureDisplayRec : public TRecord {
 public:
  TPictureDisplayRec();
  ~TPictureDisplayRec() override;
  std::string ClassName() const override { return "TPictureDisplayRec"; }
  TRecord* Clone() const override;
  // Nothing of the record is stored.
  void ReadFromBuffer(TByteBuffer*, int32_t&, bool) override {}
  void WriteToBuffer(TByteBuffer*, int32_t&, bool) const override {}

  TQuorvaPic* fPicture = nullptr;  // not freed by the record
  // The picture's link; its first value is the picture's position in the entry.
  std::unique_ptr<THyperArray> fLink;
  int32_t fSourceEntry = 0;  // the tool paragraph the picture came from
};

// Picture records; the holder frees them.
class TPictArray : public TObjectArray {
 public:
  TPictArray() = default;
  // Nil outside 1..count.
  TPictureDisplayRec* GetPict(int32_t n) const;
};

// Pairs of 16-bit values (styleStart, styleEnd).
class TStylePosArray : public TIntArray {
 public:
  TStylePosArray() = default;
  TUStrArray* GetFieldNames() const override;
  int32_t GetPairCount() const { return Count() / 2; }
  void AddPair(int16_t start, int16_t end);
  int16_t GetStart(int32_t n) const;
  int16_t GetEnd(int32_t n) const;
  // end << 16 | start, 16 bits each.
  int32_t GetPacked(int32_t n) const;
};

// One style and the character ranges of the current paragraph it applies to.
class TStyleInfo : public TObj {
 public:
  TStyleInfo(const std::string& fontName, bool rightToLeft, uint8_t face, const RGBColor& color, int16_t size,
             int32_t script);
  ~TStyleInfo() override;
  std::string ClassName() const override { return "TStyleInfo"; }

  // Adds (start, start + length) when length is above 0.
  void AddRange(int32_t start, int32_t length);
  void ClearRanges();
  // Styles every collected range of the verse with this style's font, size,
  // face, colour (unless keepColor) and the two flags.
  void ApplyTo(TSingleVerse& verse, bool faceOnly) const;

  int16_t fSize = 12;
  int16_t fSuperscript = 0;
  int32_t fScript = 1;
  std::unique_ptr<TStylePosArray> fRanges;
  uint8_t fFace = 0;
  RGBColor fColor;
  std::string fFontName;
  bool fRightToLeft = false;
  bool fSmallCaps = false;
};

// The font code a report run is stored with: the program's eight fonts by
// exact name 1..8, else -101 for a title run, -100 for a reference run, 0.
int32_t LongTextFontCode(const std::string& fontName, bool isTitle, bool isRef);

class TLongTextDisplayList : public THelpsDisplayList {
 public:
  TLongTextDisplayList(bool rich, bool withEntryFlags);
  ~TLongTextDisplayList() override;
  std::string ClassName() const override { return "TLongTextDisplayList"; }

  // Appends one entry made from the verse: its bytes and runs, the entry
  // flag (when flags are kept) and a copy of the hyperlinks (rich lists only).
  // fixedColor: every run takes the theme's text colour. False when the
  // text store is full.
  bool AddEntry(const TSingleVerse& verse, bool fixedColor, bool entryFlag, const THyperArray* hypers);
  // Moves the first count pictures into the list (count becomes 0 and the
  // given array is emptied) and appends the hit record's ranges; a list that
  // is not rich takes neither and leaves the pictures with the caller.
  void AddPicturesAndHits(int32_t& count, TPictArray* pictures, const TBoldHit* hits);
  // Adds the entry's hit ranges, moved by offset, to the hit record.
  void AddEntryHitRanges(int32_t entry, TBoldHit& hits, int32_t offset) const;
  void Clear();

  void ReadEntryText(int64_t ref, TCharArray& buffer, bool& err, int32_t& length) override;
  void ReadEntryStyles(THelpStyleArray& styles, int64_t ref, bool& err, bool withPrevious,
                       int32_t& count) override;
  void ReadEntryHypers(THyperArray*& hypers, int64_t ref, bool& err) override;

  int32_t EntryCount() const { return fEntryCount; }
  bool IsRich() const { return fHypers != nullptr; }
  // The entry's flag; false without flags or outside 1..count.
  bool GetEntryFlag(int32_t entry) const;
  // Entry n as [first, last] of a per-entry start array (1-based, last below first when empty).
  void EntryTextRange(int32_t entry, int32_t& start, int32_t& length) const;
  void EntryRunRange(int32_t entry, int32_t& first, int32_t& count) const;
  void EntryHyperRange(int32_t entry, int32_t& first, int32_t& count) const;
  void EntryHitRange(int32_t entry, int32_t& first, int32_t& count) const;

  int32_t fPictureCount = 0;
  int32_t fHitRangeCount = 0;
  std::unique_ptr<TLongIntArray> fTextStarts;
  std::unique_ptr<TLongIntArray> fStyleStarts;
  std::unique_ptr<TLongIntArray> fHyperStarts;
  std::unique_ptr<TLongIntArray> fPictureStarts;
  std::unique_ptr<TLongIntArray> fHitStarts;
  std::unique_ptr<TCharArray> fText;
  std::unique_ptr<THelpStyleArray> fStyles;
  std::unique_ptr<THyperArray> fHypers;
  std::unique_ptr<TPictArray> fPictures;
  std::unique_ptr<TLongPairArray> fHitRanges;
  std::unique_ptr<TBooleanArray> fEntryFlags;
  // The list's totals beside the base's entry count.
  int32_t fTextTotal = 0;
  int32_t fRunTotal = 0;
  int32_t fHyperTotal = 0;

 private:
  // Entry number of a reference: absolute (1..n) or relative (n - 32767).
  int32_t EntryOfRef(int64_t ref) const;
  void SliceOf(const TLongIntArray* starts, int32_t total, int32_t entry, int32_t& first, int32_t& count) const;
  void FreePictures();

 public:
  int32_t fTextUsed = 0;  // bytes of fText in use (the array grows ahead)
};

// Makes target an independent copy of source.
void CopyDisplayList(const TLongTextDisplayList& source, TLongTextDisplayList& target);
