#pragma once
// Fitting Hebrew points while typing: the point takes the glyph drawn for the
// consonant's shape, the dagesh the glyph for its consonant.

#include <cstdint>

// The consonant a typed point goes under (past a dagesh). False: the caller beeps.
bool HebrewPointCarrier(uint8_t& previous2, uint8_t& previous1);
void HebrewFitPoint(uint8_t consonant, uint8_t& typed);
// The consonant a typed dagesh goes into (past a vowel); false after a dagesh.
bool HebrewDageshCarrier(uint8_t& previous2, uint8_t& previous1);
void HebrewDageshGlyph(uint8_t consonant, uint8_t& typed);
