#pragma once
// The scan record: the words of the current unit (verse, chapter or book) as
// the word-level test reads them, what the search needs loaded for each
// unit, and the progress of the scan.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/typed_arrays.h"

class TFinalParse;
class TProtoParseUnit;
class TScanHit;
class TSyntaxArray;
class TTagSet;
struct TTagCondition;
class TVersion;
class TWdSequence;
struct TSearchRun;
struct TVerseWordIndex;

struct ScanDataRec {
  // Progress.
  int32_t fStartTick = 0;
  int32_t fFirstIndex = 0;
  int32_t fSpan = 0;
  int32_t fLastReported = 0;
  bool fLargeScan = false;
  bool fCancelled = false;

  // Syntax matches of the current word (the first 32 are kept).
  int16_t fSyntaxMatchCount = 0;
  std::array<int16_t, 33> fSyntaxMatchPos{};
  std::array<int32_t, 33> fSyntaxMatchNode{};

  // The unit's syntax records (owned; see syntax/syntax_unit.h) and the
  // text's syntax-database kind.
  TSyntaxArray* fSyntaxNodes = nullptr;
  int32_t fSyntaxWordCount = 0;
  int16_t fSyntaxKind = 0;

  TFinalParse* fFinalParse = nullptr;
  TScanHit* fScanHit = nullptr;
  TSearchRun* fRun = nullptr;
  const TVersion* fVersion = nullptr;
  int32_t fWordCount = 0;
  int32_t fUnitWordCount = 0;
  int32_t fUnitIndex = 1;
  int32_t fCharCount = 0;
  int32_t fCharWordCount = 0;
  int32_t fWordOffset = 0;
  bool fTopLevelScan = true;

  // The unit's word codes by stored part; part 0 always exists.
  std::array<std::unique_ptr<TLongIntArray>, 4> fWords;
  TLongIntArray* fPrimaryWords = nullptr;

  // Needs of the search.
  bool fNeedPart0 = false;
  bool fNeedPart1 = false;
  bool fNeedPart2 = false;
  bool fNeedPart3 = false;
  bool fNeedCode17 = false;
  bool fNeedSyntax = false;
  bool fNeedInterText = false;

  // Text properties.
  bool fTagged = false;
  bool fTaggedAlt = false;
  bool fTaggedAltPart2 = false;
  bool fHasSyntax = false;
  bool fPart3Primary = false;
  bool fMergedAlternatives = false;

  // Per unit: the part was not read for this unit.
  std::array<bool, 4> fNotLoaded{};

  bool fCharCriteria = false;
  bool fHiliteCriteria = false;
  // The tag sets of the tree with a highlight criterion.
  std::vector<TTagSet*> fHighlightSlots;
  // The tag sets of the tree with a punctuation criterion.
  std::vector<TTagSet*> fCharSlots;
  bool fBracketTest = false;
  // The inter-text conditions of the tree, whose hits each unit maps anew.
  std::vector<TTagCondition*> fInterTextItems;

  // The unit's word index, built on the first scan of each unit.
  std::unique_ptr<TVerseWordIndex> fWordIndex;
  bool fWordIndexBuilt = false;
  // The module's codes could not be read as words.
  bool fDamaged = false;

  // Terms whose recorded words belong to another term's statistics (a
  // clause's inner term and the term of the item holding the clause), in
  // pairs: fSubTerms[i]'s words are merged into fSubTermParents[i] after
  // each unit. Borrowed from the tree when fTreeSubTerms, else owned.
  std::vector<TWdSequence*> fSubTerms;
  std::vector<TWdSequence*> fSubTermParents;
  bool fTreeSubTerms = false;

  ScanDataRec();
  ~ScanDataRec();
  ScanDataRec(const ScanDataRec&) = delete;
  ScanDataRec& operator=(const ScanDataRec&) = delete;
  // The index of the unit's words (built when first asked).
  const TVerseWordIndex& WordIndex();

  // The codes of a part (0..3); nil when the part is not kept.
  const TLongIntArray* Part(int32_t part) const {
    if (part < 0 || part > 3 || fNotLoaded[static_cast<size_t>(part)]) return nullptr;
    return fWords[static_cast<size_t>(part)].get();
  }
};

// Sets the needs from the tree, then the text properties and part arrays.
void InitScanRecord(ScanDataRec& rec, TFinalParse* finalParse, TProtoParseUnit* root, const TVersion* text,
                    TSearchRun* run, bool segments, bool& error);
// Loads unit index i through the final parse's unit reader.
void LoadScanUnit(ScanDataRec& rec, TFinalParse* finalParse, int32_t unitIndex, bool& error);
void ReleaseScanRecord(ScanDataRec& rec);
// The tree's clause items: each inner term with the term of its item.
void RegisterTreeSubTerms(ScanDataRec& rec, TProtoParseUnit* unit);
// The progress part for a scan of the units first + 1 .. last.
void InitScanProgress(ScanDataRec& rec, int32_t first, int32_t last);
// A scan has done `done` of the `total` words (or candidates) of unit
// unitIndex; a due report goes to the run's progress sink. False when the
// sink cancelled (the record's cancelled flag is then set).
bool ReportScanProgress(ScanDataRec& rec, int32_t done, int32_t total, int32_t unitIndex, bool force);
