// The window, tab and arrange menus.

#include "app/commands/companion_windows.h"
#include "app/commands/menu_handlers.h"
#include "app/commands/slide_show.h"
#include "framework/target/application_timers.h"
#include "app/core/proto_prog.h"
#include "app/menus/window_menu.h"
#include "documents/workspace/workspace.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "platform/menus/menus.h"

namespace {

const TMenuCommandHooks& WindowMenuHooks() { return gMenuCommandHooks; }

bool SlideShowRunning() { return gSlideShowRunning; }

bool WindowIsWorkspace(TWindow* window) { return window != nullptr && window->IsWorkspace(); }

constexpr int16_t kPaperKind = 21;

}  // namespace

TWindow* WindowForWindowMenuItem(TApplication* app, int32_t itemCount, int32_t item) {
  if (app == nullptr || item < kFirstWindowMenuItem || item > itemCount) return nullptr;
  int32_t wanted = itemCount - item + 1;
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) {
    TWindow* window = app->fWindows.GetWindow(i);
    if (window == nullptr || IsLeftOutOfWindowMenu(window)) continue;
    if (--wanted == 0) return window;
  }
  return nullptr;
}

void DoWindowMenu(const TMenuCommand& c) {
  TWindow* window = c.window;
  TDocument* doc = c.document;
  switch (c.item) {
    case 1:
      c.SetHandled();
      ToggleLibraryWindow(c.app, false);
      break;
    case 3:
      c.SetHandled();
      ToggleInstantDetailsWindow(c.app, false);
      break;
    case 5:
      c.SetHandled();
      ToggleKeyCharPalette(false);
      break;
    case 9: CallHook(WindowMenuHooks().showHiddenWindows); break;
    case 10:
      if (doc != nullptr) CallHook(WindowMenuHooks().hideWindowCommand, doc->GetWindow());
      break;
    case 13:
      // An empty workspace has no document, but its title can still change.
      if (window != nullptr) CallHook(WindowMenuHooks().renameDialog, doc, window, false);
      break;
    case 14: c.app->ShowGetVersesDialog(); break;
    case 15:
      if (window != nullptr) SetSlideShow(!gSlideShowRunning, window);
      break;
    case 16: c.app->ZoomPane(nullptr); break;
    case 18:
      if (doc != nullptr) c.app->ShowHelp(doc);
      break;
    case 19:
      if (!SlideShowRunning()) CallHook(WindowMenuHooks().showLinkSourceOrZone, window, doc);
      break;
    case 20: CallHook(WindowMenuHooks().saveWorkspaceAs, window); break;
    case 22:
      if (SlideShowRunning()) {
        CallHook(WindowMenuHooks().toggleSlideShowPalette);
      } else {
        CallHook(WindowMenuHooks().toggleWindowToolbar, window);
      }
      break;
    case 23: CallHook(WindowMenuHooks().customizeWindowToolbar, window); break;
    default:
      if (TWindow* chosen = WindowForWindowMenuItem(c.app, ItemCount(c), c.item)) chosen->Select();
      break;
  }
}

void DoTabMenu(const TMenuCommand& c) {
  TWindow* window = c.window;
  TDocument* doc = c.document;
  switch (c.item) {
    case 1:
    case 2:
      if (window != nullptr) CallHook(WindowMenuHooks().selectAdjacentTab, window, c.item == 1);
      break;
    case 3:
      if (window != nullptr) CallHook(WindowMenuHooks().moveTabToNewWindow, window);
      break;
    case 5:
      if (doc != nullptr && doc->HasRecycleButton()) doc->SetRecycling(!doc->IsRecycling());
      break;
    case 6:
      if (doc != nullptr) CallHook(WindowMenuHooks().renameDialog, doc, nullptr, doc->GetDocKind() == kPaperKind);
      break;
    case 9:
    case 10:
      if (WindowIsWorkspace(window)) CallHook(WindowMenuHooks().selectNextZone, window, c.item == 10);
      break;
    case 11:
      if (WindowIsWorkspace(window)) CallHook(WindowMenuHooks().moveZoneToNewWindow, window);
      break;
    case 13:
      if (WindowIsWorkspace(window)) {
        c.SetHandled();
        CallHook(WindowMenuHooks().toggleSingleZone, window);
      }
      break;
    default: break;
  }
}

void DoArrangeMenu(const TMenuCommand& c) {
  if (c.item == 1) CallHook(WindowMenuHooks().tileWindows);
  if (c.item == 2) CallHook(WindowMenuHooks().cascadeWindows);
}
