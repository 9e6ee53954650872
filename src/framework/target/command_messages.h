#pragma once
// Commands of the native controls inside a program window (buttons, edit
// fields, lists, combo boxes, static items) and the toolbar's buttons, turned
// into the calls of the control objects by their item numbers; owner drawing
// of controls and menu items and their measuring.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TControl;
class TRender;
class TWindow;
struct QuorvaEvent;

// Notification codes of the controls' commands.
enum : int32_t {
  kCommandClicked = 0,        // a click (also a toolbar button)
  kCommandDoubleClicked = 1,
  kListSelectionChanged = 1,  // lists
  kListDoubleClicked = 2,
  kComboSelectionChanged = 1,
  kComboDroppedDown = 7,
  kComboSelectionEnded = 9,
  kComboSelectionCancelled = 10,
  kEditChanged = 0x300,
};

// One command of a control, as the toolkit side reads it.
struct TCommandMessage {
  int32_t fCode = 0;
  TControl* fControl = nullptr;  // the control object of the reporting window; nil: none
  bool fFromToolbar = false;     // the window's own toolbar
  uint16_t fCommandId = 0;       // a toolbar button's command
  // The cursor (screen), and the count the window's click counter gave the
  // click.
  Point fCursor;
  int16_t fClickCount = 1;
  // Lists: the current row (0-based, -1 for none); set when the selection must
  // be put back to that row.
  int32_t fCurrentRow = -1;
  int32_t fRestoreRow = -1;
  bool fRestoreSelection = false;
  // Combo boxes: the current modifier keys.
  bool fShift = false;
  bool fControlKey = false;
  bool fAlt = false;
  // Set when the window must be redrawn afterwards.
  bool fInvalidateWindow = false;
};

// What other parts lend the command handling.
struct TCommandMessageHooks {
  // Whether a control keeps the keyboard focus after its click.
  bool (*keepsFocus)(TControl* control) = nullptr;
  // The keyboard focus goes back to the window.
  void (*focusWindow)(TWindow* window) = nullptr;
};
extern TCommandMessageHooks gCommandMessageHooks;

intptr_t HandleCommandMessage(TWindow* window, TCommandMessage& message);
// An edit field's change; posted is the typed key the keyboard handling kept
// (reset afterwards).
void HandleEditNotification(int32_t code, TControl* control, QuorvaEvent& posted);
intptr_t HandleComboNotification(TWindow* window, TCommandMessage& message);
void HandleListNotification(TCommandMessage& message);

// Owner drawing of a control: the record the control reads while it draws.
struct TOwnerDrawRecord {
  bool fSelected = false;
  bool fFocusAction = false;
  bool fDrawEntire = false;
  uint32_t fAction = 0;
  uint32_t fState = 0;
  int32_t fItemId = 0;
  intptr_t fItemData = 0;
  Rect fItemRect;
};
// Draw-item action and state bits.
enum : uint32_t {
  kDrawActionEntire = 1,
  kDrawActionFocus = 4,
  kDrawStateSelected = 1,
  kDrawStateChecked = 8,
};
// Draws a control in its owner-drawn item; false when the control stopped the
// drawing (answer 1), true otherwise.
bool DrawOwnerControl(TControl* control, TOwnerDrawRecord& record);
// The control's record while DrawOwnerControl runs, nil otherwise.
const TOwnerDrawRecord* CurrentOwnerDrawRecord(const TControl* control);

// Where the parts of an owner-drawn menu item go: the check mark (empty when
// the item is not checked), the icon and the text's left edge.
struct TOwnerMenuItemLayout {
  Rect fCheck;
  Rect fIcon;
  int16_t fTextLeft = 0;
  bool fChecked = false;
  bool fHasIcon = false;
};
TOwnerMenuItemLayout LayoutOwnerMenuItem(const Rect& item, bool checked, bool hasIcon, int16_t iconWidth,
                                         int16_t iconHeight, int16_t checkWidth);
// Measuring: heights raised to the check height + 2, menu items' widths to 270.
void MeasureOwnerItem(bool menuItem, int16_t checkHeight, int32_t& width, int32_t& height);
