#pragma once
// Hebrew legacy text transliterated one character at a time into bytes of the
// transliteration font, deciding from the neighbours whether a sheva is
// spoken, a qamats long or short, a dagesh doubling, a begadkefat letter a
// stop or a spirant, and he, vav and yod consonants or vowel letters.

#include <cstdint>

// character becomes its transliteration (0 drops it), second a further byte
// (0: none). previous1 is the character before, previous2 the one before it
// (or, when previous1 is a dagesh, the one before its consonant); next1 and
// next2 follow (blanks past the text). plain: ASCII letters without
// diacritics; wordMode keeps alef and ayin as half rings in the plain style.
void HebrewTransliterateChar(uint8_t& character, uint8_t& second, uint8_t previous2, uint8_t previous1,
                             uint8_t next1, uint8_t next2, bool plain, bool wordMode);
