// The syntax-tree pane: text sizes on the size ladder, level spacing and the
// level scroll range, gloss lines, the tree's program link, and the word
// columns it reads up to the view's edge.

#include "panes/syntaxtree/syntax_tree_pane.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "foundation/text_sizes_colours.h"
#include "panes/core/pane_test_support.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/data/dialog_items.h"
#include "platform/data/style_records.h"
#include "platform/fonts/system_font.h"
#include "settings/texts/syntax_records.h"

namespace {

using panetest::PaneDocTest;

int32_t LadderSize(int32_t step) {
  int32_t size = 0;
  GetFontSizeForStep(step, size);
  return size;
}

TEST(SyntaxTreeSizes, ZoomStepsMoveAlongTheSizeLadderWithinItsSteps) {
  int32_t step21 = 0;
  GetStepForFontSize(21, step21);
  struct Case {
    int32_t base;
    int16_t zoom;
    int32_t want;
  } cases[] = {
      {21, 9, 21},                                      // step 9 keeps the language's size
      {21, 1, LadderSize(std::max(1, step21 - 8))},     // eight steps down
      {LadderSize(2), 1, LadderSize(1)},                // never below step 1
      {LadderSize(17), 16, LadderSize(19)},             // never above step 19
      {21, 0, 21},                                      // outside 1..16: no move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << " at " << c.zoom);
    EXPECT_EQ(SyntaxTextSizeForStep(c.base, c.zoom), c.want);
  }
  EXPECT_FLOAT_EQ(SyntaxScaleForStep(9), 1.0f);
}

TEST(SyntaxTreeSizes, LevelSpacingForTheViewsSize) {
  const double s = 1.5;
  struct Case {
    bool horizontal;
    int16_t kind, detail;
    int32_t width, height;
    double want;
  } cases[] = {
      {false, kSyntaxKindPlain, 0, 1000, 300, s * 41},  // 40, within 14..42, plus 1
      {false, kSyntaxKindPlain, 0, 200, 300, s * 15},   // 8 raised to 14
      {false, kSyntaxKindPlain, 0, 2000, 300, s * 43},  // 80 cut to 42
      {false, kSyntaxKindPlain, 1, 1000, 300, s * 31},
      {false, kSyntaxKindPlain, 2, 200, 300, s * 31},
      {false, kSyntaxKindFirstHebrew, 0, 1000, 300, s * 61},
      {true, kSyntaxKindPlain, 0, 1000, 500, s * 31},
      {true, kSyntaxKindPlain, 0, 1000, 100, s * 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.horizontal << " " << c.kind << " " << c.detail << " " << c.width);
    EXPECT_DOUBLE_EQ(SyntaxLevelSpacing(c.horizontal, c.kind, c.detail, c.width, c.height, s), c.want);
  }
}

TEST(SyntaxTreeSizes, LevelScrollRangeOnlyWhenTheTreeDoesNotFit) {
  // Vertical: 5 levels in 400 - 100 - 0 - 2 pixels fit at 59.6 each.
  EXPECT_EQ(SyntaxLevelScrollRange(false, 5, 42, 400, 300, 100, 0, 1.0), 0);
  EXPECT_EQ(SyntaxLevelScrollRange(false, 5, 70, 400, 300, 100, 0, 1.0), 52);  // 5 x (70 - 59.6)
  EXPECT_EQ(SyntaxLevelScrollRange(false, 0, 70, 10, 10, 0, 0, 1.0), 0);
  // Horizontal: (300 - 69) x 0.95 / 10 = 21.9 per level.
  EXPECT_EQ(SyntaxLevelScrollRange(true, 10, 31, 900, 300, 0, 0, 1.0), 91);
}

TEST(SyntaxTreeSizes, GlossLines) {
  struct Case {
    int16_t kind;
    int32_t width;
    int16_t want;
  } cases[] = {
      {kSyntaxKindPlain, 50, 1},          {kSyntaxKindPlain, 51, 2},
      {kSyntaxKindPlain, 500, 2},         {kSyntaxKindFirstHebrew, 120, 1},
      {kSyntaxKindFirstHebrew, 360, 3},   {kSyntaxKindFirstHebrew, 3600, 3},
      {kSyntaxKindSecondHebrew, 150, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.width);
    EXPECT_EQ(SyntaxGlossLineCount(c.kind, c.width, 10), c.want);
  }
}

TEST(SyntaxTreeSizes, GlossesAreCutAtBlanksAndHyphensNearEqualParts) {
  struct Case {
    const char* gloss;
    int16_t lines;
    int16_t made;
    std::vector<std::u16string> want;
  } cases[] = {
      {"in the beginning", 1, 1, {u"in the beginning"}},
      {"in the beginning", 2, 2, {u"in the", u"beginning"}},
      {"son-of-man", 2, 2, {u"son-of-", u"man"}},
      {"one two three four five six", 3, 3, {u"one two", u"three four", u"five six"}},
      {"he -- said", 2, 1, {u"he -- said"}},  // not cut
      {"unbroken", 2, 1, {u"unbroken"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gloss);
    std::array<std::u16string, 3> out;
    std::u16string gloss;
    for (const char* p = c.gloss; *p != 0; ++p) gloss += static_cast<char16_t>(*p);
    EXPECT_EQ(SplitSyntaxGloss(gloss, c.lines, out), c.made);
    for (size_t n = 0; n < c.want.size(); ++n) EXPECT_EQ(out[n], c.want[n]) << n;
  }
}

TEST(SyntaxTreeSizes, TheRunEndsWithTheBookOrItsRange) {
  // Books end at verses 100, 150 and 400; a range is (first book, count) and
  // holds the books after its first one.
  const std::vector<int32_t> books = {100, 150, 400};
  using Ranges = std::vector<std::pair<int32_t, int32_t>>;
  struct Case {
    const char* what;
    Ranges ranges;
    int32_t current, want;
  } cases[] = {
      {"no range", {}, 10, 100},
      {"a range over books 1 and 2", {{0, 2}}, 10, 150},
      {"near the end, the next book is covered", {{0, 1}, {1, 1}}, 90, 150},
      {"far from the end", {{0, 1}, {1, 1}}, 50, 100},
      {"near the end, the next book is not covered", {{0, 1}}, 140, 150},
      {"a range past the text's last book", {{2, 5}}, 390, 400},
      {"the last book", {{0, 3}}, 395, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SyntaxRunEndVerse(books, c.ranges, c.current), c.want);
  }
}

TEST(SyntaxTreeSizes, ProgramLinkOfTheTree) {
  EXPECT_EQ(SyntaxLinkText(true, "https://host", "open", "syntax", "Old Syntax", "Gen 1:1"),
            "quorva://open/syntax?Old_Syntax#Gen_1:1");
  EXPECT_EQ(SyntaxLinkText(false, "https://host", "open", "syntax", "OS", ""), "https://host/link/open/syntax?OS");
}

class SyntaxTreePaneTest : public PaneDocTest {};

TEST_F(SyntaxTreePaneTest, LinkFragmentIsOneLinkInTheInterfaceFont) {
  SetText(10620, 6, "study");
  SetText(10620, 14, "database");
  const bool saved = GetBoolSetting(kSettingExportAsQuorva);
  SetBoolSetting(kSettingExportAsQuorva, true, true);
  TSingleVerse fragment;
  MakeSyntaxLink(nullptr, "Gen 1:1", fragment);
  SetBoolSetting(kSettingExportAsQuorva, saved, true);
  EXPECT_EQ(fragment.Text(), "quorva://study/database?#Gen_1:1");
  ASSERT_EQ(fragment.LinkCount(), 1);
  EXPECT_EQ(fragment.fLinkTargets[0], fragment.Text());
  ASSERT_GE(fragment.RunCount(), 1);
  std::string font;
  GetArialFontSpec(font);
  EXPECT_EQ(fragment.Run(1)->stFontName, font);
  EXPECT_EQ(fragment.Run(1)->stSize, 12);
}

TEST_F(SyntaxTreePaneTest, ColumnsToTheEdgeCountPastAWordOffsetOf32767) {
  auto* pane = new TSyntaxTreePane(fDoc.get());
  AppendSubModel(fDoc.get(), pane);
  pane->fContentRect = Rect{0, 0, 420, 300};
  struct Case {
    int32_t offset;
    int32_t want;
  } cases[] = {{0, (500 + 420) / 21 + 1}, {1000, (1000 + 420) / 21 + 1}, {40000, (40000 + 420) / 21 + 1}};
  for (const Case& c : cases) {
    pane->fVertOffset = c.offset;
    EXPECT_EQ(ColumnsToEdge(pane), c.want) << c.offset;
  }
  EXPECT_EQ(pane->GetPaneKind(), kSyntaxTreePane);
  struct Bar {
    int16_t item, kind;
  } bars[] = {{kSyntaxHorizBarItem, 1025}, {kSyntaxVertBarItem, 1026}};
  for (const Bar& b : bars) {
    std::unique_ptr<TControlItemInfo> info(pane->GetItemInfo(b.item));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetKind(), b.kind);
  }
  EXPECT_TRUE(pane->fNeedsRebuild);
  EXPECT_NEAR(pane->fCurveTable[0][0] + pane->fCurveTable[0][1] + pane->fCurveTable[0][2] + pane->fCurveTable[0][3],
              1.0, 1e-12);
  EXPECT_NEAR(pane->fCurveTable[9][3], 1000.0 / 1331.0, 1e-12);
}

TEST_F(SyntaxTreePaneTest, VerseStartWordsAndTheWordAxisOrigin) {
  auto* pane = new TSyntaxTreePane(fDoc.get());
  AppendSubModel(fDoc.get(), pane);
  for (int32_t verse : {5, 0, 0, 6, 0, 7}) {
    auto* node = new TSyntaxNode();
    node->fVerse = verse;
    pane->fTree.fWordNodes.Add(node);
  }
  EXPECT_EQ(FindVerseStartWord(pane, 0), 0);
  EXPECT_EQ(FindVerseStartWord(pane, 1), 3);
  EXPECT_EQ(FindVerseStartWord(pane, 2), 5);
  EXPECT_EQ(FindVerseStartWord(pane, 3), 6);
  // Vertical layout, 21-pixel columns from the top less half a column: the
  // verse whose first word lies at or above the point.
  const Rect view{0, 0, 400, 300};
  struct Case {
    int16_t v;
    int32_t verse;
  } cases[] = {{-10, 0}, {0, 5}, {57, 5}, {58, 6}, {99, 6}, {100, 7}, {390, 7}};
  for (const Case& c : cases) EXPECT_EQ(SyntaxVerseAtPoint(pane, view, false, Point{c.v, 10}), c.verse) << c.v;
  const TSyntaxTreeAxes axes = GetTreeAxes(pane, view, false, false);
  EXPECT_EQ(axes.start, -11);
  EXPECT_DOUBLE_EQ(axes.verticalStep, 21);
  pane->fVertOffset = 10;
  EXPECT_EQ(GetWordAxisOrigin(pane), -10);
  pane->VersesBefore() = 1;
  EXPECT_EQ(GetWordAxisOrigin(pane), -(3 * 21) - 10);
  pane->VersesBefore() = 0;
}

TEST_F(SyntaxTreePaneTest, TrackingKeepsTheLevelOffsetWithinItsRange) {
  auto* pane = new TSyntaxTreePane(fDoc.get());
  AppendSubModel(fDoc.get(), pane);
  pane->fHighExtent = 50;
  struct Case {
    int32_t delta, want;
    bool moved;
  } cases[] = {{-30, 30, true}, {-40, 50, true}, {-5, 50, false}, {20, 30, true}, {100, 0, true}, {10, 0, false}};
  for (const Case& c : cases) {
    int32_t verse = -1;
    EXPECT_EQ(TrackSyntaxTree(pane, c.delta, 0, false, verse), c.moved) << c.delta;
    EXPECT_EQ(pane->fHorizOffset, c.want) << c.delta;
    EXPECT_EQ(verse, 0);
  }
}

TEST_F(SyntaxTreePaneTest, NoDatabaseOrNoCurrentVerseBuildsNothing) {
  auto* pane = new TSyntaxTreePane(fDoc.get());
  AppendSubModel(fDoc.get(), pane);
  BuildSyntaxTree(pane);
  EXPECT_TRUE(pane->fNeedsRebuild) << "no text, no database: no build";
  EXPECT_EQ(pane->fTree.fWordNodes.Count(), 0);
  EXPECT_FALSE(pane->fTree.fHasSyntax);
}

}  // namespace
