#include "platform/windows/window_placement.h"

#include <algorithm>

#include "platform/services/alerts.h"
#include "platform/windows/native_window.h"
#include "platform/drawing/view_units.h"
#include "platform/windows/window.h"
#include "platform/windows/window_registry.h"

TFrameMetrics gFrameMetrics;
int32_t gFrameExtraV = 0;
int32_t gFrameExtraH = 0;

namespace {

constexpr std::u16string_view kTitleSuffix = u" - ";

bool IsListedWorkspace(const TNativeWindow* w) { return IsWorkspaceWindow(w); }

bool IsFloatingKind(int16_t kind) { return kind >= kFirstFloatingKind && kind <= kLastFloatingKind; }

}  // namespace

// ---- title ----

void TQuorvaWindow::SetTitle(const std::u16string& title, bool addProduct) {
  if (!HasNativeWindow(this)) return;
  if (!title.empty()) fTitle = title;
  std::u16string shown = fTitle;
  if (addProduct && shown.find(kProductName) == std::u16string::npos) {
    shown += std::u16string(kTitleSuffix) + kProductName;
  }
  fNativeWindow->SetText(shown);
}

void TQuorvaWindow::GetTitle(const TQuorvaWindow* window, bool strip, std::u16string& title) {
  if (window == nullptr) {
    title = u"Workspace";
    return;
  }
  title = window->fTitle;
  if (!title.empty() || !HasNativeWindow(window)) return;
  title = window->fNativeWindow->GetText();
  if (title.size() > 1023) title.resize(1023);
  std::u16string product = kProductName;
  if (strip && title.find(product) != std::u16string::npos) {
    title.resize(title.size() >= product.size() ? title.size() - product.size() : 0);
  }
}

void TQuorvaWindow::SetTitleFromList(int16_t list, int16_t index, const std::u16string& first,
                                     const std::u16string& second, const std::u16string& third,
                                     bool addProduct) {
  std::u16string text;
  GetListStringWith3Params(1, list, index, first, second, third, text);
  if (!text.empty()) SetTitle(text, addProduct);
}

void GetWindowListTitle(int16_t index, const std::u16string& text, std::u16string& title) {
  if (index >= 1) {
    DoGetLocalizedListStringWith2Params(2, 1900, index, u"", u"", title);
  } else {
    title = text;
  }
}

// ---- placement ----

bool TQuorvaWindow::IsMaximized() const { return HasNativeWindow(this) && fNativeWindow->IsMaximized(); }

void TQuorvaWindow::Maximize() {
  if (HasNativeWindow(this)) fNativeWindow->ShowMaximized();
}

void WindowRectToContentRect(const TRect& window, TRect& content) {
  const TFrameMetrics& m = gFrameMetrics;
  content = TRect{window.Left + m.cxFrame, window.Top + m.cyFrame + m.cyMenu + m.cyCaption,
                  window.Right - m.cxFrame, window.Bottom - m.cyFrame};
}

void ContentRectToWindowRect(const TRect& content, TRect& window) {
  const TFrameMetrics& m = gFrameMetrics;
  window = TRect{content.Left - m.cxFrame, content.Top - m.cyFrame - m.cyMenu - m.cyCaption,
                 content.Right + m.cxFrame, content.Bottom + m.cyFrame};
}

void TQuorvaWindow::GetRestoredContentRect(TRect& r) const {
  r = TRect{};
  if (!HasNativeWindow(this)) return;
  TNativeRect n = fNativeWindow->GetNormalRect();
  WindowRectToContentRect(TRect{n.Left, n.Top, n.Right, n.Bottom}, r);
}

// The extras are what the frame adds around the client area; the toolkit
// tells them exactly, so the window's own frame is measured.
void TQuorvaWindow::ComputeFrameExtras(bool /*forMove*/) {
  gFrameExtraV = gFrameExtraH = 0;
  if (!HasNativeWindow(this)) return;
  TNativeRect frame = fNativeWindow->GetFrameRect();
  TNativeRect client = fNativeWindow->GetClientRect();
  gFrameExtraH = std::max(0, frame.Width() - client.Width());
  gFrameExtraV = std::max(0, frame.Height() - client.Height());
}

void TQuorvaWindow::SetContentSize(int32_t width, int32_t height) {
  if (!HasNativeWindow(this) || IsMaximized()) return;
  int32_t s = GetScaleFactor();
  int32_t w = ViewToDevice(width, s);
  int32_t h = ViewToDevice(height, s);
  if (IsListedWorkspace(fNativeWindow)) {
    SetWindowRect(TRect{0, 0, w, h}, false, true);
    return;
  }
  ComputeFrameExtras(false);
  int32_t outerW = w + gFrameExtraH;
  int32_t outerH = h + gFrameExtraV;
  uint32_t flags = kSwpNoMove | kSwpNoRedraw | kSwpNoActivate;
  if (!(IsFloatingKind(fKind) || fKind == kOverlayNoKeyboardKind)) flags |= kSwpNoZOrder;
  fNativeWindow->SetPos(EZOrder::kKeep, 0, 0, outerW, outerH, flags);
  if (s == 96) {
    InvalidateRect(MakeRect(0, 0, static_cast<int16_t>(outerW), static_cast<int16_t>(outerH)));
  } else {
    TNativeRect all{0, 0, outerW, outerH};
    fNativeWindow->Invalidate(&all, false);
  }
}

void TQuorvaWindow::SetOuterSize(int32_t width, int32_t height) {
  if (!HasNativeWindow(this)) return;
  int32_t s = GetScaleFactor();
  fNativeWindow->SetPos(EZOrder::kKeep, 0, 0, ViewToDevice(width, s), ViewToDevice(height, s),
                        kSwpNoMove | kSwpNoActivate | kSwpNoZOrder);
}

void TQuorvaWindow::SetOuterBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (!HasNativeWindow(this)) return;
  int32_t s = GetScaleFactor();
  fNativeWindow->SetPos(EZOrder::kKeep, ViewToDevice(left, s), ViewToDevice(top, s),
                        ViewToDevice(width, s), ViewToDevice(height, s),
                        kSwpNoActivate | kSwpNoRedraw | kSwpNoZOrder);
}

void TQuorvaWindow::MoveWindowTo(int32_t h, int32_t v, bool front) {
  if (!HasNativeWindow(this) || IsMaximized()) return;
  int32_t s = GetScaleFactor();
  int32_t x = ViewToDevice(h, s);
  int32_t y = ViewToDevice(v, s);
  if (IsListedWorkspace(fNativeWindow)) {
    SetWindowRect(TRect{x, y, 0, 0}, true, false);
    return;
  }
  ComputeFrameExtras(true);
  uint32_t flags = kSwpNoSize;
  EZOrder z = front ? EZOrder::kTop : EZOrder::kKeep;
  if (!front) flags |= kSwpNoZOrder;
  if (IsFloatingKind(fKind) || fKind >= kOverlayNoKeyboardKind) {
    flags = kSwpNoSize | kSwpNoActivate;
    z = EZOrder::kTop;
  }
  fNativeWindow->SetPos(z, x, y, 0, 0, flags);
}

void TQuorvaWindow::MoveOuterTo(int32_t h, int32_t v, bool front) {
  if (!HasNativeWindow(this)) return;
  int32_t s = GetScaleFactor();
  int32_t x = ViewToDevice(h, s);
  int32_t y = ViewToDevice(v, s);
  TNativeWindow* target = fNativeWindow;
  if (IsListedWorkspace(fNativeWindow) && gFrontWorkspaceWindow != nullptr &&
      IsNativeWindow(gFrontWorkspaceWindow)) {
    target = gFrontWorkspaceWindow;
  }
  uint32_t flags = kSwpNoSize | kSwpNoActivate;
  if (!front) flags |= kSwpNoZOrder;
  if (front && target == fNativeWindow && !IsListedWorkspace(fNativeWindow)) flags |= kSwpShowWindow;
  target->SetPos(front ? EZOrder::kTop : EZOrder::kKeep, x, y, 0, 0, flags);
}

void TQuorvaWindow::MakeComposited() {
  if (!HasNativeWindow(this)) return;
  fNativeWindow->SetExStyle(fNativeWindow->ExStyle() | kWsExComposited | kWsExLayered);
  fNativeWindow->SetPos(EZOrder::kKeep, 0, 0, 0, 0,
                        kSwpFrameChanged | kSwpNoMove | kSwpNoSize | kSwpNoZOrder | kSwpNoActivate |
                            kSwpNoRedraw);
}

void TQuorvaWindow::InvalidateRect(const Rect& r) {
  if (!HasNativeWindow(this)) return;
  TRect device;
  RectToWinRect(r, device);
  ViewRectToDevice32(device, GetScaleFactor(), device);
  TNativeRect n{device.Left, device.Top, device.Right, device.Bottom};
  fNativeWindow->Invalidate(&n, true);
}
