// The graph of a tool search along the tool: articles keyed to verses give
// the places on the axis, searched article ranges become word groups with
// the skipped books between them, hits count at their article's place, and
// plots kept from another tool or other ranges are dropped.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../../../panes/core/pane_test_support.h"
#include "documents/core/text_documents.h"
#include "foundation/typed_arrays.h"
#include "modules/text/verse_table.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/tools/tool_refs.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_tool_hits.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"
#include "support/temp_path_override.h"

using namespace panetest;

namespace {

// Five books of one chapter of ten verses. Articles 1-8 are keyed to
// 1:1, 1:5, 1:10, 2:3, 4:2, 4:9, 5:1 and 5:10: book 3 has no article.
// On the axis of the whole tool verse 1:1 is 0 and 5:10 is 49; the articles
// stand at 0, 4, 9, 12, 31, 38, 40 and 49.
TToolFileSpec KeyedCommentary(bool withVerses) {
  TToolFileSpec spec;
  spec.docName = "COMM";
  spec.language = 3;
  spec.positionsPerArticle = 1000;
  if (withVerses) {
    spec.versification = {{10}, {10}, {10}, {10}, {10}};
    spec.bookNames = {"Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy"};
  }
  spec.fields = {{"Scripture", -1, {}, {{1, 1}, {1, 5}, {1, 10}, {2, 3}, {4, 2}, {4, 9}, {5, 1}, {5, 10}}, {}}};
  spec.articleTitle = {1, 2, 3, 4, 5, 6, 7, 8};
  spec.articleStart = {1, 2, 3, 4, 5, 6, 7, 8};
  spec.entryWordTotals = {3, 6, 9, 12, 15, 18, 21, 24};
  return spec;
}

// A dictionary: field 1 holds the headwords, article a's title is headword
// 2a, so its place is 2a.
TToolFileSpec Dictionary() {
  TToolFileSpec spec;
  spec.docName = "DICT";
  spec.language = 1;
  spec.positionsPerArticle = 1000;
  spec.fields = {{"Headwords", 1, {"a", "b", "c", "d", "e", "f", "g", "h"}, {}, {}}};
  spec.articleTitle = {2, 4, 6, 8};
  spec.titles = {"a", "b", "c", "d", "e", "f", "g", "h"};
  spec.articleStart = {1, 2, 3, 4};
  spec.entryWordTotals = {3, 6, 9, 12};
  return spec;
}

using Groups = std::vector<std::array<int32_t, 3>>;

class GraphToolHits : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetText(400, 24, "Hits per %@ words");
    SetText(400, 64, "Hits per %@ words of the tool");
    fResults.fModuleName = "COMM";
    fResults.fEntryText = "grace";
    fResults.fHits = std::make_unique<TInt64Array>();
  }
  void TearDown() override {
    fGraph.reset();
    fTool.reset();
    PaneTest::TearDown();
  }

  void Open(const TToolFileSpec& spec) {
    const std::string path = fTemp.Path() + spec.docName + ".tool";
    ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
    bool err = false;
    fTool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fTool, nullptr);
    fGraph = std::make_unique<TGraphData>(kGraphAlongText, &fResults, nullptr, 4, kGraphFromToolSearch);
    fGraph->fModule = fTool.get();
    fGraph->fDisplay->nwdsdensity = 5;
    fGraph->Points()->ResetPlotKeys();
  }

  void Hits(const std::vector<int64_t>& hits) {
    fResults.fHits->Truncate(0);
    for (int64_t h : hits) fResults.fHits->Add(h);
    fResults.fNHits = static_cast<int32_t>(hits.size());
  }

  void Ranges(const std::vector<std::pair<int32_t, int32_t>>& ranges) {
    fResults.fToolFields = std::make_unique<TToolsRange>();
    for (const auto& [first, last] : ranges) fResults.fToolFields->AddRange(first, last);
    fResults.fToolRangeCount = fResults.fToolFields->GetCount();
  }

  bool Compute() {
    bool changed = false;
    bool redo = true;
    TGraphAlongTextOptions options;
    ComputeAlongText(*fGraph, changed, redo, options);
    EXPECT_FALSE(redo);
    return changed;
  }

  std::vector<int32_t> Values(int32_t plot = 1) const {
    std::vector<int32_t> values;
    const TPtsGroupRec* rec = fGraph->Points()->Plot(plot);
    for (int32_t i = 1; i <= rec->fNumPoints; ++i) values.push_back(rec->fPoints->GetValue(i));
    return values;
  }
  Groups WordGroups() const {
    Groups groups;
    const TGraphPoints& points = *fGraph->Points();
    for (int32_t k = 1; k <= points.fNumWordGroups; ++k) {
      const TWordGroupRec* g = points.fWordGroups->GetGroupRec(k);
      groups.push_back({g->fValues[0], g->fValues[1], g->fValues[2]});
    }
    return groups;
  }
  std::vector<int32_t> Books() const {
    std::vector<int32_t> books;
    const TGraphPoints& points = *fGraph->Points();
    for (int32_t i = 1; i <= points.fNumBooks; ++i) books.push_back(points.fBookCoords->Get(i)->bookNum);
    return books;
  }

  static int32_t Verse(int32_t book, int32_t verse) { return kVerseBase + (book - 1) * 10 + verse; }

  TTempPathOverride fTemp;
  TSearchResults fResults;
  std::unique_ptr<THelpsVersion> fTool;
  std::unique_ptr<TGraphData> fGraph;
};

// Two hits in the article at 0, then one each at 9, 12, 38, 40 and 49; the
// hit in article 4 lies past its entry's first word. The article at 40 sits
// exactly at a step end and counts in that step.
const std::vector<int64_t> kToolHits = {1001, 1002, 3001, 4005, 6001, 7003, 8002};

TEST_F(GraphToolHits, TheWholeToolIsOneStretchOfVersesWithEveryBookItSpans) {
  ASSERT_NO_FATAL_FAILURE(Open(KeyedCommentary(true)));
  Hits(kToolHits);
  EXPECT_TRUE(Compute());
  EXPECT_EQ(WordGroups(), (Groups{{0, 49, Verse(1, 1)}}));
  EXPECT_EQ(Books(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  // 49 / 5 + 1 points, one step of five verses each; the last step ends at 49.
  EXPECT_EQ(Values(), (std::vector<int32_t>{2, 1, 1, 0, 0, 0, 0, 2, 0, 1}));
  EXPECT_EQ(fGraph->Points()->Plot(1)->fTitle, "grace");
  EXPECT_EQ(fGraph->Points()->fNumRangeBreaks, 0);
  EXPECT_EQ(fGraph->fAxisCaption, "Hits per %@ words of the tool");
}

TEST_F(GraphToolHits, RangesBecomeStretchesWithTheSkippedBooksBetweenThem) {
  ASSERT_NO_FATAL_FAILURE(Open(KeyedCommentary(true)));
  Hits(kToolHits);
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    Groups groups;
    std::vector<int32_t> books;
    std::vector<int32_t> values;
  };
  const Case cases[] = {
      // Books 2-4 hold no searched article: their verses stand between the
      // two stretches. The hits of articles 4 and 6 lie outside the ranges.
      {"articles 1-3 and 7-8",
       {{1, 3}, {7, 8}},
       {{0, 9, Verse(1, 1)}, {10, 39, Verse(2, 1)}, {40, 49, Verse(5, 1)}},
       {1, 2, 3, 4, 5},
       {2, 1, 0, 0, 0, 0, 0, 0, 1, 1}},
      // Two ranges in one book list it once.
      {"articles 1 and 3, both in the first book",
       {{1, 1}, {3, 3}},
       {{0, 0, Verse(1, 1)}, {1, 1, Verse(1, 10)}},
       {1},
       {2, 1}},
      // A range in the next book needs no stretch between.
      {"articles 2 and 4, in books 1 and 2", {{2, 2}, {4, 4}}, {{0, 0, Verse(1, 5)}, {1, 1, Verse(2, 3)}}, {1, 2}, {0, 1}},
      {"articles 4 and 6, book 3 between",
       {{4, 4}, {6, 6}},
       {{0, 0, Verse(2, 3)}, {1, 10, Verse(3, 1)}, {11, 11, Verse(4, 9)}},
       {2, 3, 4},
       {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ranges(c.ranges);
    EXPECT_TRUE(Compute());
    EXPECT_EQ(WordGroups(), c.groups);
    EXPECT_EQ(Books(), c.books);
    EXPECT_EQ(Values(), c.values);
    EXPECT_EQ(fGraph->Points()->fNumRangeBreaks, static_cast<int32_t>(c.groups.size()) - 1);
  }
}

// A dictionary has no books: its articles stand at their headwords.
TEST_F(GraphToolHits, ADictionaryPlacesItsArticlesAtTheirHeadwords) {
  ASSERT_NO_FATAL_FAILURE(Open(Dictionary()));
  fGraph->fDisplay->nwdsdensity = 2;
  Hits({1001, 3004, 4001, 4002});
  EXPECT_TRUE(Compute());
  // Headwords 2..8: steps end at 4, 6 and 8.
  EXPECT_EQ(WordGroups(), (Groups{{0, 6, 2}}));
  EXPECT_TRUE(Books().empty());
  EXPECT_EQ(Values(), (std::vector<int32_t>{1, 1, 2, 0}));
}

// Hits the tool cannot place count nowhere, and a tool that cannot place
// its articles at all gets an empty axis.
TEST_F(GraphToolHits, HitsAndToolsThatCannotBePlacedCountNowhere) {
  ASSERT_NO_FATAL_FAILURE(Open(KeyedCommentary(true)));
  // Position 0 and a negative one fall before the first entry, 999999 past
  // the last: only the hit in article 1 counts.
  Hits({0, -5000, 999999, 1001});
  EXPECT_TRUE(Compute());
  EXPECT_EQ(Values(), (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  // Without its verse table the tool's Scripture field places nothing.
  ASSERT_NO_FATAL_FAILURE(Open(KeyedCommentary(false)));
  Hits(kToolHits);
  EXPECT_FALSE(Compute());
  EXPECT_EQ(fGraph->Points()->fNumWordGroups, 0);
  EXPECT_EQ(fGraph->Points()->Plot(1)->fNumPoints, 0);
  EXPECT_EQ(fGraph->Points()->fNumRangeBreaks, 0);

  // A graph whose module is no tool.
  fGraph->fModule = nullptr;
  EXPECT_FALSE(Compute());
  EXPECT_EQ(fGraph->Points()->fNumWordGroups, 0);
}

// Plots kept from another search stay only over the same tool and ranges.
TEST_F(GraphToolHits, ANewToolOrOtherRangesDropTheKeptPlots) {
  ASSERT_NO_FATAL_FAILURE(Open(KeyedCommentary(true)));
  struct Case {
    const char* what;
    int32_t plots;
    const char* module;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    bool dropped;
  };
  const Case cases[] = {
      {"same tool and ranges", 3, "COMM", {{1, 3}, {7, 8}}, false},
      {"another tool", 3, "OTHER", {{1, 3}, {7, 8}}, true},
      {"one range fewer", 3, "COMM", {{1, 3}}, true},
      {"the last range ends elsewhere", 3, "COMM", {{1, 3}, {7, 7}}, true},
      {"the whole tool", 3, "COMM", {}, true},
      // With one plot only the ranges are compared.
      {"one plot of another tool", 1, "OTHER", {{1, 3}, {7, 8}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGraphPoints& points = *fGraph->Points();
    points.fModuleName = "COMM";
    points.fRangeCount = 2;
    points.fRangeStart = 1;
    points.fRangeEnd = 8;
    points.fNumPlots = c.plots;
    fGraph->fKeptPlots = c.plots - 1;
    fResults.fModuleName = c.module;
    if (c.ranges.empty()) {
      fResults.fToolFields.reset();
      fResults.fToolRangeCount = 0;
    } else {
      Ranges(c.ranges);
    }
    EXPECT_EQ(CheckPlottedSearch(*fGraph), c.dropped);
    EXPECT_EQ(points.fNumPlots, c.dropped ? 1 : c.plots);
    EXPECT_EQ(fGraph->fKeptPlots, c.dropped ? 0 : c.plots - 1);
    // What the next search is compared with.
    EXPECT_EQ(points.fModuleName, c.module);
    EXPECT_EQ(points.fRangeCount, static_cast<int32_t>(c.ranges.size()));
    EXPECT_EQ(points.fRangeStart, c.ranges.empty() ? 0 : c.ranges.front().first);
    EXPECT_EQ(points.fRangeEnd, c.ranges.empty() ? 0 : c.ranges.back().second);
  }
}

}  // namespace
