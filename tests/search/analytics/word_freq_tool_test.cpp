// The word-frequency table of a tool keyed to Bible verses: rows by the
// books its articles stand for, hits placed by their article's verse, article
// ranges, and a range whose articles skip books.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "foundation/typed_arrays.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/tools/tool_refs.h"
#include "search/analytics/search_results.h"
#include "search/analytics/word_freq_doc.h"
#include "search/analytics/word_freq_table.h"
#include "settings/records/analysis_display_rec.h"
#include "support/temp_path_override.h"
#include "windows/search/hit_list.h"
#include "windows/tools/helps_search_doc.h"

using namespace panetest;

namespace {

// Four books of one chapter of two verses. Articles 1 and 2 stand for
// Genesis 1:1 and 1:2, articles 3 and 4 for Numbers 1:1 and 1:2: Exodus and
// Leviticus have no article.
TToolFileSpec SkippingTool(bool withVerses) {
  TToolFileSpec spec;
  spec.language = 3;
  spec.positionsPerArticle = 1000;
  if (withVerses) {
    spec.versification = {{2}, {2}, {2}, {2}};
    spec.bookNames = {"Genesis", "Exodus", "Leviticus", "Numbers"};
  }
  spec.fields = {{"Scripture", -1, {}, {{1, 1}, {1, 2}, {4, 1}, {4, 2}}, {}}};
  spec.articleTitle = {1, 2, 3, 4};
  spec.articleStart = {1, 2, 3, 4};
  spec.entryWordTotals = {3, 6, 9, 12};
  return spec;
}

struct TRow {
  std::string name;
  int32_t hits, words, verses;
  bool operator==(const TRow&) const = default;
};

void PrintTo(const TRow& row, std::ostream* os) {
  *os << row.name << " " << row.hits << "/" << row.words << "/" << row.verses;
}

class WordFreqTool : public PaneTest {
 protected:
  std::unique_ptr<THelpsVersion> OpenTool(bool withVerses) {
    const std::string path = fTemp.Path() + (withVerses ? "Keyed.tool" : "Plain.tool");
    EXPECT_TRUE(WriteToolFile(SkippingTool(withVerses)).WriteFile(path));
    bool err = false;
    std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
    EXPECT_FALSE(err);
    return tool;
  }

  static std::vector<TRow> Rows(const TTableArray& table) {
    std::vector<TRow> rows;
    for (int32_t n = 1; n <= table.Count(); ++n) {
      const TTableRec* r = table.Row(n);
      rows.push_back({r->fName, r->fHits, r->fWords, r->fVerses});
    }
    return rows;
  }

  TTempPathOverride fTemp;
};

TEST_F(WordFreqTool, RowsFollowTheVersesOfTheArticlesThatHoldTheHits) {
  std::unique_ptr<THelpsVersion> tool = OpenTool(true);
  ASSERT_NE(tool, nullptr);
  // Positions 1003, 2001 and 2005 lie in Genesis (2001 twice counts once);
  // 4002 in Numbers.
  TSearchResults results;
  results.fHits = std::make_unique<TInt64Array>();
  for (int64_t p : {2001, 1003, 2001, 2005, 4002}) results.fHits->Add(p);
  results.fNHits = results.fHits->Count();

  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> articleRanges;
    int16_t sortMode;
    std::vector<TRow> rows;
  };
  const Case cases[] = {
      {"whole tool, text order", {}, 0,
       {{"Genesis", 3, 2, 2}, {"Exodus - Leviticus", 0, 4, 4}, {"Numbers", 1, 2, 2}}},
      // An equal key goes before the row it meets, so Leviticus precedes Exodus.
      {"by hits: every book keeps a row", {}, 3,
       {{"Genesis", 3, 2, 2}, {"Numbers", 1, 2, 2}, {"Leviticus", 0, 2, 2}, {"Exodus", 0, 2, 2}}},
      {"articles 3-4: Genesis hits lie outside", {{3, 4}}, 0, {{"Numbers", 1, 2, 2}}},
      {"article 2 alone", {{2, 2}}, 0, {{"Genesis", 2, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.articleRanges.empty()) {
      results.fToolFields.reset();
      results.fToolRangeCount = 0;
    } else {
      results.fToolFields = std::make_unique<TToolsRange>();
      for (const auto& [first, last] : c.articleRanges) results.fToolFields->AddRange(first, last);
      results.fToolRangeCount = results.fToolFields->GetCount();
    }
    TWdFreqDisplayRec settings;
    settings.tablesortmode = c.sortMode;
    settings.nwddensity = 1000;
    TTableArray table;
    ASSERT_TRUE(ComputeWordFrequency(results, tool.get(), settings, false, nullptr, table));
    EXPECT_EQ(Rows(table), c.rows);
    // A tool's ratio is per a tenth of the density: 3 hits in 2 verses.
    if (c.sortMode == 0 && c.articleRanges.empty()) {
      EXPECT_FLOAT_EQ(table.Row(1)->fRatio, 150.0f);
    }
    table.FreeAll();
  }
}

// Books skipped by a range's articles are covered by the range: no record
// starts after it ends, and the word total takes no negative span.
TEST_F(WordFreqTool, ARangeThatSkipsBooksNeverMakesANegativeSpan) {
  std::unique_ptr<THelpsVersion> tool = OpenTool(true);
  ASSERT_NE(tool, nullptr);
  TToolsRange ranges;
  ranges.AddRange(2, 3);  // Genesis 1:2, then Numbers 1:1
  WdFreqWork work;
  InitToolRanges(work, *tool, &ranges);
  SplitToolRangesByBook(work);
  ASSERT_FALSE(work.fError);
  ASSERT_EQ(work.fRanges.size(), 1u);
  for (const TWdFreqRange& range : work.fRanges) EXPECT_LE(range.fStart, range.fEnd);
  EXPECT_EQ(work.fWordTotal, 6);  // Genesis 1:2 through Numbers 1:1

  TTableArray table;
  work.fBookLabel = WdFreqBookLabels(tool.get(), true);
  BuildToolTable(work, TWdFreqOptions{}, table);
  EXPECT_EQ(Rows(table), (std::vector<TRow>{{"Genesis - Numbers", 0, 6, 6}}));
  for (int32_t n = 1; n <= table.Count(); ++n) EXPECT_GE(table.Row(n)->fWords, 0);
  table.FreeAll();
}

TEST_F(WordFreqTool, AToolWithoutAVerseTableIsRefused) {
  std::unique_ptr<THelpsVersion> tool = OpenTool(false);
  ASSERT_NE(tool, nullptr);
  TSearchResults results;
  results.fHits = std::make_unique<TInt64Array>();
  results.fHits->Add(1003);
  results.fNHits = 1;
  TWdFreqDisplayRec settings;
  TTableArray table;
  EXPECT_FALSE(ComputeWordFrequency(results, tool.get(), settings, false, nullptr, table));
  EXPECT_EQ(table.Count(), 0);
}

// The window a tool search opens computes its rows from the search's hits.
TEST_F(WordFreqTool, TheWindowOfAToolSearchReportsItsBooks) {
  std::unique_ptr<THelpsVersion> tool = OpenTool(true);
  ASSERT_NE(tool, nullptr);
  auto search = std::make_unique<THelpsSearchDoc>(nullptr, kEntryTool, tool.get(), true, false, false, false, 1,
                                                  nullptr, nullptr);
  search->fRowsWithControls = false;
  ASSERT_NE(search->fStatInfo, nullptr);
  THitList& hits = *search->fHitList;
  if (hits.fPositions == nullptr) hits.fPositions = std::make_unique<TInt64Array>();
  for (int64_t p : {1003, 4002}) hits.fPositions->Add(p);
  hits.fCount = 2;
  {
    TWdFreqDoc doc(nullptr, search->fStatInfo.get(), nullptr, false);
    doc.BuildReport(false);
    EXPECT_EQ(Rows(*doc.fTable),
              (std::vector<TRow>{{"Genesis", 1, 2, 2}, {"Exodus - Leviticus", 0, 4, 4}, {"Numbers", 1, 2, 2}}));
    EXPECT_GT(doc.ParagraphCount(), 3);
  }
  search.reset();
}

// A commentary searched for real: the window's hit list holds its hits by
// display unit, and the table must still find their articles.
TToolFileSpec SearchedCommentary() {
  TToolFileSpec spec;
  spec.language = 3;
  spec.versification = {{2}, {2}, {2}, {2}};
  spec.bookNames = {"Genesis", "Exodus", "Leviticus", "Numbers"};
  spec.fields = {{"Scripture", -1, {}, {{1, 1}, {1, 2}, {4, 1}, {4, 2}}, {}},
                 {"English", 1, {"grace", "peace"}, {}, {{1001, 2001, 3001}, {1003, 4001}}}};
  spec.articleTitle = {1, 2, 3, 4};
  // The first article takes two units: units and articles part there.
  spec.articleStart = {1, 3, 4, 5};
  spec.entryWordTotals = {2, 3, 6, 10, 13};
  return spec;
}

TEST_F(WordFreqTool, TheTableOfARealToolSearchCountsItsHitsByBook) {
  const std::string path = fTemp.Path() + "Searched.tool";
  ASSERT_TRUE(WriteToolFile(SearchedCommentary()).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  auto search = std::make_unique<THelpsSearchDoc>(nullptr, kEntryTool, tool.get(), true, false, false, false, 1,
                                                  nullptr, nullptr);
  search->fRowsWithControls = false;
  search->SetSearchField(2, true);
  search->SetEntryBytes("grace", false);
  ASSERT_TRUE(search->RunToolSearch(false, false, nullptr));
  {
    TWdFreqDoc doc(nullptr, search->fStatInfo.get(), nullptr, false);
    doc.BuildReport(false);
    EXPECT_EQ(Rows(*doc.fTable),
              (std::vector<TRow>{{"Genesis", 2, 2, 2}, {"Exodus - Leviticus", 0, 4, 4}, {"Numbers", 1, 2, 2}}));
  }
  search.reset();
}

}  // namespace
