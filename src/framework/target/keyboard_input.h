#pragma once
// The character side of the keyboard: the character that follows a key-down
// the key translation left to it, system characters (with Alt), key-ups and
// input-method text. Each ends as a menu command, the application's key
// handling, or one event record for the window's DoKeyDown.

#include <cstdint>
#include <string>

struct QuorvaEvent;
struct TModifierKeys;
class TControl;
class TWindow;

// An input-method composition in progress.
struct TCompositionState {
  bool composing = false;
  std::u16string composed;
};
extern TCompositionState gComposition;

// Primary language of a Hebrew keyboard layout.
inline constexpr int32_t kHebrewLanguage = 13;

// A typed character for the window: 0 when it was taken without delivery (or
// dropped: no key-down pending and not Return), 1 when delivered to the
// window's DoKeyDown. keyboardLanguage: primary language of the layout.
int32_t HandleCharMessage(TWindow* window, char16_t ch, const TModifierKeys& keys,
                          int32_t keyboardLanguage);
// A character typed into a self-drawn text control: 1 when it was typed (or
// the application took it), 0 when dropped or left alone. A character without
// a pending key-down is dropped only when it repeats the control's last typed
// one (and is not Return). handled and count are what the control's typing
// reported.
int32_t HandleControlCharMessage(TControl* control, char16_t ch, const TModifierKeys& keys,
                                 int32_t keyboardLanguage, int32_t& handled, int32_t& count);

// A character typed with Alt (the menu bar's keys): a menu shortcut runs its
// command, Alt and a digit types the digit; else the application's keys.
int32_t HandleSysChar(TWindow* window, char16_t ch, const TModifierKeys& keys,
                      int32_t keyboardLanguage);
// A key went up (virtual key): the keyboard state is cleared; 0 for the
// modifiers and the Windows key, 1 for the others.
int32_t HandleKeyUp(uint16_t virtualKey);

// The input method starts composing.
void BeginComposition();
// One composed character.
void CompositionChar(char16_t ch);
// The composition ends: its whole text reaches the window as one event.
void EndComposition(TWindow* window);
