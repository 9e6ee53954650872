#pragma once
// Text-size ladders, the small colour codes of documents and menus, pane tints,
// hexadecimal colour text and the interface's theme colours.

#include <cstdint>
#include <string>

#include "foundation/rgb_color.h"

// ---- Text sizes ---------------------------------------------------------------------

constexpr int32_t kFontSizeSteps = 18;

// Step 1..18 -> 9..84 points; 0 or less -> 12; above 18 -> 96.
void GetFontSizeForStep(int32_t step, int32_t& size);
// Nearest ladder step (19 for 91 points and above).
void GetStepForFontSize(int32_t size, int32_t& step);
// Moves sizes that the size menu lacks to a neighbour on it.
void SnapToMenuFontSize(int32_t& size);
// Point sizes for a browser size level 1..7 (others: level 4).
void GetScriptFontSizes(int32_t level, int32_t& latin, int32_t& greek, int32_t& hebrew,
                        int32_t& arabic);
void GetLatinFontSizeForLevel(int32_t level, int32_t& latin);
void GetZoomStepFactor(int32_t step, double& factor);
void LineWidthForCode(int32_t code, int32_t& width);
// Case-insensitive substring test over the program's own font family names.
bool IsProgramFontName(const std::string& name);

// ---- Colour codes ------------------------------------------------------------------

constexpr int32_t kColorMenuItems = 23;

void GetColorCodeRGB(int32_t code, RGBColor& c);
void GetColorCodeHex(int32_t code, std::string& s);
int32_t ColorCodeToMenuItem(int32_t code);
int32_t MenuItemToColorCode(int32_t item);
void GetDefaultColorCode(int32_t kind, int32_t index, bool flag, int32_t& code);
void GetBkgrTintRGB(int32_t tint, RGBColor& c);

// "RRGGBB", upper case.
void RGBColorToHex(const RGBColor& c, std::string& s);
void RGBColorToHexU(const RGBColor& c, std::u16string& s);
// "RRGGBB", "#RRGGBB", "xRRGGBB" or "0xRRGGBB"; too short gives black.
void HexToRGBColor(const std::string& text, RGBColor& c);
void HexToRGBColorU(const std::u16string& text, RGBColor& c);

// ---- Theme colours -----------------------------------------------------------------

constexpr int32_t kThemeColorCount = 20;

// The "isnightmode" setting.
bool IsNightMode();
// "Dark" in night mode, else the "appthemename" setting.
void GetThemeName(std::string& name);
// Reads the current theme's twenty colours from the application-themes file.
// A theme that is not there leaves the colours as they are.
void LoadThemeColors();
// Kind 1..12; tinted picks the tinted key of the kind. Other kinds: black.
void GetThemeBkgrColor(int32_t kind, bool tinted, RGBColor& c);
// Puts every theme colour back to its built-in value.
void ResetThemeColors();
// Key and current value of theme colour 0..19 (for the preferences and tests).
const char* ThemeColorKey(int32_t index);
RGBColor ThemeColorValue(int32_t index);
