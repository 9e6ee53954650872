#pragma once
// The three simplest legacy layouts: Latin text (MacRoman with five positions
// of the program's own), the transliteration font and the manuscript-sign
// font, each way.

#include <cstdint>

class TCharArray;

// One legacy character at position to UTF-16; a converter may consume the
// following byte (position then moves on by one). Outputs are cleared first;
// a unit of 0 means none.
void LatinCharToUnicode(int32_t& position, const TCharArray& chars, char16_t& unit);
void TranslitCharToUnicode(int32_t& position, const TCharArray& chars, char16_t& unit);
void ManuscriptCharToUnicode(int32_t& position, const TCharArray& chars, char16_t& first,
                             char16_t& second, char16_t& third);

// Unicode to the Latin (MacRoman) byte, for units from 128 on; false when none.
bool UnicodeToLatinChar(char16_t c, uint8_t& byte);
// Unicode to the manuscript-sign byte; U+D835 gives 0 (accepted, nothing
// written). False when the font has no such sign.
bool UnicodeToManuscriptChar(char16_t c, uint8_t& byte);
