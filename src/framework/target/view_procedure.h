#pragma once
// The view windows' handling: a press, moves and the release on a view with a
// window of its own become the view's MouseDown, MouseTrack, MouseUp,
// BeginDrag, Click, DoubleClick and TripleClick; and the small routines every
// window procedure shares (event modifiers, the zone under a click, the title
// area of presentation mode). Points come in screen view units.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

struct QuorvaEvent;
class TDocument;
class TQuorvaView;
class TWindow;

// The gesture on a view window (one at a time, shared by all view windows).
struct TViewTracking {
  bool buttonDown = false;
  bool trackingAllowed = true;
  bool moved = false;
  bool autoScrollOff = true;
  bool forcedEnd = false;      // the next release ends the tracking
  bool clickDispatched = false;
  int16_t trackingKind = 0;
  int32_t dragWidth = 4;
  int32_t dragHeight = 4;
  PointF dragStart;
  PointF previous;
  TQuorvaView* view = nullptr;
};
extern TViewTracking gViewTracking;

// Timer of a document's press-and-hold.
inline constexpr int16_t kPressTimer = 18;

// A press on a document starts its press-and-hold timer (unless the user
// turned instant details on click-and-hold off); the document keeps where the
// mouse was.
void StartPressTimer(TDocument* document, Point p);
// The press-and-hold timer found the mouse still where it was pressed: the
// instant details show at p, and the release only ends the gesture, so the
// hold is never also a click.
void PressHeld(TDocument* document, Point p);

void ViewMouseDown(TQuorvaView* view, const QuorvaEvent& event);
void ViewMouseMove(TQuorvaView* view, const QuorvaEvent& event, bool leftButton);
void ViewMouseUp(TQuorvaView* view, const QuorvaEvent& event);
// The context menu of a right-button release; false when the application has
// no document windows (nothing done).
bool ViewRightButtonUp(TQuorvaView* view, const QuorvaEvent& event);
void ViewAutoScrollStep(TQuorvaView* view, Point cursor);
// A view that goes away leaves the gesture.
void ForgetViewTracking(const TQuorvaView* view);
// The document a view shows (its model or the nearest owner that is one).
TDocument* ViewDocument(const TQuorvaView* view);

// The modifier keys at the time of an event.
struct TModifierKeys {
  bool control = false;
  bool shift = false;
  bool alt = false;
  bool rightAlt = false;  // AltGr: neither control nor alt for characters
  bool windowsKey = false;
};
// What produced an event, for SetEventModifiers.
enum class EModifierSource : int8_t { kNone, kKeyUp, kCharacter, kMouse, kWheel };
// Fills the event's modifier flags as the source reads them; for a character
// the modifier mask (8 control, 1 shift, 2 alt) is rebuilt and returned, and a
// code up to 254 becomes the event's character. For a key-up only the
// released modifier (virtual key 16, 17 or 18) is set.
int32_t SetEventModifiers(EModifierSource source, const TModifierKeys& keys, uint32_t code,
                          QuorvaEvent& event);

// In a workspace, the zone under the point (screen view units) becomes the
// active zone.
void ActivateZoneAtPoint(TWindow* window, Point screen);
// Set when a press stopped a pending document timer: the next title-area
// test answers false and clears it.
extern bool gTitleAreaClickSuppressed;
// In presentation mode: the click lies in the title band of the window's
// current document.
bool IsClickInTitleArea(TWindow* window, const QuorvaEvent& event);

// The dialog commands OK (1) and Cancel (2) reach the window as the Return and
// Escape keys; false for other commands.
bool ViewDialogCommand(TWindow* window, int32_t command);

// The text a list cell shows: the document's own UTF-16 text, none for the
// columns of kinds 2, 3 and 5.
std::u16string ListCellText(int32_t columnKind, const std::u16string& cellText);
