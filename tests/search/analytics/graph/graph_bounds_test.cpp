// The content and legend rectangles of a graph: in a view from the view's
// bounds less the control and legend bands and the compare browser, without
// a view the frame.

#include <gtest/gtest.h>

#include "search/analytics/graph/graph_bounds.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_points.h"

namespace {

TEST(GraphBounds, ContentLeavesOutTheBandsAndTheBrowser) {
  struct Case {
    bool inView;
    int16_t titleHeight;
    int32_t browser;
    Rect view;
    Rect want;
  };
  const Rect frame{10, 20, 190, 420};
  const Case cases[] = {
      {true, 40, 0, Rect{0, 0, 500, 800}, Rect{23, 0, 460, 800}},
      {true, 40, 150, Rect{0, 0, 500, 800}, Rect{23, 150, 460, 800}},
      {true, 0, 0, Rect{5, 5, 300, 400}, Rect{28, 5, 300, 400}},
      // A view smaller than its bands and browser: empty, not turned over.
      {true, 40, 900, Rect{0, 0, 50, 800}, Rect{23, 800, 23, 800}},
      {false, 40, 150, Rect{0, 0, 500, 800}, frame},
  };
  TObj view;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.inView << " browser " << c.browser);
    TGraphData graph(kGraphBarChart, nullptr, nullptr, 4, kGraphFromSearchTab);
    graph.fFrame = frame;
    if (c.inView) graph.fView = &view;
    graph.fDataView->fTitleHeight = c.titleHeight;
    Rect content;
    ContentBounds(graph, c.view, c.browser, content);
    EXPECT_EQ(content.top, c.want.top);
    EXPECT_EQ(content.left, c.want.left);
    EXPECT_EQ(content.bottom, c.want.bottom);
    EXPECT_EQ(content.right, c.want.right);
    Rect legend;
    ViewBounds(graph, c.view, legend);
    const Rect& wantLegend = c.inView ? c.view : frame;
    EXPECT_EQ(legend.top, wantLegend.top);
    EXPECT_EQ(legend.right, wantLegend.right);
  }
}

}  // namespace
