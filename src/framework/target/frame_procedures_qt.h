#pragma once
// The procedures of the program's top-level document windows: workspace
// windows ("QuorvaChildWorkspace"), plain document windows ("QuorvaChild"),
// detached document windows ("QuorvaDetachedDoc") and floating windows
// ("QuorvaFloatChild"). Each applies the modal gate, handles what its class
// does specially and routes the rest to the shared handlers. The routing
// helpers here are shared with the dialog and overlay procedures.

#include <cstdint>

class QEvent;
class TNativeWindow;
class TQtNativeWindow;
class TTargetWindow;

// Registers the four procedures (false removes them) and the window layer's
// hooks they serve.
void InstallFrameProcedures(bool install = true);

// ---- routing vocabulary ----
enum class EEventGroup : int8_t {
  kOther,
  kKey,       // presses, releases, input-method text, shortcuts
  kMouse,     // presses, releases, double clicks, moves
  kScroll,    // wheel turns
  kDrop,      // drag enter, move, leave, drop
  kClose,     // the user asks to close the window
  kActivate,  // the window became active
  kDeactivate,
  kFocusIn,
};
EEventGroup EventGroupOf(const QEvent* event);
// Input groups the modal gate refuses.
bool IsGatedGroup(EEventGroup group);
// The keyboard focus goes to the modal window on top instead.
void RedirectFocusToModal(TNativeWindow* window);
// Applies the modal gate: true (and the event eaten, a close refused) when
// the window is blocked.
bool GateEvent(TQtNativeWindow* window, QEvent* event);
// The shared handlers by group; false when they did not take the event.
bool RouteEvent(TQtNativeWindow* window, QEvent* event);

// What a click on a floating window does by its hit-test code: 3 no
// activation, 4 no activation and the click eaten.
int32_t FloatingMouseActivateAnswer(int16_t hitTest, bool noActivation);
// The hit-test code of a point of a window without a system frame: 1 inside,
// the border and corner codes near the edges.
int16_t FramelessHitTest(int32_t x, int32_t y, int32_t width, int32_t height, bool resizable);

// The workspace's toolbar and zones follow its new size.
void RelayoutWorkspace(TTargetWindow* window);
