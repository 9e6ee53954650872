#pragma once
// The tally of one search term: which distinct words its hits consist of, how
// often each was hit and where (unit and word position of every occurrence),
// kept in the word order below. The comparisons of hit-word records are shared
// with the search analyses, which sort and group hit words the same way.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/record.h"

class TLongIntArray;
class TPhraseWdArray;
class TWdStatInfoArray;
struct TWdStatInfo;

// Counts equal and entries 1..count equal.
bool SameIntArrays(int32_t count1, int32_t count2, const int32_t* array1, const int32_t* array2);
// Whether word list 1 sorts after word list 2; a list with count <= 0 is its
// single word.
bool PhraseWordsGreater(int32_t count1, int32_t count2, int32_t word1, int32_t word2, const int32_t* array1,
                        const int32_t* array2);
bool SameHitWords(const TWdStatInfo& a, const TWdStatInfo& b);
bool HitWordsGreater(const TWdStatInfo& a, const TWdStatInfo& b);
// Syntax word arrays: nil sorts first; group 0 compares every entry.
bool SameWordArrays(int32_t group, const TPhraseWdArray* array1, const TPhraseWdArray* array2);
bool WordArrayGreater(int32_t group, const TPhraseWdArray* array1, const TPhraseWdArray* array2);

class TStatWords : public TObj {
 public:
  static constexpr int32_t kLabelCount = 38;

  TStatWords(bool compareLemmas, bool compareTags, bool compareSyntax);
  ~TStatWords() override;
  std::string ClassName() const override { return "TStatWords"; }

  int32_t GetWordCount() const;
  // One occurrence of the word (numHits counts as 1) in unit at position.
  // The record's variant, phrase, MT and LXX words and syntax arrays are read,
  // not taken over.
  void AddOccurrence(const TWdStatInfo& word, int32_t unit, int32_t position);
  // Binary search; not found gives the index where the word belongs.
  void FindWord(const TWdStatInfo& probe, bool& found, int32_t& index) const;
  // Whether the probe sorts after entry n; same tells an equal entry.
  void CompareWithEntry(const TWdStatInfo& probe, int32_t n, bool& same, bool& greater) const;

  const TLongIntArray& UnitsOf(int32_t n) const { return *fUnits[static_cast<size_t>(n - 1)]; }
  const TLongIntArray& PositionsOf(int32_t n) const { return *fPositions[static_cast<size_t>(n - 1)]; }

  int32_t fLastIndex = 0;
  std::unique_ptr<TWdStatInfoArray> fWords;
  std::vector<std::unique_ptr<TLongIntArray>> fUnits;
  std::vector<std::unique_ptr<TLongIntArray>> fPositions;
  std::array<std::u16string, kLabelCount + 1> fElementLabels;  // 1-based
  bool fCompareLemmas = false;
  bool fCompareTags = false;
  bool fCompareSyntax = false;
};
