#pragma once
// The selected characters of a pane as a search word, for texts searched by
// their own words (untagged texts): right-to-left and transliterated texts
// get blanks back where the verse's words meet without one, then search
// syntax goes and the word is cleaned.

#include <cstdint>
#include <string>
#include <vector>

class TProtoPaneDoc;

// Whether selected text of such a module is joined at its verse's word
// boundaries: a text module (no tool, no parallel) of a right-to-left or
// transliterated language (3, 4, 6, 7, 8), tagged or with header flag bit
// 11, unless the words are taken literally.
bool JoinsSelectedWords(int16_t language, bool tagged, bool flagBit11, bool toolOrParallel, bool literal);

// The boundaries of the selected text (offsets into it, ascending) where a
// verse word begins strictly inside it. wordStarts: the characters of the
// verse where its words begin; selectionStart/End: the selected characters
// of the verse (end one past the last).
std::vector<int32_t> BoundariesInSelection(const std::vector<int32_t>& wordStarts, int32_t selectionStart,
                                           int32_t selectionEnd);

// Search syntax out of a selected text: parentheses, angle and square
// brackets, braces unless transliterated; for an 8-bit text MacRoman 178 and
// 179 (<= and >=), for a UTF-8 text U+2264 and U+2265.
std::string StripSearchSyntax(std::string text, bool transliteration, bool utf8);

// The current pane's selected text in one verse as a search word, for a
// text that is neither tagged nor key-numbered. False when the pane has no
// text module or nothing usable is selected.
bool SelectedWordText(TProtoPaneDoc* document, bool literal, bool wildcard, std::string& text);
