#pragma once
// The base of the program's native controls: every control object of a
// dialog, document or palette is one child widget of its window, made through
// the toolkit hooks below by the control's class name. The portable side keeps
// the value, range, text and rows; the toolkit side mirrors them and turns the
// widget's own signals back into the operations of this family, which report
// to the control's model by item number.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/documents/control.h"
#include "framework/records/control_events.h"

class TMenu;
class TNativeMenu;
class TNativeWindow;
class TRender;
class TTargetControl;

// Kind codes this layer gives its classes.
enum : int16_t {
  kKindEditText = -1,
  kKindPasswordText = -2,
  kKindPicture = -4,
  kKindCheckBox = -6,
  kKindDisclosure = -7,
  kKindItemEditText = -9,
  kKindScrollBar = -30,
  kKindSlider = -31,
  kKindLabelledSlider = -33,
  kKindPlainSlider = -34,
  kKindTallSlider = -35,
  kKindProgress = -36,
  kKindIndeterminateProgress = -37,
  kKindPopupMenu = -42,
  kKindSearchField = -72,
  kKindListView = -70,
  kKindRadioGroup = -71,
  kKindListBox = -73,
  kKindStaticText = -100,
  kKindStaticUserText = -101,
  kKindTabs = -104,
  kKindEditUserText = -107,
  kKindUserTextGroup = -108,
  kKindThemeText = -100,       // as the styled static text
  kKindPlainStaticText = -115,
  kKindSelectableText = -8,
  kKindQuickEntry = -151,
  kKindButton = 203,
  kKindRadio = 402,
  kKindSeparator = 980,
};

// Characters the shared control procedure looks at.
enum : char16_t {
  kCharSelectAll = 1,
  kCharEnter = 3,
  kCharTab = 9,
  kCharReturn = 13,
  kCharEscape = 27,
};

// What a typed character does in a control.
enum EControlCharRoute {
  kControlCharDefault,    // the widget's own handling
  kControlCharSelectAll,  // the field selects all its text
  kControlCharFocusNext,  // the focus moves to the next tab item
  kControlCharFocusPrev,  // and to the previous one
  kControlCharSwallow,    // taken, nothing happens
  kControlCharToWindow,   // the window's key handling (and so the front document)
};
// Text fields keep Control+A and Tab; Return is swallowed while the verse
// dialog holds it; Escape and other characters go on to the window so the
// dialog can cancel, and never touch the field's text. Other controls move
// the focus with Tab except in the workspace windows (kinds 128 and 315).
EControlCharRoute ControlCharRoute(int16_t kind, char16_t character, bool controlKey, bool shift,
                                   int16_t windowKind, bool returnSwallowed);
// -108, -107, -9, -2, -1.
bool IsTextKind(int16_t kind);

// After a character reached an edit field (-9, -2, -1): while a tutorial
// runs or records, queues its check of the typing for the application.
void QueueTutorialTypingCheck(TTargetControl* control);

// Set while the Get Verses dialog is open: Return and Enter in its fields are
// swallowed.
extern bool gGetVersesDialogOpen;

// Focus arriving at a text control: a single-line field, or a field marked
// to select all on its next focus (state -1), selects all; otherwise its
// document makes it the focus item (reason 7) unless it is already.
void ControlFocusIn(TTargetControl* control);
// Focus leaving a text control: a single-line field, or one whose state is
// 0, is told (reason 5) and its state cleared.
void ControlFocusOut(TTargetControl* control);
// A press on a text field makes its document current (see below); a press on
// an item-list edit field (-9) that does not have the focus, in a workspace
// or document window, first selects the field's document.
void ControlPressed(TTargetControl* control, bool hasFocus);
// The window gives its keys (Return, Escape) to its current document: a text
// field of another document in the window makes its own document current.
// Answers whether it changed.
bool MakeFieldDocumentCurrent(TTargetControl* control);
// A plain (not multi-line) edit field.
bool IsSingleLineField(TTargetControl* control);

// What a control's widget is made with.
struct TControlCreateParams {
  std::u16string title = u" ";
  std::string className;  // empty: no widget
  uint32_t style = 0x40020000u;
  uint32_t exStyle = 0x20u;
};

// The toolkit side of the controls; nil entries leave the controls windowless.
struct TControlWindowHooks {
  // Makes the control's widget inside the parent's window; nil when it cannot.
  TNativeWindow* (*createWindow)(TTargetControl* control, const TControlCreateParams& params) = nullptr;
  // Brings the widget in line with the control's value, range, text and rows.
  void (*syncWindow)(TTargetControl* control) = nullptr;
  // Gives the keyboard focus to the next (or previous) tab item after the control.
  void (*focusNextItem)(TTargetControl* control, bool previous) = nullptr;
  // Starts or stops the control's repeat timer (every interval ms).
  void (*setRepeatTimer)(TTargetControl* control, bool run, int32_t intervalMs) = nullptr;
  // Stacks behind's widget directly under front's (no move, no resize).
  void (*placeBehind)(TTargetControl* front, TTargetControl* behind) = nullptr;
};
extern TControlWindowHooks gControlWindowHooks;

class TTargetControl : public TControl {
 public:
  TTargetControl(TQuorvaView* parent, int32_t itemNumber, int16_t kind, const Rect& bounds);
  ~TTargetControl() override;

  // Second construction step (virtual calls reach the subclass here): asks
  // GetCreateParams and makes the widget. Every subclass constructor calls it
  // once at its end.
  void Create();

  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  void DoClick(const QuorvaEvent& event) override;
  void GetTextW(std::u16string& text) override { text = fText; }
  void SetTextW(const std::u16string& text) override;
  void SetText(const std::string& macRoman) override;
  void SetTextResource(int16_t index, int16_t listId) override;
  TObj* GetTextObject() override { return fTextObject; }
  std::string ClassName() const override { return "TTargetControl"; }

  int16_t Kind() const { return static_cast<int16_t>(fControlID); }
  const std::u16string& Text() const { return fText; }
  bool TakesWindowlessClicks() const { return fWindowlessClick; }
  // The interface font (11 units when small, else 13; bold or plain), the
  // text alignment and black text; the widget follows.
  void SetControlFont(bool bold, bool small, bool centred, bool rightAligned);
  // The stored title measured in the control's font, 12 wider for the
  // margins. Exact: that width and the text height; else the width growth
  // over the current width and 0. True when the width result is positive;
  // nothing measured (0, 0, false) for an empty title.
  bool MeasureTitle(bool exact, int32_t& width, int32_t& height);
  // Draws with render as the control's own render, hands the answer to use
  // while the render still holds the picture, then frees the render.
  void DrawThrough(TRender* render, const std::function<void(bool drawn)>& use);
  // The widget mirrors the state (nothing without one).
  void SyncWindow();
  // The window forgot the widget (its parent went first).
  void WindowGone() { SetNativeWindow(nullptr); }

  // The part of the control a surrounding frame leaves undrawn (empty: none).
  virtual void GetFrameClipRect(Rect& r) { r = Rect{}; }
  // Whether the control wants a frame drawn around it, and its kind (1 bevel).
  virtual bool GetFrameKind(uint8_t& kind) {
    kind = 0;
    return false;
  }
  // The frame made for the control, nil when none.
  TControl* FrameControl() const { return dynamic_cast<TControl*>(fAttachedView); }

  // Popup controls with submenus: the 1-based index of the first submenu id
  // not below menuId (0 when none or menuId < 1), and the id at an index (0
  // outside 1..count).
  int32_t FindSubmenuIndex(int32_t menuId) const;
  int32_t GetSubmenu(int32_t index) const;

  // Auto-repeat while the mouse holds a repeat button: the press starts it,
  // each step reports ItemStillDown, the release stops it.
  void BeginRepeat();
  void RepeatStep();
  void EndRepeat();
  bool IsRepeating() const { return fRepeating; }

  bool fHasControlFont = false;
  bool fFontBold = false;
  bool fFontSmall = false;
  bool fFontCentred = false;
  bool fFontRightAligned = false;
  bool fWindowlessClick = false;
  bool fCreateAnswer = false;
  bool fAutoRepeat = false;
  TObj* fTextObject = nullptr;
  std::vector<int32_t> fSubmenuIds{0};
  // Element s: the native menu of submenu number s (element 0 unused).
  std::vector<TNativeMenu*> fSubmenuHandles;

 private:
  bool fRepeating = false;
};

// Numbers the menu's submenus depth first from 1 for the control's popup:
// each submenu entry's command id becomes (submenu number << 16) | position,
// the control's submenu id table holds, for each top-level entry with a
// submenu, the last number under it, and its handle table the submenus.
void NumberSubmenus(TMenu* menu, TTargetControl* control);

// A control's hits and tracking reach its model through ControlHit and
// ControlTrack; a cancelled menu is reported here (nothing for item 0 or
// without a model).
void ReportMenuCancelled(TControl* control);
QuorvaEvent BlankEvent();

// Puts item b's widget directly behind item a's (nothing when either is
// missing).
void PlaceItemBehind(TQuorvaView* view, int32_t a, int32_t b);

// Enables the menu item unless a running tutorial refuses it, which
// disables it.
void EnableMenuItemIfAllowed(TMenu* menu, int16_t item);
// The running tutorial's allowed-command test; nil allows everything.
extern bool (*gTutorialAllowsMenuItem)(TMenu* menu, int16_t item);

// Item routines: checks one radio button of first..last (the others off);
// whether a button item is checked.
void CheckRadioItem(TQuorvaView* view, int32_t first, int32_t last, int32_t checked);
bool IsItemChecked(TQuorvaView* view, int32_t item);
