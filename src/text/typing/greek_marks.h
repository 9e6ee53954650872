#pragma once
// Fitting Greek marks while typing: a typed accent, breathing, diaeresis or
// iota subscript takes the glyph for the width of its letter, and merges with
// the mark already on the letter where the font has a combined glyph.

#include <cstdint>

// Class tests that pick the routine for a typed glyph.
bool IsGreekSimpleMark(uint8_t b);
bool IsGreekCapitalBreathing(uint8_t b);
bool IsGreekCombinedMark(uint8_t b);
bool IsGreekIotaSubscript(uint8_t b);

// previous1 is the character just before the caret, previous2 the one before
// it. With merged true the caller deletes previous1 first and then inserts
// typed. A mark that finds no letter, or does not combine, beeps (when asked)
// and stays as typed.
void GreekPlaceMark(uint8_t previous2, uint8_t previous1, bool beep, bool& merged, uint8_t& typed);
void GreekMergeCapitalBreathing(uint8_t accent, uint8_t& glyph, bool& merged);
void GreekFitCombinedMark(uint8_t previous1, uint8_t& typed);
void GreekPlaceIotaSubscript(uint8_t previous2, uint8_t previous1, bool beep, uint8_t& typed);
