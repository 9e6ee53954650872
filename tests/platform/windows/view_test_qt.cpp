// Views inside a real (offscreen) window: coordinates, mouse input through
// the toolkit, context menus and cursors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "platform/windows/cursors.h"
#include "platform/windows/cursors_qt.h"
#include "platform/drawing/geometry.h"
#include "platform/images/icon_cache.h"
#include "platform/images/icon_cache_qt.h"
#include "platform/windows/native_window.h"
#include "platform/windows/view.h"
#include "platform/drawing/view_units.h"
#include "platform/windows/window.h"
#include "platform/windows/window_qt.h"

namespace {

std::vector<std::string>* gLog = nullptr;

void Log(const std::string& s) {
  if (gLog != nullptr) gLog->push_back(s);
}

std::string PointText(Point p) { return std::to_string(p.h) + "," + std::to_string(p.v); }
std::string PointText(PointF p) { return PointText(PointFToPoint(p)); }

// A view that writes down what reaches it.
class TRecView : public TQuorvaView {
 public:
  TRecView(TQuorvaView* parent, const Rect& bounds, std::string name)
      : TQuorvaView(parent, bounds, nullptr), fName(std::move(name)) {}
  TRecView(TQuorvaWindow* window, const Rect& bounds, std::string name)
      : TQuorvaView(window, bounds, nullptr), fName(std::move(name)) {}
  ~TRecView() override {
    TNativeWindow* parentWindow = GetParent() != nullptr ? GetParent()->GetWindowHandle() : nullptr;
    Log("free " + fName + (HasWindow() ? " with window" : "") +
        (IsNativeWindow(parentWindow) ? ", parent's window alive" : ""));
  }

  void MouseDown(PointF p, const QuorvaEvent& e, int16_t& kind, bool& autoScrollOff) override {
    Log("down " + PointText(p) + " n" + std::to_string(e.clickCount) + (e.shift ? " shift" : ""));
    kind = fTrackingKind;
  }
  void MouseTrack(int16_t kind, PointF& previous, PointF& current, bool& handled) override {
    Log("track " + std::to_string(kind) + " " + PointText(previous) + ">" + PointText(current));
  }
  void MouseUp(PointF p, int16_t kind) override { Log("up " + PointText(p) + " k" + std::to_string(kind)); }
  void BeginDrag(PointF start, const QuorvaEvent& e, bool& dragging) override {
    Log("drag " + PointText(start));
  }
  void Click(const QuorvaEvent& e, bool& handled, Point p) override { Log("click " + PointText(p)); }
  void DoubleClick(const QuorvaEvent& e, Point p) override { Log("double " + PointText(p)); }
  bool MouseWheel(const QuorvaEvent& e, int32_t h, int32_t v) override {
    Log("wheel " + std::to_string(h) + "," + std::to_string(v));
    return true;
  }
  bool MouseMoved(const QuorvaEvent& e, Point p) override {
    Log("moved " + PointText(p));
    return false;
  }
  void AdjustCursor(const QuorvaEvent& e, Point p) override { SetCursorByID(fCursor); }
  bool BuildContextMenu(int16_t item, TMenu*, Point click, TMenuRefArray*, TDictionary*) override {
    Log("build " + PointText(click));
    return fBuild;
  }
  void DoContextMenuCommand(int16_t menu, int16_t item, Point click, int16_t, TMenu*,
                            TMenuRefArray*, TDictionary*) override {
    Log("command " + std::to_string(menu) + "," + std::to_string(item));
  }

  std::string fName;
  int16_t fTrackingKind = 0;
  int16_t fCursor = kArrowCursor;
  bool fBuild = false;
};

class TTestWindow : public TQuorvaWindow {
 public:
  TTestWindow() : TQuorvaWindow(kDocumentWindowKind, nullptr, nullptr, false, false, false) {}
  ~TTestWindow() override {
    delete fContent;
    DestroyNativeWindow(this);
  }
  TQuorvaView* GetContentView() override { return fContent; }
  TQuorvaView* fContent = nullptr;
};

int32_t gTrackAnswer = -1;

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtWindowSystem();
    gLog = &log;
    window = new TTestWindow();
    ASSERT_NE(window->GetNativeWindow(), nullptr);
    window->GetNativeWindow()->SetPos(EZOrder::kKeep, 40, 30, 400, 300, kSwpNoZOrder);
    top = new TRecView(window, MakeRect(0, 0, 400, 300), "top");
    window->fContent = top;
    a = new TRecView(top, MakeRect(10, 20, 110, 120), "a");
    b = new TRecView(top, MakeRect(200, 50, 300, 150), "b");
    ASSERT_TRUE(a->CreateViewWindow());
    ASSERT_TRUE(b->CreateViewWindow());
    a->Show(true);
    b->Show(true);
    window->ShowWindow(true);
    widget = static_cast<TQtNativeWindow*>(window->GetNativeWindow())->Widget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    log.clear();
  }
  void TearDown() override {
    gLog = nullptr;
    delete window;
    gContextMenuHooks = TContextMenuHooks{};
    gMouseCaptured = false;
  }
  QWidget* WidgetOf(TQuorvaView* v) {
    return static_cast<TQtNativeWindow*>(v->GetWindowHandle())->Widget();
  }

  std::vector<std::string> log;
  TTestWindow* window = nullptr;
  TRecView* top = nullptr;
  TRecView* a = nullptr;
  TRecView* b = nullptr;
  QWidget* widget = nullptr;
};

TEST_F(ViewTest, ViewsConvertPointsBetweenEachOther) {
  EXPECT_EQ(top->GetChildren()->Count(), 2);
  Point p = Pt(5, 7);
  a->ConvertPointTo(b, p);
  EXPECT_EQ(PointText(p), PointText(Pt(5 + 10 - 200, 7 + 20 - 50)));
  b->ConvertPointTo(a, p);
  EXPECT_EQ(PointText(p), "5,7");

  Point g = Pt(0, 0);
  a->LocalToGlobal(g);
  Point back = g;
  a->GlobalToLocal(back);
  EXPECT_EQ(PointText(back), "0,0");
  EXPECT_NE(PointText(g), "0,0");  // the window lies away from the screen's corner

  Rect r = MakeRect(0, 0, 10, 10);
  a->ConvertRectTo(b, r);
  EXPECT_TRUE(EqualRect(r, MakeRect(-190, -30, -180, -20)));
  a->ConvertPointTo(nullptr, p);  // nothing
  EXPECT_EQ(PointText(p), "5,7");

  // The float forms round first; nothing fractional survives.
  PointF f{10.4f, 20.6f};
  a->LocalToGlobalFloat(f);
  a->GlobalToLocalFloat(f);
  EXPECT_FLOAT_EQ(f.h, 10.0f);
  EXPECT_FLOAT_EQ(f.v, 21.0f);
  BWRect fr{0.4f, 10.6f, 0.0f, 5.0f};
  a->ConvertRectFloatTo(a, fr);
  EXPECT_FLOAT_EQ(fr.left, 0.0f);
  EXPECT_FLOAT_EQ(fr.right, 11.0f);
}

TEST_F(ViewTest, DeviceBoundsFollowTheWindowScale) {
  EXPECT_TRUE(EqualRect(a->DeviceBounds(), a->Bounds()));
  static_cast<TQtNativeWindow*>(window->GetNativeWindow())->SetDpiOverride(144);
  a->SetBounds(MakeRect(20, 10, 220, 110));
  EXPECT_TRUE(EqualRect(a->DeviceBounds(), MakeRect(30, 15, 330, 165)));
  static_cast<TQtNativeWindow*>(window->GetNativeWindow())->SetDpiOverride(96);
  gLastScaleFactor = 96;
}

TEST_F(ViewTest, PressDragAndReleaseReachTheTrackingView) {
  a->fTrackingKind = 3;
  QWidget* w = WidgetOf(a);
  QTest::mousePress(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
  EXPECT_TRUE(gMouseCaptured);
  QTest::mouseMove(w, QPoint(25, 16));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(25, 16));
  EXPECT_FALSE(gMouseCaptured);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "down 5,6 n1 shift");
  EXPECT_EQ(log[1], "track 3 5,6>25,16");
  EXPECT_EQ(log.back(), "up 25,16 k3");
}

TEST_F(ViewTest, ClicksDoubleClicksAndDragsWithoutTracking) {
  QWidget* w = WidgetOf(b);
  // Two presses close in time and place: the second counts 2.
  ulong t = 100000;
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    QPointF at(30, 40);
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    e.setTimestamp(t += 50);
    QApplication::sendEvent(w, &e);
  }
  std::vector<std::string> want{"down 30,40 n1", "click 30,40", "down 30,40 n2", "click 30,40",
                                "double 30,40"};
  EXPECT_EQ(log, want);

  log.clear();
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mouseMove(w, QPoint(12, 11));  // within the drag distance
  QTest::mouseMove(w, QPoint(40, 10));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
  want = {"down 10,10 n1", "drag 10,10", "up 10,10 k0"};
  EXPECT_EQ(log, want);
}

TEST_F(ViewTest, WheelNotchesBecomeViewUnits) {
  QWidget* w = WidgetOf(a);
  QPointF at(10, 10);
  QWheelEvent down(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &down);
  QWheelEvent tilt(at, w->mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &tilt);
  std::vector<std::string> want{"wheel 0,-45", "wheel -45,0"};
  EXPECT_EQ(log, want);
}

TEST_F(ViewTest, ContextMenuIsBuiltThenTrackedAndAnswered) {
  QWidget* w = WidgetOf(a);
  {
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(7, 8), w->mapToGlobal(QPoint(7, 8)));
    QApplication::sendEvent(w, &e);
  }
  // Nothing to show: no command.
  std::vector<std::string> want{"build 7,8"};
  EXPECT_EQ(log, want);

  struct Case {
    int32_t answer;
    const char* command;
    bool shown;
  };
  const Case cases[] = {{(232 << 16) | 3, "command 128,3", true},
                        {(120 << 16) | 2, "command 120,2", true},
                        {-1, "command -1,-1", false}};
  gContextMenuHooks.trackPopupMenuAt = [](TMenu*, int32_t, int32_t) { return gTrackAnswer; };
  gContextMenuHooks.newContextMenu = [](int16_t, TMenu*& menu, TMenuRefArray*& subs) {
    menu = reinterpret_cast<TMenu*>(0x10);
    subs = nullptr;
    Log("new menu");
  };
  gContextMenuHooks.freeContextMenu = [](int16_t number, TMenu*, TMenuRefArray*&) {
    Log("free menu " + std::to_string(number));
  };
  a->fBuild = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    log.clear();
    gTrackAnswer = c.answer;
    QuorvaEvent e;
    e.where = Pt(7, 8);
    EXPECT_EQ(a->ShowContextMenu(e, 0), c.shown);
    want = {"new menu", "build 7,8", c.command, "free menu 2400"};
    EXPECT_EQ(log, want);
  }
}

TEST_F(ViewTest, MovesSetTheCursorByNumber) {
  QWidget* w = WidgetOf(a);
  a->fCursor = kIBeamCursor;
  QTest::mouseMove(w, QPoint(20, 20));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "moved 20,20");
  EXPECT_EQ(widget->cursor().shape(), Qt::IBeamCursor);
  struct Case {
    int16_t number;
    Qt::CursorShape shape;
  };
  const Case cases[] = {{kArrowCursor, Qt::ArrowCursor}, {kWaitCursor, Qt::WaitCursor},
                        {2, Qt::CrossCursor},            {142, Qt::CrossCursor},
                        {213, Qt::CrossCursor},          {-5, Qt::CrossCursor}};
  for (const Case& c : cases) {
    SetCursorByID(c.number);
    EXPECT_EQ(widget->cursor().shape(), c.shape) << c.number;
  }
}

TEST_F(ViewTest, OwnCursorsComeFromTheirPictures) {
  TIconCache cache(QtIconToolkit(), QString(QVN_RESOURCES_DIR).toStdU16String());
  TIconCache* saved = gIconCache;
  gIconCache = &cache;
  gLastScaleFactor = 144;
  LoadProgramCursors();
  for (int16_t n : {int16_t(129), int16_t(141), int16_t(200), int16_t(212)}) {
    SCOPED_TRACE(n);
    const QCursor* c = QtCursorOf(GetLoadedCursor(n));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->shape(), Qt::BitmapCursor);
    EXPECT_EQ(c->pixmap().height(), 30);  // 10 * (2 * 144 div 96)
    int32_t hx = 0, hy = 0;
    GetCursorHotSpot(n, c->pixmap().width(), 30, hx, hy);
    EXPECT_EQ(c->hotSpot(), QPoint(hx, hy));
  }
  QTest::mouseMove(WidgetOf(a), QPoint(3, 3));
  SetCursorByID(132);
  EXPECT_EQ(widget->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(widget->cursor().pixmap().cacheKey(), QtCursorOf(GetLoadedCursor(132))->pixmap().cacheKey());
  SetCursorByID(kArrowCursor);
  FreeProgramCursors();
  EXPECT_EQ(GetLoadedCursor(129), 0);
  gIconCache = saved;
  gLastScaleFactor = 96;
}

TEST_F(ViewTest, ShowFrameAndTextKeepTheirRules) {
  auto* c = new TRecView(top, MakeRect(0, 0, 50, 50), "c");
  EXPECT_TRUE(c->IsHidden());
  c->SetFrame(MakeRect(5, 5, 60, 60));  // no window: nothing at all
  EXPECT_TRUE(EqualRect(c->Bounds(), MakeRect(0, 0, 50, 50)));
  ASSERT_TRUE(c->CreateViewWindow());
  EXPECT_FALSE(c->IsWindowVisible());
  c->Show(true);
  EXPECT_FALSE(c->IsHidden());
  EXPECT_TRUE(c->IsWindowVisible());
  c->SetFrame(MakeRect(5, 6, 65, 76));
  EXPECT_EQ(WidgetOf(c)->geometry(), QRect(5, 6, 60, 70));
  c->MoveTo(Pt(20, 30));
  EXPECT_EQ(WidgetOf(c)->geometry(), QRect(20, 30, 60, 70));
  EXPECT_TRUE(EqualRect(c->Bounds(), MakeRect(20, 30, 80, 100)));

  c->SetTextW(u"Genesis");
  EXPECT_EQ(c->GetWindowHandle()->GetText(), u"Genesis");
  c->SetTextW(u"");
  EXPECT_EQ(c->GetTextW(), u"");
  EXPECT_EQ(c->GetWindowHandle()->GetText(), u"Genesis");
  c->SetTextMac("a\rb\xBD");
  EXPECT_EQ(c->GetWindowHandle()->GetText(), u"a\r\nb\u03A9");
  c->SetWindowDisabled(true);
  EXPECT_TRUE(c->IsWindowDisabled());
  delete c;
  EXPECT_EQ(top->GetChildren()->Count(), 2);
}

TEST_F(ViewTest, FreeingAViewFreesItsChildrenFirst) {
  auto* inner = new TRecView(a, MakeRect(1, 1, 20, 20), "inner");
  ASSERT_TRUE(inner->CreateViewWindow());
  TNativeWindow* innerWindow = inner->GetWindowHandle();
  TNativeWindow* aWindow = a->GetWindowHandle();
  delete a;
  // The child goes while its parent's window still exists.
  std::vector<std::string> want{"free a with window", "free inner with window, parent's window alive"};
  EXPECT_EQ(log, want);
  EXPECT_FALSE(IsNativeWindow(innerWindow));
  EXPECT_FALSE(IsNativeWindow(aWindow));
  EXPECT_EQ(top->GetChildren()->Count(), 1);
  EXPECT_EQ(ViewFromHandle(b->GetWindowHandle()), b);
  EXPECT_EQ(WindowObjectFromHandle(b->GetWindowHandle(), false), nullptr);
}

TEST(MacRomanBufferTest, ProgramTableAndLineEnds) {
  EXPECT_EQ(MacRomanToWideBuffer("\xBD\xDB\xF0"), u"\u03A9\u20AC\uF8FF");
  EXPECT_EQ(MacRomanToWideBuffer(std::string("x\0y\r", 4)), u"xy\r\n");
}

}  // namespace
