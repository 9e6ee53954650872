// Hits along the text: the word groups and books of the searched stretches,
// the counting of hits per step (two steps per point), the sum plot, the
// plots kept from another search, and a whole graph of a real text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/core/text_documents.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "modules/text/verse_table.h"
#include "modules/text/word_group.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "search/english_text_fixture.h"
#include "search/tab/search_doc.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr int16_t kFirstVerse = -32766;  // table entry 1

// A source over the whole text of `words` words.
TGraphHitSource WholeText(int32_t words, std::vector<int64_t> hits, int32_t density = 1000) {
  TGraphHitSource source;
  source.fVerseStarts = {0};
  source.fTotalWords = words;
  source.fDensity = density;
  source.fHits = std::move(hits);
  return source;
}

// Word groups and points of plot 1 for the source, then its hits counted.
std::vector<int32_t> CountedPoints(TGraphPoints& points, const TGraphHitSource& source) {
  BuildTextWordGroups(points, source);
  SetupPlot(*points.Plot(1), points.fWordGroups.get(), points.fNumWordGroups, 2, source.fDensity, 1, "t", true, true);
  CountTextHits(points, 1, 0, source);
  std::vector<int32_t> values;
  for (int32_t i = 1; i <= points.Plot(1)->fNumPoints; ++i) values.push_back(points.Plot(1)->fPoints->GetValue(i));
  return values;
}

std::vector<int32_t> Nonzero(const std::vector<int32_t>& values) {
  std::vector<int32_t> at;
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] != 0) at.push_back(static_cast<int32_t>(i + 1) * 1000 + values[i]);
  return at;
}

// 10,000 words at 1,000 words per step: 22 points, steps of 455 words, each
// point the hits of its step and the one before.
TEST(GraphAlongText, TenThousandWordsGiveTwentyTwoPointsOfTwoSteps) {
  struct Case {
    const char* what;
    std::vector<int64_t> hits;
    std::vector<int32_t> want;  // point * 1000 + value, nonzero points only
  };
  const Case cases[] = {
      {"a hit at the first step's end counts in it", {455}, {1001, 2001}},
      {"one word later it is the second step's", {456}, {2001, 3001}},
      {"steps add up over two", {1, 2, 455, 456, 910}, {1003, 2005, 3002}},
      {"the last word is in the last point", {10000}, {22001}},
      {"hits outside the text count nowhere", {0, 10001, 50000}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGraphPoints points(kGraphAlongText, nullptr);
    const std::vector<int32_t> values = CountedPoints(points, WholeText(10000, c.hits));
    ASSERT_EQ(values.size(), 22u);
    EXPECT_EQ(Nonzero(values), c.want);
  }
}

// 5 words at 2 words per step: 6 points, steps of one word, so the steps end
// at point 5. Point 5 keeps its hits; only point 6 is cleared.
TEST(GraphAlongText, PointsPastTheLastStepAreZeroButTheLastCountedKeepsItsHits) {
  TGraphPoints points(kGraphAlongText, nullptr);
  const std::vector<int32_t> values = CountedPoints(points, WholeText(5, {4, 5}, 2));
  EXPECT_EQ(values, (std::vector<int32_t>{0, 0, 0, 1, 2, 0}));
}

// Verses of 10, 6, 7, 8 words (starts 0, 10, 16, 23; 31 words). Ranges give
// one word group each; hits between them are in no group, and hits at a
// group's end stay in that group's last point.
TEST(GraphAlongText, RangesBecomeWordGroupsAndKeepTheirHits) {
  TGraphHitSource source;
  source.fVerseStarts = {0, 10, 16, 23};
  source.fTotalWords = 31;
  source.fDensity = 5;
  source.fWholeText = false;
  source.fRanges = {{kFirstVerse, kFirstVerse}, {kFirstVerse + 2, kFirstVerse + 3}};
  source.fHits = {3, 10, 12, 16, 17, 31};
  TGraphPoints points(kGraphAlongText, nullptr);
  const std::vector<int32_t> values = CountedPoints(points, source);
  ASSERT_EQ(points.fNumWordGroups, 2);
  const TWordGroupRec* first = points.fWordGroups->GetGroupRec(1);
  const TWordGroupRec* second = points.fWordGroups->GetGroupRec(2);
  EXPECT_EQ((std::vector<int32_t>{first->fValues[0], first->fValues[1], first->fValues[2]}),
            (std::vector<int32_t>{0, 10, 0}));
  // The last range runs to the text's end: its next verse is past the table.
  EXPECT_EQ((std::vector<int32_t>{second->fValues[0], second->fValues[1], second->fValues[2]}),
            (std::vector<int32_t>{16, 31, 16}));
  // (10/5 + 1) * 2 + (15/5 + 1) * 2 = 14 points over 25 words: steps of 2,
  // five in group 1 and eight in group 2, so point 14 is not reached.
  ASSERT_EQ(values.size(), 14u);
  EXPECT_EQ(values, (std::vector<int32_t>{0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 0}));
}

// When the points run out before a group's end (101 words over 9 points:
// steps of 11, so group 1's ninth step ends at 99), the hits after the last
// step end stay in that last point: none is lost, none moves to a later
// group.
TEST(GraphAlongText, HitsPastAGroupsLastStepStayInItsLastPoint) {
  TGraphPoints points(kGraphAlongText, nullptr);
  points.fWordGroups = std::make_unique<TWdGroupArray>();
  for (auto [s, e] : {std::pair{0, 100}, std::pair{200, 201}}) {
    auto* group = new TWordGroupRec();
    group->fValues[0] = s;
    group->fValues[1] = e;
    points.fWordGroups->Add(group);
  }
  points.fNumWordGroups = 2;
  TPtsGroupRec* plot = points.Plot(1);
  plot->fNumPoints = 9;
  plot->fPoints->SetCount(9);
  TGraphHitSource source;
  source.fHits = {99, 100};
  CountTextHits(points, 1, 0, source);
  std::vector<int32_t> values;
  for (int32_t i = 1; i <= 9; ++i) values.push_back(plot->fPoints->GetValue(i));
  EXPECT_EQ(values, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 2}));
}

// Books of the ranges in order, none twice: a range starting in the last
// book of the previous one starts in the book after; ranges outside the
// table list nothing.
TEST(GraphAlongText, BooksOfTheRangesAreListedOnce) {
  std::unique_ptr<TVsTable> table(TVsTable::CreateEmpty());
  table->fBookCount = 3;
  for (int32_t book = 1; book <= 3; ++book) table->fBookVerseEnds.Put(static_cast<int16_t>(kFirstVerse + 10 * book - 1), book);
  struct Case {
    const char* what;
    std::vector<std::pair<int16_t, int16_t>> ranges;
    std::vector<int32_t> books;
  };
  const int16_t v = kFirstVerse;
  const Case cases[] = {
      {"two ranges in one book", {{v + 1, v + 2}, {v + 4, v + 6}}, {1}},
      {"a range inside the previous range's last book", {{v + 1, v + 12}, {v + 14, v + 15}}, {1, 2}},
      {"a range from the middle of a listed book on", {{v + 1, v + 2}, {v + 5, v + 25}}, {1, 2, 3}},
      {"a range past the table", {{v + 1, v + 2}, {30000, 30001}}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGraphHitSource source;
    source.fWholeText = false;
    source.fRanges = c.ranges;
    TGraphPoints points(kGraphAlongText, nullptr);
    BuildTextBooks(points, source, table.get());
    std::vector<int32_t> books;
    for (int32_t i = 1; i <= points.fNumBooks; ++i) books.push_back(points.fBookCoords->Get(i)->bookNum);
    EXPECT_EQ(books, c.books);
  }
  TGraphHitSource whole;
  TGraphPoints points(kGraphAlongText, nullptr);
  BuildTextBooks(points, whole, table.get());
  EXPECT_EQ(points.fNumBooks, 3);
}

void GivePoints(TPtsGroupRec* plot, const std::vector<int32_t>& values) {
  plot->fNumPoints = static_cast<int32_t>(values.size());
  plot->fPoints->SetCount(plot->fNumPoints);
  for (size_t i = 0; i < values.size(); ++i) plot->fPoints->SetValue(values[i], static_cast<int32_t>(i + 1));
}

std::vector<int32_t> SumValues(const TGraphPoints& points) {
  std::vector<int32_t> values;
  for (int32_t i = 1; i <= points.fTotalPlot.fNumPoints; ++i) values.push_back(points.fTotalPlot.fPoints->GetValue(i));
  return values;
}

// The sum plot takes the longest plot's points; a shorter plot is resampled
// (3 points over 6 read 1, 1, 2, 2, 3, 3).
TEST(GraphSumPlot, ShorterPlotsAreResampledIntoTheSum) {
  TGraphPoints points(kGraphAlongText, nullptr);
  points.fNumPlots = 2;
  GivePoints(points.Plot(1), {1, 2, 3, 4, 5, 6});
  GivePoints(points.Plot(2), {10, 20, 30});
  BuildSumPlot(points, true);
  EXPECT_EQ(SumValues(points), (std::vector<int32_t>{11, 12, 23, 24, 35, 36}));

  BuildSumPlot(points, false);
  EXPECT_EQ(points.fTotalPlot.fNumPoints, 0);
  points.fNumPlots = 1;
  BuildSumPlot(points, true);
  EXPECT_EQ(points.fTotalPlot.fNumPoints, 0);
}

class GraphKeptPlots : public ::testing::Test {
 protected:
  void SetUp() override {
    fResults.fModuleName = "KJV";
    fResults.fRangeName = u"Gospels";
    fGraph = std::make_unique<TGraphData>(kGraphAlongText, &fResults, nullptr, 4, kGraphFromSearchTab);
    TGraphPoints& points = *fGraph->Points();
    points.fNumPlots = 3;
    fGraph->fKeptPlots = 2;
    points.fModuleName = "KJV";
    points.fRangeName = "Gospels";
    for (int32_t i = 1; i <= 3; ++i) GivePoints(points.Plot(i), {i, i});
  }
  TSearchResults fResults;
  std::unique_ptr<TGraphData> fGraph;
};

// Plots kept from another search stay only over the same module and range.
TEST_F(GraphKeptPlots, ANewModuleOrRangeDropsThem) {
  struct Case {
    const char* module;
    const char16_t* range;
    bool dropped;
  };
  const Case cases[] = {{"KJV", u"Gospels", false}, {"ASV", u"Gospels", true}, {"KJV", u"Whole Bible", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    SetUp();
    fResults.fModuleName = c.module;
    fResults.fRangeName = c.range;
    EXPECT_EQ(CheckPlottedSearch(*fGraph), c.dropped);
    TGraphPoints& points = *fGraph->Points();
    EXPECT_EQ(points.fNumPlots, c.dropped ? 1 : 3);
    EXPECT_EQ(fGraph->fKeptPlots, c.dropped ? 0 : 2);
    EXPECT_EQ(points.Plot(2)->fNumPoints, c.dropped ? 0 : 2);
    EXPECT_EQ(points.Plot(1)->fNumPoints, 2);
    EXPECT_EQ(points.fModuleName, c.module);
  }
}

TEST_F(GraphKeptPlots, RemovingOneKeepsSevenPlotsAndMovesTheRestUp) {
  int layouts = 0;
  RemoveKeptPlot(*fGraph, 2, [&layouts](TGraphData&) { ++layouts; });
  TGraphPoints& points = *fGraph->Points();
  EXPECT_EQ(points.fPlots.Count(), kGraphMaxPlots);
  EXPECT_EQ(points.fNumPlots, 2);
  EXPECT_EQ(fGraph->fKeptPlots, 1);
  EXPECT_EQ(points.Plot(2)->fPoints->GetValue(1), 3);
  EXPECT_EQ(points.Plot(kGraphMaxPlots)->fNumPoints, 0);
  EXPECT_EQ(layouts, 1);
  RemoveKeptPlot(*fGraph, 0, nullptr);
  RemoveKeptPlot(*fGraph, 9, nullptr);
  EXPECT_EQ(points.fNumPlots, 2);
}

TEST(GraphLibraryHits, ModulesMergeIntoOneAscendingList) {
  std::vector<int64_t> merged;
  MergeHitList(merged, {5, 9, 40});
  MergeHitList(merged, {});
  MergeHitList(merged, {1, 9, 41});
  EXPECT_EQ(merged, (std::vector<int64_t>{1, 5, 9, 9, 40, 41}));
}

// The nine English verses (Genesis 1: 10, 6, 7 words; Genesis 2: 8, 9;
// Exodus 1: 5, 7, 8, 2; 62 words).
class GraphAlongTextOfAText : public EnglishTextTest {
 protected:
  void SetUp() override {
    EnglishTextTest::SetUp();
    fResults.fModuleName = "text";
    fResults.fEntryText = "love";
    fResults.fVerseRanges = std::make_unique<TVsGroupArray>();
    fResults.fPhraseHits = std::make_unique<TInt64Array>();
    fGraph = std::make_unique<TGraphData>(kGraphAlongText, &fResults, nullptr, 4, kGraphFromSearchTab);
    fGraph->fModule = fText.get();
    fGraph->fDisplay->nwdsdensity = 10;
    fGraph->Points()->ResetPlotKeys();  // the window's step for a new search
  }
  void TearDown() override {
    gSearchTabHooks = TSearchTabHooks();
    fGraph.reset();
    EnglishTextTest::TearDown();
  }
  void Hits(const std::vector<int64_t>& hits) {
    for (int64_t h : hits) fResults.fPhraseHits->Add(h);
    fResults.fNPhraseHits = static_cast<int32_t>(hits.size());
  }
  std::vector<int32_t> Books() const {
    std::vector<int32_t> books;
    const TGraphPoints& points = *fGraph->Points();
    for (int32_t i = 1; i <= points.fNumBooks; ++i) books.push_back(points.fBookCoords->Get(i)->bookNum);
    return books;
  }
  TSearchResults fResults;
  std::unique_ptr<TGraphData> fGraph;
};

TEST_F(GraphAlongTextOfAText, AWholeTextGraphCountsEveryHit) {
  Hits({46, 55, 57});  // "love" in Exodus 1:2 and twice in 1:3
  bool changed = false;
  bool redo = true;
  int layouts = 0;
  TGraphAlongTextOptions options;
  options.layout = [&layouts](TGraphData&) { ++layouts; };
  ComputeAlongText(*fGraph, changed, redo, options);
  EXPECT_TRUE(changed);
  EXPECT_FALSE(redo);
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(Books(), (std::vector<int32_t>{1, 2}));
  const TPtsGroupRec* plot = fGraph->Points()->Plot(1);
  // (62 / 10 + 1) * 2 points.
  ASSERT_EQ(plot->fNumPoints, 14);
  EXPECT_EQ(plot->fTitle, "love");
  // Steps of 4 words: hit 46 in the step to 48 (points 12 and 13); the 14
  // points end with the step to 56 (hit 55), and hit 57 after it stays in
  // that last point.
  std::vector<int32_t> values;
  for (int32_t i = 1; i <= plot->fNumPoints; ++i) values.push_back(plot->fPoints->GetValue(i));
  EXPECT_EQ(values, (std::vector<int32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2}));
  EXPECT_EQ(fGraph->Points()->fNumRangeBreaks, 0);
  EXPECT_EQ(fGraph->fAxisCaption, "Hits per %@ words");
}

// A named range the search was made over is parsed again for the graph by
// the results' own range index: the settings may have moved on since.
TEST_F(GraphAlongTextOfAText, TheSearchedRangeComesFromTheResults) {
  static int16_t asked = 0;
  asked = 0;
  gSearchTabHooks.rangeDefinition = [](int16_t index, std::string& definition) {
    asked = index;
    definition = "Exodus 1:2-3";
    return index == 3;
  };
  fResults.fVerseRanges->AddRange(kFirstVerse, kFirstVerse + 8);
  fResults.fExplicitRanges = false;
  fResults.fRangeIndex = 3;
  Hits({5, 46, 55});
  TGraphHitSource source;
  BuildTextSource(*fGraph, source);
  EXPECT_EQ(asked, 3);
  ASSERT_FALSE(source.fError);
  ASSERT_EQ(source.fRanges.size(), 1u);
  EXPECT_EQ(source.fRanges[0], (std::pair<int16_t, int16_t>{kFirstVerse + 6, kFirstVerse + 7}));

  bool changed = false;
  ASSERT_TRUE(FillAlongTextPlots(*fGraph, false, changed, nullptr, nullptr));
  EXPECT_EQ(Books(), (std::vector<int32_t>{2}));
  const TWordGroupRec* group = fGraph->Points()->fWordGroups->GetGroupRec(1);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->fValues[0], 45);
  EXPECT_EQ(group->fValues[1], 60);

  // A range set that no longer exists leaves the graph empty.
  fResults.fRangeIndex = 4;
  EXPECT_FALSE(FillAlongTextPlots(*fGraph, false, changed, nullptr, nullptr));
  EXPECT_EQ(fGraph->Points()->Plot(1)->fNumPoints, 0);
}

}  // namespace
