#include "foundation/utf8_chars.h"

#include <algorithm>
#include <cstring>

#include "foundation/char_array.h"

namespace {

// Tab, escape and ! " & ' ( ) , - . / : ; < > ? [ ]
bool InP1(uint8_t b) {
  switch (b) {
    case 0x09: case 0x1B: case 0x21: case 0x22: case 0x26: case 0x27: case 0x28: case 0x29:
    case 0x2C: case 0x2D: case 0x2E: case 0x2F: case 0x3A: case 0x3B: case 0x3C: case 0x3E:
    case 0x3F: case 0x5B: case 0x5D:
      return true;
    default:
      return false;
  }
}

// The MacRoman branch of the word breaks leaves tab to its own test.
bool InP2(uint8_t b) { return b != 0x09 && InP1(b); }

bool InRange(uint8_t b, uint8_t lo, uint8_t hi) { return b >= lo && b <= hi; }

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

int32_t UTF8CharLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC0 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xF8 && lead <= 0xFB) return 5;
  if (lead >= 0xFC && lead <= 0xFD) return 6;
  return 1;
}

int32_t UTF8SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC0) return -1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  return 0;
}

bool IsUTF8PunctuationChar(std::string_view ch) {
  const auto at = [&](size_t i) { return static_cast<uint8_t>(ch[i]); };
  switch (ch.size()) {
    case 1:
      return InP1(at(0));
    case 2: {
      const uint8_t a = at(0), b = at(1);
      if (a == 0xC2) return InRange(b, 0xA0, 0xBB) || b == 0xBF;
      if (a == 0xD5) return InRange(b, 0x9A, 0x9F);
      if (a == 0xD6) return InRange(b, 0x89, 0x8F);
      return false;
    }
    case 3: {
      const uint8_t a = at(0), b = at(1), c = at(2);
      if (a == 0xE2) {
        if (b == 0x80) return InRange(c, 0x80, 0xBF);
        if (b == 0x81) return InRange(c, 0x80, 0x9F);
        if (b == 0xB8) return InRange(c, 0x80, 0xBF);
        if (b == 0xB9) return InRange(c, 0x80, 0x89);
        return false;
      }
      if (a == 0xE3) return b == 0x80 && InRange(c, 0x81, 0x83);
      if (a == 0xEF) return b == 0xBC && (InRange(c, 0x81, 0x8F) || InRange(c, 0x9A, 0x9F));
      return false;
    }
    default:
      return false;
  }
}

bool IsPunctuationCodeUnit(char16_t u) {
  switch (u) {
    case 0x0009: case 0x001B: case 0x0021: case 0x0022: case 0x0027: case 0x0028: case 0x0029:
    case 0x002C: case 0x002E: case 0x003A: case 0x003B: case 0x003C: case 0x003E: case 0x003F:
    case 0x005B: case 0x005D: case 0x00A0: case 0x00B6:
      return true;
    default:
      break;
  }
  return (u >= 0x2010 && u <= 0x2015) || (u >= 0x2018 && u <= 0x201F) ||
         (u >= 0x3001 && u <= 0x3003) || (u >= 0xFF01 && u <= 0xFF0F) ||
         (u >= 0xFF1A && u <= 0xFF1F);
}

bool IsCJKLeadAt(const uint8_t* p) {
  if (p == nullptr) return false;
  const uint8_t a = p[0];
  if (a >= 0xE4 && a <= 0xE9) return true;
  if (a == 0xE2) return InRange(p[1], 0xBA, 0xBF);
  if (a == 0xE3) {
    const uint8_t b = p[1];
    if (b == 0x80 || b == 0x81 || InRange(b, 0x88, 0xBF)) return true;
    return b == 0x82 && InRange(p[2], 0x80, 0x9F);
  }
  return false;
}

bool IsCJKCharAt(const std::string& s, int32_t index) {
  if (index < 1 || static_cast<int64_t>(index) + 1 >= static_cast<int64_t>(s.size())) return false;
  return IsCJKLeadAt(reinterpret_cast<const uint8_t*>(s.data()) + index - 1);
}

void CodeUnitToUTF8(char16_t unit, char16_t next, std::string& s, bool& usedNext) {
  s.clear();
  usedNext = false;
  const uint32_t u = unit;
  if (u < 0x80) {
    s.push_back(static_cast<char>(u));
  } else if (u <= 0x7FF) {
    s.push_back(static_cast<char>(0xC0 | (u >> 6)));
    s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else if (u >= 0xD800 && u <= 0xDFFF) {
    // Only a high surrogate followed by a low one makes a character; a lone or
    // reversed half has no UTF-8 form.
    if (u <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
      const uint32_t c = (u << 10) + next - 0x35FDC00u;
      s.push_back(static_cast<char>(0xF0 | (c >> 18)));
      s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      usedNext = true;
    }
  } else {
    s.push_back(static_cast<char>(0xE0 | (u >> 12)));
    s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

void DashesToHyphens(std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (i + 2 < s.size() && static_cast<uint8_t>(s[i]) == 0xE2 &&
        static_cast<uint8_t>(s[i + 1]) == 0x80 &&
        (static_cast<uint8_t>(s[i + 2]) == 0x93 || static_cast<uint8_t>(s[i + 2]) == 0x94)) {
      out.push_back('-');
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  s.swap(out);
}

bool IsASCIIText(std::string_view s) {
  return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
}

size_t ValidUTF8SequenceLength(const uint8_t* bytes, size_t length, size_t i) {
  const uint8_t lead = bytes[i];
  if (lead < 0x80) return 1;
  size_t extra;
  uint32_t value;
  if (lead >= 0xC0 && lead <= 0xDF) {
    extra = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF7) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (length - i <= extra) return 0;
  for (size_t k = 1; k <= extra; ++k) {
    const uint8_t b = bytes[i + k];
    if (!IsContinuation(b)) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  if (extra == 1 && value < 0x80) return 0;
  if (extra == 2 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) return 0;
  if (extra == 3 && (value < 0x10000 || value > 0x10FFFF)) return 0;
  return extra + 1;
}

namespace {

size_t ValidPrefix(const uint8_t* bytes, size_t length) {
  size_t i = 0;
  while (i < length) {
    // Plain ASCII runs are skipped eight bytes at a time.
    if (length - i >= 8) {
      uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      if ((word & 0x8080808080808080ull) == 0) {
        i += 8;
        continue;
      }
    }
    const size_t len = ValidUTF8SequenceLength(bytes, length, i);
    if (len == 0) return i;
    i += len;
  }
  return i;
}

}  // namespace

int32_t ValidUTF8PrefixLength(const uint8_t* bytes, int32_t length) {
  if (bytes == nullptr || length <= 0) return 0;
  return static_cast<int32_t>(ValidPrefix(bytes, static_cast<size_t>(length)));
}

bool IsValidUTF8(std::string_view text) {
  return ValidPrefix(reinterpret_cast<const uint8_t*>(text.data()), text.size()) == text.size();
}

void StepUTF8Pos(int32_t& pos, int32_t limit, const TCharArray& bytes, bool backward) {
  if (!backward) {
    if (pos < limit) pos += UTF8CharLength(bytes.GetByte(pos));
    return;
  }
  if (pos <= 0) return;
  int32_t at = std::max(pos - 4, 0);
  int32_t last = 1;
  while (at < pos) {
    last = UTF8CharLength(bytes.GetByte(at));
    at += last;
  }
  pos -= last;
}

void StepUTF8PosInStr(int32_t& pos, int32_t limit, const std::string& s, bool backward) {
  const auto byteAt = [&](int32_t p) {
    return p >= 1 && static_cast<size_t>(p) <= s.size() ? static_cast<uint8_t>(s[p - 1]) : 0;
  };
  if (!backward) {
    if (pos <= limit) pos += UTF8CharLength(byteAt(pos));
    return;
  }
  if (pos <= 1) return;
  int32_t at = pos >= 5 ? pos - 4 : 1;
  int32_t last = 1;
  while (at < pos) {
    last = UTF8CharLength(byteAt(at));
    at += last;
  }
  pos -= last;
}

int32_t UTF8CharStart(int32_t pos, const TCharArray& bytes) {
  while (pos > 0 && IsContinuation(bytes.GetByte(pos))) --pos;
  return pos;
}

int32_t StepCharPos(int32_t& pos, int32_t limit, const TCharArray& bytes, bool backward,
                    bool utf8) {
  if (utf8) {
    StepUTF8Pos(pos, limit, bytes, backward);
  } else if (backward) {
    if (pos > 0) --pos;
  } else if (pos < limit) {
    ++pos;
  }
  return pos;
}

int32_t FindByteStepping(int32_t start, uint8_t byte, int32_t limit, const TCharArray& bytes,
                         bool backward, bool utf8, bool examineStart) {
  int32_t result = start;
  if (!examineStart) StepCharPos(result, limit, bytes, backward, utf8);
  if (backward) {
    while (result > 0 && bytes.GetByte(result) != byte) StepCharPos(result, limit, bytes, true, utf8);
    return std::max(result, 0);
  }
  while (result < limit && bytes.GetByte(result) != byte) {
    const int32_t before = result;
    StepCharPos(result, limit, bytes, false, utf8);
    if (result == before) break;
  }
  // A multi-byte step may pass the limit; nothing found answers the limit.
  return std::min(result, limit);
}

void AdvanceCharPos(int32_t& pos, const TCharArray& bytes, bool utf8) {
  pos += utf8 ? UTF8CharLength(bytes.GetByte(pos)) : 1;
}

void RetreatCharPos(int32_t& pos, int32_t limit, const TCharArray& bytes, bool utf8) {
  if (utf8 && pos > 0) {
    StepUTF8Pos(pos, limit, bytes, true);
  } else {
    --pos;
  }
}

int32_t UTF8CharCount(const std::string& s) {
  int32_t count = 0;
  const int32_t length = static_cast<int32_t>(s.size());
  for (int32_t pos = 1; pos <= length; pos += UTF8CharLength(static_cast<uint8_t>(s[pos - 1]))) {
    ++count;
  }
  return count;
}

void UTF8Copy(const std::string& s, int32_t n, std::string& result) {
  const int32_t length = static_cast<int32_t>(s.size());
  int32_t pos = 1;
  for (int32_t taken = 0; taken < n && pos <= length; ++taken) {
    pos += UTF8CharLength(static_cast<uint8_t>(s[pos - 1]));
  }
  result = s.substr(0, static_cast<size_t>(std::min(pos - 1, length)));
}

bool IsBreakCharAt(int32_t pos, const TCharArray& bytes, bool utf8) {
  const uint8_t first = bytes.GetByte(pos);
  if (first == 0x09 || first == 0x0A || first == 0x0D || first == 0x20) return true;
  if (utf8) {
    std::string ch;
    bytes.GetStr(pos, UTF8CharLength(first), ch);
    return IsUTF8PunctuationChar(ch);
  }
  return InP2(first) || (first >= 0xD0 && first <= 0xD5) || first == 0xA1 || first == 0xA5 ||
         first == 0xA6 || first == 0xCA;
}
