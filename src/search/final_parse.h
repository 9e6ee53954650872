#pragma once
// The final pass of a search: every candidate unit (verse, chapter or book)
// is loaded and tested word by word; only the units that really hit stay in
// the reference list, and the positions of their hit words go to the hit list.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/obj.h"
#include "foundation/typed_arrays.h"

class THitList;
struct THitWordLinks;
class TMappedTextValues;
class TStatWords;
class TLongIntArray;
class TParseUnit;
class TProtoRefList;
class TRefList;
class TSearchDocument;
class TTextList;
class TVersion;
class TVsTable;
class TWdSequence;
class TWordHit;
struct ScanDataRec;
struct TWdStatInfo;
struct TSearchRun;

class TFinalParse : public TObj {
 public:
  TFinalParse(TParseUnit* root, TRefList* refList, TTextList* textList, TSearchRun& run, bool& error);
  ~TFinalParse() override;
  std::string ClassName() const override { return "TFinalParse"; }

  // True when the run finished (also with nothing to scan); false on a
  // cancel, a refused memory request or a read error (the run says which).
  virtual bool Run();
  virtual void SetUnit(int32_t unitIndex);
  virtual bool UnitInRange();
  virtual void PrepareUnits(bool& error) {}
  virtual int32_t GetUnitBefore() const { return fUnit - 1; }
  virtual void GetUnitSpan(int32_t& before, int32_t& firstBefore, int32_t& last, bool& book);
  // Reads the unit's codes of one stored part (0..3) into words.
  virtual void ReadUnitWords(TLongIntArray& words, bool& error, int32_t part, int32_t& count);
  virtual void RecordHit(const TWordHit* hits, bool& error);
  virtual void GetScanRange(int32_t& first, int32_t& last);
  virtual bool UnitInList(const TProtoRefList& list) const;

  // The absolute number of the unit's first word (the start table's entry).
  int32_t WordStartOfVerse(int32_t verse, bool& error);
  // Adds the hit word at code position c (of the scan record) to word k of
  // the term's statistics; info is the record the statistics now hold.
  void RecordHitWord(TWdSequence* term, int32_t unitIndex, int32_t k, int32_t c, ScanDataRec& rec, int32_t span,
                     char letter, TWdStatInfo& info, bool& error);
  // One verse's codes, from the document's word cache when it has one.
  void ReadEntry(int32_t verse, TLongIntArray& words, bool& error, int32_t part, int32_t& count);
  // Sorted insertion (almost always an append).
  void AddHitVerse(int32_t verse);

  TParseUnit* fRoot = nullptr;
  TRefList* fRefList = nullptr;
  TTextList* fTextList = nullptr;
  TSearchRun& fRun;
  TSearchDocument* fDocument = nullptr;
  int32_t fScanOffset = 0;
  int32_t fUnit = -32767;
  int32_t fHitUnitCount = 0;
  std::vector<int16_t> fHitVerses;
  TVersion* fVersion = nullptr;
  std::unique_ptr<THitList> fHitList;
  bool fVerseTable = true;
  bool fSegmentMode = false;
  bool fUnresolved = false;
  // The document's mapped texts, whose paired words the statistics keep.
  std::vector<std::string> fMappedTexts;

 protected:
  void ScanUnits(bool& error);
  void RecordHitPositions(const TWordHit& hits, int32_t segmentOffset, bool& error);
  // One level of word hits: base is the unit's absolute start plus the
  // segment offset, itemOffset the statistics entry before the level's first.
  void RecordWordHits(const TWordHit& hits, int32_t base, int32_t segmentOffset, int32_t itemOffset, bool top,
                      std::set<std::tuple<int32_t, int32_t, char>>& seen, bool& error);
  // The clause terms' words of this unit go to the terms of their items.
  void MergeSubTermStatistics(ScanDataRec& rec, bool& error);
  // Segment mode: the unit is tested sentence by sentence.
  void ScanSegments(ScanDataRec& rec, ScanDataRec& segmentRec, bool& error, bool& stop);
  // A punctuation code holding a character that ends a sentence.
  bool EndsSentence(int32_t code) const;
  bool InRange(int32_t verse) const;
  const TLongIntArray* StartTable(bool& error);
  int32_t fStartCount = 0;
  ScanDataRec* fRecord = nullptr;
  int32_t fUnitIndex = 0;

 private:
  void EnsurePart(ScanDataRec& rec, int32_t part, bool& error);
  void AddMappedTextValues(int32_t c, TStatWords& stats, THitWordLinks& links, bool& error);
  std::unique_ptr<TMappedTextValues> fMappedTextValues;
  // The word offsets of the verses of unit fOffsetsUnit within it, from its first verse.
  int32_t fOffsetsUnit = -1;
  int32_t fOffsetsFirstVerse = 0;
  std::vector<int32_t> fVerseOffsets;
};

class TFinalChapParse : public TFinalParse {
 public:
  TFinalChapParse(TParseUnit* root, TRefList* refList, TTextList* textList, TSearchRun& run, bool& error);
  std::string ClassName() const override { return "TFinalChapParse"; }

  void SetUnit(int32_t unitIndex) override;
  bool UnitInRange() override;
  void PrepareUnits(bool& error) override;
  int32_t GetUnitBefore() const override;
  void GetUnitSpan(int32_t& before, int32_t& firstBefore, int32_t& last, bool& book) override;
  void ReadUnitWords(TLongIntArray& words, bool& error, int32_t part, int32_t& count) override;
  void RecordHit(const TWordHit* hits, bool& error) override;
  void GetScanRange(int32_t& first, int32_t& last) override;
  bool UnitInList(const TProtoRefList& list) const override;
  virtual int32_t GetUnitEnd() const;

  // (unit number, index of its first candidate), one per unit with candidates.
  std::vector<std::pair<int32_t, int32_t>> fUnitList;
  int32_t fUnitNumber = 0;
  int32_t fFirstScanVerse = 0;
  int32_t fLastScanVerse = 0;
  const TVsTable* fUnitTable = nullptr;
  bool fWholeUnits = false;
  bool fBookUnits = false;

 protected:
  // The last verse of unit n (0: the verse before the first).
  int32_t UnitEnd(int32_t n) const;
  int32_t UnitCount() const;
  int32_t UnitOfVerse(int32_t verse) const;
  void RecordWordSpan(int32_t absolute, int32_t span, int32_t& verseCursor, int32_t& lastRecorded, bool& error);
  void RecordNestedHits(const TWordHit& hits, int32_t& cursor, int32_t& lastRecorded, bool& error);
};

class TFinalBookParse : public TFinalChapParse {
 public:
  TFinalBookParse(TParseUnit* root, TRefList* refList, TTextList* textList, TSearchRun& run, bool& error);
  std::string ClassName() const override { return "TFinalBookParse"; }
};

// A pericope search: the evaluation's passages are the result; the pass
// hands the root's pericope arrays on with an empty hit list.
class TFinalPericopeParse : public TFinalParse {
 public:
  using TFinalParse::TFinalParse;
  std::string ClassName() const override { return "TFinalPericopeParse"; }
  // False without passages or without the root's pericope arrays.
  bool Run() override;
};

// The class for the document's scope.
std::unique_ptr<TFinalParse> CreateFinalParse(TParseUnit* root, TRefList* refList, TTextList* textList,
                                              TSearchRun& run, bool& error);
