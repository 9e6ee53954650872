// The hit-graph window's view without a screen: which legend entries react,
// dragging and the wheel on a zoomed graph, the details of bars and wedges,
// the word under the mouse along the text and the hit nearest to it, clicks
// on a tagged wedge that narrow the results (and do nothing while a job
// fills the graph), and what the right-click menu asks the application for.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "documents/entry/entry_menus.h"
#include "documents/export/single_verse.h"
#include "framework/services/module_titles.h"
#include "framework/modules/proto_module.h"
#include "modules/text/ref_list.h"
#include "platform/data/dictionary.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "platform/menus/menus.h"
#include "platform/windows/view.h"
#include "documents/core/text_documents.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_doc_view.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

// Every class gets the same plot: its values and wedge angles.
class TFixedPlotCompute : public TGraphCompute {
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
  std::vector<int32_t> fValues;
  std::vector<float> fX;
  int fRuns = 0;
};

constexpr Rect kViewBounds{0, 0, 400, 600};

class GraphDocView : public ShippedStringListsTest {
 protected:
  void Open(int16_t kind, int32_t flags = kResultsTaggedFlag) {
    fView.reset();
    fDoc = std::make_unique<TNewGraphDoc>(nullptr, kind, nullptr, nullptr);
    auto results = std::make_unique<TSearchResults>();
    results->fFlags = flags;
    results->fEntryMode = 1;
    fDoc->SetSearchResults(std::move(results));
    fView = std::make_unique<TNewGraphDocView>(nullptr, fDoc.get(), kViewBounds);
    // After the view, which brings its own fill.
    auto compute = std::make_unique<TFixedPlotCompute>();
    fCompute = compute.get();
    fDoc->SetCompute(std::move(compute));
  }
  TGraphDataView& Layout() { return *fDoc->Graph()->fDataView; }
  TGraphPoints& Points() { return *fDoc->Graph()->Points(); }

  TTempPathOverride fPaths;
  std::unique_ptr<TNewGraphDoc> fDoc;
  std::unique_ptr<TNewGraphDocView> fView;
  TFixedPlotCompute* fCompute = nullptr;
};

TEST(GraphLegendEntry, CellsEveryHundredFiftyPixelsInRows) {
  const Rect band{300, 0, 346, 320};  // two cells a row, two rows
  struct Case {
    int16_t h, v;
    int32_t removable, want;
  };
  const Case cases[] = {
      {5, 305, 3, 1},   {155, 305, 3, 2},  {5, 328, 3, 3},
      {115, 305, 3, 0},  // the gap between two cells
      {5, 328, 2, 0},    // the third entry does not react
      {5, 299, 3, 0},    // above the band
      {5, 305, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + "," + std::to_string(c.v) + " of " + std::to_string(c.removable));
    EXPECT_EQ(GraphLegendEntryAt(band, c.removable, Point{c.v, c.h}), c.want);
  }
}

TEST_F(GraphDocView, WithThreePlotsAlongTheTextOnlyTheFirstTwoLegendEntriesReact) {
  Open(kGraphAlongText);
  Points().fNumPlots = 3;
  Layout().fTitleHeight = 35;
  // The band is the bottom 35 pixels; four cells fit across 600.
  EXPECT_EQ(fView->HitTestLegend(Point{370, 10}), 1);
  EXPECT_EQ(fView->HitTestLegend(Point{370, 160}), 2);
  EXPECT_EQ(fView->HitTestLegend(Point{370, 310}), 0);
  EXPECT_EQ(fView->HitTestLegend(Point{300, 10}), 0);
  // A bar chart has no current-search plot: its third entry reacts too.
  Open(kGraphBarChart);
  Points().fNumPlots = 3;
  Layout().fTitleHeight = 35;
  EXPECT_EQ(fView->HitTestLegend(Point{370, 310}), 3);
  // One plot alone is never removed.
  Points().fNumPlots = 1;
  EXPECT_EQ(fView->HitTestLegend(Point{370, 10}), 0);
}

TEST_F(GraphDocView, AZoomedGraphDragsToItsStartAndToItsMaximumAndNoFurther) {
  Open(kGraphAlongText);
  fView->ArrangeControls();
  const QuorvaEvent event;
  int16_t tracking = -1;
  bool autoScrollOff = false;
  // Unzoomed there is nothing to drag.
  fView->MouseDown(PointF{200, 200}, event, tracking, autoScrollOff);
  EXPECT_EQ(tracking, 0);
  fDoc->DoZoom(false, false);
  fDoc->DoZoom(false, false);
  fView->ArrangeControls();
  const int32_t max = Layout().fScrollMax;
  ASSERT_GT(max, 0);
  Layout().fScrollH = max / 2;
  fView->MouseDown(PointF{200, 200}, event, tracking, autoScrollOff);
  ASSERT_EQ(tracking, kGraphDragTracking);
  struct Step {
    float from, to;
    int32_t want;
  };
  // Dragging right shows what lies to the left.
  const Step steps[] = {{200, 190, max / 2 + 10}, {190, 590, 0}, {590, 595, 0}, {300, 0, max}, {300, 200, max}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.from) + " to " + std::to_string(s.to));
    PointF previous{s.from, 200};
    PointF current{s.to, 200};
    bool handled = false;
    fView->MouseTrack(kGraphDragTracking, previous, current, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(Layout().fScrollH, s.want);
  }
}

TEST_F(GraphDocView, TheWheelZoomsAndScrollsAGraphAlongTheTextOnly) {
  Open(kGraphAlongText);
  fView->ArrangeControls();
  const QuorvaEvent event;
  EXPECT_TRUE(fView->MouseWheel(event, 0, 1));
  EXPECT_GT(Layout().fZoom, 1.1f);
  ASSERT_GT(Layout().fScrollMax, 0);
  Layout().fScrollH = 10;
  EXPECT_TRUE(fView->MouseWheel(event, -30, 0));
  EXPECT_EQ(Layout().fScrollH, 40);
  EXPECT_TRUE(fView->MouseWheel(event, 1000, 0));
  EXPECT_EQ(Layout().fScrollH, 0);
  EXPECT_TRUE(fView->MouseWheel(event, 0, -1));
  EXPECT_FLOAT_EQ(Layout().fZoom, 1.0f);
  // Unzoomed, a sideways wheel is the window's; a bar chart's wheel too.
  EXPECT_FALSE(fView->MouseWheel(event, 5, 0));
  Open(kGraphBarChart);
  EXPECT_FALSE(fView->MouseWheel(event, 0, 1));
}

TEST_F(GraphDocView, DetailsOfWedgesAndBarsShowPercentNormalisedCountsOrHits) {
  struct Case {
    int16_t kind;
    bool normalised, percentage;
    int32_t countClass;
    double x, value;
    std::u16string want;
  };
  const Case cases[] = {
      {kGraphPieChart, false, true, 1, 90, 4, u"25.0%"},
      {kGraphPieChart, false, true, 1, 100, 4, u"27.8%"},
      {kGraphPieChart, true, false, -1, 90, 1250, u"12.5"},
      {kGraphPieChart, true, false, -1, 90, 1200, u"12.0"},
      // Normalised counts are the by-module pie's alone.
      {kGraphPieChart, true, false, 1, 90, 12, u"12 hits"},
      {kGraphBarChart, true, true, -1, 90, 7, u"7 hits"},
      // One hit in the singular, none and many in the plural.
      {kGraphBarChart, false, false, 1, 0, 1, u"1 hit"},
      {kGraphBarChart, false, false, 1, 0, 0, u"0 hits"},
      {kGraphBarChart, false, false, 1, 0, 1.4, u"1 hit"},
      {kGraphBarChart, false, false, 1, 0, 21, u"21 hits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.value));
    EXPECT_EQ(GraphDetailValue(c.kind, c.normalised, c.percentage, c.countClass, c.x, c.value), c.want);
  }
}

TEST(GraphPlotPosition, WordsUnderTheMouseAlongAZoomedAndScrolledPlot) {
  struct Case {
    int64_t total;
    int16_t left, right;
    double zoom;
    int32_t offset, h;
    int64_t want;
  };
  const Case cases[] = {
      {1000, 0, 103, 1, 0, 51, 500},      // the middle of a 100-pixel plot
      {1000, 0, 103, 1, 0, 1, 0},         // its left end
      {1000, 0, 103, 1, 0, 500, 1000},    // past its right end: the last word
      {1000, 0, 103, 1, 0, -40, 0},       // left of it: the first
      {1000, 0, 103, 2, 100, 51, 739},    // zoomed twice, scrolled 100
      {1000, 10, 13, 1, 0, 12, 0},        // three pixels wide: nowhere to divide
      {1000, 10, 12, 1, 0, 12, 0},        // narrower still
      {1000, 13, 10, 1, 0, 12, 0},        // turned round
      {0, 0, 103, 1, 0, 51, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + ".." + std::to_string(c.right) + " at " + std::to_string(c.h));
    EXPECT_EQ(GraphWordPositionAt(c.total, c.left, c.right, c.zoom, c.offset, c.h), c.want);
  }
}

TEST(GraphPlotPosition, TheVerseOfAWordAndTheHitNearestToIt) {
  // 350 verses of 10 words each.
  std::vector<int64_t> starts;
  for (int64_t v = 0; v < 350; ++v) starts.push_back(v * 10);
  struct VerseCase {
    int32_t first;
    int64_t word;
    int32_t want;
  };
  // Word positions count from 1: verse 2 starts after 10 words, at word 11.
  const VerseCase verses[] = {{1, 0, 1},       {1, 5, 1},       {1, 10, 1},     {1, 11, 2},    {1, 2345, 235},
                              {1, 3489, 349},  {1, 3495, 350},  {1, 99999, 350}, {200, 2345, 235},
                              {300, 15, 2},    {0, 15, 2}};
  for (const VerseCase& c : verses) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(GraphVerseOfWord(starts, c.first, c.word), c.want);
  }
  EXPECT_EQ(GraphVerseOfWord({}, 1, 5), 0);
  const std::vector<int64_t> refs = {10, 20, 40};
  struct HitCase {
    int64_t verse;
    int32_t want;
  };
  // At or after the verse, unless the one before is strictly nearer; a tie
  // keeps the later one.
  const HitCase hits[] = {{5, 1}, {10, 1}, {14, 1}, {15, 2}, {16, 2}, {29, 2}, {30, 3}, {31, 3}, {90, 3}};
  for (const HitCase& c : hits) {
    SCOPED_TRACE(c.verse);
    EXPECT_EQ(GraphNearestHit(refs, c.verse), c.want);
  }
  EXPECT_EQ(GraphNearestHit({}, 5), 0);
}

TEST_F(GraphDocView, AClickOnATaggedWedgeNarrowsTheResultsAndBackRestoresThem) {
  Open(kGraphPieChart);
  fCompute->fValues = {3, 9};
  fCompute->fX = {90.0f, 270.0f};
  fDoc->SetClass(1);
  fDoc->Graph()->fDisplay->showpercentage = false;
  fDoc->Graph()->fDisplay->normalizehits = false;
  fDoc->Recompute(false);
  Points().fBarKeys = std::make_unique<TLongIntArray>();
  Points().fBarKeys->Add(11);
  Points().fBarKeys->Add(22);
  Points().fBarLabels1 = std::make_unique<TStrArray>();
  Points().fBarLabels1->Add("logos");
  Points().fBarLabels1->Add("agape");
  fView->ArrangeControls();
  Layout().fPieDiameter = 200;
  const Rect& area = Layout().fPlotArea;
  const int16_t centreV = static_cast<int16_t>((area.top + area.bottom) / 2);
  const int16_t centreH = static_cast<int16_t>((area.left + area.right) / 2);
  // Up and right of the centre: the first wedge (0..90 degrees).
  const Point wedge{static_cast<int16_t>(centreV - 30), static_cast<int16_t>(centreH + 30)};
  const TSearchResults* before = fDoc->fSearchResults.get();

  // While a job fills the graph the click waits.
  TObj job;
  fDoc->fThreadJob = &job;
  bool handled = true;
  fView->Click(QuorvaEvent{}, handled, wedge);
  EXPECT_FALSE(handled);
  EXPECT_EQ(fDoc->fSearchResults.get(), before);
  EXPECT_TRUE(fView->DetailsAt(wedge).empty());
  fDoc->fThreadJob = nullptr;

  EXPECT_EQ(fView->DetailsAt(wedge), u"logos (3 hits)");
  const int runs = fCompute->fRuns;
  fView->Click(QuorvaEvent{}, handled, wedge);
  EXPECT_TRUE(handled);
  ASSERT_EQ(fDoc->fPriorResults.size(), 1u);
  ASSERT_NE(fDoc->fSearchResults, nullptr);
  const TSearchResults& narrowed = *fDoc->fSearchResults;
  ASSERT_NE(narrowed.fValues, nullptr);
  ASSERT_EQ(narrowed.fValues->Count(), 1);
  EXPECT_EQ(narrowed.fValues->Get(1), 11);
  ASSERT_NE(narrowed.fSortTypes, nullptr);
  EXPECT_EQ(narrowed.fSortTypes->Count(), 1);
  EXPECT_NE(narrowed.fEntryText.find("logos"), std::string::npos) << narrowed.fEntryText;
  EXPECT_GT(fCompute->fRuns, runs);
  EXPECT_TRUE(fDoc->fControls.priorShown);

  fDoc->GoBack();
  EXPECT_TRUE(fDoc->fPriorResults.empty());
  EXPECT_EQ(fDoc->fSearchResults.get(), before);
  EXPECT_EQ(fDoc->fSearchResults->fValues, nullptr);

  // Untagged results wait for a job of their own: nothing narrows here.
  Open(kGraphPieChart, 0);
  fCompute->fValues = {3, 9};
  fCompute->fX = {90.0f, 270.0f};
  fDoc->Recompute(false);
  fView->ArrangeControls();
  Layout().fPieDiameter = 200;
  fView->Click(QuorvaEvent{}, handled, wedge);
  EXPECT_TRUE(fDoc->fPriorResults.empty());
}

TEST_F(GraphDocView, TheBackButtonsRowLiesAboveAChartNotOverIt) {
  for (const int16_t kind : {kGraphBarChart, kGraphPieChart, kGraphFrequencyBars}) {
    SCOPED_TRACE(kind);
    Open(kind);
    fCompute->fValues = {3, 9};
    fDoc->Recompute(false);
    fDoc->PushResults(fDoc->fSearchResults->Clone());
    fView->ArrangeControls();
    for (const int16_t item : {kGraphPriorItem, kGraphPriorLabelItem}) {
      const TGraphBandItem* back = FindGraphBandItem(fView->Band(), item);
      ASSERT_NE(back, nullptr) << item;
      EXPECT_TRUE(back->shown) << item;
      EXPECT_LE(back->frame.bottom, Layout().fPlotArea.top) << item;
    }
  }
}

TEST_F(GraphDocView, TheRightClickMenuAsksTheApplicationToCopyPrintOrSetUp) {
  Open(kGraphAlongText);
  static std::vector<std::pair<int16_t, int16_t>> asked;
  asked.clear();
  const TPendingCommandHook saved = gPendingCommandHook;
  gPendingCommandHook = [](const TPendingCommand& command) { asked.emplace_back(command.menu, command.item); };
  for (int16_t entry : {1, 2, 3, 4, -1})
    fView->DoContextMenuCommand(kGraphContextMenu, entry, Point{}, 0, nullptr, nullptr, nullptr);
  gPendingCommandHook = saved;
  const std::vector<std::pair<int16_t, int16_t>> want = {{130, 5}, {129, 24}, {140, 1}};
  EXPECT_EQ(asked, want);
}

TEST_F(GraphDocView, ARightClickMakesTheGraphCurrentAndRunsTheChosenCommandAtOnce) {
  // The program carries out the command the menu left pending.
  class TCommandApp : public TApplication {
   public:
    void DoCommandEvent(const QuorvaEvent&) override { ++fRuns; }
    int fRuns = 0;
  } app;
  TEntryApplication* savedApp = gApplication;
  gApplication = &app;
  static std::vector<std::pair<int16_t, int16_t>> asked;
  asked.clear();
  const TPendingCommandHook savedHook = gPendingCommandHook;
  gPendingCommandHook = [](const TPendingCommand& command) { asked.emplace_back(command.menu, command.item); };
  const TContextMenuHooks savedMenus = gContextMenuHooks;
  InstallContextMenuHooks();
  static int32_t answer = 0;
  gContextMenuHooks.trackPopupMenuAt = [](TMenu*, int32_t, int32_t) { return answer; };

  // The graph beside another document of its window, which is current.
  TWindow window(0, nullptr, false, false, false, false);
  TNewGraphDoc other(nullptr, kGraphAlongText, nullptr, nullptr);
  window.SetTarget(&other);
  TQuorvaView content(&window, kViewBounds, nullptr);
  Open(kGraphAlongText);
  auto view = std::make_unique<TNewGraphDocView>(&content, fDoc.get(), kViewBounds);
  QuorvaEvent click;
  click.where = Point{100, 100};

  // Print… chosen: the graph is the window's document and the print
  // command runs before the right-click returns.
  answer = (kGraphContextMenu << 16) | 2;
  view->RightClick(click);
  EXPECT_EQ(window.GetCurrentModel(), fDoc.get());
  EXPECT_EQ(asked, (std::vector<std::pair<int16_t, int16_t>>{{129, 24}}));
  EXPECT_EQ(app.fRuns, 1);

  // The menu closed without a choice: nothing runs.
  window.SetTarget(&other);
  answer = -1;
  view->RightClick(click);
  EXPECT_EQ(window.GetCurrentModel(), fDoc.get());
  EXPECT_EQ(app.fRuns, 1);
  EXPECT_EQ(asked.size(), 1u);

  view.reset();
  gContextMenuHooks = savedMenus;
  gPendingCommandHook = savedHook;
  gApplication = savedApp;
}

TEST_F(GraphDocView, InstantDetailsOfAWedgeWriteItsTextsInTheirLanguagesFonts) {
  // The module list names NSV in full.
  TObjectArray infos;
  auto* info = new TDictionary();
  SetDictionaryUnicodeString(info, ModuleInfoKey(kModuleInfoNameKey), u"NSV");
  SetDictionaryUnicodeString(info, ModuleInfoKey(kModuleInfoTitleKey), u"Northern Standard Version");
  infos.Add(info);
  gModuleInfoList = &infos;
  struct Case {
    const char* name;
    int16_t entryMode;
    int32_t countClass;
    bool percentage, normalised;
    int32_t value;
    const char *item, *second, *gloss;
    std::u16string want;
    const char* itemFont;   // the first run's font
    const char* glossFont;  // the gloss run's font ("" without one)
  };
  const Case cases[] = {
      {"a Greek word's share", 2, 1, true, false, 3, "agaph", "noun", "love", u"agaph love noun (25.0%)", "Corvessa",
       ""},
      {"one hit", 1, 1, false, false, 1, "love", "", "", u"love (1 hit)", "", ""},
      {"Hebrew reads right to left, without gloss", 3, 1, false, false, 3, "dsx", "noun", "mercy", u"xsd (3 hits)",
       "Tamberin", ""},
      {"a Hebrew key number's gloss", 1, 1, false, false, 3, "H2617", "", "dsx", u"H2617  xsd (3 hits)", "",
       "Tamberin"},
      {"a module by its full title", 1, -1, false, true, 1250, "NSV", "", "", u"Northern Standard Version (12.5)",
       "", ""},
      {"a module without a title", 1, -1, false, true, 1200, "ABC", "", "", u"ABC (12.0)", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(kGraphPieChart);
    fDoc->fSearchResults->fEntryMode = c.entryMode;
    fCompute->fValues = {c.value, c.value * 3};
    fCompute->fX = {90.0f, 270.0f};
    fDoc->SetClass(c.countClass);
    fDoc->Graph()->fDisplay->showpercentage = c.percentage;
    fDoc->Graph()->fDisplay->normalizehits = c.normalised;
    fDoc->Recompute(false);
    Points().fBarLabels1 = std::make_unique<TStrArray>();
    Points().fBarLabels2 = std::make_unique<TStrArray>();
    Points().fBarLabels3 = std::make_unique<TStrArray>();
    for (const char* other : {c.item, "other"}) Points().fBarLabels1->Add(other);
    for (const char* other : {c.second, ""}) Points().fBarLabels2->Add(other);
    for (const char* other : {c.gloss, ""}) Points().fBarLabels3->Add(other);
    fView->ArrangeControls();
    Layout().fPieDiameter = 200;
    const Rect& area = Layout().fPlotArea;
    const Point wedge{static_cast<int16_t>((area.top + area.bottom) / 2 - 30),
                      static_cast<int16_t>((area.left + area.right) / 2 + 30)};
    TDictionary* results = nullptr;
    NewDictionary(results);
    TSingleVerse verse;
    ASSERT_TRUE(fView->FillInstantDetails(wedge, verse, results));
    bool updated = false;
    EXPECT_TRUE(GetDictionaryBooleanOK(results, u"instantDetails.didUpdate BOOLEAN", updated) && updated);
    FreeDictionaryAndContents(results);
    EXPECT_EQ(verse.fHasUTF8Chars ? AnsiToUStr(verse.Text()) : MacRomanToUStr(verse.Text()), c.want);
    ASSERT_GE(verse.RunCount(), 1);
    if (*c.itemFont != '\0') {
      EXPECT_EQ(verse.Run(1)->stFontName, c.itemFont);
    }
    if (*c.glossFont != '\0') {
      ASSERT_GE(verse.RunCount(), 2);
      EXPECT_EQ(verse.Run(2)->stFontName, c.glossFont);
    }
    // The value is always in the interface's font, never a script's.
    EXPECT_NE(verse.Run(verse.RunCount())->stFontName, "Corvessa");
    EXPECT_NE(verse.Run(verse.RunCount())->stFontName, "Tamberin");
    // The window asks for the details at the last mouse point.
    fView->MouseMoved(QuorvaEvent{}, wedge);
    TSingleVerse asked;
    fView->UpdateInstantDetails(nullptr, &asked, 0, nullptr);
    EXPECT_EQ(asked.Text(), verse.Text());
    // Outside the graph nothing is shown.
    EXPECT_FALSE(fView->FillInstantDetails(Point{2, 2}, asked, nullptr));
  }
  gModuleInfoList = nullptr;
  delete info;
}

TEST(GraphSearchPosition, AHitIsShownWhereTheSearchWindowsListHoldsIt) {
  // Hits in verses 10, 20 and 40 (references count from -32767).
  const auto ref = [](int64_t verse) { return verse - kRefBase; };
  TProtoModule text;
  TProtoRefList results(&text, false);
  results.SetItems({ref(10), ref(20), ref(40)});
  TProtoRefList same(&text, false);
  same.Assign(results);
  // A window that shows its whole text counts by verse.
  TProtoRefList whole(&text, false);
  whole.fEntireModule = true;
  TProtoRefList narrowed(&text, false);
  narrowed.SetItems({ref(5), ref(40)});
  TProtoRefList empty(&text, false);
  struct Case {
    const char* name;
    const TProtoRefList* shown;
    int32_t hit, want;
  };
  const Case cases[] = {
      {"the hits themselves", &same, 2, 2},   {"the whole text", &whole, 2, 20},
      {"the whole text's last", &whole, 3, 40}, {"a narrower list", &narrowed, 2, 2},
      {"no list", nullptr, 2, 2},              {"an empty list", &empty, 2, 2},
      {"no hit", &whole, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GraphSearchPosition(&results, c.shown, c.hit), c.want);
  }
}

TEST(GraphToolPosition, TheFirstHitInTheArticleUnderTheMouse) {
  // Two stretches of the tool along the axis: words 0..100 are its
  // paragraphs 1..101, words 100..300 its paragraphs 501..701.
  TWdGroupArray groups;
  for (const auto& [start, end, source] : std::vector<std::array<int32_t, 3>>{{0, 100, 1}, {100, 300, 501}}) {
    auto* group = new TWordGroupRec();
    group->fValues[0] = start;
    group->fValues[1] = end;
    group->fValues[2] = source;
    groups.Add(group);
  }
  // Articles of 50 paragraphs; hits at tool positions article * 1000 + word.
  std::vector<int64_t> seen;
  const auto findArticle = [&seen](int64_t paragraph) {
    seen.push_back(paragraph);
    return paragraph > 900 ? 0 : static_cast<int32_t>((paragraph - 1) / 50 + 1);
  };
  TProtoModule tool;
  TProtoRefList hits(&tool, false);
  hits.SetItems({1005, 2010, 11003, 12001});
  struct Case {
    int64_t word;
    int64_t paragraph;
    int32_t want;
  };
  const Case cases[] = {
      {0, 1, 1},      // article 1
      {60, 61, 2},    // article 2
      {100, 101, 3},  // the first stretch's end: article 3, no hit there, the next
      {101, 502, 3},  // the second stretch: article 11, its hit
      {150, 551, 4},  // article 12's hit is the fourth
      {200, 601, 4},  // article 13: past every hit, the last
      {299, 700, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    seen.clear();
    EXPECT_EQ(GraphToolHitAt(groups, 2, c.word, findArticle, hits, 1000), c.want);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], c.paragraph);
  }
  // No article there, no hits, or no groups: no hit.
  EXPECT_EQ(GraphToolHitAt(groups, 2, 500, [](int64_t) { return 0; }, hits, 1000), 0);
  TProtoRefList none(&tool, false);
  EXPECT_EQ(GraphToolHitAt(groups, 2, 50, findArticle, none, 1000), 0);
  EXPECT_EQ(GraphToolHitAt(groups, 0, 50, findArticle, hits, 1000), 0);
  for (int32_t n = 1; n <= groups.Count(); ++n) delete groups.Get(n);
}

}  // namespace
