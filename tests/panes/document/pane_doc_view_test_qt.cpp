// A pane document shown in a window through the toolkit: its view is the
// document's main view, the panes are child widgets. Dividers are dragged by
// presses near them, a pane is moved by drag events with its private data, and
// the wheel over a pane makes it current.

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "../../framework/documents/framework_fixture.h"
#include "../../framework/target/scoped_qt_windows.h"
#include "framework/documents/control.h"
#include "panes/core/pane_test_support.h"
#include "panes/document/pane_doc_view.h"
#include "panes/document/pane_drag_qt.h"
#include "panes/document/pane_layout.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/windows/dragging_qt.h"
#include "platform/windows/window_qt.h"

using namespace panetest;

namespace {

// Pane documents get the pane document's view, with a child window of its own.
class TPaneDocViewApp : public TRecordingPaneApp {
 public:
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    if (viewKind != kEntryReference) return TRecordingPaneApp::GetViewClass(viewKind);
    // Documents' views live inside their window's root view.
    TQuorvaViewClass c;
    c.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
      return new TProtoPaneDocView(parent, bounds, model);
    };
    return c;
  }
};

// A scroll bar that counts the wheel turns it gets.
class TWheelBar : public TControl {
 public:
  TWheelBar(TQuorvaView* parent) : TControl(parent, 1002, 1002, Rect{}) {}
  bool DoMouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override {
    fTurns.push_back(vertical);
    return true;
  }
  std::vector<int32_t> fTurns;
};

class PaneDocViewQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSaved = gApplication;
    gApplication = &fApp;
    fSavedDragKind = gCurrentDragKind;
    gCurrentDragKind = 0;
    fQt = std::make_unique<ScopedQtWindows>();
    fWindow = new TRecordingWindow();
    fWindow->ShowWindow(true);
    fDoc = new TTestPaneDoc(fWindow->GetRootModel());
    ASSERT_TRUE(fWindow->AddDocument(fDoc));
    fView = dynamic_cast<TProtoPaneDocView*>(fDoc->GetView());
    ASSERT_NE(fView, nullptr);
    fDoc->SetViewSize(600, 816);
  }
  void TearDown() override {
    gQtDragExec = nullptr;
    while (fApp.fWindows.Count() > 0) delete fApp.fWindows.GetWindow(1);
    fQt.reset();
    gApplication = fSaved;
    gCurrentDragKind = fSavedDragKind;
  }
  static QWidget* WidgetOf(TQuorvaView* view) {
    auto* native = dynamic_cast<TQtNativeWindow*>(view->GetWindowHandle());
    return native != nullptr ? native->Widget() : nullptr;
  }
  // n panes of equal shares, side by side (split: second group from there)
  // or stacked.
  void Make(int32_t n, int16_t split = 0, bool stacked = false) {
    fDoc->fStackedPanes = stacked;
    fDoc->fSplitIndex = split;
    int32_t first = split > 0 ? split - 1 : n;
    for (int32_t i = 1; i <= n; ++i) {
      TProtoPane* pane = fDoc->Add(kTextPane, 1.0);
      pane->fHeightShare = 1.0 / n;
      pane->fWidthShare = 1.0 / (i <= first ? first : n - first);
    }
    fDoc->fSplitRatio = 0.5;
    fView->ArrangeItems();
    QWidget* window = WidgetOf(fDoc->GetPane(1)->GetView())->window();
    window->show();
  }
  // Press at a point of a pane's widget, move to another and release there.
  static void Drag(QWidget* widget, QPoint from, QPoint to) {
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
  }

  TPaneDocViewApp fApp;
  TEntryApplication* fSaved = nullptr;
  int16_t fSavedDragKind = 0;
  std::unique_ptr<ScopedQtWindows> fQt;
  TRecordingWindow* fWindow = nullptr;
  TTestPaneDoc* fDoc = nullptr;
  TProtoPaneDocView* fView = nullptr;
};

}  // namespace

TEST_F(PaneDocViewQtTest, DividersBetweenPanesStopShortOfTheFarEdges) {
  Make(2);
  TProtoPane* a = fDoc->GetPane(1);
  TProtoPane* b = fDoc->GetPane(2);
  const int32_t right = b->fFrame.right;
  // Pressed 3 units left of the divider, in the left pane, dragged far right.
  QWidget* left = WidgetOf(a->GetView());
  int width = a->fFrame.right - a->fFrame.left;
  Drag(left, QPoint(width - 3, 200), QPoint(width + 600, 200));
  EXPECT_NEAR(b->fFrame.right - b->fFrame.left, 161, 4);  // shares round to whole units
  EXPECT_EQ(b->fFrame.right, right);
  EXPECT_EQ(b->fFrame.left, a->fFrame.right);
  // Pressed 3 units right of it, in the right pane, dragged far left.
  Drag(WidgetOf(b->GetView()), QPoint(3, 200), QPoint(-900, 200));
  EXPECT_NEAR(a->fFrame.right - a->fFrame.left, 161, 4);
  // A press 20 units from the divider selects, it drags nothing.
  int before = a->fFrame.right;
  Drag(WidgetOf(b->GetView()), QPoint(20, 200), QPoint(300, 200));
  EXPECT_EQ(a->fFrame.right, before);
}

TEST_F(PaneDocViewQtTest, StackedDividersKeepEachPane32High) {
  Make(2, 0, true);
  TProtoPane* a = fDoc->GetPane(1);
  TProtoPane* b = fDoc->GetPane(2);
  const int32_t bottom = b->fFrame.bottom;
  QWidget* upper = WidgetOf(a->GetView());
  int height = a->fFrame.bottom - a->fFrame.top;
  Drag(upper, QPoint(300, height - 2), QPoint(300, height + 900));
  EXPECT_NEAR(b->fFrame.bottom - b->fFrame.top, 32, 3);
  EXPECT_EQ(b->fFrame.bottom, bottom);
  Drag(WidgetOf(b->GetView()), QPoint(300, 2), QPoint(300, -900));
  EXPECT_NEAR(a->fFrame.bottom - a->fFrame.top, 32, 3);
  EXPECT_EQ(a->fFrame.bottom, b->fFrame.top);
}

TEST_F(PaneDocViewQtTest, TheGroupDividerStops48BelowTheTopAnd70AboveTheBottom) {
  Make(2, 2);
  TProtoPane* a = fDoc->GetPane(1);
  TProtoPane* b = fDoc->GetPane(2);
  ASSERT_TRUE(b->fInSecondGroup);
  QWidget* first = WidgetOf(a->GetView());
  int atDivider = fDoc->fSecondGroupTop - a->fFrame.top - 1;
  Drag(first, QPoint(300, atDivider), QPoint(300, -900));
  EXPECT_NEAR(fDoc->fSecondGroupTop - fDoc->GetContentTop(), 48, 2);
  EXPECT_EQ(b->fFrame.top, fDoc->fSecondGroupTop);
  QWidget* second = WidgetOf(b->GetView());
  Drag(second, QPoint(300, 1), QPoint(300, 900));
  const int16_t lowest = fDoc->fSecondGroupTop;
  Drag(WidgetOf(b->GetView()), QPoint(300, 1), QPoint(300, 900));
  EXPECT_EQ(fDoc->fSecondGroupTop, lowest) << "the limit holds";
  // 70 above the bottom of the pane area (the window kind's bottom bar lies below it).
  Rect bounds{};
  fView->GetBounds(bounds);
  EXPECT_GE(bounds.bottom - lowest, 70 - 1);
  EXPECT_LE(bounds.bottom - lowest, 70 + 28 + 1);
  EXPECT_EQ(b->fFrame.top, fDoc->fSecondGroupTop);
}

TEST_F(PaneDocViewQtTest, APaneDragCarriesAPictureAndOnlyItsOwnDocumentTakesIt) {
  Make(3);
  QWidget* source = WidgetOf(fDoc->GetPane(2)->GetView());
  std::unique_ptr<QDrag> drag(NewPaneDrag(source, fDoc, 2));
  EXPECT_FALSE(drag->pixmap().isNull());
  EXPECT_EQ(PaneMoveIndexOf(drag->mimeData(), fDoc), 2);
  TTestPaneDoc other;
  EXPECT_EQ(PaneMoveIndexOf(drag->mimeData(), &other), 0);
  QMimeData garbled;
  garbled.setData(kPaneMoveMime, QByteArray("\x01\x02", 2));
  EXPECT_EQ(PaneMoveIndexOf(&garbled, fDoc), 0);
  EXPECT_EQ(PaneMoveIndexOf(NewPaneMoveData(fDoc, 9).get(), fDoc), 0) << "no pane 9";

  // Starting the drag runs it through the toolkit with the pane's data.
  int32_t carried = 0;
  gQtDragExec = [&](QDrag& running, Qt::DropActions) {
    carried = PaneMoveIndexOf(running.mimeData(), fDoc);
    return Qt::IgnoreAction;
  };
  EXPECT_TRUE(StartPaneDrag(dynamic_cast<TProtoPaneView*>(fDoc->GetPane(2)->GetView()), fDoc, 2));
  EXPECT_EQ(carried, 2);
  TPaneDropTarget* target = InstallPaneDropTarget(fView);
  EXPECT_NE(target, nullptr) << "the document's view takes the drag";
  EXPECT_EQ(InstallPaneDropTarget(fView), target) << "once";
  // A second document in the window takes its own drags.
  auto* second = new TTestPaneDoc(fWindow->GetRootModel());
  ASSERT_TRUE(fWindow->AddDocument(second));
  auto* secondView = dynamic_cast<TProtoPaneDocView*>(second->GetView());
  ASSERT_NE(secondView, nullptr);
  TPaneDropTarget* secondTarget = InstallPaneDropTarget(secondView);
  EXPECT_NE(secondTarget, target);
  EXPECT_EQ(secondTarget->View(), secondView);
}

TEST_F(PaneDocViewQtTest, TheMovedPanesPictureBecomesTheDragCursors) {
  Make(2);
  for (int16_t number : kDragCursorNumbers) SetDragCursor(number, 0);
  fDoc->fDragPaneIndex = 2;
  Point p{200, 600};
  EXPECT_TRUE(fDoc->MakeDragImage(0, kPaneDragKind, p));
  for (int16_t number : kDragCursorNumbers) EXPECT_NE(GetDragCursor(number), 0) << number;
  fDoc->fDragPaneIndex = 7;
  EXPECT_FALSE(fDoc->MakeDragImage(0, kPaneDragKind, p)) << "no pane 7";
  FreeDragCursors();
}

TEST_F(PaneDocViewQtTest, DraggingOverTheDocumentMarksTheSlotAndTheDropMovesThePane) {
  Make(3);
  TPaneDropTarget* target = InstallPaneDropTarget(fView);
  ASSERT_NE(target, nullptr);
  QWidget* widget = target->DropMark()->parentWidget();
  TProtoPane* a = fDoc->GetPane(1);
  fDoc->fDragPaneIndex = 1;
  fDoc->fDropIndex = 1;
  std::unique_ptr<QMimeData> data = NewPaneMoveData(fDoc, 1);
  // The toolkit sends moves and the drop to the widget that took the enter.
  QDragEnterEvent enter(QPoint(100, 300), Qt::MoveAction, data.get(), Qt::LeftButton, {});
  QApplication::sendEvent(widget, &enter);
  ASSERT_TRUE(enter.isAccepted());
  auto move = [&](QPoint at) {
    QDragMoveEvent event(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
  };
  // Over its own place: no mark.
  ASSERT_TRUE(move(QPoint(100, 300)));
  EXPECT_FALSE(target->DropMark()->isVisible());
  // Behind the last pane: a bar on its right edge.
  ASSERT_TRUE(move(QPoint(750, 300)));
  ASSERT_TRUE(target->DropMark()->isVisible());
  Rect mark{};
  fDoc->GetDropMarkRect(3, true, true, mark);
  EXPECT_EQ(target->DropMark()->geometry(), QRect(mark.left, mark.top, mark.right - mark.left, mark.bottom - mark.top));
  EXPECT_FALSE(target->AutoScrollTimer().isActive());
  // At the top of the pane area the document scrolls until the pointer moves on.
  auto* bar = new TWheelBar(fView);
  move(QPoint(750, fDoc->GetContentTop() + 4));
  EXPECT_TRUE(target->AutoScrollTimer().isActive());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->fTurns.empty(); }, 2000));
  EXPECT_GT(bar->fTurns[0], 0) << "up, toward the pointer";
  move(QPoint(750, 300));
  EXPECT_FALSE(target->AutoScrollTimer().isActive());

  // Leaving the window takes the mark away; coming back shows it again.
  ASSERT_TRUE(target->DropMark()->isVisible());
  QDragLeaveEvent leave;
  QApplication::sendEvent(widget, &leave);
  EXPECT_FALSE(target->DropMark()->isVisible());
  QDragEnterEvent back(QPoint(750, 300), Qt::MoveAction, data.get(), Qt::LeftButton, {});
  QApplication::sendEvent(widget, &back);
  EXPECT_TRUE(target->DropMark()->isVisible());

  QDropEvent drop(QPointF(750, 300), Qt::MoveAction, data.get(), Qt::LeftButton, {});
  QApplication::sendEvent(widget, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(fDoc->GetPaneIndex(a), 3);
  EXPECT_FALSE(target->DropMark()->isVisible());

  // Another document's drag is left to the window.
  TTestPaneDoc other;
  std::unique_ptr<QMimeData> foreign = NewPaneMoveData(&other, 1);
  QDragEnterEvent stranger(QPoint(100, 300), Qt::MoveAction, foreign.get(), Qt::LeftButton, {});
  stranger.ignore();
  QApplication::sendEvent(widget, &stranger);
  EXPECT_FALSE(stranger.isAccepted());
  EXPECT_FALSE(target->DropMark()->isVisible());
  EXPECT_EQ(fDoc->GetPaneIndex(a), 3);
}

TEST_F(PaneDocViewQtTest, TheWheelOverAPaneMakesItCurrentAndScrollsTheDocumentsBar) {
  Make(2);
  auto* bar = new TWheelBar(fView);
  ASSERT_EQ(fDoc->GetCurrentPane(), fDoc->GetPane(1));
  QWidget* right = WidgetOf(fDoc->GetPane(2)->GetView());
  QPoint at(100, 200);
  QWheelEvent wheel(at, right->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(right, &wheel);
  EXPECT_EQ(fDoc->GetCurrentPane(), fDoc->GetPane(2));
  ASSERT_EQ(bar->fTurns.size(), 1u);
  EXPECT_LT(bar->fTurns[0], 0);
}
