#pragma once
// Script codes: the numbering of the program's legacy font families that every
// language routine, text run, module header and word list carries. The same
// values are the language codes of modules.

#include <cstdint>
#include <string>

constexpr int16_t kScriptLatin = 1;  // and every value not listed
constexpr int16_t kScriptGreek = 2;
constexpr int16_t kScriptHebrew = 3;
constexpr int16_t kScriptTranslit = 4;
constexpr int16_t kScriptManuscript = 5;
constexpr int16_t kScriptSyriac = 6;
constexpr int16_t kScriptArabic = 7;
constexpr int16_t kScriptPaleoHebrew = 8;
constexpr int16_t kScriptUncial = 10;
// Not a legacy font: the text is UTF-8. A Unicode text that no legacy font can
// show comes back from the legacy conversion as UTF-8 under this code, so that
// nobody draws its bytes in a legacy font; decoding it gives the text itself.
constexpr int16_t kScriptUTF8 = -1;

// Hebrew, Syriac, Arabic and paleo-Hebrew.
bool IsRightToLeftScript(int16_t code);

// Outside font numbers 2..4 name another party's Greek or Hebrew font; any
// other number names the program's own font.
void GetGreekExportFontName(int16_t number, std::string& name);
void GetHebrewExportFontName(int16_t number, std::string& name);
