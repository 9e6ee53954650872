#pragma once
// Modifier keys, following the mouse while a button is down, and the cursors
// set by number.

#include <cstdint>

#include "foundation/obj.h"
#include "foundation/rect_record.h"

class TQuorvaView;
class TRender;

// Cursor numbers: 0 arrow, 1 I-beam, 4 wait, 129-141 and 200-212 the program's
// own; anything else (negative too) is the cross-hair.
enum : int16_t {
  kArrowCursor = 0,
  kIBeamCursor = 1,
  kWaitCursor = 4,
  kNotAllowedCursor = 134,
};

// Image kind of the cursor pictures in the icon cache.
inline constexpr int16_t kCursorImageKind = 24;

// Bits of gModifierState.
enum : uint8_t { kModShift = 1, kModAlt = 2, kModControl = 8 };

// The recorded modifier state; each key query refreshes its key.
extern uint8_t gModifierState;
extern bool gShiftKeyDown;
extern bool gOptionKeyDown;   // Alt
extern bool gControlKeyDown;
extern bool gCommandKeyDown;  // left Windows key
// Set while a mouse button pressed in one of the program's windows holds the
// capture; the tracking polls end when it is clear.
extern bool gMouseCaptured;

// A cursor made by the toolkit; 0 is none.
using TCursorHandle = intptr_t;

// What the cursor routines need of the toolkit.
class TInputSystem : public TObj {
 public:
  enum EKey : int8_t { kShiftKey, kAltKey, kControlKey, kWindowsKey };
  enum EStandardCursor : int8_t { kArrow, kIBeam, kWait, kCross, kOwn };
  virtual bool KeyDown(EKey key) const = 0;
  virtual bool CapsLockOn() const = 0;
  // Primary language of the keyboard layout (8 = Greek), 0 when unknown.
  virtual int32_t KeyboardLanguage() const = 0;
  // The primary button (taking swapped buttons into account).
  virtual bool MouseButtonDown() const = 0;
  // Screen position of the mouse in device pixels.
  virtual void CursorScreenPos(int32_t& x, int32_t& y) const = 0;
  // Double-click cell in device pixels.
  virtual void DoubleClickDistance(int32_t& dx, int32_t& dy) const = 0;
  // Runs pending input (mouse, keys, timers) once; waits at most waitMs for
  // some when there is none.
  virtual void ProcessPendingInput(int32_t waitMs) = 0;
  // A cursor picture from an image of the icon cache at a pixel size;
  // 0 when it cannot be made.
  virtual TCursorHandle MakeCursor(const void* image, int32_t width, int32_t height, int32_t hotX,
                                   int32_t hotY) = 0;
  virtual void FreeCursor(TCursorHandle cursor) = 0;
  virtual void SetCursor(EStandardCursor standard, TCursorHandle own) = 0;
};

TInputSystem* InputSystem();
void SetInputSystem(TInputSystem* system);

bool IsShiftKeyDown();
bool IsAltKeyDown();
bool IsControlKeyDown();
bool IsWindowsKeyDown();
int32_t IsCapsLockOn();
bool IsGreekKeyboard();
bool IsMouseButtonDown();

// Whether the button is down; point := the mouse in the render's window, view
// units.
bool GetMouseAndButton(TRender* render, Point& p);
// Polls until the button is released (false) or the mouse moved further than
// the double-click distance from start (true).
bool WaitMouseMovedOrUp(TRender* render, Point start);
// One tracking step; seconds > 0 keeps a timer of that period running, 0 stops
// it. Answers whether tracking goes on; point := the mouse in the view's
// window, view units.
bool TrackMouseWithTimer(TQuorvaView* view, Point& p, double seconds);
// The interval of the running tracking timer in milliseconds, 0 when none.
int32_t TrackingTimerInterval();

void GetCursorHotSpot(int16_t number, int32_t width, int32_t height, int32_t& x, int32_t& y);
// Height of the program's cursors at a scale factor: 10 * (2 * s div 96).
int32_t CursorHeightForScale(int32_t scale);
// Makes cursor number from its picture (kind 24) at the current scale
// factor; 0 (the arrow) when that fails.
TCursorHandle BWLoadCursor(int16_t number);
// Loads the 26 own cursors into the cursor table (start-up).
void LoadProgramCursors();
// Frees the loaded cursors (shut-down).
void FreeProgramCursors();
// The loaded cursor of an own number (0 when none).
TCursorHandle GetLoadedCursor(int16_t number);
// Alternative cursors for 134, 138, 139, 201 and 209, and the arrow override;
// 0 removes one. The caller keeps ownership.
void SetAlternativeCursor(int16_t number, TCursorHandle cursor);
void SetArrowOverride(TCursorHandle cursor);

void SetCursorByID(int16_t number);
// The number last given to SetCursorByID.
int16_t CurrentCursorID();
