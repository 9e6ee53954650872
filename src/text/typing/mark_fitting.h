#pragma once
// Fitting typed marks in the transliteration and uncial fonts: every glyph of
// a mark is replaced by the glyph drawn for the base letter's class.

#include <cstdint>

bool IsTranslitMark(uint8_t b);
void TranslitFitMark(uint8_t baseLetter, uint8_t& typed);
void UncialFitMark(uint8_t baseLetter, uint8_t& typed);
