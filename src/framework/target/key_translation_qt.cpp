#include "framework/target/key_translation_qt.h"

#include <QKeyEvent>

#include "framework/target/key_translation.h"
#include "platform/windows/cursors.h"

uint16_t QtVirtualKey(int key, bool keypad) {
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>(kVkNumpad0 + key - Qt::Key_0);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>('0' + key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint16_t>('A' + key - Qt::Key_A);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint16_t>(112 + key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kVkTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return kVkShift;
    case Qt::Key_Control: return kVkControl;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return kVkAlt;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return kVkPageUp;
    case Qt::Key_PageDown: return kVkPageDown;
    case Qt::Key_End: return kVkEnd;
    case Qt::Key_Home: return kVkHome;
    case Qt::Key_Left: return kVkLeft;
    case Qt::Key_Up: return kVkUp;
    case Qt::Key_Right: return kVkRight;
    case Qt::Key_Down: return kVkDown;
    case Qt::Key_Insert: return kVkInsert;
    case Qt::Key_Delete: return kVkDelete;
    // Shift+; comes as a colon; it is still the semicolon key, whose
    // shortcuts name it (Ctrl+Shift+; steps a tool window's display).
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
  }
}

int32_t TranslateQtKeyPress(TWindow* window, TNativeWindow* native, const QKeyEvent* event) {
  const Qt::KeyboardModifiers m = event->modifiers();
  uint8_t state = 0;
  if (m & Qt::ShiftModifier) state |= kModShift;
  if (m & Qt::AltModifier) state |= kModAlt;
  if (m & Qt::ControlModifier) state |= kModControl;
  gModifierState = state;
  gKeyboardState.rightAltDown = event->key() == Qt::Key_AltGr;
  const uint16_t key = QtVirtualKey(event->key(), (m & Qt::KeypadModifier) != 0);
  if (key == 0) return -1;  // the text that comes with it does the work
  return TranslateKeyDown(window, native, key, (m & Qt::AltModifier) != 0);
}
