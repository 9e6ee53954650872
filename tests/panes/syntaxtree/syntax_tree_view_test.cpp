// The drawing frame of a syntax-tree view: the scale of the size step, and
// where a node of a level and word position lands in each layout, mirrored
// for a right-to-left text.

#include "panes/syntaxtree/syntax_tree_view.h"

#include <gtest/gtest.h>

#include "panes/core/pane_test_support.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "settings/texts/syntax_records.h"

namespace {

class SyntaxTreeFrameTest : public panetest::PaneDocTest {
 protected:
  void SetUp() override {
    PaneDocTest::SetUp();
    fPane = std::make_unique<TSyntaxTreePane>(fDoc.get());
    fPane->fZoomStep = 9;
  }
  void TearDown() override {
    fPane.reset();
    PaneDocTest::TearDown();
  }
  std::unique_ptr<TSyntaxTreePane> fPane;
};

TEST_F(SyntaxTreeFrameTest, TheScaleIsTheStepsPointSizeOverStepNines) {
  const struct {
    int16_t step;
    double scale;
  } cases[] = {{9, 1.0}, {16, 60.0 / 21.0}, {1, 9.0 / 21.0}};
  for (const auto& c : cases) {
    fPane->fZoomStep = c.step;
    EXPECT_NEAR(MakeSyntaxTreeFrame(fPane.get(), Rect{0, 0, 300, 400}, false).scale, c.scale, 1e-5) << c.step;
  }
}

TEST_F(SyntaxTreeFrameTest, VerticalLayoutPutsWordsInAColumnAndLevelsLeftwards) {
  fPane->WidestLabel() = 40;
  fPane->fHorizOffset = 5;   // the level offset
  fPane->fVertOffset = 42;   // two words scrolled up
  const Rect tree{20, 16, 300, 381};
  const TSyntaxTreeFrame frame = MakeSyntaxTreeFrame(fPane.get(), tree, true);
  EXPECT_FALSE(frame.horizontal);
  EXPECT_DOUBLE_EQ(frame.wordStep, 21);
  // 4% of the 365 wide tree, rounded, plus one.
  EXPECT_DOUBLE_EQ(frame.levelStep, 16);
  // top - round(21 / 2) less the scroll: halves round away from zero.
  EXPECT_EQ(frame.origin, 20 - 11 - 42);
  EXPECT_EQ(frame.wordColumn, 381 - 1 - 40 + 5);
  const Point p = frame.NodePoint(2, 3);
  EXPECT_EQ(p.v, frame.origin + 63);
  EXPECT_EQ(p.h, frame.wordColumn - 32);
  // The writing direction does not turn a column round.
  const Point same = MakeSyntaxTreeFrame(fPane.get(), tree, false).NodePoint(2, 3);
  EXPECT_EQ(same.h, p.h);
  EXPECT_EQ(same.v, p.v);
}

TEST_F(SyntaxTreeFrameTest, HorizontalLayoutRunsWordsAlongTheBottomAndMirrorsForRightToLeft) {
  fPane->fHorizontal = true;
  const Rect tree{0, 0, 200, 400};
  const TSyntaxTreeFrame ltr = MakeSyntaxTreeFrame(fPane.get(), tree, false);
  EXPECT_TRUE(ltr.horizontal);
  EXPECT_DOUBLE_EQ(ltr.wordStep, 42);  // the row height doubled
  EXPECT_DOUBLE_EQ(ltr.levelStep, 15);  // 6% of 200 is under 14
  EXPECT_EQ(ltr.y0, 200 - 30);
  const Point a = ltr.NodePoint(1, 2);
  EXPECT_EQ(a.h, -21 + 84);
  EXPECT_EQ(a.v, 170 - 15);

  const TSyntaxTreeFrame rtl = MakeSyntaxTreeFrame(fPane.get(), tree, true);
  EXPECT_EQ(rtl.direction, -1);
  const Point b = rtl.NodePoint(1, 2);
  EXPECT_EQ(b.h, 417 + 21 - 84);
  EXPECT_EQ(b.v, a.v);
  EXPECT_GT(rtl.NodePoint(0, 1).h, rtl.NodePoint(0, 2).h) << "later words stand further left";

  // A level offset moves the levels down; a stacked document starts the
  // word axis 135 further left.
  fPane->fHorizOffset = 10;
  fDoc->fStackedPanes = true;
  const TSyntaxTreeFrame moved = MakeSyntaxTreeFrame(fPane.get(), tree, false);
  EXPECT_EQ(moved.y0, ltr.y0 + 10);
  EXPECT_EQ(moved.x0, ltr.x0 - 135);
}

}  // namespace
