// The view base's windows and clicks, the bubble pointer, and the focus
// handling of the text fields.
#include <QLineEdit>
#include <array>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/target_custom_view.h"
#include "controls/text_controls.h"
#include "controls_fixture.h"
#include "platform/windows/native_window.h"

namespace {

class TKindWindow : public TRecordingWindow {
 public:
  explicit TKindWindow(int16_t kind) { fKind = kind; }
};

// Counts the wheel turns it takes.
class TWheelControl : public TControl {
 public:
  TWheelControl(TQuorvaView* parent, int32_t item) : TControl(parent, item, 0, Rect{0, 0, 10, 10}) {}
  bool DoMouseWheel(const QuorvaEvent&, int32_t, int32_t) override {
    ++fTurns;
    return true;
  }
  int fTurns = 0;
};

// A view over one document that records its presses; it may answer one
// control for both wheel directions.
class TClickView : public TTargetCustomView {
 public:
  using TTargetCustomView::TTargetCustomView;
  bool GetClickedDocument(Point, TQuorvaModel*& document) override {
    document = fClicked;
    return document != nullptr;
  }
  void MouseDown(PointF, const QuorvaEvent&, int16_t& trackingKind, bool&) override {
    ++fPresses;
    trackingKind = 0;
  }
  TControl* FindScrollBar(bool horizontal, int32_t& h, Point p, int32_t& v) override {
    if (fOneBar != nullptr) return fOneBar;
    return TTargetCustomView::FindScrollBar(horizontal, h, p, v);
  }
  TQuorvaModel* fClicked = nullptr;
  TControl* fOneBar = nullptr;
  int fPresses = 0;
};

using ViewBaseTest = ControlsTest;

TEST_F(ViewBaseTest, DialogViewsStartHiddenAndInnerKindsNestInTheParentView) {
  struct Case {
    int16_t kind;
    bool visible;
  };
  const Case cases[] = {{200, false}, {204, false}, {315, true}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto* window = new TKindWindow(c.kind);
    window->ShowWindow(true);
    auto* top = new TTargetCustomView(window, Rect{0, 0, 100, 100}, nullptr);
    ASSERT_TRUE(top->HasWindow());
    EXPECT_EQ(top->GetWindowHandle()->Parent(), window->GetNativeWindow());
    EXPECT_EQ(top->GetWindowHandle()->IsVisible(), c.visible);
    EXPECT_EQ(top->IsHidden(), !c.visible);
    auto* inner = new TTargetCustomView(top, Rect{10, 10, 50, 50}, nullptr);
    ASSERT_TRUE(inner->HasWindow());
    TNativeWindow* expected = c.kind == 315 ? top->GetWindowHandle() : window->GetNativeWindow();
    EXPECT_EQ(inner->GetWindowHandle()->Parent(), expected);
    EXPECT_EQ(top->GetChildren()->IndexOf(inner), 1);
    std::u16string title = u"x";
    inner->GetViewTitle(title);
    EXPECT_TRUE(title.empty());
    delete top;
    delete window;
  }
}

TEST_F(ViewBaseTest, TheParentOverrideWinsOnlyForViewsInsideOthers) {
  auto* window = new TKindWindow(1);
  window->ShowWindow(true);
  auto* top = new TTargetCustomView(window, Rect{0, 0, 200, 200}, nullptr);
  auto* pane = new TTargetCustomView(top, Rect{0, 0, 100, 100}, nullptr);
  fApp.fParentViewForNewViews = pane;
  auto* made = new TTargetCustomView(top, Rect{10, 10, 20, 20}, nullptr);
  auto* otherTop = new TTargetCustomView(window, Rect{0, 0, 50, 50}, nullptr);
  fApp.fParentViewForNewViews = nullptr;
  EXPECT_EQ(made->GetWindowHandle()->Parent(), pane->GetWindowHandle());
  EXPECT_EQ(otherTop->GetWindowHandle()->Parent(), window->GetNativeWindow());
  EXPECT_FALSE(made->IsOffScreen());
  EXPECT_TRUE(otherTop->IsOffScreen());
  made->Show(false);
  EXPECT_TRUE(made->IsOffScreen());
  delete otherTop;
  delete top;
  delete window;
}

TEST_F(ViewBaseTest, SameBoundsMoveTheWindowOnceAndShowingTellsTheChildren) {
  auto* view = new TTargetCustomView(View(), Rect{0, 0, 50, 50}, nullptr);
  auto* child = new TTargetCustomView(view, Rect{0, 0, 10, 10}, nullptr);
  view->SetBounds(Rect{5, 5, 60, 80});
  view->SetBounds(Rect{5, 5, 60, 80});
  EXPECT_EQ(view->WindowMoves(), 1);
  view->Show(false);
  EXPECT_TRUE(view->ChildrenHidden());
  EXPECT_TRUE(child->IsHidden());
  view->Show(false);
  view->Show(true);
  EXPECT_FALSE(view->ChildrenHidden());
  EXPECT_FALSE(child->IsHidden());
}

TEST_F(ViewBaseTest, AWheelTurnReachesEachBarOnce) {
  auto* view = new TClickView(View(), Rect{0, 0, 100, 100}, nullptr);
  auto* vertical = new TWheelControl(view, 1000);
  auto* horizontal = new TWheelControl(view, 1001);
  QuorvaEvent event = BlankEvent();
  EXPECT_TRUE(view->MouseWheel(event, 3, -3));
  EXPECT_EQ(vertical->fTurns, 1);
  EXPECT_EQ(horizontal->fTurns, 1);
  EXPECT_TRUE(view->MouseWheel(event, 0, 2));
  EXPECT_EQ(vertical->fTurns, 2);
  EXPECT_EQ(horizontal->fTurns, 1);
  view->fOneBar = vertical;
  view->MouseWheel(event, 4, 4);
  EXPECT_EQ(vertical->fTurns, 3);
  auto* bare = new TClickView(View(), Rect{0, 0, 10, 10}, nullptr);
  EXPECT_FALSE(bare->MouseWheel(event, 1, 1));
}

TEST_F(ViewBaseTest, AnAltClickOnADocumentIsConsumedButAltShiftIsAPlainClick) {
  auto* view = new TClickView(View(), Rect{0, 0, 100, 100}, nullptr);
  view->fClicked = fDoc;
  struct Case {
    bool alt, shift, consumed;
  };
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alt * 2 + c.shift);
    QuorvaEvent event = BlankEvent();
    event.alt = c.alt;
    event.shift = c.shift;
    const int before = view->fPresses;
    bool handled = true;
    view->ClickThrough(Point{10, 10}, event, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(gClickConsumed, c.consumed);
    EXPECT_EQ(view->fPresses - before, c.consumed ? 0 : 1);
  }
  // Without a document under the point every click is the view's.
  view->fClicked = nullptr;
  QuorvaEvent alt = BlankEvent();
  alt.alt = true;
  bool handled = false;
  view->ClickThrough(Point{10, 10}, alt, handled);
  EXPECT_FALSE(gClickConsumed);
}

TEST(WindowPointer, CornersOnEachEdge) {
  const Rect inner{20, 20, 200, 300};
  struct Case {
    int32_t position;
    std::array<Point, 5> corners;
    bool top;
  };
  const Case cases[] = {
      // 50 along the top, pointing up.
      {50, {Point{20, 60}, Point{19, 60}, Point{8, 70}, Point{19, 82}, Point{20, 82}}, true},
      // 50 along the bottom, pointing down.
      {-50, {Point{199, 58}, Point{200, 58}, Point{211, 68}, Point{200, 80}, Point{199, 80}}, false},
      // 30 down the left edge (less half the pointer), pointing left.
      {10030, {Point{40, 20}, Point{40, 19}, Point{51, 8}, Point{61, 19}, Point{61, 20}}, false},
      // 30 down the right edge, pointing right.
      {-10030, {Point{38, 299}, Point{38, 300}, Point{49, 311}, Point{60, 300}, Point{60, 299}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    TWindowPointerShape shape;
    ASSERT_TRUE(ComputeWindowPointer(c.position, 1.0f, inner, shape));
    EXPECT_EQ(shape.topEdge, c.top);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(shape.corners[i].v, c.corners[i].v) << i;
      EXPECT_EQ(shape.corners[i].h, c.corners[i].h) << i;
    }
  }
  TWindowPointerShape none;
  EXPECT_FALSE(ComputeWindowPointer(0, 1.0f, inner, none));
  // At twice the scale the pointer is twice as wide.
  TWindowPointerShape big;
  ASSERT_TRUE(ComputeWindowPointer(50, 2.0f, Rect{40, 40, 400, 600}, big));
  EXPECT_EQ(big.corners[4].h - big.corners[0].h, 42);
}

using FieldFocusTest = ControlsTest;

TEST_F(FieldFocusTest, ASingleLineFieldSelectsAllOnFocusAndReturnIsSwallowedForTheVerseDialog) {
  TEditTextItemInfo info;
  info.fInitialText = u"John 3";
  auto* field = new TEditTextControl(View(), info, Rect{10, 10, 30, 100}, 1);
  auto* other = new TEditTextControl(View(), info, Rect{40, 10, 60, 100}, 2);
  QWidget* w = ShownWidget(field);
  QWidget* o = ShownWidget(other);
  QApplication::setActiveWindow(w->window());
  o->setFocus();
  w->setFocus();
  ASSERT_TRUE(w->hasFocus());
  EXPECT_EQ(qobject_cast<QLineEdit*>(w)->selectedText(), "John 3");

  fWindow->fKeys.clear();
  gGetVersesDialogOpen = true;
  QTest::keyClick(w, Qt::Key_Return);
  QTest::keyClick(w, Qt::Key_Enter);
  gGetVersesDialogOpen = false;
  EXPECT_TRUE(fWindow->fKeys.empty());
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_EQ(fWindow->fKeys, (std::vector<uint8_t>{kCharReturn}));
}

TEST_F(FieldFocusTest, AMultiLineFieldBecomesTheDocumentsFocusItemOnce) {
  TEditTextItemInfo info;
  info.fVariantB = true;
  info.fInitialText = u"abc";
  auto* a = new TEditTextControl(View(), info, Rect{10, 10, 60, 100}, 3);
  auto* b = new TEditTextControl(View(), info, Rect{70, 10, 120, 100}, 4);
  QWidget* wa = ShownWidget(a);
  QWidget* wb = ShownWidget(b);
  QApplication::setActiveWindow(wa->window());
  wa->setFocus();
  EXPECT_EQ(fDoc->fFocusItem, 3);
  wb->setFocus();
  EXPECT_EQ(fDoc->fFocusItem, 4);
  // A field marked to select all does so instead.
  a->fFocusState = -1;
  wa->setFocus();
  EXPECT_EQ(a->fFocusState, 0);
  EXPECT_EQ(a->fSelEnd - a->fSelStart, 3);
}

}  // namespace
