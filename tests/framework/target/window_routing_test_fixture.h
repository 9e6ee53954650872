#pragma once
// A program window with a recording content view and a recording view with a
// window of its own, the routing procedures installed, the window's class
// procedure handing everything to the shared handler, and a click clock the
// test sets.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"
#include "framework/target/modal_gate.h"
#include "framework/target/key_translation.h"
#include "framework/target/keyboard_input.h"
#include "framework/target/mouse_input.h"
#include "framework/target/view_procedure.h"
#include "framework/target/window_procedure_qt.h"
#include "framework/target/window_routing.h"
#include "framework/target/window_routing_qt.h"
#include "platform/windows/cursors.h"
#include "platform/windows/native_window.h"
#include "platform/windows/view.h"
#include "platform/windows/window_qt.h"
#include "scoped_qt_windows.h"
#include "target_fixture.h"

namespace routing_test {

inline std::vector<std::string>* gLog = nullptr;
inline void Log(const std::string& s) {
  if (gLog != nullptr) gLog->push_back(s);
}
inline std::string P(Point p) { return std::to_string(p.h) + "," + std::to_string(p.v); }
inline std::string P(PointF p) { return P(PointFToPoint(p)); }

class TRecView : public TQuorvaView {
 public:
  TRecView(TQuorvaWindow* window, const Rect& r) : TQuorvaView(window, r, nullptr) {}
  TRecView(TQuorvaView* parent, const Rect& r) : TQuorvaView(parent, r, nullptr) {}
  void MouseDown(PointF p, const QuorvaEvent& e, int16_t& kind, bool& autoScrollOff) override {
    Log("down " + P(p) + " count " + std::to_string(e.clickCount) + (e.command ? " command" : ""));
    kind = fTrackingKind;
    if (fWantsAutoScroll) autoScrollOff = false;
  }
  void MouseTrack(int16_t kind, PointF& previous, PointF& current, bool&) override {
    Log("track " + std::to_string(kind) + " " + P(previous) + " -> " + P(current));
  }
  void MouseUp(PointF p, int16_t kind) override { Log("up " + P(p) + " kind " + std::to_string(kind)); }
  void BeginDrag(PointF start, const QuorvaEvent&, bool& dragging) override {
    Log("drag from " + P(start));
    dragging = fBeginsDrags;
  }
  bool MouseMoved(const QuorvaEvent&, Point p) override {
    Log("moved " + P(p));
    return true;
  }
  bool MouseWheel(const QuorvaEvent& e, int32_t h, int32_t v) override {
    Log("wheel " + std::to_string(h) + " " + std::to_string(v) + (e.control ? " control" : ""));
    return true;
  }
  bool AcceptsClicks() override { return true; }
  bool GetClickedDocument(Point, TQuorvaModel*& document) override {
    document = fClickedDocument;
    return document != nullptr;
  }
  void Click(const QuorvaEvent& e, bool& handled, Point p) override {
    Log("click " + P(p));
    handled = true;
  }
  void DoubleClick(const QuorvaEvent&, Point p) override { Log("double " + P(p)); }
  void TripleClick(const QuorvaEvent&, int16_t item, Point p) override {
    Log("triple " + std::to_string(item) + " " + P(p));
  }
  bool ShowContextMenu(const QuorvaEvent& e, int16_t) override {
    Log("context " + P(e.where) + (e.command ? " command" : ""));
    return false;
  }
  int16_t fTrackingKind = 0;
  bool fWantsAutoScroll = false;
  bool fBeginsDrags = true;
  TQuorvaModel* fClickedDocument = nullptr;
};

class TRouteWindow : public TWindow {
 public:
  TRouteWindow() : TWindow(kDocumentWindowKind, nullptr, false, false, false, false) {}
  TQuorvaView* GetContentView() override { return fContent; }
  void DoKeyDown(const QuorvaEvent& event) override { fKeys.push_back(event); }
  void DoContentClick(const QuorvaEvent& e) override {
    Log("content click " + P(e.where) + " count " + std::to_string(e.clickCount));
  }
  void Drop(TDragRef, int32_t item, Point p) override { Log("drop " + P(p)); }
  void AdjustLayout(bool) override { Log("relayout"); }
  TQuorvaView* fContent = nullptr;
  std::vector<QuorvaEvent> fKeys;
};

class TRoutingApp : public TRecordingTargetApp {
 public:
  bool DoKeyDown(const QuorvaEvent& event) override {
    fAppKeys.push_back(event.character);
    return fTakesKeys;
  }
  void ShowInstantDetails(TDocument*, Point p) override { Log("instant details " + P(p)); }
  bool fTakesKeys = false;
};

// The class procedure of the test window: all to the shared handler, as the
// window classes' procedures do with what they do not handle themselves.
class TSharedProcedure : public TWindowProcedure {
 public:
  bool Event(TQtNativeWindow* window, QEvent* event) override { return HandleWindowEvent(window, event); }
};

inline uint32_t gClock = 1000;
inline uint32_t TestClock(const QEvent*) { return gClock; }

class RoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fDir = std::filesystem::temp_directory_path() /
           ("qvn-routing-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(fDir);
    std::filesystem::create_directories(fDir);
    SetSettingsPathResolver([this](ESettingsLocation loc) { return (fDir / SettingsFileName(loc)).string(); });
    fSavedApplication = gApplication;
    gApplication = &fApp;
    gLog = &fLog;
    gClock = 1000;
    gRoutingEventTime = &TestClock;
    InstallWindowRoutingProcedures();
    fApp.fWheelScrollLines = 3;
    fApp.fWheelDeltaPerLine = 40;
    fApp.fScrollPassOn = false;
    ResetKeyboardState();
    gModifierState = 0;
    gMouseTracking = TMouseTracking{};
    gViewTracking = TViewTracking{};
    fWindow = new TRouteWindow();
    ASSERT_NE(fWindow->GetNativeWindow(), nullptr);
    fClassName = fWindow->GetNativeWindow()->WindowClass();
    SetWindowProcedure(fClassName, &fProcedure);
    fWindow->GetNativeWindow()->SetPos(EZOrder::kKeep, 40, 30, 400, 300, kSwpNoZOrder);
    fContent = new TRecView(fWindow, MakeRect(0, 0, 400, 300));
    fWindow->fContent = fContent;
    fView = new TRecView(fContent, MakeRect(200, 100, 300, 200));
    ASSERT_TRUE(fView->CreateViewWindow("QuorvaViewWindow"));
    fView->Show(true);
    fWindow->ShowWindow(true);
    fWidget = static_cast<TQtNativeWindow*>(fWindow->GetNativeWindow())->Widget();
    fViewWidget = static_cast<TQtNativeWindow*>(fView->GetWindowHandle())->Widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fWidget));
    fLog.clear();
  }
  void TearDown() override {
    SetWindowProcedure(fClassName, nullptr);
    ForgetWindowClicks(fWindow);
    fWindow->fContent = nullptr;
    delete fView;
    delete fContent;
    delete fWindow;
    InstallWindowRoutingProcedures(false);
    gRoutingEventTime = nullptr;
    gLog = nullptr;
    gMouseCaptured = false;
    gKeyTranslationHooks = TKeyTranslationHooks();
    gModifierState = 0;
    gApplication = fSavedApplication;
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
    std::filesystem::remove_all(fDir);
  }

  std::filesystem::path fDir;
  ScopedQtWindows fQt;
  TEntryApplication* fSavedApplication = nullptr;
  TRoutingApp fApp;
  TSharedProcedure fProcedure;
  std::string fClassName;
  TRouteWindow* fWindow = nullptr;
  TRecView* fContent = nullptr;
  TRecView* fView = nullptr;
  QWidget* fWidget = nullptr;
  QWidget* fViewWidget = nullptr;
  std::vector<std::string> fLog;
};

}  // namespace routing_test
