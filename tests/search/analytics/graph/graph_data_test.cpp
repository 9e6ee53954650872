// One hit graph: what a new graph starts with, where its display settings
// come from, its view state, its book lists and the copy a report takes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"
#include "support/shipped_string_lists.h"

namespace {

class GraphData : public ShippedStringLists<> {};

// Night mode for the life of the object, restored after.
class NightMode {
 public:
  explicit NightMode(bool on) : fWas(IsNightMode()) { SetBoolSetting(kSettingIsNightMode, on, true); }
  ~NightMode() { SetBoolSetting(kSettingIsNightMode, fWas, true); }

 private:
  bool fWas;
};

TEST_F(GraphData, NewGraphStartsWithItsDefaults) {
  TGraphData graph(kGraphBarChart, nullptr, nullptr, 4, kGraphFromSearchTab);
  EXPECT_EQ(graph.fGraphKind, kGraphBarChart);
  EXPECT_EQ(graph.fDocKind, kGraphFromSearchTab);
  EXPECT_EQ(graph.fChartSize, 4);
  EXPECT_EQ(graph.fKeptPlots, 0);
  EXPECT_EQ(graph.fView, nullptr);
  EXPECT_EQ(graph.fFrame.right, 0);
  EXPECT_EQ(graph.fTitle, "Hit Graph");
  EXPECT_EQ(graph.fAxisCaption, "");
  EXPECT_TRUE(graph.fControlsShown);
  EXPECT_FALSE(graph.fJobRunning);
  EXPECT_FALSE(graph.fBlankLabels);
  ASSERT_NE(graph.Points(), nullptr);
  EXPECT_EQ(graph.Points()->fGraphData, &graph);
  EXPECT_EQ(graph.Points()->fGraphKind, kGraphBarChart);
  EXPECT_EQ(graph.fDataView->fOwner, &graph);
  EXPECT_EQ(graph.fDataView->fZoom, 1.0f);
  EXPECT_EQ(graph.fBookNames, nullptr);
}

// A graph restored from a saved window keeps the saved background even in
// night mode; its display always takes the graph's kind.
TEST_F(GraphData, RestoredDisplayKeepsItsValuesAndTakesTheKind) {
  NightMode night(true);
  TGraphicsDisplayRec saved;
  saved.thetype = 2;
  saved.nwdsdensity = 250;
  saved.useblackbkgd = false;
  saved.plotcolor->Put(6, 1);
  TGraphData graph(kGraphPieChart, nullptr, nullptr, 4, kGraphFromSearchTab);
  EXPECT_EQ(graph.InitDisplay(&saved, true), kGraphPieChart);
  EXPECT_EQ(graph.fDisplay->thetype, kGraphPieChart);
  EXPECT_EQ(graph.fDisplay->nwdsdensity, 250);
  EXPECT_FALSE(graph.fDisplay->useblackbkgd);
  EXPECT_EQ(graph.fDisplay->PlotColor(1), 6);
  // The graph holds its own copy.
  saved.nwdsdensity = 9;
  EXPECT_EQ(graph.fDisplay->nwdsdensity, 250);
}

TEST(GraphDataView, ScrollingStaysInsideItsLimit) {
  struct Case {
    int32_t from, max, direction, want;
  };
  const Case cases[] = {
      {0, 120, 1, 50}, {100, 120, 1, 120}, {30, 120, -1, 0}, {120, 120, -1, 70}, {0, 0, 1, 0}, {10, -5, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " max " << c.max << " dir " << c.direction);
    TGraphDataView view(nullptr);
    view.fScrollH = c.from;
    view.fScrollMax = c.max;
    view.ScrollBy(c.direction);
    EXPECT_EQ(view.fScrollH, c.want);
  }
}

TEST(GraphDataView, OriginRoundsHalfAwayFromZero) {
  struct Case {
    float h, v;
    int16_t wantH, wantV;
  };
  const Case cases[] = {{2.5f, -2.5f, 3, -3}, {2.49f, -0.4f, 2, 0}, {1e9f, -1e9f, 32767, -32768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << ", " << c.v);
    TGraphDataView view(nullptr);
    view.SetOrigin(PointF{c.h, c.v});
    EXPECT_EQ(view.fOrigin.h, c.wantH);
    EXPECT_EQ(view.fOrigin.v, c.wantV);
    view.ClearOrigin();
    EXPECT_EQ(view.fOrigin.h, 0);
    EXPECT_EQ(view.fOrigin.v, 0);
  }
}

TEST_F(GraphData, BookListsComeTitleCasedFromTheStandardLists) {
  TGraphData graph(kGraphAlongText, nullptr, nullptr, 4, kGraphFromLibrarySearch);
  TStrArray* names = nullptr;
  TStrArray* abbrevs = nullptr;
  graph.GetBookLists(names, abbrevs);
  ASSERT_NE(names, nullptr);
  ASSERT_NE(abbrevs, nullptr);
  EXPECT_EQ(names->Count(), kGraphStandardBooks);
  EXPECT_EQ(abbrevs->Count(), kGraphStandardBooks);
  EXPECT_EQ(names->Get(1), "Genesis");
  EXPECT_EQ(names->Get(9), "1 Samuel");
  EXPECT_EQ(names->Get(22), "Song of songs");
  EXPECT_EQ(abbrevs->Get(1), "Gen");
  // Made once: a second call answers the same lists.
  TStrArray* again = nullptr;
  graph.GetBookLists(again, abbrevs);
  EXPECT_EQ(again, names);
}

TEST(GraphBookTitle, KeepsLeadingDigitsAndTheFirstLetter) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {{"GENESIS", "Genesis"}, {"1 SAMUEL", "1 Samuel"}, {"2JOHN", "2John"},
                        {"Song of Songs", "Song of songs"}, {"", ""}, {"123", "123"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(GraphBookTitleCase(c.in), c.want);
  }
}

// A report's copy takes the window's settings, view state and lists but
// keeps its own view owner, display record and book lists.
TEST_F(GraphData, CopyTakesTheWindowsStateButKeepsItsOwnObjects) {
  TGraphData window(kGraphAlongText, nullptr, nullptr, 4, kGraphFromSearchTab);
  window.fKeptPlots = 2;
  window.fCountClass = 6;
  window.fFrame = Rect{1, 2, 3, 4};
  window.fAxisCaption = "words per point: %@";
  window.fBlankLabels = true;
  window.fDisplay->nwdsdensity = 4000;
  window.fDataView->fZoom = 2.0f;
  window.fDataView->fScrollMax = 300;
  window.Points()->fNumPlots = 3;
  window.Points()->Plot(2)->fTitle = "grace";
  TStrArray* names = nullptr;
  TStrArray* abbrevs = nullptr;
  window.GetBookLists(names, abbrevs);

  TGraphData report(kGraphAlongText, nullptr, nullptr, 2, kGraphFromSearchTab);
  report.CopyFrom(window);
  EXPECT_EQ(report.fChartSize, 4);
  EXPECT_EQ(report.fKeptPlots, 2);
  EXPECT_EQ(report.fCountClass, 6);
  EXPECT_EQ(report.fFrame.right, 4);
  EXPECT_EQ(report.fAxisCaption, "words per point: %@");
  EXPECT_TRUE(report.fBlankLabels);
  EXPECT_EQ(report.fModule, nullptr);
  EXPECT_EQ(report.fDataView->fOwner, &report);
  EXPECT_EQ(report.fDataView->fZoom, 2.0f);
  EXPECT_EQ(report.fDataView->fScrollMax, 300);
  EXPECT_EQ(report.Points()->fNumPlots, 3);
  EXPECT_EQ(report.Points()->Plot(2)->fTitle, "grace");
  ASSERT_NE(report.fDisplay, nullptr);
  EXPECT_NE(report.fDisplay.get(), window.fDisplay.get());
  EXPECT_EQ(report.fDisplay->nwdsdensity, 4000);
  ASSERT_NE(report.fBookNames, nullptr);
  EXPECT_NE(report.fBookNames.get(), window.fBookNames.get());
  EXPECT_EQ(report.fBookNames->Get(2), "Exodus");

  // A source without book lists frees the copy's.
  TGraphData fresh(kGraphAlongText, nullptr, nullptr, 4, kGraphFromSearchTab);
  report.CopyFrom(fresh);
  EXPECT_EQ(report.fBookNames, nullptr);
  EXPECT_EQ(report.fBookAbbrevs, nullptr);
}

}  // namespace
