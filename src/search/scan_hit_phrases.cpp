// The scans of the two phrase kinds that are not matched word by word: a
// phrase of which some words may be missing, and the phrases of another
// window as sets of words (in order, or in any order inside a window).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "search/scan_hit.h"
#include "search/scan_record.h"
#include "search/search_context.h"
#include "search/search_term.h"
#include "search/tag_set.h"
#include "search/verse_word_index.h"
#include "search/word_hit.h"

namespace {

// One found word of a hit: its place among the unit's words and its code position.
struct TFoundWord {
  int32_t word = 0;
  int32_t codePos = 0;
};

void AppendHit(TWordHit& hits, TWdSequence* term, const std::vector<TFoundWord>& found) {
  if (found.empty()) return;
  THitEntry e;
  e.fromWdSequence = term;
  e.hitPos = found.front().word;
  e.absHitPos = found.front().codePos;
  e.deltaHit = found.back().word - found.front().word;
  const auto count = std::min<size_t>(found.size(), kMaxHitWords);
  e.numWdHits = static_cast<int32_t>(count);
  for (size_t k = 0; k < count; ++k) e.wdHits[k] = found[k].codePos;
  hits.AppendEntry(e);
}

bool Cancelled(ScanDataRec& rec) {
  if (rec.fRun != nullptr && rec.fRun->CancelRequested()) rec.fCancelled = true;
  return rec.fCancelled;
}

// The stored part a word kind reads: 3 the third list, 2 lexical forms, 1 key numbers, else 0.
int32_t PartOfKind(int16_t kind) {
  switch (kind) {
    case kCondThirdList: return 3;
    case kCondLexical: return 2;
    case kCondKeyNumber: return 1;
    default: return 0;
  }
}

}  // namespace

void TScanHit::ApproximatePhraseScan(ScanDataRec& rec, TWdSequence& term, const TVerseWordIndex& index) {
  const int32_t items = term.fNumTagSets;
  const int32_t allowance = std::max<int32_t>(term.fMaxSkipped, 0);
  const int32_t words = index.WordCount();
  std::vector<TFoundWord> run;
  int32_t p = 1;
  while (p <= words) {
    if ((p & 255) == 0 && Cancelled(rec)) return;
    // The run starts with the first of items 1 .. allowance + 1 that the word meets.
    int32_t first = 0;
    for (int32_t k = 1; k <= std::min(allowance + 1, items) && first == 0; ++k)
      if (term.MatchSlot(p, static_cast<int16_t>(k), &term, nullptr, rec, index)) first = k;
    if (first == 0) {
      ++p;
      continue;
    }
    run.assign(1, {p, WordCodePosition(p, index)});
    int32_t misses = first - 1;
    int32_t last = first;
    int32_t q = p;
    auto done = [&] { return last == items || static_cast<int32_t>(run.size()) + allowance >= items; };
    while (!done() && misses <= allowance && q < words) {
      ++q;
      int32_t matched = 0;
      for (int32_t k = last + 1; k <= items && matched == 0; ++k)
        if (term.MatchSlot(q, static_cast<int16_t>(k), &term, nullptr, rec, index)) matched = k;
      if (matched == 0) {
        ++misses;
        continue;
      }
      // Items passed over on the way count as missing.
      misses += matched - last - 1;
      last = matched;
      run.push_back({q, WordCodePosition(q, index)});
    }
    if (misses <= allowance && done()) {
      AppendHit(*fHits, &term, run);
      p = q + 1;
    } else {
      ++p;
    }
  }
}

void TScanHit::WordSetScan(ScanDataRec& rec, TWdSequence& term, const TVerseWordIndex& index) {
  const int32_t setSize = term.fPhraseLength;
  const int32_t sets = term.fNumPhrases;
  if (setSize < 1 || sets < 1 || !term.fPhrases || term.fPhrases->Count() < sets * setSize || fVersion == nullptr)
    return;
  const int32_t part = PartOfKind(term.fPhraseWordKind);
  const TLongIntArray* codes = rec.Part(part);
  const TLongIntArray* part0 = rec.Part(0);
  if (codes == nullptr) return;
  // The unit's words in the term's part, in order.
  std::vector<int32_t> unitWords;
  std::vector<int32_t> unitPos;
  const int32_t listSize = fVersion->fTextWords ? fVersion->fTextWords->GetCount() : 0;
  const int32_t last = std::min(rec.fWordCount, codes->Count());
  for (int32_t c = 1; c <= last; ++c) {
    int32_t word = 0;
    if (part == 0) {
      bool isEnd = false, isSpecial = false;
      word = fVersion->ClassifyWordCode(listSize, codes->Get(c), isEnd, isSpecial);
      if (isEnd || isSpecial) word = 0;
    } else {
      word = std::abs(codes->Get(c));
      // Outside the key numbers, a position whose word is a marker holds no word.
      if (part != 1 && part0 != nullptr && c <= part0->Count() &&
          (fVersion->IsEndWordCode(part0->Get(c)) || fVersion->IsSpecialWordCode(part0->Get(c))))
        word = 0;
    }
    if (word <= 0) continue;
    unitWords.push_back(word);
    unitPos.push_back(c);
  }
  const auto n = static_cast<int32_t>(unitWords.size());
  if (n == 0) return;
  const int32_t allowance = std::max<int32_t>(term.fPhraseMaxMissing, 0);
  const int32_t span = std::max<int32_t>(term.fPhraseWindow, setSize);
  std::unordered_set<int32_t> common;
  for (int32_t k = 1; k <= std::min<int32_t>(term.fNumStopWords, 32); ++k) common.insert(term.fStopWords[static_cast<size_t>(k)]);

  // The tested words as a phrase over the whole unit: each next word after the
  // one before, the last within the distance of the first (consecutive when
  // the whole window is tested).
  auto phraseTest = [&](const std::vector<int32_t>& tested, int32_t leftOut) {
    const auto items = static_cast<int32_t>(tested.size());
    if (items == 0) return;
    int32_t counted = 0;
    for (int32_t w : tested)
      if (w == 0 || common.count(w) != 0) ++counted;
    // A phrase made mostly of common words says nothing.
    if (std::lround(counted / 0.6) >= items) return;
    const bool loose = items < span || leftOut > 0;
    const int32_t distance = span - leftOut - 1;
    std::vector<TFoundWord> found;
    for (int32_t i = 0; i + items <= n; ++i) {
      if (unitWords[static_cast<size_t>(i)] != tested[0]) continue;
      found.assign(1, {i + 1, unitPos[static_cast<size_t>(i)]});
      int32_t at = i;
      bool ok = true;
      for (int32_t k = 1; k < items && ok; ++k) {
        int32_t next = at + 1;
        if (loose) {
          while (next < n && next - i <= distance && unitWords[static_cast<size_t>(next)] != tested[static_cast<size_t>(k)])
            ++next;
          ok = next < n && next - i <= distance;
        } else {
          ok = next < n && unitWords[static_cast<size_t>(next)] == tested[static_cast<size_t>(k)];
        }
        if (ok) {
          at = next;
          found.push_back({next + 1, unitPos[static_cast<size_t>(next)]});
        }
      }
      if (ok) {
        // Hit positions count among the words of the index.
        for (TFoundWord& f : found) f.word = WordAtCodePosition(f.codePos, index);
        AppendHit(*fHits, &term, found);
      }
    }
  };

  // A set is tested only when enough of its words stand in the unit: a table
  // of thousands of phrases is checked against every unit of a book.
  const std::unordered_set<int32_t> present(unitWords.begin(), unitWords.end());
  std::vector<int32_t> set(static_cast<size_t>(setSize));
  std::vector<int32_t> tested;
  for (int32_t s = 1; s <= sets; ++s) {
    if ((s & 255) == 0 && Cancelled(rec)) return;
    int32_t misses = 0;
    for (int32_t k = 0; k < setSize; ++k) {
      set[static_cast<size_t>(k)] = term.fPhrases->Get((s - 1) * setSize + k + 1);
      if (present.count(set[static_cast<size_t>(k)]) == 0) ++misses;
    }
    if (misses > allowance) continue;
    if (term.fPhrasePlus) {
      // Any order: the set words that occur in a window of the unit's words.
      for (int32_t i = 0; i + setSize <= n || (i == 0 && n < setSize); ++i) {
        tested.clear();
        for (int32_t j = i; j < std::min(i + setSize, n); ++j)
          if (std::find(set.begin(), set.end(), unitWords[static_cast<size_t>(j)]) != set.end())
            tested.push_back(unitWords[static_cast<size_t>(j)]);
        if (static_cast<int32_t>(tested.size()) >= setSize - allowance) phraseTest(tested, 0);
        if (n < setSize) break;
      }
      continue;
    }
    // In order: the set's words one after the other, the first k counted as missing.
    for (int32_t skipped = 0; skipped <= allowance; ++skipped) {
      tested.clear();
      int32_t missing = skipped;
      int32_t from = 0;
      for (int32_t k = skipped; k < setSize; ++k) {
        const auto it = std::find(unitWords.begin() + from, unitWords.end(), set[static_cast<size_t>(k)]);
        if (it == unitWords.end()) {
          ++missing;
          continue;
        }
        tested.push_back(*it);
        from = static_cast<int32_t>(it - unitWords.begin()) + 1;
      }
      if (missing <= allowance) {
        phraseTest(tested, missing);
        break;
      }
    }
  }
}
