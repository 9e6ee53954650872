#pragma once
// The Syriac legacy font (Qubrith, script 6): each joining letter in its
// positional glyphs, vowels and marks as zero-width glyphs, brackets mirrored.

#include <cstdint>
#include <string>

class TCharArray;

void SyriacCharToUnicode(int32_t& position, const TCharArray& chars, int32_t count, char16_t& unit);
bool IsSyriacLetter(uint8_t b);
bool IsSyriacVowel(uint8_t b);
bool IsSyriacMark(uint8_t b);
// A letter glyph to its plain small letter; other bytes unchanged.
void SyriacBaseLetter(uint8_t& b);
void SyriacCanonicalForm(std::string& word);
// Whether export at a mark-removal level (2..5) removes the character.
bool SyriacRemovedAtLevel(uint8_t b, int16_t level);
// Transliteration into bytes of the transliteration font; 0 drops.
void SyriacTransliterateChar(uint8_t& character, uint8_t& second, uint8_t next, bool plain);
