#pragma once
// Key translation: key-down messages in the desktop's virtual-key numbering
// become the program's event records (arrows 28 to 31, Home 1, End 4, Page Up
// 11, Page Down 12, Tab 9, forward delete 127, shortcut letters with the
// command flag) and go to the key-capturing window, the front window or the
// application.

#include <cstdint>

struct QuorvaEvent;
class TApplication;
class TNativeWindow;
class TWindow;

// Virtual keys the translation treats apart.
enum : uint16_t {
  kVkTab = 9,
  kVkShift = 16,
  kVkControl = 17,
  kVkAlt = 18,
  kVkPageUp = 33,
  kVkPageDown = 34,
  kVkEnd = 35,
  kVkHome = 36,
  kVkLeft = 37,
  kVkUp = 38,
  kVkRight = 39,
  kVkDown = 40,
  kVkInsert = 45,
  kVkDelete = 46,
  kVkNumpad0 = 96,
  kVkNumpad9 = 105,
  kVkF3 = 114,
  kVkF4 = 115,
  kVkF11 = 122,
};

// What the translation keeps between messages.
struct TKeyboardState {
  uint16_t lastKey = 0;
  bool characterExpected = false;  // a character message follows for this key
  bool keyDownPending = false;
  bool controlDown = false;  // set at the first key-down of Control
  bool shiftDown = false;
  bool rightAltDown = false;
  bool shortcutPosted = false;  // this key-down went out as a shortcut character
};
extern TKeyboardState gKeyboardState;

// What the translation asks of the menus and the toolkit.
struct TKeyTranslationHooks {
  // The menu item whose shortcut the event is: menu in the high 16 bits, item
  // in the low 16 bits; 0 when none.
  int32_t (*findMenuShortcut)(const QuorvaEvent& event) = nullptr;
  // Delivers the key as a character to the window (the shortcut path).
  void (*postCharacter)(TNativeWindow* window, uint16_t key) = nullptr;
};
extern TKeyTranslationHooks gKeyTranslationHooks;

// The modifier state: 8 Control, 1 Shift, 2 Alt.
int32_t ReadModifierState();
void ResetKeyboardState();
// A key went up: the next press of Control or Shift counts again.
void NoteKeyUp(uint16_t virtualKey);

// 1: a modifier or a key fully handled that must not make a character;
// 0: a menu shortcut was sent (or a held modifier repeated); -1: the
// character that follows does the work.
int32_t TranslateKeyDown(TWindow* window, TNativeWindow* native, uint16_t virtualKey,
                         bool fromSystemKey);
// Virtual keys of punctuation to their characters on a US keyboard.
void MapOemKey(QuorvaEvent& event);
// Remembers the key and hands a shortcut character on; always -1.
int32_t PostShortcutCharacter(TNativeWindow* native, uint16_t virtualKey);
// The application's key handling; true when a key was handled.
bool DispatchKeyEvent(TApplication* app, const QuorvaEvent& event);
// In presentation mode only the keys that steer the slides pass.
bool PresentationKeyAllowed(const QuorvaEvent& event);
