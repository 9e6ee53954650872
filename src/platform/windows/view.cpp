#include "platform/windows/view.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "platform/windows/cursors.h"
#include "platform/drawing/geometry.h"
#include "platform/windows/native_window.h"
#include "platform/drawing/render.h"
#include "platform/drawing/view_units.h"
#include "platform/windows/window.h"

TContextMenuHooks gContextMenuHooks;
TRender* (*gPrintingRenderFactory)(bool bitmap) = nullptr;

void InitEventRecord(QuorvaEvent& event) { event = QuorvaEvent{}; }

// ---- TQuorvaViewList ----

void TQuorvaViewList::InsertView(TQuorvaView* view, int32_t index) {
  Insert(view, std::clamp(index, 1, Count() + 1));
}

int32_t TQuorvaViewList::IndexOf(const TQuorvaView* view) const {
  for (int32_t i = 1; i <= Count(); ++i) {
    if (Get(i) == view) return i;
  }
  return 0;
}

// ---- TQuorvaView ----

namespace {

int32_t WindowDpi(TQuorvaWindow* window) {
  return window != nullptr ? window->GetScaleFactor() : gLastScaleFactor;
}

}  // namespace

TQuorvaView::TQuorvaView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) {
  Init(parent, parent != nullptr ? parent->fWindow : nullptr, bounds, model);
}

TQuorvaView::TQuorvaView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model) {
  Init(nullptr, window, bounds, model);
}

TQuorvaView::TQuorvaView(TQuorvaView* parent, TQuorvaModel* model, bool bitmap, int32_t option,
                         bool& success) {
  Init(parent, parent != nullptr ? parent->fWindow : nullptr, MakeRect(0, 0, 10, 10), model);
  fOwnRender = gPrintingRenderFactory != nullptr ? gPrintingRenderFactory(bitmap) : new TRender();
  success = true;
}

void TQuorvaView::Init(TQuorvaView* parent, TQuorvaWindow* window, const Rect& bounds,
                       TQuorvaModel* model) {
  fParent = parent;
  fWindow = window;
  // Virtual dispatch reaches only this class during construction; subclasses
  // that need their own SetBounds at creation call it again in their constructor.
  TQuorvaView::SetBounds(bounds);
  fModel = model;
  fOwnRender = nullptr;
  fNativeWindow = nullptr;
  fHidden = true;
  fText.clear();
  fValue = 0;
  fDestroying = false;
  fChildren = new TQuorvaViewList();
}

TQuorvaView::~TQuorvaView() {
  fDestroying = true;
  if (fChildren != nullptr) {
    // A child that removes itself from the list while freed is not seen twice.
    for (int32_t i = fChildren->Count(); i >= 1; --i) {
      TQuorvaView* child = fChildren->GetView(i);
      if (child == nullptr) continue;
      fChildren->DeleteAt(i);
      delete child;
    }
    FreeAndNil(fChildren);
  }
  FreeAndNil(fOwnRender);
  if (fNativeWindow != nullptr) {
    if (IsNativeWindow(fNativeWindow)) fNativeWindow->Destroy();
    fNativeWindow = nullptr;
  }
  ViewInputRouter()->ForgetView(this);
  // Only a view that entered its parent's list leaves it; a parent that is
  // freeing its children is not touched.
  if (fInParentList && fParent != nullptr && !fParent->fDestroying && fParent->fChildren != nullptr) {
    fParent->fChildren->RemoveView(this);
  }
}

void TQuorvaView::DestroyViewWindow() { DestroyWindowTree(); }

void TQuorvaView::DestroyWindowTree() {
  if (fChildren != nullptr) {
    for (int32_t i = fChildren->Count(); i >= 1; --i) {
      if (TQuorvaView* child = fChildren->GetView(i)) child->DestroyWindowTree();
    }
  }
  if (fNativeWindow != nullptr && IsNativeWindow(fNativeWindow)) fNativeWindow->Destroy();
  fNativeWindow = nullptr;
}

void TQuorvaView::SetBounds(const Rect& r) {
  fBounds = r;
  ViewRectToDeviceClamped(r, WindowDpi(fWindow), fDeviceBounds);
}

bool TQuorvaView::IsInActiveWindow() {
  TNativeWindowSystem* sys = NativeWindowSystem();
  if (sys == nullptr || fWindow == nullptr || fWindow->GetNativeWindow() == nullptr) return false;
  return sys->ActiveWindow() == fWindow->GetNativeWindow();
}

void TQuorvaView::Invalidate() {
  if (HasWindow()) fNativeWindow->Invalidate(nullptr, false);
}

void TQuorvaView::GlobalToLocal(Point& p) {
  if (!HasWindow()) return;
  ScreenToViewPoint(fNativeWindow, GetDpiForWindow(fNativeWindow), p);
}

void TQuorvaView::LocalToGlobal(Point& p) {
  if (!HasWindow()) return;
  ViewToScreenPoint(fNativeWindow, GetDpiForWindow(fNativeWindow), p);
}

void TQuorvaView::GlobalToLocalFloat(PointF& p) {
  Point q = PointFToPoint(p);
  GlobalToLocal(q);
  PointToPointF(p, q);
}

void TQuorvaView::LocalToGlobalFloat(PointF& p) {
  Point q = PointFToPoint(p);
  LocalToGlobal(q);
  PointToPointF(p, q);
}

void TQuorvaView::MoveTo(Point p) {
  Rect r = fBounds;
  OffsetRect(r, static_cast<int16_t>(p.h - r.left), static_cast<int16_t>(p.v - r.top));
  SetBounds(r);
  if (HasWindow()) {
    fNativeWindow->SetPos(EZOrder::kKeep, fDeviceBounds.left, fDeviceBounds.top, 0, 0,
                          kSwpNoSize | kSwpNoZOrder | kSwpNoActivate);
  }
}

void TQuorvaView::SetFrame(const Rect& r) {
  if (EqualRect(r, fBounds) || !HasWindow()) return;
  SetBounds(r);
  fNativeWindow->SetPos(EZOrder::kKeep, fDeviceBounds.left, fDeviceBounds.top,
                        fDeviceBounds.right - fDeviceBounds.left,
                        fDeviceBounds.bottom - fDeviceBounds.top,
                        kSwpNoZOrder | kSwpNoRedraw | kSwpNoActivate);
}

void TQuorvaView::Show(bool visible) {
  if (fHidden == visible) ApplyVisibility(visible);
  fHidden = !visible;
}

void TQuorvaView::ApplyVisibility(bool visible) {
  if (HasWindow()) {
    fNativeWindow->Show(visible, false);
    if (visible) fNativeWindow->Invalidate(nullptr, false);
  }
  Invalidate();
}

void TQuorvaView::AdjustCursor(const QuorvaEvent&, Point) { SetCursorByID(kArrowCursor); }

bool TQuorvaView::ShowContextMenu(const QuorvaEvent& event, int16_t itemNumber) {
  SetCursorByID(kArrowCursor);
  const TContextMenuHooks& hooks = gContextMenuHooks;
  TMenu* menu = nullptr;
  TMenuRefArray* subMenus = nullptr;
  if (hooks.newContextMenu != nullptr) hooks.newContextMenu(kContextMenuNumber, menu, subMenus);
  TDictionary* options = hooks.newDictionary != nullptr ? hooks.newDictionary() : nullptr;
  auto release = [&]() {
    if (hooks.freeDictionary != nullptr && options != nullptr) hooks.freeDictionary(options);
    if (hooks.freeContextMenu != nullptr) hooks.freeContextMenu(kContextMenuNumber, menu, subMenus);
  };

  bool shown = false;
  if (BuildContextMenu(itemNumber, menu, event.where, subMenus, options)) {
    Point global = event.where;
    LocalToGlobal(global);
    int32_t answer = -1;
    if (hooks.trackPopupMenuAt != nullptr && menu != nullptr) {
      answer = hooks.trackPopupMenuAt(menu, global.v + 10, global.h);
    }
    int16_t menuNumber = static_cast<int16_t>(static_cast<uint32_t>(answer) >> 16);
    int16_t item = static_cast<int16_t>(answer & 0xFFFF);
    if (menuNumber == 232) menuNumber = 128;
    shown = menuNumber > 0;
    DoContextMenuCommand(menuNumber, item, event.where, itemNumber, menu, subMenus, options);
  }
  release();
  return shown;
}

bool TQuorvaView::IsActive() { return fParent != nullptr ? fParent->IsActive() : true; }

TRender* TQuorvaView::GetRender() const {
  if (fOwnRender != nullptr) return fOwnRender;
  return fWindow != nullptr ? fWindow->GetRender() : nullptr;
}

void TQuorvaView::GetLocalBounds(Rect& r) const {
  r = fBounds;
  OffsetRect(r, static_cast<int16_t>(-r.left), static_cast<int16_t>(-r.top));
}

bool TQuorvaView::IsWindowVisible() const { return HasWindow() && fNativeWindow->IsVisible(); }

bool TQuorvaView::IsActiveWindowView() const {
  TNativeWindowSystem* sys = NativeWindowSystem();
  return HasWindow() && sys != nullptr && sys->ActiveWindow() == fNativeWindow;
}

bool TQuorvaView::IsWindowDisabled() const { return HasWindow() && !fNativeWindow->IsEnabled(); }

void TQuorvaView::SetWindowDisabled(bool disabled) {
  if (HasWindow()) fNativeWindow->SetEnabled(!disabled);
}

void TQuorvaView::InvalidateRectF(const BWRect& r) {
  if (!HasWindow()) return;
  Rect whole;
  RectFToRect(r, whole);
  TRect device;
  RectToWinRect(whole, device);
  ViewRectToDevice32(device, WindowDpi(fWindow), device);
  TNativeRect d{device.Left, device.Top, device.Right, device.Bottom};
  fNativeWindow->Invalidate(&d, true);
}

void TQuorvaView::InvalidateRect(const Rect& r) {
  BWRect f;
  RectToRectF(r, f);
  InvalidateRectF(f);
}

void TQuorvaView::InvalidateWhole() {
  if (!HasWindow()) return;
  int32_t dpi = WindowDpi(fWindow);
  TNativeRect d{0, 0, ViewToDevice(fBounds.right, dpi), ViewToDevice(fBounds.bottom, dpi)};
  fNativeWindow->Invalidate(&d, false);
}

void TQuorvaView::BringWindowToFront() {
  if (HasWindow()) {
    fNativeWindow->SetPos(EZOrder::kTop, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoActivate);
  }
}

void TQuorvaView::ConvertPointTo(TQuorvaView* target, Point& p) {
  if (target == nullptr) return;
  LocalToGlobal(p);
  target->GlobalToLocal(p);
}

void TQuorvaView::ConvertPointFloatTo(TQuorvaView* target, PointF& p) {
  if (target == nullptr) return;
  LocalToGlobalFloat(p);
  target->GlobalToLocalFloat(p);
}

void TQuorvaView::ConvertRectTo(TQuorvaView* target, Rect& r) {
  if (target == nullptr) return;
  Point tl = Pt(r.left, r.top);
  Point br = Pt(r.right, r.bottom);
  ConvertPointTo(target, tl);
  ConvertPointTo(target, br);
  r = MakeRect(tl.h, tl.v, br.h, br.v);
}

void TQuorvaView::ConvertRectFloatTo(TQuorvaView* target, BWRect& r) {
  if (target == nullptr) return;
  PointF tl{r.left, r.top};
  PointF br{r.right, r.bottom};
  ConvertPointFloatTo(target, tl);
  ConvertPointFloatTo(target, br);
  SetRectF(r, tl.h, tl.v, br.h, br.v);
}

std::string TQuorvaView::GetTextMac() const { return UStrToMacRoman(fText); }

void TQuorvaView::SetTextW(const std::u16string& text) {
  fText = text;
  if (!text.empty() && HasWindow()) fNativeWindow->SetText(text);
}

void TQuorvaView::SetTextMac(const std::string& macRoman) {
  SetUnicodeText(MacRomanToUStr(macRoman));
  if (HasWindow()) fNativeWindow->SetText(MacRomanToWideBuffer(macRoman));
}

void TQuorvaView::GetWindowTextMac(std::string& text) const {
  text.clear();
  if (!HasWindow()) return;
  std::u16string w = fNativeWindow->GetText();
  size_t limit = w.empty() ? 1023 : w.size();
  if (w.size() > limit) w.resize(limit);
  text = UStrToMacRoman(w);
}

void TQuorvaView::SetWindowTextMac(const std::string& macRoman) {
  std::u16string u = MacRomanToUStr(macRoman);
  if (u != fText) fText = u;
  if (HasWindow()) fNativeWindow->SetText(MacRomanToWideBuffer(macRoman));
}

bool TQuorvaView::CreateViewWindow(const std::string& className) {
  TNativeWindowSystem* sys = NativeWindowSystem();
  if (HasWindow() || sys == nullptr || fWindow == nullptr) return false;
  TNativeWindow* host = fWindow->GetNativeWindow();
  if (host == nullptr) return false;
  TNativeWindowSpec spec;
  spec.className = className;
  spec.style = kWsChild | kWsClipSiblings;
  spec.parent = host;
  spec.rect = TNativeRect{fDeviceBounds.left, fDeviceBounds.top, fDeviceBounds.right,
                          fDeviceBounds.bottom};
  TNativeWindow* w = sys->CreateWindow(spec);
  if (w == nullptr) return false;
  w->SetUserData(this);
  fNativeWindow = w;
  AddToParentList();
  return true;
}

void TQuorvaView::AddToParentList() {
  if (fParent == nullptr || fParent->fChildren == nullptr) return;
  fParent->fChildren->AddUnique(this);
  fInParentList = true;
}

void TQuorvaView::RemoveFromParentList() {
  if (fParent != nullptr && fParent->fChildren != nullptr) fParent->fChildren->RemoveView(this);
  fInParentList = false;
}

void TQuorvaView::SetOwnRender(TRender* render) {
  if (fOwnRender != render) FreeAndNil(fOwnRender);
  fOwnRender = render;
}

// ---- Mac OS Roman ----

std::u16string MacRomanToWideBuffer(const std::string& bytes) {
  std::u16string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    uint8_t b = static_cast<uint8_t>(ch);
    if (b == 0) continue;
    out.push_back(MacRomanToUnichar(b));
    if (b == 13) out.push_back(u'\n');
  }
  return out;
}

// ---- input routing ----

namespace {

TViewInputRouter gDefaultRouter;
TViewInputRouter* gRouter = nullptr;

PointF ToPointF(Point p) {
  PointF f;
  PointToPointF(f, p);
  return f;
}

int32_t WheelAmount(int32_t delta, int32_t linesPerNotch) {
  int32_t step = linesPerNotch > 0 ? 120 / linesPerNotch : 1;
  if (step <= 0) step = 1;
  double amount = static_cast<double>(delta) / step * 15.0;
  return static_cast<int32_t>(amount > 0 ? amount + 0.5 : amount - 0.5);
}

}  // namespace

TViewInputRouter* ViewInputRouter() { return gRouter != nullptr ? gRouter : &gDefaultRouter; }

void SetViewInputRouter(TViewInputRouter* router) { gRouter = router; }

void TViewInputRouter::ForgetView(const TQuorvaView* view) {
  if (fView == view) {
    fView = nullptr;
    fButtonDown = false;
    fTrackingKind = 0;
  }
}

void TViewInputRouter::ButtonDown(TQuorvaView* view, const QuorvaEvent& event, bool rightButton) {
  if (view == nullptr || rightButton) return;
  gMouseCaptured = true;
  fView = view;
  fDownPoint = ToPointF(event.where);
  fLastPoint = fDownPoint;
  fButtonDown = true;
  fMoved = false;
  fTrackingKind = 0;
  fTimerFree = true;
  int16_t kind = 0;
  bool autoScrollOff = true;
  view->MouseDown(fDownPoint, event, kind, autoScrollOff);
  // The view may have gone while handling the press.
  if (fView != view) return;
  fTrackingKind = kind;
  fTimerFree = autoScrollOff;
}

void TViewInputRouter::MouseMove(TQuorvaView* view, const QuorvaEvent& event, bool leftButtonDown) {
  if (!leftButtonDown || !fButtonDown || fView == nullptr) {
    if (view != nullptr && fTrackingKind == 0) {
      if (!view->MouseMoved(event, event.where)) view->AdjustCursor(event, event.where);
    }
    return;
  }
  TQuorvaView* target = fView;
  PointF now = ToPointF(event.where);
  if (fTrackingKind != 0) {
    bool handled = false;
    PointF previous = fLastPoint;
    target->MouseTrack(fTrackingKind, previous, now, handled);
    fLastPoint = now;
    fMoved = true;
    return;
  }
  if (!fMoved) {
    float dh = now.h - fDownPoint.h;
    float dv = now.v - fDownPoint.v;
    if (dh < 0) dh = -dh;
    if (dv < 0) dv = -dv;
    if (dh > fDragDistance || dv > fDragDistance) {
      bool dragging = false;
      target->BeginDrag(fDownPoint, event, dragging);
      fMoved = true;
    }
  }
}

void TViewInputRouter::ButtonUp(TQuorvaView* view, const QuorvaEvent& event, bool rightButton) {
  gMouseCaptured = false;
  if (rightButton) return;
  TQuorvaView* target = fView;
  bool wasDown = fButtonDown;
  int16_t kind = fTrackingKind;
  bool moved = fMoved;
  PointF last = fLastPoint;
  fButtonDown = false;
  fTrackingKind = 0;
  fView = nullptr;
  if (target == nullptr || !wasDown) return;
  if (moved) {
    target->MouseUp(last, kind);
    return;
  }
  if (kind != 0) {
    target->MouseUp(ToPointF(event.where), kind);
    return;
  }
  bool handled = false;
  target->Click(event, handled, event.where);
  if (event.clickCount == 2) {
    target->DoubleClick(event, event.where);
  } else if (event.clickCount >= 3) {
    target->TripleClick(event, target->GetItemNumber(), event.where);
  }
}

void TViewInputRouter::Wheel(TQuorvaView* view, const QuorvaEvent& event, int32_t deltaH,
                             int32_t deltaV) {
  if (view == nullptr) return;
  int32_t vertical = WheelAmount(deltaV, fLinesPerNotch);
  int32_t horizontal = -WheelAmount(deltaH, fLinesPerNotch);
  view->MouseWheel(event, horizontal, vertical);
}

void TViewInputRouter::ContextMenu(TQuorvaView* view, const QuorvaEvent& event) {
  if (view != nullptr) view->ShowContextMenu(event, view->GetItemNumber());
}

void TViewInputRouter::Leave(TQuorvaView* view) {
  if (view != nullptr) view->MouseLeave();
}
