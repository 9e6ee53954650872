#pragma once
// Unicode Arabic (with the presentation-form ranges) and Syriac to the bytes
// of their legacy fonts. Each new character is mapped to its base byte, shaped
// against the letters before it, and the one or two letters before it are
// shaped again now that a letter follows them.

#include <cstdint>
#include <string>

class TCharArray;

// U+0600..U+06FF and U+FB50..U+FDFF. Bytes before runStart are never reshaped.
bool UnicodeToArabicChar(char16_t unit, int32_t runStart, uint8_t& byte, int32_t& position, TCharArray& out);
// U+0700..U+074F.
bool UnicodeToSyriacChar(char16_t unit, uint8_t& byte, TCharArray& out, int32_t& position);
void ArabicGlyphVariants(uint8_t byte, std::string& pattern);
void SyriacGlyphVariants(uint8_t byte, std::string& pattern);
