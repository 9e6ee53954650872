#pragma once
// What the native controls inside a program window report: cell texts, row
// selections and clicks of lists, tab changes, slider drawing, released
// captures and tooltip texts. The toolkit side fills a notification record
// from the control's own signal and hands it to HandleNotify, which turns it
// into the calls the control object and its model expect. ControlActivated
// turns a control's own activation into the click the control object handles.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"

class TControl;
class TWindow;
struct QuorvaEvent;

// What a control reports.
enum ENotifyCode : int32_t {
  kNotifyOther = 0,
  kNotifyGetCellText,      // a list asks for a cell's text
  kNotifyItemChanged,      // a list row's state changed
  kNotifyCustomDraw,       // a stage of drawing
  kNotifyDoubleClick,
  kNotifyClick,
  kNotifyTabChanging,      // may be refused
  kNotifyTabChanged,
  kNotifyReleasedCapture,  // the mouse was let go
  kNotifyTooltipText,      // a tooltip asks for its text
  kNotifyToolbar,          // any report of a toolbar's own
};

// Drawing stages and their answers.
enum : int32_t {
  kDrawPrePaint = 1,
  kDrawItemPrePaint = 2,
  kDrawNotifyPerItem = 32,
  kDrawSkipDefault = 4,
};
// Parts of a slider.
enum : int32_t {
  kSliderTics = 1,
  kSliderThumb = 2,
  kSliderChannel = 3,
};
// Row state bits of a list.
enum : uint32_t {
  kRowFocused = 1,
  kRowSelected = 2,
  kRowStateChanged = 8,  // in fChangedMask: the state was what changed
};

// Control type codes this layer reacts to.
enum : int32_t {
  kControlListView = -70,
  kControlReleaseSlider = -32,
  kControlPlainSlider = -31,
};

struct TControlNotification {
  ENotifyCode fCode = kNotifyOther;
  TControl* fControl = nullptr;  // the control object of the window that reports; nil: none
  bool fFromToolbar = false;     // the report comes from the window's own toolbar
  // Lists: the 0-based row and column (column -1: the click was on no cell).
  int32_t fRow = 0;
  int32_t fColumn = 0;
  uint32_t fOldState = 0;
  uint32_t fNewState = 0;
  uint32_t fChangedMask = 0;
  // A click's point, screen pixels; the list's focused row (-1: none).
  Point fPoint;
  int32_t fFocusedRow = -1;
  // Drawing: the stage, the part and its rectangle, whether the thumb is pressed.
  int32_t fDrawStage = 0;
  int32_t fDrawPart = 0;
  Rect fPartRect;
  bool fThumbPressed = false;
  // Answers beside the result: a cell or tooltip text, a row drawn unselected,
  // a channel to fill.
  std::u16string fText;
  bool fTextSet = false;
  bool fDrawUnselected = false;
  bool fFillChannel = false;
  Rect fChannelRect;
  RGBColor fChannelColor{};
  int16_t fChannelRadius = 0;
  // Tooltips of a tool named by window.
  bool fToolIsWindow = true;
};

// What other parts of the window layer lend the notifications.
struct TControlNotifyHooks {
  // The toolbar's own handling of its reports (answer as the result).
  intptr_t (*toolbarNotify)(TWindow* window, TControlNotification& notification) = nullptr;
  // The owner window makes the zone under a point (window view units) active.
  void (*activateZoneAt)(TWindow* window, Point p) = nullptr;
  // Clicks a control's native window the given number of times.
  void (*clickControlWindow)(TControl* control, int16_t count) = nullptr;
  // A list control window answers whether a row is drawn selected.
  bool (*rowDrawnSelected)(TControl* control, int32_t row) = nullptr;
  // A list control window handles a click on a row itself.
  void (*listRowClick)(TControl* control, int32_t row, Point screen) = nullptr;
  // Repaints a control window at once.
  void (*repaintNow)(TControl* control) = nullptr;
  // Tells a control to stop tracking the mouse, with a reason code.
  void (*stopControlTracking)(TControl* control, int16_t code) = nullptr;
  // Releases the mouse capture.
  void (*releaseCapture)() = nullptr;
  // Stops one of a control's repeat timers.
  void (*stopControlTimer)(TControl* control, int16_t timer) = nullptr;
  // Lifts the owner view's tooltip above other windows (the tutorial dialog
  // directly behind it).
  void (*raiseTooltip)(TControl* control) = nullptr;
  // A screen point to a window's view units.
  Point (*screenToWindow)(TWindow* window, Point screen) = nullptr;
};
extern TControlNotifyHooks gControlNotifyHooks;

// The control's item hit, reported to its model.
void ControlItemHit(TControl* control, const QuorvaEvent& event);

// The answer of one report (0 when nothing chose one).
intptr_t HandleNotify(TWindow* window, TControlNotification& notification);

// A native control's own activation as a click on the control object; key
// flags as a mouse message carries them (4 shift, 8 control).
void ControlActivated(TControl* control, TWindow* parent, const QuorvaEvent& event, uint32_t keyFlags);

// Modifier bits of a mouse message's key flags.
enum : uint32_t {
  kKeyFlagShift = 4,
  kKeyFlagControl = 8,
};

// The text a tooltip shows for a control: the help entry of its item's
// description; empty when it has none.
std::u16string ControlTooltipText(TControl* control);
