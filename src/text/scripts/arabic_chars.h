#pragma once
// The Arabic legacy font (Fennari, script 7): joining letters in their
// positional glyphs, marks as zero-width glyphs, Arabic-Indic digits at the
// ASCII digits. Brackets are stored mirrored, as in Hebrew and Syriac.

#include <cstdint>
#include <string>

class TCharArray;

void ArabicCharToUnicode(int32_t& position, const TCharArray& chars, int32_t count, char16_t& first,
                         char16_t& second);
bool IsArabicLetter(uint8_t b);
bool IsArabicMark(uint8_t b);
void ArabicBaseLetter(uint8_t& b);
void ArabicCanonicalForm(std::string& word);
void ArabicTransliterateChar(uint8_t& character, uint8_t& second, uint8_t next, bool plain);
