#include "app/messages/notification_panel.h"

#include <cmath>
#include <memory>

#include "app/core/registries.h"
#include "app/messages/notification_fade.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "framework/target/application_timers.h"
#include "framework/target/target_window.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/services/alerts.h"
#include "platform/windows/native_window.h"
#include "platform/windows/view.h"
#include "platform/windows/window.h"

namespace {

constexpr int16_t kPanelHeight = 24;
constexpr int16_t kPanelMargin = 24;   // text width plus this
constexpr int16_t kPanelCorner = 24;   // radius 12
constexpr int16_t kTextBaseline = 16;
constexpr int32_t kShadowColorCode = 1;  // black
constexpr int32_t kPanelColorCode = 13;  // white
constexpr float kShadowOpacity = 0.3f;
constexpr float kTextLightening = 1.75f;
constexpr int16_t kTranslateKind = 1;

// Measured on the window's own render, which knows the program's fonts.
int32_t MessageWidth(TRender* render, const std::u16string& message) {
  if (render == nullptr) return 0;
  render->SaveState();
  render->SetFont(kNotificationFont, 0, kNotificationFontSize);
  const float width = render->TextWidthF(message);
  render->RestoreState();
  return static_cast<int32_t>(std::lround(width));
}

void FillPanel(TRender& render, const Rect& r, int32_t colorCode, float opacity) {
  RGBColor colour;
  GetColorCodeRGB(colorCode, colour);
  render.SetForeColor(colour);
  render.SetAlpha(false, opacity);
  render.FillRoundRect(r, kPanelCorner, kPanelCorner, kCornerAll, true);
}

TWindow* AsWindow(void* window) { return static_cast<TWindow*>(window); }

void SetPanelOpacity(void* window, double opacity) {
  TWindow* w = AsWindow(window);
  if (auto* doc = dynamic_cast<TNotificationDoc*>(GetWindowDocument(w))) doc->fOpacity = static_cast<float>(opacity);
  TNativeWindow* native = w->GetNativeWindow();
  if (IsNativeWindow(native)) native->SetAlpha(static_cast<uint8_t>(std::lround(opacity * 255)));
}

void FreePanelWindow(void* window) {
  TWindow* w = AsWindow(window);
  if (TApplication* app = TheApplication()) app->fClosingWindows.Remove(w);
  w->fClosing = true;
  delete w;
}

void QueuePanelWindow(void* window) {
  TApplication* app = TheApplication();
  if (app == nullptr) {
    FreePanelWindow(window);
    return;
  }
  if (!app->fClosingWindows.Contains(AsWindow(window))) app->fClosingWindows.Add(AsWindow(window));
}

}  // namespace

Rect NotificationPanelFrame(const Rect& reference, int32_t textWidth) {
  const int32_t width = textWidth + kPanelMargin;
  const int32_t left = (reference.left + reference.right - width) / 2;
  const int32_t top = (reference.top + reference.bottom - kPanelHeight) / 2;
  return Rect{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(top + kPanelHeight),
              static_cast<int16_t>(left + width)};
}

TNotificationDoc::TNotificationDoc(TQuorvaModel* owner, int16_t list, int16_t index, const std::u16string& insert)
    : TProtoGraphDoc(owner, kNotificationDocKind) {
  fOpacity = 0.0f;
  GetListStringWithParams(kTranslateKind, list, index, insert, u"", fMessage);
}

TNotificationDoc::~TNotificationDoc() { Notifications().WindowFreed(GetWindow()); }

void TNotificationDoc::RedrawNow() {
  TQuorvaView* view = GetView();
  TRender* render = GetWindow() != nullptr ? GetWindow()->GetRender() : nullptr;
  if (render == nullptr || view == nullptr) return;
  const bool acquired = render->AcquireDC();
  bool drawn = false;
  view->Draw(drawn);
  if (acquired) render->ReleaseWindowDC();
}

void TNotificationDocView::Draw(bool& drawn) {
  drawn = true;
  // The panel paints on the window's picture, which its clear view window shows.
  TRender* render = GetWindow() != nullptr ? GetWindow()->GetRender() : GetRender();
  auto* doc = dynamic_cast<TNotificationDoc*>(GetModel());
  if (render == nullptr || doc == nullptr) return;
  Rect b;
  GetLocalBounds(b);
  const Rect panel{static_cast<int16_t>(b.top + 1), static_cast<int16_t>(b.left + 1),
                   static_cast<int16_t>(b.bottom - 1), static_cast<int16_t>(b.right - 1)};
  const Rect shadow{static_cast<int16_t>(panel.top + 1), static_cast<int16_t>(panel.left - 1),
                    static_cast<int16_t>(panel.bottom + 1), static_cast<int16_t>(panel.right - 1)};
  render->SaveState();
  FillPanel(*render, shadow, kShadowColorCode, kShadowOpacity);
  FillPanel(*render, panel, kPanelColorCode, 1.0f);
  render->SetAlpha(false, 1.0f);
  render->SetFont(kNotificationFont, 0, kNotificationFontSize);
  RGBColor ink;
  GetLightenedPaletteColor(1, ink, kTextLightening);
  render->SetForeColor(ink);
  const float width = render->TextWidthF(doc->fMessage);
  render->DrawTextAtF(doc->fMessage, PointF{(b.left + b.right - width) / 2, static_cast<float>(b.top + kTextBaseline)});
  render->RestoreState();
  drawn = true;
}

void TNotificationDocView::Click(const QuorvaEvent& event, bool& handled, Point p) {
  TTargetCustomView::Click(event, handled, p);
  auto* doc = dynamic_cast<TNotificationDoc*>(GetModel());
  TWindow* window = doc != nullptr ? doc->GetWindow() : nullptr;
  if (window != nullptr) QueuePanelWindow(window);
  handled = true;
}

TWindow* OpenNotificationWindow(int16_t list, int16_t index, const Rect& reference, const std::u16string& insert) {
  TApplication* app = TheApplication();
  RetireCurrentPopover();
  // Made as a popover, but not kept as the application's current one.
  auto* window = new TTargetWindow(kNotificationWindowKind, nullptr, false, false, true, false);
  if (app != nullptr && app->fMainWindow == window) app->fMainWindow = nullptr;
  window->fIsMainWindow = false;
  if (!IsNativeWindow(window->GetNativeWindow())) {
    FreePanelWindow(window);
    return nullptr;
  }
  // Made in the window, so that its view draws on a view window there.
  auto* doc = new TNotificationDoc(window->GetRootModel(), list, index, insert);
  window->AddDocument(doc);
  if (doc->GetWindow() == nullptr) doc->fWindow = window;
  const Rect frame = NotificationPanelFrame(reference, MessageWidth(window->GetRender(), doc->fMessage));
  window->SetScreenFrame(frame);
  if (TRender* render = window->GetRender()) render->SetRoundWindowShape(frame);
  window->GetNativeWindow()->SetAlpha(0);
  if (TQuorvaView* view = doc->GetView()) view->Show(true);
  window->Show();
  return window;
}

void InstallNotificationPanel() {
  RegisterViewClass(kNotificationDocKind, ViewClassOf<TNotificationDocView>());
  gFadeHooks.makeNotification = [](int16_t list, int16_t index, const Rect& placement,
                                   const std::u16string& insert) -> void* {
    return OpenNotificationWindow(list, index, placement, insert);
  };
  gFadeHooks.setOpacity = &SetPanelOpacity;
  gFadeHooks.freeWindow = &FreePanelWindow;
  gFadeHooks.queueWindowForFreeing = &QueuePanelWindow;
  // The application timers keep their own intervals.
  gFadeHooks.startTimer = [](int16_t timer, int32_t) { StartApplicationTimer(timer); };
  gFadeHooks.stopTimer = [](int16_t timer) { StopApplicationTimer(timer); };
  gFadeHooks.slideShowRunning = [] { return gSlideShowRunning; };
}

void RemoveNotificationPanel() {
  // A panel still shown goes with the hooks that made it.
  if (void* window = Notifications().Window()) {
    TWindow* w = AsWindow(window);
    FreePanelWindow(w);
  }
  gFadeHooks = TFadeHooks{};
}
