#pragma once
// What counts as part of a word, for double-click selection, word bounds,
// search entries and word lists. Legacy 8-bit text is judged by its language
// (2 Greek, 3 and 8 Hebrew, 6 Syriac, 7 Arabic, other non-negative codes
// Latin); a negative language means UTF-8 text.

#include <cstdint>
#include <string>

class TCharArray;
class TStrArray;
class TText;

// position is 0-based and, with text or buffer, used only for UTF-8 (the
// character starting there, cut at the end of the text).
bool IsWordChar(uint8_t byte, int32_t position, int16_t language, bool wildcards,
                const std::string* text, const TCharArray* buffer);
// The character at a position of a laid-out text, in its run's encoding.
bool IsTextWordChar(const TText& text, uint8_t byte, int32_t position, bool wildcards, int16_t language);
bool IsBufferWordChar(uint8_t byte, int32_t position, int16_t language, const TCharArray& buffer);
// position is 1-based here.
bool IsStringWordChar(uint8_t byte, int32_t position, int16_t language, const std::string& text);
// The words of a phrase; a phrase without word characters gives one empty
// word. The caller frees the array.
TStrArray* SplitIntoWords(const std::string& phrase);
