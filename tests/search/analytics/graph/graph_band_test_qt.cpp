// The hit-graph window's control band without a screen: which items each
// kind shows and enables, what hides in a narrow window, the slider's scale,
// and clicks on the items through the view: keep (greyed with seven plots),
// back (nothing without earlier results), zoom, the popups' menu lines, the
// slider's drag, and a click on an untagged wedge that searches in a job.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "platform/text/string_lists.h"
#include "search/analytics/graph/graph_band.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_doc_controls.h"
#include "search/analytics/graph/graph_doc_view.h"
#include "search/analytics/graph/graph_jobs.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

TEST(GraphBandLayout, EachKindShowsItsItemsAsTheWindowsStateSays) {
  struct Case {
    const char* name;
    int16_t kind;
    int16_t width;
    void (*tweak)(TGraphBandInput&);
    int16_t item;
    bool present, shown, enabled;
  };
  auto none = [](TGraphBandInput&) {};
  const Case cases[] = {
      {"keep greyed at first", kGraphAlongText, 600, none, kGraphKeepItem, true, true, false},
      {"keep enabled", kGraphAlongText, 600, [](TGraphBandInput& in) { in.controls.keepEnabled = true; },
       kGraphKeepItem, true, true, true},
      {"clear greyed at first", kGraphAlongText, 600, none, kGraphClearItem, true, true, false},
      {"slider of hits along the text", kGraphAlongText, 600, none, kGraphDensityItem, true, true, true},
      {"zoom out greyed at zoom 1", kGraphAlongText, 600, none, kGraphZoomOutItem, true, true, false},
      {"zoom in", kGraphAlongText, 600, none, kGraphZoomInItem, true, true, true},
      {"no class popup along the text", kGraphAlongText, 600, none, kGraphClassItem, false, false, false},
      {"class popup by chapter", kGraphAlongTextByItem, 600, none, kGraphClassItem, true, true, true},
      {"no keep by chapter", kGraphAlongTextByItem, 600, none, kGraphKeepItem, false, false, false},
      {"bars: no slider", kGraphBarChart, 600, none, kGraphDensityItem, false, false, false},
      {"bars: no zoom", kGraphBarChart, 600, none, kGraphZoomInItem, false, false, false},
      {"bars: caption hidden without data", kGraphBarChart, 600, none, kGraphCaptionItem, true, false, true},
      {"bars: caption with data", kGraphBarChart, 600, [](TGraphBandInput& in) { in.controls.captionShown = true; },
       kGraphCaptionItem, true, true, true},
      {"word frequencies: no caption", kGraphFrequencyBars, 600, none, kGraphCaptionItem, false, false, false},
      {"options in every kind", kGraphPieChart, 600, none, kGraphOptionsItem, true, true, true},
      {"back hidden without earlier results", kGraphPieChart, 600, none, kGraphPriorItem, true, false, true},
      {"back with earlier results", kGraphPieChart, 600, [](TGraphBandInput& in) { in.controls.priorShown = true; },
       kGraphPriorItem, true, true, true},
      {"back's label with it", kGraphAlongText, 600, [](TGraphBandInput& in) { in.controls.priorShown = true; },
       kGraphPriorLabelItem, true, true, true},
      {"scroll left at offset 0", kGraphAlongText, 600, none, kGraphScrollLeftItem, true, false, true},
      {"scroll right while below the maximum", kGraphAlongText, 600,
       [](TGraphBandInput& in) { in.controls.scrollRightShown = true; }, kGraphScrollRightItem, true, true, true},
      {"result type hidden outside the library", kGraphBarChart, 600, none, kGraphResultTypeItem, true, false, true},
      // Narrow: the zoom buttons would reach into the slider.
      {"narrow: zoom hidden", kGraphAlongText, 330, none, kGraphZoomInItem, true, false, true},
      {"narrow: slider still shown", kGraphAlongText, 330, none, kGraphDensityItem, true, true, true},
      // Narrower: the slider would reach the keep button, or the popup.
      {"narrower: slider hidden", kGraphAlongText, 250, none, kGraphDensityItem, true, false, true},
      {"narrower by chapter: slider hidden", kGraphAlongTextByItem, 280, none, kGraphDensityItem, true, false, true},
      // A job's progress bar stands where keep and clear were.
      {"progress: keep hidden", kGraphAlongText, 600, [](TGraphBandInput& in) { in.progressShown = true; },
       kGraphKeepItem, true, false, false},
      {"progress: bar shown", kGraphAlongText, 600, [](TGraphBandInput& in) { in.progressShown = true; },
       kGraphProgressItem, true, true, true},
      {"progress: class popup hidden", kGraphPieChart, 600, [](TGraphBandInput& in) { in.progressShown = true; },
       kGraphClassItem, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGraphBandInput in;
    in.kind = c.kind;
    in.view = Rect{0, 0, 400, c.width};
    in.plot = Rect{37, 35, 366, static_cast<int16_t>(c.width - 35)};
    c.tweak(in);
    const std::vector<TGraphBandItem> band = GraphBandLayout(in);
    const TGraphBandItem* item = FindGraphBandItem(band, c.item);
    ASSERT_EQ(item != nullptr, c.present);
    if (item == nullptr) continue;
    EXPECT_EQ(item->shown, c.shown);
    if (c.shown) {
      EXPECT_EQ(item->enabled, c.enabled);
    }
    // The band's items lie inside the view, and a shown item is found by a
    // point inside it.
    EXPECT_GE(item->frame.left, 0);
    EXPECT_LE(item->frame.right, c.width);
    const Point middle{static_cast<int16_t>((item->frame.top + item->frame.bottom) / 2),
                       static_cast<int16_t>((item->frame.left + item->frame.right) / 2)};
    if (item->frame.right > item->frame.left) {
      EXPECT_EQ(GraphBandItemAt(band, middle) == c.item, c.shown);
    }
  }
}

TEST(GraphBandLayout, SliderValuesAcrossItsFrameStayInsideTheRange) {
  const Rect frame{1, 46, 21, 166};  // the thumb travels 51..161
  struct Case {
    int32_t h, want;
  };
  const Case cases[] = {{0, 200}, {51, 200}, {106, 350}, {161, 500}, {400, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    const int32_t value = GraphSliderValueAt(frame, 200, 500, c.h);
    EXPECT_EQ(value, c.want);
    // The thumb of a value stands where that value is read back.
    EXPECT_EQ(GraphSliderValueAt(frame, 200, 500, GraphSliderThumbAt(frame, 200, 500, value)), value);
  }
  // An empty range reads its low end.
  EXPECT_EQ(GraphSliderValueAt(frame, 300, 300, 120), 300);
}

// Every class gets the same plot: its values and wedge angles.
class TBandPlotCompute : public TGraphCompute {
 public:
  void Compute(TNewGraphDoc& doc, bool densityStep, bool& changed, bool& redo) override {
    (void)densityStep;
    changed = true;
    redo = false;
    ++fRuns;
    TGraphPoints& points = *doc.Graph()->Points();
    TPtsGroupRec* plot = points.Plot(1);
    const int32_t n = static_cast<int32_t>(fValues.size());
    plot->fNumPoints = n;
    plot->fPoints->SetCount(n);
    for (int32_t i = 1; i <= n; ++i) {
      plot->fPoints->SetValue(fValues[i - 1], i);
      if (static_cast<size_t>(i) <= fX.size()) plot->fPoints->SetX(i, fX[i - 1]);
    }
    points.fMaxValue = 10;
  }
  std::vector<int32_t> fValues{3, 9};
  std::vector<float> fX{90.0f, 270.0f};
  int fRuns = 0;
};

constexpr Rect kBandViewBounds{0, 0, 400, 600};

class GraphBandView : public ShippedStringListsTest {
 protected:
  void Open(int16_t kind, int32_t flags = kResultsTaggedFlag) {
    fView.reset();
    fDoc = std::make_unique<TNewGraphDoc>(nullptr, kind, nullptr, nullptr);
    auto results = std::make_unique<TSearchResults>();
    results->fFlags = flags;
    results->fEntryMode = 1;
    fDoc->SetSearchResults(std::move(results));
    fView = std::make_unique<TNewGraphDocView>(nullptr, fDoc.get(), kBandViewBounds);
    auto compute = std::make_unique<TBandPlotCompute>();
    fCompute = compute.get();
    fDoc->SetCompute(std::move(compute));
    fDoc->Recompute(false);
    fView->ArrangeControls();
  }
  // A click in the middle of the band item; false when the item is not
  // shown.
  bool ClickItem(int16_t item) {
    const TGraphBandItem* entry = FindGraphBandItem(fView->Band(), item);
    if (entry == nullptr || !entry->shown) return false;
    const Point at{static_cast<int16_t>((entry->frame.top + entry->frame.bottom) / 2),
                   static_cast<int16_t>((entry->frame.left + entry->frame.right) / 2)};
    bool handled = false;
    fView->Click(QuorvaEvent{}, handled, at);
    return handled;
  }
  const TGraphBandItem& Item(int16_t item) {
    const TGraphBandItem* entry = FindGraphBandItem(fView->Band(), item);
    EXPECT_NE(entry, nullptr) << item;
    static const TGraphBandItem missing;
    return entry != nullptr ? *entry : missing;
  }
  TGraphPoints& Points() { return *fDoc->Graph()->Points(); }

  TTempPathOverride fPaths;
  std::unique_ptr<TNewGraphDoc> fDoc;
  std::unique_ptr<TNewGraphDocView> fView;
  TBandPlotCompute* fCompute = nullptr;
};

TEST_F(GraphBandView, KeepIsGreyedWithSevenPlotsAndClearDropsTheKeptOnes) {
  Open(kGraphAlongText);
  // Three plots: keep and clear both work.
  Points().fNumPlots = 3;
  fDoc->Recompute(false);
  fView->ArrangeControls();
  ASSERT_TRUE(Item(kGraphKeepItem).enabled);
  EXPECT_TRUE(ClickItem(kGraphKeepItem));
  EXPECT_TRUE(fDoc->fKeepPlot);
  // Pressed once, keep waits for the next search greyed.
  EXPECT_FALSE(Item(kGraphKeepItem).enabled);

  // Seven plots: keep stays greyed, and a click on it keeps nothing.
  fDoc->fKeepPlot = false;
  Points().fNumPlots = kGraphMaxPlots;
  fDoc->Recompute(false);
  fView->ArrangeControls();
  EXPECT_FALSE(Item(kGraphKeepItem).enabled);
  EXPECT_TRUE(ClickItem(kGraphKeepItem));
  EXPECT_FALSE(fDoc->fKeepPlot);

  // Clear drops back to the current plot and greys itself.
  ASSERT_TRUE(Item(kGraphClearItem).enabled);
  fDoc->Graph()->fKeptPlots = 6;
  EXPECT_TRUE(ClickItem(kGraphClearItem));
  EXPECT_FALSE(Item(kGraphClearItem).enabled);
  EXPECT_EQ(fDoc->Graph()->fKeptPlots, 0);
}

TEST_F(GraphBandView, BackDoesNothingWithoutEarlierResultsAndRestoresThemAfterANarrowing) {
  Open(kGraphPieChart);
  const TSearchResults* first = fDoc->fSearchResults.get();
  // Hidden without earlier results: its place reacts to nothing, and the
  // menu command does nothing either.
  EXPECT_FALSE(Item(kGraphPriorItem).shown);
  EXPECT_FALSE(ClickItem(kGraphPriorItem));
  EXPECT_TRUE(fDoc->DoMenuCommand(kGraphBackCommand));
  EXPECT_EQ(fDoc->fSearchResults.get(), first);

  fDoc->SetClass(2);
  fDoc->PushResults(fDoc->fSearchResults->Clone());
  fDoc->SetClass(3);
  fView->ArrangeControls();
  ASSERT_TRUE(Item(kGraphPriorItem).shown);
  EXPECT_TRUE(Item(kGraphPriorLabelItem).shown);
  EXPECT_TRUE(ClickItem(kGraphPriorItem));
  EXPECT_EQ(fDoc->fSearchResults.get(), first);
  EXPECT_EQ(fDoc->Class(), 2);
  EXPECT_FALSE(Item(kGraphPriorItem).shown);
}

TEST_F(GraphBandView, ZoomButtonsStepTheZoomAndGreyAtEitherEnd) {
  Open(kGraphAlongText);
  EXPECT_TRUE(ClickItem(kGraphZoomOutItem));  // greyed at zoom 1
  EXPECT_FLOAT_EQ(fDoc->Graph()->fDataView->fZoom, 1.0f);
  for (int n = 0; n < 13; ++n) ClickItem(kGraphZoomInItem);
  EXPECT_NEAR(fDoc->Graph()->fDataView->fZoom, 8.0, 1e-4);
  EXPECT_FALSE(Item(kGraphZoomInItem).enabled);
  EXPECT_TRUE(Item(kGraphZoomOutItem).enabled);
  // Zoomed, the graph scrolls: the right button moves it by 50.
  ASSERT_TRUE(Item(kGraphScrollRightItem).shown || Item(kGraphScrollLeftItem).shown);
  fDoc->Graph()->fDataView->fScrollH = 0;
  fView->ArrangeControls();
  EXPECT_TRUE(ClickItem(kGraphScrollRightItem));
  EXPECT_EQ(fDoc->Graph()->fDataView->fScrollH, 50);
  EXPECT_TRUE(Item(kGraphScrollLeftItem).shown);
  ClickItem(kGraphZoomOutItem);
  EXPECT_NEAR(fDoc->Graph()->fDataView->fZoom, 8.0 / kGraphZoomStep, 1e-3);
}

TEST_F(GraphBandView, PopupLinesChooseTheClassAndTheOptionsAndNameTheGraphsOwnSettings) {
  Open(kGraphBarChart);
  // Tagged results: line 2 of the class popup counts inflected forms.
  fView->DoContextMenuCommand(kGraphContextMenu, 2, Point{}, kGraphClassItem, nullptr, nullptr, nullptr);
  EXPECT_EQ(fDoc->Class(), 2);
  EXPECT_EQ(fDoc->fControls.classPosition, 2);
  // No line chosen: nothing changes.
  fView->DoContextMenuCommand(kGraphContextMenu, -1, Point{}, kGraphClassItem, nullptr, nullptr, nullptr);
  EXPECT_EQ(fDoc->Class(), 2);

  Open(kGraphAlongText);
  fView->DoContextMenuCommand(kGraphContextMenu, 4, Point{}, kGraphOptionsItem, nullptr, nullptr, nullptr);
  EXPECT_EQ(fDoc->Graph()->fDisplay->thestyle, 3);  // filled area
  // The options' last line is the graph's own settings, not another
  // window's.
  const std::vector<TGraphMenuEntry> lines =
      GraphOptionsEntries(kGraphAlongText, *fDoc->Graph()->fDisplay, false);
  std::u16string text;
  GetListString(lines.back().list, lines.back().index, text);
  EXPECT_EQ(text, u"Graph Settings…");
  // The key-number line of untagged results is no info-pane text.
  TGraphClassMenuFacts facts;
  facts.kind = kGraphPieChart;
  facts.hasResults = true;
  facts.syntax = true;
  const TGraphMenuEntry keys = GraphClassMenuEntries(facts)[1];
  GetListString(keys.list, keys.index, text);
  EXPECT_EQ(text, u"Key Numbers");
}

TEST_F(GraphBandView, DraggingTheSliderSetsTheDensityWithinItsRange) {
  Open(kGraphAlongText);
  fDoc->UpdateDensityRange();  // no verse ranges: 100..100000
  fView->ArrangeControls();
  const TGraphBandItem slider = Item(kGraphDensityItem);
  ASSERT_TRUE(slider.shown);
  const QuorvaEvent event;
  int16_t tracking = 0;
  bool autoScrollOff = false;
  const float v = static_cast<float>((slider.frame.top + slider.frame.bottom) / 2);
  fView->MouseDown(PointF{static_cast<float>(slider.frame.left), v}, event, tracking, autoScrollOff);
  ASSERT_EQ(tracking, kGraphSliderTracking);
  EXPECT_EQ(fDoc->Graph()->fDisplay->nwdsdensity, 100);
  const int runs = fCompute->fRuns;
  PointF from{static_cast<float>(slider.frame.left), v};
  PointF to{static_cast<float>((slider.frame.left + slider.frame.right) / 2), v};
  bool handled = false;
  fView->MouseTrack(tracking, from, to, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(fDoc->Graph()->fDisplay->nwdsdensity, GraphSliderDensity(fDoc->fControls.sliderValue));
  EXPECT_GT(fDoc->Graph()->fDisplay->nwdsdensity, 100);
  EXPECT_GT(fCompute->fRuns, runs);
  to.h = 2000;  // past the end
  fView->MouseTrack(tracking, from, to, handled);
  EXPECT_EQ(fDoc->Graph()->fDisplay->nwdsdensity, 100000);
  fView->MouseUp(to, tracking);
}

TEST_F(GraphBandView, AClickOnAnUntaggedWedgeSearchesInAJobAndClicksWaitForIt) {
  Open(kGraphPieChart, 0);
  Points().fBarKeys = std::make_unique<TLongIntArray>();
  Points().fBarKeys->Add(11);
  Points().fBarKeys->Add(22);
  Points().fBarLabels1 = std::make_unique<TStrArray>();
  Points().fBarLabels1->Add("logos");
  Points().fBarLabels1->Add("agape");
  fDoc->Graph()->fDataView->fPieDiameter = 200;
  const Rect& area = fDoc->Graph()->fDataView->fPlotArea;
  const Point wedge{static_cast<int16_t>((area.top + area.bottom) / 2 - 30),
                    static_cast<int16_t>((area.left + area.right) / 2 + 30)};
  bool handled = false;
  fView->Click(QuorvaEvent{}, handled, wedge);
  EXPECT_TRUE(handled);
  TObj* job = fDoc->fThreadJob;
  ASSERT_NE(job, nullptr) << "no search job for the clicked wedge";
  // A second click while the job runs does nothing.
  fView->Click(QuorvaEvent{}, handled, wedge);
  EXPECT_FALSE(handled);
  EXPECT_EQ(fDoc->fThreadJob, job);
  // The search has no text module here: it fails, and a failed search
  // changes nothing.
  for (int n = 0; n < 200 && fDoc->fThreadJob != nullptr; ++n) {
    CheckGraphJob(*fDoc);
    if (fDoc->fThreadJob != nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(fDoc->fThreadJob, nullptr);
  EXPECT_TRUE(fDoc->fPriorResults.empty());
}

}  // namespace
