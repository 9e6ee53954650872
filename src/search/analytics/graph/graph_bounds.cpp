#include "search/analytics/graph/graph_bounds.h"

#include <algorithm>

#include "search/analytics/graph/graph_data.h"

namespace {

int16_t BoundsShort(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32767, 32766)); }

}  // namespace

void ContentBounds(const TGraphData& graph, const Rect& viewBounds, int32_t browserWidth, Rect& rect) {
  if (graph.fView == nullptr) {
    rect = graph.fFrame;
    return;
  }
  rect = viewBounds;
  // The controls take the top 23 units; the legend band the bottom.
  const int32_t legend = graph.fDataView != nullptr ? graph.fDataView->fTitleHeight : 0;
  rect.top = BoundsShort(static_cast<int64_t>(rect.top) + 23);
  rect.bottom = BoundsShort(static_cast<int64_t>(rect.bottom) - legend);
  if (browserWidth > 0) rect.left = BoundsShort(static_cast<int64_t>(rect.left) + browserWidth);
  // A view too small for its bands has no content, never a negative one.
  if (rect.bottom < rect.top) rect.bottom = rect.top;
  if (rect.right < rect.left) rect.left = rect.right;
}

void ViewBounds(const TGraphData& graph, const Rect& viewBounds, Rect& rect) {
  rect = graph.fView == nullptr ? graph.fFrame : viewBounds;
}
