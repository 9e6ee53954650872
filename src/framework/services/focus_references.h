#pragma once
// The verse texts exchanged with other Bible programs when they share their
// focus: a three-letter book code, a blank, chapter, ":" and verse.

#include <cstdint>
#include <string>

class TStrArray;

inline constexpr int16_t kFocusBookCodesList = 14304;
inline constexpr int32_t kFocusBookCount = 84;

// Codes of standard books 1 to 84 (MacRoman); owned here.
extern TStrArray* gFocusBookCodes;
// The last reference text published and the last one taken over.
extern std::string gFocusLastSent;
extern std::string gFocusLastReceived;

// Loads the codes from their string list and empties the remembered texts.
void LoadFocusBookCodes();
void ReleaseFocusBookCodes();

// False, text unchanged, for a book outside 1..84 or without a code.
bool FormatFocusReference(int16_t book, int16_t chapter, int16_t verse, std::string& text);
// False, outputs unchanged, when the text starts with no known code. Reads the
// chapter up to the first separator and the verse as the digits right after
// it: a range or suffix ("1:1-5", "3:16b") gives its first verse, and a text
// without a separator is a whole chapter (verse 0).
bool ParseFocusReference(const std::string& text, int32_t& book, int32_t& chapter, int32_t& verse);
