#include "windows/tools/contents_browser_data.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "modules/tools/contents_index.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "support/temp_path_override.h"

namespace {

// A handbook: level-0 articles grouped by initial letter, each with a
// subtree of levels 1-3, some deeper articles untitled.
struct THandbook {
  std::vector<std::string> titles;  // "" = untitled
  std::vector<int16_t> levels;
};

THandbook MakeHandbook(uint32_t seed, int lettersCount) {
  std::mt19937 random(seed);
  THandbook book;
  for (int letter = 0; letter < lettersCount; ++letter) {
    for (int top = 0; top < 2; ++top) {
      book.titles.push_back(std::string(1, static_cast<char>('A' + letter)) + static_cast<char>('a' + top) + "top");
      book.levels.push_back(0);
      int16_t level = 0;
      const int subs = static_cast<int>(random() % 6);
      for (int s = 0; s < subs; ++s) {
        // The next article sits at most one level deeper.
        level = static_cast<int16_t>(1 + random() % std::min<int>(3, level + 1));
        const bool untitled = level > 1 && random() % 4 == 0;
        book.titles.push_back(untitled ? "" : "part " + std::to_string(book.titles.size() + 1));
        book.levels.push_back(level);
      }
    }
  }
  return book;
}

std::unique_ptr<THelpsVersion> WriteHandbook(const THandbook& book, const std::string& path) {
  TToolFileSpec spec;
  spec.language = 1;
  spec.flags = (1 << 13) | (1 << 1);
  spec.fields = {{"Titles", 1, {"x"}, {}, {}}};
  for (size_t n = 0; n < book.titles.size(); ++n) {
    if (book.titles[n].empty()) {
      spec.articleTitle.push_back(0);
    } else {
      spec.titles.push_back(book.titles[n]);
      spec.articleTitle.push_back(static_cast<int32_t>(spec.titles.size()));
    }
    spec.articleStart.push_back(static_cast<int32_t>(n + 1));
    spec.entryWordTotals.push_back(static_cast<int32_t>(n + 1));
  }
  spec.articleLevels = book.levels;
  if (!WriteToolFile(spec).WriteFile(path)) return nullptr;
  bool err = false;
  auto tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  if (err) return nullptr;
  return tool;
}

// The browser as a plain list of visible rows, opened by the rules written
// out directly for a grouped (non-flat) tool with a level table.
struct TPlainRow {
  int level = 0;
  int32_t article = 0;
  bool hasChildren = false;
};

class TPlainRows {
 public:
  TPlainRows(const THandbook& book, TToolsIndex* index) : fBook(book), fIndex(index) {
    for (int32_t p = 1; p <= index->GetCount(); ++p) fRows.push_back({0, index->GetArticle(p), true});
  }
  int32_t Articles() const { return static_cast<int32_t>(fBook.titles.size()); }
  int Level(int32_t article) const { return fBook.levels[static_cast<size_t>(article - 1)]; }
  bool Expanded(size_t r) const { return r + 1 < fRows.size() && fRows[r + 1].level > fRows[r].level; }
  void Toggle(size_t r) {
    if (Expanded(r)) {
      size_t e = r + 1;
      while (e < fRows.size() && fRows[e].level > fRows[r].level) ++e;
      fRows.erase(fRows.begin() + static_cast<ptrdiff_t>(r + 1), fRows.begin() + static_cast<ptrdiff_t>(e));
      return;
    }
    const int level = fRows[r].level;
    const int32_t end = r + 1 < fRows.size() ? fRows[r + 1].article : Articles() + 1;
    const int32_t first = fRows[r].article + (level > 0 ? 1 : 0);
    std::vector<TPlainRow> children;
    bool deeperSeen = false;
    for (int32_t j = first; j < end; ++j) {
      if (Level(j) > level) {
        deeperSeen = true;
        if (!children.empty()) children.back().hasChildren = true;
        continue;
      }
      if (fBook.titles[static_cast<size_t>(j - 1)].empty()) {
        deeperSeen = true;
        continue;
      }
      children.push_back({level + 1, j, false});
    }
    if (!deeperSeen) {  // consecutive articles, none opens
      children.clear();
      for (int32_t j = first; j < end; ++j) children.push_back({level + 1, j, false});
    }
    fRows.insert(fRows.begin() + static_cast<ptrdiff_t>(r + 1), children.begin(), children.end());
  }
  std::vector<TPlainRow> fRows;

 private:
  const THandbook& fBook;
  TToolsIndex* fIndex;
};

void ExpectSameRows(const TBrowserData& data, const TPlainRows& plain) {
  ASSERT_EQ(data.GetNumRows(), static_cast<int32_t>(plain.fRows.size()));
  int32_t runNumber = 0;
  TBrowserDataRec* run = nullptr;
  for (int32_t row = 1; row <= data.GetNumRows(); ++row) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(data.FindRun(row, runNumber, run));
    const TPlainRow& want = plain.fRows[static_cast<size_t>(row - 1)];
    EXPECT_EQ(run->fLevel, want.level);
    EXPECT_EQ(data.GetRowArticle(row, run), want.article);
    EXPECT_EQ(data.HasChildren(row, runNumber, run), want.hasChildren);
    EXPECT_EQ(data.IsExpanded(row), plain.Expanded(static_cast<size_t>(row - 1)));
  }
  // Runs follow each other without gaps, and two neighbours never share a level.
  for (int32_t n = 2; n <= data.GetNumRuns(); ++n) {
    EXPECT_EQ(data.GetRun(n)->fDisplayStart, data.GetRun(n - 1)->fDisplayStart + data.GetRun(n - 1)->fNumItems);
    EXPECT_NE(data.GetRun(n)->fLevel, data.GetRun(n - 1)->fLevel);
    EXPECT_GT(data.GetRun(n)->fNumItems, 0);
  }
}

class ContentsBrowserDataTest : public ::testing::Test {
 protected:
  TTempPathOverride fTemp;
};

TEST_F(ContentsBrowserDataTest, RandomOpeningAndClosingMatchesAPlainListOfRows) {
  for (uint32_t seed : {1u, 7u, 23u}) {
    SCOPED_TRACE(seed);
    const THandbook book = MakeHandbook(seed, 5);
    auto tool = WriteHandbook(book, fTemp.Path() + "Handbook" + std::to_string(seed) + ".tool");
    ASSERT_NE(tool, nullptr);
    TBrowserData data(tool.get());
    ASSERT_FALSE(data.IsFlat());
    TPlainRows plain(book, tool->fContentsIndex.get());
    ASSERT_EQ(data.GetNumIndexPoints(), 5);  // one per letter
    ExpectSameRows(data, plain);
    std::mt19937 random(seed);
    for (int step = 0; step < 300 && !HasFailure(); ++step) {
      std::vector<size_t> openable;
      for (size_t r = 0; r < plain.fRows.size(); ++r)
        if (plain.fRows[r].hasChildren) openable.push_back(r);
      ASSERT_FALSE(openable.empty());
      const size_t r = openable[random() % openable.size()];
      data.ToggleRow(static_cast<int32_t>(r + 1), 0);
      plain.Toggle(r);
      ExpectSameRows(data, plain);
    }
  }
}

TEST_F(ContentsBrowserDataTest, ClosingAMiddleRowMergesItsRunBackAsItWas) {
  const THandbook book = MakeHandbook(5, 3);
  auto tool = WriteHandbook(book, fTemp.Path() + "Handbook.tool");
  ASSERT_NE(tool, nullptr);
  TBrowserData data(tool.get());
  data.ToggleRow(1, 1);  // open the first letter
  ASSERT_EQ(data.GetNumRuns(), 3);
  const std::unique_ptr<TBrowserDataRec> before = data.GetRun(2)->Clone();
  // Open the first child, then its first opened grandchild, and close the child.
  data.ToggleRow(2, 2);
  int32_t n = 0;
  TBrowserDataRec* run = nullptr;
  if (data.IsExpanded(2) && data.FindRun(3, n, run) && data.HasChildren(3, n, run)) data.ToggleRow(3, n);
  data.ToggleRow(2, 0);
  ASSERT_EQ(data.GetNumRuns(), 3);
  EXPECT_EQ(data.GetRun(2)->fNumItems, before->fNumItems);
  ASSERT_EQ(data.GetRun(2)->fSubTable != nullptr, before->fSubTable != nullptr);
  if (before->fSubTable) EXPECT_EQ(*data.GetRun(2)->fSubTable, *before->fSubTable);
  // The debug dump names each field.
  const std::u16string dump = data.GetRun(1)->ToUString(u"");
  EXPECT_NE(dump.find(u"fSubTable is NIL"), std::u16string::npos);
  EXPECT_NE(dump.find(u"fLevel: 0"), std::u16string::npos);
}

// A tool given by its facts: titles, optional levels, a verse-keyed kind,
// and a title read that fails from a given article on.
class TFactBrowserData : public TBrowserData {
 public:
  TFactBrowserData(std::vector<std::string> titles, std::vector<int32_t> points, bool verseKeyed,
                   std::vector<int32_t> levels = {}, bool flat = false)
      : fTitles(std::move(titles)), fPoints(std::move(points)), fLevels(std::move(levels)), fVerseKeyed(verseKeyed) {
    fFlat = flat;
    Reset();
  }
  int32_t fFailAt = 0;  // this article's title cannot be read

 protected:
  bool ReadTitle(int32_t article, std::string& title) const override {
    title.clear();
    if (article == fFailAt) return false;
    if (article < 1 || article > ArticleCount()) return true;
    title = fTitles[static_cast<size_t>(article - 1)];
    return true;
  }
  bool HasLevelTable() const override { return !fLevels.empty(); }
  int32_t ArticleLevel(int32_t article) const override {
    return article >= 1 && article <= static_cast<int32_t>(fLevels.size()) ? fLevels[static_cast<size_t>(article - 1)]
                                                                           : 0;
  }
  bool IsVerseKeyed() const override { return fVerseKeyed; }
  int32_t ArticleCount() const override { return static_cast<int32_t>(fTitles.size()); }
  int32_t IndexCount() const override { return static_cast<int32_t>(fPoints.size()); }
  int32_t IndexArticle(int32_t point) const override {
    return point >= 1 && point <= IndexCount() ? fPoints[static_cast<size_t>(point - 1)] : 0;
  }
  bool IndexLabel(int32_t, std::string& label) const override {
    label.clear();
    return false;
  }

 private:
  std::vector<std::string> fTitles;
  std::vector<int32_t> fPoints;
  std::vector<int32_t> fLevels;
  bool fVerseKeyed;
};

std::vector<std::string> Labels(const TBrowserData& data) {
  std::vector<std::string> labels;
  int32_t n = 0;
  TBrowserDataRec* run = nullptr;
  for (int32_t row = 1; row <= data.GetNumRows(); ++row) {
    std::string label;
    int32_t article = 0;
    data.GetRowLabel(row, n, label, run, article);
    labels.push_back(std::to_string(article) + ":" + label);
  }
  return labels;
}

const std::vector<std::string> kCommentary = {"Book 1:1-5", "Book 1:6-10", "Book 3:16-21", "Book 3:22",
                                              "Book 4:1",   "Other 1:1",   "Other 2:3"};

TEST_F(ContentsBrowserDataTest, AVerseKeyedToolOpensIntoChaptersAndChaptersIntoTheirArticles) {
  TFactBrowserData data(kCommentary, {1, 6}, true);
  EXPECT_EQ(Labels(data), (std::vector<std::string>{"1:Book 1:1-5", "6:Other 1:1"}));
  data.ToggleRow(1, 1);
  EXPECT_EQ(Labels(data), (std::vector<std::string>{"1:Book 1:1-5", "1:1", "3:3", "5:4", "6:Other 1:1"}));
  // Every chapter opens, into its consecutive articles with full titles.
  int32_t n = 0;
  TBrowserDataRec* run = nullptr;
  ASSERT_TRUE(data.FindRun(3, n, run));
  EXPECT_TRUE(data.HasChildren(3, n, run));
  data.ToggleRow(3, n);
  EXPECT_EQ(Labels(data), (std::vector<std::string>{"1:Book 1:1-5", "1:1", "3:3", "3:Book 3:16-21", "4:Book 3:22",
                                                    "5:4", "6:Other 1:1"}));
  // The articles a row stands for: chapter 3 runs from 3 up to 4 (before 5).
  n = 0;
  run = nullptr;
  ASSERT_TRUE(data.FindRun(3, n, run));
  EXPECT_EQ(data.GetRangeArticle(2, 3, run), 3);
  EXPECT_EQ(data.GetRangeArticle(3, 4, run), 5);  // past the run: the next chapter
  EXPECT_EQ(TBrowserData::ChapterKey("Book 3:16-21"), "3");
}

TEST_F(ContentsBrowserDataTest, AFailedTitleReadSizesTheRunToTheChaptersCollected) {
  TFactBrowserData data(kCommentary, {1, 6}, true);
  data.fFailAt = 4;
  data.ToggleRow(1, 1);
  // Rows 1:1 and 3:3, then the next index point: no row without an article.
  EXPECT_EQ(Labels(data), (std::vector<std::string>{"1:Book 1:1-5", "1:1", "3:3", "6:Other 1:1"}));
}

TEST_F(ContentsBrowserDataTest, BrokenLevelTablesKeepTheRowsConsistent) {
  struct Case {
    const char* name;
    std::vector<int32_t> levels;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"jump from 0 to 3", {0, 3, 3, 0, 1}, {"Aa", "x", "y", "Ab", "z"}},
      {"negative levels", {0, -2, 1, -1, 0}, {"Aa", "neg", "child", "", "Ab"}},
      {"all untitled", {0, 1, 1, 0}, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFactBrowserData data(c.titles, {1}, false, c.levels);
    std::mt19937 random(3);
    for (int step = 0; step < 60; ++step) {
      const int32_t rows = data.GetNumRows();
      ASSERT_GE(rows, 1);
      const int32_t row = 1 + static_cast<int32_t>(random() % static_cast<uint32_t>(rows));
      int32_t n = 0;
      TBrowserDataRec* run = nullptr;
      ASSERT_TRUE(data.FindRun(row, n, run));
      if (data.HasChildren(row, n, run)) data.ToggleRow(row, n);
      for (int32_t k = 1; k <= data.GetNumRuns(); ++k) {
        const TBrowserDataRec* r = data.GetRun(k);
        ASSERT_GT(r->fNumItems, 0);
        if (r->fSubTable) ASSERT_EQ(static_cast<int32_t>(r->fSubTable->size()), r->fNumItems);
        if (k > 1) ASSERT_NE(r->fLevel, data.GetRun(k - 1)->fLevel);
      }
      for (const std::string& label : Labels(data)) ASSERT_NE(label.substr(0, 2), "0:");
    }
  }
}

TEST_F(ContentsBrowserDataTest, AFlatTopRowOpensOnlyWhenArticlesLieBeforeTheNextOne) {
  // Flat index: every titled top-level article is a point; article 2 is a child of 1.
  TFactBrowserData data({"Aa", "child", "Ab", "Ac"}, {1, 3, 4}, false, {0, 1, 0, 0}, true);
  int32_t n = 0;
  TBrowserDataRec* run = nullptr;
  ASSERT_TRUE(data.FindRun(1, n, run));
  EXPECT_TRUE(data.HasChildren(1, n, run));
  EXPECT_FALSE(data.HasChildren(2, n, run));
  EXPECT_FALSE(data.HasChildren(3, n, run));
  data.ToggleRow(1, 1);
  // The child is stored at level 2.
  ASSERT_EQ(data.GetNumRuns(), 3);
  EXPECT_EQ(data.GetRun(2)->fLevel, 2);
  EXPECT_EQ(Labels(data), (std::vector<std::string>{"1:Aa", "2:child", "3:Ab", "4:Ac"}));
  data.ToggleRow(1, 1);
  EXPECT_EQ(data.GetNumRuns(), 1);
  EXPECT_EQ(data.GetNumRows(), 3);
}

}  // namespace
