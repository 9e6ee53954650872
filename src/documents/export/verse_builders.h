#pragma once
// Shared builders of styled verse fragments: legacy text to UTF-8, and menu
// items made from a fragment.

#include <cstdint>
#include <string>

#include "text/scripts/script_codes.h"

class TMenu;
class TSingleVerse;


// Code 1: MacRoman to UTF-8; other codes through the text engine's Unicode
// form of the script. Empty for empty input.
void LegacyTextToUTF8(const std::string& text, int16_t language, std::string& utf8);
// The language of one of the program's script fonts; 1 for any other font.
int16_t LanguageOfFont(const std::string& fontSpec);
// The script font of a language; the system font for 1 and unknown codes.
std::string FontOfLanguage(int16_t language);
// The fragment's Unicode text (at most 50 units) as a menu item, or its
// bytes as a MacRoman item when it has none.
void AppendVerseMenuItem(TMenu* menu, const TSingleVerse& fragment);
// The family part of a font specification (the whole text without one).
std::string FontFamilyOf(const std::string& fontSpec);
