#pragma once
// The thirteen text theme presets, applying a theme to a pane display and
// taking a display back into a theme, and the codes of the program's script
// fonts.

#include <cstdint>
#include <string>

#include "settings/records/text_themes.h"

class TPaneDisplayRec;

// Codes of FontNameToFontCode: 1 for any font that is not a script font.
inline constexpr int16_t kFontCodeOther = 1;

// Fills the global theme table (entries 1..13; entry 14 stays empty).
void InitTextThemeTable();
// Text and reference font of theme 1..13 (those of theme 1, 8 and 9 depend on
// the installed fonts).
void GetPresetFonts(int32_t number, std::string& font, std::string& refFont);
// Number 0, styles 0, default day and night colours, both fonts the system's
// message font, no superscript.
void InitTextTheme(TextThemeRec& theme);
void ApplyTextTheme(const TextThemeRec& theme, TPaneDisplayRec& display);
void StoreTextTheme(TextThemeRec& theme, const TPaneDisplayRec& display);
// Reduces font to its family name, then answers the family's script code.
int16_t FontNameToFontCode(std::string& font);

// The settings unit's start and end for the debug log; the end also empties
// the theme table.
void InitializeSettingsUnit();
void FinalizeSettingsUnit();
