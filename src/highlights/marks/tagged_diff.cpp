#include "highlights/marks/tagged_diff.h"

#include <algorithm>
#include <cstdlib>

#include "text/scripts/greek_chars.h"
#include "text/scripts/hebrew_chars.h"

namespace {

constexpr int16_t kGreek = 2, kHebrew = 3;

bool StartsWithEither(const std::string& s, char upper) {
  return !s.empty() && (s[0] == upper || s[0] == upper + 32);
}

bool IsEitherCase(char c, char upper) { return c == upper || c == upper + 32; }

class TTaggedCompare {
 public:
  TTaggedCompare(const TTaggedVerse& a, const TTaggedVerse& b, const TDiffOptions& o)
      : fA(a), fB(b), fOptions(o), fNormalize(TaggedCompareNormalizes(a.language, o)),
        fMinLength(o.mode == 3 ? 2 : 1) {}

  void Run(TDiffHiliteArray& marks);

 private:
  std::string Norm(const std::string& s) const {
    std::string n = s;
    if (fNormalize) NormalizeTagString(n, fA.language, fOptions);
    return n;
  }
  bool Equal(const std::string& x, const std::string& y) const { return x == y || (fNormalize && Norm(x) == Norm(y)); }
  bool Matches(const std::string& x, const std::string& y) const {
    if (x.empty() && !fNormalize) return false;
    if (!Equal(x, y) || (x != y && !fNormalize)) return false;
    return static_cast<int32_t>(Norm(x).size()) > fMinLength;
  }
  const std::string& A(int32_t n) const { return fA.Word(n); }
  const std::string& B(int32_t n) const { return fB.Word(n); }

  // Moves i and shift to where the texts meet again; true for an addition.
  bool FindResync(int32_t& i, int32_t& shift);
  bool EndsDiffer(int32_t i, int32_t shift, bool segmentRule) const;

  const TTaggedVerse& fA;
  const TTaggedVerse& fB;
  const TDiffOptions& fOptions;
  bool fNormalize;
  int32_t fMinLength;
};

bool TTaggedCompare::FindResync(int32_t& i, int32_t& shift) {
  const int32_t leftA = fA.Count() - i, leftB = fB.Count() - (i + shift);
  int32_t a = 1, b = 1, oldB = 0, oldA = 0;
  int32_t bestK = -1, bestL = -1;
  bool exhaustedA = false, exhaustedB = false;
  while (true) {
    if (a >= leftA) a = std::max(0, leftA), exhaustedA = true;
    if (b >= leftB) b = std::max(0, leftB), exhaustedB = true;
    for (int32_t k = 0; k <= a; ++k)
      for (int32_t l = k <= oldA ? oldB + 1 : 0; l <= b; ++l) {
        if (k == 0 && l == 0) continue;
        if (!Matches(A(i + k), B(i + shift + l))) continue;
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
  while (k > 0 && l > 0 && Equal(A(i + k - 1), B(i + shift + l - 1))) --k, --l;
  i += k;
  shift += l - k;
  return l == 0 && !(exhaustedA && exhaustedB);
}

bool TTaggedCompare::EndsDiffer(int32_t i, int32_t shift, bool segmentRule) const {
  if (i <= fA.Count() || i + shift <= fB.Count()) return true;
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

void TTaggedCompare::Run(TDiffHiliteArray& marks) {
  const int32_t countA = fA.Count(), countB = fB.Count();
  int32_t i = 1, shift = 0;
  for (int32_t guard = 0; guard <= 4 * (countA + countB) + 4; ++guard) {
    const int32_t j = i + shift;
    if (i > countA && j > countB) break;
    if (i <= countA && A(i).empty()) {
      ++i;
      continue;
    }
    if (j <= countB && j >= 1 && B(j).empty()) {
      ++shift;
      continue;
    }
    if (i <= countA && j <= countB && j >= 1 && Equal(A(i), B(j))) {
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
        start = startI <= 1 ? 0 : fA.WordEnd(startI - 1);
        stop = i <= 1 ? 0 : fA.WordEnd(i - 1);
      } else {
        start = stop = fA.WordEnd(countA);
      }
      // A word's end position includes the blank after it.
      if (stop > start && fA.language != kHebrew) --stop;
      if (startI >= i) stop = start;  // omission: before A's word i
      marks.Add(TDiffHiliteRec{start + 1, stop + 1, i - 1, i + shift - 1, addition});
    }
    if (i <= startI && i + shift <= startI + startShift) ++i;  // always make progress
  }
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
  if (o.mode == 3) return language == kHebrew && o.ignoreMinorHebrewTags;
  if (language == kGreek) return o.ignoreUppercase || o.ignoreGreekDiacr || o.ignoreHomographs;
  return o.ignoreHebrewDiacr || o.ignoreHomographs;
}

void NormalizeTagString(std::string& s, int16_t language, const TDiffOptions& o) {
  if (o.mode == 3) {
    if (language == kHebrew && o.ignoreMinorHebrewTags) TrimMinorHebrewTag(s);
    return;
  }
  auto eraseIf = [&s](auto pred) {
    s.erase(std::remove_if(s.begin(), s.end(), [&](char c) { return pred(static_cast<uint8_t>(c)); }), s.end());
  };
  if (language == kGreek && o.ignoreGreekDiacr) eraseIf([](uint8_t b) { return IsGreekMark(b); });
  if (language == kHebrew && o.ignoreHebrewDiacr) {
    eraseIf([](uint8_t b) { return b == 202 || IsHebrewPoint(b); });
    std::replace_if(s.begin(), s.end(), [](char c) { return c == 99 || c == 118; }, char(67));
  }
  if (language == kGreek && o.ignoreUppercase)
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
  TTaggedCompare(a, b, options).Run(marks);
}
