#pragma once
// The compact citation of a run of verse references, "Gen 1:1-3, 5; 2:4;
// Exod 3:1", as it is shown and copied with verses.

#include <cstdint>

class TProtoRefList;
class TProtoVersion;
class TTextChars;

// Appends the citation of entries first..last (1-based) of refList, in the
// versification and book names of text, to chars. nativeNames uses the text's
// own-language names when it has them (Hebrew letter numerals for Hebrew and
// Aramaic texts); fullNames full names in place of abbreviations; utf8 turns
// the whole of chars from MacRoman into UTF-8 at the end. decimalDivider: the
// showing pane asks for "." between chapter and verse.
void BuildVerseRefText(int32_t first, int32_t last, const TProtoRefList& refList, const TProtoVersion& text,
                       bool utf8, bool nativeNames, bool fullNames, TTextChars& chars,
                       bool decimalDivider = false);
