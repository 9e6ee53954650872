// Words of text and groups: their drawing, hit regions, handles, and the
// resizing of a group with everything inside it.

#include <algorithm>
#include <cmath>

#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "panes/diagram/diagram_geometry.h"
#include "panes/diagram/diagram_objects.h"
#include "panes/diagram/diagram_viewer.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"

// ---- text -----------------------------------------------------------------------------

void TTextObject::BuildHitPath(const Rect& d, int32_t /*divider*/) {
  fHitPath->Reset();
  int32_t top = d.top + 3, bottom = d.bottom - 3;
  if (bottom - top < 1) {
    const int32_t middle = (int32_t{d.top} + d.bottom) / 2;
    top = middle;
    bottom = middle + 1;
  }
  AddRectRegion(*fHitPath, ClampedRect(top, d.left, bottom, d.right));
}

bool gDrawingWholeDiagramView = false;

void GetTextDrawFont(const TTextObject& word, bool exportFlag, Rect& d, TTextDrawFont& out) {
  const float z = word.HostZoom();
  out.unicodeExport = exportFlag && !word.fUnicode && !gDrawingWholeDiagramView && GetBoolSetting(kSettingExportUnicode);
  if (!out.unicodeExport) {
    out.font = word.fFontName;
    out.size = static_cast<float>(RoundSingleToInt(z * word.fFontSize));
    out.text = word.fUnicode ? AnsiToUStr(word.fText) : MacRomanToUStr(word.fText);
    return;
  }
  // The legacy text goes through a styled fragment in its own font.
  TSingleVerse fragment;
  fragment.AppendString(word.fText);
  fragment.ApplyStyle(0, static_cast<int32_t>(word.fText.size()), word.fFontName, word.fFontSize, 0, false, false,
                      RGBColor{}, 0, 0, false, false, false);
  fragment.ConvertToUnicode(false);
  out.text = fragment.fUnicode;
  out.font = kFallbackUnicodeFont;
  if (RightToLeft(word.fLanguageCode)) {
    int32_t step = 0, size = 0;
    GetStepForFontSize(word.fFontSize, step);
    GetFontSizeForStep(std::max(step - 2, 1), size);
    out.size = static_cast<float>(size) * z;
  } else {
    out.size = static_cast<float>(RoundSingleToInt(z * word.fFontSize));
  }
  const int32_t width = int32_t{d.right} - d.left, height = int32_t{d.bottom} - d.top;
  int32_t raise = 0;
  if (word.fLanguageCode == 2) raise = RoundSingleToInt(height * 0.08);
  if (RightToLeft(word.fLanguageCode)) raise = RoundSingleToInt(height * 0.01);
  d = ClampedRect(d.top - raise, d.left, d.bottom - raise, d.right + RoundSingleToInt(width * 0.2));
}

void TTextObject::DrawShape(TRender* render, const Rect& shape, int32_t /*divider*/, bool /*output*/,
                            bool exportFlag, bool /*bold*/) {
  if (fEditor != nullptr || fText.empty()) return;
  render->SaveState();
  RGBColor color = fColor;
  uint8_t style = fFontStyle;
  if (fColorCode == 1) GetThemeBkgrColor(12, true, color);
  if (fLinkNumber != 0 && fViewer != nullptr) fViewer->GetLinkStyle(color, style);
  Rect d = shape;
  TTextDrawFont font;
  GetTextDrawFont(*this, exportFlag, d, font);
  render->SetForeColor(color);
  render->SetFont(font.font, style, font.size);
  float ascent = 0, descent = 0, leading = 0;
  render->GetFontInfo(ascent, descent, leading);
  const float lineHeight = ascent + descent + leading;
  const bool rightToLeft = RightToLeft(fLanguageCode) && !font.unicodeExport;
  float v = d.top + 2 + ascent;
  size_t start = 0;
  while (start <= font.text.size()) {
    size_t end = font.text.find(u'\r', start);
    if (end == std::u16string::npos) end = font.text.size();
    const std::u16string line = font.text.substr(start, end - start);
    const float h = rightToLeft ? d.right - 2 - render->TextWidthF(line) : d.left + 2;
    render->DrawTextAtF(line, PointF{h, v});
    v += lineHeight;
    start = end + 1;
  }
  render->RestoreState();
}

void TTextObject::GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) {
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, hScroll, vScroll, divider);
  const int32_t m = (int32_t{d.top} + d.bottom) / 2;
  handles = {ClampedRect(m - 6, d.left - 12, m + 6, d.left), ClampedRect(m - 6, d.right, m + 6, d.right + 12)};
}

void TTextObject::DragHandle(int16_t& handle, Point p) {
  if (handle == 1) {
    if (int32_t{fRect.right} - p.h <= 12) return;
    fRect.left = p.h;
  } else if (handle == 2) {
    if (p.h - int32_t{fRect.left} <= 12) return;
    fRect.right = p.h;
  } else {
    return;
  }
  // The height follows the new width.
  MeasureText(fDocument, fLanguageCode, true, fRect, fText);
}

// ---- groups ---------------------------------------------------------------------------

void TGroupObject::BuildHitPath(const Rect& d, int32_t /*divider*/) {
  SetBandRegion(*fHitPath, GrowRect(d, kHitTolerance), d);
}

void TGroupObject::Draw(TRender* render, int32_t hScroll, int32_t vScroll, Point origin, bool output,
                        bool exportFlag) {
  if (output || DiagramObjectVisible(*this, kHitTolerance)) {
    render->PenNormal();
    for (TObjectList* list : {fFirstList.get(), fSecondList.get()}) {
      if (list == nullptr) continue;
      for (int32_t i = 1; i <= list->Count(); ++i)
        GetDiagramObject(list->fObjects, i)->Draw(render, hScroll, vScroll, origin, output, exportFlag);
    }
    render->PenNormal();
  }
  if (fSelected && !output) {
    int32_t divider = 0;
    Rect d;
    GetDrawRect(hScroll, vScroll, divider, d, origin);
    DrawSelection(render, d, hScroll, vScroll);
  }
}

void TGroupObject::GetHandles(int32_t hScroll, int32_t vScroll, std::vector<Rect>& handles) {
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, hScroll, vScroll, divider);
  const int32_t cx = (int32_t{d.left} + d.right) / 2, cy = (int32_t{d.top} + d.bottom) / 2;
  handles = {HandleAt(d.left, d.top),  HandleAt(d.right, d.top), HandleAt(d.right, d.bottom),
             HandleAt(d.left, d.bottom), HandleAt(d.left, cy),   HandleAt(d.right, cy),
             HandleAt(cx, d.top),        HandleAt(cx, d.bottom)};
}

namespace {

struct MovedEdges {
  bool left = false, right = false, top = false, bottom = false;
};

MovedEdges EdgesOfHandle(int16_t handle) {
  MovedEdges e;
  e.left = handle == 1 || handle == 4 || handle == 5;
  e.right = handle == 2 || handle == 3 || handle == 6;
  e.top = handle == 1 || handle == 2 || handle == 7;
  e.bottom = handle == 3 || handle == 4 || handle == 8;
  return e;
}

bool KeepsWidth(const TDiagramObject& o) {
  return (o.fTypeCode == kLineObject && o.fVertical && !o.fSlanted) || o.fTypeCode == kEqualsObject;
}

bool KeepsHeight(const TDiagramObject& o) {
  if (o.fTypeCode == kLineObject) return !o.fVertical && !o.fSlanted;
  return o.fTypeCode == kBaselineObject || o.fTypeCode == kBaseModifierObject || o.fTypeCode == kTextObject;
}

// One axis of a child fitted to a group's moved edge: scaled about the fixed
// edge, or, when it keeps its size, its centre moved the same way.
void FitAxis(int16_t& lo, int16_t& hi, int32_t fixed, double ratio, bool keepSize) {
  if (keepSize) {
    const int32_t size = int32_t{hi} - lo;
    const double centre = (int32_t{lo} + hi) / 2.0;
    const int32_t newCentre = fixed + RoundSingleToInt((centre - fixed) * ratio);
    lo = ClampCoord(newCentre - size / 2);
    hi = ClampCoord(lo + size);
  } else {
    lo = ClampCoord(fixed + RoundSingleToInt((int32_t{lo} - fixed) * ratio));
    hi = ClampCoord(fixed + RoundSingleToInt((int32_t{hi} - fixed) * ratio));
  }
}

// The limited coordinate of a moved edge: never closer than the minimum to
// the fixed edge, unless the group is already smaller, which then keeps it.
int32_t LimitEdge(int32_t mouse, int32_t moved, int32_t fixed, bool movedIsHigh, bool limit) {
  if (!limit) return mouse;
  const int32_t span = movedIsHigh ? mouse - fixed : fixed - mouse;
  if (span >= kMinGroupSize) return mouse;
  const int32_t current = movedIsHigh ? moved - fixed : fixed - moved;
  if (current >= kMinGroupSize) return movedIsHigh ? fixed + kMinGroupSize : fixed - kMinGroupSize;
  return moved;
}

void ResizeGroup(TGroupObject& group, int16_t handle, Point p, bool limit);

void FitChild(TDiagramObject& child, int16_t handle, const MovedEdges& e, const Rect& old, double ratioH,
              double ratioV) {
  if (auto* inner = dynamic_cast<TGroupObject*>(&child)) {
    // The inner group keeps its own opposite edges and scales its spans.
    const Rect& c = inner->fRect;
    int32_t h = c.left, v = c.top;
    if (e.left) h = c.right - RoundSingleToInt((int32_t{c.right} - c.left) * ratioH);
    if (e.right) h = c.left + RoundSingleToInt((int32_t{c.right} - c.left) * ratioH);
    if (e.top) v = c.bottom - RoundSingleToInt((int32_t{c.bottom} - c.top) * ratioV);
    if (e.bottom) v = c.top + RoundSingleToInt((int32_t{c.bottom} - c.top) * ratioV);
    ResizeGroup(*inner, handle, Point{ClampCoord(v), ClampCoord(h)}, false);
    return;
  }
  Rect& c = child.fRect;
  if (e.left || e.right)
    FitAxis(c.left, c.right, e.left ? old.right : old.left, ratioH, KeepsWidth(child));
  if (e.top || e.bottom)
    FitAxis(c.top, c.bottom, e.top ? old.bottom : old.top, ratioV, KeepsHeight(child));
  FinishChildResize(child);
}

void ResizeGroup(TGroupObject& group, int16_t handle, Point p, bool limit) {
  const MovedEdges e = EdgesOfHandle(handle);
  const Rect old = group.fRect;
  double ratioH = 1, ratioV = 1;
  if (e.left || e.right) {
    const int32_t fixed = e.left ? old.right : old.left;
    const int32_t moved = e.left ? old.left : old.right;
    const int32_t to = LimitEdge(p.h, moved, fixed, e.right, limit);
    const int32_t oldSpan = std::abs(moved - fixed);
    ratioH = oldSpan > 0 ? static_cast<double>(std::abs(to - fixed)) / oldSpan : 1.0;
  }
  if (e.top || e.bottom) {
    const int32_t fixed = e.top ? old.bottom : old.top;
    const int32_t moved = e.top ? old.top : old.bottom;
    const int32_t to = LimitEdge(p.v, moved, fixed, e.bottom, limit);
    const int32_t oldSpan = std::abs(moved - fixed);
    ratioV = oldSpan > 0 ? static_cast<double>(std::abs(to - fixed)) / oldSpan : 1.0;
  }
  for (TObjectList* list : {group.fFirstList.get(), group.fSecondList.get()}) {
    if (list == nullptr) continue;
    for (int32_t i = 1; i <= list->Count(); ++i)
      FitChild(*GetDiagramObject(list->fObjects, i), handle, e, old, ratioH, ratioV);
  }
  group.FitToChildren();
  InvalidateObjectPaths(*group.fFirstList);
  InvalidateObjectPaths(*group.fSecondList);
  RebuildObjectPaths(*group.fFirstList);
  RebuildObjectPaths(*group.fSecondList);
}

}  // namespace

void TGroupObject::DragHandle(int16_t& handle, Point p) {
  if (handle < 1 || handle > 8 || fFirstList == nullptr || fSecondList == nullptr) return;
  ResizeGroup(*this, handle, p, true);
}

void FinishChildResize(TDiagramObject& object) {
  if (object.fTypeCode == kEqualsObject) {
    // A square of its height about its centre.
    const int32_t size = int32_t{object.fRect.bottom} - object.fRect.top;
    const int32_t cx = (int32_t{object.fRect.left} + object.fRect.right) / 2;
    object.fRect.left = ClampCoord(cx - size / 2);
    object.fRect.right = ClampCoord(object.fRect.left + size);
  } else if (object.fTypeCode == kTextObject) {
    auto& text = static_cast<TTextObject&>(object);
    text.MeasureText(text.fDocument, text.fLanguageCode, true, text.fRect, text.fText);
  }
}

