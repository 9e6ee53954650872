#include "foundation/text_convert.h"

#include <array>

// Mac OS Roman; 0xBD is the Greek capital omega, as Greek texts expect.
const char16_t kMacRomanToUnicode[256] = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

namespace {

// Reverse of the table for every UTF-16 unit; 0 means "no MacRoman byte"
// (byte 0 itself is never produced by encoding).
struct TReverseTable {
  std::array<uint8_t, 65536> bytes{};
  TReverseTable() {
    for (int c = 1; c <= 126; ++c) bytes[c] = static_cast<uint8_t>(c);
    for (int b = 0x80; b <= 0xFF; ++b) bytes[kMacRomanToUnicode[b]] = static_cast<uint8_t>(b);
    // The ohm sign looks like the omega the table uses for 0xBD.
    bytes[0x2126] = 0xBD;
    // Letters without a MacRoman form that have an obvious ASCII base.
    bytes[0x00FD] = 'y';
    bytes[0x010D] = 'c';
    bytes[0x0158] = 'R';
    bytes[0x0159] = 'r';
    bytes[0x0161] = 's';
    bytes[0x016F] = 'u';
    bytes[0x017D] = 'Z';
  }
};

const TReverseTable& Reverse() {
  static const TReverseTable table;
  return table;
}

// UTF-8 form of each MacRoman byte 0x80-0xFF: length, then up to 3 bytes.
struct TUtf8Table {
  std::array<std::array<uint8_t, 4>, 128> seq{};
  TUtf8Table() {
    for (int b = 0; b < 128; ++b) {
      char16_t c = kMacRomanToUnicode[b + 0x80];
      auto& s = seq[b];
      if (c < 0x800) {
        s = {2, static_cast<uint8_t>(0xC0 | (c >> 6)), static_cast<uint8_t>(0x80 | (c & 0x3F)), 0};
      } else {
        s = {3, static_cast<uint8_t>(0xE0 | (c >> 12)), static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<uint8_t>(0x80 | (c & 0x3F))};
      }
    }
  }
};

const TUtf8Table& Utf8Table() {
  static const TUtf8Table table;
  return table;
}

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at i (advancing i); malformed sequences give U+FFFD
// and consume one byte.
inline char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const size_t n = s.size();
  uint8_t b0 = p[i];
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  size_t len;
  char32_t cp;
  char32_t minimum;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + len > n) {
    ++i;
    return kReplacement;
  }
  for (size_t k = 1; k < len; ++k) {
    uint8_t b = p[i + k];
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += len;
  return cp;
}

}  // namespace

bool UnicharToMacRoman(char16_t c, uint8_t& b) {
  uint8_t r = Reverse().bytes[c];
  if (r == 0) return false;
  b = r;
  return true;
}

std::u16string MacRomanToUStr(std::string_view macRoman) {
  std::u16string out(macRoman.size(), u'\0');
  for (size_t i = 0; i < macRoman.size(); ++i) {
    out[i] = kMacRomanToUnicode[static_cast<uint8_t>(macRoman[i])];
  }
  return out;
}

std::string MacRomanToUTF8(std::string_view macRoman) {
  const auto& table = Utf8Table().seq;
  size_t extra = 0;
  for (char ch : macRoman) {
    auto b = static_cast<uint8_t>(ch);
    if (b >= 0x80) extra += table[b - 0x80][0] - 1;
  }
  std::string out(macRoman.size() + extra, '\0');
  char* w = out.data();
  for (char ch : macRoman) {
    auto b = static_cast<uint8_t>(ch);
    if (b < 0x80) {
      *w++ = ch;
    } else {
      const auto& s = table[b - 0x80];
      *w++ = static_cast<char>(s[1]);
      *w++ = static_cast<char>(s[2]);
      if (s[0] == 3) *w++ = static_cast<char>(s[3]);
    }
  }
  return out;
}

std::string UStrToMacRoman(std::u16string_view text) {
  const auto& rev = Reverse().bytes;
  std::string out;
  out.resize(text.size());
  size_t n = 0;
  for (char16_t c : text) {
    uint8_t b = rev[c];
    if (b != 0) out[n++] = static_cast<char>(b);
  }
  out.resize(n);
  return out;
}

std::string AnsiToMacRoman(std::string_view utf8) {
  const auto& rev = Reverse().bytes;
  std::string out;
  out.resize(utf8.size());
  size_t n = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    auto b0 = static_cast<uint8_t>(utf8[i]);
    if (b0 < 0x80) {
      // ASCII copies through except 0 and 127, as for UTF-16 input.
      if (b0 != 0 && b0 != 0x7F) out[n++] = static_cast<char>(b0);
      ++i;
      continue;
    }
    char32_t cp = DecodeUtf8(utf8, i);
    // Characters outside the BMP become surrogate pairs, which are dropped.
    if (cp < 0x10000) {
      uint8_t b = rev[cp];
      if (b != 0) out[n++] = static_cast<char>(b);
    }
  }
  out.resize(n);
  return out;
}

std::u16string AnsiToUStr(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    auto b0 = static_cast<uint8_t>(utf8[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    AppendCodePointToUStr(DecodeUtf8(utf8, i), out);
  }
  return out;
}

std::string UStrToAnsi(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    char32_t cp = text[i];
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;  // unpaired surrogate
    }
    if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}
