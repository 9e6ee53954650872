// The word bar chart and the pie chart: item colours and value texts, the
// wedges of each ring with the grey rest wedge, which wedges get labels and
// where, the title tags of several rings, and what the two charts paint.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_charts.h"
#include "search/analytics/graph/graph_labels.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"
#include "support/shipped_string_lists.h"
#include "graph_chart_render.h"

namespace {

class GraphCharts : public ShippedStringLists<> {};

// A chart in a view with a plot area of 400 x 600: a pie there is 240 across
// (0.6 of the height) around (200, 300).
struct ChartGraph {
  explicit ChartGraph(int16_t kind) : graph(kind, nullptr, nullptr, 4, kGraphFromSearchTab) {
    graph.fView = &view;
    graph.fDataView->fPlotArea = Rect{0, 0, 400, 600};
    TGraphPoints& points = *graph.Points();
    points.fPlotKeys.Clear();
    if (!points.fBarLabels1) points.fBarLabels1 = std::make_unique<TStrArray>();
    if (!points.fBarIsUnicode) points.fBarIsUnicode = std::make_unique<TBooleanArray>();
  }
  // Plot i with these values; its angles or bars placed as the layout does.
  void SetPlot(int32_t i, const std::vector<int32_t>& values, const std::string& label = "") {
    TGraphPoints& points = *graph.Points();
    points.fPlotKeys.Add(i == 1 ? -1 : i);
    points.fLabels.AddLabel(1, label.empty() ? "plot " + std::to_string(i) : label);
    TPtsGroupRec& plot = *points.Plot(i);
    plot.fPoints->SetCount(static_cast<int32_t>(values.size()));
    plot.fNumPoints = static_cast<int32_t>(values.size());
    for (size_t j = 0; j < values.size(); ++j) plot.fPoints->SetValue(values[j], static_cast<int32_t>(j) + 1);
    while (points.fBarLabels1->Count() < plot.fNumPoints) {
      points.fBarLabels1->Add("item" + std::to_string(points.fBarLabels1->Count() + 1));
      points.fBarIsUnicode->Add(false);
    }
  }
  void Place() {
    TGraphPoints& points = *graph.Points();
    Rect area;
    PlotArea(graph, area);
    if (graph.fGraphKind != kGraphPieChart) BarAxisMax(points);
    for (int32_t i = 1; i <= points.fPlotKeys.Count(); ++i) PlaceBarsOrSlices(points, i, area, 100, 0);
  }
  TGraphChartFrame Frame() {
    TGraphChartFrame frame;
    frame.graph = &graph;
    frame.content = Rect{0, 0, 400, 600};
    return frame;
  }
  TObj view;
  TGraphData graph;
};

TColorRef SlotRef(const TGraphData& graph, int32_t slot) {
  RGBColor c;
  ChartSlotColor(graph, slot, c);
  return RGBToColorRef(c);
}

TEST_F(GraphCharts, ItemColoursFollowTheSlotsAndTheSelectionIsLighter) {
  struct Case {
    int16_t kind;
    bool sameColour;
    int32_t item;
    int32_t slot;
  };
  const Case cases[] = {{kGraphBarChart, false, 1, 1},      {kGraphBarChart, false, 3, 3},
                        {kGraphBarChart, false, 8, 1},      {kGraphBarChart, false, 14, 7},
                        {kGraphBarChart, true, 5, 1},       {kGraphFrequencyBars, false, 5, 1},
                        {kGraphPieChart, false, 9, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " item " << c.item);
    ChartGraph chart(c.kind);
    chart.graph.fDisplay->usesamecolor = c.sameColour;
    RGBColor color;
    ChartItemColor(chart.graph, c.item, false, color);
    EXPECT_EQ(RGBToColorRef(color), SlotRef(chart.graph, c.slot));
  }
  // The default plot colours: slot 2 is EF6A4A; lighter when selected.
  ChartGraph chart(kGraphBarChart);
  RGBColor c;
  ChartSlotColor(chart.graph, 2, c);
  EXPECT_EQ(RGBToColorRef(c), MakeColorRef(0xEF, 0x6A, 0x4A));
  LightenSelected(c);
  // 65534 - round((65534 - 0xEFEF) x 0.7) = 62656 for red.
  EXPECT_EQ(c.red, 62656);
  EXPECT_EQ(c.green, 65534 - static_cast<int32_t>(std::lround((65534.0 - 0x6A6A) * 0.7)));
  RGBColor selected;
  ChartItemColor(chart.graph, 2, true, selected);
  EXPECT_EQ(selected.blue, c.blue);
}

TEST_F(GraphCharts, WedgeValueTextsByTheDisplay) {
  struct Case {
    int16_t labelPos;
    bool normalized;
    int32_t countClass;
    bool percentage;
    int32_t value;
    float angle;
    const char* want;
  };
  const Case cases[] = {
      {2, false, 1, false, 42, 90, "42"},    {1, false, 1, true, 42, 90, ""},
      {2, false, 1, true, 42, 90, "25%"},    {3, false, 1, true, 7, 45, "12.5%"},
      {2, true, -1, false, 1234, 90, "12.34"}, {2, true, -1, false, 1250, 90, "12.5"},
      {2, true, -1, false, 300, 90, "3"},    {2, true, 1, false, 1234, 90, "1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    ChartGraph chart(kGraphPieChart);
    chart.graph.fDisplay->chartlabelpos = c.labelPos;
    chart.graph.fDisplay->normalizehits = c.normalized;
    chart.graph.fDisplay->showpercentage = c.percentage;
    chart.graph.fCountClass = c.countClass;
    EXPECT_EQ(WedgeValueText(chart.graph, c.value, c.angle), c.want);
  }
}

TEST_F(GraphCharts, RingsPaintEachWedgeADegreeLongerAndGatherTheThinRest) {
  struct Wedge {
    float start, end;
    int32_t slot;
    bool rest;
  };
  struct Case {
    std::vector<int32_t> values;
    std::vector<Wedge> want;
  };
  const Case cases[] = {
      // The 1-degree wedge is the last: painted, no rest wedge.
      {{300, 59, 1}, {{0, 301, 1, false}, {300, 360, 2, false}, {359, 360, 3, false}}},
      // The 2-degree wedge is not the last: the rest after it is grey.
      {{200, 150, 2, 5, 3}, {{0, 201, 1, false}, {200, 351, 2, false}, {350, 353, 3, false}, {352, 360, 0, true}}},
      // Eight wedges: the last would repeat the first one's colour.
      {{45, 45, 45, 45, 45, 45, 45, 45},
       {{0, 46, 1, false},
        {45, 91, 2, false},
        {90, 136, 3, false},
        {135, 181, 4, false},
        {180, 226, 5, false},
        {225, 271, 6, false},
        {270, 316, 7, false},
        {315, 360, 2, false}}},
      // A zero wedge paints nothing.
      {{180, 0, 180}, {{0, 181, 1, false}, {180, 360, 3, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.values.size() << " wedges");
    ChartGraph chart(kGraphPieChart);
    chart.SetPlot(1, c.values);
    chart.Place();
    std::vector<TPieRing> rings;
    PlanPieRings(*chart.graph.Points(), Point{200, 300}, 240, rings);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].box.top, 80);
    EXPECT_EQ(rings[0].box.right, 420);
    ASSERT_EQ(rings[0].wedges.size(), c.want.size());
    for (size_t i = 0; i < c.want.size(); ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_NEAR(rings[0].wedges[i].start, c.want[i].start, 1e-3);
      EXPECT_NEAR(rings[0].wedges[i].end, c.want[i].end, 1e-3);
      EXPECT_EQ(rings[0].wedges[i].rest, c.want[i].rest);
      if (!c.want[i].rest) {
        EXPECT_EQ(rings[0].wedges[i].slot, c.want[i].slot);
      }
    }
  }
  // Three plots, one of them without points: two rings, the inner at half
  // the diameter; thin wedges of inner rings are painted as they are.
  ChartGraph chart(kGraphPieChart);
  chart.SetPlot(1, {300, 60});
  chart.SetPlot(2, {});
  chart.SetPlot(3, {1, 359});
  chart.Place();
  std::vector<TPieRing> rings;
  PlanPieRings(*chart.graph.Points(), Point{200, 300}, 240, rings);
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_EQ(rings[1].plot, 3);
  EXPECT_EQ(rings[1].ring, 2);
  EXPECT_EQ(rings[1].box.bottom - rings[1].box.top, 120);
  EXPECT_EQ(rings[1].box.top, 140);
  ASSERT_EQ(rings[1].wedges.size(), 2u);
  EXPECT_FALSE(rings[1].wedges[0].rest);
}

std::vector<int32_t> LabelledItems(const std::vector<TWedgeLabel>& labels) {
  std::vector<int32_t> items;
  for (const TWedgeLabel& l : labels) items.push_back(l.item);
  return items;
}

TEST_F(GraphCharts, WedgeLabelsStopAtTheFirstWedgeLeftWithout) {
  struct Case {
    std::vector<int32_t> values;
    int32_t selected;
    std::vector<int32_t> want;  // 0: the rest wedge's label
  };
  const Case cases[] = {
      // The seventh starts at 270, past half the circle and after six.
      {{45, 45, 45, 45, 45, 45, 45, 45}, 0, {1, 2, 3, 4, 5, 6}},
      {{45, 45, 45, 45, 45, 45, 45, 45}, 8, {1, 2, 3, 4, 5, 6, 8}},
      // A wedge of 10 degrees is left without: none after it but the selected.
      {{200, 10, 100, 50}, 0, {1}},
      {{200, 10, 100, 50}, 4, {1, 4}},
      // A zero value is skipped; the thin wedge ends the walk with the rest.
      {{200, 0, 150, 2, 5, 3}, 0, {1, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.values.size() << " wedges, selected " << c.selected);
    ChartGraph chart(kGraphPieChart);
    chart.SetPlot(1, c.values);
    chart.Place();
    chart.graph.fDataView->fSelectedItem = c.selected;
    TChartRecordRender render;
    std::vector<TWedgeLabel> labels;
    PlaceWedgeLabels(chart.graph, render, Point{200, 300}, 240, Rect{0, 0, 400, 600}, 1, labels);
    EXPECT_EQ(LabelledItems(labels), c.want);
    for (size_t i = 0; i < labels.size(); ++i) {
      SCOPED_TRACE(i);
      const Rect& b = labels[i].box;
      // Kept inside the graph and off the label before.
      EXPECT_GE(b.left, 0);
      EXPECT_GE(b.top, 0);
      EXPECT_LE(b.bottom, 400);
      if (i > 0 && labels[i].item > 0 && labels[i - 1].item > 0) {
        const Rect& p = labels[i - 1].box;
        const bool overlap = std::min(b.bottom, p.bottom) > std::max(b.top, p.top) &&
                             std::min(b.right, p.right) > std::max(b.left, p.left);
        EXPECT_FALSE(overlap);
      }
    }
  }
}

TEST_F(GraphCharts, WedgeLabelsSitOnTheirWedgesWithLeadersFromJustOutsideThePie) {
  ChartGraph chart(kGraphPieChart);
  chart.graph.fDisplay->showpercentage = true;
  chart.SetPlot(1, {90, 270});
  chart.Place();
  TChartRecordRender render;
  std::vector<TWedgeLabel> labels;
  PlaceWedgeLabels(chart.graph, render, Point{200, 300}, 240, Rect{0, 0, 400, 600}, 1, labels);
  ASSERT_EQ(labels.size(), 2u);
  // 90 degrees is a quarter: 25 %; its middle is at 45 degrees, above right.
  EXPECT_EQ(labels[0].value, "25%");
  EXPECT_EQ(labels[0].lines, 3);
  // The leader ends at 0.51 of the diameter on the wedge's middle.
  EXPECT_EQ(labels[0].leaderTo.h, 300 + std::lround(std::cos(std::numbers::pi / 4) * 0.51 * 240));
  EXPECT_EQ(labels[0].leaderTo.v, 200 - std::lround(std::sin(std::numbers::pi / 4) * 0.51 * 240));
  // The label stands above the pie's upper right, clear of the pie.
  EXPECT_LT(labels[0].box.bottom, 200);
  EXPECT_GT(labels[0].anchor.h, 300);
  // The other wedge's middle is at 225 degrees, lower left: "75%", its
  // label left of the centre and below it.
  EXPECT_EQ(labels[1].value, "75%");
  EXPECT_EQ(labels[1].lines, 3);
  EXPECT_LT(labels[1].box.right, 300);
  EXPECT_GT(labels[1].box.top, 200);
}

TEST_F(GraphCharts, PieTitlesStandOnTheUpLeftDiagonalOfTheirRings) {
  // Plot 1 of 2: radius 120 less 14.4 along the diagonal.
  const Point first = PieTitlePoint(Point{200, 300}, 240, 1, 2);
  EXPECT_EQ(first.v, 200 - std::lround(105.6 / std::sqrt(2.0)));
  EXPECT_EQ(first.h, 300 - std::lround(105.6 / std::sqrt(2.0)));
  const Point second = PieTitlePoint(Point{200, 300}, 240, 2, 2);
  EXPECT_EQ(second.h, 300 - std::lround(45.6 / std::sqrt(2.0)));
}

TEST_F(GraphCharts, APieOfTwoRingsPaintsTheInnerBehindAWhiteBorderWithTwoTitleTags) {
  ChartGraph chart(kGraphPieChart);
  chart.SetPlot(1, {200, 150, 2, 5, 3}, "love");
  chart.SetPlot(2, {180, 180}, "grace");
  chart.Place();
  chart.graph.fDataView->fPressedTitle = 2;
  TChartRecordRender render;
  DrawPieChart(chart.Frame(), render);

  EXPECT_EQ(chart.graph.fDataView->fPieDiameter, 240);
  // The background first, in white.
  ASSERT_FALSE(render.fOps.empty());
  EXPECT_EQ(render.fOps[0].kind, "erase");
  EXPECT_EQ(render.fOps[0].color, MakeColorRef(0xFF, 0xFF, 0xFF));
  const auto arcs = render.All("arc");
  // Outer ring: three wedges and the rest; inner ring: two.
  ASSERT_EQ(arcs.size(), 6u);
  EXPECT_EQ(arcs[3]->start, 352);
  EXPECT_EQ(arcs[3]->end, 360);
  EXPECT_EQ(arcs[3]->color, MakeColorRef(0xDB, 0xDB, 0xDB));
  EXPECT_EQ(arcs[4]->r.bottom - arcs[4]->r.top, 120);
  // The white disc 2 units larger all round, painted before the inner ring.
  const auto ovals = render.All("oval");
  ASSERT_EQ(ovals.size(), 1u);
  EXPECT_EQ(ovals[0]->r.top, arcs[4]->r.top - 2);
  EXPECT_EQ(ovals[0]->r.right, arcs[4]->r.right + 2);
  EXPECT_EQ(ovals[0]->color, MakeColorRef(0xFF, 0xFF, 0xFF));
  EXPECT_LT(ovals[0] - &render.fOps[0], arcs[4] - &render.fOps[0]);
  // The rest wedge's label and the dotted leaders.
  EXPECT_NE(render.Text(u"Other"), nullptr);
  int32_t dotted = 0;
  for (const auto* path : render.All("path")) dotted += path->penMode == kPenModeDotted;
  EXPECT_EQ(dotted, 3);  // wedges 1 and 2, and the rest
  // Two title tags: plot 1 with its shadow at 0.3, plot 2 pressed: no
  // shadow, the tag and its grey text at 0.3.
  const auto* love = render.Text(u"love");
  const auto* grace = render.Text(u"grace");
  ASSERT_NE(love, nullptr);
  ASSERT_NE(grace, nullptr);
  EXPECT_EQ(grace->color, MakeColorRef(0x84, 0x84, 0x84));
  std::vector<float> tagAlphas;
  for (const auto* path : render.All("path"))
    if (path->penMode != kPenModeDotted) tagAlphas.push_back(path->alpha);
  EXPECT_EQ(tagAlphas, (std::vector<float>{0.3f, 1.0f, 0.3f}));
}

TEST_F(GraphCharts, APieWithoutPointsPaintsOnlyItsBackground) {
  ChartGraph chart(kGraphPieChart);
  chart.SetPlot(1, {});
  chart.graph.fDisplay->useblackbkgd = true;
  TChartRecordRender render;
  DrawPieChart(chart.Frame(), render);
  ASSERT_EQ(render.fOps.size(), 1u);
  EXPECT_EQ(render.fOps[0].kind, "erase");
  EXPECT_EQ(render.fOps[0].color, MakeColorRef(0, 0, 0));
}

TEST_F(GraphCharts, BarsStandInRowsUnderTheirItemsAndAValueOfOneShows) {
  ChartGraph chart(kGraphBarChart);
  // 10000 sets the scale: 1 in a bar room of about 480 rounds to 0.
  chart.SetPlot(1, {10000, 50, 1});
  chart.SetPlot(2, {20, 7000, 0}, "grace");
  chart.graph.fDataView->fBarLabelWidth = 100;
  chart.graph.fDataView->fSelectedItem = 2;
  chart.Place();
  bool legend = false;
  TGraphChartFrame frame = chart.Frame();
  frame.legend = [&legend](TRender&) { legend = true; };
  TChartRecordRender render;
  DrawWordChart(frame, render);
  EXPECT_TRUE(legend);

  const TGraphPoints& points = *chart.graph.Points();
  std::vector<const TChartRecordRender::Op*> bars;
  std::vector<const TChartRecordRender::Op*> marks;
  for (const auto* r : render.All("rect")) {
    const bool mark = r->r.right - r->r.left == 1 && r->r.top < r->r.bottom - 12;
    (mark ? marks : bars).push_back(r);
  }
  // Three bars of plot 1, two of plot 2 (the zero draws nothing wider than 0).
  ASSERT_EQ(bars.size(), 6u);
  // Plot 1's bars start at 20 and 18 below the top; item 3 of value 1 is one unit.
  EXPECT_EQ(bars[0]->r.left, 20);
  EXPECT_EQ(bars[0]->r.top, 18);
  EXPECT_EQ(bars[0]->r.bottom - bars[0]->r.top, 12);
  EXPECT_EQ(bars[0]->r.right - 20, std::lround(points.Plot(1)->fPoints->GetX(1)));
  EXPECT_EQ(bars[2]->r.right - bars[2]->r.left, 1);
  // Plot 2's bars one bar lower; its zero stays empty.
  EXPECT_EQ(bars[3]->r.top, 18 + 13);
  EXPECT_EQ(bars[5]->r.right, bars[5]->r.left);
  // Item 2 is selected: lighter in both plots.
  RGBColor c;
  ChartItemColor(chart.graph, 2, true, c);
  EXPECT_EQ(bars[1]->color, RGBToColorRef(c));
  EXPECT_EQ(bars[4]->color, RGBToColorRef(c));
  ChartItemColor(chart.graph, 1, false, c);
  EXPECT_EQ(bars[0]->color, RGBToColorRef(c));
  // The marks at the left ends of plot 1's bars.
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0]->r.top, 18 - 22);
  // Item texts and values, and with two plots each bar's plot label.
  EXPECT_NE(render.Text(u"item1"), nullptr);
  EXPECT_NE(render.Text(u"10000"), nullptr);
  const auto* label = render.Text(u"GRACE");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->h, bars[3]->r.right + 5);
}

TEST_F(GraphCharts, FrequencyBarsShowThousandthsAndChartsWithoutPointsOnlyTheBackground) {
  ChartGraph chart(kGraphFrequencyBars);
  chart.graph.fCountClass = 1;
  chart.SetPlot(1, {2346, 1000});
  chart.Place();
  TChartRecordRender render;
  DrawWordChart(chart.Frame(), render);
  EXPECT_NE(render.Text(u"2.35"), nullptr);
  EXPECT_NE(render.Text(u"1.00"), nullptr);
  // One colour for every frequency bar.
  const auto rects = render.All("rect");
  ASSERT_GE(rects.size(), 2u);
  EXPECT_EQ(rects[0]->color, rects[1]->color);

  ChartGraph empty(kGraphBarChart);
  empty.SetPlot(1, {});
  TChartRecordRender blank;
  bool legend = false;
  TGraphChartFrame frame = empty.Frame();
  frame.legend = [&legend](TRender&) { legend = true; };
  DrawWordChart(frame, blank);
  EXPECT_FALSE(legend);
  ASSERT_EQ(blank.fOps.size(), 1u);
  EXPECT_EQ(blank.fOps[0].kind, "erase");
}

TEST_F(GraphCharts, ItemLabelsSetGlossesAndRightToLeftTexts) {
  ChartGraph chart(kGraphBarChart);
  TGraphPoints& points = *chart.graph.Points();
  points.fBarLabels2 = std::make_unique<TStrArray>();
  points.fBarLabels3 = std::make_unique<TStrArray>();
  points.fBarLabels1->Add("H123");
  points.fBarLabels2->Add("");
  points.fBarLabels3->Add("abc");
  points.fBarIsUnicode->Add(false);
  points.fBarLabels1->Add("xyz");
  points.fBarLabels2->Add("");
  points.fBarLabels3->Add("");
  points.fBarIsUnicode->Add(false);
  TChartRecordRender render;
  // A key number starting with H: its gloss in Hebrew, reversed, a blank added.
  DrawItemLabel(chart.graph, render, 1, 3, "7", Point{10, 10}, Point{10, 10}, Point{10, 50}, Point{10, 90}, 1);
  EXPECT_NE(render.Text(u"H123"), nullptr);
  EXPECT_NE(render.Text(u" cba"), nullptr);
  EXPECT_NE(render.Text(u"7"), nullptr);
  // A legacy Hebrew item is drawn reversed; items past the lists draw nothing.
  DrawItemLabel(chart.graph, render, 2, 3, "", Point{}, Point{}, Point{}, Point{}, 3);
  EXPECT_NE(render.Text(u"zyx"), nullptr);
  const size_t before = render.fOps.size();
  DrawItemLabel(chart.graph, render, 9, 3, "", Point{}, Point{}, Point{}, Point{}, 1);
  EXPECT_EQ(render.fOps.size(), before);
}

}  // namespace
