#include "platform/drawing/themed_painting.h"

#include <algorithm>

#include "foundation/text_sizes_colours.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/text/string_lists.h"
#include "platform/fonts/system_font.h"
#include "platform/drawing/view_units.h"

RGBColor gThemeControlGrey{0xD9D9, 0xD9D9, 0xD9D9};
TSystemControlColorsProc gSystemControlColorsProc = nullptr;

namespace {

RGBColor Theme(int32_t kind, bool variant) {
  RGBColor c;
  GetThemeBkgrColor(kind, variant, c);
  return c;
}

RGBColor LightTheme(int32_t kind, bool variant, float factor) {
  RGBColor c = Theme(kind, variant);
  LightenRGBColor(c, factor);
  return c;
}

void UseSystemFont(TRender& render) {
  std::string spec;
  DefaultFontName(spec);
  render.SetFontName(spec);
}

void UseSystemFont(TRender& render, float size) {
  UseSystemFont(render);
  render.SetFontSize(size);
}

// Baseline that centres the text's ascent less its descent in r.
int16_t CentredBaseline(TRender& render, const Rect& r) {
  float ascent = 0, descent = 0, leading = 0;
  render.GetFontInfo(ascent, descent, leading);
  return int16_t(RoundSingleToInt((r.top + r.bottom + ascent - descent) / 2.0));
}

void DrawPictureIn(TRender& render, const TBitmapSource* picture, const Rect& box) {
  if (picture != nullptr) render.DrawPicture(box, picture, 1);
}

Rect Inset(const Rect& r, int16_t dh, int16_t dv) {
  return MakeRect(int16_t(r.left + dh), int16_t(r.top + dv), int16_t(r.right - dh),
                  int16_t(r.bottom - dv));
}

}  // namespace

void GetSystemControlColors(TSystemControlColors& colors) {
  colors = TSystemControlColors();
  if (gSystemControlColorsProc != nullptr) gSystemControlColorsProc(colors);
}

Rect PictureBoxAtRight(const Rect& r, int16_t size, int16_t inset, int16_t down) {
  int16_t right = int16_t(r.right - inset);
  int16_t top = int16_t((r.top + r.bottom - size) / 2 + down);
  return MakeRect(int16_t(right - size), top, right, int16_t(top + size));
}

// ---- Panels -----------------------------------------------------------------------

void DrawGroupPanel(TRender& render, const Rect& r) {
  render.SaveState();
  render.SetForeColor(RGBColor{0, 0, 0});
  render.SetAlpha(false, 0.04f);
  // The render takes corner sizes as diameters.
  render.FillRoundRect(r, 16, 16, kCornerAll, true);
  render.SetAlpha(false, 1);
  RGBColor outline;
  GetLightenedPaletteColor(2, outline, 3);
  render.SetShadowWithColor(RGBColor{0, 0, 0}, 0, 0, 0, 0.4f);
  render.SetForeColor(outline);
  render.FrameRoundRect(r, 16, 16, kCornerAll);
  render.ClearShadow();
  render.RestoreState();
}

void PaintRectColorKind(TRender& render, const Rect& r, bool variant) {
  render.SaveState();
  render.SetForeColor(Theme(3, variant));
  render.DoPaintRect(r);
  render.RestoreState();
}

void EraseRectWithPanelGrey(TRender& render, const Rect& r) {
  render.SaveState();
  uint16_t grey = IsNightMode() ? 0x322C : 0xF0F0;
  render.SetBackColor(RGBColor{grey, grey, grey});
  render.DoEraseRect(r);
  render.RestoreState();
}

void DrawHeaderBar(TRender& render, const std::u16string& text, const Rect& r,
                   const Rect& smallRect, bool variant, bool large) {
  render.SaveState();
  render.SetForeColor(Theme(4, variant));
  render.DoPaintRect(large ? r : smallRect);
  if (!text.empty()) {
    const float size = large ? 11 : 10;
    UseSystemFont(render, size);
    render.SetForeColor(LightTheme(12, variant, variant ? 1.3f : 1.42f));
    int16_t v = int16_t(RoundSingleToInt((smallRect.top + smallRect.bottom + size) / 2.0));
    render.DrawText(text, Pt(int16_t(smallRect.left + 6), v));
    render.ClearShadow();
  }
  render.RestoreState();
}

// ---- Tabs -------------------------------------------------------------------------

float TabLabelTextRoom(const Rect& r, bool selected) {
  return float(r.right - r.left - 52 - (selected ? 30 : 0));
}

void DrawTabLabel(TRender& render, const std::u16string& text, const Rect& r, int32_t tabNumber,
                  int32_t selectedNumber, bool variant) {
  const bool selected = tabNumber == selectedNumber;
  render.SaveState();
  render.PenNormal();
  Rect back = MakeRect(r.left, r.top, int16_t(r.right - 3), int16_t(r.bottom + 1));
  render.SetForeColor(Theme(selected ? 3 : 5, variant));
  render.FillRoundRect(back, 2, 0, kCornerTopLeft | kCornerTopRight, true);
  if (!text.empty()) {
    UseSystemFont(render, 11);
    render.SetForeColor(LightTheme(12, variant, selected ? 1.46f : 1.6f));
    std::u16string title = text;
    render.TruncateText(TabLabelTextRoom(r, selected), title);
    if (!title.empty()) {
      float width = render.TextWidthF(title) + (selected ? 20 : 0);
      int16_t h = int16_t(RoundSingleToInt(r.left + (r.right - r.left - width) / 2.0));
      render.DrawText(title, Pt(h, int16_t(r.top + 18)));
    }
  }
  render.RestoreState();
}

void DrawTabItem(TRender& render, const std::u16string& text, int32_t colorKind, const Rect& r,
                 const RGBColor& textColor, const TBitmapSource* picture, bool variant,
                 bool separator) {
  render.SaveState();
  render.SetForeColor(Theme(colorKind, variant));
  render.FillRoundRect(r, 2, 0, kCornerAll, true);
  if (!text.empty()) {
    UseSystemFont(render);
    render.SetForeColor(textColor);
    std::u16string title = text;
    render.TruncateText(float(r.right - r.left - (r.bottom - r.top) - 6), title);
    if (!title.empty()) render.DrawText(title, Pt(int16_t(r.left + 6), CentredBaseline(render, r)));
  }
  Rect box = PictureBoxAtRight(r, 12, 4);
  DrawPictureIn(render, picture, box);
  if (separator) {
    render.PenNormal();
    render.SetForeColor(Theme(3, variant));
    float h = float(box.left - 4);
    render.DoDrawLine(h, r.top, h, float(r.bottom + 1));
  }
  render.RestoreState();
}

void DrawTabTitle(TRender& render, const std::u16string& text, const Rect& r,
                  const RGBColor& textColor, const TBitmapSource* picture, bool narrow) {
  render.SaveState();
  render.SetForeColor(textColor);
  if (!text.empty()) {
    UseSystemFont(render);
    std::u16string title = text;
    render.TruncateText(float(r.right - r.left - (narrow ? 16 : 13)), title);
    float ascent = 0, descent = 0, leading = 0;
    render.GetFontInfo(ascent, descent, leading);
    int16_t v = int16_t(RoundSingleToInt((r.top + r.bottom + ascent) / 2.0));
    if (!title.empty()) render.DrawText(title, Pt(int16_t(r.left + 3), v));
  } else {
    render.PenNormal();
    float v = float(r.bottom - 4);
    render.DoDrawLine(float(r.left + 7), v, float(r.right - 23), v);
  }
  DrawPictureIn(render, picture, PictureBoxAtRight(r, 10, 3, 2));
  render.RestoreState();
}

// ---- Popup buttons --------------------------------------------------------------------

void DrawPopupButtonFlat(TRender& render, const std::u16string& text, const Rect& r,
                         const TBitmapSource* picture, bool variant, bool plain) {
  render.SaveState();
  if (plain) {
    render.SetForeColor(Theme(1, variant));
    render.DoPaintRect(r);
  } else {
    Rect pill = MakeRect(r.left, r.top, r.right, int16_t(r.bottom - 1));
    render.PenNormal();
    render.SetForeColor(Theme(9, variant));
    render.FrameRoundRect(pill, int16_t((pill.bottom - pill.top) / 2), 0, kCornerAll);
  }
  if (!text.empty()) {
    UseSystemFont(render);
    render.SetForeColor(Theme(12, variant));
    std::u16string title = text;
    render.TruncateText(float(r.right - r.left - 16), title);
    if (!title.empty()) render.DrawText(title, Pt(int16_t(r.left + 3), int16_t(r.bottom - 4)));
  }
  DrawPictureIn(render, picture, PictureBoxAtRight(r, 12, 4));
  render.RestoreState();
}

void DrawPopupButtonGrey(TRender& render, const std::u16string& text, const Rect& r,
                         const TBitmapSource* picture) {
  (void)text;  // this look shows only its picture
  render.SaveState();
  render.SetForeColor(gThemeControlGrey);
  render.DoPaintRect(r);
  DrawPictureIn(render, picture, PictureBoxAtRight(r, 12, 5));
  render.RestoreState();
}

void DrawPopupButtonPill(TRender& render, const std::u16string& text, const Rect& r,
                         const TBitmapSource* picture, bool variant) {
  render.SaveState();
  render.SetForeColor(Theme(4, variant));
  render.FillRoundRect(r, int16_t(r.bottom - r.top), 0, kCornerAll, true);
  if (!text.empty()) {
    UseSystemFont(render, 10);
    render.SetForeColor(Theme(12, variant));
    std::u16string title = text;
    render.TruncateText(float(r.right - r.left - 20), title);
    if (!title.empty()) render.DrawText(title, Pt(int16_t(r.left + 7), CentredBaseline(render, r)));
  }
  DrawPictureIn(render, picture, PictureBoxAtRight(r, 10, 3));
  render.RestoreState();
}

void DrawBevelPopup(TRender& render, const TBitmapSource* picture, const Rect& r,
                    int32_t colorKind, const TBitmapSource* arrowPicture, bool background,
                    bool round, bool variant, bool arrow) {
  render.SaveState();
  const int16_t height = int16_t(r.bottom - r.top);
  if (background) {
    Rect square = MakeRect(r.left, r.top, int16_t(r.left + height), r.bottom);
    render.SetForeColor(Theme(colorKind, variant));
    if (round) {
      render.DoPaintOval(square);
    } else {
      render.FillRoundRect(square, 2, 0, kCornerAll, true);
    }
  }
  if (picture != nullptr && picture->Height() > 0) {
    int16_t width = int16_t(RoundSingleToInt(double(height) * picture->Width() / picture->Height()));
    render.DrawPicture(MakeRect(r.left, r.top, int16_t(r.left + width), r.bottom), picture, 1);
  }
  if (arrow) DrawPictureIn(render, arrowPicture, PictureBoxAtRight(r, 10, 3));
  render.RestoreState();
}

// ---- Combo-box items and badges ----------------------------------------------------------

void DrawComboItem(TRender& render, const TComboDrawRec& rec, bool transparent,
                   bool& separatorSelected) {
  if (rec.fItemData == 0) return;
  (void)transparent;  // the render's text never paints a background box
  render.SaveState();
  separatorSelected = false;
  if (rec.fItemData != -1) {
    const auto* data = reinterpret_cast<const TComboItemData*>(rec.fItemData);
    TSystemControlColors colors;
    GetSystemControlColors(colors);
    render.SetForeColor(colors.windowText);
    render.SetBackColor(colors.window);
    const int32_t s = render.GetScaleFactor();
    Rect item;
    TRect view;
    DeviceRectToView32(rec.fItemRect, s, view);
    item = MakeRect(int16_t(view.Left), int16_t(view.Top), int16_t(view.Right),
                    int16_t(view.Bottom));
    render.DoEraseRect(Inset(item, -2, -2));
    if (data->fKind == kComboItemSeparator) {
      render.PenNormal();
      float v = float((item.top + item.bottom) / 2);
      render.DoDrawLine(float(item.left + 8), v, float(item.right - 8), v);
      separatorSelected = (rec.fState2 & 1) != 0 || (rec.fState1 & 2) != 0;
    } else {
      int16_t indent = int16_t(item.left + 5);
      if (data->fKind == kComboItemIcon && data->fIcon != nullptr) {
        const int16_t size = int16_t(item.bottom - item.top);
        int16_t left = int16_t(item.left + (21 - size) / 2);
        render.DrawPicture(MakeRect(left, item.top, int16_t(left + size), item.bottom), data->fIcon,
                           1);
        indent = int16_t(item.left + 21);
      }
      if (!rec.fText.empty() && (rec.fState1 == 1 || rec.fState1 == 2 || rec.fState1 == 4)) {
        if (rec.fDisabled) render.SetForeColor(colors.grayText);
        render.DrawText(rec.fText, Pt(indent, CentredBaseline(render, item)));
      }
      if ((rec.fState2 & 1) != 0 && !rec.fDisabled) {
        render.PenNormal();
        render.SetForeColor(colors.highlight);
        render.DoFrameRect(item);
      }
    }
  }
  render.RestoreState();
}

void DrawNumberBadge(TRender& render, int16_t listNumber, int16_t stringNumber, bool variant,
                     const Rect& r, int32_t state) {
  if (state < 0) return;
  render.SaveState();
  Rect view;
  DeviceRectToView(r, render.GetScaleFactor(), view);
  view = MakeRect(int16_t(view.left - 2), int16_t(view.top - 1), int16_t(view.right + 2),
                  int16_t(view.bottom - 1));
  Rect circle = MakeRect(int16_t(view.left + 1), int16_t(view.top + 1), int16_t(view.left + 16),
                         int16_t(view.top + 16));
  render.SetForeColor(Theme(8, variant));
  render.DoPaintOval(circle);
  std::u16string text;
  GetLocalizedListString(2, listNumber, stringNumber, text);
  if (!text.empty()) {
    UseSystemFont(render, 10);
    RGBColor c;
    GetColorCodeRGB(13, c);
    render.SetForeColor(c);
    float width = render.TextWidthF(text);
    int16_t h = int16_t(RoundSingleToInt((circle.left + circle.right - width) / 2.0));
    render.DrawText(text, Pt(h, int16_t(circle.bottom - 4)));
  }
  render.RestoreState();
}
