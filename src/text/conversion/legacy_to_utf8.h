#pragma once
// Styled legacy text to UTF-8 in place: a character buffer with its style runs
// goes in, the same buffer comes out holding UTF-8 with each run moved to its
// new start. Inside runs of the right-to-left fonts the left-to-right pieces
// (digits, punctuation, Latin) are first split into runs of their own and put
// into Unicode order, and Hebrew marks stored before their letter are moved
// behind it. Also: blanks before CJK characters.

#include <cstdint>
#include <string>

class TCharArray;
class TStyleInfoArray;
class TText;

// length is the buffer's content in and the UTF-8 length out; runs may be nil.
void ConvertLegacyTextToUTF8(TCharArray& buffer, int32_t& length, TStyleInfoArray* runs);
// The reordering of the right-to-left runs on its own. bracketsSeen is set
// when a left-to-right piece of a Hebrew run holds the bytes 178 or 179 (they
// are then the white square brackets, not the comparison signs).
void ReorderRightToLeftRuns(TCharArray& buffer, int32_t length, TStyleInfoArray& runs, bool& bracketsSeen);
// Moves the marks stored before their letter behind it, in [start, end).
void ReorderHebrewMarks(int32_t start, int32_t end, TCharArray& buffer);
// In the Unicode parts of the text's characters (buffer holds them, sized to
// its content), a blank after every character of two bytes or more that a
// CJK character follows.
void InsertBlanksBeforeCJK(TCharArray& buffer, const TText& text);
void InsertBlanksBeforeCJKInString(std::string& utf8);
