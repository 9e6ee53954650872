#pragma once
// The floating highlight buttons beside a selection in the current pane: the
// main highlight button (item 529), the remove button (528) when the
// selection touches a highlight, and one button per recent highlight style
// (525-527), in a row 20 units apart above the selection.

#include <cstdint>

#include "foundation/rect_record.h"

struct THighlightButtonPlaces {
  Point main{};
  bool removeShown = false;
  Point remove{};
  // [0] the first recent style's button (525), [1] 526, [2] 527.
  bool recentShown[3] = {false, false, false};
  Point recent[3]{};
};

// selection: the union of the selection's rectangles, lead: its first one,
// both already clipped to the pane view.
void PlaceHighlightButtons(const Rect& selection, const Rect& lead, bool hasHilite, const bool recentSet[3],
                           THighlightButtonPlaces& places);

// The three most recently used highlight styles (0 = none), first the most
// recent; the highlight layer installs it. Nil: none.
using TRecentHighlightStylesHook = void (*)(int16_t styles[3]);
extern TRecentHighlightStylesHook gRecentHighlightStylesHook;
