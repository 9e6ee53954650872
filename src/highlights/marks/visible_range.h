#pragma once
// Which characters and verses of a laid-out row a damaged rectangle touches,
// so that highlights are painted only where the pane redraws.

#include <cstdint>
#include <functional>

#include "foundation/rect_record.h"

class TLineInfoArray;
class TText;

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

// One line of a laid-out text as the highlights paint it.
struct TTextLineSpan {
  int32_t first = 0;  // first character of the unit on the line, from the unit's start
  int32_t last = 0;   // its end on the line, from the unit's start
  float top = 0;
  float contentsBottom = 0;
  int32_t baseline = 0;
  int32_t leading = 0;
};
// The part of the unit (characters unitStart..unitEnd - 1 of the text) on the
// line; false when the unit has nothing there.
bool GetTextLineSpan(TText& text, int32_t line, int32_t unitStart, int32_t unitEnd, TTextLineSpan& span);
// Left edge of a character measured on the given line, from the text's left
// edge and not mirrored (the painting mirrors right-to-left lines itself).
float TextLinePixel(TText& text, int32_t line, int32_t position);
