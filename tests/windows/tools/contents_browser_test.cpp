// The contents browser's model: row geometry, the filter (word starts,
// folded accents, ancestors in article order), label measuring and the
// strip's widening.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "modules/tools/tool_refs.h"
#include "windows/tools/contents_browser.h"

namespace {

struct TArticle {
  std::string title;  // MacRoman
  int32_t level;
};

// A tool given as a list of articles and index points.
class TListedBrowserData : public TBrowserData {
 public:
  TListedBrowserData(std::vector<TArticle> articles, std::vector<int32_t> points, bool levels)
      : fArticles(std::move(articles)), fPoints(std::move(points)), fLevelTable(levels) {
    Reset();
  }

 protected:
  bool ReadTitle(int32_t article, std::string& title) const override {
    title.clear();
    if (article < 1 || article > ArticleCount()) return false;
    title = fArticles[static_cast<size_t>(article - 1)].title;
    return title != "<unreadable>";
  }
  bool HasLevelTable() const override { return fLevelTable; }
  int32_t ArticleLevel(int32_t article) const override {
    return article >= 1 && article <= ArticleCount() ? fArticles[static_cast<size_t>(article - 1)].level : 0;
  }
  bool IsVerseKeyed() const override { return false; }
  int32_t ArticleCount() const override { return static_cast<int32_t>(fArticles.size()); }
  int32_t IndexCount() const override { return static_cast<int32_t>(fPoints.size()); }
  int32_t IndexArticle(int32_t point) const override { return fPoints[static_cast<size_t>(point - 1)]; }
  bool IndexLabel(int32_t, std::string&) const override { return false; }
  bool HasUnicodeTitles() const override { return false; }

 private:
  std::vector<TArticle> fArticles;
  std::vector<int32_t> fPoints;
  bool fLevelTable;
};

// A surface with fixed metrics: 7 pixels per character.
class TFixedSurface : public TBrowserSurface {
 public:
  int32_t ListHeight() override { return 400; }
  int32_t LabelWidth(const std::string& label, int16_t, bool) override {
    ++fMeasured;
    return 7 * static_cast<int32_t>(label.size());
  }
  std::u16string FilterText() override { return fText; }
  void Rearrange() override { ++fRearranged; }
  std::u16string fText;
  int fMeasured = 0;
  int fRearranged = 0;
};

std::vector<int32_t> Rows(const TBrowser& browser) {
  std::vector<int32_t> articles;
  for (int32_t row = 1; row <= browser.GetRowCount(); ++row) {
    int32_t runNumber = 0, article = 0;
    bool whole = false, selected = false;
    std::string label;
    TBrowserDataRec* run = nullptr;
    browser.GetRowInfo(row, runNumber, whole, selected, label, run, article);
    articles.push_back(article);
  }
  return articles;
}

// A handbook: "ab" starts a word in 2, 5 and 7 (7 only once its accent is
// folded); 6 holds it inside a word.
std::vector<TArticle> Handbook() {
  return {{"Alpha", 0},         {"Abraham", 1},     {"Isaac", 0}, {"Jacob", 1},
          {"Stable (about)", 2}, {"Tabernacle", 0}, {"\x87" "bside", 0}, {"<unreadable>", 0}};
}

}  // namespace

TEST(ContentsBrowserModel, RowsLayOutByTheFontSizeWithAGapBeforeTopLevelRows) {
  std::vector<TArticle> articles;
  for (int i = 1; i <= 9; ++i) articles.push_back({"A" + std::to_string(i), 0});
  TFixedSurface surface;
  TBrowser browser(nullptr, 170, std::make_unique<TListedBrowserData>(articles, std::vector<int32_t>{1, 3, 5, 8}, false),
                   &surface);
  browser.ToggleAndRelayout(false, 3, false, 1);  // index point 3 opens into articles 5-7
  ASSERT_EQ(browser.GetRowCount(), 7);
  const std::vector<std::pair<int32_t, int32_t>> want = {{0, 30},    {30, 60},   {60, 90},  {90, 110},
                                                         {110, 130}, {130, 150}, {160, 190}};
  EXPECT_EQ(browser.fRowBounds, want);
  EXPECT_EQ(Rows(browser), (std::vector<int32_t>{1, 3, 5, 5, 6, 7, 8}));

  // A point in the 10-pixel gap belongs to the row after it; the triangle
  // column of a top-level row is the triangle.
  const Rect list{35, 0, 435, 153};
  int32_t row = 0;
  ASSERT_TRUE(browser.FindRowAt(list, row, Point{static_cast<int16_t>(35 + 155), 40}));
  EXPECT_EQ(row, 7);
  bool onTriangle = false;
  int32_t runNumber = 0;
  TBrowserDataRec* run = nullptr;
  EXPECT_TRUE(browser.HitTestRow(list, 1, onTriangle, runNumber, run, Point{45, 10}));
  EXPECT_TRUE(onTriangle);
}

TEST(ContentsBrowserModel, FilterListsWordStartsWithTheirAncestorsInArticleOrder) {
  TFixedSurface surface;
  TBrowser browser(nullptr, 170, std::make_unique<TListedBrowserData>(Handbook(), std::vector<int32_t>{1, 3, 6, 7}, true),
                   &surface);
  struct Case {
    std::u16string typed;
    std::vector<int32_t> rows;
  };
  const Case cases[] = {
      {u"ab", {1, 2, 3, 4, 5, 7}},      // 6 only inside a word; 8 cannot be read
      {u"AB", {1, 2, 3, 4, 5, 7}},      // case does not matter
      {u"\u00e1b", {1, 2, 3, 4, 5, 7}},  // typed accents fold like the titles'
      {u"jac", {3, 4}},
      {u"zz", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
    surface.fText = c.typed;
    browser.ApplyBrowserFilter();
    EXPECT_TRUE(browser.fFiltering);
    EXPECT_EQ(Rows(browser), c.rows);
  }
  // Ancestors listed only for their descendants are told apart by the match.
  surface.fText = u"ab";
  browser.ApplyBrowserFilter();
  EXPECT_FALSE(browser.LabelMatchesFilter("Isaac"));
  EXPECT_TRUE(browser.LabelMatchesFilter("\x87" "bside"));
  // Filtered rows sit at their article's level + 1 and show no triangle.
  EXPECT_EQ(browser.DisplayLevel(5), 3);
  EXPECT_FALSE(browser.RowHasChildren(1));
  // Emptying the field brings the rows back as they were.
  surface.fText.clear();
  browser.ApplyBrowserFilter();
  EXPECT_FALSE(browser.fFiltering);
  EXPECT_EQ(browser.GetRowCount(), 4);
}

TEST(ContentsBrowserModel, TheCurrentArticlesRowFollowsTheFilter) {
  TFixedSurface surface;
  TBrowser browser(nullptr, 170, std::make_unique<TListedBrowserData>(Handbook(), std::vector<int32_t>{1, 3, 6, 7}, true),
                   &surface);
  browser.SetCurrentArticle(3, true);
  ASSERT_EQ(browser.fCurrentRow, 2);
  struct Case {
    std::u16string typed;
    int32_t row;
  };
  const Case cases[] = {
      {u"ab", 3},   // listed 1, 2, 3, ...: Isaac is the third row
      {u"jac", 1},  // Isaac, Jacob
      {u"zz", 0},   // nothing listed
      {u"", 2},     // the rows as they were
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
    surface.fText = c.typed;
    browser.ApplyBrowserFilter();
    EXPECT_EQ(browser.fCurrentRow, c.row);
  }
}

TEST(ContentsBrowserModel, ChangingOnlyTheLanguageRunsTheFilterAgain) {
  TFixedSurface surface;
  TBrowser browser(nullptr, 170, std::make_unique<TListedBrowserData>(Handbook(), std::vector<int32_t>{1}, true),
                   &surface);
  surface.fText = u"ab";
  browser.ApplyBrowserFilter();
  browser.fFilteredArticles.clear();  // a stale list shows whether it was rebuilt
  browser.ApplyBrowserFilter();
  EXPECT_TRUE(browser.fFilteredArticles.empty());
  browser.fSearchLanguage = 2;
  browser.ApplyBrowserFilter();
  EXPECT_EQ(browser.fFilteredArticles.size(), 6u);
}

// The ancestors come from the last article seen at each level; they must be
// what walking back from every hit finds, also with jumps and bad levels.
TEST(ContentsBrowserModel, AncestorsMatchTheWalkBackOnRandomLevelTables) {
  std::mt19937 random(59);
  for (int round = 0; round < 40; ++round) {
    std::vector<TArticle> articles;
    const int count = 30 + static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      const int level = static_cast<int>(random() % 6) - 1;  // -1 .. 4, jumps allowed
      articles.push_back({random() % 3 == 0 ? "Ab" + std::to_string(i) : "Xy" + std::to_string(i), level});
    }
    // The walk back, hit by hit, as the rule states it.
    std::vector<int32_t> want;
    int32_t previous = -1;
    for (int32_t i = 1; i <= count; ++i) {
      const int32_t level = articles[static_cast<size_t>(i - 1)].level;
      if (level < previous) previous = -1;
      if (articles[static_cast<size_t>(i - 1)].title.rfind("Ab", 0) != 0) continue;
      if (std::find(want.begin(), want.end(), i) == want.end()) want.push_back(i);
      if (level == previous) continue;
      previous = level;
      int32_t up = level;
      for (int32_t k = i - 1; k >= 1 && up > 0; --k) {
        if (articles[static_cast<size_t>(k - 1)].level + 1 == up) {
          --up;
          if (std::find(want.begin(), want.end(), k) == want.end()) want.push_back(k);
        }
      }
    }
    std::sort(want.begin(), want.end());
    TFixedSurface surface;
    surface.fText = u"ab";
    TBrowser browser(nullptr, 170, std::make_unique<TListedBrowserData>(articles, std::vector<int32_t>{1}, true),
                     &surface);
    browser.ApplyBrowserFilter();
    ASSERT_EQ(browser.fFilteredArticles, want) << "round " << round;
  }
}

TEST(ContentsBrowserModel, WideningMeasuresEachLabelOnceAndNarrowsBackByAHundred) {
  TFixedSurface surface;
  std::vector<TArticle> articles = {{"Short", 0}, {"A title far too long for the strip", 0}, {"End", 0}};
  TBrowser browser(nullptr, 170, std::make_unique<TListedBrowserData>(articles, std::vector<int32_t>{1, 2, 3}, true),
                   &surface);
  EXPECT_TRUE(browser.NeedsMoreWidth());
  EXPECT_TRUE(browser.NeedsMoreWidth());
  EXPECT_EQ(surface.fMeasured, 2) << "labels are measured once per layout";

  const Point inside{100, 60}, outside{100, 400};
  browser.AutoWiden(false, inside);
  EXPECT_TRUE(browser.fWide);
  EXPECT_EQ(browser.fWidth, 270);
  browser.AutoWiden(false, Point{100, 250});  // within the widened strip
  EXPECT_EQ(browser.fWidth, 270);
  browser.AutoWiden(false, outside);
  EXPECT_FALSE(browser.fWide);
  EXPECT_EQ(browser.fWidth, 170);
  EXPECT_EQ(surface.fRearranged, 2);

  // Labels that fit never widen the strip.
  std::vector<TArticle> fitting = {{"One", 0}, {"Two", 0}};
  TBrowser narrow(nullptr, 170, std::make_unique<TListedBrowserData>(fitting, std::vector<int32_t>{1, 2}, true),
                  &surface);
  narrow.AutoWiden(false, inside);
  EXPECT_FALSE(narrow.fWide);
  EXPECT_EQ(narrow.fWidth, 170);
}

TEST(ContentsBrowserModel, RangeSelectionReplacesOrToggles) {
  TFixedSurface surface;
  TBrowser browser(nullptr, 170, std::make_unique<TListedBrowserData>(Handbook(), std::vector<int32_t>{1, 3, 6, 7}, true),
                   &surface);
  TToolsRange* ranges = browser.Ranges();
  browser.SelectArticleRange(1, 1, false, 2);
  browser.SelectArticleRange(2, 3, false, 5);
  ASSERT_EQ(ranges->GetCount(), 1);
  browser.SelectArticleRange(4, 7, true, 7);
  EXPECT_EQ(ranges->GetCount(), 2);
  browser.SelectArticleRange(4, 7, true, 7);
  EXPECT_EQ(ranges->GetCount(), 1);
  int32_t first = 0, last = 0;
  ranges->GetRange(1, first, last);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 5);
  // Row 2 (index point at article 3, up to 5) lies wholly inside.
  int32_t runNumber = 0, article = 0;
  bool whole = false, selected = false;
  std::string label;
  TBrowserDataRec* run = nullptr;
  browser.GetRowInfo(2, runNumber, whole, selected, label, run, article);
  EXPECT_TRUE(selected);
  EXPECT_TRUE(whole);
}

TEST(ContentsBrowserModel, ScrollingStaysInRangeAndANewToolStartsAtTheTop) {
  std::vector<TArticle> articles;
  for (int i = 1; i <= 60; ++i) articles.push_back({"Title " + std::to_string(i), 0});
  std::vector<int32_t> points;
  for (int i = 1; i <= 60; ++i) points.push_back(i);
  TFixedSurface surface;  // 400 pixels of list: 60 rows of 30 overflow by 1400
  TBrowser browser(nullptr, 170, std::make_unique<TListedBrowserData>(articles, points, false), &surface);
  EXPECT_EQ(browser.ScrollMaximum(), 1400 / 16 + 1);
  browser.ScrollBy(-16);
  EXPECT_EQ(browser.fScrollPos, 0);
  browser.ScrollBy(100000);
  EXPECT_EQ(browser.fScrollPos, browser.ScrollMaximum() * 16);
  // A step up that would leave less than a step above the top goes to the top.
  browser.fScrollPos = 20;
  browser.ScrollBy(-16);
  EXPECT_EQ(browser.fScrollPos, 0);

  // The current article's row keeps two rows of context and moves to the middle.
  browser.SetCurrentArticle(40, true);
  EXPECT_EQ(browser.fCurrentRow, 40);
  browser.EnsureRowVisible(40);
  EXPECT_LE(browser.fScrollPos, browser.RowTop(38));
  EXPECT_GE(browser.fScrollPos + 400, browser.RowBottom(42));

  browser.ReloadForTool(true);
  EXPECT_EQ(browser.fScrollPos, 0);
  EXPECT_EQ(browser.fCurrentArticle, 0);
  EXPECT_EQ(browser.fCurrentRow, 0);
}
