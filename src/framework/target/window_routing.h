#pragma once
// The shared work of the program's window procedures that is not input: the
// hidden main window's application activation and hand-over, activation and
// closing of program windows, drop acceptance, and the deferred menu command.
// The program's private calls are direct or queued calls of these routines;
// none is ever taken from outside input.

#include <cstdint>
#include <functional>
#include <string>

struct QuorvaEvent;
class TNativeWindow;
class TWindow;

// What the toolkit side lends the routing; nil members do nothing (a nil
// deferCall runs the call at once).
struct TWindowRoutingHooks {
  // Runs the call at the next turn of the event loop.
  void (*deferCall)(std::function<void()> call) = nullptr;
  // Whether menu item (menu, item) exists and is enabled; nil: it is.
  bool (*menuItemEnabled)(int32_t menu, int32_t item) = nullptr;
  // Brings a window to the foreground.
  void (*bringToFront)(TNativeWindow* window) = nullptr;
  // Carries out a shortcut's menu command; false when the command left the
  // key to be typed. Nil: the command runs and takes the key.
  bool (*menuShortcut)(int32_t menu, int32_t item) = nullptr;
};
extern TWindowRoutingHooks gWindowRoutingHooks;

// The active dialog window (set by the dialog procedures), nil when none.
extern TNativeWindow* gActiveDialogWindow;
// Set while a window is asked to close by the window system.
extern bool gCloseByMessage;

// The wheel lines per notch and delta per line from the system.
void RefreshWheelSettings();
// The program became active or inactive; nothing while a modal window blocks
// the main window. Answers 0.
int32_t MainWindowActivateApp(bool active);
// A second instance handed over its command line.
void MainWindowHandOver(const std::u16string& text);
// Is the window one of the application's windows?
bool IsApplicationWindow(const TWindow* window);
// Shows (or brings forward) the get-verses dialog unless a modal window
// blocks the main window.
void MainWindowShowGetVerses();

// The user asked for help (the Help menu's help item).
void ShowHelpCommand();

// A window was activated or deactivated.
void WindowActivated(TWindow* window, bool active);
// The window system asks the window to close; it closes when it agrees.
void WindowCloseRequested(TWindow* window);
// Whether the window takes a drop now: it is not closing and its front
// document is not a progress (54) or About (59) dialog.
bool WindowAcceptsDrop(TWindow* window);

// Runs menu command (menu, item) when the item is there and enabled, else
// gives the event to the application's keys; a copy of the event goes.
void RunDeferredMenuCommand(const QuorvaEvent& event, int32_t menu, int32_t item);
// The same at the next turn of the event loop (the event is copied).
void PostDeferredMenuCommand(const QuorvaEvent& event, int32_t menu, int32_t item);
