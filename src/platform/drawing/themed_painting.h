#pragma once
// Ready-made painting of the owner-drawn controls: theme-coloured panels, tab
// labels, popup buttons, combo-box items and numbered badges. Colours come
// from the theme colour table (kinds 1 white, 3 extra light, 4 light,
// 5 medium, 8 dark, 9 divider, 12 black) or from the system; text is in the
// system font. Each routine leaves the render's state as it found it.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"
#include "platform/drawing/geometry.h"

class TBitmapSource;
class TRender;

// The colour of popup buttons of the grey look (0xD9D9 in every channel until
// a theme sets it).
extern RGBColor gThemeControlGrey;

// The system colours combo-box items are drawn in.
struct TSystemControlColors {
  RGBColor window{0xFFFF, 0xFFFF, 0xFFFF};
  RGBColor windowText{0, 0, 0};
  RGBColor grayText{0x6D6D, 0x6D6D, 0x6D6D};
  RGBColor highlight{0x0000, 0x7878, 0xD7D7};
};
// The toolkit installs one (themed_painting_qt.cpp); the defaults without.
using TSystemControlColorsProc = void (*)(TSystemControlColors& colors);
extern TSystemControlColorsProc gSystemControlColorsProc;
void GetSystemControlColors(TSystemControlColors& colors);

// Panels.
void PaintRectColorKind(TRender& render, const Rect& r, bool variant);
void EraseRectWithPanelGrey(TRender& render, const Rect& r);
void DrawHeaderBar(TRender& render, const std::u16string& text, const Rect& r,
                   const Rect& smallRect, bool variant, bool large);
// A faint rounded panel (radius 8) behind a group of buttons, outlined in
// colour code 2 lightened by 3 under a soft shadow.
void DrawGroupPanel(TRender& render, const Rect& r);

// Tabs.
void DrawTabLabel(TRender& render, const std::u16string& text, const Rect& r, int32_t tabNumber,
                  int32_t selectedNumber, bool variant);
// Room the title of a tab label has.
float TabLabelTextRoom(const Rect& r, bool selected);
void DrawTabItem(TRender& render, const std::u16string& text, int32_t colorKind, const Rect& r,
                 const RGBColor& textColor, const TBitmapSource* picture, bool variant,
                 bool separator);
void DrawTabTitle(TRender& render, const std::u16string& text, const Rect& r,
                  const RGBColor& textColor, const TBitmapSource* picture, bool narrow);

// Popup buttons.
void DrawPopupButtonFlat(TRender& render, const std::u16string& text, const Rect& r,
                         const TBitmapSource* picture, bool variant, bool plain);
void DrawPopupButtonGrey(TRender& render, const std::u16string& text, const Rect& r,
                         const TBitmapSource* picture);
void DrawPopupButtonPill(TRender& render, const std::u16string& text, const Rect& r,
                         const TBitmapSource* picture, bool variant);
void DrawBevelPopup(TRender& render, const TBitmapSource* picture, const Rect& r,
                    int32_t colorKind, const TBitmapSource* arrowPicture, bool background,
                    bool round, bool variant, bool arrow);

// Combo-box items. Item kinds.
enum : int16_t { kComboItemIcon = 1, kComboItemSeparator = 4 };
struct TComboItemData {
  int16_t fKind = 0;
  const TBitmapSource* fIcon = nullptr;  // kind 1
};
// What the owner-drawn combo box hands over for one item.
struct TComboDrawRec {
  int32_t fItemNumber = 0;
  // 0 none, -1 an item without data, else a TComboItemData*.
  intptr_t fItemData = 0;
  TRect fItemRect;        // device pixels
  uint32_t fState1 = 0;   // 1, 2 or 4: the item's text is drawn; bit 2: focused
  uint32_t fState2 = 0;   // bit 1: selected
  bool fDisabled = false;
  std::u16string fText;   // the item's text as the combo box holds it
};
// Draws one item; separatorSelected tells whether a separator item is
// selected or focused.
void DrawComboItem(TRender& render, const TComboDrawRec& rec, bool transparent,
                   bool& separatorSelected);

// A filled circle with the string of a list (string kind 2) on it; r is in
// device pixels. Nothing for a negative state.
void DrawNumberBadge(TRender& render, int16_t listNumber, int16_t stringNumber, bool variant,
                     const Rect& r, int32_t state);

// The boxes the routines put pictures in: size by size, inset from the
// right edge, centred vertically (plus down).
Rect PictureBoxAtRight(const Rect& r, int16_t size, int16_t inset, int16_t down = 0);
