#include "search/verse_word_index.h"

#include "modules/text/version.h"
#include "search/scan_record.h"

const TLongIntArray* TVerseWordIndex::AlternativesOf(int32_t word) const {
  const int32_t entry = fPositions.Get(word);
  if (entry >= 0) return nullptr;
  const size_t k = static_cast<size_t>(-entry);
  return k >= 1 && k <= fAlternatives.size() ? fAlternatives[k - 1].get() : nullptr;
}

namespace {

bool IsEnd(const TVersion* module, int32_t code) {
  return module != nullptr ? module->IsEndWordCode(code) : code == -1;
}

bool IsSpecial(const TVersion* module, int32_t code) {
  return module != nullptr ? module->IsSpecialWordCode(code) : code < -99;
}

}  // namespace

void BuildVerseWordIndexFromCodes(TVerseWordIndex& index, const TLongIntArray& codes, int32_t first, int32_t last,
                                  bool part3Primary) {
  const TVersion* module = index.fModule;
  index.fPositions.Truncate(0);
  index.fAlternatives.clear();
  index.fSpecials.clear();
  index.fDamaged = false;
  last = std::min(last, codes.Count());
  auto newList = [&index]() {
    index.fAlternatives.push_back(std::make_unique<TLongIntArray>(4));
    return index.fAlternatives.back().get();
  };
  int32_t p = first + 1;
  while (p <= last) {
    const int32_t c = codes.Get(p);
    if (IsEnd(module, c)) {
      const int32_t wordCount = index.fPositions.Count();
      if (!index.fMergedAlternatives) {
        if (p + 1 <= last && IsSpecial(module, codes.Get(p + 1))) {
          auto special = std::make_unique<TLongIntArray>(3);
          special->Add(wordCount + 1);
          special->Add(p + 1);
          if (p + 2 <= last) special->Add(p + 2);
          index.fSpecials.push_back(std::move(special));
          p += 3;
          continue;
        }
        TLongIntArray* list = newList();
        for (;;) {
          if (p + 1 > last) break;
          list->Add(p + 1);
          ++p;
          if (p >= last) break;
          ++p;
          if (!IsEnd(module, codes.Get(p))) {
            list->Add(p);
            break;
          }
        }
        if (list->Count() == 0) {
          index.fAlternatives.pop_back();
        } else {
          index.fPositions.Add(-static_cast<int32_t>(index.fAlternatives.size()));
        }
        ++p;
        continue;
      }
      // Merged alternatives: the markers attach the words before them.
      int32_t n = 0;
      while (p + n <= last && IsEnd(module, codes.Get(p + n))) ++n;
      int32_t s = 0;
      if (part3Primary)
        while (p - s - 1 > first && codes.Get(p - s - 1) == -3) ++s;
      int32_t lastPos = p + n;
      int32_t b = s + wordCount - (n - 1);
      // Markers must follow as many words of this unit as they join; markers
      // opening a unit have nothing to attach to.
      if (p - n <= first || b < 1 || b > wordCount) {
        index.fDamaged = true;
        p += n;
        continue;
      }
      int32_t c2 = 0;
      for (int32_t j = p - n; j <= p - 1; ++j) {
        TLongIntArray* list = newList();
        list->Add(j);
        if (lastPos <= last) list->Add(lastPos);
        index.fPositions.Put(-static_cast<int32_t>(index.fAlternatives.size()), b);
        c2 = codes.Get(lastPos + 1);
        if (j < p - 1 && IsEnd(module, c2)) lastPos += 2;
        ++b;
        if (b > index.fPositions.Count() + 1) break;
      }
      while (lastPos + 1 <= last && IsEnd(module, c2)) {
        if (lastPos + 2 <= last) index.fAlternatives.back()->Add(lastPos + 2);
        c2 = codes.Get(lastPos + 3);
        lastPos += 2;
      }
      p = lastPos + 1;
      continue;
    }
    if (!IsSpecial(module, c) && !(part3Primary && c == -3)) index.fPositions.Add(p);
    ++p;
  }
}

void BuildVerseWordIndex(TVerseWordIndex& index, const ScanDataRec& rec, int32_t first, int32_t last) {
  index.fModule = rec.fVersion;
  index.fMergedAlternatives = rec.fMergedAlternatives;
  const bool part3 = rec.fPart3Primary && rec.fPrimaryWords == rec.Part(3);
  index.fSegmented = part3 && (rec.Part(0) != nullptr || rec.Part(1) != nullptr || rec.Part(2) != nullptr);
  if (rec.fPrimaryWords == nullptr) {
    index.fPositions.Truncate(0);
    return;
  }
  BuildVerseWordIndexFromCodes(index, *rec.fPrimaryWords, first, last, part3);
}

int32_t WordCodePosition(int32_t word, const TVerseWordIndex& index) {
  if (word < 1 || word > index.WordCount()) return 0;
  const int32_t entry = index.fPositions.Get(word);
  if (entry > 0) return entry;
  const TLongIntArray* list = index.AlternativesOf(word);
  return list != nullptr ? list->Get(1) : 0;
}

int32_t WordAtCodePosition(int32_t codePos, const TVerseWordIndex& index) {
  const int32_t count = index.WordCount();
  for (int32_t w = 1; w <= count; ++w) {
    const int32_t entry = index.fPositions.Get(w);
    if (entry == codePos) return w;
    if (entry > 0 && entry >= codePos) return entry > codePos ? std::max(w - 1, 1) : w;
    if (entry < 0) {
      const TLongIntArray* list = index.AlternativesOf(w);
      if (list != nullptr) {
        if (list->Contains(codePos)) return w;
        if (list->Get(1) > codePos) return std::max(w - 1, 1);
      }
    }
  }
  return count;
}
