#include "highlights/marks/diff_marks.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/utf8_chars.h"
#include "highlights/marks/tagged_diff.h"
#include "platform/text/text_services.h"
#include "text/scripts/arabic_chars.h"
#include "text/scripts/greek_chars.h"
#include "text/scripts/hebrew_chars.h"
#include "text/scripts/syriac_chars.h"
#include "text/user/word_chars.h"

namespace {

constexpr int16_t kGreek = 2, kHebrew = 3, kSyriac = 6, kArabic = 7, kPaleoHebrew = 8;
constexpr int16_t kUTF8 = -1;

bool InList(uint8_t b, std::initializer_list<uint8_t> list) {
  return std::find(list.begin(), list.end(), b) != list.end();
}

bool IsLanguagePunctuation(uint8_t b, int16_t language) {
  switch (language) {
    case kGreek: return InList(b, {91, 93, 94, 123, 125, 169, 179, 182, 196, 235, 236, 253});
    case kHebrew:
    case kPaleoHebrew: return InList(b, {91, 93, 94, 123, 124, 125, 175, 192, 199, 200, 248, 249});
    case kSyriac: return InList(b, {58, 91, 93, 123, 125, 178, 179});
    case kArabic: return InList(b, {91, 93, 123, 125, 199, 200});
    default: return false;
  }
}

int32_t CharLength(const std::string& s, int32_t p, bool utf8) {
  if (!utf8 || p >= static_cast<int32_t>(s.size())) return 1;
  int32_t n = UTF8CharLength(static_cast<uint8_t>(s[p]));
  return std::min<int32_t>(n, static_cast<int32_t>(s.size()) - p);
}

bool IsCJKAt(const std::string& s, int32_t p) {
  return IsCJKCharAt(s, p + 1);
}

bool IsCompareWordChar(const std::string& s, int32_t p, int16_t language, const TDiffOptions& o) {
  if (p < 0 || p >= static_cast<int32_t>(s.size())) return false;
  uint8_t b = static_cast<uint8_t>(s[p]);
  if (IsWordChar(b, p, language, false, &s, nullptr)) return true;
  if (!o.ignorePunctuation) return false;
  if (language < 0) {
    int32_t n = CharLength(s, p, true);
    return IsUTF8PunctuationChar(std::string_view(s).substr(p, n));
  }
  return IsLanguagePunctuation(b, language);
}

void FoldGreekCapital(char& c) {
  uint8_t b = static_cast<uint8_t>(c);
  if (b >= 65 && b <= 90 && b != 74 && b != 86) c = static_cast<char>(b + 32);
  else if (b == 130) c = static_cast<char>(141);
  else if (b == 167) c = static_cast<char>(115);
}

void NormalizeWord(std::string& w, int16_t language, const TDiffOptions& o) {
  auto eraseIf = [&w](auto pred) { w.erase(std::remove_if(w.begin(), w.end(), [&](char c) { return pred(static_cast<uint8_t>(c)); }), w.end()); };
  switch (language) {
    case kGreek:
      if (!o.ignoreUppercase && !o.ignoreGreekDiacr && !o.ignorePunctuation) return;
      if (o.ignoreUppercase)
        for (char& c : w) FoldGreekCapital(c);
      eraseIf([&](uint8_t b) {
        return (o.ignoreGreekDiacr && IsGreekMark(b)) || (o.ignorePunctuation && IsLanguagePunctuation(b, kGreek));
      });
      return;
    case kHebrew:
    case kPaleoHebrew:
      if (!o.ignoreHebrewDiacr && !o.ignoreHebrewCant && !o.ignorePunctuation) return;
      eraseIf([&](uint8_t b) {
        return b == 202 || IsHebrewAccent(b) || (o.ignoreHebrewDiacr && IsHebrewPoint(b)) ||
               (o.ignorePunctuation && IsLanguagePunctuation(b, kHebrew));
      });
      if (o.ignoreHebrewDiacr) std::replace_if(w.begin(), w.end(), [](char c) { return c == 99 || c == 118; }, char(67));
      return;
    case kSyriac:
    case kArabic: {
      if (!o.ignoreHebrewDiacr && !o.ignorePunctuation) return;
      auto isPoint = [language](uint8_t b) {
        return language == kSyriac ? (IsSyriacVowel(b) || IsSyriacMark(b)) : IsArabicMark(b);
      };
      eraseIf([&](uint8_t b) {
        return b == 202 || (o.ignoreHebrewDiacr && isPoint(b)) ||
               (o.ignorePunctuation && IsLanguagePunctuation(b, language));
      });
      if (o.ignoreHebrewDiacr) std::replace_if(w.begin(), w.end(), [](char c) { return c == 99 || c == 118; }, char(67));
      return;
    }
    case kUTF8: {
      if (!o.ignoreUppercase && !o.ignorePunctuation) return;
      std::string out;
      for (int32_t p = 0; p < static_cast<int32_t>(w.size());) {
        int32_t n = CharLength(w, p, true);
        std::string ch = w.substr(p, n);
        p += n;
        if (o.ignorePunctuation && IsUTF8PunctuationChar(ch)) continue;
        if (o.ignoreUppercase && n == 1 && ch[0] >= 'A' && ch[0] <= 'Z') ch[0] = static_cast<char>(ch[0] + 32);
        out += ch;
      }
      w = out;
      return;
    }
    default:
      if (o.ignoreUppercase) NormalizeMacText(w, true);
  }
}

// One entry of the search window: the k-th word of each text from a mismatch.
struct TWdCacheRec {
  int32_t bPos = 0, bLen = 0, aPos = 0, aLen = 0;
  std::string bWord, aWord;
  bool bReal = false, aReal = false;
  bool BothExhausted() const { return aWord == " " && bWord == " " && aLen == 0 && bLen == 0; }
};

class TDiffEngine {
 public:
  TDiffEngine(const std::string& a, const std::string& b, int16_t language, const TDiffOptions& o)
      : fA(a), fB(b), fLanguage(language), fUTF8(language < 0), fOptions(o) {}

  void Run(TDiffHiliteArray& marks);

 private:
  // The next word of a text from a position: skips blanks; a word, or one
  // character that is no word character.
  void NextWord(const std::string& s, int32_t from, int32_t& pos, int32_t& len, std::string& word, bool& real) const {
    int32_t n = static_cast<int32_t>(s.size());
    while (from < n && s[from] == ' ') ++from;
    if (from >= n) {
      pos = n, len = 0, word = " ", real = false;
      return;
    }
    pos = from;
    real = GetCompareWordAt(s, fLanguage, fOptions, pos, word, len);
    if (!real) len = CharLength(s, pos, fUTF8);
  }

  void Fill(int32_t ai, int32_t bi) {
    int32_t old = fSize;
    int32_t count = old == 0 ? 2 : 1;
    for (int32_t k = 0; k < count; ++k) {
      TWdCacheRec e;
      int32_t aFrom, bFrom;
      if (fSize == 0) {
        aFrom = ai, bFrom = bi;
        bool aIn = ai < static_cast<int32_t>(fA.size()), bIn = bi < static_cast<int32_t>(fB.size());
        if (aIn && bIn) {
          bool aw = IsCompareWordChar(fA, ai, fLanguage, fOptions), bw = IsCompareWordChar(fB, bi, fLanguage, fOptions);
          if (aw && !bw) bFrom = std::max(0, bi - 1);
          if (bw && !aw) aFrom = std::max(0, ai - 1);
        }
      } else {
        const TWdCacheRec& last = fWindow[fSize - 1];
        aFrom = last.aPos + last.aLen, bFrom = last.bPos + last.bLen;
      }
      NextWord(fA, aFrom, e.aPos, e.aLen, e.aWord, e.aReal);
      NextWord(fB, bFrom, e.bPos, e.bLen, e.bWord, e.bReal);
      if (static_cast<int32_t>(fWindow.size()) <= fSize) fWindow.push_back(e);
      else fWindow[fSize] = e;
      ++fSize;
    }
    // An agreeing entry before the newest ends the window there.
    for (int32_t k = old + 1; k < fSize; ++k)
      if (fWindow[k - 1].aWord == fWindow[k - 1].bWord) {
        fSize = k;
        break;
      }
  }

  void FindBestWordPair(int32_t old, bool punctuation, int32_t& a, int32_t& b) const {
    int32_t best = -1;
    for (int32_t i = 1; i <= fSize; ++i) {
      int32_t jFrom = i <= old ? old + 1 : (i == 1 && old == 0 ? 2 : 1);
      for (int32_t j = jFrom; j <= fSize; ++j) {
        const TWdCacheRec& bi = fWindow[i - 1];
        const TWdCacheRec& aj = fWindow[j - 1];
        // The ends of the texts agree only with each other.
        const bool bEnd = bi.bLen == 0, aEnd = aj.aLen == 0;
        if (bEnd != aEnd) continue;
        if (bEnd && ((i > 1 && fWindow[i - 2].bLen == 0) || (j > 1 && fWindow[j - 2].aLen == 0))) continue;
        if (bi.bWord != aj.aWord || (!punctuation && !aj.aReal)) continue;
        int32_t d = std::abs(i - j);
        if (d == 0 && best >= 0) continue;
        if (best < 0 || d < best || (d == best && bi.bLen > fWindow[b - 1].bLen)) {
          best = d, a = j, b = i;
        }
      }
    }
  }

  // Grows the window until the texts agree again; a = 0 when they do not.
  void FindResyncPoint(int32_t ai, int32_t bi, int32_t& a, int32_t& b) {
    fSize = 0;
    a = b = 0;
    int32_t limit = static_cast<int32_t>(fA.size() + fB.size()) + 4;
    for (int32_t step = 0; step < limit; ++step) {
      int32_t old = fSize;
      Fill(ai, bi);
      if (fWindow[0].aWord == fWindow[0].bWord) return;
      FindBestWordPair(old, false, a, b);
      if (a > 0) return;
      if (fWindow[fSize - 1].BothExhausted()) {
        FindBestWordPair(0, true, a, b);
        return;
      }
    }
  }

  bool RangeHasRealWords(int32_t a, int32_t b) const {
    for (int32_t k = 1; k < a; ++k)
      if (IsCompareWordChar(fA, fWindow[k - 1].aPos, fLanguage, TDiffOptions{})) return true;
    for (int32_t k = 1; k < b; ++k)
      if (IsCompareWordChar(fB, fWindow[k - 1].bPos, fLanguage, TDiffOptions{})) return true;
    return false;
  }

  bool SameGreekDiacritics(int32_t i, int32_t j, int32_t& skip) const;

  const std::string& fA;
  const std::string& fB;
  int16_t fLanguage;
  bool fUTF8;
  const TDiffOptions& fOptions;
  std::vector<TWdCacheRec> fWindow;
  int32_t fSize = 0;
};

uint8_t GreekDiacriticClass(uint8_t b) {
  static const uint8_t pairs[][3] = {
      {47, 192, 214},  {74, 240, 251},  {92, 200, 199},  {106, 238, 250}, {118, 215, 195},
      {160, 180, 168}, {161, 170, 165}, {162, 226, 188}, {163, 225, 187}, {164, 177, 173},
      {172, 172, 207}, {175, 246, 191}, {176, 209, 208}, {193, 224, 166}, {231, 255, 228}};
  for (const auto& p : pairs)
    if (b == p[0] || b == p[1]) return p[2];
  return b;
}

// Stacked diacritics in the other order, or two forms of one diacritic, are
// no difference.
bool TDiffEngine::SameGreekDiacritics(int32_t i, int32_t j, int32_t& skip) const {
  skip = 0;
  uint8_t a0 = static_cast<uint8_t>(fA[i]), b0 = static_cast<uint8_t>(fB[j]);
  if (i + 1 < static_cast<int32_t>(fA.size()) && j + 1 < static_cast<int32_t>(fB.size())) {
    uint8_t a1 = static_cast<uint8_t>(fA[i + 1]), b1 = static_cast<uint8_t>(fB[j + 1]);
    if (IsGreekMark(a0) && IsGreekMark(a1) && a0 == b1 && a1 == b0) {
      skip = 1;
      return true;
    }
  }
  return IsGreekMark(a0) && IsGreekMark(b0) && GreekDiacriticClass(a0) == GreekDiacriticClass(b0);
}

void TDiffEngine::Run(TDiffHiliteArray& marks) {
  const int32_t lenA = static_cast<int32_t>(fA.size()), lenB = static_cast<int32_t>(fB.size());
  int32_t i = 0, shift = 0;
  while (i < lenA || i + shift < lenB) {
    int32_t j = i + shift;
    bool differ;
    int32_t step = 1;
    if (i >= lenA || j >= lenB) {
      differ = true;
      if (fUTF8 && ((lenA > 0 && fA[lenA - 1] == ' ') || (lenB > 0 && fB[lenB - 1] == ' '))) differ = false;
    } else if (fUTF8) {
      int32_t na = CharLength(fA, i, true), nb = CharLength(fB, j, true);
      differ = na != nb || fA.compare(i, na, fB, j, nb) != 0;
      step = na;
    } else {
      differ = fA[i] != fB[j];
      int32_t skip = 0;
      if (differ && fLanguage == kGreek && SameGreekDiacritics(i, j, skip)) {
        differ = false;
        step += skip;
      }
    }
    if (!differ) {
      if (i >= lenA) break;
      i += step;
      continue;
    }
    int32_t a = 0, b = 0;
    FindResyncPoint(i, j, a, b);
    const TWdCacheRec& first = fWindow[0];
    // Both texts run out without agreeing: A's remaining words are extra, or,
    // when A had ended already, B's are missing at A's end.
    bool atEnd = false;
    if (a == 0 && first.aWord != first.bWord && fWindow[fSize - 1].BothExhausted()) {
      b = 1, a = fSize;
      if (first.aLen == 0) atEnd = true, b = 2;
    }
    if (a == 0) {
      // Nothing to mark: go on after the first words.
      int32_t ni = first.aPos + first.aLen, nj = first.bPos + first.bLen;
      if (ni <= i && nj <= j) ni = i + 1, nj = j + 1;
      i = ni, shift = nj - ni;
      continue;
    }
    bool mark = !fOptions.ignorePunctuation || RangeHasRealWords(a, b);
    if (mark) {
      int32_t start = first.aPos;
      int32_t end = a == 1 || atEnd ? start : fWindow[a - 2].aPos + fWindow[a - 2].aLen;
      if (atEnd) start = end = lenA;
      if (fUTF8 && end >= lenA && lenA > 0) {
        int32_t p = lenA - 1;
        while (p > 0 && (static_cast<uint8_t>(fA[p]) & 0xC0) == 0x80) --p;
        end = std::max(start, p);
        if (a > 1) end = std::max(end, start + 1);
      }
      end = std::min(end, lenA);
      start = std::min(start, lenA);
      marks.Add(TDiffHiliteRec{start + 1, end + 1, 0, 0, b == 1});
    }
    const TWdCacheRec& ea = fWindow[a - 1];
    const TWdCacheRec& eb = fWindow[b - 1];
    int32_t ni = ea.aPos + ea.aLen, nj = eb.bPos + eb.bLen;
    if (ni <= i && nj <= j) ni = i + 1, nj = j + 1;
    i = ni, shift = nj - ni;
  }
}

void TrimTrailingWhite(std::string& s) {
  while (!s.empty() && (s.back() == '\t' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
}

bool IsHeadingRun(const std::vector<TDiffStyleRun>& runs, size_t k) {
  return k >= 1 && runs[k].font == -1 && !runs[k].superscript;
}

// Blank-delimited word of a text from a 1-based position; 0 when none is left.
int32_t NextBlankDelimitedWord(const std::string& s, int32_t& pos, int32_t stop, std::string& word) {
  int32_t n = static_cast<int32_t>(s.size());
  while (pos <= n && pos < stop && s[pos - 1] == ' ') ++pos;
  if (pos > n || pos >= stop) return 0;
  int32_t start = pos;
  while (pos <= n && s[pos - 1] != ' ') ++pos;
  word = s.substr(start - 1, pos - start);
  return start;
}

void UnmarkMovedRun(TDiffHiliteArray& marks, size_t index, int32_t runStart, int32_t runEnd) {
  auto& m = marks.Marks();
  size_t next = index + 1;
  if (runStart <= m[index].startChar) {
    m.erase(m.begin() + static_cast<std::ptrdiff_t>(index));
    next = index;
  } else {
    m[index].stopChar = runStart;
  }
  while (next < m.size()) {
    if (m[next].startChar >= runEnd) break;
    if (m[next].stopChar <= runEnd) {
      m.erase(m.begin() + static_cast<std::ptrdiff_t>(next));
      continue;
    }
    m[next].startChar = runEnd;
    break;
  }
}

}  // namespace

TDiffOptions TDiffOptions::FromSettings() {
  TDiffOptions o;
  o.mode = static_cast<int16_t>(GetIntSetting(kSettingDiffWordType));
  o.ignorePunctuation = GetBoolSetting(kSettingIgnoreDiffPunctuation);
  o.ignoreUppercase = GetBoolSetting(kSettingIgnoreDiffUppercase);
  o.ignoreGreekDiacr = GetBoolSetting(kSettingIgnoreDiffGreekDiacr);
  o.ignoreHebrewDiacr = GetBoolSetting(kSettingIgnoreDiffHebrewDiacr);
  o.ignoreHebrewCant = GetBoolSetting(kSettingIgnoreDiffHebrewCant);
  o.ignoreHomographs = GetBoolSetting(kSettingIgnoreDiffHomographs);
  o.ignoreMinorHebrewTags = GetBoolSetting(kSettingIgnoreDiffMinorHebrewTags);
  return o;
}

TDiffOptions TDiffOptions::Maximal() {
  return TDiffOptions{2, true, true, true, true, true, true, true};
}

std::string TDiffHiliteRec::ToUString(const std::string& indent) const {
  std::string s = "TDiffHiliteRec\r";
  s += indent + "\t startChar:  " + std::to_string(startChar) + ",     stopChar:  " + std::to_string(stopChar) + "\r";
  s += indent + "\t   wordNum:  " + std::to_string(wordNum) + ",  fromWordNum:  " + std::to_string(fromWordNum) + "\r";
  s += indent + "\tisAddition:  " + (isAddition ? "TRUE" : "FALSE") + "\r";
  return s;
}

TDiffHiliteRec* TDiffHiliteArray::GetDiff(int32_t index) {
  if (index < 1 || index > Count()) return nullptr;
  return &fMarks[static_cast<size_t>(index - 1)];
}

bool GetCompareWordAt(const std::string& text, int16_t language, const TDiffOptions& options, int32_t& position,
                      std::string& word, int32_t& length) {
  const int32_t n = static_cast<int32_t>(text.size());
  const bool utf8 = language < 0;
  if (position < 0 || position >= n) {
    word = " ", length = 1;
    return false;
  }
  if (!IsCompareWordChar(text, position, language, options)) {
    length = CharLength(text, position, utf8);
    word = text.substr(position, length);
    return false;
  }
  int32_t start = position, end = position;
  if (utf8 && IsCJKAt(text, position)) {
    end = position + CharLength(text, position, true);
  } else {
    while (start > 0) {
      int32_t p = start - 1;
      if (utf8)
        while (p > 0 && (static_cast<uint8_t>(text[p]) & 0xC0) == 0x80) --p;
      if (!IsCompareWordChar(text, p, language, options) || (utf8 && IsCJKAt(text, p))) break;
      start = p;
    }
    while (end < n && IsCompareWordChar(text, end, language, options) && !(utf8 && end > position && IsCJKAt(text, end)))
      end += CharLength(text, end, utf8);
  }
  position = start;
  length = end - start;
  word = text.substr(start, length);
  NormalizeWord(word, language, options);
  return true;
}

void CompareVerseBytes(const std::string& a, const std::string& b, int16_t language, const TDiffOptions& options,
                       TDiffHiliteArray& marks) {
  TDiffEngine(a, b, language < 0 ? 0 : language, options).Run(marks);
}

void CompareVerseUTF8(const std::string& a, const std::string& b, const TDiffOptions& options,
                      TDiffHiliteArray& marks) {
  TDiffEngine(a, b, kUTF8, options).Run(marks);
}

void BlankStyledRuns(std::string& bytes, const std::vector<TDiffStyleRun>& runs, int16_t language) {
  const int32_t n = static_cast<int32_t>(bytes.size());
  for (size_t k = 0; k < runs.size(); ++k) {
    const TDiffStyleRun& r = runs[k];
    bool skip = r.superscript || (language == kGreek && r.font != 0 && r.font != 1) ||
                (language == kHebrew && r.font != 0 && r.font != 2);
    if (!skip) continue;
    int32_t from = std::clamp(r.start, 0, n);
    int32_t to = k + 1 < runs.size() ? std::clamp(runs[k + 1].start, from, n) : n;
    std::fill(bytes.begin() + from, bytes.begin() + to, ' ');
  }
}

void ComputeVerseDifferences(const TDiffVerse& va, const TDiffVerse& vb, const TDiffOptions& options,
                             TDiffHiliteArray& marks) {
  if (options.mode > 1 && va.tagged && vb.tagged) {
    CompareTaggedVerses(va, vb, options, marks);
    return;
  }
  std::string a = va.bytes, b = vb.bytes;
  TrimTrailingWhite(a);
  TrimTrailingWhite(b);
  BlankStyledRuns(a, va.runs, va.language);
  BlankStyledRuns(b, vb.runs, vb.language);

  auto compare = [&](const std::string& segment, int32_t offset) {
    TDiffHiliteArray found;
    if (va.utf8) CompareVerseUTF8(segment, b, options, found);
    else CompareVerseBytes(segment, b, va.language, options, found);
    for (TDiffHiliteRec m : found.Marks()) {
      m.startChar += offset, m.stopChar += offset;
      marks.Add(m);
    }
  };

  // B with a heading: compare A against B's first paragraph, the heading left out.
  size_t bHeading = 0;
  for (size_t k = 1; k < vb.runs.size() && !bHeading; ++k)
    if (IsHeadingRun(vb.runs, k)) bHeading = k;
  std::vector<int32_t> aHeadings;
  for (size_t k = 1; k < va.runs.size(); ++k)
    if (IsHeadingRun(va.runs, k)) aHeadings.push_back(va.runs[k].start);

  if (bHeading) {
    int32_t hs = vb.runs[bHeading].start;
    size_t cr = b.find('\r', 1);
    int32_t cut = cr == std::string::npos ? static_cast<int32_t>(b.size()) : std::max<int32_t>(static_cast<int32_t>(cr), hs);
    b.resize(std::min<size_t>(b.size(), static_cast<size_t>(std::max(cut, 0))));
    if (hs == 0) {
      int32_t he = bHeading + 1 < vb.runs.size() ? vb.runs[bHeading + 1].start : static_cast<int32_t>(b.size());
      b.erase(0, std::min<size_t>(b.size(), static_cast<size_t>(std::max(he, 0))));
    }
    TrimTrailingWhite(b);
    compare(a, 0);
  } else if (!aHeadings.empty()) {
    const std::string whole = a;
    int32_t segStart = 0;
    const int32_t n = static_cast<int32_t>(whole.size());
    while (segStart < n) {
      int32_t nextHeading = n;
      for (int32_t h : aHeadings)
        if (h > segStart) {
          nextHeading = h;
          break;
        }
      // The paragraph ends at a carriage return, but not before the next heading.
      size_t crAt = whole.find('\r', static_cast<size_t>(std::max(segStart, std::min(nextHeading, n))));
      int32_t end = crAt == std::string::npos ? n : static_cast<int32_t>(crAt);
      bool last = end >= n;
      std::string segment = whole.substr(static_cast<size_t>(segStart), static_cast<size_t>(end - segStart));
      TrimTrailingWhite(segment);
      compare(segment, segStart);
      if (last) break;
      segStart = end + 1;
    }
  } else {
    compare(a, 0);
  }
  RemoveMovedTextMarks(va.bytes, vb.bytes, marks);
}

void RemoveMovedTextMarks(const std::string& a, const std::string& b, TDiffHiliteArray& marks) {
  auto wordAt = [](const std::string& s, int32_t& pos, std::string& w) {
    // 1-based; skips blanks; false at the end.
    int32_t n = static_cast<int32_t>(s.size());
    while (pos <= n && s[pos - 1] == ' ') ++pos;
    if (pos > n) return false;
    int32_t st = pos;
    while (pos <= n && s[pos - 1] != ' ') ++pos;
    w = s.substr(st - 1, pos - st);
    return true;
  };
  for (int32_t idx = marks.Count() - 1; idx >= 0; --idx) {
    if (idx >= marks.Count()) continue;
    int32_t pos = marks.Marks()[idx].startChar;
    bool done = false;
    while (!done && idx < marks.Count()) {
      const TDiffHiliteRec m = marks.Marks()[idx];
      if (m.startChar >= m.stopChar || pos >= m.stopChar) break;
      std::string word;
      int32_t wordStart = NextBlankDelimitedWord(a, pos, m.stopChar, word);
      if (!wordStart) break;
      if (word.size() < 2) continue;
      for (size_t found = b.find(word); found != std::string::npos && !done; found = b.find(word, found + 1)) {
        // Count how many of A's words from here B has in a row.
        int32_t aPos = wordStart + static_cast<int32_t>(word.size());
        int32_t bPos = static_cast<int32_t>(found + word.size()) + 1;
        int32_t runEnd = aPos, agree = 1;
        std::string aw;
        while (wordAt(a, aPos, aw)) {
          int32_t bp = bPos;
          while (bp <= static_cast<int32_t>(b.size()) && b[bp - 1] == ' ') ++bp;
          if (b.compare(static_cast<size_t>(bp - 1), aw.size(), aw) != 0) break;
          int32_t after = bp + static_cast<int32_t>(aw.size());
          if (after <= static_cast<int32_t>(b.size()) && b[after - 1] != ' ') break;
          bPos = after, runEnd = aPos, ++agree;
        }
        if (agree >= 3) {
          UnmarkMovedRun(marks, static_cast<size_t>(idx), wordStart, runEnd);
          done = true;
        }
      }
    }
  }
}
