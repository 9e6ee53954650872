#pragma once
// Which characters and verses of a laid-out row a damaged rectangle touches,
// so that highlights are painted only where the pane redraws.

#include <cstdint>
#include <functional>

#include "foundation/rect_record.h"

class TLineInfoArray;

// Clips r to the frame; false (both characters 0) when they do not meet.
// first is the end of the line before the first touched line (0 for line 1),
// last the end of the last touched line.
bool GetRectCharRange(const BWRect& frame, const TLineInfoArray& lines, int32_t& first, int32_t& last, BWRect& r);

// Start character of the row's k-th verse (1-based).
using TVerseStartAt = std::function<int32_t(int32_t k)>;
// The absolute verses holding the two characters; a first verse of 0 or less
// means the row shows no verse.
void GetRowVerseRange(int32_t rowFirstVerse, int32_t verseCount, const TVerseStartAt& verseStart, int32_t first,
                      int32_t last, int32_t& firstVerse, int32_t& lastVerse);
