#include "highlights/marks/tagged_diff.h"

#include <algorithm>
#include <cstdlib>

#include "text/scripts/greek_chars.h"
#include "text/scripts/hebrew_chars.h"

namespace {

constexpr int16_t kTaggedGreek = 2, kTaggedHebrew = 3;

bool StartsWithEither(const std::string& s, char upper) {
  return !s.empty() && (s[0] == upper || s[0] == upper + 32);
}

bool IsEitherCase(char c, char upper) { return c == upper || c == upper + 32; }

// A string that stands for a word before the verse's fourth: never empty.
const std::string kBlankWord = " ";

class TTaggedCompare {
 public:
  // A's words offset + 1 .. offset + countA against B's words 1 .. countB.
  TTaggedCompare(const TTaggedVerse& a, int32_t offset, int32_t countA, const TTaggedVerse& b, int32_t countB,
                 const TDiffOptions& o)
      : fA(a), fB(b), fOptions(o), fNormalize(TaggedCompareNormalizes(a.language, o)),
        fMinLength(o.mode == 3 ? 2 : 1), fOffset(offset), fCountA(countA), fCountB(countB) {
    // Each word is normalised once; the agreement search compares pairs many times.
    fNormA.reserve(static_cast<size_t>(std::max(countA, 0)) + 1);
    fNormB.reserve(static_cast<size_t>(std::max(countB, 0)) + 1);
    fNormA.emplace_back();
    fNormB.emplace_back();
    for (int32_t n = 1; n <= countA; ++n) fNormA.push_back(Norm(A(n)));
    for (int32_t n = 1; n <= countB; ++n) fNormB.push_back(Norm(B(n)));
  }

  void Run(TDiffHiliteArray& marks);

 private:
  std::string Norm(const std::string& s) const {
    std::string n = s;
    if (fNormalize) NormalizeTagString(n, fA.language, fOptions);
    return n;
  }
  // The normalised words (the words themselves when not normalising); empty past the counts.
  const std::string& NA(int32_t n) const { return n >= 1 && n <= fCountA ? fNormA[static_cast<size_t>(n)] : Empty(); }
  const std::string& NB(int32_t n) const { return n >= 1 && n <= fCountB ? fNormB[static_cast<size_t>(n)] : Empty(); }
  // Word ia of A against word jb of B.
  bool Equal(int32_t ia, int32_t jb) const { return A(ia) == B(jb) || (fNormalize && NA(ia) == NB(jb)); }
  bool Matches(int32_t ia, int32_t jb) const {
    if (A(ia).empty() && !fNormalize) return false;
    if (!Equal(ia, jb)) return false;
    return static_cast<int32_t>(NA(ia).size()) > fMinLength;
  }
  const std::string& A(int32_t n) const { return n >= 1 && n <= fCountA ? fA.Word(n + fOffset) : Empty(); }
  const std::string& B(int32_t n) const { return n >= 1 && n <= fCountB ? fB.Word(n) : Empty(); }
  static const std::string& Empty() {
    static const std::string kEmpty;
    return kEmpty;
  }
  // A's word by its number in the whole verse.
  const std::string& AInVerse(int32_t n) const { return fA.Word(n); }
  // A's word position table, by A's word number within the segment.
  int32_t Map(int32_t n) const { return fA.WordEnd(n + fOffset); }
  int32_t MapLast() const { return fA.WordEnd(static_cast<int32_t>(fA.wordEnds.size())); }

  // Moves i and shift to where the texts meet again; true for an addition.
  bool FindResync(int32_t& i, int32_t& shift);
  bool EndsDiffer(int32_t i, int32_t shift, bool segmentRule) const;
  // A zero-length mark moved next to the words around the gap.
  void PlaceOmission(int32_t i, int32_t j, int32_t& start, int32_t& stop, bool& addition) const;

  const TTaggedVerse& fA;
  const TTaggedVerse& fB;
  const TDiffOptions& fOptions;
  bool fNormalize;
  int32_t fMinLength;
  int32_t fOffset;
  int32_t fCountA;
  int32_t fCountB;
  std::vector<std::string> fNormA;  // index 0 unused
  std::vector<std::string> fNormB;
};

bool TTaggedCompare::FindResync(int32_t& i, int32_t& shift) {
  const int32_t leftA = fCountA - i, leftB = fCountB - (i + shift);
  int32_t a = 1, b = 1, oldB = 0, oldA = 0;
  int32_t bestK = -1, bestL = -1;
  bool exhaustedA = false, exhaustedB = false;
  while (true) {
    if (a >= leftA) a = std::max(0, leftA), exhaustedA = true;
    if (b >= leftB) b = std::max(0, leftB), exhaustedB = true;
    for (int32_t k = 0; k <= a; ++k)
      for (int32_t l = k <= oldA ? oldB + 1 : 0; l <= b; ++l) {
        if (k == 0 && l == 0) continue;
        if (!Matches(i + k, i + shift + l)) continue;
        if (bestK < 0 || std::abs(k - l) < std::abs(bestK - bestL)) bestK = k, bestL = l;
      }
    if (bestK >= 0 || (exhaustedA && exhaustedB)) break;
    oldA = a, oldB = b;
    ++a, ++b;
  }
  if (bestK < 0) {
    i += a + 1;
    shift += b - a;
    return false;
  }
  int32_t k = bestK, l = bestL;
  // Back over words that agree just before the match.
  while (k > 0 && l > 0 && Equal(i + k - 1, i + shift + l - 1)) --k, --l;
  i += k;
  shift += l - k;
  return l == 0 && !(exhaustedA && exhaustedB);
}

bool TTaggedCompare::EndsDiffer(int32_t i, int32_t shift, bool segmentRule) const {
  if (i <= fCountA || i + shift <= fCountB) return true;
  int32_t ia = std::max(1, i - 1), ib = std::max(1, i + shift - 1);
  if (segmentRule) return !A(ia).empty() && !B(ib).empty();
  while (ia > 1 && A(ia).empty()) --ia;
  while (ib > 1 && B(ib).empty()) --ib;
  std::string x = A(ia), y = B(ib);
  if (fNormalize) {
    NormalizeTagString(x, fA.language, fOptions);
    NormalizeTagString(y, fA.language, fOptions);
  }
  return x != y;
}

void TTaggedCompare::PlaceOmission(int32_t i, int32_t j, int32_t& start, int32_t& stop, bool& addition) const {
  while (i > 2 && A(i - 1).empty()) --i;
  while (j > 2 && B(j - 1).empty()) --j;
  const int32_t k = i >= fCountA ? 2 : 3;
  const std::string& wordA = i < 4 ? kBlankWord : A(i - k);
  const std::string& wordB = j < 4 ? kBlankWord : B(j - k);
  if (!wordA.empty() && !wordB.empty()) return;
  const int32_t oldStop = stop;
  --stop;
  if (!wordA.empty()) {
    if (A(i).empty() && i > 1) stop = Map(i - 1) - 1;
    start = i < 3 ? 0 : Map(i - k + 1);
  } else {
    if (i >= fCountA) stop = oldStop;
    if (k < i - 1) {
      if (Map(i - 1) == Map(i - 2)) {
        i = i - k - 1;
        start = Map(i) - (i > 1 && A(i).empty() ? 1 : 0);
      } else {
        if (A(i).empty()) --i;
        start = Map(i - 1);
        if (i <= fCountA) {
          if (Map(i) < stop)
            stop = Map(i) - 1;
          else if (!A(i).empty())
            --stop;
          else
            stop = Map(i - 1) - 1;
        }
      }
    } else {
      start = 0;
    }
  }
  addition = false;
}

void TTaggedCompare::Run(TDiffHiliteArray& marks) {
  const int32_t countA = fCountA, countB = fCountB, o = fOffset;
  const bool hebrew = fA.language == kTaggedHebrew;
  int32_t i = 1, shift = 0;
  for (int32_t guard = 0; guard <= 4 * (countA + countB) + 4; ++guard) {
    const int32_t j = i + shift;
    if (i > countA && j > countB) break;
    if (i <= countA && A(i).empty()) {
      ++i;
      if (i < countA && A(i) == A(i + 1)) ++i;
      continue;
    }
    if (j <= countB && j >= 1 && B(j).empty()) {
      ++shift;
      if (j + 1 < countB && B(j + 1) == B(j + 2)) ++shift;
      continue;
    }
    if (i <= countA && j <= countB && j >= 1 && Equal(i, j)) {
      ++i;
      continue;
    }
    const int32_t startI = i, startShift = shift;
    i = std::min(i, std::max(countA, 1));
    bool addition = FindResync(i, shift);
    bool marked = EndsDiffer(i, shift, true) || startI + startShift < i + shift;
    if (!marked && i > 1 && i + shift > 1 && i <= countA && i + shift <= countB)
      marked = (!A(i - 1).empty() && !B(i + shift - 1).empty()) || (!A(i).empty() && !B(i + shift).empty());
    if (!marked) marked = EndsDiffer(i, shift, false);
    if (marked) {
      if (!addition && startI + startShift > countB) addition = true;
      int32_t start, stop;
      if (startI < i || startI < countA || addition) {
        start = startI + o <= 1 ? 0 : Map(startI - 1);
        stop = i + o <= 1 ? 0 : Map(i - 1);
      } else {
        start = stop = MapLast() - 1;
      }
      if (startI >= i) {
        if (AInVerse(i + o - 1).empty()) --start, --stop;
      } else if (!hebrew) {
        if (startI + o > 1) {
          if (AInVerse(startI + o - 1).empty()) --start;
          if (AInVerse(i + o - 1).empty()) stop = Map(i - 2);
        }
        --stop;
      }
      if (stop < start) stop = start;
      if (stop == start) PlaceOmission(i, i + shift, start, stop, addition);
      if (start < 1 || !hebrew) ++start;
      if (stop < 1 || !hebrew) ++stop;
      // The placement may leave the ends crossed; a mark never runs backwards.
      if (stop < start) stop = start;
      marks.Add(TDiffHiliteRec{start, stop, i + o - 1, i + o + shift - 1, addition});
    }
    if (i <= startI && i + shift <= startI + startShift) ++i;  // always make progress
  }
}

// A style run in the heading font.
bool HasHeadingRun(const std::vector<TDiffStyleRun>& runs) {
  return std::any_of(runs.begin(), runs.end(), [](const TDiffStyleRun& r) { return r.font == -1; });
}

// Where the paragraph that starts at byte `from` ends: at the first carriage
// return after its first character, but not before the next heading.
int32_t TaggedSegmentEnd(const TDiffVerse& verse, int32_t from, bool& last) {
  const int32_t length = static_cast<int32_t>(verse.bytes.size());
  int32_t nextHeading = length;
  for (const TDiffStyleRun& r : verse.runs)
    if (r.font == -1 && r.start > from) {
      nextHeading = r.start;
      break;
    }
  const size_t cr = verse.bytes.find('\r', static_cast<size_t>(std::max(from + 1, nextHeading)));
  last = cr == std::string::npos;
  return last ? length : static_cast<int32_t>(cr);
}

// The last word (from `first`) whose position reaches the end; the count when none does.
int32_t LastWordBefore(const TTaggedVerse& verse, int32_t first, int32_t count, int32_t end) {
  for (int32_t n = first; n <= count; ++n)
    if (verse.WordEnd(n) >= end) return n;
  return count;
}

int32_t CountWithoutTrailingEmpty(const TTaggedVerse& verse, int32_t first, int32_t last) {
  while (last >= first && verse.Word(last).empty()) --last;
  return last - first + 1;
}

}  // namespace

const std::string& TTaggedVerse::Word(int32_t n) const {
  static const std::string kEmpty;
  return n >= 1 && n <= Count() ? words[static_cast<size_t>(n - 1)] : kEmpty;
}

int32_t TTaggedVerse::WordEnd(int32_t n) const {
  if (n < 1 || wordEnds.empty()) return 0;
  return wordEnds[static_cast<size_t>(std::min<int32_t>(n, static_cast<int32_t>(wordEnds.size())) - 1)];
}

void TrimMinorHebrewTag(std::string& tag) {
  const size_t n = tag.size();
  if (n >= 4 && StartsWithEither(tag, 'A')) tag.resize(IsEitherCase(tag[3], 'C') ? 4 : 3);
  else if (n >= 5 && StartsWithEither(tag, 'N')) {
    if (!IsEitherCase(tag[4], 'C')) tag.resize(4);
  } else if (n > 4 && StartsWithEither(tag, 'S')) tag.resize(4);
  else if (n > 6 && StartsWithEither(tag, 'V')) tag.resize(6);
}

bool TaggedCompareNormalizes(int16_t language, const TDiffOptions& o) {
  if (o.mode == 3) return language == kTaggedHebrew && o.ignoreMinorHebrewTags;
  if (language == kTaggedGreek) return o.ignoreUppercase || o.ignoreGreekDiacr || o.ignoreHomographs;
  return o.ignoreHebrewDiacr || o.ignoreHomographs;
}

void NormalizeTagString(std::string& s, int16_t language, const TDiffOptions& o) {
  if (o.mode == 3) {
    if (language == kTaggedHebrew && o.ignoreMinorHebrewTags) TrimMinorHebrewTag(s);
    return;
  }
  auto eraseIf = [&s](auto pred) {
    s.erase(std::remove_if(s.begin(), s.end(), [&](char c) { return pred(static_cast<uint8_t>(c)); }), s.end());
  };
  if (language == kTaggedGreek && o.ignoreGreekDiacr) eraseIf([](uint8_t b) { return IsGreekMark(b); });
  if (language == kTaggedHebrew && o.ignoreHebrewDiacr) {
    eraseIf([](uint8_t b) { return b == 202 || IsHebrewPoint(b); });
    std::replace_if(s.begin(), s.end(), [](char c) { return c == 99 || c == 118; }, char(67));
  }
  if (language == kTaggedGreek && o.ignoreUppercase)
    for (char& c : s) {
      uint8_t b = static_cast<uint8_t>(c);
      if (b >= 65 && b <= 90 && b != 74 && b != 86) c = static_cast<char>(b + 32);
      else if (b == 130) c = static_cast<char>(141);
      else if (b == 167) c = static_cast<char>(115);
    }
  if (o.ignoreHomographs && !s.empty() && s.back() != '0') {
    size_t underscore = s.find('_');
    if (underscore != std::string::npos) s.resize(underscore);
  }
}

void CompareTaggedWords(const TTaggedVerse& a, const TTaggedVerse& b, const TDiffOptions& options,
                        TDiffHiliteArray& marks) {
  TTaggedCompare(a, 0, CountWithoutTrailingEmpty(a, 1, a.Count()), b, CountWithoutTrailingEmpty(b, 1, b.Count()),
                 options)
      .Run(marks);
}

void CompareTaggedVerses(const TDiffVerse& va, const TDiffVerse& vb, const TDiffOptions& options,
                         TDiffHiliteArray& marks) {
  if (va.tagged == nullptr || vb.tagged == nullptr) return;
  const TTaggedVerse& a = *va.tagged;
  const TTaggedVerse& b = *vb.tagged;
  const int32_t countA = CountWithoutTrailingEmpty(a, 1, a.Count());
  int32_t countB = CountWithoutTrailingEmpty(b, 1, b.Count());
  if (!HasHeadingRun(va.runs)) {
    // A heading in B: only B's first paragraph is compared.
    if (HasHeadingRun(vb.runs)) {
      bool last = false;
      const int32_t end = TaggedSegmentEnd(vb, 0, last);
      countB = CountWithoutTrailingEmpty(b, 1, LastWordBefore(b, 1, countB, end));
    }
    TTaggedCompare(a, 0, countA, b, countB, options).Run(marks);
    return;
  }
  // A heading in A: paragraph by paragraph, word numbers counted in the whole verse.
  for (int32_t first = 1; first <= countA;) {
    bool last = false;
    const int32_t end = TaggedSegmentEnd(va, first > 1 ? a.WordEnd(first - 1) : 0, last);
    const int32_t lastWord = LastWordBefore(a, first, countA, end);
    TTaggedCompare(a, first - 1, CountWithoutTrailingEmpty(a, first, lastWord), b, countB, options).Run(marks);
    if (last) break;
    first = lastWord + 1;
  }
}
