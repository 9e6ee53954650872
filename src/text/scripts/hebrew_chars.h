#pragma once
// The Hebrew legacy font (Tamberin, script 3; paleo-Hebrew, script 8, uses the
// same bytes): consonants at the small Latin letters, final forms at capitals,
// every point and accent a zero-width glyph after its consonant. Text is in
// logical order, but brackets and the digits of numbers are stored as drawn.

#include <cstdint>
#include <string>

class TCharArray;

// The character at position to up to two UTF-16 units. Never changes the
// characters: a holam before its vav is given after the vav, and a number's
// digits come out in reading order however long the number.
void HebrewCharToUnicode(int32_t& position, const TCharArray& chars, int32_t count, char16_t& first,
                         char16_t& second);

bool IsHebrewConsonant(uint8_t b);
bool IsHebrewAccent(uint8_t b);
bool IsHebrewPoint(uint8_t b);
bool IsHebrewVowel(uint8_t b);
bool IsHebrewSheva(uint8_t b);
bool IsHebrewShevaOrHataf(uint8_t b);
bool IsHebrewHataf(uint8_t b);
bool IsHebrewPatah(uint8_t b);
bool IsHebrewDagesh(uint8_t b);
bool IsHebrewCircleOrUpperDot(uint8_t b);
bool IsHebrewGuttural(uint8_t b);
bool IsHebrewNarrowLetter(uint8_t b);
bool IsHebrewWordStart(uint8_t b);
bool IsHebrewHiriq(uint8_t b);
bool IsHebrewHolam(uint8_t b);

// The canonical glyph of a point glyph (dagesh included); other bytes unchanged.
uint8_t HebrewCanonicalPoint(uint8_t b);
// The canonical point form of a word for word lists.
void HebrewCanonicalPoints(std::string& word);
// Recognises the four-letter divine name (points and accents between its
// letters) and replaces the word by "yhwh".
void IsDivineName(std::string& word, bool& found);
