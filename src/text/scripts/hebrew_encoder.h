#pragma once
// Unicode Hebrew to the bytes of the Hebrew legacy font. Called character by
// character while legacy text is built: a point or accent takes the glyph that
// fits the letter it stands on, and may change bytes already written.

#include <cstdint>
#include <string>

class TCharArray;

bool UnicodeToHebrewChar(char16_t unit, uint8_t& byte, TCharArray& out, int32_t& position);
// U+FB20..U+FB4F: a letter written at position (advancing it) and a point
// answered, or a single byte.
bool UnicodeToHebrewPresentationChar(char16_t unit, uint8_t& byte, TCharArray& out, int32_t& position);
void HebrewGlyphVariants(uint8_t byte, std::string& pattern);
