// The layout of a whole graph by its kind: the zoomed axis with its books,
// labels, ticks and range breaks, bar charts with their label width, pies.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/core/text_documents.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/verse_table.h"
#include "search/analytics/graph/graph_books.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_layout.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"
#include "support/shipped_string_lists.h"
#include "graph_measure_render.h"

namespace {

class GraphLayout : public ShippedStringLists<> {};

void AddGroup(TGraphPoints& points, int32_t start, int32_t end) {
  auto* group = new TWordGroupRec();
  group->fValues[0] = start;
  group->fValues[1] = end;
  points.fWordGroups->Add(group);
  ++points.fNumWordGroups;
}

TEST_F(GraphLayout, AlongTheTextTheZoomWidensPointsBooksAndBreaks) {
  // Two books of 20 chapters of one verse of 10 words; the search covers
  // both in two stretches.
  std::unique_ptr<TVsTable> table(TVsTable::CreateEmpty());
  for (int32_t c = 1; c <= 40; ++c) table->fChapterVerseEnds.Add(static_cast<int16_t>(kVerseBase + c));
  table->fBookChapterEnds.Add(20);
  table->fBookChapterEnds.Add(40);
  table->fBookVerseEnds.Add(static_cast<int16_t>(kVerseBase + 20));
  table->fBookVerseEnds.Add(static_cast<int16_t>(kVerseBase + 40));
  table->fBookCount = 2;
  table->fChapterCount = 40;
  TLongIntArray starts;
  for (int32_t v = 0; v < 40; ++v) starts.Add(v * 10);
  TStrArray names, abbrevs;
  names.Add("FIRST");
  names.Add("SECOND");
  abbrevs.Add("1st");
  abbrevs.Add("2nd");
  TGraphBookSource source;
  source.verses = table.get();
  source.verseStarts = &starts;
  source.verseStartCount = 40;
  source.totalWords = 400;
  source.names = &names;
  source.abbrevs = &abbrevs;

  TGraphData graph(kGraphAlongText, nullptr, nullptr, 4, kGraphFromSearchTab);
  graph.fDisplay->showgrid = false;
  TGraphPoints& points = *graph.Points();
  AddGroup(points, 0, 200);
  AddGroup(points, 200, 400);
  for (int16_t b : {1, 2}) {
    auto* rec = new TBookCoordRec();
    rec->bookNum = b;
    points.fBookCoords->Add(rec);
  }
  points.fNumBooks = 2;
  points.fNumRangeBreaks = 1;
  points.Plot(1)->fPoints->SetCount(4);
  points.Plot(1)->fNumPoints = 4;
  points.Plot(1)->fPoints->SetValue(13, 2);

  TGraphMeasureRender render;
  LayoutAlongText(points, source, render, Rect{0, 50, 100, 550}, 2.0f);
  // Values up to 13 in 100 pixels: grid step 4, the top raised onto it.
  EXPECT_EQ(points.fGridStep, 4);
  EXPECT_EQ(points.fMaxValue, 16);
  EXPECT_EQ(points.fTickStep, 2);  // no grid shown
  // Points spread over 996 pixels from 51.
  EXPECT_FLOAT_EQ(points.Plot(1)->fPoints->GetX(1), 51 + 996 / 8.0f);
  // Books end at the middle and the zoomed right edge: 550 + 500.
  EXPECT_EQ(points.fBookCoords->Get(1)->bkHPos, 550);
  EXPECT_EQ(points.fBookCoords->Get(2)->bkHPos, 1050);
  EXPECT_TRUE(points.fBookCoords->Get(2)->showBkName);
  // The boundary between the stretches, on the zoomed axis at book 1's end.
  ASSERT_EQ(points.fNumRangeBreaks, 1);
  EXPECT_NEAR(points.fRangeBreaks->Get(1), 550, 3);
  // 500 pixels per book: room 25 covers 20 chapters, a tick for each but
  // the first.
  EXPECT_EQ(points.fNumChapters, 38);
  EXPECT_EQ(points.fChapCoords->GetChapNum(1), 2);
  EXPECT_EQ(points.fChapCoords->GetChapHPos(1), 50 + 25);
}

TEST_F(GraphLayout, LayoutPlacesEachKindAndLeavesModulelessAxesEmpty) {
  TGraphMeasureRender render;
  // A graph along the text without a module: points placed in the frame's
  // plot, no books.
  {
    TGraphData graph(kGraphAlongText, nullptr, nullptr, 1, kGraphFromSearchTab);
    graph.fFrame = Rect{0, 0, 100, 300};
    graph.Points()->Plot(1)->fPoints->SetCount(2);
    graph.Points()->Plot(1)->fNumPoints = 2;
    graph.Points()->fMaxValue = 1;
    Layout(graph, render, 1.0f);
    // The frame's margins: left 28, right 14.
    EXPECT_FLOAT_EQ(graph.Points()->Plot(1)->fPoints->GetX(1), 29 + (300 - 42 - 2) / 4.0f);
    EXPECT_EQ(graph.Points()->fNumChapters, 0);
  }
  // Bars without a view: the estimated label width sizes the bars.
  {
    TGraphData graph(kGraphBarChart, nullptr, nullptr, 4, kGraphFromSearchTab);
    graph.fFrame = Rect{0, 0, 200, 400};
    TPtsGroupRec& plot = *graph.Points()->Plot(1);
    plot.fPoints->SetCount(2);
    plot.fNumPoints = 2;
    plot.fPoints->SetValue(10, 1);
    plot.fPoints->SetValue(5, 2);
    Layout(graph, render, 1.0f);
    EXPECT_EQ(graph.fDataView->fBarLabelWidth, 375);
    EXPECT_EQ(graph.Points()->fMaxValue, 10);
    EXPECT_FLOAT_EQ(plot.fPoints->GetX(1), 380);
    EXPECT_FLOAT_EQ(plot.fPoints->GetX(2), 190);
    EXPECT_FLOAT_EQ(plot.fPoints->GetY(2), 52);
  }
  // Pies: angles.
  {
    TGraphData graph(kGraphPieChart, nullptr, nullptr, 4, kGraphFromSearchTab);
    TPtsGroupRec& plot = *graph.Points()->Plot(1);
    plot.fPoints->SetCount(2);
    plot.fNumPoints = 2;
    plot.fPoints->SetValue(3, 1);
    plot.fPoints->SetValue(1, 2);
    Layout(graph, render, 1.0f);
    EXPECT_FLOAT_EQ(plot.fPoints->GetX(1), 270);
    EXPECT_FLOAT_EQ(plot.fPoints->GetX(2), 90);
  }
}

}  // namespace
