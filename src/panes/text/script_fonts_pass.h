#pragma once
// Runs of non-Latin script in a Unicode pane text get the user's Unicode
// font of their script (Greek, Hebrew, Syriac, Arabic, uncial).

#include <string>

class TText;

// Each stretch of one script gets that script's font (from the text
// engine's Unicode-font hook); neutral characters (blanks, punctuation,
// marks) stay in the stretch they stand in and digits after a right-to-left
// stretch belong to it. Stretches of other scripts get defaultFont when it
// is not empty. A letter without a script font of its own (script 0) after
// a script stretch stays in that stretch when the run's own font cannot show
// it. Legacy (8-bit) texts are left alone: their bytes already carry the
// script fonts. The text is laid out again afterwards.
void ApplyUnicodeScriptFonts(TText* text, const std::string& defaultFont);

// Whether the font a font spec names has a glyph for the character. Nil
// (the default) counts every character as shown; the toolkit side installs
// the real query.
using TFontShowsCharHook = bool (*)(const std::string& fontSpec, char32_t c);
extern TFontShowsCharHook gFontShowsChar;

// Installs the toolkit's glyph query (script_fonts_pass_qt.cpp).
void InstallFontShowsCharQt();
