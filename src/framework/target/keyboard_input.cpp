#include "framework/target/keyboard_input.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/application_timers.h"
#include "framework/target/key_translation.h"
#include "framework/target/view_procedure.h"
#include "framework/target/window_routing.h"
#include "platform/windows/cursors.h"
#include "platform/windows/view.h"

TCompositionState gComposition;

namespace {

constexpr char16_t kShinWithSinDot = 0xFB2B;
constexpr char16_t kShinWithShinDot = 0xFB2A;
constexpr char16_t kHebrewSheva = 0x05B0;

// The character's single byte in the system's code page, '?' without one.
uint8_t SingleByte(char16_t ch) { return ch <= 0xFF ? static_cast<uint8_t>(ch) : '?'; }

QuorvaEvent CharacterEvent(const TModifierKeys& keys, char16_t ch, int32_t& mask) {
  QuorvaEvent event;
  InitEventRecord(event);
  mask = SetEventModifiers(EModifierSource::kCharacter, keys, ch, event);
  event.command = event.control;
  event.character = SingleByte(ch);
  if (!keys.shift && event.character >= 'A' && event.character <= 'Z') event.character += 'a' - 'A';
  return event;
}

// The menu item whose shortcut the event is (menu << 16 | item), 0 when none.
int32_t FindShortcut(const QuorvaEvent& event) {
  if (gKeyTranslationHooks.findMenuShortcut == nullptr) return 0;
  const int32_t found = gKeyTranslationHooks.findMenuShortcut(event);
  return found > 0 ? found : 0;
}

void RebuildMenusNow() {
  if (TApplication* app = TheApplication()) app->RebuildMenus(0);
}

// A character with Control or Alt: its menu command (at once, or at the next
// turn when deferred), else the application's command keys. True when a menu
// shortcut was found.
bool CommandCharacter(QuorvaEvent& event, int32_t mask, bool deferred) {
  RebuildMenusNow();
  if (const int32_t found = FindShortcut(event)) {
    if (deferred) {
      PostDeferredMenuCommand(event, found >> 16, found & 0xFFFF);
    } else {
      RunDeferredMenuCommand(event, found >> 16, found & 0xFFFF);
    }
    gKeyboardState.keyDownPending = false;
    return true;
  }
  if (mask != kModAlt) {
    if (event.character == 'L' && event.shift && event.alt && event.control) event.character = 241;
    if (!DispatchKeyEvent(TheApplication(), event)) gKeyboardState.keyDownPending = false;
  }
  return false;
}

// The last character a control typed (one control types at a time).
const TControl* gLastTypedControl = nullptr;
char16_t gLastTypedCharacter = 0;

// The Hebrew shin letters of AltGr and Shift on a Hebrew layout.
char16_t HebrewLetter(char16_t ch, const TModifierKeys& keys, bool hebrew, bool control) {
  const bool sinCandidate = ch == kHebrewSheva || ch == 'A' || (control && ch == 225);
  if (keys.rightAlt && sinCandidate && (hebrew || GetBoolSetting(kSettingUseIsraeliKeyboard))) {
    return kShinWithSinDot;
  }
  if (keys.shift && hebrew && (ch == 'a' || ch == 'A')) return kShinWithShinDot;
  return ch;
}

// Windows key and Tab steps through the window's tabs.
bool TabStep(TWindow* window, const QuorvaEvent& event, char16_t ch) {
  if (!(event.windowsKey && ch == 9)) return false;
  window->SelectNextDocument(event.shift, false, false);
  return true;
}

}  // namespace

int32_t HandleCharMessage(TWindow* window, char16_t ch, const TModifierKeys& keys,
                          int32_t keyboardLanguage) {
  if (!gKeyboardState.keyDownPending && ch != 13) return 0;
  const bool altGr = keys.rightAlt;
  ch = HebrewLetter(ch, keys, keyboardLanguage == kHebrewLanguage, false);

  int32_t mask = 0;
  QuorvaEvent event = CharacterEvent(keys, ch, mask);
  if (mask > 1) CommandCharacter(event, mask, false);
  if (event.control) return 0;
  if (window == nullptr) return 0;
  TApplication* app = TheApplication();
  if (TabStep(window, event, ch)) return 0;
  if (gSlideShowRunning) {
    if (app == nullptr || !app->DoKeyDown(event)) window->DoKeyDown(event);
    return 0;
  }
  if (event.alt && ch == 9) {
    if (TDocument* document = GetWindowDocument(window)) document->SelectNextPane(event.shift, false);
    return 0;
  }
  if (app != nullptr && app->DoKeyDown(event)) return 0;
  if (event.alt && (event.character == 0xBB || event.character == 0xBD)) return 0;
  uint8_t macRoman = 0;
  if (ch <= 0xFF && !altGr && UnicharToMacRoman(ch, macRoman)) {
    event.character = macRoman;
  } else if (ch > 0xFF || !UnicharToMacRoman(ch, macRoman)) {
    event.textFlag = true;
    event.text = UStrToAnsi(std::u16string(1, ch));
  }
  window->DoKeyDown(event);
  gKeyboardState.keyDownPending = false;
  return 1;
}

int32_t HandleControlCharMessage(TControl* control, char16_t ch, const TModifierKeys& keys,
                                 int32_t keyboardLanguage, int32_t& handled, int32_t& count) {
  handled = 0;
  count = 0;
  if (control == nullptr) return 0;
  if (!gKeyboardState.keyDownPending && ch != 13 && gLastTypedControl == control && ch == gLastTypedCharacter) {
    return 0;
  }
  ch = HebrewLetter(ch, keys, keyboardLanguage == kHebrewLanguage, true);
  int32_t mask = 0;
  QuorvaEvent event = CharacterEvent(keys, ch, mask);
  if (mask > 1 && CommandCharacter(event, mask, true)) return event.control ? 1 : 0;
  if (event.control) return 0;
  TApplication* app = TheApplication();
  if (app != nullptr && app->DoKeyDown(event)) return 1;
  if (event.alt && (event.character == 0xBB || event.character == 0xBD)) return 0;
  uint8_t macRoman = 0;
  int16_t key = 0;
  std::u16string text;
  if (ch <= 0xFF && UnicharToMacRoman(ch, macRoman)) {
    key = macRoman;
  } else {
    text.assign(1, ch);
  }
  TDocument* document = control->fOwnerDoc;
  if (document != nullptr) document->TranslateTypedKey(control, key, text);
  control->DoTyping(static_cast<char16_t>(key), text, handled, count);
  gKeyboardState.keyDownPending = false;
  gLastTypedControl = control;
  gLastTypedCharacter = ch;
  return 1;
}

int32_t HandleSysChar(TWindow* window, char16_t ch, const TModifierKeys& keys,
                      int32_t keyboardLanguage) {
  RebuildMenusNow();
  int32_t mask = 0;
  QuorvaEvent event = CharacterEvent(keys, ch, mask);
  if (const int32_t found = FindShortcut(event)) {
    // Alt and a digit types the digit.
    if (mask == kModAlt && ch >= '0' && ch <= '9') {
      TModifierKeys typed = keys;
      typed.alt = false;
      gKeyboardState.keyDownPending = true;
      HandleCharMessage(window, ch, typed, keyboardLanguage);
      return 0;
    }
    RunDeferredMenuCommand(event, found >> 16, found & 0xFFFF);
    return 0;
  }
  TApplication* app = TheApplication();
  if (app != nullptr && app->DoKeyDown(event)) {
    gKeyboardState.keyDownPending = false;
    return 1;
  }
  return 0;
}

int32_t HandleKeyUp(uint16_t virtualKey) {
  const bool modifier = virtualKey >= kVkShift && virtualKey <= kVkAlt;
  if (modifier) {
    if (TApplication* app = TheApplication()) app->AdjustCursor();
  }
  const bool pending = gKeyboardState.keyDownPending;
  gKeyboardState = TKeyboardState();
  // Alt going up leaves a pending character to come.
  if (virtualKey == kVkAlt) gKeyboardState.keyDownPending = pending;
  gModifierState = 0;
  return modifier || virtualKey == 91 ? 0 : 1;
}

void BeginComposition() { gComposition.composing = true; }

void CompositionChar(char16_t ch) {
  gComposition.composed.push_back(ch);
  gComposition.composing = false;
}

void EndComposition(TWindow* window) {
  QuorvaEvent event;
  InitEventRecord(event);
  event.character = 0;
  event.textFlag = true;
  event.text = UStrToAnsi(gComposition.composed);
  gComposition.composed.clear();
  gComposition.composing = false;
  if (window != nullptr && !event.text.empty()) window->DoKeyDown(event);
}
