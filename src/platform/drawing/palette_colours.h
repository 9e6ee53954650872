#pragma once
// Colours by code: mapping colours back to the palette, lightening and
// darkening, the fixed colour tables of the diagram panes, colour menus,
// timelines and graphs, the system colour picker and the system's dark theme.

#include <cstdint>

#include "foundation/rgb_color.h"

class TNativeWindow;

void ClearRGBColor(RGBColor& c);
// The neutral window grey: 322c in night mode, else f0f0 (each channel).
void GetWindowBackgroundRGB(RGBColor& c);
// Forgets the window background brush the window factory caches, so windows
// made afterwards take the current background colour. Both arguments are
// ignored.
void ResetWindowBackgroundBrush(bool nightMode, bool flag);
// Installed by the window factory: drops its cached background brush.
extern void (*gResetWindowBackgroundBrushHook)();

// The first colour code 1..22 whose colour equals c exactly; 0 and false when
// none.
bool FindColorCode(const RGBColor& c, int32_t& code);
// The same over the background tint codes 1..10 (9 and 10 are white, so white
// is found as 1).
bool FindBackgroundTintCode(const RGBColor& c, int32_t& code);
// The exact code when there is one, else the code nearest by squared
// distance (the lowest code on ties).
void FindNearestPaletteColor(const RGBColor& c, int32_t& code);

// Each channel moves towards white: c := 65535 - round((65535 - c) / factor),
// halves to even. A factor of 0 or less leaves the colour as it is.
void LightenRGBColor(RGBColor& c, float factor);
// Each channel c := round(c / factor), halves away from zero. A factor of 0 or
// less leaves the colour as it is.
void DarkenRGBColor(RGBColor& c, float factor);
void GetLightenedPaletteColor(int32_t code, RGBColor& c, float factor);
void GetDarkenedPaletteColor(int32_t code, RGBColor& c, float factor);
void GetLightenedDiagramColor(int32_t code, RGBColor& c, float factor);
void GetLightenedDiagramColor2(int32_t code, RGBColor& c, float factor);
void GetLightenedSwatchColor(int32_t code, RGBColor& c, float factor);
// Each channel (a + b) div 2.
void MixRGBColors(const RGBColor& first, const RGBColor& second, RGBColor& result);

// The fixed tables; codes they do not list give the table's "other" colour.
void GetDiagramColorRGB(int32_t code, RGBColor& c);
void GetDiagramColor2RGB(int32_t code, RGBColor& c);
void GetSwatchColorRGB(int32_t code, RGBColor& c);
void GetTimelineColorRGB(int32_t code, RGBColor& c);
void GetGraphColorRGB(int32_t code, RGBColor& c);

// Puts the swatch, timeline and graph tables into the colour menus' hooks.
// Done at start-up as well; callable again after a test cleared them.
void InstallMenuColorProcs();

// Opens the system colour picker owned by the window, starting at c. On OK c
// gets the chosen colour and the answer is true; on Cancel (or without a
// picker) c stays and the answer is false.
bool ChooseRGBColor(TNativeWindow* window, RGBColor& c);
// The picker behind ChooseRGBColor (the toolkit installs one).
using TChooseColorProc = bool (*)(TNativeWindow* window, RGBColor& c);
extern TChooseColorProc gChooseColorProc;

// True when the user's app theme is dark: "AppsUseLightTheme" under the
// current user's personalisation key reads 0. Missing or other: false.
bool IsSystemDarkTheme();
bool SystemHasAppTheme();
bool SystemHasThemeOption2();

// The marker colour table of search items: 13 white, 14 violet, 16 red,
// 18 blue, 19 green; other indices give black.
void GetMarkerColor(int32_t index, RGBColor& c);
