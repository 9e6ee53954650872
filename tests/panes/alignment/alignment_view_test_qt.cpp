// The alignment pane's view drawn into a picture with real fonts: the pane
// fills its verse from the document's reference list, the row labels stand
// at the left, or at the right for a right-to-left main text, and a selected
// piece gets the selection colour.

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "alignment_fixture.h"
#include "modules/text/ref_list.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/alignment/alignment_view.h"
#include "panes/core/pane_test_support.h"
#include "panes/core/view_picture_qt.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"
#include "platform/drawing/rgb_colour_ops.h"
#include "platform/windows/view.h"
#include "support/temp_path_override.h"

namespace {

using aligntest::kFirstVerse;

class TRefListDoc : public panetest::TTestPaneDoc {
 public:
  TObj* GetRefList() override { return static_cast<TProtoModuleDependant*>(fList.get()); }
  std::unique_ptr<TProtoRefList> fList;
};

// Laid out for a view 800 wide.
class TWideAlignmentPane : public TAlignmentPane {
 public:
  using TAlignmentPane::TAlignmentPane;
  Rect LayoutBounds() override { return Rect{0, 0, 300, 800}; }
};

class TTestAlignmentView : public TAlignmentPaneView {
 public:
  using TAlignmentPaneView::TAlignmentPaneView;
  using TAlignmentPaneView::SetOwnRender;
};

class AlignmentViewQtTest : public panetest::PaneTest {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
  }
  void SetUp() override {
    PaneTest::SetUp();
    fTexts = std::make_unique<aligntest::TInstalledTexts>(fTemp.Path());
    fA = fTexts->Install(aligntest::TextSpec("ATX", {{"be", "reshit ", "bara ", "elohim "}}));
    fB = fTexts->Install(aligntest::TextSpec("BTX", {{"in ", "the ", "beginning ", "God ", "created "}}));
    TWordMapSpec spec;
    spec.texts = {{"ATX", {{kFirstVerse, {1, 3, 5, 4}, {1, 3, 5, 4}}}, {{1, "Genesis"}}},
                  {"BTX", {{kFirstVerse, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}}, {{1, "Genesis"}}}};
    fMap = fTexts->OpenMap(spec);
    ASSERT_NE(fMap, nullptr);
    fDoc = std::make_unique<TRefListDoc>();
    fDoc->fList = std::make_unique<TProtoRefList>(fA, true);
    fDoc->fList->SetItems({kFirstVerse});
    fPane = std::make_unique<TWideAlignmentPane>(fDoc.get());
    fPane->fWordMaps = {fMap};
    fPane->fMainText = fA;
    fPane->fTexts = {fA, fB};
    fView = std::make_unique<TTestAlignmentView>(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 300, 800},
                                                 fPane.get());
  }
  void TearDown() override {
    fView.reset();
    fPane.reset();
    fDoc.reset();
    fMap.reset();
    fTexts.reset();
    PaneTest::TearDown();
  }
  // The view drawn into a fresh white picture.
  QImage Drawn() { return panetest::DrawViewPicture(*fView, *fPane, QSize(800, 300)); }
  static int Ink(const QImage& image, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (image.pixelColor(x, y) != QColor(Qt::white)) ++count;
    return count;
  }

  TTempPathOverride fTemp;
  std::unique_ptr<aligntest::TInstalledTexts> fTexts;
  TVersion *fA = nullptr, *fB = nullptr;
  std::shared_ptr<TWordMap> fMap;
  std::unique_ptr<TRefListDoc> fDoc;
  std::unique_ptr<TWideAlignmentPane> fPane;
  std::unique_ptr<TTestAlignmentView> fView;
};

TEST_F(AlignmentViewQtTest, TheVerseIsDrawnWithItsRowLabelsOnTheSideTheTextReads) {
  const QImage ltr = Drawn();
  ASSERT_EQ(fPane->fVerses.Count(), 1);
  const TAlignmentVerseData& data = *fPane->fVerses.Verse(1);
  ASSERT_GT(data.fRowHeight, 0);
  ASSERT_EQ(data.RowCount(), 2);
  const int rowsTop = data.fLabelHeight;
  const int rowsBottom = rowsTop + 2 * data.fRowHeight;
  const int labels = data.fRowLabelWidth;
  EXPECT_GT(Ink(ltr, 0, rowsTop, labels, rowsBottom), 0) << "row labels at the left";
  EXPECT_GT(Ink(ltr, labels, rowsTop, 800, rowsBottom), 0) << "the cells";
  EXPECT_EQ(Ink(ltr, 800 - labels, rowsTop, 800, rowsBottom), 0) << "the right edge stays clear";
  // The verse label keeps its drawn width, which a click on it is tested against.
  const int labelWidth = data.fLabelWidth;
  ASSERT_GT(labelWidth, 0);
  EXPECT_GT(Ink(ltr, 0, 0, labelWidth, rowsTop), 0) << "the verse label at the left";

  // Right to left: the labels move to the right edge and the columns run
  // leftwards from them.
  fPane->fVerses.Verse(1)->fRightToLeft = true;
  const QImage rtl = Drawn();
  EXPECT_GT(Ink(rtl, 800 - labels, rowsTop, 800, rowsBottom), 0) << "row labels at the right";
  EXPECT_EQ(Ink(rtl, 0, rowsTop, labels, rowsBottom), 0) << "the left edge stays clear";
  EXPECT_GT(Ink(rtl, 800 - labelWidth, 0, 800, rowsTop), 0) << "the verse label ends at the right edge";
  EXPECT_EQ(Ink(rtl, 0, 0, labelWidth, rowsTop), 0);
}

TEST_F(AlignmentViewQtTest, TheDocumentsMarqueeIsDrawnOverTheVerses) {
  fPane->fFrame = Rect{10, 20, 310, 820};
  const Rect inView{200, 600, 280, 700};
  fDoc->fMarqueeRect = Rect{210, 620, 290, 720};  // in the document's view
  fDoc->SetMarqueeVisible(false);
  EXPECT_EQ(Ink(Drawn(), inView.left, inView.top, inView.right, inView.bottom), 0);
  fDoc->SetMarqueeVisible(true);
  const QImage image = Drawn();
  EXPECT_GT(Ink(image, inView.left + 2, inView.top + 2, inView.right - 2, inView.bottom - 2), 0);
  EXPECT_EQ(Ink(image, inView.right + 2, inView.top, 800, inView.bottom), 0) << "only the marquee's own rectangle";
  fDoc->SetMarqueeVisible(false);
}

TEST_F(AlignmentViewQtTest, ASelectedPieceIsPaintedInTheSelectionColour) {
  Drawn();
  ASSERT_EQ(fPane->fVerses.Count(), 1);
  TAlignmentVerseData& data = *fPane->fVerses.Verse(1);
  // "in the beginning " of BTX, its second piece selected.
  data.Column(1)->fSelection.Clear();
  data.Column(1)->fSelection.AddPair(0, 0);
  data.Column(1)->fSelection.AddPair(2, 2);
  data.fHasSelection = true;
  const QImage image = Drawn();
  // The view has no window, so it may count as inactive.
  RGBColor selection;
  GetSelectionColor(!fView->IsActive(), selection);
  const QColor colour(selection.red >> 8, selection.green >> 8, selection.blue >> 8);
  const int rowTop = data.fLabelHeight + data.fRowHeight;
  int painted = 0;
  for (int y = rowTop; y < rowTop + data.fRowHeight; ++y)
    for (int x = data.fRowLabelWidth; x < 800; ++x)
      if (image.pixelColor(x, y) == colour) ++painted;
  EXPECT_GT(painted, 0);
  // Nothing is painted on the first row.
  int firstRow = 0;
  for (int y = data.fLabelHeight; y < rowTop - 1; ++y)
    for (int x = data.fRowLabelWidth; x < 800; ++x)
      if (image.pixelColor(x, y) == colour) ++firstRow;
  EXPECT_EQ(firstRow, 0);
}

}  // namespace
