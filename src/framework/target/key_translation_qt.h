#pragma once
// Toolkit key events in the desktop's virtual-key numbering, for the key
// translation.

#include <cstdint>

class QKeyEvent;
class TNativeWindow;
class TWindow;

// The virtual key of a toolkit key (keypad digits with the keypad flag);
// 0 when the key has none.
uint16_t QtVirtualKey(int key, bool keypad);
// Records the event's modifiers as the modifier state and runs the key
// translation.
int32_t TranslateQtKeyPress(TWindow* window, TNativeWindow* native, const QKeyEvent* event);
