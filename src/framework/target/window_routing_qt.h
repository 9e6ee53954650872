#pragma once
// The shared handling of the program's windows on the toolkit: what a window
// class's procedure does not handle itself goes to these handlers, which build
// the program's event record and call the portable handlers. Each answers true
// when it took the event.

#include <cstdint>

class QEvent;
class TQtNativeWindow;

// Activation, painting, closing, size limits, size-move, display changes and
// the program's queued private calls; input is passed to the handlers below.
bool HandleWindowEvent(TQtNativeWindow* window, QEvent* event);
// Mouse buttons, moves and double clicks.
bool HandleMouseEvent(TQtNativeWindow* window, QEvent* event);
// Wheel turns and scroll-bar scrolling.
bool HandleScrollEvent(TQtNativeWindow* window, QEvent* event);
// Drag enter, move, leave and drop.
bool HandleDropEvent(TQtNativeWindow* window, QEvent* event);
// Keys, typed characters and input-method text.
bool HandleKeyEvent(TQtNativeWindow* window, QEvent* event);

// Registers the procedures of the hidden main window ("Qvn14Window") and of
// the view windows ("QuorvaViewWindow"); with false, removes them.
void InstallWindowRoutingProcedures(bool install = true);

// The time of an input event in milliseconds, for click counting; tests set
// their own clock. Nil: the event's own time stamp.
extern uint32_t (*gRoutingEventTime)(const QEvent* event);
