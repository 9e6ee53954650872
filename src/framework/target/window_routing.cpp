#include "framework/target/window_routing.h"

#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/key_translation.h"
#include "framework/target/modal_gate.h"
#include "framework/target/target_application.h"
#include "platform/windows/view.h"

TWindowRoutingHooks gWindowRoutingHooks;
TNativeWindow* gActiveDialogWindow = nullptr;
bool gCloseByMessage = false;

namespace {

constexpr int16_t kProgressDocKind = 54;
constexpr int16_t kAboutDocKind = 59;

// The get-verses dialog's window, when the application has one.
TNativeWindow* GetVersesWindow() {
  TApplication* app = TheApplication();
  if (app == nullptr) return nullptr;
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) {
    TWindow* w = app->fWindows.GetWindow(i);
    TDocument* d = w != nullptr ? GetWindowDocument(w) : nullptr;
    if (d != nullptr && d->ClassName() == "TGetVersesDialog") return w->GetNativeWindow();
  }
  return nullptr;
}

}  // namespace

void RefreshWheelSettings() {
  TTargetApplication* app = TheTargetApplication();
  if (app == nullptr || gTargetHooks.wheelScrollLines == nullptr) return;
  app->fWheelScrollLines = gTargetHooks.wheelScrollLines();
  app->fWheelDeltaPerLine = WheelDeltaPerLine(app->fWheelScrollLines);
}

int32_t MainWindowActivateApp(bool active) {
  if (gHiddenMainWindow != nullptr && IsWindowBlockedByModal(gHiddenMainWindow)) return 0;
  TTargetApplication* app = TheTargetApplication();
  if (app == nullptr) return 0;
  if (active) {
    app->fInactive = false;
    app->HandleAppActivate();
    app->ShowFloatingWindows(true, true);
  } else {
    app->fInactive = true;
    app->HandleAppDeactivate();
    app->ShowFloatingWindows(false, true);
  }
  return 0;
}

void MainWindowHandOver(const std::u16string& text) {
  if (text.empty()) return;
  if (TTargetApplication* app = TheTargetApplication()) app->OpenStartupArgument(text);
}

bool IsApplicationWindow(const TWindow* window) {
  TApplication* app = TheApplication();
  if (app == nullptr || window == nullptr) return false;
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) {
    if (app->fWindows.GetWindow(i) == window) return true;
  }
  return false;
}

void MainWindowShowGetVerses() {
  if (gHiddenMainWindow != nullptr && IsWindowBlockedByModal(gHiddenMainWindow)) return;
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  TNativeWindow* dialog = GetVersesWindow();
  if (dialog == nullptr) {
    app->ShowGetVersesDialog();
    dialog = GetVersesWindow();
  }
  if (dialog != nullptr && gWindowRoutingHooks.bringToFront != nullptr) gWindowRoutingHooks.bringToFront(dialog);
}

void ShowHelpCommand() {
  if (TApplication* app = TheApplication()) app->DoMenuCommand(135, 18);
}

void WindowActivated(TWindow* window, bool active) {
  ResetKeyboardState();
  if (!active || window == nullptr) return;
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  if (window->fFloating) {
    app->fFloatingWindows.MoveToFront(window);
    return;
  }
  app->fWindows.MoveToFront(window);
  if (TQuorvaView* content = window->GetContentView()) content->Activate(true);
}

void WindowCloseRequested(TWindow* window) {
  if (window == nullptr || window->fClosing) return;
  gCloseByMessage = true;
  const bool agrees = window->CanClose();
  gCloseByMessage = false;
  if (agrees) window->CloseDocument(nullptr, false, false);
}

bool WindowAcceptsDrop(TWindow* window) {
  if (window == nullptr || window->fClosing) return false;
  TDocument* front = GetWindowDocument(window);
  if (front == nullptr) return false;
  const int16_t kind = front->GetDocKind();
  return kind != kProgressDocKind && kind != kAboutDocKind;
}

void RunDeferredMenuCommand(const QuorvaEvent& event, int32_t menu, int32_t item) {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  const QuorvaEvent copy = event;
  const bool enabled = gWindowRoutingHooks.menuItemEnabled == nullptr ||
                       gWindowRoutingHooks.menuItemEnabled(menu, item);
  bool handled = false;
  if (enabled) {
    if (gWindowRoutingHooks.menuShortcut != nullptr) {
      handled = gWindowRoutingHooks.menuShortcut(menu, item);
    } else {
      app->DoMenuCommand(menu, item);
      handled = true;
    }
  }
  if (!handled) DispatchKeyEvent(app, copy);
}

void PostDeferredMenuCommand(const QuorvaEvent& event, int32_t menu, int32_t item) {
  // The event travels by value: nothing points back into the sender.
  std::function<void()> call = [event, menu, item] { RunDeferredMenuCommand(event, menu, item); };
  if (gWindowRoutingHooks.deferCall != nullptr) {
    gWindowRoutingHooks.deferCall(std::move(call));
  } else {
    call();
  }
}
