#pragma once
// The word-level test of a unit: each leaf's scan hit finds where its term
// matches in the scan record, and the tree's nodes combine their operands'
// hits with their functions.

#include <cstdint>
#include <memory>

#include "foundation/obj.h"

class TFinalParse;
class TFunction;
class TParseUnit;
class TTextList;
class TVersion;
class TWdSequence;
class TWordHit;
struct ScanDataRec;
struct TVerseWordIndex;

class TScanHit : public TObj {
 public:
  TScanHit(TParseUnit* node, TFinalParse* owner, TTextList* textList, const TVersion* version);
  ~TScanHit() override;
  std::string ClassName() const override { return "TScanHit"; }

  // Fills fHits for the unit in the record.
  void Scan(ScanDataRec& rec);
  // Word positions of the unit less the non-word codes at its ends.
  int32_t CountUnitWords(const ScanDataRec& rec, const TFunction* parent) const;
  virtual void AdjustHits() {}

  TParseUnit* fNode = nullptr;
  TFinalParse* fScanOwner = nullptr;
  TTextList* fTextList = nullptr;
  const TVersion* fVersion = nullptr;
  std::unique_ptr<TWordHit> fHits;

 private:
  void PhraseScan(ScanDataRec& rec, TWdSequence& term, const TVerseWordIndex& index);
  // A phrase of which up to the term's allowance of words may be missing.
  void ApproximatePhraseScan(ScanDataRec& rec, TWdSequence& term, const TVerseWordIndex& index);
  // The sets of words of another window's phrases, in order or in any order.
  void WordSetScan(ScanDataRec& rec, TWdSequence& term, const TVerseWordIndex& index);
};

// Chapter and book units: hit positions count from the unit's first word.
class TBkChapScanHit : public TScanHit {
 public:
  using TScanHit::TScanHit;
  std::string ClassName() const override { return "TBkChapScanHit"; }
  void AdjustHits() override;
};

// Appends the term's hit (its slots' matched words) to the word hits.
void AddTermHits(TWordHit& hits, TWdSequence* term, const TVerseWordIndex& index, int32_t wordOffset,
                 int32_t wordCount);
// Moves every hit position by delta (negative positions away from zero).
void ShiftWordHits(TWordHit& hits, int32_t delta);

// True when the unit holds in the current unit of text; its hits are then filled.
bool ScanUnit(TParseUnit* unit, ScanDataRec& rec, TFinalParse* finalParse, TFunction* parentFunction, bool& stop);
// Sets the needs of the scan record from the tree (never clears one).
void CollectDataNeeds(TParseUnit* unit, ScanDataRec& rec);
