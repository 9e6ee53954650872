#include "framework/target/key_translation.h"

#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "framework/target/application_timers.h"
#include "framework/target/target_application.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"
#include "platform/windows/view.h"

TKeyboardState gKeyboardState;
TKeyTranslationHooks gKeyTranslationHooks;

namespace {

constexpr int32_t kCutShortcut = 'x';
constexpr int32_t kPasteShortcut = 'v';

void FillModifiers(QuorvaEvent& event) {
  const int32_t state = ReadModifierState();
  event.control = event.command = (state & kModControl) != 0;
  event.shift = (state & kModShift) != 0;
  event.alt = (state & kModAlt) != 0;
}

// The window's key capture; true when it handled the event.
bool Captured(TWindow* window, const QuorvaEvent& event) {
  if (window == nullptr || !window->CapturesKeys()) return false;
  bool handled = false;
  window->DoCapturedKey(event, handled);
  return handled;
}

void AdjustCursorAfterKey() {
  if (TApplication* app = TheApplication()) app->AdjustCursor();
}

void RebuildMenusAfterKey() {
  if (TApplication* app = TheApplication()) app->RebuildMenus(0);
}

// Sends the menu command whose shortcut the event is; false when none.
bool SendMenuShortcut(const QuorvaEvent& event) {
  if (gKeyTranslationHooks.findMenuShortcut == nullptr) return false;
  const int32_t found = gKeyTranslationHooks.findMenuShortcut(event);
  if (found == 0) return false;
  if (TApplication* app = TheApplication()) app->DoMenuCommand(found >> 16, found & 0xFFFF);
  return true;
}

void DoMenuCommandNow(int32_t menu, int32_t item) {
  if (TApplication* app = TheApplication()) app->DoMenuCommand(menu, item);
}

// Shift+Delete as cut, Shift+Insert as paste.
int32_t EditShortcut(QuorvaEvent& event, int32_t letter) {
  event.character = static_cast<uint8_t>(letter);
  event.command = event.control = true;
  if (SendMenuShortcut(event)) {
    gKeyboardState.characterExpected = false;
  } else if (ReadModifierState() != kModAlt) {
    DispatchKeyEvent(TheApplication(), event);
  }
  return 1;
}

// Arrows and the other moving keys: 1 when fully handled.
int32_t MovingKey(TWindow* window, QuorvaEvent& event, uint8_t character, bool menuShortcuts) {
  event.character = character;
  if (Captured(window, event)) return 1;
  if (menuShortcuts && event.control) {
    RebuildMenusAfterKey();
    FillModifiers(event);
    if (SendMenuShortcut(event)) return 0;
    DispatchKeyEvent(TheApplication(), event);
    return 1;
  }
  if (window != nullptr) window->DoKeyDown(event);
  return 1;
}

}  // namespace

int32_t ReadModifierState() { return gModifierState; }

void ResetKeyboardState() { gKeyboardState = TKeyboardState(); }

void NoteKeyUp(uint16_t virtualKey) {
  gKeyboardState.keyDownPending = false;
  if (virtualKey == kVkControl) gKeyboardState.controlDown = false;
  if (virtualKey == kVkShift) gKeyboardState.shiftDown = false;
}

void MapOemKey(QuorvaEvent& event) {
  switch (event.character) {
    case 186: event.character = ';'; break;
    case 191: event.character = '/'; break;
    case 192: event.character = '`'; break;
    case 219: event.character = '['; break;
    case 220: event.character = '\\'; break;
    case 221: event.character = ']'; break;
    case 222: event.character = '\''; break;
    default: break;
  }
}

int32_t PostShortcutCharacter(TNativeWindow* native, uint16_t virtualKey) {
  gKeyboardState.lastKey = virtualKey;
  gKeyboardState.characterExpected = true;
  const int32_t state = ReadModifierState();
  // Alt alone is the menu bar's unless it is AltGr; Shift alone types normally.
  const bool post = state != 0 && state != kModShift &&
                    (state != kModAlt || gKeyboardState.rightAltDown);
  if (post && gKeyTranslationHooks.postCharacter != nullptr) {
    gKeyboardState.shortcutPosted = true;
    gKeyTranslationHooks.postCharacter(native, virtualKey);
  }
  return -1;
}

int32_t TranslateKeyDown(TWindow* window, TNativeWindow* native, uint16_t virtualKey,
                         bool fromSystemKey) {
  gKeyboardState.keyDownPending = true;
  gKeyboardState.shortcutPosted = false;
  QuorvaEvent event;
  InitEventRecord(event);
  FillModifiers(event);
  switch (virtualKey) {
    case kVkControl:
    case kVkShift: {
      AdjustCursorAfterKey();
      if (Captured(window, event)) return 0;
      bool& down = virtualKey == kVkControl ? gKeyboardState.controlDown : gKeyboardState.shiftDown;
      if (down) return 0;
      down = true;
      return 1;
    }
    case kVkAlt:
      AdjustCursorAfterKey();
      Captured(window, event);
      return 1;
    case kVkLeft: return MovingKey(window, event, 28, true);
    case kVkUp: return MovingKey(window, event, 30, true);
    case kVkRight: return MovingKey(window, event, 29, true);
    case kVkDown: return MovingKey(window, event, 31, true);
    case kVkEnd: return MovingKey(window, event, 4, false);
    case kVkHome: return MovingKey(window, event, 1, false);
    case kVkPageUp: return MovingKey(window, event, 11, false);
    case kVkPageDown: return MovingKey(window, event, 12, false);
    case kVkTab: return MovingKey(window, event, 9, false);
    case kVkDelete:
      event.character = 127;
      if (Captured(window, event)) return 1;
      if (event.shift) return EditShortcut(event, kCutShortcut);
      if (window != nullptr) window->DoKeyDown(event);
      return 1;
    case kVkInsert:
      if (event.shift) return EditShortcut(event, kPasteShortcut);
      return 1;
    case kVkF3: DoMenuCommandNow(131, event.shift ? 14 : 13); return 1;
    case kVkF4:
      if (event.control) {
        DoMenuCommandNow(129, 12);
      } else if (event.alt) {
        DoMenuCommandNow(129, 27);
      }
      return 1;
    case kVkF11:
      event.alt = true;
      event.character = 18;
      if (TApplication* app = TheApplication()) app->DoKeyDown(event);
      return 1;
    default: break;
  }
  if (virtualKey >= kVkNumpad0 && virtualKey <= kVkNumpad9) {
    if (event.alt) return PostShortcutCharacter(native, virtualKey);
    event.character = static_cast<uint8_t>('0' + (virtualKey - kVkNumpad0));
    Captured(window, event);
    gKeyboardState.characterExpected = true;
    return -1;
  }
  event.character = static_cast<uint8_t>(virtualKey & 0xFF);
  if (window != nullptr && window->CapturesKeys()) {
    MapOemKey(event);
    if (Captured(window, event)) return 1;
  }
  if (fromSystemKey) return -1;
  return PostShortcutCharacter(native, virtualKey);
}

bool PresentationKeyAllowed(const QuorvaEvent& event) {
  switch (event.character) {
    case 28: case 29: case 30: case 31: case 39: case 43: case 45: case 61: case 81:
    case 113: case 173: case 177: case 188: case 208:
      return true;
    case 167: return event.alt;
    case '.': {
      TTargetApplication* app = TheTargetApplication();
      if (gSlideShowRunning) {
        StopApplicationTimer(kSlideShowTimer);
      } else if (app != nullptr) {
        app->SlideShowGoto(1);
      }
      return false;
    }
    default: ErrorBeep(); return false;
  }
}

bool DispatchKeyEvent(TApplication* app, const QuorvaEvent& event) {
  if (app == nullptr) return false;
  QuorvaEvent copy = event;
  TTargetApplication* target = dynamic_cast<TTargetApplication*>(app);
  if (target != nullptr && target->fPresentationMode && !PresentationKeyAllowed(copy)) return false;
  app->RebuildMenus(0);
  if (copy.character == 187) copy.character = '=';
  if (copy.character == 190) copy.character = '.';
  return app->HandleCommandKey(copy);
}
