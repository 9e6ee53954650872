// How an object's stored rectangle becomes its drawing rectangle, and the
// common drawing, hit region and handles every kind starts from.

#include <algorithm>
#include <cmath>

#include "foundation/text_sizes_colours.h"
#include "panes/diagram/diagram_geometry.h"
#include "panes/diagram/diagram_objects.h"
#include "panes/diagram/diagram_viewer.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"

int16_t ClampCoord(int32_t x) { return static_cast<int16_t>(std::clamp(x, -32768, 32767)); }

Rect ClampedRect(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  return Rect{ClampCoord(top), ClampCoord(left), ClampCoord(bottom), ClampCoord(right)};
}

Rect GrowRect(const Rect& r, int32_t by) { return ClampedRect(r.top - by, r.left - by, r.bottom + by, r.right + by); }

Rect HandleAt(int32_t h, int32_t v) {
  const int32_t half = kHandleSize / 2;
  return ClampedRect(v - half, h - half, v + half, h + half);
}

BWRect ToBWRect(const Rect& r) {
  return BWRect{static_cast<float>(r.left), static_cast<float>(r.right), static_cast<float>(r.top),
                static_cast<float>(r.bottom)};
}

void ScaleRectAbout(float factor, Rect& r, Point p) {
  const int32_t left = RoundSingleToInt((int32_t{r.left} - p.h) * static_cast<double>(factor)) + p.h;
  const int32_t right = left + RoundSingleToInt((int32_t{r.right} - r.left) * static_cast<double>(factor));
  const int32_t top = RoundSingleToInt((int32_t{r.top} - p.v) * static_cast<double>(factor)) + p.v;
  const int32_t bottom = top + RoundSingleToInt((int32_t{r.bottom} - r.top) * static_cast<double>(factor));
  r = ClampedRect(top, left, bottom, right);
}

void AddPolygon(TPath& path, const std::vector<PointF>& points) {
  if (points.size() < 3) return;
  // Figures of one path fill even-odd; a second figure joins by union.
  TPath figure;
  figure.MoveTo(points[0].h, points[0].v);
  for (size_t i = 1; i < points.size(); ++i) figure.LineTo(points[i].h, points[i].v);
  figure.CloseFigure();
  if (!path.HasGeometry())
    path.Assign(&figure);
  else
    path.AddPath(&figure);
}

void AddRectRegion(TPath& path, const Rect& r) {
  AddPolygon(path, {PointF{float(r.left), float(r.top)}, PointF{float(r.right), float(r.top)},
                    PointF{float(r.right), float(r.bottom)}, PointF{float(r.left), float(r.bottom)}});
}

void SetBandRegion(TPath& path, const Rect& outer, const Rect& inner) {
  path.Reset();
  path.AddRect(ToBWRect(outer));
  path.AddRect(ToBWRect(inner));  // even-odd: the inside is cut out
}

int32_t ZoomScaled(float zoom, int32_t units) {
  if (zoom == 1.0f) return units;
  return RoundSingleToInt(static_cast<double>(units) * zoom);
}

void HStroke(TRender* render, int32_t y, int32_t x1, int32_t x2, int32_t pen) {
  render->PaintRectF(BWRect{float(std::min(x1, x2)), float(std::max(x1, x2)), float(y), float(y + pen)});
}

void VStroke(TRender* render, int32_t x, int32_t y1, int32_t y2, int32_t pen) {
  render->PaintRectF(BWRect{float(x), float(x + pen), float(std::min(y1, y2)), float(std::max(y1, y2))});
}

void SlantStroke(TRender* render, float h1, float v1, float h2, float v2, int32_t pen) {
  render->SetPenSize(float(pen), float(pen));
  render->DoDrawLine(h1, v1, h2, v2);
}

// ---- the common object ----------------------------------------------------------------

void TDiagramObject::GetDrawRect(int32_t hScroll, int32_t vScroll, int32_t& divider, Rect& r, Point origin) const {
  r = fRect;
  divider = fDividerPos;
  const float z = HostZoom();
  Rect area{};
  const bool inDocument = fDocument != nullptr && fPane == nullptr;
  if (inDocument && gDiagramDocumentServices.drawingArea != nullptr)
    gDiagramDocumentServices.drawingArea(fDocument, area);
  if (z != 1.0f || fPane != nullptr) {
    if (inDocument) {
      Rect content{};
      if (gDiagramDocumentServices.contentBounds != nullptr) gDiagramDocumentServices.contentBounds(fDocument, content);
      ScaleRectAbout(z, r, Point{ClampCoord(content.top - area.top), ClampCoord(content.left - area.left)});
    } else {
      ScaleRectAbout(z, r, Point{});
      r = ClampedRect(r.top + origin.v, r.left + origin.h, r.bottom + origin.v, r.right + origin.h);
    }
    divider = RoundSingleToInt(divider * static_cast<double>(z));
  }
  r = ClampedRect(r.top - vScroll, r.left - hScroll, r.bottom - vScroll, r.right - hScroll);
  if (inDocument) r = ClampedRect(r.top + area.top, r.left + area.left, r.bottom + area.top, r.right + area.left);
}

Rect HostDrawRect(const TDiagramObject& object, int32_t hScroll, int32_t vScroll, int32_t& divider) {
  Point origin{};
  if (object.fPane != nullptr && gDiagramPaneServices.contentOrigin != nullptr)
    gDiagramPaneServices.contentOrigin(object.fPane, origin);
  Rect d;
  object.GetDrawRect(hScroll, vScroll, divider, d, origin);
  return d;
}

void TDiagramObject::RebuildHitPath() {
  int32_t h = 0, v = 0;
  HostScrollOffset(h, v);
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, h, v, divider);
  if (fHitPath == nullptr) fHitPath = std::make_unique<TPath>();
  BuildHitPath(d, divider);
  fHitBounds = BWRect{};
  if (fHitPath->HasGeometry()) fHitPath->GetBounds(fHitBounds);
}

// Equals signs: D grown by the tolerance. Boxes and groups override with a
// band, text with its own rectangle.
void TDiagramObject::BuildHitPath(const Rect& d, int32_t /*divider*/) {
  fHitPath->Reset();
  AddRectRegion(*fHitPath, GrowRect(d, kHitTolerance));
}

void TDiagramObject::GetHandles(int32_t /*hScroll*/, int32_t /*vScroll*/, std::vector<Rect>& handles) {
  handles.clear();
}

bool DiagramObjectVisible(const TDiagramObject& object, int32_t grow) {
  Rect area{};
  bool known = false;
  if (object.fPane != nullptr) {
    if (gDiagramPaneServices.visibleArea != nullptr) {
      gDiagramPaneServices.visibleArea(object.fPane, area);
      known = true;
    }
  } else if (object.fViewer != nullptr) {
    object.fViewer->GetBounds(area);
    known = true;
  } else if (object.fDocument != nullptr && gDiagramDocumentServices.contentBounds != nullptr) {
    gDiagramDocumentServices.contentBounds(object.fDocument, area);
    known = true;
  }
  if (!known || object.fHitPath == nullptr || !object.fHitPath->HasGeometry()) return true;
  BWRect b;
  object.fHitPath->GetBounds(b);
  return b.left - grow <= area.right && b.right + grow >= area.left && b.top - grow <= area.bottom &&
         b.bottom + grow >= area.top;
}

void TDiagramObject::Draw(TRender* render, int32_t hScroll, int32_t vScroll, Point origin, bool output,
                          bool exportFlag) {
  if (!output && !DiagramObjectVisible(*this, 0)) return;
  render->PenNormal();
  int32_t divider = 0;
  Rect d;
  GetDrawRect(hScroll, vScroll, divider, d, origin);
  const bool coloured = fColorCode != 1;
  if (coloured) {
    render->SaveState();
    render->SetForeColor(fColor);
  }
  DrawShape(render, d, divider, output, exportFlag, fBold);
  render->PenNormal();
  if (coloured) render->RestoreState();
  if (fSelected && !output) DrawSelection(render, d, hScroll, vScroll);
}

void TDiagramObject::DrawSelection(TRender* render, const Rect& d, int32_t hScroll, int32_t vScroll) {
  render->SaveState();
  RGBColor frame;
  if (fTypeCode == kEqualsObject || fTypeCode == kTextObject) {
    GetLightenedPaletteColor(2, frame, 1.5f);
    render->SetPenColor(frame);
    render->FrameRectF(ToBWRect(GrowRect(d, kHitTolerance)));
  } else if (fTypeCode == kGroupObject) {
    GetLightenedPaletteColor(11, frame, 1.5f);
    render->SetPenColor(frame);
    render->FrameRectF(ToBWRect(d));
  }
  std::vector<Rect> handles;
  GetHandles(hScroll, vScroll, handles);
  RGBColor white, black;
  GetColorCodeRGB(13, white);
  GetColorCodeRGB(1, black);
  for (const Rect& h : handles) {
    const Rect shown = GrowRect(h, -2);
    render->SetForeColor(white);
    render->PaintRectF(ToBWRect(shown));
    render->SetPenColor(black);
    render->FrameRectF(ToBWRect(shown));
  }
  render->RestoreState();
}

