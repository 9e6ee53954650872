#pragma once
// The fixed table that turns a command key (its character value and modifier
// keys) into the program's command code.

#include <cstdint>

// Shift folds a-z to A-Z first; 0 when the key has no command.
int32_t CommandKeyCode(int32_t character, bool shift, bool windowsKey, bool alt);
// What the modifier keys add to the arrow keys' codes: Shift 100, Windows
// key 200, Alt 300, Shift and Windows key 400, Shift and Alt 500, Alt and
// Windows key 600, all three 700.
int32_t CommandKeyModifierOffset(bool shift, bool windowsKey, bool alt);
