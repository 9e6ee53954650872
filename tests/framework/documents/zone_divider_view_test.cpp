#include "framework/documents/zone_divider_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework_fixture.h"

namespace {

std::vector<std::string>* gViewLog = nullptr;

// The content view of a workspace: it owns the divider drag.
class TDividerContentView : public TQuorvaView {
 public:
  using TQuorvaView::TQuorvaView;
  void MouseDown(PointF, const QuorvaEvent&, int16_t& trackingKind, bool&) override {
    gViewLog->push_back("content down " + std::to_string(trackingKind));
  }
  void MouseTrack(int16_t kind, PointF&, PointF&, bool&) override {
    gViewLog->push_back("content track " + std::to_string(kind));
  }
  void MouseUp(PointF, int16_t kind) override { gViewLog->push_back("content up " + std::to_string(kind)); }
};

class TDividerView : public TZoneDividerTrackingView {
 public:
  using TZoneDividerTrackingView::TZoneDividerTrackingView;
  void ArrangeControls() override { gViewLog->push_back("arrange"); }
};

// A window whose dividers lie on the row 100..104.
class TDividerWindow : public TWindow {
 public:
  TDividerWindow() : TWindow(kDocumentWindowKind, nullptr, false, false, false, false) {}
  bool HitTestDivider(Point p) override { return p.v >= 100 && p.v < 105; }
};

class TDividerApplication : public TTestApplication {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    if (kind == 1100) return ViewClassOf<TDividerContentView>();
    return ViewClassOf<TDividerView>();
  }
};

class ZoneDividerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    gViewLog = &fLog;
    fSaved = gApplication;
    gApplication = &fApp;
  }
  void TearDown() override {
    gApplication = fSaved;
    gViewLog = nullptr;
  }
  TFakeNativeSystem fSystem;
  TDividerApplication fApp;
  TEntryApplication* fSaved = nullptr;
  std::vector<std::string> fLog;
};

TEST_F(ZoneDividerTest, PressesOnADividerGoToTheContentViewUntilRelease) {
  auto* window = new TDividerWindow();
  auto* doc = new TKindDoc(window->GetRootModel(), 1);
  window->AddDocument(doc);
  TQuorvaView* view = doc->GetView();
  ASSERT_NE(dynamic_cast<TDividerView*>(view), nullptr);
  QuorvaEvent event;
  InitEventRecord(event);
  bool autoScrollOff = false;

  int16_t kind = 7;
  view->MouseDown(PointF{50, 20}, event, kind, autoScrollOff);
  EXPECT_EQ(kind, 0);  // the plain view's press
  EXPECT_TRUE(fLog.empty());

  view->MouseDown(PointF{50, 102}, event, kind, autoScrollOff);
  EXPECT_EQ(kind, kDividerTracking);
  PointF previous{50, 102};
  PointF current{50, 400};  // far outside the view: still the content view's
  bool handled = false;
  view->MouseTrack(kind, previous, current, handled);
  view->MouseUp(current, kind);
  view->MouseUp(current, 0);  // any other kind stays with the view
  EXPECT_EQ(fLog, (std::vector<std::string>{"content down 2", "content track 2", "content up 2"}));

  fLog.clear();
  view->HandleActionResponse(knLayoutView, {});
  EXPECT_EQ(fLog, (std::vector<std::string>{"arrange"}));
  delete window;
}

}  // namespace
