#pragma once
// Selecting word pieces of verse alignments with a marquee: the rows from the
// one under the rectangle's top-left corner to the one under its bottom-right
// corner, and in each the pieces the rectangle's horizontal range touches.

#include <cstdint>
#include <vector>

#include "foundation/rect_record.h"

class TAlignmentMeasure;
class TVersion;
class TAlignmentPane;
class TAlignmentVerseData;
struct TAlignmentPlace;

// Clears every selection of the verse.
void ClearAlignmentSelection(TAlignmentVerseData& data);
// Selects in one verse (its selection cleared first); true when any piece is
// selected. Pieces are measured in the cell font the measure is set to.
bool SelectAlignmentMarquee(TAlignmentVerseData& data, const TAlignmentPlace& place, const BWRect& marquee,
                            TAlignmentMeasure& measure);
// Every verse of the pane in turn, stacked from top; true when any has a
// selection.
bool SelectAlignmentMarqueeInPane(TAlignmentPane* pane, float top, float left, float right, const BWRect& marquee,
                                  TAlignmentMeasure& measure);

// The word under a point of the pane's verses (stacked from top): its number
// in the row's text, the verse (of the main text) and that text.
bool FindAlignmentWordAtPoint(TAlignmentPane* pane, float top, float left, float right, PointF p,
                              TAlignmentMeasure& measure, int32_t& word, int32_t& verse, TVersion*& text);

// The rectangles of the words of every row aligned with a word of a text (a
// verse of that text): in the verse's alignment, the text's own rows mark the
// word itself, other rows the words the word map pairs with it. At most 256
// words a row. True when any rectangle was found.
bool GetAlignmentRelatedRects(TAlignmentPane* pane, float top, float left, float right, int32_t wordNumber,
                              TVersion* text, int32_t verse, TAlignmentMeasure& measure, std::vector<BWRect>& rects);

// The verse alignment (1-based place in the pane's list) whose band holds
// the height, with the band; 0 outside every verse.
int32_t FindAlignmentVerseAt(TAlignmentPane* pane, float top, float v, float& bandTop, float& bandBottom);
// The text of the row whose label is under the point (within the row-label
// column's width of the edge it stands at) and the verse; false elsewhere.
bool FindAlignmentRowLabelAt(TAlignmentPane* pane, float top, float left, float right, PointF p, int32_t& verse,
                             TVersion*& text);
