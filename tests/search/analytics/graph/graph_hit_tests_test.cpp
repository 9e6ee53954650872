// What lies under a point of an item chart: wedge and ring of a pie, the bar
// or label of a bar chart (in rows and columns), the title tag of a pie plot.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_hit_tests.h"
#include "search/analytics/graph/graph_points.h"
#include "graph_measure_render.h"

namespace {

// Plot i gets one point per value with the value as its x (angle or length).
void SetPlot(TGraphPoints& points, int32_t i, std::initializer_list<float> xs) {
  TPtsGroupRec* plot = points.Plot(i);
  plot->fPoints->SetCount(static_cast<int32_t>(xs.size()));
  plot->fNumPoints = static_cast<int32_t>(xs.size());
  int32_t k = 1;
  for (float x : xs) {
    plot->fPoints->SetValue(static_cast<int32_t>(x), k);
    plot->fPoints->SetX(k++, x);
  }
}

void SetKeys(TGraphPoints& points, int32_t n) {
  points.fPlotKeys.Clear();
  for (int32_t i = 1; i <= n; ++i) points.fPlotKeys.Add(i);
  points.fNumPlots = n;
}

// Point at an angle (degrees, counter-clockwise from the right) and distance.
Point AtAngle(const Point& centre, double degrees, double distance) {
  const double a = degrees * 3.14159265358979 / 180.0;
  return Point{static_cast<int16_t>(std::lround(centre.v - distance * std::sin(a))),
               static_cast<int16_t>(std::lround(centre.h + distance * std::cos(a)))};
}

TEST(GraphHitTests, PieRingsFromTheCentreOutAndWedgesByAngle) {
  TGraphData graph(kGraphPieChart, nullptr, nullptr, 4, kGraphFromSearchTab);
  graph.fFrame = Rect{0, 0, 200, 200};
  graph.fDataView->fPieDiameter = 160;
  TGraphPoints& points = *graph.Points();
  SetKeys(points, 3);
  SetPlot(points, 1, {90, 90, 180});
  SetPlot(points, 2, {180, 180});
  SetPlot(points, 3, {300, 60});
  const Point centre = GraphCentre(graph);
  ASSERT_EQ(centre.v, 100);
  ASSERT_EQ(centre.h, 100);
  struct Case {
    double angle, distance;
    int32_t wedge, ring;
  };
  const Case cases[] = {
      {45, 79, 1, 1},  {135, 79, 2, 1}, {270, 79, 3, 1}, {90, 80, 2, 1},  // on the rim; 90 starts wedge 2
      {45, 40, 1, 2},  {200, 40, 2, 2},                                  // the middle ring
      {0, 0, 1, 3},    {330, 10, 2, 3},                                  // the centre is the innermost ring
      {45, 81, 0, 0},                                                    // outside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " degrees at " << c.distance);
    int32_t wedge = -1, ring = -1;
    HitTestPie(graph, wedge, ring, AtAngle(centre, c.angle, c.distance));
    EXPECT_EQ(wedge, c.wedge);
    EXPECT_EQ(ring, c.ring);
  }

  // Plots without points have no ring: two rings, the inner one plot 3's.
  SetPlot(points, 2, {});
  int32_t wedge = 0, ring = 0;
  HitTestPie(graph, wedge, ring, AtAngle(centre, 330, 10));
  EXPECT_EQ(ring, 2);
  EXPECT_EQ(wedge, 2);
  // Angles short of the circle leave the rest to the last wedge.
  SetKeys(points, 1);
  SetPlot(points, 1, {100, 100});
  HitTestPie(graph, wedge, ring, AtAngle(centre, 300, 60));
  EXPECT_EQ(wedge, 2);
  EXPECT_EQ(ring, 1);
  // No diameter yet (a click before the first drawing): nothing is hit,
  // whatever the rings.
  SetKeys(points, 3);
  graph.fDataView->fPieDiameter = 0;
  HitTestPie(graph, wedge, ring, centre);
  EXPECT_EQ(wedge, 0);
  EXPECT_EQ(ring, 0);
}

class GraphWordChartHits : public testing::Test {
 protected:
  GraphWordChartHits() : fGraph(kGraphBarChart, nullptr, nullptr, 4, kGraphFromSearchTab) {
    // Rows of 2 x 12 + 40 = 64 in 300: four rows; columns across 400.
    fGraph.fFrame = Rect{0, 0, 300, 400};
    fGraph.fDataView->fBarLabelWidth = 100;
  }
  void Items(int32_t n) {
    for (int32_t k = 1; k <= n; ++k) fGraph.Points()->fBarLabels1->Add("w" + std::to_string(k));
  }
  void Hit(const Point& at, int32_t& item, int32_t& plot) {
    TGraphMeasureRender render;
    HitTestWordChart(render, fGraph, item, plot, at);
  }
  TGraphData fGraph;
};

TEST_F(GraphWordChartHits, BarsAnswerTheirItemAndPlotLabelsTheirItem) {
  TGraphPoints& points = *fGraph.Points();
  Items(3);
  SetKeys(points, 3);
  SetPlot(points, 1, {100, 50, 5});
  SetPlot(points, 3, {30, 80, 10});  // plot 2 has no points and no band
  struct Case {
    int16_t v, h;
    int32_t item, plot;
  };
  const Case cases[] = {
      {20, 119, 1, 1},   // first band, inside the bar 100 long from 20
      {20, 121, 0, 0},   // past its end
      {33, 49, 1, 3},    // second band is plot 3's
      {97, 99, 2, 3},    // item 2 starts 64 lower
      {97, 101, 0, 0},
      {133, 26, 3, 0},   // on item 3's label
      {133, 380, 0, 0},  // right of the label
      {5, 10, 0, 0},     // left of the cells
      {250, 30, 0, 0},   // below the last item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << "," << c.h);
    int32_t item = -1, plot = -1;
    Hit(Point{c.v, c.h}, item, plot);
    EXPECT_EQ(item, c.item);
    EXPECT_EQ(plot, c.plot);
  }
}

TEST_F(GraphWordChartHits, ItemsRunDownTheColumnsInTurn) {
  TGraphPoints& points = *fGraph.Points();
  Items(10);
  SetKeys(points, 2);
  // Ten items in four rows need three columns of four, 133 wide.
  SetPlot(points, 1, {90, 80, 70, 60, 50, 40, 30, 20, 10, 5});
  SetPlot(points, 2, {9, 8, 7, 6, 5, 4, 3, 2, 1, 5});
  int32_t item = 0, plot = 0;
  Hit(Point{20, 153 + 45}, item, plot);
  EXPECT_EQ(item, 5);
  EXPECT_EQ(plot, 1);
  Hit(Point{64 + 33, 286 + 2}, item, plot);
  EXPECT_EQ(item, 10);
  EXPECT_EQ(plot, 2);
}

TEST(GraphHitTests, PieTitlesAreHitInsideTheirTags) {
  TGraphData graph(kGraphPieChart, nullptr, nullptr, 4, kGraphFromSearchTab);
  graph.fFrame = Rect{0, 0, 400, 400};
  graph.fDataView->fPieDiameter = 300;
  TGraphPoints& points = *graph.Points();
  SetKeys(points, 2);
  points.fLabels.AddLabel(1, "ONE");
  points.fLabels.AddLabel(1, "TWO");
  // Plot 1 points at 200 - round((150 - 18) / sqrt 2) = 107, plot 2 at 160;
  // the tags reach 42 above their points and 19 to each side of 18 units.
  const Point one = PieTitlePoint(graph, 1, 2);
  EXPECT_EQ(one.v, 107);
  EXPECT_EQ(one.h, 107);
  struct Case {
    int16_t v, h;
    int32_t plot;
  };
  const Case cases[] = {{80, 100, 1}, {65, 88, 1}, {100, 100, 0}, {130, 160, 2}, {10, 10, 0}, {125, 200, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << "," << c.h);
    TGraphMeasureRender render;
    int32_t plot = -1;
    HitTestPieTitle(render, graph, plot, Point{c.v, c.h});
    EXPECT_EQ(plot, c.plot);
  }
  // A single plot has no title tags.
  SetKeys(points, 1);
  TGraphMeasureRender render;
  int32_t plot = -1;
  HitTestPieTitle(render, graph, plot, Point{80, 100});
  EXPECT_EQ(plot, 0);
}

}  // namespace
