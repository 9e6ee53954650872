#include "controls/target_custom_view.h"

#include <cstdlib>
#include <map>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/threads.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/item_operations.h"
#include "framework/documents/window.h"
#include "framework/target/application_timers.h"
#include "framework/target/view_procedure.h"
#include "platform/drawing/render.h"
#include "platform/windows/model.h"
#include "platform/windows/native_window.h"
#include "platform/windows/window.h"

bool gClickConsumed = false;
TWindowRegionHook gWindowRegionHook = nullptr;

namespace {

constexpr int16_t kHorizontalWheelBar = 1001;
constexpr int16_t kVerticalWheelBar = 1000;
constexpr int16_t kPictureDocKind = 14;

std::map<const TQuorvaWindow*, int32_t>& PointerPositions() {
  static std::map<const TQuorvaWindow*, int32_t> positions;
  return positions;
}

int16_t WindowKind(const TQuorvaWindow* window) { return window != nullptr ? window->GetKind() : 0; }

TNativeWindow* WindowHandle(TQuorvaWindow* window) {
  return window != nullptr ? window->GetNativeWindow() : nullptr;
}

int16_t ToShort(float v) { return static_cast<int16_t>(v < 0 ? v - 0.5f : v + 0.5f); }

}  // namespace

void SetWindowPointerPosition(const TQuorvaWindow* window, int32_t position) {
  if (position == 0) {
    PointerPositions().erase(window);
  } else {
    PointerPositions()[window] = position;
  }
}

int32_t GetWindowPointerPosition(const TQuorvaWindow* window) {
  auto it = PointerPositions().find(window);
  return it != PointerPositions().end() ? it->second : 0;
}

bool ComputeWindowPointer(int32_t position, float scale, const Rect& inner, TWindowPointerShape& shape) {
  if (position == 0) return false;
  const int32_t a = ToShort(20 * scale);
  const int32_t h = ToShort(10 * scale);
  const int32_t magnitude = std::abs(position);
  auto at = [](int32_t v, int32_t hh) { return Point{static_cast<int16_t>(v), static_cast<int16_t>(hh)}; };
  if (magnitude <= 10000) {
    const int32_t d = position > 0 ? -1 : 1;
    const int32_t x = ToShort(static_cast<float>(magnitude) * scale) + inner.left - h;
    const int32_t y = position > 0 ? inner.top : inner.bottom - 1;
    const int32_t xp = x - d;
    const int32_t yp = y + d;
    shape.topEdge = position > 0;
    shape.corners = {at(yp - d, xp - 1), at(yp, xp - 1), at(yp + (h + 1) * d, xp - 1 + h), at(yp, xp + a + 1),
                     at(yp - d, xp + a + 1)};
    return true;
  }
  const int32_t d = position > 10000 ? -1 : 1;
  const int32_t y = ToShort(static_cast<float>(magnitude - 10000) * scale) + inner.top - h;
  const int32_t x = position > 10000 ? inner.left : inner.right - 1;
  const int32_t xp = x + d;
  int32_t yp = y - d;
  shape.topEdge = false;
  shape.corners[0] = at(yp - 1, xp - d);
  shape.corners[1] = at(yp - 1, xp);
  shape.corners[2] = at(yp + h, xp + (h + 1) * d);
  if (d == -1) --yp;
  shape.corners[3] = at(yp + a + 1, xp);
  shape.corners[4] = at(yp + a + 1, xp - d);
  return true;
}

bool ViewWindowStartsHidden(int16_t windowKind) {
  return windowKind == -1 || (windowKind >= 200 && windowKind <= 204);
}

bool ViewWindowInParentView(int16_t windowKind) { return windowKind == 300 || windowKind == 315; }

TTargetCustomView::TTargetCustomView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TZoneDividerTrackingView(parent, bounds, model) {
  const int16_t kind = WindowKind(fWindow);
  TNativeWindow* under = WindowHandle(fWindow);
  if (ViewWindowInParentView(kind) && parent != nullptr && parent->HasWindow()) under = parent->GetWindowHandle();
  // A pane being built puts every view made for it inside the document's view.
  TApplication* app = TheApplication();
  if (app != nullptr && app->fParentViewForNewViews != nullptr && app->fParentViewForNewViews->HasWindow()) {
    under = app->fParentViewForNewViews->GetWindowHandle();
  }
  CreateViewWindowUnder(under, ViewWindowStartsHidden(kind));
}

TTargetCustomView::TTargetCustomView(TQuorvaWindow* window, const Rect& bounds, TQuorvaModel* model)
    : TZoneDividerTrackingView(window, bounds, model) {
  CreateViewWindowUnder(WindowHandle(window), ViewWindowStartsHidden(WindowKind(window)));
}

TTargetCustomView::~TTargetCustomView() { RemoveFromParentList(); }

void TTargetCustomView::CreateViewWindowUnder(TNativeWindow* parent, bool hidden) {
  fHidden = false;
  TNativeWindowSystem* system = NativeWindowSystem();
  if (parent != nullptr && system != nullptr && IsMainThread()) {
    TNativeWindowSpec spec;
    spec.className = "QuorvaViewWindow";
    spec.exStyle = 0x00100020u;
    spec.style = 0x46000000u | (hidden ? 0u : kWsVisible);
    spec.parent = parent;
    spec.rect = TNativeRect{fDeviceBounds.left, fDeviceBounds.top, fDeviceBounds.right, fDeviceBounds.bottom};
    if (TNativeWindow* w = system->CreateWindow(spec)) {
      w->SetUserData(this);
      SetNativeWindow(w);
      if (!hidden) w->Show(true, false);
      AddToParentList();
    }
  }
  fHidden = hidden;
  auto* render = new TRender(fNativeWindow, fWindow);
  SetOwnRender(render);
}

void TTargetCustomView::DestroyViewWindow() { DestroyWindowTree(); }

void TTargetCustomView::SetBounds(const Rect& r) {
  const bool changed = !EqualRect(r, fBounds);
  TZoneDividerTrackingView::SetBounds(r);
  if (!changed || !HasWindow()) return;
  const Rect& d = fDeviceBounds;
  fNativeWindow->SetPos(EZOrder::kKeep, d.left, d.top, d.right - d.left, d.bottom - d.top,
                        kSwpNoZOrder | kSwpNoActivate | kSwpNoRedraw);
  ++fWindowMoves;
}

void TTargetCustomView::Show(bool visible) {
  const bool wasHidden = fHidden;
  TZoneDividerTrackingView::Show(visible);
  if (wasHidden != visible) return;
  if (fChildren != nullptr) {
    for (int32_t i = 1; i <= fChildren->Count(); ++i) {
      if (TQuorvaView* child = fChildren->GetView(i)) child->ParentShown(visible, false);
    }
  }
  fChildrenHidden = !visible;
}

void TTargetCustomView::Draw(bool& drawn) {
  drawn = true;
  TRender* render = GetRender();
  if (render == nullptr) return;
  const uint16_t grey = IsNightMode() ? 0x322C : 0xF0F0;
  render->SetBackColor(RGBColor{grey, grey, grey});
  Rect local;
  GetLocalBounds(local);
  render->DoEraseRect(local);
}

void TTargetCustomView::DrawWindowFrame() {
  auto* window = dynamic_cast<TWindow*>(fWindow);
  TRender* render = GetRender();
  if (window == nullptr || render == nullptr) return;
  render->SaveState();
  Rect inner;
  window->GetClientSizeRect(inner);
  inner = Rect{static_cast<int16_t>(inner.top + 20), static_cast<int16_t>(inner.left + 20),
               static_cast<int16_t>(inner.bottom - 20), static_cast<int16_t>(inner.right - 20)};
  RGBColor frame;
  TDocument* doc = GetWindowDocument(window);
  if (doc != nullptr && doc->GetDocKind() == kPictureDocKind) {
    frame = GetBoolSetting(kSettingUseWhitePictureBackground) ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF} : RGBColor{};
  } else {
    GetThemeBkgrColor(1, true, frame);
  }
  render->SetForeColor(frame);
  const Rect grown{static_cast<int16_t>(inner.top - 1), static_cast<int16_t>(inner.left - 1),
                   static_cast<int16_t>(inner.bottom + 1), static_cast<int16_t>(inner.right + 1)};
  render->FillRoundRect(grown, 5, 5, 0x0F, true);
  const float s = static_cast<float>(fWindow->GetScaleFactor()) / 96.0f;
  const Rect device{ToShort(inner.top * s), ToShort(inner.left * s), ToShort(inner.bottom * s), ToShort(inner.right * s)};
  TWindowPointerShape pointer;
  const bool hasPointer = ComputeWindowPointer(GetWindowPointerPosition(fWindow), s, device, pointer);
  if (hasPointer) {
    RGBColor colour{0xFFFF, 0xFFFF, 0xFFFF};
    if (pointer.topEdge) GetThemeBkgrColor(3, true, colour);
    render->SetForeColor(colour);
    render->DisposePath();
    for (size_t i = 0; i < pointer.corners.size(); ++i) {
      const float hh = pointer.corners[i].h / s;
      const float vv = pointer.corners[i].v / s;
      if (i == 0) {
        render->MoveTo(hh, vv);
      } else {
        render->LineTo(hh, vv);
      }
    }
    render->FillPath();
  }
  if (gWindowRegionHook != nullptr && window->GetNativeWindow() != nullptr) {
    gWindowRegionHook(window->GetNativeWindow(), device, hasPointer ? &pointer : nullptr);
  }
  render->RestoreState();
}

TControl* TTargetCustomView::FindScrollBar(bool horizontal, int32_t&, Point, int32_t&) {
  return GetItemControl(this, horizontal ? kHorizontalWheelBar : kVerticalWheelBar);
}

bool TTargetCustomView::MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) {
  if (TApplication* app = TheApplication()) app->ForceInstantDetailsUpdate();
  Point p = event.where;
  if (TRender* render = GetRender()) render->GlobalToLocal(p);
  TControl* first = nullptr;
  TControl* second = nullptr;
  if (vertical != 0) first = FindScrollBar(false, horizontal, p, vertical);
  if (horizontal != 0) second = FindScrollBar(true, horizontal, p, vertical);
  bool handled = false;
  if (first != nullptr) handled = first->DoMouseWheel(event, horizontal, vertical);
  // One control that takes both amounts hears the turn once.
  if (second != nullptr && second != first) handled = second->DoMouseWheel(event, horizontal, vertical) || handled;
  return handled;
}

bool TTargetCustomView::DocumentClick(Point contentPoint, TQuorvaModel* model, const QuorvaEvent& event) {
  auto* document = dynamic_cast<TDocument*>(model);
  if (document == nullptr) return false;
  if (event.alt && !event.shift) {
    gClickConsumed = true;
    if (TApplication* app = TheApplication()) app->ShowInstantDetails(document, contentPoint);
    return true;
  }
  StartPressTimer(document, contentPoint);
  return false;
}

void TTargetCustomView::ClickThrough(Point p, const QuorvaEvent& event, bool& handled) {
  handled = false;
  gClickConsumed = false;
  TQuorvaModel* document = nullptr;
  if (GetClickedDocument(p, document) && document != nullptr) {
    Point q = p;
    if (TQuorvaView* content = fWindow != nullptr ? fWindow->GetContentView() : nullptr) ConvertPointTo(content, q);
    DocumentClick(q, document, event);
  }
  if (gClickConsumed) return;
  bool autoScrollOff = true;
  int16_t trackingKind = 0;
  MouseDown(PointF{static_cast<float>(p.v), static_cast<float>(p.h)}, event, trackingKind, autoScrollOff);
  if (trackingKind != 0) Invalidate();
}

void TTargetCustomView::ChildMouseDown(Point p, TQuorvaView* child, const QuorvaEvent& event,
                                       int16_t& trackingKind, bool& cont) {
  TZoneDividerTrackingView::ChildMouseDown(p, child, event, trackingKind, cont);
  cont = true;
  TQuorvaModel* document = nullptr;
  if (trackingKind != 1 || !GetClickedDocument(p, document) || document == nullptr) return;
  Point q = p;
  TQuorvaView* content = fWindow != nullptr ? fWindow->GetContentView() : nullptr;
  if (child != nullptr && content != nullptr) child->ConvertPointTo(content, q);
  if (DocumentClick(q, document, event)) cont = false;
}

void TTargetCustomView::ActivateOnClick(const QuorvaEvent& event, bool& handled) {
  if (handled) return;
  TQuorvaView* target = nullptr;
  auto* hybrid = dynamic_cast<TQuorvaHybrid*>(fModel);
  const int16_t viewKind = hybrid != nullptr ? hybrid->GetViewKind() : 0;
  if (viewKind >= 2000 && viewKind <= 2010) {
    if (fParent != nullptr && dynamic_cast<TDocument*>(fParent->GetModel()) != nullptr) target = fParent;
  } else if (dynamic_cast<TDocument*>(fModel) != nullptr) {
    target = this;
  }
  if (target == nullptr || !gSlideShowRunning || GetBoolSetting(kSettingIgnoreMouseClickToAdvanceSlide)) return;
  // The click must fall in the document's content.
  Point p = event.where;
  target->GlobalToLocal(p);
  Rect local;
  target->GetLocalBounds(local);
  if (p.v < local.top || p.v >= local.bottom || p.h < local.left || p.h >= local.right) return;
  if (TApplication* app = TheApplication()) app->SlideShowGoto(1);
  handled = true;
}

void TTargetCustomView::ChildClick(TQuorvaView*, const QuorvaEvent& event, intptr_t, int16_t, bool& handled) {
  ActivateOnClick(event, handled);
}

bool TTargetCustomView::IsOffScreen() {
  return fParent == nullptr || !HasWindow() || !fNativeWindow->IsVisible();
}

void TTargetCustomView::GetViewTitle(std::u16string& text) {
  text.clear();
  if (fModel != nullptr) text = fModel->GetName();
}
