#include "framework/target/owner_control.h"

#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/target/key_translation.h"
#include "platform/windows/view.h"

TOwnerControlHooks gOwnerControlHooks;

namespace {

constexpr uint16_t kVkReturn = 13;
constexpr uint16_t kVkProcessKey = 229;

bool PassesControlCharacter(char16_t c) {
  return c == 1 || c == 3 || c == 4 || c == 9 || c == 11 || c == 12 || c == 13 || (c >= 27 && c <= 31);
}

void AfterTyping(TControl* control, char16_t character, bool keyTyped) {
  control->Invalidate();
  control->RefreshState();
  if (TDocument* document = control->fOwnerDoc) {
    document->AfterFieldTyping();
    if (keyTyped) document->AfterKeyTyped(character);
    document->TextChanged(true);
  }
}

}  // namespace

EOwnerKeyRoute OwnerControlKeyRoute(int16_t item, uint16_t vk, bool shift, bool control) {
  if (vk == kVkProcessKey) return kOwnerKeyComposing;
  if (vk == kVkReturn) return kOwnerKeyIgnore;
  if (item == kItemPlainTextField || item == kItemEntryTextField) {
    if (vk == kVkDelete) return shift ? kOwnerKeyCut : kOwnerKeyDelete;
    if (item == kItemEntryTextField) {
      if (!control) return vk == kVkHome || vk == kVkEnd ? kOwnerKeyTranslate : kOwnerKeyToParent;
      if (vk == kVkLeft) return kOwnerKeyWordLeft;
      if (vk == kVkRight) return kOwnerKeyWordRight;
    }
    return kOwnerKeyToParent;
  }
  if (item == kItemClickToWindowA || item == kItemClickToWindowB) return kOwnerKeyToParent;
  return kOwnerKeyTranslate;
}

EOwnerCharRoute OwnerControlCharRoute(int16_t item, char16_t c, bool controlFlag, uint16_t gestureKey) {
  if (PassesControlCharacter(c)) return kOwnerCharToParent;
  if (item == kItemPlainTextField) return kOwnerCharToParent;
  if (c <= 255 && controlFlag && (gestureKey == 'Q' || item != kItemEntryTextField)) return kOwnerCharRefused;
  return kOwnerCharType;
}

bool RunCutShortcut(const QuorvaEvent& keyEvent) {
  QuorvaEvent cut = keyEvent;
  cut.character = 'x';
  cut.control = cut.command = true;
  const int32_t shortcut =
      gKeyTranslationHooks.findMenuShortcut != nullptr ? gKeyTranslationHooks.findMenuShortcut(cut) : 0;
  TApplication* app = TheApplication();
  if (shortcut != 0) {
    if (app != nullptr) app->DoMenuCommand(shortcut >> 16, shortcut & 0xFFFF);
    gKeyboardState.keyDownPending = false;
    return true;
  }
  const bool onlyAlt = cut.alt && !cut.control && !cut.shift && !cut.windowsKey;
  if (!onlyAlt && app != nullptr) DispatchKeyEvent(app, cut);
  return false;
}

void TypeForwardDelete(TControl* control) {
  if (control == nullptr) return;
  gKeyboardState.keyDownPending = true;
  if (gOwnerControlHooks.typeCharacter != nullptr) gOwnerControlHooks.typeCharacter(control, 127);
  AfterTyping(control, 127, false);
}

int32_t TypeIntoControl(TControl* control, char16_t character) {
  if (control == nullptr) return 0;
  int32_t typed = gOwnerControlHooks.typeCharacter != nullptr
                      ? gOwnerControlHooks.typeCharacter(control, character)
                      : 0;
  control->Invalidate();
  if (typed == 1) AfterTyping(control, character, true);
  return typed;
}

void TypeComposedText(TControl* control, const std::u16string& text) {
  if (control == nullptr || text.empty()) return;
  int32_t handled = 0;
  int32_t count = 0;
  control->DoTyping(0, text, handled, count);
  AfterTyping(control, 0, true);
}
