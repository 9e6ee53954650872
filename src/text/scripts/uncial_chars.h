#pragma once
// The Greek uncial legacy font (Orthane, script 10), converted to the letters
// of the Coptic block.

#include <cstdint>

class TCharArray;

void UncialCharToUnicode(int32_t& position, const TCharArray& chars, int32_t count, char16_t& first,
                         char16_t& second);
bool IsUncialMark(uint8_t b);
uint8_t UncialToLower(uint8_t b);
void UncialTransliterateChar(uint8_t& character, uint8_t& second, uint8_t previous, uint8_t next,
                             bool plain);
