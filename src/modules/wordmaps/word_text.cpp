#include "modules/wordmaps/word_text.h"

#include <algorithm>

#include "foundation/utf8_chars.h"

namespace {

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
  void Forward(int32_t& pos) const {
    if (pos < limit) pos = std::min(limit, pos + (src.utf8 ? CharLength(pos) : 1));
  }
  void Back(int32_t& pos) const {
    if (pos <= 0) return;
    --pos;
    if (src.utf8) {
      while (pos > 0 && (Byte(pos) & 0xC0) == 0x80) --pos;
    }
  }
  bool Utf8Separator(int32_t pos) const {
    if (pos < 0 || pos >= static_cast<int32_t>(s.size())) return false;
    if (Byte(pos) == ' ') return true;
    int32_t length = std::min<int32_t>(CharLength(pos), static_cast<int32_t>(s.size()) - pos);
    return IsUTF8PunctuationChar(std::string_view(s).substr(pos, length));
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

void TrimWordPunctuation(std::string& word, int16_t script, bool& trimmed) {
  const auto& trailing = TrailingSet(script);
  const auto& leading = LeadingSet(script);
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
    int32_t next = i + 1 < count ? runs[i + 1].startChar : c.src.verseLength;
    if (next < start) continue;
    if (start < run.startChar) {
      end = run.startChar;
      while (end > 1 && IsWordSeparator(c.Byte(end - 1), c.src.script)) --end;
      endCut = true;
    } else {
      start = next;
      while (start < c.src.verseLength - 1 && IsWordSeparator(c.Byte(start), c.src.script)) ++start;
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
      while (start > 0 && !c.Utf8Separator(start)) c.Back(start);
      c.Forward(start);
      while (end < src.verseLength && !c.Utf8Separator(end)) c.Forward(end);
      c.Back(end);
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
  const std::string& bytes = *source.bytes;
  const int32_t length = std::clamp<int32_t>(source.verseLength, 0, static_cast<int32_t>(bytes.size()));
  TWordTextSource src = source;
  src.verseLength = length;
  TCursor c{src, bytes, length};
  const bool joinedMode = (src.joined || src.script == 4) && !src.keyNumbered;
  int32_t n = wordNumber;

  if (!joinedMode && n > 1 && src.wordCodes != nullptr) {
    const auto& codes = *src.wordCodes;
    auto isEnd = [&](int32_t k) {
      if (k < 1 || k > static_cast<int32_t>(codes.size())) return false;
      int32_t code = codes[k - 1];
      return src.rules.wide ? code == -1 : code == 32767;
    };
    if (isEnd(n - 1)) n -= 1;
    else if (n > 2 && isEnd(n - 2)) n -= 2;
  }
  int32_t start = n == 1 ? 0 : c.End(n - 1) - (joinedMode ? 1 : 0);
  int32_t end;
  if (!src.utf8) {
    end = c.End(n) - 1;
  } else {
    end = c.End(n) - (joinedMode ? 1 : 0);
    if (!c.Cjk(end)) c.Back(end);
  }
  bool startCut = false, endCut = false;
  const bool styled = src.styles != nullptr;
  if (styled) StyleCut(c, start, end, startCut, endCut);
  if (src.utf8 || !joinedMode) {
    while (end - start <= 0 && n > 1) {
      end = start - 1;
      --n;
      start = n == 1 ? 0 : c.End(n - 1);
    }
    if (start > 0 && !startCut) AdjustStart(c, start, end);
    if (!endCut) {
      if (!src.utf8) {
        if (end < length && !IsWordSeparator(c.Byte(end - 1), src.script)) ++end;
      } else if (end < length && !c.Utf8Separator(end) && c.Cjk(end)) {
        c.Forward(end);
      }
    }
    if (styled && !startCut && !endCut) StyleCut(c, start, end, startCut, endCut);
  }
  start = std::clamp(start, 0, length);
  end = std::clamp(end, 0, length);
  if (end > start) word = bytes.substr(start, end - start);
  TrimWordPunctuation(word, src.script, trimmed);
}
