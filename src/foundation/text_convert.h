#pragma once
// The only conversions between the program's three text forms: MacRoman bytes
// (legacy module, settings and user-file texts), UTF-8 bytes (the run time's own
// text) and UTF-16.

#include <cstdint>
#include <string>
#include <string_view>

// MacRoman byte -> UTF-16 code unit. One table for the whole program: decoding
// and encoding below both go through it, so what decodes encodes back.
// 0xBD decodes to U+03A9 GREEK CAPITAL LETTER OMEGA.
extern const char16_t kMacRomanToUnicode[256];

inline char16_t MacRomanToUnichar(uint8_t b) { return kMacRomanToUnicode[b]; }

// The MacRoman byte for a UTF-16 code unit; false when there is none. Besides the
// table's own units, U+2126 (the ohm sign) gives 0xBD like the Greek omega,
// and a few accented letters give their plain ASCII letter.
bool UnicharToMacRoman(char16_t c, uint8_t& b);

// Each byte through the table; same length as the input.
std::u16string MacRomanToUStr(std::string_view macRoman);
// Bytes below 0x80 unchanged, the others as 2 or 3 UTF-8 bytes.
std::string MacRomanToUTF8(std::string_view macRoman);
// Code unit by code unit; units without a MacRoman byte (also 0, 127 and
// surrogates) are dropped.
std::string UStrToMacRoman(std::u16string_view text);
// UTF-8 decoded, then as UStrToMacRoman.
std::string AnsiToMacRoman(std::string_view utf8);
// Standard UTF-8 <-> UTF-16. Malformed input becomes U+FFFD.
std::u16string AnsiToUStr(std::string_view utf8);
// Appends one code point as UTF-16 (a surrogate pair past U+FFFF).
inline void AppendCodePointToUStr(char32_t cp, std::u16string& out) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}
std::string UStrToAnsi(std::u16string_view text);
