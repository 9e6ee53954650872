#pragma once
// Runs of non-Latin script in a Unicode pane text get the user's Unicode
// font of their script (Greek, Hebrew, Syriac, Arabic, uncial).

#include <string>

class TText;

// Each stretch of one script gets that script's font (from the text
// engine's Unicode-font hook); neutral characters (blanks, punctuation,
// marks) stay in the stretch they stand in and digits after a right-to-left
// stretch belong to it. Stretches of other scripts get defaultFont when it
// is not empty. Legacy (8-bit) texts are left alone. The text is laid out
// again afterwards.
void ApplyUnicodeScriptFonts(TText* text, const std::string& defaultFont);
