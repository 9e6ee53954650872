#include "platform/windows/window.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/action_queue.h"
#include "foundation/debug_log.h"
#include "foundation/rgb_color.h"
#include "foundation/text_sizes_colours.h"
#include "platform/windows/cursors.h"
#include "platform/windows/model.h"
#include "platform/windows/native_window.h"
#include "platform/drawing/render.h"
#include "platform/drawing/view_units.h"
#include "platform/windows/window_registry.h"

TNativeWindow* gMainWindow = nullptr;

namespace {

// Kept as root-class pointers so that any user-data object can be looked up.
std::unordered_set<const TObj*>& LiveWindowObjects() {
  static std::unordered_set<const TObj*> live;
  return live;
}

bool OnMainThread() {
  TNativeWindowSystem* sys = NativeWindowSystem();
  return sys != nullptr && sys->IsMainThread();
}

constexpr uint32_t kFrameChangeQuiet =
    kSwpFrameChanged | kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpNoActivate | kSwpNoRedraw;

}  // namespace

bool IsLiveWindowObject(const TQuorvaWindow* window) {
  return window != nullptr && LiveWindowObjects().count(static_cast<const TObj*>(window)) != 0;
}

// ---- construction ----

void TQuorvaWindow::Init() {
  fKind = 0;
  fNativeWindow = nullptr;
  fRender = nullptr;
  fModalLink = nullptr;
  fDragFeedbackWindow = nullptr;
  fLayoutValue1 = fLayoutValue2 = 0;
  fTabDragOffset = 0;
  fTarget = nullptr;
  fPendingText.clear();
  fTitle.clear();
  fShownAsSheet = fModal = fDropHighlightShown = fDragFeedbackShown = false;
  fResizable = fDialog = false;
  LiveWindowObjects().insert(static_cast<const TObj*>(this));
  if (gNightModeAction != nullptr) gNightModeAction->AddTarget(this);
}

TQuorvaWindow::TQuorvaWindow(int16_t kind, TQuorvaWindow* parent, TQuorvaWindow* owner,
                             bool floating, bool resizable, bool overlay) {
  Init();
  TNativeWindow* parentHandle = parent != nullptr ? parent->fNativeWindow : nullptr;
  TNativeWindow* ownerHandle = owner != nullptr ? owner->fNativeWindow : nullptr;
  TNativeWindow* handle = nullptr;
  if (OnMainThread() && kind != kNoNativeWindowKind) {
    BWGetNewWindow(this, kind, parentHandle, ownerHandle, floating, resizable, overlay, handle);
  }
  fNativeWindow = handle;
  fKind = kind;
  fRender = new TRender(fNativeWindow, this);
  if (fNativeWindow != nullptr) {
    fNativeWindow->SetUserData(this);
    // The focus goes to the first control that takes it, never to the window itself.
    if (IsFloatingChildWindow(this, true)) fNativeWindow->FocusFirstTabStop();
  }
}

TQuorvaWindow::TQuorvaWindow(TNativeWindow* handle, int16_t kind) {
  Init();
  fNativeWindow = handle;
  fKind = kind;
  fRender = new TRender(fNativeWindow, this);
}

namespace {

// A dialog's window leaves the modal registry with its native window: a
// registered dialog holds back the idle turn's command events.
void ForgetModalDialog(const TNativeWindow* handle) {
  if (handle == nullptr) return;
  const int16_t slot = FindModalDialog(handle);
  if (slot >= 0) RemoveModalDialog(slot);
}

}  // namespace

TQuorvaWindow::~TQuorvaWindow() {
  ForgetModalDialog(fNativeWindow);
  if (gNightModeAction != nullptr) gNightModeAction->RemoveTargets({this});
  // A native window that outlives its object must not reach it any more.
  if (IsNativeWindow(fNativeWindow) && fNativeWindow->GetUserData() == this) {
    fNativeWindow->SetUserData(nullptr);
  }
  // Unlike the native window, the render goes with the object unless the
  // subclass freed it already: nothing else holds it.
  FreeAndNil(fRender);
  if (fDragFeedbackWindow != nullptr) {
    TQuorvaWindow* feedback = fDragFeedbackWindow;
    fDragFeedbackWindow = nullptr;
    delete feedback;
  }
  LiveWindowObjects().erase(static_cast<const TObj*>(this));
}

TActionResult TQuorvaWindow::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind == knNightModeNotify) return 0;
  return TObj::HandleActionResponse(kind, args);
}

void TQuorvaWindow::DragAdjustCursor(Point p) {
  if (fTarget != nullptr) {
    fTarget->DragAdjustCursor(p);
  } else {
    SetCursorByID(kNotAllowedCursor);
  }
}

void TQuorvaWindow::DragOver(TDragRef drag, int32_t item, Point p) {
  if (fTarget != nullptr) fTarget->DragOver(drag, item, p);
}

void TQuorvaWindow::Drop(TDragRef drag, int32_t item, Point p) {
  if (fTarget != nullptr) fTarget->Drop(drag, item, p);
}

// ---- BWGetNewWindow ----

bool BWGetNewWindow(TQuorvaWindow* window, int16_t kind, TNativeWindow* /*parent*/,
                    TNativeWindow* owner, bool floating, bool resizable, bool overlay,
                    TNativeWindow*& handle) {
  handle = nullptr;
  TNativeWindowSystem* sys = NativeWindowSystem();
  if (sys == nullptr) return false;
  const TNativeWindow* givenOwner = owner;

  if (owner == nullptr && kind != kWorkspaceWindowKind) {
    if (!gWorkspaceWindows.empty()) {
      owner = gWorkspaceWindows.front();
    } else if (TQuorvaWindow* front = GetFrontWindowObject()) {
      owner = front->GetNativeWindow();
    }
  }
  if (owner != nullptr && !IsNativeWindow(owner)) owner = nullptr;

  TNativeWindowSpec spec;
  spec.rect = TNativeRect{0, 0, 600, 600};

  // Overlays. The notification panel's kind is one whoever makes it: made
  // through a document's window it would otherwise get no native window.
  if (overlay || kind == kLastFloatingKind || kind == kOverlayNoKeyboardKind) {
    spec.className = kind == kOverlayNoKeyboardKind ? "QuorvaOverlayNoKeyboard" : "QuorvaOverlayWnd";
    spec.style = kWsPopup;
    spec.exStyle = kWsExLayered | kWsExToolWindow | kWsExTopmost | kWsExNoActivate | kWsExComposited;
    handle = sys->CreateWindow(spec);
    if (handle == nullptr) {
      TraceCallFailure("BWGetNewWindow", "CreateWindowEx", spec.className, 0);
      return false;
    }
    handle->SetExStyle(handle->ExStyle() &
                       ~(kWsExAppWindow | kWsExStaticEdge | kWsExClientEdge | kWsExDlgModalFrame));
    handle->SetPos(EZOrder::kKeep, 0, 0, 0, 0, kFrameChangeQuiet);
    if (kind == kOverlayNoKeyboardKind) handle->SetAlpha(64);
    return true;
  }

  // Floating palettes.
  if (floating) {
    if (resizable) window->SetResizable(true);
    bool plain = kind == kDocumentWindowKind || kind == kWorkspaceWindowKind;
    spec.className = "QuorvaFloatChild";
    spec.exStyle = plain ? 0 : (kWsExToolWindow | kWsExNoActivate | kWsExComposited);
    spec.style = resizable ? (kWsThickFrame | kWsSysMenu) : (kWsBorder | kWsSysMenu);
    spec.rect = TNativeRect{100, 100, 700, 700};
    handle = sys->CreateWindow(spec);
    if (handle == nullptr) {
      TraceCallFailure("BWGetNewWindow", "CreateWindowEx", spec.className, 0);
      return false;
    }
    handle->SetExStyle(handle->ExStyle() | kWsExTopmost);
    handle->SetPos(EZOrder::kTopmost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoActivate);
    return true;
  }

  enum class EPath { kNone, kTopLevel, kCentred };
  EPath path = EPath::kNone;
  bool keepOwner = false;
  bool disableOwner = false;
  bool activate = false;
  spec.style = kWsClipSiblings | kWsCaption | kWsSysMenu;
  spec.exStyle = 0;
  switch (kind) {
    case kWorkspaceWindowKind:
      spec.className = "QuorvaChildWorkspace";
      spec.style = kWsPopup | kWsOverlappedWindow;
      spec.exStyle = kWsExComposited | kWsExLayered;
      spec.menuBar = true;
      window->SetResizable(true);
      path = EPath::kTopLevel;
      activate = true;
      break;
    case kDocumentWindowKind:
    case kDocumentNoMenuBarKind:
      spec.className = "QuorvaChild";
      spec.style = kWsPopup | kWsOverlappedWindow;
      spec.exStyle = kWsExComposited | kWsExAppWindow | kWsExLayered;
      spec.menuBar = kind == kDocumentWindowKind;
      window->SetResizable(true);
      path = EPath::kTopLevel;
      break;
    case kDetachedDocumentKind:
      spec.className = "QuorvaDetachedDoc";
      spec.style = kWsOverlappedWindow;
      spec.exStyle = kWsExAppWindow;
      spec.menuBar = true;
      window->SetResizable(true);
      path = EPath::kTopLevel;
      break;
    case kModelessDialogKind:
      spec.className = "QuorvaModelessDialog";
      spec.style = kWsPopupWindow | kWsDlgFrame;
      keepOwner = true;
      window->SetDialogFlag(true);
      path = EPath::kTopLevel;
      break;
    case kResizableModelessDialogKind:
      spec.className = "QuorvaModelessDialog";
      spec.style = kWsPopup | kWsOverlappedWindow;
      keepOwner = true;
      window->SetDialogFlag(true);
      path = EPath::kTopLevel;
      break;
    case 201:
    case 204:
      spec.className = "QuorvaDialog";
      spec.style = kWsPopup;
      spec.exStyle = kWsExComposited;
      if (owner == nullptr) owner = gMainWindow;
      disableOwner = true;
      path = EPath::kCentred;
      break;
    case 202:
    case 203:
      spec.className = "QuorvaDialog";
      spec.style = kWsPopup | kWsCaption;
      spec.exStyle = kWsExComposited;
      disableOwner = true;
      path = EPath::kCentred;
      break;
    case kSheetWindowKind:
      spec.className = "QuorvaDialog";
      spec.style = kWsClipSiblings | kWsCaption;
      spec.exStyle = kWsExComposited | kWsExDlgModalFrame;
      owner = givenOwner != nullptr && IsNativeWindow(givenOwner) ? const_cast<TNativeWindow*>(givenOwner)
                                                                   : gMainWindow;
      path = EPath::kCentred;
      break;
    default:
      window->SetResizable(true);
      return false;
  }

  if (path == EPath::kTopLevel) {
    spec.owner = keepOwner ? owner : nullptr;
    handle = sys->CreateWindow(spec);
    if (handle == nullptr) {
      TraceCallFailure("BWGetNewWindow", "CreateWindowEx", spec.className, 0);
      return false;
    }
    if (keepOwner) window->SetOwnerHandle(owner);
    if (kind == kModelessDialogKind) {
      handle->SetPos(EZOrder::kKeep, 0, 0, 0, 0, kSwpHideWindow | kSwpNoMove | kSwpNoSize);
      handle->Activate();
    } else {
      uint32_t flags = kSwpFrameChanged | kSwpNoMove | kSwpNoSize;
      if (!activate) flags |= kSwpNoActivate | kSwpNoZOrder;
      handle->SetPos(EZOrder::kKeep, 0, 0, 0, 0, flags);
    }
    return true;
  }

  // Centred on the owner (its top-left at the owner's centre), or at the
  // system's default place without one.
  if (owner != nullptr && IsNativeWindow(owner)) {
    TNativeRect o = owner->GetFrameRect();
    int32_t x = (o.Left + o.Right) / 2;
    int32_t y = (o.Top + o.Bottom) / 2;
    spec.rect = TNativeRect{x, y, x + 600, y + 600};
  } else {
    // Where the desktop puts a new window: centred on the primary screen.
    owner = nullptr;
    const TNativeRect work = sys->MonitorRect(TNativeRect{0, 0, 1, 1}, true);
    const int32_t width = spec.rect.Width();
    const int32_t height = spec.rect.Height();
    const int32_t x = work.Left + (work.Width() - width) / 2;
    const int32_t y = work.Top + std::max(0, (work.Height() - height) / 2);
    spec.rect = TNativeRect{x, y, x + width, y + height};
  }
  spec.parent = owner;
  spec.owner = owner;
  handle = sys->CreateWindow(spec);
  if (handle == nullptr) {
    TraceCallFailure("BWGetNewWindow", "CreateWindowEx bIsDialog OR isOverlay", spec.className, 0);
    return false;
  }
  window->SetDialogFlag(true);
  window->SetOwnerHandle(owner);
  if (disableOwner && owner != nullptr) owner->SetEnabled(false);
  handle->SetFocus();
  handle->SetPos(EZOrder::kKeep, 0, 0, 0, 0, kSwpHideWindow | kSwpNoMove | kSwpNoSize);
  handle->Activate();
  if (kind == kSheetWindowKind) {
    AddOwnedDialog(handle, owner);
  } else {
    handle->SetPos(EZOrder::kTop, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize);
    AddModalDialog(handle);
  }
  return true;
}

// ---- services ----

int32_t TQuorvaWindow::GetScaleFactor() {
  int32_t dpi = gLastScaleFactor;
  if (IsNativeWindow(fNativeWindow)) {
    dpi = GetDpiForWindow(fNativeWindow);
  } else if (IsNativeWindow(fOwnerWindow)) {
    dpi = GetDpiForWindow(fOwnerWindow);
  } else {
    return gLastScaleFactor;
  }
  gLastScaleFactor = dpi;
  return dpi;
}

bool TQuorvaWindow::HasNativeWindow(const TQuorvaWindow* window) {
  return window != nullptr && IsNativeWindow(window->fNativeWindow);
}

bool TQuorvaWindow::IsVisible() const { return HasNativeWindow(this) && fNativeWindow->IsVisible(); }
bool TQuorvaWindow::IsEnabled() const { return HasNativeWindow(this) && fNativeWindow->IsEnabled(); }
bool TQuorvaWindow::IsMinimized() const { return HasNativeWindow(this) && fNativeWindow->IsMinimized(); }

void TQuorvaWindow::ShowWindow(bool visible) {
  if (HasNativeWindow(this)) fNativeWindow->Show(visible, visible);
}

void TQuorvaWindow::HideWindow() { ShowWindow(false); }

void TQuorvaWindow::RestoreWindow() {
  if (HasNativeWindow(this)) fNativeWindow->ShowNormal();
}

void TQuorvaWindow::RaiseWithoutActivating() {
  if (HasNativeWindow(this)) {
    fNativeWindow->SetPos(EZOrder::kTop, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoActivate);
  }
}

void TQuorvaWindow::BringToTop() {
  if (HasNativeWindow(this)) fNativeWindow->SetPos(EZOrder::kTop, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize);
}

void TQuorvaWindow::MakeTopmost() {
  if (!HasNativeWindow(this)) return;
  fNativeWindow->SetExStyle(fNativeWindow->ExStyle() | kWsExTopmost);
  fNativeWindow->SetPos(EZOrder::kTopmost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoActivate);
}

void TQuorvaWindow::SetTransparentColor(const RGBColor& color) {
  if (!HasNativeWindow(this)) return;
  TColorRef c = RGBToColorRef(color);
  fNativeWindow->SetTransparentColor(ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c));
}

void TQuorvaWindow::KillFocus() {
  if (HasNativeWindow(this)) fNativeWindow->KillFocus();
}

void TQuorvaWindow::SetModalChild(TQuorvaWindow* self, TQuorvaWindow* child) {
  if (self != nullptr) self->fModalLink = child;
}

void TQuorvaWindow::DetachModalChild() {
  if (fKind == kWorkspaceWindowKind && HasNativeWindow(this)) fNativeWindow->SetMenuBar(false);
  if (fModalLink == nullptr) return;
  if (HasNativeWindow(this)) fNativeWindow->Show(false, false);
  fPendingText.clear();
  fModalLink->fShownAsSheet = false;
  fModalLink = nullptr;
}

void TQuorvaWindow::DestroyNativeWindow(TQuorvaWindow* window) {
  if (window == nullptr) return;
  ForgetModalDialog(window->fNativeWindow);
  if (IsNativeWindow(window->fNativeWindow)) {
    window->fNativeWindow->SetMenuBar(false);
    window->fNativeWindow->Destroy();
  }
  window->fNativeWindow = nullptr;
}

void TQuorvaWindow::DestroyDragFeedback() {
  if (fDragFeedbackWindow == nullptr) return;
  TQuorvaWindow* feedback = fDragFeedbackWindow;
  fDragFeedbackWindow = nullptr;
  DestroyNativeWindow(feedback);
  delete feedback;
}

// ---- handles and objects ----

bool IsOwnWindowClass(const TNativeWindow* window) {
  if (!IsNativeWindow(window)) return false;
  static const char* const kClasses[] = {
      "Qvn14Window",      "QuorvaChild",          "QuorvaChildWorkspace",
      "QuorvaDetachedDoc", "QuorvaDialog",        "QuorvaModelessDialog",
      "QuorvaFloatChild", "QuorvaOverlayWnd",     "QuorvaOverlayNoKeyboard",
      "QuorvaSheet",      "QuorvaOwnerControl"};
  for (const char* c : kClasses) {
    if (window->WindowClass() == c) return true;
  }
  return false;
}

TQuorvaWindow* WindowObjectFromHandle(const TNativeWindow* window, bool verify) {
  if (!IsNativeWindow(window)) return nullptr;
  TObj* data = window->GetUserData();
  if (data == nullptr) return nullptr;
  // A view's own window holds the view; only a live window object counts.
  if (LiveWindowObjects().count(data) == 0) return nullptr;
  TQuorvaWindow* w = static_cast<TQuorvaWindow*>(data);
  if (verify && w->GetNativeWindow() != window) return nullptr;
  return w;
}

TQuorvaView* ViewFromHandle(const TNativeWindow* window) {
  if (!IsNativeWindow(window)) return nullptr;
  TObj* data = window->GetUserData();
  if (data == nullptr || LiveWindowObjects().count(data) != 0) return nullptr;
  auto* view = dynamic_cast<TQuorvaView*>(data);
  return view != nullptr && view->GetWindowHandle() == window ? view : nullptr;
}

void FindWindowObjectAt(TQuorvaWindow*& window, Point screen) {
  window = nullptr;
  TNativeWindowSystem* sys = NativeWindowSystem();
  if (sys == nullptr) return;
  int32_t dpi = gLastScaleFactor;
  TNativePoint p{ViewToDevice(screen.h, dpi), ViewToDevice(screen.v, dpi)};
  TNativeWindow* under = sys->WindowFromPoint(p);
  if (under != nullptr && IsOwnWindowClass(under)) {
    window = WindowObjectFromHandle(under, true);
    return;
  }
  TNativeWindow* active = sys->ActiveWindow();
  if (active == nullptr) return;
  TNativeWindow* child = sys->ChildWindowFromPoint(active, p);
  if (TQuorvaView* view = ViewFromHandle(child)) window = view->GetWindow();
}

bool GetFocusedObject(TQuorvaView*& view, TQuorvaWindow*& window) {
  view = nullptr;
  window = nullptr;
  TNativeWindowSystem* sys = NativeWindowSystem();
  if (sys == nullptr) return false;
  TNativeWindow* focus = sys->FocusWindow();
  if (focus == nullptr) return false;
  if (IsOwnWindowClass(focus)) {
    window = WindowObjectFromHandle(focus, true);
  } else {
    view = ViewFromHandle(focus);
  }
  return view != nullptr || window != nullptr;
}

bool FocusView(TQuorvaWindow* /*window*/, TQuorvaView* view, bool flag) {
  if (!flag) return true;
  if (view == nullptr || !view->HasWindow()) return false;
  return view->GetWindowHandle()->SetFocus();
}

TQuorvaWindow* GetFrontWindowObject() {
  TNativeWindowSystem* sys = NativeWindowSystem();
  if (sys == nullptr) return nullptr;
  TNativeWindow* front = sys->ActiveWindow();
  if (!IsOwnWindowClass(front)) return nullptr;
  return WindowObjectFromHandle(front, true);
}

TNativeWindow* GetFrontOwnWindowHandle() {
  TNativeWindowSystem* sys = NativeWindowSystem();
  if (sys == nullptr) return nullptr;
  TNativeWindow* front = sys->ActiveWindow();
  if (front != nullptr && !gWorkspaceWindows.empty() && front == gWorkspaceWindows.front()) return front;
  TNativeWindow* w = front != nullptr ? front : sys->TopWindow();
  // The walk is bounded by the number of windows that exist.
  for (int guard = 0; w != nullptr && guard < 10000; ++guard) {
    if (IsOwnWindowClass(w)) {
      TQuorvaWindow* obj = WindowObjectFromHandle(w, false);
      if (obj != nullptr && obj->AcceptsDrop()) return w;
    }
    w = sys->WindowBelow(w);
  }
  return nullptr;
}

void GetWindowDPI(const TNativeWindow* window, int32_t& dpi) {
  TNativeWindowSystem* sys = NativeWindowSystem();
  if (IsNativeWindow(window) && sys != nullptr) {
    dpi = sys->MonitorDpi(window->GetFrameRect());
  } else {
    dpi = GetDpiForWindow(window);
  }
}

void GetRectDPI(const TRect& screenRect, int32_t& dpi) {
  TNativeWindowSystem* sys = NativeWindowSystem();
  dpi = sys != nullptr ? sys->MonitorDpi(TNativeRect{screenRect.Left, screenRect.Top, screenRect.Right,
                                                      screenRect.Bottom})
                       : kViewUnitsPerInch;
}

// ---- renders ----

TRender* NewRender() { return new TRender(); }

float GetRenderScaleRatio(TRender* render) {
  if (render == nullptr) return 1.0f;
  int32_t dpi = render->GetScaleFactor();
  gLastScaleFactor = dpi;
  return static_cast<float>(dpi) / 96.0f;
}

RGBColor GetDialogBackgroundColor() {
  static const RGBColor color = [] {
    uint16_t grey = IsNightMode() ? 12844 : 61680;
    return RGBColor{grey, grey, grey};
  }();
  return color;
}
