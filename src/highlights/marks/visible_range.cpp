#include "highlights/marks/visible_range.h"

#include <algorithm>
#include <cmath>

#include "platform/drawing/geometry.h"
#include "text/layout/text_object.h"

bool GetRectCharRange(const BWRect& frame, const TLineInfoArray& lines, int32_t& first, int32_t& last, BWRect& r) {
  first = last = 0;
  BWRect clipped;
  if (!SectRectF(r, frame, clipped)) return false;
  r = clipped;
  const int32_t count = lines.Count();
  if (count < 1) return true;
  const int32_t frameTop = static_cast<int32_t>(std::lround(frame.top));
  const int32_t v = static_cast<int32_t>(std::lround(r.top)) - frameTop;
  const int32_t bottom = static_cast<int32_t>(std::lround(r.bottom)) - frameTop;
  int32_t i = count;
  for (int32_t n = 1; n < count; ++n)
    if (lines.Get(n)->total >= v) {
      i = n;
      break;
    }
  int32_t j = count;
  for (int32_t n = i; n <= count; ++n)
    if (lines.Get(n)->total >= bottom) {
      j = n;
      break;
    }
  first = i == 1 ? 0 : lines.Get(i - 1)->cEndPos;
  last = lines.Get(j)->cEndPos;
  return true;
}

void GetRowVerseRange(int32_t rowFirstVerse, int32_t verseCount, const TVerseStartAt& verseStart, int32_t first,
                      int32_t last, int32_t& firstVerse, int32_t& lastVerse) {
  const int32_t rowLast = rowFirstVerse + verseCount - 1;
  int32_t k = 2;
  while (k <= verseCount && verseStart(k) <= first) ++k;
  if (k > verseCount) {
    firstVerse = lastVerse = rowLast;
    return;
  }
  firstVerse = rowFirstVerse + k - 2;
  int32_t k2 = k + 1;
  while (k2 <= verseCount && verseStart(k2) <= last) ++k2;
  lastVerse = k2 > verseCount ? rowLast : rowFirstVerse + k2 - 2;
}

bool GetTextLineSpan(TText& text, int32_t line, int32_t unitStart, int32_t unitEnd, TTextLineSpan& span) {
  text.UpdateLayout();
  const TLinePos* rec = text.fLines->Get(line);
  if (rec == nullptr) return false;
  const int32_t first = std::max(text.LineStart(line), unitStart), end = std::min(rec->cEndPos, unitEnd);
  if (first >= end) return false;
  span.first = first - unitStart;
  span.last = end - unitStart;
  const TLinePos* previous = text.fLines->Get(line - 1);
  span.top = text.fDestRect.top + static_cast<float>(previous != nullptr ? previous->total : 0);
  span.contentsBottom = span.top + static_cast<float>(rec->contentsHeight);
  span.baseline = static_cast<int32_t>(span.top) + rec->theAscent + rec->leadingOffset;
  span.leading = rec->leadingOffset;
  return true;
}

float TextLinePixel(TText& text, int32_t line, int32_t position) {
  text.UpdateLayout();
  const TLinePos* rec = text.fLines->Get(line);
  // Measured on the given line: the end of a line is not the next line's start.
  const float x = rec != nullptr ? text.XOfChar(text.LineStart(line), position, rec->cEndPos, line)
                                 : text.XOfChar(position);
  // The engine's lines are mirrored already.
  return text.fRightToLeft ? (text.fDestRect.right - text.fDestRect.left) - x : x;
}
