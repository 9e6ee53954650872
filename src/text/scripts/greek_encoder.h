#pragma once
// Unicode Greek (Greek and Coptic, Greek Extended) to the bytes of the Greek
// legacy font, and Coptic letters to the uncial font. Called character by
// character while legacy text is built: a routine that writes more than one
// byte stores the first ones at position (advancing it) and answers the last.

#include <cstdint>
#include <string>

class TCharArray;

// U+03D7 and U+03E2..U+03EF: Coptic letters in the Greek block (script 10).
bool IsUncialInGreekBlock(char16_t unit);

// U+0370..U+03FF. uncial is set for the Coptic letters of the block.
bool UnicodeToGreekChar(char16_t unit, uint8_t& byte, TCharArray& out, bool& uncial, int32_t& position);
bool GreekCapitalToLegacy(char16_t unit, uint8_t& byte);
// U+1F00..U+1FFF.
bool UnicodeToGreekExtChar(char16_t unit, uint8_t& byte, TCharArray& out, int32_t& position);
// U+2C80..U+2CFF.
bool UnicodeToUncialChar(char16_t unit, uint8_t& byte);
// Every glyph that carries the same mark as the byte, for search patterns.
void GreekGlyphVariants(uint8_t byte, std::string& pattern);
