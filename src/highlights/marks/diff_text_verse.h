#pragma once
// Reads one verse of a text module in the form the difference compare takes
// it: the stored bytes with their style runs, and for a tagged text the
// strings of its words (lemmas or tags by the compare mode) with the word
// position table.

#include <cstdint>

class TDiffHiliteArray;
struct TDiffOptions;
struct TDiffVerse;
struct TTaggedVerse;
class TVersion;

// verse is the text's own verse reference (the display list's). words is
// filled, and linked from out, when the mode compares word codes and the text
// is tagged. False when a read failed; out then holds what was read.
bool ReadDiffVerse(TVersion& text, int32_t verse, int16_t mode, TDiffVerse& out, TTaggedVerse& words);

// Appends the marks of verse verseA of text A against verse verseB of text B
// (each in its own text's numbering). False, and nothing compared, when a
// verse could not be read.
bool ComputeTextVerseDifferences(TVersion& textA, int32_t verseA, TVersion& textB, int32_t verseB,
                                 const TDiffOptions& options, TDiffHiliteArray& marks);
