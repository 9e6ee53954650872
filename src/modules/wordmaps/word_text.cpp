#include "modules/wordmaps/word_text.h"

#include <algorithm>
#include <string_view>

#include "foundation/utf8_chars.h"

// Word ends are exclusive byte positions in both kinds of text: word n is
// the bytes from the end of word n - 1 up to E(n). UTF-8 positions are kept
// on character boundaries, so no step splits a character, and a UTF-8
// verse's separators and trimmed punctuation are whole characters.

namespace {

bool IsUtf8ContinuationByte(uint8_t b) { return (b & 0xC0) == 0x80; }

struct TCursor {
  const TWordTextSource& src;
  const std::string& s;
  int32_t limit;

  int32_t End(int32_t k) const {
    const auto& ends = *src.wordEnds;
    return k >= 1 && k <= static_cast<int32_t>(ends.size()) ? ends[k - 1] : 0;
  }
  uint8_t Byte(int32_t pos) const {
    return pos >= 0 && pos < static_cast<int32_t>(s.size()) ? static_cast<uint8_t>(s[pos]) : 0;
  }
  bool Cjk(int32_t pos) const { return pos >= 0 && IsCJKCharAt(s, pos + 1); }
  int32_t CharLength(int32_t pos) const { return std::max<int32_t>(1, UTF8CharLength(Byte(pos))); }
  // The first character boundary at or after pos, inside 0..limit.
  int32_t Boundary(int32_t pos) const {
    pos = std::clamp(pos, 0, limit);
    if (src.utf8) {
      while (pos < limit && IsUtf8ContinuationByte(Byte(pos))) ++pos;
    }
    return pos;
  }
  void Forward(int32_t& pos) const {
    if (pos < limit) pos = std::min(limit, pos + (src.utf8 ? CharLength(pos) : 1));
  }
  void Back(int32_t& pos) const {
    if (pos <= 0) return;
    --pos;
    if (src.utf8) {
      while (pos > 0 && IsUtf8ContinuationByte(Byte(pos))) --pos;
    }
  }
  bool Utf8Separator(int32_t pos) const {
    if (pos < 0 || pos >= limit) return false;
    if (Byte(pos) == ' ') return true;
    const int32_t length = std::min<int32_t>(CharLength(pos), limit - pos);
    return IsUTF8PunctuationChar(std::string_view(s).substr(pos, length));
  }
  // The character at pos separates words (by the script's byte set in 8-bit
  // text).
  bool Separator(int32_t pos) const {
    return src.utf8 ? Utf8Separator(pos) : IsWordSeparator(Byte(pos), src.script);
  }
};

const std::vector<uint8_t>& TrailingSet(int16_t script) {
  static const std::vector<uint8_t> kRoman = {32, 44, 46, 58, 59, 200, 202, 211};
  static const std::vector<uint8_t> kHebrew = {32, 44, 46, 58, 202, 211};
  static const std::vector<uint8_t> kOther = {32, 44, 46, 58, 59, 202, 211};
  return script == 1 ? kRoman : script == 3 ? kHebrew : kOther;
}

const std::vector<uint8_t>& LeadingSet(int16_t script) {
  static const std::vector<uint8_t> kRoman = {32, 44, 46, 58, 59, 199, 202, 210};
  static const std::vector<uint8_t> kHebrew = {32, 44, 46, 58, 202, 210};
  static const std::vector<uint8_t> kOther = {32, 44, 46, 58, 59, 202, 210};
  return script == 1 ? kRoman : script == 3 ? kHebrew : kOther;
}

// UTF-8 punctuation trimmed like the MacRoman byte it stands for: guillemets,
// non-breaking space, curly double quotes, and the ideographic and
// full-width comma, full stop, colon and semicolon.
struct TUtf8Punctuation {
  std::string_view form;
  uint8_t standsFor;
};
constexpr TUtf8Punctuation kUtf8Punctuation[] = {
    {"\xC2\xAB", 199},     {"\xC2\xBB", 200},     {"\xC2\xA0", 202},     {"\xE2\x80\x9C", 210},
    {"\xE2\x80\x9D", 211}, {"\xE3\x80\x81", 44}, {"\xEF\xBC\x8C", 44}, {"\xE3\x80\x82", 46},
    {"\xEF\xBC\x9A", 58},  {"\xEF\xBC\x9B", 59},
};

// The byte length of a set member at the end (or start) of a UTF-8 word; 0
// when none is there.
size_t Utf8SetMember(const std::string& word, const std::vector<uint8_t>& set, bool atEnd) {
  const std::string_view w(word);
  auto at = [&](std::string_view form) { return atEnd ? w.ends_with(form) : w.starts_with(form); };
  auto listed = [&](uint8_t b) { return std::find(set.begin(), set.end(), b) != set.end(); };
  if (!w.empty()) {
    const auto ascii = static_cast<uint8_t>(atEnd ? w.back() : w.front());
    if (ascii < 128 && listed(ascii)) return 1;
  }
  for (const TUtf8Punctuation& p : kUtf8Punctuation)
    if (listed(p.standsFor) && at(p.form)) return p.form.size();
  return 0;
}

void TrimWordPunctuation(std::string& word, int16_t script, bool utf8, bool& trimmed) {
  const auto& trailing = TrailingSet(script);
  const auto& leading = LeadingSet(script);
  if (utf8) {
    // Whole characters only: a set byte may be the lead byte of a letter.
    while (size_t n = Utf8SetMember(word, trailing, true)) {
      word.erase(word.size() - n);
      trimmed = true;
    }
    while (size_t n = Utf8SetMember(word, leading, false)) word.erase(0, n);
    return;
  }
  auto in = [](const std::vector<uint8_t>& set, char c) {
    return std::find(set.begin(), set.end(), static_cast<uint8_t>(c)) != set.end();
  };
  while (!word.empty() && in(trailing, word.back())) {
    word.pop_back();
    trimmed = true;
  }
  size_t start = 0;
  while (start < word.size() && in(leading, word[start])) ++start;
  word.erase(0, start);
}

// Keeps superscripts and note-font runs out of the word.
void StyleCut(const TCursor& c, int32_t& start, int32_t& end, bool& startCut, bool& endCut) {
  const auto& runs = *c.src.styles;
  const int32_t count = std::min<int32_t>(c.src.runCount, static_cast<int32_t>(runs.size()));
  for (int32_t i = 0; i < count; ++i) {
    const TWordStyleRun& run = runs[i];
    if (run.startChar >= end) break;
    if (!(run.superScript > 0 || run.fontCode == 4)) continue;
    const int32_t next = i + 1 < count ? runs[i + 1].startChar : c.src.verseLength;
    if (next < start) continue;
    if (start < run.startChar) {
      end = c.Boundary(run.startChar);
      while (end > 1) {
        int32_t before = end;
        c.Back(before);
        if (!c.Separator(before)) break;
        end = before;
      }
      endCut = true;
    } else {
      start = c.Boundary(next);
      while (start < c.src.verseLength - 1 && c.Separator(start)) c.Forward(start);
      startCut = true;
    }
    return;
  }
}

void AdjustStart(const TCursor& c, int32_t& start, int32_t& end) {
  const TWordTextSource& src = c.src;
  if (!src.utf8) {
    if (IsWordSeparator(c.Byte(start + 1), src.script) && end - start > 2) {
      start += 2;
      return;
    }
  } else if (!c.Cjk(start)) {
    // A one-character prefix and a separator, as ", " after the previous word.
    int32_t after = start;
    c.Forward(after);
    if (after < end && c.Utf8Separator(after)) {
      c.Forward(start);
      c.Forward(start);
      return;
    }
  }
  if (src.script != 3) {
    if (!src.utf8) {
      while (start > 0 && !IsWordSeparator(c.Byte(start), src.script)) --start;
      while (start < src.verseLength - 1 && c.Byte(start) != 202 && IsWordSeparator(c.Byte(start), src.script))
        ++start;
    } else if (src.wordCodes == nullptr && !c.Cjk(start)) {
      // Out to the separators around the word; CJK text has none to look for.
      while (start > 0 && !c.Utf8Separator(start)) c.Back(start);
      if (c.Utf8Separator(start)) c.Forward(start);
      while (end < src.verseLength && !c.Utf8Separator(end)) c.Forward(end);
    }
  }
  if (start >= end) {
    end = start;
    c.Forward(end);
  }
}

}  // namespace

bool IsWordSeparator(uint8_t byte, int16_t script) {
  switch (byte) {
    case 9: case 13: case 32: case 33: case 34: case 39: case 44: case 45: case 46: case 63:
    case 202: case 210: case 211: case 212:
      return true;
    case 208: case 209:
      return script != 2 && script != 3;
    default:
      return false;
  }
}

void ExtractWordText(const TWordTextSource& source, int32_t wordNumber, std::string& word, bool& trimmed) {
  word.clear();
  trimmed = false;
  if (source.bytes == nullptr || source.wordEnds == nullptr) return;
  // A word the table does not hold has no text.
  if (wordNumber < 1 || wordNumber > static_cast<int32_t>(source.wordEnds->size())) return;
  const std::string& bytes = *source.bytes;
  const int32_t length = std::clamp<int32_t>(source.verseLength, 0, static_cast<int32_t>(bytes.size()));
  TWordTextSource src = source;
  src.verseLength = length;
  TCursor c{src, bytes, length};
  const bool joinedMode = (src.joined || src.script == 4) && !src.keyNumbered;
  const int32_t less = joinedMode ? 1 : 0;
  int32_t n = wordNumber;

  if (!joinedMode && n > 1 && src.wordCodes != nullptr) {
    const auto& codes = *src.wordCodes;
    auto isEnd = [&](int32_t k) {
      if (k < 1 || k > static_cast<int32_t>(codes.size())) return false;
      const int32_t code = codes[k - 1];
      return src.rules.wide ? code == -1 : code == 32767;
    };
    if (isEnd(n - 1)) n -= 1;
    else if (n > 2 && isEnd(n - 2)) n -= 2;
  }
  auto startOf = [&](int32_t k) { return k == 1 ? 0 : c.Boundary(c.End(k - 1) - less); };
  int32_t start = startOf(n);
  // 8-bit ends step back a byte and come forward again over the last letter.
  int32_t end = src.utf8 ? c.Boundary(c.End(n) - less) : c.End(n) - 1;
  bool startCut = false, endCut = false;
  const bool styled = src.styles != nullptr;
  if (styled) StyleCut(c, start, end, startCut, endCut);
  if (src.utf8 || !joinedMode) {
    while (end - start <= 0 && n > 1) {
      end = src.utf8 ? start : start - 1;
      --n;
      start = startOf(n);
    }
    if (start > 0 && !startCut) AdjustStart(c, start, end);
    if (!endCut && !src.utf8 && end < length && !IsWordSeparator(c.Byte(end - 1), src.script)) ++end;
    if (styled && !startCut && !endCut) StyleCut(c, start, end, startCut, endCut);
  }
  start = std::clamp(start, 0, length);
  end = std::clamp(end, 0, length);
  if (end > start) word = bytes.substr(start, end - start);
  TrimWordPunctuation(word, src.script, src.utf8, trimmed);
}
