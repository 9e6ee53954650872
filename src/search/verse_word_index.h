#pragma once
// Word numbers of a unit against the code positions of its stored word
// streams: a word written over several codes (a divided word) stands at
// several positions, and non-word codes stand for no word.

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/typed_arrays.h"

class TVersion;
struct ScanDataRec;

struct TVerseWordIndex {
  // Entry n for word n: a code position, or -k for alternative list k.
  TLongIntArray fPositions;
  std::vector<std::unique_ptr<TLongIntArray>> fAlternatives;
  // Element 1 a word number, the further elements code positions attached to it.
  std::vector<std::unique_ptr<TLongIntArray>> fSpecials;
  const TVersion* fModule = nullptr;
  bool fSegmented = false;
  bool fMergedAlternatives = false;
  // The codes did not make sense (markers where no word can be); the scan
  // reports a module error.
  bool fDamaged = false;

  int32_t WordCount() const { return fPositions.Count(); }
  // The alternative list of word n, nil when it stands at one position.
  const TLongIntArray* AlternativesOf(int32_t word) const;
};

// Rebuilds the index for the codes first + 1 .. last of the primary stream.
void BuildVerseWordIndex(TVerseWordIndex& index, const ScanDataRec& rec, int32_t first, int32_t last);
// The same over a plain code array (positions first + 1 .. last).
void BuildVerseWordIndexFromCodes(TVerseWordIndex& index, const TLongIntArray& codes, int32_t first,
                                  int32_t last, bool part3Primary);
int32_t WordCodePosition(int32_t word, const TVerseWordIndex& index);
int32_t WordAtCodePosition(int32_t codePos, const TVerseWordIndex& index);
