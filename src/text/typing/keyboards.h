#pragma once
// Keyboard maps that turn the keys of a Latin keyboard into Greek or Hebrew
// glyphs, and the word-end test of the automatic final forms. Typed
// characters arrive as MacRoman bytes.

#include <cstdint>

// With Ctrl held the quote keys keep their quotes (Ctrl and Shift with "'"
// give the double quote); otherwise they type a smooth breathing.
void GreekKeyboardChar(uint8_t& byte, bool controlDown, bool shiftDown);
// The same with the keyboard's current modifier state.
void GreekKeyboardChar(uint8_t& byte);
// While Caps Lock is on the digit row types vowel points.
void HebrewKeyboardChar(uint8_t& byte, bool capsLockOn);
void HebrewKeyboardChar(uint8_t& byte);

bool IsLegacyWordBreak(bool hebrewRules, uint8_t byte);
