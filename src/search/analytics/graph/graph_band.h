#pragma once
// The control band of the hit-graph window: where each of its items stands
// for the window's kind and size, which are shown and which enabled (from
// the state the document keeps), which item lies under a point, and the
// density slider's scale across its frame. The view paints the items and
// hands clicks on them to the document.

#include <cstdint>
#include <vector>

#include "foundation/rect_record.h"
#include "search/analytics/graph/graph_doc.h"

struct TGraphBandItem {
  int16_t item = 0;
  Rect frame{};
  bool shown = false;
  bool enabled = true;
};

// What the band is laid out from.
struct TGraphBandInput {
  int16_t kind = 2;
  // The view's local bounds and the plot area within them.
  Rect view{};
  Rect plot{};
  TGraphControlState controls;
  // A worker job's progress bar (item 20) stands where keep, clear, the
  // popups and the zoom buttons were.
  bool progressShown = false;
  // The result-type popup (a search across the library with both kinds of
  // tags).
  bool resultTypeShown = false;
  // Widths of the texts of keep, clear, the caption and the earlier-results
  // label, measured by the view.
  int16_t keepWidth = 40;
  int16_t clearWidth = 40;
  int16_t captionWidth = 0;
  int16_t priorLabelWidth = 0;
};

// The items of the band in the order they are painted. Overlaps hide: the
// zoom buttons when they would reach into the slider, the slider when it
// would reach the keep button (kind 2) or the class popup.
std::vector<TGraphBandItem> GraphBandLayout(const TGraphBandInput& in);

// The item (shown) under the point, 0 for none.
int16_t GraphBandItemAt(const std::vector<TGraphBandItem>& band, Point p);
const TGraphBandItem* FindGraphBandItem(const std::vector<TGraphBandItem>& band, int16_t item);

// The slider's value for horizontal coordinate h across its frame, held
// within low..high; and where the thumb of value stands.
int32_t GraphSliderValueAt(const Rect& frame, int32_t low, int32_t high, int32_t h);
int16_t GraphSliderThumbAt(const Rect& frame, int32_t low, int32_t high, int32_t value);
