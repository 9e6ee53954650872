// Window objects and their native windows (offscreen): each kind's window,
// owners and registries, handle lookups, titles, placement and drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <memory>

#include "foundation/obj.h"
#include "foundation/rgb_color.h"
#include "platform/windows/model.h"
#include "platform/windows/native_window.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/windows/view.h"
#include "platform/drawing/view_units.h"
#include "platform/windows/window.h"
#include "platform/windows/window_placement.h"
#include "platform/windows/window_qt.h"
#include "platform/windows/window_registry.h"

namespace {

// Frees its native window like the program's window classes do.
class TPlainWindow : public TQuorvaWindow {
 public:
  TPlainWindow(int16_t kind, bool floating = false, bool overlay = false,
               TQuorvaWindow* owner = nullptr)
      : TQuorvaWindow(kind, nullptr, owner, floating, false, overlay) {}
  ~TPlainWindow() override { DestroyNativeWindow(this); }
  void SetWindowRect(const TRect& r, bool activate, bool redraw) override {
    fRectCalls++;
    fLastRect = r;
  }
  bool AcceptsDrop() override { return fAccepts; }
  int fRectCalls = 0;
  TRect fLastRect;
  bool fAccepts = false;
};

QWidget* WidgetOf(const TQuorvaWindow* w) {
  return static_cast<TQtNativeWindow*>(w->GetNativeWindow())->Widget();
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtWindowSystem();
    ResetDialogRegistries();
    ClearWorkspaceWindows();
    gMainWindow = nullptr;
  }
  void TearDown() override {
    ResetDialogRegistries();
    ClearWorkspaceWindows();
    gMainWindow = nullptr;
    gLastScaleFactor = 96;
  }
};

TEST_F(WindowTest, EachKindOpensItsWindow) {
  struct Case {
    int16_t kind;
    bool floating, overlay;
    const char* className;
    Qt::WindowType type;
    bool frameless, onTop, noActivate;
  };
  const Case cases[] = {
      {128, false, false, "QuorvaChildWorkspace", Qt::Window, false, false, false},
      {315, false, false, "QuorvaChild", Qt::Window, false, false, false},
      {331, false, false, "QuorvaChild", Qt::Window, false, false, false},
      {316, false, false, "QuorvaDetachedDoc", Qt::Window, false, false, false},
      {200, false, false, "QuorvaModelessDialog", Qt::Dialog, false, false, false},
      {310, false, false, "QuorvaModelessDialog", Qt::Dialog, false, false, false},
      {201, false, false, "QuorvaDialog", Qt::Dialog, true, false, false},
      {204, false, false, "QuorvaDialog", Qt::Dialog, true, false, false},
      {202, false, false, "QuorvaDialog", Qt::Dialog, false, false, false},
      {203, false, false, "QuorvaDialog", Qt::Dialog, false, false, false},
      {-1, false, false, "QuorvaDialog", Qt::Dialog, false, false, false},
      {300, true, false, "QuorvaFloatChild", Qt::Tool, true, true, true},
      {303, true, false, "QuorvaFloatChild", Qt::Tool, true, true, true},
      {306, false, false, "QuorvaOverlayWnd", Qt::Tool, true, true, true},
      {330, false, true, "QuorvaOverlayNoKeyboard", Qt::Tool, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto w = std::make_unique<TPlainWindow>(c.kind, c.floating, c.overlay);
    ASSERT_NE(w->GetNativeWindow(), nullptr);
    EXPECT_NE(w->GetRender(), nullptr);
    EXPECT_EQ(w->GetNativeWindow()->WindowClass(), c.className);
    EXPECT_EQ(WindowObjectFromHandle(w->GetNativeWindow(), true), w.get());
    QWidget* widget = WidgetOf(w.get());
    Qt::WindowFlags f = widget->windowFlags();
    EXPECT_EQ(f & Qt::WindowType_Mask, c.type);
    EXPECT_EQ((f & Qt::FramelessWindowHint) != 0, c.frameless);
    EXPECT_EQ((f & Qt::WindowStaysOnTopHint) != 0, c.onTop);
    EXPECT_EQ(widget->testAttribute(Qt::WA_ShowWithoutActivating), c.noActivate);
    w->ShowWindow(true);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget));
    EXPECT_TRUE(w->IsVisible());
    ResetDialogRegistries();
  }
}

TEST_F(WindowTest, KindsWithoutANativeWindowStillHaveARender) {
  TPlainWindow none(kNoNativeWindowKind);
  EXPECT_EQ(none.GetNativeWindow(), nullptr);
  EXPECT_NE(none.GetRender(), nullptr);
  EXPECT_FALSE(none.IsVisible());
  none.ShowWindow(true);  // nothing to show
  TPlainWindow unknown(400);
  EXPECT_EQ(unknown.GetNativeWindow(), nullptr);
  EXPECT_TRUE(unknown.IsResizable());
}

TEST_F(WindowTest, OverlaysLetMouseInputThrough) {
  TPlainWindow noKeys(kOverlayNoKeyboardKind, false, true);
  EXPECT_EQ(noKeys.GetNativeWindow()->Alpha(), 64);
  EXPECT_DOUBLE_EQ(WidgetOf(&noKeys)->windowOpacity(), 64 / 255.0);
  EXPECT_TRUE(WidgetOf(&noKeys)->testAttribute(Qt::WA_TranslucentBackground));

  TQuorvaWindow* overlay = nullptr;
  TNativeWindow* handle = nullptr;
  CreateOverlayWindowObject(MakeRect(10, 20, 110, 70), overlay, handle);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetKind(), kOverlayObjectKind);
  EXPECT_EQ(WindowObjectFromHandle(handle, true), overlay);
  QWidget* widget = static_cast<TQtNativeWindow*>(handle)->Widget();
  EXPECT_TRUE(widget->windowFlags() & Qt::WindowTransparentForInput);
  EXPECT_EQ(widget->size(), QSize(100, 50));
  EXPECT_EQ(handle->Alpha(), 64);
  SetWindowOpacity(overlay, 0.5f);
  EXPECT_EQ(handle->Alpha(), 128);
  TQuorvaWindow::DestroyNativeWindow(overlay);
  delete overlay;
}

TEST_F(WindowTest, ModalDialogsFindTheirOwner) {
  auto workspace = std::make_unique<TPlainWindow>(kWorkspaceWindowKind);
  BringWorkspaceWindowToFront(workspace->GetNativeWindow(), true);
  {
    TPlainWindow dialog(201);
    EXPECT_EQ(dialog.GetOwnerHandle(), workspace->GetNativeWindow());
    EXPECT_FALSE(workspace->GetNativeWindow()->IsEnabled());
    EXPECT_TRUE(dialog.GetNativeWindow()->IsEnabled()) << "the owner's dialog still takes input";
    EXPECT_TRUE(dialog.IsDialog());
    EXPECT_EQ(FindModalDialog(dialog.GetNativeWindow()), 0);
  }
  // A freed dialog leaves the registry: one left behind would hold back the
  // command events the idle turn runs only while no modal dialog is up.
  EXPECT_EQ(gModalDialogCount, -1);
  {
    TPlainWindow first(201);
    auto second = std::make_unique<TPlainWindow>(201);
    const TNativeWindow* kept = second->GetNativeWindow();
    EXPECT_EQ(gModalDialogCount, 1);
    TQuorvaWindow::DestroyNativeWindow(&first);
    EXPECT_EQ(FindModalDialog(kept), 0) << "the later dialog moves down";
    second.reset();
    EXPECT_EQ(gModalDialogCount, -1);
  }
  workspace->GetNativeWindow()->SetEnabled(true);
  ClearWorkspaceWindows();
  ResetDialogRegistries();
  workspace.reset();

  TNativeWindowSpec mainSpec;
  mainSpec.className = "Qvn14Window";
  mainSpec.style = kWsPopup;
  gMainWindow = NativeWindowSystem()->CreateWindow(mainSpec);
  {
    TPlainWindow dialog(201);
    EXPECT_EQ(dialog.GetOwnerHandle(), gMainWindow);
    EXPECT_FALSE(gMainWindow->IsEnabled());
  }
  gMainWindow->Destroy();
}

TEST_F(WindowTest, DialogsAreCentredOnTheirOwner) {
  TPlainWindow owner(kDocumentWindowKind);
  owner.GetNativeWindow()->SetPos(EZOrder::kKeep, 100, 80, 400, 300, kSwpNoZOrder);
  TPlainWindow dialog(202, false, false, &owner);
  TNativeRect o = owner.GetNativeWindow()->GetFrameRect();
  TNativeRect d = dialog.GetNativeWindow()->GetFrameRect();
  EXPECT_EQ(d.Left, (o.Left + o.Right) / 2);
  EXPECT_EQ(d.Top, (o.Top + o.Bottom) / 2);
  TPlainWindow sheet(kSheetWindowKind, false, false, &owner);
  EXPECT_EQ(FindOwnedDialogByOwner(owner.GetNativeWindow()), 0);
}

TEST_F(WindowTest, DialogsWithoutOwnerOpenCentredOnThePrimaryScreen) {
  TPlainWindow dialog(202);
  ASSERT_EQ(dialog.GetOwnerHandle(), nullptr);
  const TNativeRect work = NativeWindowSystem()->MonitorRect(TNativeRect{0, 0, 1, 1}, true);
  const TNativeRect d = dialog.GetNativeWindow()->GetFrameRect();
  ASSERT_LT(d.Width(), work.Width());
  EXPECT_NEAR((d.Left + d.Right) / 2, (work.Left + work.Right) / 2, 1);
  if (d.Height() < work.Height()) EXPECT_NEAR((d.Top + d.Bottom) / 2, (work.Top + work.Bottom) / 2, 1);
}

TEST_F(WindowTest, NewWindowsFocusTheirFirstTabStopNeverThemselves) {
  TPlainWindow floating(kFirstFloatingKind, true);
  QWidget* window = WidgetOf(&floating);
  ASSERT_EQ(floating.GetNativeWindow()->WindowClass(), "QuorvaFloatChild");
  EXPECT_NE(window->focusWidget(), window);
  EXPECT_FALSE(floating.GetNativeWindow()->FocusFirstTabStop());  // no control yet

  auto* label = new QWidget(window);  // takes no focus
  auto* hidden = new QWidget(window);
  hidden->setFocusPolicy(Qt::StrongFocus);
  hidden->hide();
  auto* first = new QWidget(window);
  first->setFocusPolicy(Qt::StrongFocus);
  auto* second = new QWidget(window);
  second->setFocusPolicy(Qt::StrongFocus);
  (void)label;
  window->show();
  ASSERT_TRUE(floating.GetNativeWindow()->FocusFirstTabStop());
  EXPECT_EQ(window->focusWidget(), first);
}

TEST_F(WindowTest, HighlightPenKeepsTheSystemColourForLines) {
  const QPalette saved = QApplication::palette();
  std::unique_ptr<TRender> render(NewRender());
  const RGBColor start{0x1111, 0x2222, 0x3333};
  render->SetForeColor(start);

  QPalette palette = saved;
  palette.setColor(QPalette::Highlight, QColor(0x20, 0x40, 0x80));
  QApplication::setPalette(palette);
  const RGBColor system = ColorRefToRGB(MakeColorRef(0x20, 0x40, 0x80));
  auto lighten = [](uint16_t c) { return static_cast<uint16_t>(65535.0 - (65535.0 - c) / 2.2 + 0.5); };
  const RGBColor light = ColorRefToRGB(RGBToColorRef(
      RGBColor{lighten(system.red), lighten(system.green), lighten(system.blue)}));
  RGBColor fore, pen;
  for (bool full : {false, true}) {
    SCOPED_TRACE(full);
    BeginSystemHighlightPen(render.get(), full, false);
    render->GetForeColor(fore);
    render->GetPenColor(pen);
    EXPECT_EQ(RGBToColorRef(fore), RGBToColorRef(full ? system : light));
    EXPECT_EQ(RGBToColorRef(pen), RGBToColorRef(system));
    EndSystemHighlightPen(render.get());
    render->GetForeColor(fore);
    EXPECT_EQ(RGBToColorRef(fore), RGBToColorRef(start));
  }

  // A system colour of 0 sets nothing.
  palette.setColor(QPalette::Highlight, QColor(0, 0, 0));
  QApplication::setPalette(palette);
  BeginSystemHighlightPen(render.get(), false, false);
  render->GetForeColor(fore);
  render->GetPenColor(pen);
  EXPECT_EQ(RGBToColorRef(fore), RGBToColorRef(start));
  EXPECT_EQ(RGBToColorRef(pen), RGBToColorRef(start));
  EndSystemHighlightPen(render.get());
  QApplication::setPalette(saved);
}

TEST_F(WindowTest, HandlesGiveBackOnlyLiveWindowObjects) {
  auto w = std::make_unique<TPlainWindow>(kDocumentWindowKind);
  TNativeWindow* handle = w->GetNativeWindow();
  TQuorvaView content(w.get(), MakeRect(0, 0, 50, 50), nullptr);
  auto* child = new TQuorvaView(&content, MakeRect(0, 0, 10, 10), nullptr);
  ASSERT_TRUE(child->CreateViewWindow());
  EXPECT_EQ(WindowObjectFromHandle(child->GetWindowHandle(), true), nullptr);
  EXPECT_EQ(ViewFromHandle(child->GetWindowHandle()), child);
  EXPECT_EQ(ViewFromHandle(handle), nullptr);
  EXPECT_TRUE(IsOwnWindowClass(handle));
  EXPECT_FALSE(IsOwnWindowClass(child->GetWindowHandle()));
  // A window object that is gone is not given back for a window that stays.
  TNativeWindow* keep = handle;
  TQuorvaWindow* raw = w.get();
  keep->SetUserData(raw);
  content.DestroyWindowTree();
  EXPECT_FALSE(IsNativeWindow(child->GetWindowHandle()));
  w->fAccepts = false;
  w.reset();  // destroys its native window
  EXPECT_FALSE(IsNativeWindow(keep));
  EXPECT_EQ(WindowObjectFromHandle(keep, false), nullptr);
  EXPECT_FALSE(IsLiveWindowObject(raw));
}

TEST_F(WindowTest, FrontWindowsAndNightMode) {
  TPlainWindow workspace(kWorkspaceWindowKind);
  BringWorkspaceWindowToFront(workspace.GetNativeWindow(), true);
  workspace.ShowWindow(true);
  QWidget* widget = WidgetOf(&workspace);
  ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
  EXPECT_EQ(GetFrontWindowObject(), &workspace);
  EXPECT_EQ(GetFrontOwnWindowHandle(), workspace.GetNativeWindow());
  TQuorvaView* view = nullptr;
  TQuorvaWindow* focused = nullptr;
  widget->setFocus();
  EXPECT_TRUE(GetFocusedObject(view, focused));
  EXPECT_EQ(focused, &workspace);
  EXPECT_EQ(workspace.HandleActionResponse(knNightModeNotify, {}), 0);
}

TEST_F(WindowTest, TitlesCarryTheProductName) {
  TPlainWindow w(kDocumentWindowKind);
  std::u16string t;
  w.SetTitle(u"Notes", true);
  EXPECT_EQ(w.GetNativeWindow()->GetText(), u"Notes - Quorvandel");
  TQuorvaWindow::GetTitle(&w, true, t);
  EXPECT_EQ(t, u"Notes");
  w.SetTitle(u"", true);
  EXPECT_EQ(w.GetNativeWindow()->GetText(), u"Notes - Quorvandel");
  w.SetTitle(u"Quorvandel Help", true);
  EXPECT_EQ(w.GetNativeWindow()->GetText(), u"Quorvandel Help");
  TQuorvaWindow::GetTitle(nullptr, true, t);
  EXPECT_EQ(t, u"Workspace");

  TPlainWindow fresh(kDocumentWindowKind);
  fresh.GetNativeWindow()->SetText(u"Notes - Quorvandel");
  TQuorvaWindow::GetTitle(&fresh, true, t);
  EXPECT_EQ(t, u"Notes - ");
  TQuorvaWindow::GetTitle(&fresh, false, t);
  EXPECT_EQ(t, u"Notes - Quorvandel");
  std::u16string listed;
  GetWindowListTitle(0, u"Given", listed);
  EXPECT_EQ(listed, u"Given");
}

TEST_F(WindowTest, PlacementScalesViewUnitsToPixels) {
  TPlainWindow w(kDocumentWindowKind);
  auto* native = static_cast<TQtNativeWindow*>(w.GetNativeWindow());
  native->SetDpiOverride(192);
  w.SetOuterSize(300, 200);
  TNativeRect client = native->GetClientRect();
  EXPECT_EQ(client.Width(), 600);
  EXPECT_EQ(client.Height(), 400);
  w.SetContentSize(100, 50);
  EXPECT_EQ(native->GetClientRect().Width(), 200);
  EXPECT_EQ(native->GetClientRect().Height(), 100);
  w.MoveWindowTo(50, 60, false);
  EXPECT_EQ(native->GetFrameRect().Left, 100);
  EXPECT_EQ(native->GetFrameRect().Top, 120);
  native->SetDpiOverride(96);

  w.Maximize();
  EXPECT_TRUE(w.IsMaximized());
  TNativeRect before = native->GetClientRect();
  w.SetContentSize(10, 10);
  EXPECT_EQ(native->GetClientRect(), before);
  w.RestoreWindow();
  EXPECT_FALSE(w.IsMaximized());

  // A listed workspace window is sized through its own SetWindowRect.
  TPlainWindow ws(kWorkspaceWindowKind);
  BringWorkspaceWindowToFront(ws.GetNativeWindow(), true);
  ws.SetContentSize(120, 80);
  ws.MoveWindowTo(7, 9, true);
  EXPECT_EQ(ws.fRectCalls, 2);
  EXPECT_EQ(ws.fLastRect.Left, 7);
  EXPECT_EQ(ws.fLastRect.Top, 9);
  EXPECT_EQ(ws.fLastRect.Right, 0);
}

TEST_F(WindowTest, PathRegionsShapeTheWindow) {
  TPlainWindow w(kOverlayNoKeyboardKind, false, true);
  w.GetNativeWindow()->SetPos(EZOrder::kKeep, 0, 0, 100, 100, kSwpNoZOrder);
  TPath path;
  SetWindowShapeFromPath(&w, &path, true);  // no region: nothing
  EXPECT_TRUE(WidgetOf(&w)->mask().isEmpty());
  path.EnableRegion();
  for (auto [h, v] : {std::pair{10.f, 10.f}, {50.f, 10.f}, {50.f, 40.f}, {10.f, 40.f}}) {
    path.AddRegionPoint(h, v);
  }
  SetWindowShapeFromPath(&w, &path, true);
  QRegion mask = WidgetOf(&w)->mask();
  EXPECT_TRUE(mask.contains(QPoint(30, 20)));
  EXPECT_FALSE(mask.contains(QPoint(80, 80)));
}

TEST_F(WindowTest, ControlDataOfAnEmptyFieldHasNoLength) {
  TPlainWindow w(kDocumentWindowKind);
  TQuorvaView content(&w, MakeRect(0, 0, 50, 50), nullptr);
  auto* field = new TQuorvaView(&content, MakeRect(0, 0, 40, 20), nullptr);
  ASSERT_TRUE(field->CreateViewWindow());
  TNativeWindow* control = field->GetWindowHandle();
  int32_t length = -1;
  std::string data = "old";
  GetNativeControlData(control, kControlDataText, length, data);
  EXPECT_EQ(length, 0);
  EXPECT_TRUE(data.empty());
  const char text[] = "Gen\x8E";  // MacRoman e-acute
  SetNativeControlData(control, kControlDataText, text, 4);
  EXPECT_EQ(control->GetText(), u"Gen\u00E9");
  GetNativeControlData(control, kControlDataText, length, data);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(data, "Gen\x8E");
  GetNativeControlData(control, kControlDataTextLength, length, data);
  EXPECT_EQ(length, 4);
  control->SetText(u"\u0416");  // no MacRoman form
  GetNativeControlData(control, kControlDataText, length, data);
  EXPECT_EQ(data, "?");
  content.DestroyWindowTree();
}

// Keys arrive translated to the program's own coding.
class TKeyWindow : public TPlainWindow {
 public:
  TKeyWindow() : TPlainWindow(kDocumentWindowKind) {}
  void DoKeyDown(const QuorvaEvent& e) override {
    fKeys.push_back(e.textFlag ? -1 : e.character);
    fControl = e.control && e.command;
  }
  std::vector<int> fKeys;
  bool fControl = false;
};

TEST_F(WindowTest, KeysReachTheWindowInTheProgramsCoding) {
  TKeyWindow w;
  w.ShowWindow(true);
  QWidget* widget = WidgetOf(&w);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
  QTest::keyClick(widget, Qt::Key_Left);
  QTest::keyClick(widget, Qt::Key_PageDown);
  QTest::keyClick(widget, Qt::Key_Delete);
  QTest::keyClick(widget, Qt::Key_A);
  for (const char16_t* text : {u"\u00E9", u"\u0416"}) {  // e-acute, Cyrillic Zhe
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf16(text));
    QApplication::sendEvent(widget, &press);
  }
  std::vector<int> want{28, 12, 127, 'a', 0x8E, -1};
  EXPECT_EQ(w.fKeys, want);
  QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(w.fControl);
}

TEST_F(WindowTest, TheWindowShowsWhatItsRenderDrew) {
  TPlainWindow w(kDocumentWindowKind);
  w.GetNativeWindow()->SetPos(EZOrder::kKeep, 0, 0, 120, 80, kSwpNoZOrder);
  w.ShowWindow(true);
  QWidget* widget = WidgetOf(&w);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
  TRender* render = w.GetRender();
  ASSERT_NE(render, nullptr);
  render->BeginDrawing();
  render->SetForeColor(ColorRefToRGB(MakeColorRef(255, 0, 0)));
  BWRect r{10, 50, 10, 40};
  render->PaintRectF(r);
  render->EndDrawing();
  QImage shot = widget->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(20, 20)), QColor(255, 0, 0));
  EXPECT_NE(QColor(shot.pixel(70, 60)), QColor(255, 0, 0));
}

}  // namespace
