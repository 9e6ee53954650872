// A pane text under the mouse of a window: the press, moves and release
// reach it through a widget of the toolkit, laid out with a bundled font.
// In a tool pane a sentence does not end at a period inside a link; a
// highlighter drag that goes back past its start highlights that side, and
// the selection from before the drag returns at mouse-up.

#include <QFontDatabase>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "pane_text_fixture.h"
#include "panes/core/proto_pane_view.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"

using namespace panetexttest;

namespace {

// Hands the mouse of a widget to a pane text, in the widget's coordinates.
class TPaneTextHost : public QWidget {
 public:
  explicit TPaneTextHost(TPaneText* text) : fText(text) { resize(400, 200); }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    fPressed = true;
    fText->DoMouseDown(PointOf(e), 1, false, false, false, fClick);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!fPressed) return;
    bool outside = false;
    fText->DoMouseTrack(PointOf(e), fClick, outside);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    fPressed = false;
    fText->DoMouseUp(fClick);
  }

 private:
  static PointF PointOf(QMouseEvent* e) {
    return PointF{static_cast<float>(e->position().x()), static_cast<float>(e->position().y())};
  }
  TPaneText* fText;
  TTextClickRec fClick;
  bool fPressed = false;
};

// A view that lends the pane text a render drawing through the toolkit.
class TQtRenderView : public TQuorvaView {
 public:
  TQtRenderView() : TQuorvaView(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 200, 400}, nullptr) {
    auto* render = new TRender();  // the view frees it
    render->SetTarget(&fTarget);
    SetOwnRender(render);
  }
  TImageRenderTarget fTarget{QSize(400, 200), 1.0};
};

class PaneTextQtTest : public PaneTextTest {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
    // Layout in a font of the test fixtures, the same on every machine.
    const QString path = QString(QVN_FIXTURES_DIR "/platform/fonts/baerlin_regular.ttf");
    ASSERT_GE(QFontDatabase::addApplicationFont(path), 0);
  }
  void TearDown() override {
    fHost.reset();
    fGroup.reset();
    SetHiliteToolMode(kHiliteToolNone);
    gPaneClickModeHook = nullptr;
    SetPaneElemMaker(kPaneToolElem, nullptr);
    PaneTextTest::TearDown();
  }
  TPaneText& MakeGroup(int16_t textKind) {
    fGroup = std::make_unique<TPaneText>();
    fGroup->Init(nullptr, &fView, BWRect{0, 400, 0, 200}, "B\x8Arlin", 12, RGBColor{}, false);
    fGroup->RemoveRows(fGroup->RowCount(), true);
    fGroup->AttachToPane(fPane, textKind);
    fGroup->fVerseCount = fList->GetCount();
    fGroup->ScrollToElement(1, false, false, false, true);
    fHost = std::make_unique<TPaneTextHost>(fGroup.get());
    fHost->show();
    return *fGroup;
  }
  // The widget point of the boundary before character pos of a row.
  QPoint PointOfChar(int32_t row, int32_t pos) {
    TText* text = fGroup->Row(row)->Text(1);
    const TLinePos* line = text->fLines->Get(text->LineOfChar(pos));
    const float x = text->fDestRect.left + text->XOfChar(pos);
    const float y = text->fDestRect.top + static_cast<float>(line->total) - static_cast<float>(line->height) / 2;
    return QPoint(static_cast<int>(x + 0.5f), static_cast<int>(y));
  }

  TQtRenderView fView;
  std::unique_ptr<TPaneText> fGroup;
  std::unique_ptr<TPaneTextHost> fHost;
};

}  // namespace

TEST_F(PaneTextQtTest, SentenceSelectionInAToolPaneIgnoresAPeriodInsideALink) {
  fPane = dynamic_cast<TVersePane*>(fDoc->Add(kToolPane));
  fPane->fModule = fText.get();
  fPane->fRefList = fList.get();
  SetPaneElemMaker(kPaneToolElem, MakeFakeToolElem);
  gToolEntries = {{1, {"First one. See Gen. 1:2 for it! Last one", {{14, 23}}}}};
  ListVerses(1, 1);
  TPaneText& group = MakeGroup(kToolTextKind);
  ASSERT_EQ(group.RowCount(), 1);
  // A click just after "Gen." puts the caret there.
  QTest::mouseClick(fHost.get(), Qt::LeftButton, {}, PointOfChar(1, 19));
  TText* text = group.Row(1)->Text(1);
  ASSERT_EQ(text->fSelStart, 19);
  group.SelectSentence();
  EXPECT_EQ(text->fSelStart, 11);
  EXPECT_EQ(text->fSelEnd, 31);  // "See Gen. 1:2 for it!"
  EXPECT_EQ(group.fSelStartOffset, 11);
  EXPECT_EQ(group.fSelEndOffset, 31);
}

TEST_F(PaneTextQtTest, AHighlighterDragBackPastItsStartHighlightsThatSideAndRestoresTheSelection) {
  ListVerses(6, 6);
  fPane->GetDisplayRec()->versedisplay = 3;
  TPaneText& group = MakeGroup(1);
  ASSERT_EQ(group.RowCount(), 1);
  TText* text = group.Row(1)->Text(1);
  ASSERT_EQ(text->fChars->GetStr(0, text->fLength), "Exodus 1 These are names.\r");
  // The selection before the drag: "These".
  group.fSelStartVerse = group.fSelEndVerse = group.fFixedVerse = 1;
  group.fSelStartOffset = group.fFixedOffset = 9;
  group.fSelEndOffset = 14;
  group.fHasSelection = true;
  group.MirrorSelection();

  SetHiliteToolMode(kHiliteToolHighlighter);
  SetCurrentHiliteStyle(4);
  const QPoint start = PointOfChar(1, 15);  // before "are"
  QTest::mousePress(fHost.get(), Qt::LeftButton, {}, start);
  EXPECT_EQ(group.fTrackingKind, kHiliteToolTracking);
  QTest::mouseMove(fHost.get(), PointOfChar(1, 18));  // forward over "are"
  QTest::mouseMove(fHost.get(), PointOfChar(1, 9));   // back past the start
  QTest::mouseRelease(fHost.get(), Qt::LeftButton, {}, PointOfChar(1, 9));

  ASSERT_EQ(fPane->fApplied.size(), 2u);
  EXPECT_EQ(fPane->fApplied[0].style, 4);
  EXPECT_EQ(fPane->fApplied[0].start, 15);
  EXPECT_EQ(fPane->fApplied[0].end, 18);
  // The second step lies on the other side of where the drag began.
  EXPECT_EQ(fPane->fApplied[1].start, 9);
  EXPECT_EQ(fPane->fApplied[1].end, 15);
  EXPECT_EQ(group.fTrackingKind, 0);
  EXPECT_EQ(group.fSelStartOffset, 9);
  EXPECT_EQ(group.fSelEndOffset, 14);
  EXPECT_EQ(text->fSelStart, 9);
  EXPECT_EQ(text->fSelEnd, 14);
}
