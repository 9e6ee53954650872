#pragma once
// Greek legacy text for export and import: transliteration into the
// transliteration font, the byte layouts of three Greek fonts of other
// parties, and Greek typed in another layout.

#include <cstdint>
#include <string>

// character becomes its transliteration (0 drops it), second a further byte
// (0: none). previous and next are the neighbouring source bytes (a blank where
// there is none). Macrons and the em dash are written with longMarks or when
// plain is false.
void GreekTransliterateChar(uint8_t& character, uint8_t& second, uint8_t previous, uint8_t next, bool plain,
                            bool longMarks);

// The byte of the outside font (SPIonic 2, TekniaGreek 3, GraecaII 4); 0 for a
// byte the map does not list, and the caller keeps the byte it had.
void GreekToSPIonic(uint8_t& byte);
void GreekToTekniaGreek(uint8_t& byte);
void GreekToGraecaII(uint8_t& byte);

// A whole text typed in the import layout to Greek legacy bytes.
void GreekImportToLegacy(const std::string& source, std::string& result);
