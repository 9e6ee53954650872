// Graph fonts and label metrics: the font of each language and size step,
// smaller sizes in small fixed frames, plot label widths, the layout of a bar
// label and the width kept for bar labels in a view and without one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "platform/fonts/system_font.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_fonts.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"
#include "graph_measure_render.h"

namespace {

TEST(GraphFonts, EachLanguageHasItsFamilyAndSizesByStep) {
  struct Case {
    int16_t language, step;
    const char* font;
    int32_t size;
  };
  const Case cases[] = {
      {2, 2, "Corvessa", 14}, {2, 3, "Corvessa", 18}, {2, 1, "Corvessa", 12}, {3, 3, "Tamberin", 24},
      {3, 0, "Tamberin", 18}, {4, 1, "Olvanis", 10},  {5, 3, "Scrivel", 18},  {6, 2, "Qubrith", 18},
      {7, 3, "Fennari", 30},  {7, 1, "Fennari", 21},  {8, 3, "Tobrenn", 24},  {10, 1, "Orthane", 12},
      {1, 2, "LatoPS-400/FMT", 14}, {9, 3, "LatoPS-400/FMT", 18}, {9, 1, "LatoPS-400/FMT", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "language " << c.language << " step " << c.step);
    std::string font;
    int32_t size = 0;
    FontForLanguage(c.language, c.step, font, size, false);
    EXPECT_EQ(font, c.font);
    EXPECT_EQ(size, c.size);
  }
  // The interface font takes the sizes of languages without a family.
  std::string system;
  DefaultFontName(system);
  std::string font;
  int32_t size = 0;
  FontForLanguage(3, 3, font, size, true);
  EXPECT_EQ(font, system);
  EXPECT_EQ(size, 18);
}

TEST(GraphFonts, SmallFramesScaleTheSizeButViewsDoNot) {
  struct Case {
    int16_t chartSize;
    bool inView;
    float want;
  };
  // Hebrew at step 3 is 24 points.
  const Case cases[] = {{1, false, 13}, {2, false, 17}, {3, false, 19}, {4, false, 24},
                        {0, false, 24}, {1, true, 24}};
  TObj view;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "chart size " << c.chartSize << " view " << c.inView);
    TGraphData graph(kGraphAlongText, nullptr, nullptr, c.chartSize, kGraphFromSearchTab);
    if (c.inView) graph.fView = &view;
    TGraphMeasureRender render;
    SetGraphFont(graph, render, 3, false, false, 3);
    EXPECT_EQ(render.GetFontName(), "Tamberin");
    EXPECT_EQ(render.GetFontSize(), c.want);
    EXPECT_EQ(render.GetFontStyle(), 0);
  }
}

TEST(GraphFonts, PlotLabelsAreMeasuredInTheirLanguagesFont) {
  TGraphPoints points(kGraphAlongText, nullptr);
  points.fLabels.AddLabel(1, "love");
  points.fLabels.AddLabel(3, "abc");
  points.fLabels.AddLabelU(u"a much longer label without points");
  for (int32_t i = 1; i <= 2; ++i) {
    points.Plot(i)->fPoints->SetCount(2);
    points.Plot(i)->fNumPoints = 2;
  }
  TGraphMeasureRender render;
  render.SetFont("Georgia", 0, 30);
  // The third label is the widest but its plot is empty.
  EXPECT_EQ(MeasurePlotLabels(points, render, 3), 24);
  ASSERT_NE(render.Find(u"LOVE"), nullptr);
  EXPECT_EQ(render.Find(u"LOVE")->font, "LatoPS-400/FMT");
  EXPECT_EQ(render.Find(u"LOVE")->size, 11);
  // Hebrew byte labels run right to left: measured reversed, in Hebrew's font.
  ASSERT_NE(render.Find(u"cba"), nullptr);
  EXPECT_EQ(render.Find(u"cba")->font, "Tamberin");
  EXPECT_EQ(render.Find(u"a much longer label without points"), nullptr);
  // The caller's font is left as it was.
  EXPECT_EQ(render.GetFontName(), "Georgia");
  EXPECT_EQ(render.GetFontSize(), 30);
}

class GraphBarLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    points.fBarLabels1 = std::make_unique<TStrArray>();
    points.fBarLabels2 = std::make_unique<TStrArray>();
    points.fBarLabels3 = std::make_unique<TStrArray>();
    points.fBarIsUnicode = std::make_unique<TBooleanArray>();
  }
  void AddItem(const std::string& text, const std::string& second, const std::string& gloss, bool unicode) {
    points.fBarLabels1->Add(text);
    points.fBarLabels2->Add(second);
    points.fBarLabels3->Add(gloss);
    points.fBarIsUnicode->Add(unicode);
  }
  int32_t LineHeight(float size) {
    // The metrics come from the font cache; the layout only adds them up.
    TGraphMeasureRender probe;
    probe.SetFont("LatoPS-400/FMT", 0, size);
    float ascent = 0, descent = 0, leading = 0;
    probe.GetFontInfo(ascent, descent, leading);
    return RoundSingleToInt(ascent + descent + leading);
  }

  TObj view;
  TGraphData graph{kGraphBarChart, nullptr, nullptr, 4, kGraphFromSearchTab};
  TGraphPoints& points = *graph.Points();
  TGraphMeasureRender render;
};

TEST_F(GraphBarLabel, KeyNumberGlossesAreMeasuredInHebrewOrGreek) {
  AddItem("H157", "ahav", "love ", false);
  AddItem("G25", "agapao", "to love", false);
  TBarLabelPlaces places;
  MeasureBarLabel(points, 1, 3, places, false, render, "", 2, 1, Point{});
  ASSERT_NE(render.Find(u"love"), nullptr);  // trimmed
  EXPECT_EQ(render.Find(u"love")->font, "Tamberin");
  MeasureBarLabel(points, 2, 3, places, false, render, "", 2, 1, Point{});
  ASSERT_NE(render.Find(u"to love"), nullptr);
  EXPECT_EQ(render.Find(u"to love")->font, "Corvessa");
  // Item texts use the label language; Unicode items the program's own face.
  EXPECT_EQ(render.Find(u"G25")->font, "LatoPS-400/FMT");
  AddItem("word", "", "", true);
  MeasureBarLabel(points, 3, 3, places, false, render, "", 1, 1, Point{});
  EXPECT_EQ(render.Find(u"word")->font, "QuorvandelPS-400/FMT");
  EXPECT_EQ(render.Find(u"word")->size, 18);
  // Items past the lists are empty labels.
  MeasureBarLabel(points, 9, 3, places, false, render, "", 1, 1, Point{});
  EXPECT_EQ(places.width, 8 + 4);
}

TEST_F(GraphBarLabel, PartsArePlacedOnOneOrTwoLines) {
  AddItem("love", "", "", false);
  AddItem("H157", "ahav", "love", false);
  const int32_t lh = LineHeight(18);

  // One line, count on the left: count, then the item; moved down half a line.
  TBarLabelPlaces one;
  MeasureBarLabel(points, 1, 3, one, false, render, "12", 2, 1, Point{100, 10});
  EXPECT_EQ(one.count.h, 18);
  EXPECT_EQ(one.item.h, 18 + 12 + 4);
  EXPECT_EQ(one.item.v, 100 + lh / 2);
  EXPECT_EQ(one.width, 8 + 16 + 28);
  EXPECT_EQ(one.lineHeight, lh + 8);
  ASSERT_NE(render.Find(u"12"), nullptr);
  EXPECT_EQ(render.Find(u"12")->style, 1);  // counts in bold

  // Two lines, count on the right: gloss and count above, second text and
  // item below.
  TBarLabelPlaces two;
  MeasureBarLabel(points, 2, 3, two, true, render, "7", 2, 1, Point{0, 0});
  EXPECT_EQ(two.gloss.h, 8);
  EXPECT_EQ(two.gloss.v, 0);
  EXPECT_EQ(two.count.h, 8 + 24 + 4);
  EXPECT_EQ(two.count.v, 0);
  EXPECT_EQ(two.second.h, 8);
  EXPECT_EQ(two.second.v, lh);
  EXPECT_EQ(two.item.h, 8 + 24 + 4);
  EXPECT_EQ(two.item.v, lh);
  EXPECT_EQ(two.width, 36 + 24 + 4);
  EXPECT_EQ(two.lineHeight, 2 * lh + 8);

  // Asked for one line, the same item keeps its parts in a row.
  TBarLabelPlaces row;
  MeasureBarLabel(points, 2, 3, row, true, render, "7", 1, 1, Point{0, 0});
  EXPECT_EQ(row.second.h, 8 + 28);
  EXPECT_EQ(row.item.h, 8 + 28 + 28);
  EXPECT_EQ(row.count.h, 64 + 24 + 4);
  EXPECT_EQ(row.width, 92 + 6 + 4);
}

TEST_F(GraphBarLabel, ViewMeasuresEachShownBarOnceWhileMoreBarsCome) {
  // 30 items, room for 10 rows (52 pixels each) in a 560-wide plot area.
  graph.fView = &view;
  graph.fDataView->fPlotArea = Rect{0, 0, 520, 560};
  points.fPlotKeys.Clear();
  points.fPlotKeys.Add(-1);
  TPtsGroupRec& plot = *points.Plot(1);
  plot.fPoints->SetCount(30);
  plot.fNumPoints = 30;
  for (int32_t i = 1; i <= 30; ++i) {
    plot.fPoints->SetValue(100 - i, i);
    AddItem(i == 25 ? std::string(40, 'w') : "item", "", "", false);
  }
  graph.fDisplay->chartlabelpos = 1;  // no counts
  MeasureBarLabels(*graph.fDataView, render);
  // The first round shows one column of ten; their narrow labels let three
  // columns show all thirty; bar 25 then widens the label to 252.
  EXPECT_EQ(graph.fDataView->fBarLabelWidth, 8 + 240 + 4);
  int32_t itemMeasures = 0;
  for (const auto& m : render.fMeasured)
    if (m.text == u"item" || m.text.size() == 40) ++itemMeasures;
  EXPECT_EQ(itemMeasures, 30);

  // Counts widen the labels: on the left by default, and for frequency bars
  // counted by class 1 in thousandths.
  graph.fDisplay->chartlabelpos = 2;
  EXPECT_EQ(BarCountText(graph, 2346), "2346");
  graph.fGraphKind = kGraphFrequencyBars;
  graph.fCountClass = 1;
  EXPECT_EQ(BarCountText(graph, 2346), "2.35");
  graph.fDisplay->chartlabelpos = 1;
  EXPECT_EQ(BarCountText(graph, 2346), "");
}

TEST_F(GraphBarLabel, WithoutAViewTheWidthIsEstimatedFromThePlotArea) {
  graph.fFrame = Rect{0, 0, 200, 400};
  TPtsGroupRec& plot = *points.Plot(1);
  struct Case {
    int32_t items, want;
  };
  // Rows of 52 pixels: three fit in 200.
  for (const Case& c : {Case{3, 375}, Case{4, 375 / 2 - 25}}) {
    SCOPED_TRACE(c.items);
    plot.fPoints->SetCount(c.items);
    plot.fNumPoints = c.items;
    EstimateBarLabels(*graph.fDataView);
    EXPECT_EQ(graph.fDataView->fBarLabelWidth, c.want);
  }
}

}  // namespace
