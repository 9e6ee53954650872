// The compare browser's list: which rows a search across the library gives
// (modules, or lexical and inflected forms when the graph counts by module),
// the ticks that add and drop plots within the seven a graph holds, the
// scrolling in whole rows, and a tick on a graph window that recomputes it
// with one more plot.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "panes/browse/search_all_lists.h"
#include "platform/services/alerts.h"
#include "search/analytics/element_texts.h"
#include "search/analytics/graph/graph_compare_browser.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"
#include "support/fake_search_all_doc.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace {

// A browser over hand-made results whose tag flags the test chooses.
class TTestCompareBrowser : public TCompareBrowser {
 public:
  TTestCompareBrowser() : TCompareBrowser(nullptr) {
    fResults = &results;
    fDisplay = &display;
    fPlotKeys = &plotKeys;
    fPlotLabels = &plotLabels;
    plotKeys.Add(kCompareCurrentSearchKey);
    plotLabels.AddLabelU(u"love");
  }
  void GetLabelInfo(AnalysisModuleRec& settings, bool& isTagged, bool& hasSyntax) override {
    settings.fTagged = isTagged = tagged;
    hasSyntax = syntax;
  }
  int16_t GraphKind() const override { return kind; }
  void EntryFlags(int32_t entry, bool& isTagged, bool& hasSyntax) const override {
    isTagged = entry == taggedEntry;
    hasSyntax = entry == syntaxEntry;
  }
  void RecomputeGraph(bool densityStep) override {
    (void)densityStep;
    ++recomputes;
  }

  TSearchResults results;
  TGraphicsDisplayRec display;
  TLongIntArray plotKeys;
  TCompareBrowserLabelArray plotLabels;
  bool tagged = false;
  bool syntax = false;
  int16_t kind = kGraphAlongText;
  int32_t taggedEntry = 0;
  int32_t syntaxEntry = 0;
  int recomputes = 0;
};

std::string RowText(const TCompareBrowserLabelArray& labels, int32_t i) {
  int16_t language = 0;
  std::u16string textU;
  std::string text;
  labels.GetLabel(i, language, textU, text);
  return textU.empty() ? text : UStrToAnsi(textU);
}

// The rows as "key:label" (separators "-").
std::vector<std::string> Rows(const TCompareBrowser& browser) {
  std::vector<std::string> rows;
  for (int32_t i = 1; i <= browser.fRowKeys.Count(); ++i) {
    const int32_t key = browser.fRowKeys.Get(i);
    rows.push_back(key == kCompareSeparatorKey ? "-" : std::to_string(key) + ":" + RowText(browser.fRowLabels, i));
  }
  return rows;
}

TSearchAllObj* AddRow(TSearchAllIndex& index, const std::string& name, int16_t kind, int32_t hits) {
  auto* row = new TSearchAllObj();
  row->fModuleKind = kind;
  row->fModuleName = name;
  row->fHits = hits;
  row->fHitPositions = std::make_unique<TInt64Array>();
  for (int32_t n = 1; n <= hits; ++n) row->fHitPositions->Add(n * 100);
  index.fResults.Add(row);
  return row;
}

// Four texts (the third without hits, the fourth set aside), then a tool,
// then a text after it; lemmas "agape", "phileo", forms "love", "loved",
// key numbers "G26".
std::shared_ptr<TSearchAllIndex> LibraryIndex(bool withLemmas = true, bool withForms = true) {
  auto index = std::make_shared<TSearchAllIndex>(nullptr);
  AddRow(*index, "KJV", 0, 3);
  AddRow(*index, "ESV", 10, 2);
  AddRow(*index, "ASV", 0, 0);
  AddRow(*index, "NIV", 0, 1)->fBool2 = true;
  AddRow(*index, "Tool", 1, 4);
  AddRow(*index, "YLT", 0, 5);
  auto lists = std::make_unique<TSearchAllStandardLists>(false);
  using L = TSearchAllStandardLists;
  if (withLemmas)
    for (const char* lemma : {"agape", "phileo"}) lists->IdFor(L::kLemmas, lemma, false, nullptr, false);
  if (withForms)
    for (const char* form : {"love", "loved"}) lists->IdFor(L::kWords, form, false, nullptr, false);
  lists->IdFor(L::kKeyNumbers, "G26", false, nullptr, false);
  index->fStandardLists = std::move(lists);
  return index;
}

class CompareBrowser : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    ShippedStringListsTest::TearDown();
  }
  TTempPathOverride fPaths;
  TRecordingAlertSink fAlerts;
};

}  // namespace

TEST_F(CompareBrowser, RowsFollowTheClassTheKindAndTheTags) {
  struct Case {
    const char* what;
    int32_t countClass;
    int16_t kind;
    bool tagged, syntax, lemmas, forms;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"by module over tagged texts: lexical forms, then inflected forms", -1, kGraphBarChart, true, false, true, true,
       {"-1:This search", "-", "1:agape", "2:phileo", "-", "4:love", "5:loved"}},
      {"by module, untagged: inflected forms, then key numbers", -1, kGraphPieChart, false, false, true, true,
       {"-1:This search", "-", "1:love", "2:loved", "-", "4:G26"}},
      {"by module with no lexical forms: no separator between", -1, kGraphBarChart, true, false, false, true,
       {"-1:This search", "-", "2:love", "3:loved"}},
      // Along the text: modules with hits, up to the first row that is not
      // a text; a row set aside is left out.
      {"modules of a graph along the text", 2, kGraphAlongText, false, false, true, true,
       {"-1:This search", "-", "1:KJV", "2:ESV"}},
      // Item charts by tags list the modules without syntax data (entry 2).
      {"modules of a tagged chart", 2, kGraphBarChart, true, false, true, true,
       {"-1:This search", "-", "1:KJV", "4:NIV"}},
      // ... and by syntax data those that are not tagged (entry 1).
      {"modules of a chart by syntax data", 6, kGraphBarChart, false, true, true, true,
       {"-1:This search", "-", "2:ESV", "4:NIV"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTestCompareBrowser browser;
    browser.results.fEntryMode = 1;
    browser.results.fSearchAllResults = LibraryIndex(c.lemmas, c.forms);
    browser.display.theclass = c.countClass;
    browser.kind = c.kind;
    browser.tagged = c.tagged;
    browser.syntax = c.syntax;
    browser.taggedEntry = 1;
    browser.syntaxEntry = 2;
    browser.Refill();
    EXPECT_EQ(Rows(browser), c.want);
  }
  // Results of one text have no rows at all, not even the current search.
  TTestCompareBrowser single;
  single.Refill();
  EXPECT_TRUE(single.fRowKeys.Count() == 0);
  EXPECT_FALSE(single.fBarShown);
}

TEST_F(CompareBrowser, TicksAddAndDropPlotsWithinSevenAndRecomputeTheGraph) {
  TTestCompareBrowser browser;
  browser.results.fSearchAllResults = LibraryIndex();
  browser.Refill();  // -1, separator, KJV (1), ESV (2)
  browser.fKeptCount = 5;
  std::u16string tooMany;
  GetListString(kCompareAlertList, kCompareTooManyPlots, tooMany);
  ASSERT_FALSE(tooMany.empty());
  struct Step {
    const char* what;
    int32_t key;
    bool changes;
    std::vector<int32_t> keys;
    int alerts;
  };
  const Step steps[] = {
      // Five kept and one plotted: a second plot fits (5 + 1 < 7).
      {"a second tick", 1, true, {-1, 1}, 0},
      {"a third tick is one too many", 2, false, {-1, 1}, 1},
      {"a separator is no row", kCompareSeparatorKey, false, {-1, 1}, 1},
      {"the current search unticked", -1, true, {1}, 1},
      {"and ticked again", -1, true, {1, -1}, 1},
      {"a ticked module unticked", 1, true, {-1}, 1},
  };
  int recomputes = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(browser.TickRow(s.key), s.changes);
    if (s.changes) ++recomputes;
    std::vector<int32_t> keys;
    for (int32_t i = 1; i <= browser.plotKeys.Count(); ++i) keys.push_back(browser.plotKeys.Get(i));
    EXPECT_EQ(keys, s.keys);
    // Labels stay in step with the keys.
    ASSERT_EQ(browser.plotLabels.Count(), browser.plotKeys.Count());
    EXPECT_EQ(static_cast<int>(fAlerts.fShown.size()), s.alerts);
    EXPECT_EQ(browser.recomputes, recomputes);
  }
  EXPECT_NE(fAlerts.fShown.at(0).fText.find(tooMany), std::u16string::npos);
  // The current search's label is the row's, not the one it had before.
  EXPECT_EQ(RowText(browser.plotLabels, 1), "This search");
  // A row found under the point: separators and space below the rows are none.
  browser.fViewHeight = 200;
  EXPECT_EQ(browser.RowKeyAt(Point{5, 10}), -1);
  EXPECT_EQ(browser.RowKeyAt(Point{20, 10}), kCompareSeparatorKey);
  EXPECT_EQ(browser.RowKeyAt(Point{40, 10}), 1);
  EXPECT_EQ(browser.RowKeyAt(Point{80, 10}), 0);
  EXPECT_EQ(browser.RowKeyAt(Point{40, 95}), 0);  // right of the column
}

TEST_F(CompareBrowser, TheRowsScrollInWholeRowsOfSeventeenPixels) {
  TTestCompareBrowser browser;
  auto index = std::make_shared<TSearchAllIndex>(nullptr);
  for (int n = 1; n <= 28; ++n) AddRow(*index, "T" + std::to_string(n), 0, 1);
  browser.results.fSearchAllResults = index;
  browser.fViewHeight = 100;  // 5 whole rows and a part: 6 visible
  browser.Refill();
  ASSERT_EQ(browser.fRowKeys.Count(), 30);
  EXPECT_EQ(browser.VisibleRows(), 6);
  EXPECT_EQ(browser.fBarMax, 25);
  EXPECT_TRUE(browser.fBarShown);
  struct Step {
    const char* what;
    ECompareScrollPart part;
    int32_t thumbTo;
    int32_t wantPos;
  };
  const Step steps[] = {
      {"thumb to row 3", ECompareScrollPart::kThumb, 3, 51},
      {"down arrow", ECompareScrollPart::kDownArrow, 0, 68},
      {"page down", ECompareScrollPart::kPageDown, 0, 151},
      // The page left a part row (151 is row 8 and 15 pixels): the thumb
      // still moves seven whole rows.
      {"thumb back to row 1", ECompareScrollPart::kThumb, 1, 32},
      {"up arrow", ECompareScrollPart::kUpArrow, 0, 15},
      {"up arrow at the top", ECompareScrollPart::kUpArrow, 0, 0},
      {"thumb past the end", ECompareScrollPart::kThumb, 40, 25 * 17},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    browser.DoItemTrack(browser.GetScrollDelta(s.part, s.thumbTo));
    EXPECT_EQ(browser.fScrollPos, s.wantPos);
    EXPECT_EQ(browser.fBarValue, browser.fScrollPos / kCompareRowHeight);
  }
  // A scrolled list finds its rows from the scrolled top.
  browser.DoItemTrack(-browser.fScrollPos + 51);
  EXPECT_EQ(browser.RowKeyAt(Point{0, 10}), 2);  // row 4: the second text
  // The thumb of a drawn scroll bar stops on whole rows only.
  TCompareBrowserView view(&browser);
  view.Place(Rect{23, 0, 123, 90});
  for (int32_t v = 23 + 16; v < 123 - 32; ++v) {
    const int32_t value = view.ThumbValueAt(v);
    EXPECT_GE(value, 0);
    EXPECT_LE(value, browser.fBarMax);
  }
  EXPECT_EQ(view.ThumbValueAt(23 + 16 + 8), 0);
  EXPECT_EQ(view.ThumbValueAt(123 - 32 + 8), browser.fBarMax);
  // Fewer rows after a refill keep the list within the new range.
  index->fResults.FreeAll();
  AddRow(*index, "T1", 0, 1);
  browser.Refill();
  EXPECT_EQ(browser.fScrollPos, 0);
  EXPECT_FALSE(browser.fBarShown);
}

// A graph window of a search across the library: ticking a module adds its
// plot when the window recomputes; unticking drops it again.
TEST_F(CompareBrowser, ATickOnAGraphWindowAddsThatModulesPlot) {
  TFakeSearchAllDoc search;
  for (const char* name : {"KJV", "ESV"}) {
    TSearchAllObj* row = search.AddRow(name, 0, {10, 20});
    row->fBookPositions = std::make_unique<TObjectArray>();
    auto* genesis = new TInt64Array();
    for (int64_t at : {100, 5000, 20000}) genesis->Add(StandardBookStart(1) + at);
    row->fBookPositions->Put(genesis, 1);
  }
  TNewGraphDoc doc(nullptr, kGraphAlongText, nullptr, nullptr);
  auto results = std::make_unique<TSearchResults>();
  results->fEntryText = "love";
  results->fSearchAllResults = search.SharedResultList();
  doc.SetSearchResults(std::move(results));
  doc.SetSearchDoc(&search);
  doc.SetClass(2);
  doc.Graph()->Points()->ResetPlotKeys();
  doc.Recompute(false);
  ASSERT_EQ(doc.Graph()->Points()->fNumPlots, 1);

  TNewCompareBrowser browser(&doc);
  EXPECT_EQ(Rows(browser), (std::vector<std::string>{"-1:This search", "-", "1:KJV", "2:ESV"}));
  EXPECT_TRUE(browser.IsTicked(-1));
  ASSERT_TRUE(browser.TickRow(2));
  const TGraphPoints& points = *doc.Graph()->Points();
  ASSERT_EQ(points.fNumPlots, 2);
  EXPECT_EQ(points.Plot(2)->fTitle, "love [ESV]");
  EXPECT_GT(points.Plot(2)->fNumPoints, 1);
  EXPECT_EQ(RowText(points.fLabels, 2), "ESV");
  ASSERT_TRUE(browser.TickRow(2));
  EXPECT_EQ(points.fNumPlots, 1);
  EXPECT_TRUE(fAlerts.fShown.empty());
}
