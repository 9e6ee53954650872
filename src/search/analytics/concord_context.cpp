#include "search/analytics/concord_context.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "foundation/text_convert.h"
#include "platform/drawing/render.h"

namespace {

constexpr uint8_t kGreekVerseMark = 0xAE;
constexpr int16_t kMaskedFont = 4;
// A sub-text's own lead-in ends at this byte.
constexpr uint8_t kSubTextMark = 0xA5;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsConcordBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool IsSentenceEnd(char c) { return c == '!' || c == '.' || c == ':' || c == '?'; }

// A break of an English window; a comma between digits ("10,000") is none.
bool IsBreakAt(const std::string& s, int32_t i, bool utf8) {
  if (i < 0 || i >= static_cast<int32_t>(s.size())) return false;
  const auto c = static_cast<uint8_t>(s[static_cast<size_t>(i)]);
  switch (c) {
    case '!': case '(': case ')': case '.': case ':': case ';': case '?': return true;
    case ',':
      return !(i > 0 && i + 1 < static_cast<int32_t>(s.size()) && IsDigit(s[static_cast<size_t>(i - 1)]) &&
               IsDigit(s[static_cast<size_t>(i + 1)]));
    case 0xD0: case 0xD1: case 0xD3: return !utf8;  // dashes and a closing quote
    default: return false;
  }
}

bool IsConjunction(const std::string& word) {
  static const char* const kWords[] = {"or", "and", "but", "yet", "for", "nor", "because", "though", "until"};
  std::string lower;
  for (char c : word) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const char* w : kWords)
    if (lower == w) return true;
  return false;
}

// Length of the UTF-8 character starting at i (1 for other texts).
int32_t ConcordCharLength(const std::string& s, int32_t i, bool utf8) {
  if (!utf8 || i >= static_cast<int32_t>(s.size())) return 1;
  const auto c = static_cast<uint8_t>(s[static_cast<size_t>(i)]);
  const int32_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return std::min<int32_t>(n, static_cast<int32_t>(s.size()) - i);
}

}  // namespace

int16_t ConcordContextStep(int16_t contextLength, int16_t numContext) {
  if (contextLength != 0) return contextLength;
  const int32_t n = std::abs(numContext);
  int16_t step = 3;
  if (n == 1 || n == 2) step = 1;
  else if (n == 3) step = 2;
  else if (n == 5) step = 4;
  else if (n == 6 || n == 7) step = 5;
  return numContext < 0 ? static_cast<int16_t>(-step) : step;
}

int32_t ConcordTargetWidth(int16_t step, int32_t prefixWidth) {
  const int32_t s = std::abs(step);
  int32_t g = 155;
  switch (s) {
    case 1: g = 50; break;
    case 2: g = 110; break;
    case 4: g = 200; break;
    case 5: g = 250; break;
    default: break;
  }
  g -= prefixWidth;
  return std::max(g, s == 1 ? 0 : 80);
}

int32_t ConcordWordsEachSide(int16_t step) {
  switch (std::abs(step)) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    case 5: return 7;
    default: return 4;
  }
}

std::string ConcordSpeechPrefix(std::string tag, int32_t secondCode, bool& subjunctive) {
  subjunctive = false;
  if (tag.empty()) return secondCode != 0 ? "AIT" : "NDT";
  auto eraseAll = [&tag](const std::string& part) {
    bool found = false;
    for (size_t at = tag.find(part); at != std::string::npos; at = tag.find(part)) {
      tag.erase(at, part.size());
      found = true;
    }
    return found;
  };
  if (eraseAll(",SUB")) {
    tag += 'S';
    subjunctive = true;
  }
  eraseAll(",NDT");
  // "G0025" shows as "G25": the padding zeros go one by one.
  for (const char* padded : {"G0", "H0"})
    for (size_t at = tag.find(padded); at != std::string::npos; at = tag.find(padded)) tag.erase(at + 1, 1);
  for (const char* joined : {",G", ",H"})
    for (size_t at = tag.find(joined); at != std::string::npos; at = tag.find(joined)) tag.replace(at, 2, "+");
  return tag;
}

bool IsConcordCorpusText(const TConcordContextText& text) {
  return !text.tool && (text.corpus == 1 || text.corpus == 8 || text.corpus == 11);
}

bool IsConcordManuscriptText(const std::string& moduleName, bool tool, bool tagged, int16_t corpus) {
  if (tool || !tagged || corpus != 0) return false;
  for (const char* prefix : {"MSS", "PAP", "CDX"})
    if (moduleName.rfind(prefix, 0) == 0) return true;
  return false;
}

bool IsConcordWordBasedText(const TConcordContextText& text) {
  return IsConcordCorpusText(text) || (text.manuscript && !text.tool);
}

TRenderConcordMeasure::TRenderConcordMeasure(TRender& render, const std::string& fontName, float size, bool utf8)
    : fRender(render), fUTF8(utf8) {
  fRender.SaveState();
  if (!fontName.empty()) fRender.SetFontNameAndSize(fontName, size);
  else fRender.SetFontSize(size);
}

TRenderConcordMeasure::~TRenderConcordMeasure() { fRender.RestoreState(); }

int32_t TRenderConcordMeasure::Width(const std::string& bytes) {
  if (bytes.empty()) return 0;
  return fUTF8 ? fRender.TextWidth(AnsiToUStr(bytes)) : fRender.TextWidthAnsi(bytes);
}

// The verse as the windows are cut from it: tabs and returns as blanks,
// superscripts (verse numbers, notes) and masked runs left out, double
// blanks made single; word ends and small-capital ranges follow the text.
struct TConcordContext::Prepared {
  std::string chars;
  std::vector<int32_t> keys;
  std::vector<int32_t> ends;
  std::vector<Piece> smallCaps;
  std::vector<std::string> keyTags;
  std::vector<int32_t> secondCodes;
  // Sub-texts taken out of a word-based text: where their separator stands
  // and their own characters.
  struct SubText {
    int32_t at;
    std::string chars;
  };
  std::vector<SubText> subTexts;
  int32_t verse = 0;
  int32_t book = 0;

  int32_t WordCount() const { return static_cast<int32_t>(ends.size()); }
  int32_t Length() const { return static_cast<int32_t>(chars.size()); }
  // End of word w (1-based); 0 for w <= 0.
  int32_t EndOf(int32_t w) const {
    if (w <= 0 || ends.empty()) return 0;
    return ends[static_cast<size_t>(std::min(w, WordCount()) - 1)];
  }
  // Start of word w: the end of the word before, or the last earlier end
  // that is smaller when the stored ends do not rise.
  int32_t StartOf(int32_t w) const {
    const int32_t end = EndOf(w);
    for (int32_t b = w - 1; b >= 1; --b)
      if (EndOf(b) < end) return EndOf(b);
    return 0;
  }
};

TConcordContext::TConcordContext(TConcordVerseSource& source, TConcordMeasure& measure,
                                 const TConcordContextText& text)
    : fSource(source), fMeasure(measure), fText(text) {}

int32_t TConcordContext::Measure(const std::string& chars, int32_t from, int32_t to) {
  from = std::clamp<int32_t>(from, 0, static_cast<int32_t>(chars.size()));
  to = std::clamp<int32_t>(to, from, static_cast<int32_t>(chars.size()));
  return fMeasure.Width(chars.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

bool TConcordContext::Prepare(int32_t verse, Prepared& p) {
  TConcordVerse raw;
  if (verse < 1 || verse > fSource.VerseCount() || !fSource.ReadVerse(verse, raw)) return false;
  const int32_t length = static_cast<int32_t>(raw.chars.size());
  std::vector<bool> drop(static_cast<size_t>(length), false);
  std::vector<Piece> caps;
  // A manuscript transcription keeps its characters as stored: its line
  // breaks place the hit.
  const bool keepAsStored = fText.manuscript;
  for (size_t r = 0; r < raw.runs.size() && !keepAsStored; ++r) {
    const int32_t start = std::clamp<int32_t>(raw.runs[r].start, 0, length);
    const int32_t end =
        r + 1 < raw.runs.size() ? std::clamp<int32_t>(raw.runs[r + 1].start, start, length) : length;
    if (raw.runs[r].superscript || raw.runs[r].font == kMaskedFont)
      for (int32_t i = start; i < end; ++i) drop[static_cast<size_t>(i)] = true;
    if (raw.runs[r].smallCaps && end > start) caps.push_back({start, end});
  }
  // Word-based texts show a sub-text (a run in a font of its own, such as a
  // heading inside the verse) as a separator; the last one before the hit
  // leads the line.
  std::vector<std::string> insertAt(static_cast<size_t>(length) + 1);
  std::vector<std::pair<int32_t, std::string>> subTexts;
  if (IsConcordWordBasedText(fText))
    for (size_t r = 0; r < raw.runs.size(); ++r) {
      const int32_t start = std::clamp<int32_t>(raw.runs[r].start, 0, length);
      const int32_t end =
          r + 1 < raw.runs.size() ? std::clamp<int32_t>(raw.runs[r + 1].start, start, length) : length;
      const int16_t font = raw.runs[r].font;
      if (font <= 1 || font == kMaskedFont || raw.runs[r].superscript || end <= start) continue;
      insertAt[static_cast<size_t>(start)] = fText.language == 2 && IsConcordCorpusText(fText)
                                                 ? std::string{' ', static_cast<char>(kGreekVerseMark), ' '}
                                                 : " / ";
      subTexts.emplace_back(start, raw.chars.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
      for (int32_t i = start; i < end; ++i) drop[static_cast<size_t>(i)] = true;
    }
  std::string& s = raw.chars;
  for (int32_t i = 0; i < length && !keepAsStored; ++i) {
    char& c = s[static_cast<size_t>(i)];
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    const auto b = static_cast<uint8_t>(c);
    if (!fText.utf8 && (b == 0xA6 || b == 0xCA)) drop[static_cast<size_t>(i)] = true;
    if (fText.utf8 && b == 0xC2 && i + 1 < length) {
      const auto next = static_cast<uint8_t>(s[static_cast<size_t>(i + 1)]);
      if (next == 0xA0 || next == 0xB6) drop[static_cast<size_t>(i)] = drop[static_cast<size_t>(i + 1)] = true;
    }
  }
  // The first blank of a double blank goes (looking at what is kept).
  int32_t nextKept = -1;
  for (int32_t i = length - 1; i >= 0 && !keepAsStored; --i) {
    if (drop[static_cast<size_t>(i)]) continue;
    if (s[static_cast<size_t>(i)] == ' ' && nextKept >= 0 && s[static_cast<size_t>(nextKept)] == ' ')
      drop[static_cast<size_t>(i)] = true;
    else
      nextKept = i;
  }
  // newAt[i]: where character i (or the first kept one after it) lands.
  std::vector<int32_t> newAt(static_cast<size_t>(length) + 1, 0);
  p.chars.clear();
  p.chars.reserve(static_cast<size_t>(length));
  for (int32_t i = 0; i < length; ++i) {
    newAt[static_cast<size_t>(i)] = static_cast<int32_t>(p.chars.size());
    std::string mark = insertAt[static_cast<size_t>(i)];
    if (!mark.empty()) {
      // The separator's blanks join the blanks kept on either side.
      if (!p.chars.empty() && p.chars.back() == ' ') mark.erase(0, 1);
      int32_t next = i;
      while (next < length && drop[static_cast<size_t>(next)]) ++next;
      if (next < length && s[static_cast<size_t>(next)] == ' ') mark.pop_back();
      p.chars += mark;
    }
    if (!drop[static_cast<size_t>(i)]) p.chars += s[static_cast<size_t>(i)];
  }
  p.subTexts.clear();
  for (const auto& [start, chars] : subTexts) p.subTexts.push_back({newAt[static_cast<size_t>(start)], chars});
  newAt[static_cast<size_t>(length)] = static_cast<int32_t>(p.chars.size());
  const size_t words = std::min(raw.keys.size(), raw.wordEnds.size());
  p.keys.assign(raw.keys.begin(), raw.keys.begin() + static_cast<std::ptrdiff_t>(words));
  p.ends.clear();
  for (size_t w = 0; w < words; ++w)
    p.ends.push_back(newAt[static_cast<size_t>(std::clamp<int32_t>(raw.wordEnds[w], 0, length))]);
  p.smallCaps.clear();
  for (const Piece& c : caps) p.smallCaps.push_back({newAt[static_cast<size_t>(c.start)], newAt[static_cast<size_t>(c.end)]});
  p.keyTags = std::move(raw.keyTags);
  p.secondCodes = std::move(raw.secondCodes);
  p.verse = verse;
  p.book = raw.book;
  return true;
}

void TConcordContext::WidthWindow(const Prepared& p, int32_t hs, int32_t he, int32_t prefixWidth, int32_t& left,
                                  int32_t& right) {
  const std::string& s = p.chars;
  const int32_t len = p.Length();
  const bool utf8 = fText.utf8;
  const int32_t g = ConcordTargetWidth(fText.contextLength, prefixWidth);
  auto isBreak = [&](int32_t i) { return IsBreakAt(s, i, utf8); };
  auto width = [&](int32_t a, int32_t b) { return Measure(s, a, b); };
  left = hs;
  right = he;
  // Grow by whole stretches between breaks.
  while (width(left, right) < g && (left > 0 || right < len)) {
    int32_t i = left - 1;
    while (i >= 0 && isBreak(i)) --i;
    while (i >= 0 && !isBreak(i)) --i;
    left = i + 1;
    i = right;
    while (i < len && isBreak(i)) ++i;
    while (i < len && !isBreak(i)) ++i;
    right = i < len ? i + 1 : len;
  }
  // Both sides end a sentence, or neither does.
  const bool leftEnds = left == 0 || IsSentenceEnd(s[static_cast<size_t>(left - 1)]);
  const bool rightEnds = right == len || IsSentenceEnd(s[static_cast<size_t>(right - 1)]);
  if (leftEnds != rightEnds) {
    if (!leftEnds) {
      if (right > he && right < len && isBreak(right - 1)) --right;
    } else {
      while (left < hs && IsConcordBlank(s[static_cast<size_t>(left)])) ++left;
    }
  }
  // Shrink a word at a time.
  auto hasBreak = [&](int32_t a, int32_t b) {
    for (int32_t i = a; i < b; ++i)
      if (isBreak(i)) return true;
    return false;
  };
  while (width(left, right) > g && (left < hs || right > he)) {
    bool moveLeft;
    if (left >= hs) moveLeft = false;
    else if (right <= he) moveLeft = true;
    else {
      const bool lb = hasBreak(left, hs), rb = hasBreak(he, right);
      moveLeft = lb != rb ? lb : width(left, hs) > width(he, right);
    }
    if (moveLeft) {
      int32_t i = left;
      while (i < hs && !IsConcordBlank(s[static_cast<size_t>(i)])) ++i;
      while (i < hs && IsConcordBlank(s[static_cast<size_t>(i)])) ++i;
      left = std::min(i, hs);
    } else {
      int32_t i = right;
      while (i > he && IsConcordBlank(s[static_cast<size_t>(i - 1)])) --i;
      while (i > he && !IsConcordBlank(s[static_cast<size_t>(i - 1)])) --i;
      while (i > he && IsConcordBlank(s[static_cast<size_t>(i - 1)])) --i;
      right = std::max(i, he);
    }
  }
  // Trim the left edge after a conjunction or a break when little is lost;
  // each later cut is judged by what lies between the current start and it.
  for (int32_t pos = left; pos < hs;) {
    int32_t e = pos;
    while (e < hs && !IsConcordBlank(s[static_cast<size_t>(e)])) ++e;
    const std::string word = s.substr(static_cast<size_t>(pos), static_cast<size_t>(e - pos));
    int32_t limit = -1;
    if (IsConjunction(word)) limit = g / 8;
    else if (e > pos && isBreak(e - 1)) limit = IsSentenceEnd(s[static_cast<size_t>(e - 1)]) ? g / 3 : g / 5;
    int32_t next = e;
    while (next < hs && IsConcordBlank(s[static_cast<size_t>(next)])) ++next;
    if (limit >= 0) {
      if (width(left, e) >= limit) break;
      left = next;
    }
    if (e == pos) break;
    pos = next;
  }
  // Trim the right edge before a conjunction or after a break when what is
  // kept is wide enough.
  for (int32_t pos = right; pos > he;) {
    int32_t end = pos;
    while (end > he && IsConcordBlank(s[static_cast<size_t>(end - 1)])) --end;
    int32_t start = end;
    while (start > he && !IsConcordBlank(s[static_cast<size_t>(start - 1)])) --start;
    if (start == end) break;
    const std::string word = s.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    if (IsConjunction(word) && start > he) {
      int32_t cut = start;
      while (cut > he && IsConcordBlank(s[static_cast<size_t>(cut - 1)])) --cut;
      if (width(left, cut) < g - g / 8) break;
      right = cut;
    } else if (end < right && isBreak(end - 1)) {
      const int32_t limit = IsSentenceEnd(s[static_cast<size_t>(end - 1)]) ? g - g / 3 : g - g / 5;
      if (width(left, end) < limit) break;
      right = end;
    }
    pos = start;
  }
  right = std::min(right, len);
  while (left < hs && (IsConcordBlank(s[static_cast<size_t>(left)]) || static_cast<uint8_t>(s[static_cast<size_t>(left)]) == 0xCA))
    ++left;
}

void TConcordContext::WordWindow(const Prepared& p, int32_t n, int32_t k, int32_t& left, int32_t& right,
                                 int32_t& fromPrevious, int32_t& fromNext) {
  const std::string& s = p.chars;
  const int32_t words = p.WordCount();
  const int32_t w = ConcordWordsEachSide(fText.contextLength);
  const bool corpus = IsConcordCorpusText(fText);
  const bool wordBased = IsConcordWordBasedText(fText);
  const bool cuts = wordBased && fText.contextLength < 0;
  fromPrevious = 0;
  fromNext = 0;
  int32_t addRight = 0;
  int32_t f = n - w - 1;
  if (f < 0) {
    if (corpus) fromPrevious = w - n + 2;
    else addRight = w - n + 1;
    f = 0;
  }
  auto lastCharOf = [&](int32_t word) -> char {
    const int32_t end = p.EndOf(word);
    int32_t i = end - 1;
    while (i >= 0 && IsConcordBlank(s[static_cast<size_t>(i)])) --i;
    return i >= 0 ? s[static_cast<size_t>(i)] : ' ';
  };
  if (cuts)
    for (int32_t b = n - 1; b >= std::max(f, 1); --b) {
      const char c = lastCharOf(b);
      if (c == '-' || c == '.') {
        f = b;
        fromPrevious = 0;
        break;
      }
    }
  auto adjustStart = [&]() {
    for (int32_t step = 0; step < 3 && f > 0; ++step) {
      const int32_t at = p.EndOf(f);
      if (at >= p.Length() || IsConcordBlank(s[static_cast<size_t>(at)])) break;
      --f;
    }
    while (f + 1 < n && p.keys[static_cast<size_t>(f)] == kConcordSpecialWord) ++f;
  };
  if (f > 0) {
    for (int32_t b = f + 1; b < n; ++b)
      if (p.keys[static_cast<size_t>(b - 1)] == kConcordEndMarker) f = std::max(1, f - 2);
    adjustStart();
  }
  int32_t l = n + w + addRight + k;
  for (int32_t b = n + k + 1; b <= std::min(l, words); ++b)
    if (p.keys[static_cast<size_t>(b - 1)] == kConcordEndMarker) l += 2;
  if (l > words) {
    const int32_t excess = l - words;
    if (wordBased) {
      // Only corpus texts run on into the next verse.
      fromNext = corpus ? excess : 0;
    } else if (f > 0 || excess > 0) {
      f = std::max(0, f - excess);
      adjustStart();
    }
    l = words;
  }
  if (cuts)
    for (int32_t b = n + k; b < l; ++b) {
      const char c = lastCharOf(b);
      if (c == '-' || c == '.') {
        l = c == '.' ? std::min(words, b + 1) : b;
        fromNext = 0;
        break;
      }
    }
  if (fText.language == 3 || fText.language == 6 || fText.language == 7 || fText.language == 8)
    for (int32_t step = 0; step < 3 && l < words; ++step) {
      const int32_t at = p.EndOf(l);
      if (at >= p.Length() || IsConcordBlank(s[static_cast<size_t>(at)])) break;
      ++l;
    }
  left = p.EndOf(f);
  right = std::max(left, p.EndOf(l));
}

void TConcordContext::WriteRange(const Prepared& p, int32_t from, int32_t to, EConcordStyle style,
                                 TConcordWriter& out) {
  from = std::clamp<int32_t>(from, 0, p.Length());
  to = std::clamp<int32_t>(to, from, p.Length());
  // Small capitals of an English text keep their look inside the window.
  int32_t at = from;
  if (fText.language == 1 && style == EConcordStyle::kPlain) {
    for (const Piece& c : p.smallCaps) {
      const int32_t a = std::max(at, c.start), b = std::min(to, c.end);
      if (a >= b) continue;
      if (a > at) out.Append(p.chars.substr(static_cast<size_t>(at), static_cast<size_t>(a - at)), style);
      out.Append(p.chars.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)), EConcordStyle::kSmallCaps);
      at = b;
    }
  }
  if (to > at) out.Append(p.chars.substr(static_cast<size_t>(at), static_cast<size_t>(to - at)), style);
}

void TConcordContext::WriteNeighbour(const Prepared& p, bool previous, int32_t words, TConcordWriter& out) {
  if (words <= 0) return;
  Prepared other;
  const int32_t verse = p.verse + (previous ? -1 : 1);
  if (!Prepare(verse, other) || other.book != p.book || other.WordCount() == 0) return;
  const std::string separator = fText.language == 2 ? std::string{static_cast<char>(kGreekVerseMark), ' '} : " / ";
  const int32_t count = other.WordCount();
  int32_t from = 0, to = other.Length();
  if (previous) {
    int32_t f = std::max(0, count - words);
    if (fText.contextLength < 0)
      for (int32_t b = count; b > f; --b) {
        const int32_t end = other.EndOf(b);
        if (end > 0 && (other.chars[static_cast<size_t>(end - 1)] == '.' || other.chars[static_cast<size_t>(end - 1)] == '-')) {
          f = b;
          break;
        }
      }
    from = other.EndOf(f);
    while (from < to && IsConcordBlank(other.chars[static_cast<size_t>(from)])) ++from;
    WriteRange(other, from, to, EConcordStyle::kScript, out);
    out.Append(separator, EConcordStyle::kScript);
  } else {
    int32_t l = std::min(count, words);
    if (fText.contextLength < 0)
      for (int32_t b = 1; b < l; ++b) {
        const int32_t end = other.EndOf(b);
        if (end > 0 && (other.chars[static_cast<size_t>(end - 1)] == '.' || other.chars[static_cast<size_t>(end - 1)] == '-')) {
          l = b;
          break;
        }
      }
    to = other.EndOf(l);
    out.Append(separator, EConcordStyle::kScript);
    WriteRange(other, 0, to, EConcordStyle::kScript, out);
  }
}

int32_t TConcordContext::CountSmallCapsOccurrences(int32_t verse, const std::vector<int32_t>& keys) {
  Prepared p;
  if (!Prepare(verse, p)) return 0;
  int32_t count = 0;
  for (int32_t n = 1; n <= p.WordCount(); ++n) {
    if (std::find(keys.begin(), keys.end(), p.keys[static_cast<size_t>(n - 1)]) == keys.end()) continue;
    const int32_t hs = p.StartOf(n), he = p.EndOf(n);
    for (const Piece& c : p.smallCaps) {
      int32_t a = hs;
      while (a < he && IsConcordBlank(p.chars[static_cast<size_t>(a)])) ++a;
      if (a >= c.start && he <= c.end && a < he) {
        ++count;
        break;
      }
    }
  }
  return count;
}

std::string TConcordContext::SubTextPrefix(const Prepared& p, int32_t hs) {
  const Prepared::SubText* last = nullptr;
  for (const Prepared::SubText& t : p.subTexts)
    if (t.at <= hs) last = &t;
  if (last == nullptr) return {};
  std::string text = last->chars;
  const size_t mark = text.find(static_cast<char>(kSubTextMark));
  if (mark != std::string::npos) text.erase(0, mark + 1);
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.front() == '[') text.front() = '(';
  if (text.back() == ']') text.back() = ')';
  return text + " ";
}

void TConcordContext::KeepToLine(const Prepared& p, int32_t hs, int32_t he, int32_t& left, int32_t& right) {
  const std::string& s = p.chars;
  const auto lineBreak = [](char c) { return c == '\r' || c == '\n'; };
  int32_t start = hs;
  while (start > 0 && !lineBreak(s[static_cast<size_t>(start - 1)])) --start;
  if (start < hs && s[static_cast<size_t>(start)] == '/') ++start;
  while (start < hs) {
    const char c = s[static_cast<size_t>(start)];
    if (c != ' ' && c != '\t' && c != '-' && c != '/' && c != '[' && c != ']') break;
    ++start;
  }
  int32_t end = he;
  while (end < p.Length() && !lineBreak(s[static_cast<size_t>(end)])) ++end;
  // The verse's last line ends with the hit's word.
  if (end >= p.Length()) end = he;
  left = std::max(left, start);
  right = std::min(right, end);
}

int32_t TConcordContext::WriteVerse(int32_t verse, const std::vector<int32_t>& keys, const TConcordVersePass& pass,
                                    TConcordWriter& out, bool* smallCapsFound) {
  if (smallCapsFound != nullptr) *smallCapsFound = false;
  Prepared verseText;
  if (!Prepare(verse, verseText)) return 0;
  const bool wordMode = fText.language != 1;
  int32_t written = 0;
  auto isKey = [&](int32_t key) { return key > 0 && std::find(keys.begin(), keys.end(), key) != keys.end(); };
  for (int32_t n = 1; n <= verseText.WordCount(); ++n) {
    if (!isKey(verseText.keys[static_cast<size_t>(n - 1)])) continue;
    // Further words that are end markers or again the entry belong to it.
    int32_t k = 0;
    while (n + k < verseText.WordCount()) {
      const int32_t next = verseText.keys[static_cast<size_t>(n + k)];
      if (next != kConcordEndMarker && !isKey(next)) break;
      ++k;
    }
    Prepared p = verseText;
    int32_t hs = p.StartOf(n), he = p.EndOf(n + k);
    if (fText.ignoreBrackets && fSource.InBrackets(hs, he, p.chars)) {
      n += k;
      continue;
    }
    // The key-number tag of the hit; an occurrence of several words keeps
    // its tag at the word before.
    std::string speech;
    bool subjunctive = false;
    if (fText.speechPrefixes) {
      const int32_t at = k > 0 ? n - 1 : n;
      const std::string tag = at >= 1 && at <= static_cast<int32_t>(p.keyTags.size())
                                  ? p.keyTags[static_cast<size_t>(at - 1)]
                                  : std::string();
      const int32_t second =
          n <= static_cast<int32_t>(p.secondCodes.size()) ? p.secondCodes[static_cast<size_t>(n - 1)] : 0;
      speech = ConcordSpeechPrefix(tag, second, subjunctive);
    }
    const int32_t speechWidth = speech.empty() ? 0 : fMeasure.Width(speech);
    if (hs < p.Length() && p.chars[static_cast<size_t>(hs)] == ' ') ++hs;
    bool inCaps = false;
    for (const Piece& c : p.smallCaps)
      if (hs >= c.start && he <= c.end && hs < he) inCaps = true;
    if (inCaps && smallCapsFound != nullptr) *smallCapsFound = true;
    if ((pass.smallCapsPass == 1 && inCaps) || (pass.smallCapsPass == 2 && !inCaps)) {
      n += k;
      continue;
    }
    // Only the first letter of the hit, unless it begins with a digit.
    if (fText.onlyFirstLetter && he - hs > 1 && !IsDigit(p.chars[static_cast<size_t>(hs)])) {
      const int32_t keep = ConcordCharLength(p.chars, hs, fText.utf8);
      int32_t stop = he;
      if (stop > hs + keep && p.chars[static_cast<size_t>(stop - 1)] == ' ') --stop;
      const int32_t d = std::max(0, stop - (hs + keep));
      p.chars.erase(static_cast<size_t>(hs + keep), static_cast<size_t>(d));
      for (int32_t& end : p.ends)
        if (end > hs + keep) end = std::max(hs + keep, end - d);
      for (Piece& c : p.smallCaps) {
        if (c.start > hs + keep) c.start = std::max(hs + keep, c.start - d);
        if (c.end > hs + keep) c.end = std::max(hs + keep, c.end - d);
      }
      he -= d;
    }
    int32_t left = 0, right = 0, fromPrevious = 0, fromNext = 0;
    if (wordMode) WordWindow(p, n, k, left, right, fromPrevious, fromNext);
    else WidthWindow(p, hs, he, speechWidth, left, right);
    left = std::min(left, hs);
    right = std::max(right, he);
    if (fText.manuscript) KeepToLine(p, hs, he, left, right);
    while (left < hs && IsConcordBlank(p.chars[static_cast<size_t>(left)])) ++left;
    if (written == 0 && pass.beforeFirst) pass.beforeFirst();
    if (written > 0) out.Append("\r\t\t", EConcordStyle::kPlain);
    const EConcordStyle around = wordMode ? EConcordStyle::kScript : EConcordStyle::kPlain;
    EConcordStyle hit = wordMode ? EConcordStyle::kScriptHit : EConcordStyle::kHit;
    if (fText.hideHitWord) hit = around;
    const std::string subText = SubTextPrefix(p, hs);
    if (!subText.empty()) out.Append(subText, around);
    if (IsConcordCorpusText(fText) && wordMode) WriteNeighbour(p, true, fromPrevious, out);
    WriteRange(p, left, hs, around, out);
    WriteRange(p, hs, he, hit, out);
    WriteRange(p, he, right, around, out);
    if (IsConcordCorpusText(fText) && wordMode) WriteNeighbour(p, false, fromNext, out);
    if (!speech.empty()) {
      out.Append("\t", EConcordStyle::kPlain);
      const std::string body = subjunctive ? speech.substr(0, speech.size() - 1) : speech;
      // Greek keys read as a language of their own.
      if (!body.empty()) out.Append(body, body[0] == 'G' ? EConcordStyle::kItalic : EConcordStyle::kPlain);
      if (subjunctive) out.Append("S", EConcordStyle::kSmall);
    }
    ++written;
    n += k;
  }
  if (written > 0) out.Append("\r", EConcordStyle::kPlain);
  return written;
}
