#pragma once
// Unicode Latin letters with diacritics, combining diacritics and the
// transliteration signs to the bytes of the transliteration font: a letter
// byte followed by a zero-width mark glyph chosen for that letter.

#include <cstdint>

class TCharArray;

// A precomposed letter writes its base letter at position (advancing it) and
// answers the mark; a combining mark takes the glyph for the byte before it.
bool UnicodeToTranslitChar(char16_t unit, uint8_t& byte, TCharArray& out, int32_t& position);
bool IsTranslitChar(char16_t unit);
