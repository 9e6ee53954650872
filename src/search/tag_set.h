#pragma once
// One word slot of a search term: up to six conditions that a single word of
// the text must meet together, and what the slot's last match found.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/obj.h"
#include "foundation/typed_arrays.h"

class TVersion;
class TWdGroup;
class TWdSequence;
class TWordHit;
struct ScanDataRec;

inline constexpr int16_t kMaxSlotConditions = 6;

// Condition codes of a word slot.
inline constexpr int16_t kCondInflected = -1;
inline constexpr int16_t kCondLexical = -2;
inline constexpr int16_t kCondThirdList = -3;
inline constexpr int16_t kCondPunctuation = -10;
inline constexpr int16_t kCondInterText = -15;
inline constexpr int16_t kCondSyntax = -100;
inline constexpr int16_t kCondKeyNumber = 17;
inline constexpr int16_t kCondTagPattern = 22;
inline constexpr int16_t kCondTagName = 23;

struct TTagCondition {
  int16_t code = 0;
  TWdGroup* group = nullptr;  // owned by the slot
  bool negated = false;
  bool extra = false;
  // Verse-level evaluation: the condition's look-up was given up (too many forms).
  bool frequent = false;
  // A highlight-style condition.
  bool special = false;
  // The group's word numbers, sorted, built on the first word test.
  std::vector<int32_t> sorted;
  bool sortedBuilt = false;
};

class TTagSet : public TObj {
 public:
  TTagSet();
  ~TTagSet() override;
  std::string ClassName() const override { return "TTagSet"; }

  // Takes the group over; the seventh condition is refused with error 41.
  void AddGroup(int16_t code, TWdGroup* group, int16_t& error, bool extra, bool negated);
  // 1-based; nil outside 1..count.
  TTagCondition* Condition(int32_t n);
  const TTagCondition* Condition(int32_t n) const;
  void SwapConditions(int32_t a, int32_t b);

  // Whether the word at the code position meets every condition.
  // alternatives: the positions of a word written over several codes, or nil.
  bool MatchWord(int32_t codePos, int16_t slot, ScanDataRec& rec, const TLongIntArray* alternatives,
                 TWdSequence* term, const TVersion* module, bool segments);
  // The word's further segments (part-3 codes -3 after it), counting itself.
  int32_t CountSegments(const ScanDataRec& rec, int32_t codePos, bool force) const;

  int16_t fCount = 0;
  int16_t fFirstCounter = 0;
  int16_t fSecondCounter = 0;
  int16_t fThirdCounter = 0;
  int16_t fSyntaxLevel = 0;
  int16_t fMatchedLevel = 0;
  int16_t fSyntaxHitCount = 0;
  int16_t fMatchedPosition = 0;
  int32_t fPlaceFrom = 0;
  int32_t fPlaceTo = 0;
  int32_t fMatchedWord = 0;
  int32_t fMatchedAlternative = 0;
  std::array<TTagCondition, kMaxSlotConditions> fConditions;
  std::array<int16_t, 32> fSyntaxHitLevels{};
  std::array<int32_t, 32> fSyntaxHitSpans{};
  std::unique_ptr<TIntArray> fFirstPositions;
  std::unique_ptr<TIntArray> fSecondPositions;
  // The highlight criterion's matches in the current unit: code positions,
  // ascending (a book unit passes 16 bits).
  std::vector<int32_t> fHighlightPositions;
  // The punctuation criterion's characters in the current unit: the code
  // positions of the words they belong to, ascending, one per character.
  std::vector<int32_t> fCharPositions;
  std::unique_ptr<TLongIntArray> fExtraMatches;
  std::unique_ptr<TWordHit> fReferenceHits;
  std::unique_ptr<TWordHit> fSyntaxHits;
  char fLastSyntaxElement = ' ';
  bool fPlaceNegated = false;
  bool fColumnNegated = false;
  bool fCoarseWithClause = false;
  bool fCoarseWithoutClause = false;
  bool fAtLastSyntaxWord = false;

 private:
  bool MatchConditions(int32_t codePos, int32_t segments, const ScanDataRec& rec,
                       const TLongIntArray* alternatives, const TVersion* module);
};

// The word-list test of one condition at a code position of the unit.
bool TestWordListCondition(TTagCondition& condition, const ScanDataRec& rec, const TVersion* module,
                           int32_t position);
// Which stored part a condition code reads (0 text words, 1 tags and key
// numbers, 2 lexical forms, 3 the third list).
int32_t PartOfCondition(int16_t code);
