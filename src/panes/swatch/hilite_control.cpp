#include "panes/swatch/hilite_control.h"

#include "controls/control_pictures.h"
#include "foundation/text_sizes_colours.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_drawing.h"
#include "highlights/hilite_files.h"
#include "platform/data/dialog_items.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "settings/records/highlight_records.h"

namespace {

Rect SwatchBounds(const THiliteItemInfo& info) {
  int16_t width = static_cast<int16_t>(info.fWidth > 0 ? info.fWidth : 10);
  int16_t height = static_cast<int16_t>(info.fHeight > 0 ? info.fHeight : 10);
  return Rect{0, 0, height, width};
}

}  // namespace

TSwatchSampleGeometry GetSwatchSampleGeometry(const Rect& inset, int16_t vPattern) {
  TSwatchSampleGeometry g;
  g.rect = inset;
  g.textHeight = inset.bottom - 5;
  if (vPattern == 2 || vPattern == 3) {
    g.rect = Rect{static_cast<int16_t>(inset.top + 3), static_cast<int16_t>(inset.left + 3),
                  static_cast<int16_t>(inset.bottom - 3), static_cast<int16_t>(inset.right - 3)};
    g.textHeight = g.rect.bottom - 5 - 2;
  } else if (vPattern == 10) {
    g.textHeight = inset.bottom - 8;
  }
  return g;
}

THiliteControl::THiliteControl(TQuorvaView* parent, const THiliteItemInfo& info, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, kHiliteItemKind, SwatchBounds(info)) {
  fStyleNumber = info.fValue;
  Create();
}

void THiliteControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                     std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = "QuorvaOwnerControl";
}

void THiliteControl::SetValue(int32_t value) {
  if (value == fStyleNumber) return;
  fStyleNumber = value;
  Invalidate();
}

void THiliteControl::Draw(bool& drawn) {
  drawn = true;
  TRender* render = GetRender();
  if (render == nullptr || fStyleNumber == 0) return;
  Rect local;
  GetLocalBounds(local);
  DrawSwatch(*render, local);
}

void THiliteControl::DrawSwatch(TRender& render, const Rect& local) {
  if (fStyleNumber == 0) return;
  Rect r{static_cast<int16_t>(local.top + 2), static_cast<int16_t>(local.left + 2),
         static_cast<int16_t>(local.bottom - 2), static_cast<int16_t>(local.right - 2)};
  render.SaveState();
  render.ClipRect(r);
  RGBColor white;
  GetThemeBkgrColor(1, false, white);
  render.SetForeColor(white);
  render.FillRoundRect(r, r.right, r.right, kCornerAll, true);
  if (fStyleNumber < 0) {
    DrawIcon(render, static_cast<int16_t>(-fStyleNumber), r);
  } else if (gColorHilite != nullptr && fStyleNumber <= gColorHilite->fNumStyles && gColorHilite->fTheStyles) {
    if (const THiliteStyle* style = gColorHilite->fTheStyles->GetStyle(fStyleNumber)) {
      TSwatchSampleGeometry g = GetSwatchSampleGeometry(r, style->vPattern);
      BWRect band;
      band.top = g.rect.top;
      band.left = g.rect.left;
      band.bottom = g.rect.bottom;
      band.right = g.rect.right;
      DrawHiliteStyle(render, *style, band, 0, g.textHeight);
    }
  }
  render.RestoreState();
  render.PenNormal();
  RGBColor black;
  GetThemeBkgrColor(12, false, black);
  render.SetPenColor(black);
  render.DoFrameOval(r);
}

void THiliteControl::DrawIcon(TRender& render, int16_t number, const Rect& r) {
  DrawControlPicture(&render, number, r, kHiliteSwatchIconKind);
}
