#include "platform/windows/dragging.h"

#include <cmath>

#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "platform/windows/cursors.h"
#include "platform/windows/drag_store.h"
#include "platform/drawing/geometry.h"
#include "platform/windows/model.h"
#include "platform/drawing/render.h"
#include "platform/text/string_lists.h"
#include "platform/drawing/view_units.h"
#include "platform/windows/window_registry.h"
#include "qvnutils/drag_drop.h"

bool gDragStartedInWindow = false;
TQuorvaWindow* gDragSourceWindow = nullptr;
TQuorvaModel* gDragSourceModel = nullptr;
TNativeWindow* gDragSourceHandle = nullptr;
Rect gDragFeedbackSize;
std::u16string gDragFeedbackText;
bool gDragFeedbackFrameOnly = false;
bool gDragFeedbackStrong = false;
bool gDragFeedbackCaptionStyle = false;
void (*gDragFinishedHook)(TQuorvaWindow*, int32_t) = nullptr;
TDragToolkitHooks gDragToolkitHooks;

namespace {

TDragFeedback* gAskedFeedback = nullptr;

// Classic desktop metrics at 96 DPI, in pixels: small caption and dialog frame.
constexpr int32_t kSmallCaptionHeight = 23;
constexpr int32_t kDialogFrameHeight = 3;
constexpr int16_t kFeedbackBandHeight = 16;
constexpr int16_t kFallbackTitleList = 400;
constexpr int16_t kFallbackTitleIndex = 131;

// The window that follows the drag: an overlay that paints the remembered
// feedback.
class TDragFeedbackWindow : public TQuorvaWindow {
 public:
  TDragFeedbackWindow(TNativeWindow* handle) : TQuorvaWindow(handle, kOverlayObjectKind) {}
  void DoPaint(const TRect&) override { PaintDragFeedback(this); }
};

TQuorvaWindow* NewFeedbackWindow(const Rect& pixels) {
  TNativeWindow* handle = nullptr;
  if (!CreateNewWindow(u"QuorvaOverlayWnd", kOverlayObjectKind, pixels, handle)) return nullptr;
  auto* window = new TDragFeedbackWindow(handle);
  handle->SetUserData(window);
  return window;
}

bool Contains(const TNativeRect& r, TNativePoint p) {
  return p.x >= r.Left && p.x < r.Right && p.y >= r.Top && p.y < r.Bottom;
}

// The window under a screen point, as the mouse sees it: windows that let the
// mouse through (the feedback window itself) do not count.
TNativeWindow* WindowUnderPoint(TNativePoint screen) {
  TNativeWindowSystem* sys = NativeWindowSystem();
  if (sys == nullptr) return nullptr;
  TNativeWindow* top = sys->WindowFromPoint(screen);
  while (top != nullptr && (top->ExStyle() & kWsExTransparent) != 0) {
    TNativeWindow* below = sys->WindowBelow(top);
    while (below != nullptr && !(below->IsVisible() && Contains(below->GetFrameRect(), screen))) {
      below = sys->WindowBelow(below);
    }
    top = below;
  }
  if (top == nullptr) return nullptr;
  TNativeWindow* child = sys->ChildWindowFromPoint(top, screen);
  return child != nullptr ? child : top;
}

Point ScreenPixelsToWindow(TQuorvaWindow* window, TNativePoint screen) {
  int32_t s = window->GetScaleFactor();
  Point p;
  p.h = int16_t(DeviceToView(screen.x, s));
  p.v = int16_t(DeviceToView(screen.y, s));
  if (window->GetRender() != nullptr) window->GetRender()->GlobalToLocal(p);
  return p;
}

void EndOfDrag() {
  FreeCurrentDragData();
  gDragStartedInWindow = false;
  gDragSourceWindow = nullptr;
  gDragSourceModel = nullptr;
}

}  // namespace

TDragFeedback* CurrentDragFeedback() { return gAskedFeedback; }

// ---- Starting a drag ----------------------------------------------------------

int32_t StartDragDrop(TNativeWindow* window, const void* data, int32_t formatKind) {
  gDragSourceHandle = window;
  return PerformDragDrop(window, data, formatKind);
}

int32_t StartDragDropEx(TNativeWindow* window, const void* data, int32_t formatKind, int32_t step) {
  gDragSourceHandle = window;
  return PerformDragDropEx(window, data, formatKind, step);
}

bool IsDragSourceHandle(const TNativeWindow* window) {
  return window != nullptr && window == gDragSourceHandle;
}

bool DoDrag(TQuorvaWindow* window, const QuorvaEvent& event, TQuorvaModel* model, int32_t index,
            int16_t kind, bool startedInWindow) {
  if (window == nullptr) return false;
  if (kind != kTabDragKind && model == nullptr) {
    model = window->GetModelByIndex(index);
    if (model == nullptr) return false;
  }
  if (gDragToolkitHooks.releaseCapture != nullptr) gDragToolkitHooks.releaseCapture();
  gMouseCaptured = false;
  gDragStartedInWindow = startedInWindow;
  gDragSourceWindow = startedInWindow ? window : nullptr;

  Point p = event.where;
  Point imagePoint = p;
  TQuorvaView* mainView = model != nullptr ? model->GetView() : nullptr;
  if (kind == kDocumentDragKind) {
    if (mainView != nullptr) mainView->GlobalToLocal(imagePoint);
  } else if (kind != kTabDragKind && mainView != nullptr) {
    mainView->LocalToGlobal(p);
  }

  Point inContent = p;
  if (TQuorvaView* content = window->GetContentView()) content->GlobalToLocal(inContent);
  TQuorvaModel* under = nullptr;
  bool found = false;
  window->FindModelAt(under, found, inContent);
  gDragSourceModel = found ? under : nullptr;
  gCurrentDragKind = kind;

  bool ok;
  if (model != nullptr) {
    ok = model->AddDragData(0, kind) == 0 && model->MakeDragImage(0, kind, imagePoint);
  } else {
    ok = window->AddDragData(0, imagePoint);
  }
  if (!ok) {
    EndOfDrag();
    return false;
  }

  window->fTabDragOffset = window->fLayoutValue2 - window->fLayoutValue1 + 4;
  int32_t s = window->GetScaleFactor();
  if (window->GetKind() == kWorkspaceWindowKind) {
    p.v = int16_t(p.v - DeviceToView(kSmallCaptionHeight + 2 * kDialogFrameHeight, s));
  }
  if (kind == kTabDragKind) p.v = int16_t(p.v - window->fTabDragOffset);
  TNativeWindow* native = window->GetNativeWindow();
  TNativePoint pixels{ViewToDevice(p.h, s), ViewToDevice(p.v, s)};
  if (gDragToolkitHooks.dragImageEnter != nullptr) gDragToolkitHooks.dragImageEnter(native, pixels);
  UpdateDragFeedback(native, pixels, window, kDragFeedbackStart);
  if (kind == kTextDragKind) {
    StartDragDropEx(native, nullptr, 8, 2);
  } else {
    StartDragDrop(native, nullptr, kQvnDragDataObject);
  }
  // The window may have been closed while the drag ran.
  if (IsLiveWindowObject(window)) FreeDragFeedback(window);
  EndOfDrag();
  return true;
}

// ---- Following the mouse ------------------------------------------------------

void UpdateDragFeedback(TNativeWindow* handle, TNativePoint screen, TQuorvaWindow* window,
                        int16_t phase) {
  if (window == nullptr) return;
  Point p = ScreenPixelsToWindow(window, screen);
  TNativeWindow* under = WindowUnderPoint(screen);
  switch (phase) {
    case kDragFeedbackMove: {
      bool inside = under != nullptr && (under == handle || (!IsOwnWindowClass(under) &&
                                                            under->Parent() == handle));
      if (!inside) {
        window->DragAdjustCursor(p);
        window->fDropHighlightShown = false;
        if (window->fDragFeedbackShown) AskDragFeedback(window, 0, false, p, false);
        return;
      }
      TQuorvaModel* model = nullptr;
      bool found = false;
      window->FindModelAt(model, found, p);
      if (!found) model = nullptr;
      bool acceptable = gDragSourceWindow == nullptr || gDragSourceWindow == window;
      if (acceptable && gDragStartedInWindow && model != nullptr) acceptable = model == gDragSourceModel;
      if (!acceptable) {
        SetCursorByID(kNotAllowedCursor);
        if (window->fDropHighlightShown) {
          AskDragFeedback(window, 0, true, p, false);
          window->fDropHighlightShown = false;
        }
        return;
      }
      window->DragAdjustCursor(p);
      if (!(IsDragSourceHandle(handle) && model == gDragSourceModel)) {
        Rect hilite;
        if (model != nullptr) model->GetDropHiliteRect(hilite, p);
        window->fDropHighlightShown = PtInRect(hilite, p);
      }
      AskDragFeedback(window, 0, false, p, false);
      return;
    }
    case kDragFeedbackStart:
      AskDragFeedback(window, 0, false, p, false);
      return;
    case kDragFeedbackEnd:
      window->DragAdjustCursor(p);
      window->fDropHighlightShown = false;
      AskDragFeedback(window, 0, false, p, true);
      return;
    default:
      return;
  }
}

void AskDragFeedback(TQuorvaWindow* window, TDragRef drag, bool release, Point p, bool ending) {
  if (window == nullptr) return;
  TDragFeedback record;
  record.release = release;
  record.ending = ending;
  TDragFeedback* outer = gAskedFeedback;
  gAskedFeedback = &record;
  window->DragOver(drag, kDragFeedbackItem, p);
  gAskedFeedback = outer;
  if (record.hide || record.ending) HideDragFeedback(window);
  bool cursorReady = gDragToolkitHooks.dragCursorBuilt == nullptr ||
                     gDragToolkitHooks.dragCursorBuilt(kDragFeedbackCursor);
  if (cursorReady && record.show && !record.ending) {
    ShowDragFeedback(window, drag, record.feedbackRect, record.frameOnly, record.strong,
                     record.captionStyle);
  }
  if (record.release) FreeDragFeedback(window);
}

// ---- The feedback window ------------------------------------------------------

void ShowDragFeedback(TQuorvaWindow* window, TDragRef drag, const Rect& feedbackRect,
                      bool frameOnly, bool strong, bool captionStyle) {
  if (window == nullptr) return;
  std::u16string text;
  GetDragSourceTitle(drag, text);
  Rect screen = feedbackRect;
  if (window->GetRender() != nullptr) window->GetRender()->LocalToGlobalRect(screen);
  gDragFeedbackSize = MakeRect(0, 0, int16_t(screen.right - screen.left),
                               int16_t(screen.bottom - screen.top));
  int32_t s = window->GetScaleFactor();
  Rect pixels;
  ViewRectToDeviceClamped(screen, s, pixels);
  if (window->fDragFeedbackWindow == nullptr) {
    window->fDragFeedbackWindow = NewFeedbackWindow(pixels);
    if (window->fDragFeedbackWindow == nullptr) return;
  }
  TQuorvaWindow* feedback = window->fDragFeedbackWindow;
  if (strong) {
    SetWindowOpacity(feedback, 0.8f);
  } else if (!text.empty() || captionStyle) {
    SetWindowOpacity(feedback, 0.7f);
  } else if (!frameOnly) {
    SetWindowOpacity(feedback, 0.8f);
  }
  if (TNativeWindow* native = feedback->GetNativeWindow()) {
    native->SetPos(EZOrder::kKeep, pixels.left, pixels.top, pixels.right - pixels.left,
                   pixels.bottom - pixels.top, kSwpNoActivate | kSwpNoZOrder | kSwpShowWindow);
    native->Show(true, false);
    native->Invalidate(nullptr, false);
  }
  gDragFeedbackText = text;
  gDragFeedbackFrameOnly = frameOnly;
  gDragFeedbackStrong = strong;
  gDragFeedbackCaptionStyle = captionStyle;
  window->fDragFeedbackShown = true;
}

void HideDragFeedback(TQuorvaWindow* window) {
  if (window == nullptr) return;
  if (window->fDragFeedbackWindow != nullptr) {
    if (TNativeWindow* native = window->fDragFeedbackWindow->GetNativeWindow()) native->Show(false, false);
  }
  window->fDragFeedbackShown = false;
}

void FreeDragFeedback(TQuorvaWindow* window) {
  if (window == nullptr) return;
  window->DestroyDragFeedback();
  window->fDragFeedbackShown = false;
}

void PaintDragFeedback(TQuorvaWindow* feedbackWindow) {
  if (feedbackWindow == nullptr || feedbackWindow->GetRender() == nullptr) return;
  TRender* render = feedbackWindow->GetRender();
  const Rect box = gDragFeedbackSize;
  const float width = float(box.right - box.left);
  render->BeginPaint(box);
  render->SaveState();
  RGBColor grey;
  GetColorCodeRGB(2, grey);
  const RGBColor black{0, 0, 0};
  auto writeCentred = [&](std::u16string text) {
    render->SetDefaultFont();
    render->SetFontStyle(1);
    render->TruncateText(width, text);
    float w = render->TextWidthF(text);
    render->SetForeColor(black);
    render->DrawTextAtF(text, PointF{box.left + (width - w) / 2,
                                     float(box.top + box.bottom) / 2 + 5});
  };
  if (gDragFeedbackCaptionStyle) {
    RGBColor light;
    GetColorCodeRGB(2, light);
    // Palette colour 2 lightened by the factor 3.
    auto lighten = [](uint16_t c) {
      return uint16_t(65535 - uint16_t(std::nearbyint((65535.0 - c) / 3.0)));
    };
    light = RGBColor{lighten(light.red), lighten(light.green), lighten(light.blue)};
    render->SetForeColor(light);
    render->DoPaintRect(box);
    render->SetForeColor(grey);
    render->DoPaintRect(MakeRect(box.left, box.top, box.right, int16_t(box.top + kFeedbackBandHeight)));
    render->SetForeColor(black);
    render->SetPenSize(2, 2);
    render->DoFrameRect(box);
    writeCentred(gDragFeedbackText);
  } else if (gDragFeedbackFrameOnly) {
    render->SetForeColor(black);
    render->DoFrameRect(box);
  } else {
    render->SetForeColor(grey);
    render->DoPaintRect(box);
    std::u16string text = gDragFeedbackText;
    if (text.empty()) {
      std::string mac;
      GetListStringMac(kFallbackTitleList, kFallbackTitleIndex, mac);
      text = MacRomanToUStr(mac);
    }
    writeCentred(text);
  }
  render->RestoreState();
  render->EndPaint();
}

void GetDragSourceTitle(TDragRef drag, std::u16string& text) {
  text.clear();
  if (gDragSourceModel == nullptr) return;
  if (gCurrentDragKind == kTabDragKind) {
    text = gDragSourceModel->GetName();
  } else if (gCurrentDragKind == kDocumentDragKind) {
    const uint32_t type = uint32_t(gCurrentDragKind);
    int32_t size = 0;
    TQuorvaModel* model = nullptr;
    if (GetDragDataSize(drag, 1, type, size) == kDragDataOK && size == int32_t(sizeof model) &&
        GetDragData(drag, 1, type, &model, size, 0) == kDragDataOK && model != nullptr) {
      text = model->GetName();
    }
  }
}

// ---- The drop side -------------------------------------------------------------

int32_t DropTargetEvent(TNativeWindow* handle, int16_t phase, TNativePoint screen,
                        const TDropOffer& offer) {
  TQuorvaWindow* window = WindowObjectFromHandle(handle, false);
  if (window == nullptr) {
    if (TQuorvaView* view = ViewFromHandle(handle)) window = view->GetWindow();
  }
  if (window == nullptr || !IsLiveWindowObject(window)) return kQvnDropEffectNone;
  TNativeWindow* top = window->GetNativeWindow();
  if (offer.foreign && phase == kDropTargetEnter) {
    // Texts from other programs go where a drop reads the drag data.
    FreeCurrentDragData();
    if (offer.hasText) PutDragDataUStr(0, kDropItem, kDropTextType, 0, 0, offer.text);
    if (offer.hasRichText) {
      PutDragData(0, kDropItem, kDropRichTextType, offer.richText.data(),
                  int32_t(offer.richText.size()));
    }
    gCurrentDragKind = kTextDragKind;
  }
  switch (phase) {
    case kDropTargetEnter:
    case kDropTargetOver:
      UpdateDragFeedback(top, screen, window, kDragFeedbackMove);
      return kQvnDropEffectCopy;
    case kDropTargetLeave:
      UpdateDragFeedback(top, screen, window, kDragFeedbackEnd);
      FreeDragFeedback(window);
      if (offer.foreign) FreeCurrentDragData();
      return kQvnDropEffectNone;
    case kDropTargetDrop: {
      UpdateDragFeedback(top, screen, window, kDragFeedbackEnd);
      FreeDragFeedback(window);
      Point p = ScreenPixelsToWindow(window, screen);
      window->Drop(0, kDropItem, p);
      if (offer.foreign) FreeCurrentDragData();
      return kQvnDropEffectCopy;
    }
    default:
      return kQvnDropEffectNone;
  }
}

void DeliverDragMessage(TNativeWindow* handle, uint32_t message, intptr_t first, intptr_t) {
  if (message != QVN_DRAG_DONE_MESSAGE) return;
  TQuorvaWindow* window = WindowObjectFromHandle(handle, true);
  if (window == nullptr || !IsLiveWindowObject(window)) return;
  window->DragFinished(int32_t(first));
  if (gDragFinishedHook != nullptr && IsLiveWindowObject(window)) {
    gDragFinishedHook(window, int32_t(first));
  }
}
