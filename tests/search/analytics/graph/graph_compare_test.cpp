// The text-comparison graph: runs of verses on the axis, each run stepping
// through its own share of the points, and the differences of two real texts
// counted verse by verse.

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "documents/core/text_documents.h"
#include "foundation/typed_arrays.h"
#include "modules/text/verse_table.h"
#include "search/analytics/graph/graph_compare.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"
#include "search/english_text_fixture.h"

namespace {

constexpr int16_t kCompareFirstVerse = -32766;  // the first verse's index

std::vector<int32_t> CompareValues(const TGraphPoints& points, int32_t plot) {
  std::vector<int32_t> values;
  const TPtsGroupRec* rec = points.Plot(plot);
  for (int32_t i = 1; i <= rec->fNumPoints; ++i) values.push_back(rec->fPoints->GetValue(i));
  return values;
}

TEST(GraphCountDifferences, EachRunStepsThroughItsOwnPoints) {
  struct Case {
    std::vector<std::pair<int32_t, int32_t>> runs;  // [first, after)
    int32_t density;
    std::vector<int32_t> want;  // each verse differs once
  };
  const Case cases[] = {
      // One run of 9 verses, one verse a step: 10 points, the last empty.
      {{{0, 9}}, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
      // A long run and a short one: the short run keeps its own point (a
      // step of the whole would have given every point to the first run).
      {{{0, 20}, {100, 103}}, 10, {7, 7, 6, 3}},
      // Steps that do not divide the run: the verses left over count in the
      // run's last point, none is lost.
      {{{0, 10}}, 4, {3, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.runs.size() << " runs, density " << c.density);
    TGraphPoints points(kGraphTextComparison, nullptr);
    points.fWordGroups = std::make_unique<TWdGroupArray>();
    for (const auto& [first, after] : c.runs) {
      auto* group = new TWordGroupRec();
      group->fValues[0] = first;
      group->fValues[1] = after;
      points.fWordGroups->Add(group);
    }
    points.fNumWordGroups = static_cast<int32_t>(c.runs.size());
    SetupPlot(*points.Plot(1), points.fWordGroups.get(), points.fNumWordGroups, 1, c.density, 1, "other", true,
              false);
    std::vector<int32_t> asked;
    CountDifferences(points, 1, c.density, [&asked](int32_t plot, int32_t verse) {
      EXPECT_EQ(plot, 1);
      asked.push_back(verse);
      return 1;
    });
    EXPECT_EQ(CompareValues(points, 1), c.want);
    // Every verse of every run is asked once, nothing outside them.
    int32_t verses = 0;
    for (const auto& [first, after] : c.runs) verses += after - first;
    EXPECT_EQ(static_cast<int32_t>(asked.size()), verses);
  }
}

// The nine English verses against the same text and against a text whose
// third verse lacks "god".
class GraphCompareTexts : public EnglishTextTest {
 protected:
  void SetUp() override {
    EnglishTextTest::SetUp();
    TVerseWords other = EnglishVerses();
    other.verses = OtherEnglishVerses();
    fOther = OpenSpec(MakeWordsSpec(other), fFolder.Path(), "other.qvt");
    ASSERT_NE(fOther, nullptr);
    fResults.fVerseRanges = std::make_unique<TVsGroupArray>();
    fGraph = std::make_unique<TGraphData>(kGraphTextComparison, &fResults, nullptr, 4, kGraphFromSearchTab);
    fGraph->fModule = fText.get();
    fGraph->fDisplay->nwdsdensity = 100;  // one verse a step
  }
  void TearDown() override {
    fGraph.reset();
    fOther.reset();
    EnglishTextTest::TearDown();
  }
  std::unique_ptr<TVersion> fOther;
  TSearchResults fResults;
  std::unique_ptr<TGraphData> fGraph;
};

TEST_F(GraphCompareTexts, OnlyTheVerseThatDiffersHasAValue) {
  bool changed = false;
  bool redo = true;
  TGraphAlongTextOptions options;
  options.compared = {fText.get(), fOther.get()};
  ComputeAlongText(*fGraph, changed, redo, options);
  EXPECT_TRUE(changed);
  const TGraphPoints& points = *fGraph->Points();
  ASSERT_EQ(points.fNumPlots, 2);
  ASSERT_EQ(points.fNumWordGroups, 1);
  EXPECT_EQ(points.fWordGroups->GetGroupRec(1)->fValues[0], kCompareFirstVerse);
  EXPECT_EQ(points.fWordGroups->GetGroupRec(1)->fValues[1], kCompareFirstVerse + 9);
  const std::vector<int32_t> same = CompareValues(points, 1);
  ASSERT_EQ(same.size(), 10u);
  EXPECT_EQ(std::accumulate(same.begin(), same.end(), 0), 0);
  const std::vector<int32_t> other = CompareValues(points, 2);
  ASSERT_EQ(other.size(), 10u);
  EXPECT_GT(other[2], 0);
  EXPECT_EQ(std::accumulate(other.begin(), other.end(), 0), other[2]);

  // A range of verses 2-4 is one run of three verses; past the table nothing.
  fResults.fVerseRanges->AddRange(kCompareFirstVerse + 1, kCompareFirstVerse + 3);
  fResults.fVerseRanges->AddRange(1000, 1005);
  fResults.fExplicitRanges = true;
  ComputeAlongText(*fGraph, changed, redo, options);
  ASSERT_EQ(points.fNumWordGroups, 1);
  EXPECT_EQ(CompareValues(points, 2)[1], other[2]);

  // Without a module there is nothing to compare: no plots.
  fGraph->fModule = nullptr;
  ComputeAlongText(*fGraph, changed, redo, options);
  EXPECT_FALSE(changed);
  EXPECT_EQ(points.fNumPlots, 0);
}

}  // namespace
