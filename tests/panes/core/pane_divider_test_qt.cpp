// The divider drag through the toolkit: pane views are child widgets of the
// document's view in a shown window, and a press, move and release on a
// pane's widget drag the divider between two panes.

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "../../framework/documents/framework_fixture.h"
#include "../../framework/target/scoped_qt_windows.h"
#include "pane_test_support.h"
#include "platform/windows/window_qt.h"

using namespace panetest;

namespace {

class TWindowPaneDoc : public TTestPaneDoc {
 public:
  explicit TWindowPaneDoc(TQuorvaModel* owner) : TTestPaneDoc(owner) {}
};

// Documents get a view with a child window of its own, as in the program.
class TWindowPaneApp : public TRecordingPaneApp {
 public:
  TQuorvaViewClass GetViewClass(int16_t viewKind) override {
    if (viewKind == kEntryReference) return ViewClassOf<TTargetCustomView>();
    return TRecordingPaneApp::GetViewClass(viewKind);
  }
};

class PaneDividerQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSaved = gApplication;
    gApplication = &fApp;
    fQt = std::make_unique<ScopedQtWindows>();
    fWindow = new TRecordingWindow();
    fWindow->ShowWindow(true);
    fDoc = new TWindowPaneDoc(fWindow->GetRootModel());
    ASSERT_TRUE(fWindow->AddDocument(fDoc));
  }
  void TearDown() override {
    while (fApp.fWindows.Count() > 0) delete fApp.fWindows.GetWindow(1);
    fQt.reset();
    gApplication = fSaved;
  }
  static QWidget* WidgetOf(TQuorvaView* view) {
    auto* native = dynamic_cast<TQtNativeWindow*>(view->GetWindowHandle());
    return native != nullptr ? native->Widget() : nullptr;
  }

  TWindowPaneApp fApp;
  TEntryApplication* fSaved = nullptr;
  std::unique_ptr<ScopedQtWindows> fQt;
  TRecordingWindow* fWindow = nullptr;
  TWindowPaneDoc* fDoc = nullptr;
};

}  // namespace

TEST_F(PaneDividerQtTest, APressNearTheDividerDragsItToItsLimit) {
  fDoc->SetViewSize(600, 816);
  TProtoPane* a = fDoc->Add(kTextPane, 0.5);
  TProtoPane* b = fDoc->Add(kTextPane, 0.5);
  fDoc->ArrangePanes();
  QWidget* widget = WidgetOf(b->GetView());
  ASSERT_NE(widget, nullptr);
  widget->window()->show();
  QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(1, 200));
  QTest::mouseMove(widget, QPoint(-200, 200));
  QTest::mouseMove(widget, QPoint(-390, 200));
  QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(-390, 200));
  EXPECT_NEAR(a->fFrame.right, 161, 2);
  EXPECT_EQ(b->fFrame.left, a->fFrame.right);
}

TEST_F(PaneDividerQtTest, StackedAndGroupDividersStopAtTheirLimits) {
  fDoc->SetViewSize(600, 816);
  fDoc->fStackedPanes = true;
  TProtoPane* a = fDoc->Add();
  TProtoPane* b = fDoc->Add();
  a->fHeightShare = b->fHeightShare = 0.5;
  fDoc->ArrangePanes();
  QWidget* upper = WidgetOf(a->GetView());
  ASSERT_NE(upper, nullptr);
  upper->window()->show();
  int bottom = a->fFrame.bottom - a->fFrame.top - 2;
  QTest::mousePress(upper, Qt::LeftButton, {}, QPoint(300, bottom));
  QTest::mouseMove(upper, QPoint(300, -100));
  QTest::mouseRelease(upper, Qt::LeftButton, {}, QPoint(300, -100));
  EXPECT_NEAR(a->fFrame.bottom - a->fFrame.top, 32, 3);
  EXPECT_EQ(a->fFrame.bottom, b->fFrame.top);

  fDoc->fStackedPanes = false;
  fDoc->fSplitIndex = 2;
  b->fInSecondGroup = true;
  fDoc->UpdateSecondGroupTop();
  fDoc->ArrangePanes();
  QWidget* first = WidgetOf(a->GetView());
  int atDivider = fDoc->fSecondGroupTop - a->fFrame.top - 1;
  QTest::mousePress(first, Qt::LeftButton, {}, QPoint(300, atDivider));
  QTest::mouseMove(first, QPoint(300, 700));
  QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(300, 700));
  EXPECT_NEAR(fDoc->fSecondGroupTop, 600 - 70, 2);
  EXPECT_EQ(b->fFrame.top, fDoc->fSecondGroupTop);
}
