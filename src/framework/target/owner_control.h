#pragma once
// The keys, characters and clicks of the program's self-drawn controls (styled
// text fields, lists of styled text, tab strips) in their own child windows,
// and of the quick-entry box. The decisions are made here by item number; the
// toolkit side (owner_control_qt) carries them out on its widgets.

#include <cstdint>
#include <string>

class TControl;
class TWindow;
struct QuorvaEvent;

// Item numbers with a key handling of their own.
enum : int16_t {
  kItemPlainTextField = -108,   // keys other than delete go to the parent
  kItemEntryTextField = -107,   // word moves, Home and End of its own
  kItemClickToWindowA = -105,   // clicks and keys go to the window
  kItemClickToWindowB = -104,
  kItemContentClick = -102,     // a click is the window's content click
  kItemClickAfterDrag = -101,   // clicked also after a drag
  kItemRepeatButton = 203,      // repeats while held
};

// What a key press in an owner-drawn control does.
enum EOwnerKeyRoute {
  kOwnerKeyIgnore,     // nothing more (answer 1)
  kOwnerKeyComposing,  // an input method composes
  kOwnerKeyCut,        // Shift+Delete: the cut command
  kOwnerKeyDelete,     // types forward delete (127)
  kOwnerKeyToParent,   // the parent window gets the key
  kOwnerKeyTranslate,  // the key translation of the owner window
  kOwnerKeyWordLeft,   // the selection moves a word back
  kOwnerKeyWordRight,  // and forward
};
// Keys in the desktop's virtual-key numbering; control means Control alone.
EOwnerKeyRoute OwnerControlKeyRoute(int16_t item, uint16_t virtualKey, bool shift, bool control);

// What a typed character does.
enum EOwnerCharRoute {
  kOwnerCharToParent,  // the parent window gets it
  kOwnerCharRefused,   // a Control combination that types nothing (answer 1)
  kOwnerCharType,      // typed into the control
};
// controlFlag: Control down and right Alt up; gestureKey: the key of the
// current key gesture.
EOwnerCharRoute OwnerControlCharRoute(int16_t item, char16_t character, bool controlFlag,
                                      uint16_t gestureKey);

// What other parts lend the owner-drawn controls.
struct TOwnerControlHooks {
  // Types a character into a control as the keyboard handling does; answers
  // 1 when something was typed.
  int32_t (*typeCharacter)(TControl* control, char16_t character) = nullptr;
  // Moves the selection of the control's text by a word.
  void (*moveByWord)(TControl* control, bool forward, bool extend) = nullptr;
  // Makes the pane or zone holding the control the active one.
  void (*activateControlZone)(TControl* control) = nullptr;
  // The shared mouse handling of the window; true when it took the press.
  bool (*windowMousePress)(TWindow* window, const QuorvaEvent& event) = nullptr;
};
extern TOwnerControlHooks gOwnerControlHooks;

// Shift+Delete in a text field: the command of Control+X when a menu item
// has it, else the key handling gets the cut key. Answers whether a menu
// command ran.
bool RunCutShortcut(const QuorvaEvent& keyEvent);
// Forward delete typed into a text field, then the document is told.
void TypeForwardDelete(TControl* control);
// A character typed into a control, then the control and its document are
// told; answers what the typing reported.
int32_t TypeIntoControl(TControl* control, char16_t character);
// Composed input-method text typed into a control.
void TypeComposedText(TControl* control, const std::u16string& text);
