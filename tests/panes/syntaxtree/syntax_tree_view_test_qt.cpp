// A syntax-tree view drawn into a picture with real fonts: the tree of a
// written database shows in both layouts, and a verse without syntax leaves
// only the pane's background.

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "panes/syntaxtree/syntax_tree_view.h"
#include "panes/menu/pane_context_menu.h"
#include "platform/drawing/painter_device_qt.h"
#include "platform/drawing/path.h"
#include "platform/drawing/path_qt.h"
#include "platform/services/clipboard.h"
#include "platform/services/clipboard_qt.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"
#include "panes/core/view_picture_qt.h"
#include "syntax_tree_db_fixture.h"

namespace {

class TTestSyntaxTreeView : public TSyntaxTreePaneView {
 public:
  using TSyntaxTreePaneView::TSyntaxTreePaneView;
  using TSyntaxTreePaneView::SetOwnRender;
};

class SyntaxTreeViewQtTest : public SyntaxTreeBuildTest {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
  void TearDown() override {
    fView.reset();
    SyntaxTreeBuildTest::TearDown();
  }
  void MakeView(TSyntaxTreePane* pane) {
    fPane = pane;
    fView = std::make_unique<TTestSyntaxTreeView>(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 300, 400}, pane);
  }
  QImage Drawn() { return panetest::DrawViewPicture(*fView, *fPane, QSize(400, 300)); }
  // Pixels inside the tree rectangle that differ from its top-left one.
  int Ink(const QImage& image) {
    const Rect& r = fView->fTreeRect;
    const QColor ground = image.pixelColor(r.left + 1, r.top + 1);
    int count = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, image.height()); ++y)
      for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, image.width()); ++x)
        if (image.pixelColor(x, y) != ground) ++count;
    return count;
  }

  TSyntaxTreePane* fPane = nullptr;
  std::unique_ptr<TTestSyntaxTreeView> fView;
};

TEST_F(SyntaxTreeViewQtTest, TheTreeIsDrawnInBothLayouts) {
  AddDatabase(0, "Plain", {{"[N[S", "][P", ""}, {"", "][V"}, {"[N"}, {"[N"}, {"[N"}});
  MakeView(MakePane(1));
  const QImage vertical = Drawn();
  ASSERT_TRUE(fPane->fTree.fHasSyntax);
  EXPECT_LT(fView->fTreeRect.right, 400) << "narrowed by the pane's content area";
  const int verticalInk = Ink(vertical);
  EXPECT_GT(verticalInk, 0);

  fPane->fHorizontal = true;
  fPane->fNeedsLayout = true;
  const QImage horizontal = Drawn();
  const int horizontalInk = Ink(horizontal);
  EXPECT_GT(horizontalInk, 0);
  EXPECT_NE(horizontal, vertical);
}

TEST_F(SyntaxTreeViewQtTest, WithoutSyntaxOnlyTheBackgroundIsDrawn) {
  AddDatabase(0, "Plain", {{"", "", ""}, {"", ""}});
  MakeView(MakePane(1));
  const QImage image = Drawn();
  EXPECT_FALSE(fPane->fTree.fHasSyntax);
  EXPECT_EQ(Ink(image), 0);
}

TEST_F(SyntaxTreeViewQtTest, AnotherPaneZoomedLeavesThePictureUntouched) {
  AddDatabase(0, "Plain", {{"[N[S", "][P", ""}, {"", "][V"}});
  MakeView(MakePane(1));
  fDoc->fZoomed = MakePane(1);
  const QImage image = Drawn();
  EXPECT_FALSE(fPane->fTree.fHasSyntax) << "the tree is not built while hidden";
  int drawnPixels = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) ++drawnPixels;
  EXPECT_EQ(drawnPixels, 0);
  fDoc->fZoomed = nullptr;
}

// A sub-letter arc goes from -190 to 10 degrees: 200 degrees counter-clockwise,
// round the bottom of its square.
TEST(SyntaxArcTest, SubLetterArcsRunRoundTheBottomOfTheirSquare) {
  TPath path;
  path.AddArc(Rect{0, 0, 100, 100}, false, -190, 10);
  const QPainterPath drawn = ToPainterPath(path.Shape());
  const QPointF start = drawn.pointAtPercent(0), middle = drawn.pointAtPercent(0.5), end = drawn.pointAtPercent(1);
  EXPECT_NEAR(middle.x(), 50, 1);
  EXPECT_NEAR(middle.y(), 100, 1) << "through the bottom";
  EXPECT_LT(start.x(), 2);
  EXPECT_NEAR(start.y(), 50 - 50 * std::sin(10 * M_PI / 180), 1) << "a little above the left side's middle";
  EXPECT_GT(end.x(), 98);
  EXPECT_NEAR(end.y(), start.y(), 1);
}

// The sentence items' lines with hidden colours: dashes of 5 and gaps of 4.
TEST(SyntaxDashTest, TheDashedPenIsFiveOnFourOff) {
  TPainterStyle style;
  TPenSpec spec;
  spec.dash = EStrokeDash::kDashed;
  const QPen pen = style.Pen(spec);
  EXPECT_EQ(pen.style(), Qt::CustomDashLine);
  EXPECT_EQ(pen.dashPattern(), (QList<qreal>{5, 4}));
}

TEST_F(SyntaxTreeViewQtTest, TheMenusCopyItemPutsTheTreesLinkOnTheClipboard) {
  AddDatabase(0, "Plain", {{"[N[S", "][P", ""}, {"", "][V"}});
  MakeView(MakePane(1));
  Drawn();
  InstallQtClipboard();
  RegisterClipboardFormats();
  QGuiApplication::clipboard()->clear();
  fView->fMenuPoint = Point{40, 300};
  fView->DoContextMenuCommand(kPaneContextMenu, 2, Point{}, 0, nullptr, nullptr, nullptr);
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains("?Plain#")) << copied.toStdString();
  QGuiApplication::clipboard()->clear();
  SetClipboardAccess(nullptr);
}

}  // namespace
