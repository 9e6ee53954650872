#pragma once
// Where a search found its words: ascending 64-bit positions without
// duplicates (each with the words of its hit) and the first position of every
// hit. A text search stores word positions; a tool search stores the entry
// index times the tool's stride plus the word number. The walks turn the hits
// inside one verse or entry into character ranges for the panes.

#include <cstdint>
#include <memory>

#include "foundation/record.h"
#include "foundation/typed_arrays.h"

class TBoldHit;
class TCharArray;
class TDisplayList;
class TPericopeInfoRec;
class TProtoRefList;
class TProtoVersion;
class TWdStatInfoArray;
struct TWdStatInfo;

class THitList : public TObj {
 public:
  static constexpr uint32_t kGrowBy = 8192;

  THitList(TProtoVersion* module, TDisplayList* directory);
  ~THitList() override;
  std::string ClassName() const override { return "THitList"; }

  // Before each run; the walk cursor stays (every walk clamps it).
  void Reset(TProtoVersion* module, TDisplayList* directory);
  // A position already present keeps its first word record.
  void AddHitWord(const TWdStatInfo& words, int64_t position);
  // Equal values are kept; a new one lands after those equal to it.
  void AddHitStart(int64_t position);
  // Positions only; words and starts stay.
  void AssignFromRefList(const TProtoRefList& list);

  // Text walk over the positions firstWord..lastWord of the verse with the
  // absolute index verseIndex. table: the verse's word-end table when the
  // caller holds it (stays the caller's); nil reads it from the directory.
  // starts: where each word begins, when the caller knows it (an imported
  // verse keeps its punctuation between the words); a range then covers the
  // word's own characters, starts[w] up to table[w] - 1, as they stand.
  void MarkVerseHits(int32_t charBase, int32_t verseIndex, int64_t firstWord, int64_t lastWord,
                     TBoldHit& ranges, const TIntArray* table, const TIntArray* starts = nullptr);
  // Tool walk over the positions whose position div stride is entryIndex.
  // table as above.
  void MarkEntryHits(TBoldHit& ranges, int32_t entryIndex, int32_t charBase, int64_t stride,
                     const TIntArray* table = nullptr);

  // Widens [start, end) of an Arabic verse's UTF-8 bytes to whole words.
  static void TrimArabicRange(const TCharArray& text, int32_t textLength, int32_t& start, int32_t& end);

  int64_t PositionAt(int32_t n) const { return fPositions->Get(n); }
  int64_t StartAt(int32_t n) const { return fStarts->Get(n); }

  int32_t fCount = 0;
  int32_t fWalkCursor = 1;
  int32_t fStartCount = 0;
  std::unique_ptr<TInt64Array> fPositions;
  std::unique_ptr<TInt64Array> fStarts;
  std::unique_ptr<TWdStatInfoArray> fWords;
  std::unique_ptr<TPericopeInfoRec> fPericope;
  TProtoVersion* fModule = nullptr;
  TDisplayList* fDirectory = nullptr;
};
