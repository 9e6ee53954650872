#pragma once
// The grouped module menus (ids 2871 to 2925) carry commands whose handlers
// know them under older menu ids: a choice made in them is translated before
// dispatch. Also colour-menu fillers and one-pixel divider lines.

#include <cstdint>

class TMenu;
class TRender;
struct Rect;
struct RGBColor;

// Whether the front document has a selection the amplify commands can use;
// nil counts as no.
using THasAmplifySelectionHook = bool (*)();
extern THasAmplifySelectionHook gHasAmplifySelectionHook;

// Translates (menu id, item) in place; parent names the group the menu lies
// in (0 when none), amplify whether the command works on the selection.
void MapMenuChoice(int16_t& menuId, int16_t& item, int16_t& parentId, bool& amplify);

inline constexpr int16_t kColorMenuExtrasList = 9000;
void AppendColorMenuWithExtras(TMenu* menu);
// The eight short colours with their icons, a separator, the same two extras.
void AppendShortColorMenuWithExtras(TMenu* menu);
void AppendColorMenuWithFirstItem(TMenu* menu);

void DrawDividerLine(const RGBColor& background, const RGBColor& lineColor, const Rect& rect, TRender& render,
                     bool themeColor, bool vertical, bool fill);
