#pragma once
// Selecting word pieces of verse alignments with a marquee: the rows from the
// one under the rectangle's top-left corner to the one under its bottom-right
// corner, and in each the pieces the rectangle's horizontal range touches.

#include <cstdint>

#include "foundation/rect_record.h"

class TAlignmentMeasure;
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
