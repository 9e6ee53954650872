// The hit-graph window as a document: its kind, the class it chooses, zoom
// steps, kept plots, going back to earlier results, its copy, and what it
// keeps of a search that goes away.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "../report_test_doc.h"
#include "foundation/typed_arrays.h"
#include "modules/text/proto_version.h"
#include "modules/text/word_group.h"
#include "platform/data/dialog_items.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_doc_controls.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_search_text.h"
#include "search/analytics/graph/graph_window_record.h"
#include "search/analytics/search_results.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

// The first plot a test gives each class, with the axis top; records the
// classes computed. With addsPlot each run draws one plot after those kept.
class TScriptedCompute : public TGraphCompute {
 public:
  struct TPlot {
    std::vector<int32_t> values;
    std::vector<float> x;
    int32_t max = 0;
  };
  void Compute(TNewGraphDoc& doc, bool densityStep, bool& changed, bool& redo) override {
    (void)densityStep;
    changed = true;
    redo = false;
    fTried.push_back(doc.Class());
    TGraphPoints& points = *doc.Graph()->Points();
    if (fAddsPlot) points.fNumPlots = std::min(doc.Graph()->fKeptPlots + 1, kGraphMaxPlots);
    TPtsGroupRec* plot = points.Plot(1);
    const auto it = fPlots.find(doc.Class());
    const int32_t n = it == fPlots.end() ? 0 : static_cast<int32_t>(it->second.values.size());
    plot->fNumPoints = n;
    plot->fPoints->SetCount(n);
    for (int32_t i = 1; i <= n; ++i) {
      plot->fPoints->SetValue(it->second.values[i - 1], i);
      if (static_cast<size_t>(i) <= it->second.x.size()) plot->fPoints->SetX(i, it->second.x[i - 1]);
    }
    points.fMaxValue = it == fPlots.end() ? 1 : it->second.max;
  }
  std::map<int32_t, TPlot> fPlots;
  std::vector<int32_t> fTried;
  bool fAddsPlot = false;
};

// A module that is tagged or not, without a file.
class TTagModule : public TProtoVersion {
 public:
  explicit TTagModule(bool tagged) : TProtoVersion(nullptr) { fTagged = tagged; }
};

std::unique_ptr<TSearchResults> Results(int32_t flags, int16_t entryMode = 1) {
  auto results = std::make_unique<TSearchResults>();
  results->fFlags = flags;
  results->fEntryMode = entryMode;
  return results;
}

class GraphDoc : public ShippedStringListsTest {
 protected:
  // A window of the kind over tagged (or other) results, computed by the
  // scripted plots from here on.
  std::unique_ptr<TNewGraphDoc> NewDoc(int16_t kind, int32_t flags = kResultsTaggedFlag) {
    auto doc = std::make_unique<TNewGraphDoc>(nullptr, kind, nullptr, nullptr);
    doc->SetSearchResults(Results(flags));
    auto compute = std::make_unique<TScriptedCompute>();
    fCompute = compute.get();
    doc->SetCompute(std::move(compute));
    return doc;
  }
  // The stored graph defaults come from a fresh folder.
  TTempPathOverride fPaths;
  TScriptedCompute* fCompute = nullptr;
};

TEST_F(GraphDoc, KindsBelowTwoAreGraphsAlongTheTextAndARecordNamesItsOwnKind) {
  const int16_t kinds[][2] = {{0, 2}, {1, 2}, {-3, 2}, {2, 2}, {3, 3}, {7, 7}, {8, 8}, {13, 13}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k[0]);
    TNewGraphDoc doc(nullptr, k[0], nullptr, nullptr);
    EXPECT_EQ(doc.Kind(), k[1]);
    EXPECT_EQ(doc.GetDocKind(), kGraphDocKind);
    EXPECT_EQ(doc.Graph()->fDisplay->thetype, k[1]);
  }
  TGraphWindowRecord record;
  record.display->thetype = kGraphPieChart;
  TNewGraphDoc restored(nullptr, kGraphAlongText, nullptr, &record);
  EXPECT_EQ(restored.Kind(), kGraphPieChart);
}

TEST_F(GraphDoc, ChoosingAClassTakesTheFirstThatGivesAUsefulChart) {
  using TPlot = TScriptedCompute::TPlot;
  struct Case {
    const char* name;
    int16_t kind;
    int32_t before;
    std::map<int32_t, TPlot> plots;
    std::vector<int32_t> tried;
    int32_t chosen;
  };
  const Case cases[] = {
      // Bars: the second bar must top 5 % of the axis (1 of 20 does not).
      {"bars", kGraphBarChart, 0,
       {{1, {{20, 0}, {}, 20}}, {5, {{20, 1}, {}, 20}}, {13, {{20, 2}, {}, 20}}},
       {1, 5, 13}, 13},
      // Pie: the first wedge must end under 288 degrees; a single wedge is
      // no chart.
      {"pie", kGraphPieChart, 0,
       {{1, {{9, 1}, {300.0f, 360.0f}, 10}}, {5, {{8, 2}, {288.0f, 360.0f}, 10}}, {13, {{10}, {100.0f}, 10}},
        {10, {{6, 4}, {216.0f, 360.0f}, 10}}},
       {1, 5, 13, 10}, 10},
      // Split along the text: two points are enough.
      {"split", kGraphAlongTextByItem, 0, {{5, {{1, 2}, {}, 2}}}, {1, 5}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = NewDoc(c.kind);
    fCompute->fPlots = c.plots;
    doc->SetClass(c.before);
    doc->ChooseClass();
    EXPECT_EQ(doc->Class(), c.chosen);
    EXPECT_EQ(fCompute->fTried, c.tried);
    EXPECT_EQ(doc->fControls.classPosition, doc->ClassToPopupPosition(c.chosen));
  }

  // No class helps: every class of the order is tried once, then the class
  // in force before comes back (or the first tried stays).
  for (int32_t before : {7, 0}) {
    SCOPED_TRACE(before);
    auto doc = NewDoc(kGraphBarChart);
    doc->SetClass(before);
    doc->ChooseClass();
    EXPECT_EQ(doc->Class(), before != 0 ? before : 1);
    const std::vector<int32_t> order = {1, 5, 13, 10, 6, 7, 8, 11, 12, 9, 14, 15, 16};
    ASSERT_EQ(fCompute->fTried.size(), order.size() + 1);
    EXPECT_TRUE(std::equal(order.begin(), order.end(), fCompute->fTried.begin()));
  }

  // Without tags: key numbers with syntax data, else words; both kinds of
  // data, with no result-type popup to pick one, count as neither.
  const int32_t flags[][2] = {{0, 2}, {kResultsSyntaxFlag, 6}, {kResultsSyntaxFlag | kResultsTaggedFlag, 2}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f[0]);
    auto doc = NewDoc(kGraphAlongText, f[0]);
    doc->ChooseClass();
    EXPECT_EQ(doc->Class(), f[1]);
    EXPECT_TRUE(fCompute->fTried.empty());
  }
  // A chart's result-type popup picks the tags first, the syntax data on
  // its second line.
  auto both = NewDoc(kGraphBarChart, kResultsSyntaxFlag | kResultsTaggedFlag);
  bool tagged = false;
  bool syntax = false;
  both->GetTagFlags(tagged, syntax);
  EXPECT_TRUE(tagged);
  EXPECT_FALSE(syntax);
  both->fControls.resultType = 2;
  both->GetTagFlags(tagged, syntax);
  EXPECT_FALSE(tagged);
  EXPECT_TRUE(syntax);
  both->ChooseClass();
  EXPECT_EQ(both->Class(), 6);
  auto frequency = NewDoc(kGraphFrequencyBars);
  frequency->SetClass(-4);
  frequency->ChooseClass();
  EXPECT_EQ(frequency->Class(), 1);
}

TEST_F(GraphDoc, NextClassFollowsTheTrialOrderOfTheTextsLanguage) {
  auto greek = NewDoc(kGraphBarChart);
  EXPECT_EQ(greek->NextClass(0), 1);
  EXPECT_EQ(greek->NextClass(13), 10);
  EXPECT_EQ(greek->NextClass(16), 1);
  EXPECT_EQ(greek->NextClass(2), 3);  // not in the order: the next number
  auto hebrew = NewDoc(kGraphBarChart);
  hebrew->SetSearchResults(Results(kResultsTaggedFlag, 3));
  EXPECT_EQ(hebrew->NextClass(5), 11);
  EXPECT_EQ(hebrew->NextClass(13), 1);
  // Untagged: key numbers next, unless the popup has no such line (a text
  // without syntax data lists words only).
  auto syntax = NewDoc(kGraphBarChart, kResultsSyntaxFlag);
  EXPECT_EQ(syntax->NextClass(0), 6);
  auto plain = NewDoc(kGraphBarChart, 0);
  EXPECT_EQ(plain->NextClass(0), 2);
}

TEST_F(GraphDoc, EightZoomStepsDoubleTwiceAndTheFactorStaysWithinOneToEight) {
  auto doc = NewDoc(kGraphAlongText);
  TGraphDataView& view = *doc->Graph()->fDataView;
  view.fPlotArea = Rect{0, 0, 200, 400};
  EXPECT_FALSE(doc->fControls.zoomOutEnabled);
  doc->DoZoom(false, false);
  // The centre stays: (1.189 - 1) x 400 / 2 = 37.8; the maximum 75.7.
  EXPECT_EQ(view.fScrollH, 38);
  EXPECT_EQ(view.fScrollMax, 76);
  EXPECT_TRUE(doc->fControls.scrollLeftShown);
  EXPECT_TRUE(doc->fControls.scrollRightShown);
  for (int n = 2; n <= 8; ++n) doc->DoZoom(false, false);
  EXPECT_NEAR(view.fZoom, 4.0, 1e-5);
  EXPECT_TRUE(doc->fControls.zoomInEnabled);
  EXPECT_TRUE(doc->fControls.zoomOutEnabled);
  for (int n = 0; n < 10; ++n) doc->DoZoom(false, false);
  EXPECT_FLOAT_EQ(view.fZoom, 8.0f);
  EXPECT_FALSE(doc->fControls.zoomInEnabled);
  EXPECT_LE(view.fScrollH, view.fScrollMax);
  for (int n = 0; n < 20; ++n) doc->DoZoom(true, false);
  EXPECT_FLOAT_EQ(view.fZoom, 1.0f);
  EXPECT_FALSE(doc->fControls.zoomOutEnabled);
  EXPECT_EQ(view.fScrollH, 0);
  EXPECT_EQ(view.fScrollMax, 0);
}

TEST_F(GraphDoc, SevenPlotsKeepNoMore) {
  auto doc = NewDoc(kGraphAlongText);
  fCompute->fAddsPlot = true;
  for (int32_t n = 2; n <= kGraphMaxPlots; ++n) {
    SCOPED_TRACE(n);
    doc->KeepPlot();
    EXPECT_FALSE(doc->fControls.keepEnabled);
    doc->Recompute(false);
    EXPECT_EQ(doc->Graph()->Points()->fNumPlots, n);
    EXPECT_FALSE(doc->fKeepPlot);
    EXPECT_EQ(doc->fControls.keepEnabled, n < kGraphMaxPlots);
    EXPECT_TRUE(doc->fControls.clearEnabled);
  }
  // The eighth request waits: nothing is kept, the button stays off.
  doc->KeepPlot();
  doc->Recompute(false);
  EXPECT_EQ(doc->Graph()->Points()->fNumPlots, kGraphMaxPlots);
  EXPECT_EQ(doc->Graph()->fKeptPlots, kGraphMaxPlots - 1);
  EXPECT_TRUE(doc->fKeepPlot);
  EXPECT_FALSE(doc->fControls.keepEnabled);
}

TEST_F(GraphDoc, BackRestoresTheEarlierResultsWithTheirClassAndDoesNothingWithoutThem) {
  auto doc = NewDoc(kGraphBarChart);
  TSearchResults* first = doc->fSearchResults.get();
  const int32_t runs = doc->fRecomputes;
  doc->GoBack();
  EXPECT_EQ(doc->fSearchResults.get(), first);
  EXPECT_EQ(doc->fRecomputes, runs);
  EXPECT_FALSE(doc->fControls.priorShown);

  doc->SetClass(5);
  doc->PushResults(Results(kResultsTaggedFlag));
  doc->SetClass(2);
  doc->PushResults(Results(kResultsTaggedFlag));
  TSearchResults* third = doc->fSearchResults.get();
  doc->SetClass(8);
  EXPECT_TRUE(doc->fControls.priorShown);
  doc->GoBack();
  EXPECT_EQ(doc->Class(), 2);
  EXPECT_NE(doc->fSearchResults.get(), third);
  EXPECT_TRUE(doc->fControls.priorShown);
  doc->DoMenuCommand(kGraphBackCommand);
  EXPECT_EQ(doc->fSearchResults.get(), first);
  EXPECT_EQ(doc->Class(), 5);
  EXPECT_FALSE(doc->fControls.priorShown);
  EXPECT_EQ(doc->fRecomputes, runs + 2);
}

TEST_F(GraphDoc, TheDensityIsHeldInsideTheRangeOfTheVersesSearched) {
  auto doc = NewDoc(kGraphAlongText);
  auto results = Results(0);
  results->fVerseRanges = std::make_unique<TVsGroupArray>();
  results->fVerseRanges->AddRange(1, 40);
  doc->SetSearchResults(std::move(results));
  doc->Graph()->fDisplay->nwdsdensity = 100000;
  doc->UpdateDensityRange();
  EXPECT_EQ(doc->fDensityMin, 8);
  EXPECT_EQ(doc->fDensityMax, 16000);
  EXPECT_EQ(doc->Graph()->fDisplay->nwdsdensity, 16000);
  EXPECT_EQ(doc->fControls.sliderMin, DensityToSlider(8));
  EXPECT_EQ(doc->fControls.sliderValue, DensityToSlider(16000));
  doc->TrackDensity(345);
  EXPECT_EQ(doc->Graph()->fDisplay->nwdsdensity, 2800);
}

TEST_F(GraphDoc, ACopyOpensSixteenRightAndDownWithThePlots) {
  auto doc = NewDoc(kGraphAlongText);
  doc->fScreenRect = Rect{50, 100, 300, 400};
  TGraphPoints& points = *doc->Graph()->Points();
  points.fNumPlots = 3;
  points.fModuleName = "KJV";
  for (int32_t i = 1; i <= 3; ++i) {
    points.Plot(i)->fTitle = "plot " + std::to_string(i);
    points.Plot(i)->fNumPoints = i;
    points.Plot(i)->fPoints->SetCount(i);
  }
  doc->fAutoNamed = false;
  std::unique_ptr<TNewGraphDoc> copy = doc->MakeDuplicate(true);
  ASSERT_NE(copy, nullptr);
  const Rect r = copy->ScreenRect();
  EXPECT_EQ(r.top, 66);
  EXPECT_EQ(r.left, 116);
  EXPECT_EQ(r.bottom, 316);
  EXPECT_EQ(r.right, 416);
  const TGraphPoints& copied = *copy->Graph()->Points();
  EXPECT_EQ(copied.fNumPlots, 3);
  EXPECT_EQ(copied.fModuleName, "KJV");
  EXPECT_EQ(copied.Plot(3)->fTitle, "plot 3");
  EXPECT_NE(copied.Plot(3), points.Plot(3));
  EXPECT_TRUE(copy->fControls.keepEnabled);
  EXPECT_TRUE(copy->fControls.clearEnabled);
  EXPECT_FALSE(copy->fAutoNamed);
}

// A search that goes away leaves its graph windows with nothing of it: a
// window that kept the search would read it after it was freed.
TEST_F(GraphDoc, ASearchThatGoesLeavesTheWindowWithoutIt) {
  auto search = std::make_unique<TFakeSearchWindow>(kGraphFromSearchTab, nullptr);
  auto info = std::make_unique<TStatInfo>(search.get(), [](uint64_t) { return false; });
  TNewGraphDoc doc(nullptr, kGraphBarChart, info.get(), nullptr);
  EXPECT_EQ(doc.fSearchDoc, search.get());
  EXPECT_EQ(doc.Graph()->fDocKind, kGraphFromSearchTab);
  EXPECT_EQ(info->fGraphWindows->Count(), 1);
  EXPECT_EQ(doc.GetName(), u"Bar Chart: \u201cSearch 1\u201d");

  info.reset();
  search.reset();
  EXPECT_EQ(doc.fSearchDoc, nullptr);
  EXPECT_EQ(doc.fStatInfo, nullptr);
  EXPECT_EQ(doc.Graph()->fStatInfo, nullptr);
  EXPECT_EQ(doc.Graph()->fDocKind, 0);
  // It goes on as a graph without a search.
  doc.SearchSettingsChanged();
  doc.Recompute(false);
  int16_t topic = -1;
  doc.GetHelpTopic(topic);
  EXPECT_EQ(topic, 11);
}

TEST_F(GraphDoc, NewResultsDropTheEarlierOnesAndTheNameFollowsTheSearch) {
  TFakeSearchWindow search(kGraphFromSearchTab, nullptr);
  TStatInfo info(&search, [](uint64_t) { return false; });
  TNewGraphDoc doc(nullptr, kGraphAlongText, &info, nullptr);
  EXPECT_EQ(doc.GetName(), u"Hit Graph: \u201cSearch 1\u201d");
  auto compute = std::make_unique<TScriptedCompute>();
  TScriptedCompute* runs = compute.get();
  doc.SetCompute(std::move(compute));
  doc.PushResults(Results(kResultsTaggedFlag));
  doc.Graph()->Points()->fPlotKeys.Add(5);
  ASSERT_TRUE(doc.fControls.priorShown);

  search.SetName(u"Search 2");
  info.NotifyResultsChanged();
  EXPECT_TRUE(doc.fPriorResults.empty());
  EXPECT_FALSE(doc.fControls.priorShown);
  EXPECT_EQ(doc.Graph()->Points()->fPlotKeys.Count(), 1);
  EXPECT_EQ(doc.Graph()->fResults, doc.fSearchResults.get());
  EXPECT_EQ(doc.Class(), 2);  // the search's text has no tags
  EXPECT_FALSE(runs->fTried.empty());
  EXPECT_EQ(doc.GetName(), u"Hit Graph: \u201cSearch 2\u201d");

  // A window renamed by hand keeps its name.
  doc.fAutoNamed = false;
  search.SetName(u"Search 3");
  info.NotifyResultsChanged();
  EXPECT_EQ(doc.GetName(), u"Hit Graph: \u201cSearch 2\u201d");
}

TEST_F(GraphDoc, AChartFollowingASearchToAnUntaggedTextCountsWords) {
  TTagModule tagged(true);
  TTagModule plain(false);
  TFakeSearchWindow search(kGraphFromSearchTab, &tagged);
  TStatInfo info(&search, [](uint64_t) { return false; });
  TNewGraphDoc chart(nullptr, kGraphBarChart, &info, nullptr);
  TNewGraphDoc line(nullptr, kGraphAlongText, &info, nullptr);
  EXPECT_EQ(chart.GetVersion(), &tagged);
  chart.SetClass(5);
  chart.UpdateCaption();
  EXPECT_EQ(chart.fControls.captionIndex, 203);
  line.SetClass(5);

  search.fVersion = &plain;
  info.NotifySettingsChanged();
  EXPECT_EQ(chart.GetVersion(), &plain);
  EXPECT_EQ(chart.Class(), 2);
  EXPECT_EQ(chart.fControls.classPosition, 1);
  EXPECT_EQ(chart.fControls.captionIndex, 202);
  // A graph along the text has no class popup to switch.
  EXPECT_EQ(line.Class(), 5);
}

TEST_F(GraphDoc, ClosingALinkedWindowLeavesTheSearchsList) {
  TFakeSearchWindow search(kGraphFromSearchTab, nullptr);
  TStatInfo info(&search, [](uint64_t) { return false; });
  {
    TNewGraphDoc doc(nullptr, kGraphAlongText, &info, nullptr);
    doc.fScreenRect = Rect{10, 20, 110, 220};
    EXPECT_EQ(info.fGraphWindows->Count(), 1);
  }
  EXPECT_EQ(info.fGraphWindows->Count(), 0);
  EXPECT_EQ(info.fClosedWindowRects[TStatInfo::kOtherAnalysisGroup].right, 220);
}

TEST_F(GraphDoc, EachKindHasTheItemsOfItsBand) {
  struct Case {
    int16_t kind;
    std::vector<int16_t> items;
  };
  const Case cases[] = {
      {kGraphAlongText, {1, 2, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}},
      {kGraphAlongTextByItem, {3, 4, 5, 6, 7, 9, 12, 13, 14, 15}},
      {kGraphBarChart, {3, 5, 6, 7, 8, 9, 10, 11}},
      {kGraphPieChart, {3, 5, 6, 7, 8, 9, 10, 11}},
      {kGraphFrequencyBars, {3, 5, 6, 7, 9}},
  };
  const char* names[] = {"", "keepBtn", "clearBtn", "classPopup", "densitySlider", "actionBtn", "priorResultsBtn",
                         "", "", "resultTypePopup", "compareTriangle", "", "zoomInBtn", "zoomOutBtn",
                         "scrollLeftBtn", "scrollRightBtn"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TNewGraphDoc doc(nullptr, c.kind, nullptr, nullptr);
    std::vector<int16_t> has;
    for (int16_t item = 1; item <= 15; ++item) {
      if (!GraphKindHasItem(c.kind, item)) continue;
      has.push_back(item);
      std::unique_ptr<TControlItemInfo> info(doc.GetItemInfo(item));
      ASSERT_NE(info, nullptr) << item;
      EXPECT_EQ(info->fName, names[item]) << item;
    }
    EXPECT_EQ(has, c.items);
  }
  // The scroll buttons' icons follow the background.
  TNewGraphDoc dark(nullptr, kGraphAlongText, nullptr, nullptr);
  dark.Graph()->fDisplay->useblackbkgd = true;
  std::unique_ptr<TControlItemInfo> left(dark.GetItemInfo(kGraphScrollLeftItem));
  EXPECT_EQ(static_cast<TIconItemInfo*>(left.get())->fIconNum, 670);
}

TEST_F(GraphDoc, TheIntertextDialogsAnswerSetsTheClassOrPutsThePopupBack) {
  auto doc = NewDoc(kGraphBarChart);
  doc->SetClass(2);
  doc->ChooseClassPosition(4);  // the intertext line: the dialog answers later
  EXPECT_EQ(doc->Class(), 2);
  EXPECT_TRUE(fCompute->fTried.empty());
  doc->fControls.classPosition = 4;
  doc->HandleActionResponse(knIntertextDialogCancelled, {});
  EXPECT_EQ(doc->fControls.classPosition, 2);
  doc->HandleActionResponse(knDoActionAfterIntertextDialog, {TActionArg(int32_t{1}), TActionArg(true), TActionArg(int32_t{1203})});
  EXPECT_EQ(doc->Class(), 1203);
  EXPECT_EQ(doc->fPriorClass, 2);
  EXPECT_EQ(doc->fControls.classPosition, 4);
  EXPECT_EQ(fCompute->fTried, (std::vector<int32_t>{1203}));
  // In the word-frequency chart the same line is an ordinary group.
  auto frequency = NewDoc(kGraphFrequencyBars);
  frequency->ChooseClassPosition(4);
  EXPECT_EQ(frequency->Class(), 4);
}

TEST_F(GraphDoc, TheResultTypeSwitchesBetweenTagsAndSyntaxData) {
  auto doc = NewDoc(kGraphBarChart, kResultsTaggedFlag | kResultsSyntaxFlag);
  doc->fSearchResults->fExtraCount = 3;
  doc->fSearchResults->fExtraHits = std::make_unique<TInt64Array>();
  doc->ChooseResultType(2);
  EXPECT_EQ(doc->Class(), 6);
  EXPECT_EQ(doc->fSearchResults->fExtraCount, 0);
  EXPECT_EQ(doc->fSearchResults->fExtraHits, nullptr);
  EXPECT_EQ(doc->fControls.classPosition, 2);
  doc->ChooseResultType(1);
  EXPECT_EQ(doc->Class(), 1);
  EXPECT_EQ(doc->fControls.classPosition, 1);
  EXPECT_EQ(fCompute->fTried, (std::vector<int32_t>{6, 1}));
}

}  // namespace
