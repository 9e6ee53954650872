#include "windows/search/word_stats.h"

#include <algorithm>

#include "foundation/typed_arrays.h"
#include "panes/browse/word_stat_arrays.h"

bool SameIntArrays(int32_t count1, int32_t count2, const int32_t* array1, const int32_t* array2) {
  if (count1 != count2) return false;
  for (int32_t k = 0; k < count1; ++k)
    if (array1[k] != array2[k]) return false;
  return true;
}

bool PhraseWordsGreater(int32_t count1, int32_t count2, int32_t word1, int32_t word2, const int32_t* array1,
                        const int32_t* array2) {
  if (count1 > 0 && count2 > 0) {
    for (int32_t k = 0; k < std::min(count1, count2); ++k)
      if (array1[k] != array2[k]) return array1[k] > array2[k];
    return count1 > count2;
  }
  if (count2 > 0) return array2[0] == word1 ? false : word1 > array2[0];
  return array1[0] == word2 ? true : array1[0] > word2;
}

namespace {

bool SameWords(const TWdStatInfo& a, const TWdStatInfo& b) {
  if (a.numPhraseWds > 0 || b.numPhraseWds > 0)
    return SameIntArrays(a.numPhraseWds, b.numPhraseWds, a.phraseWds.data(), b.phraseWds.data());
  return a.Word == b.Word;
}

int32_t Clamped(int32_t count, size_t capacity) {
  return std::clamp<int32_t>(count, 0, static_cast<int32_t>(capacity));
}

}  // namespace

bool SameHitWords(const TWdStatInfo& a, const TWdStatInfo& b) {
  if (a.numVariants != b.numVariants) return false;
  const int32_t v = Clamped(a.numVariants, a.variantWds.size());
  if (!SameIntArrays(v, v, a.variantWds.data(), b.variantWds.data())) return false;
  return SameWords(a, b);
}

bool HitWordsGreater(const TWdStatInfo& a, const TWdStatInfo& b) {
  if (a.numVariants != b.numVariants) return a.numVariants > b.numVariants;
  if (SameWords(a, b)) {
    const int32_t v = Clamped(a.numVariants, a.variantWds.size());
    for (int32_t k = 0; k < v; ++k)
      if (a.variantWds[k] != b.variantWds[k]) return a.variantWds[k] > b.variantWds[k];
    return false;
  }
  if (a.numPhraseWds > 0 || b.numPhraseWds > 0)
    return PhraseWordsGreater(Clamped(a.numPhraseWds, a.phraseWds.size()), Clamped(b.numPhraseWds, b.phraseWds.size()),
                              a.Word, b.Word, a.phraseWds.data(), b.phraseWds.data());
  return a.Word > b.Word;
}

bool SameWordArrays(int32_t group, const TPhraseWdArray* array1, const TPhraseWdArray* array2) {
  if (array1 == nullptr || array2 == nullptr) return array1 == array2;
  return array1->RecordsEqual(*array2, group);
}

bool WordArrayGreater(int32_t group, const TPhraseWdArray* array1, const TPhraseWdArray* array2) {
  if (array1 == nullptr) return false;
  if (array2 == nullptr) return true;
  return array1->RecordGreater(*array2, group);
}

TStatWords::TStatWords(bool compareLemmas, bool compareTags, bool compareSyntax)
    : fWords(std::make_unique<TWdStatInfoArray>(10)),
      fCompareLemmas(compareLemmas),
      fCompareTags(compareTags),
      fCompareSyntax(compareSyntax) {}

TStatWords::~TStatWords() = default;

int32_t TStatWords::GetWordCount() const { return fWords->GetCount(); }

void TStatWords::CompareWithEntry(const TWdStatInfo& probe, int32_t n, bool& same, bool& greater) const {
  TWdStatInfo entry;
  fWords->GetInfo(n, entry);
  same = true;
  greater = false;
  auto differ = [&](bool isGreater) {
    same = false;
    greater = isGreater;
  };
  if (!SameHitWords(probe, entry)) {
    differ(HitWordsGreater(probe, entry));
  } else if (fCompareLemmas && probe.Lex != entry.Lex) {
    differ(probe.Lex > entry.Lex);
  } else if ((fCompareLemmas || fCompareTags) && probe.Tag != entry.Tag) {
    differ(probe.Tag > entry.Tag);
  } else if (probe.nullHitChar != entry.nullHitChar) {
    differ(probe.nullHitChar > entry.nullHitChar);
  } else if (fCompareSyntax && probe.Syntax != entry.Syntax) {
    differ(probe.Syntax > entry.Syntax);
  } else if (probe.syntaxLength != entry.syntaxLength) {
    differ(probe.syntaxLength > entry.syntaxLength);
  } else {
    const int32_t p = Clamped(probe.numPairedWds, probe.pairedWdsA.size());
    const int32_t e = Clamped(entry.numPairedWds, entry.pairedWdsA.size());
    if (!SameIntArrays(p, e, probe.pairedWdsA.data(), entry.pairedWdsA.data())) {
      differ(PhraseWordsGreater(p, e, probe.Word, entry.Word, probe.pairedWdsA.data(), entry.pairedWdsA.data()));
    } else if (!SameIntArrays(p, e, probe.pairedWdsB.data(), entry.pairedWdsB.data())) {
      differ(PhraseWordsGreater(p, e, probe.Word, entry.Word, probe.pairedWdsB.data(), entry.pairedWdsB.data()));
    } else if (!SameWordArrays(0, probe.groupWdsA, entry.groupWdsA)) {
      differ(WordArrayGreater(0, probe.groupWdsA, entry.groupWdsA));
    } else if (!SameWordArrays(0, probe.groupWdsB, entry.groupWdsB)) {
      differ(WordArrayGreater(0, probe.groupWdsB, entry.groupWdsB));
    }
  }
  FreeWdStatGroupArrays(entry);
}

void TStatWords::FindWord(const TWdStatInfo& probe, bool& found, int32_t& index) const {
  const int32_t count = GetWordCount();
  // Plain lower-bound search: the first entry the probe does not sort after.
  int32_t low = 1, high = count + 1;
  found = false;
  while (low < high) {
    const int32_t mid = low + (high - low) / 2;
    bool same = false, greater = false;
    CompareWithEntry(probe, mid, same, greater);
    if (same) {
      found = true;
      index = mid;
      return;
    }
    if (greater) low = mid + 1;
    else high = mid;
  }
  index = low;
}

void TStatWords::AddOccurrence(const TWdStatInfo& word, int32_t unit, int32_t position) {
  TWdStatInfo record = word;
  record.numHits = 1;
  record.resultNum = 0;
  bool found = false;
  int32_t n = 1;
  FindWord(record, found, n);
  if (found) {
    fWords->SetTag2IfEmpty(record.Tag2, n);
    fWords->SetLex2IfEmpty(record.Lex2, n);
    TLongIntArray& units = *fUnits[static_cast<size_t>(n - 1)];
    TLongIntArray& positions = *fPositions[static_cast<size_t>(n - 1)];
    if (fCompareSyntax) {
      // The occurrences of a unit are appended together; look in its run only.
      int32_t k = 1;
      while (k <= units.Count() && units.Get(k) != unit) ++k;
      for (; k <= units.Count() && units.Get(k) == unit; ++k) {
        if (positions.Get(k) == position) {
          fLastIndex = n;
          return;
        }
      }
    }
    fWords->IncNumHits(n);
    units.Add(unit);
    positions.Add(position);
  } else {
    fWords->Insert(record, n);
    auto units = std::make_unique<TLongIntArray>();
    units->Add(unit);
    auto positions = std::make_unique<TLongIntArray>();
    positions->Add(position);
    fUnits.insert(fUnits.begin() + (n - 1), std::move(units));
    fPositions.insert(fPositions.begin() + (n - 1), std::move(positions));
  }
  fLastIndex = n;
}
