#include "platform/drawing/path_qt.h"

QPainterPath ToPainterPath(const TPathShape& shape) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (const TPathElement& e : shape.elements) {
    switch (e.kind) {
      case TPathElement::kMoveTo: path.moveTo(e.a, e.b); break;
      case TPathElement::kLineTo: path.lineTo(e.a, e.b); break;
      case TPathElement::kArcTo: path.arcTo(QRectF(e.a, e.b, e.c, e.d), e.e, e.f); break;
      case TPathElement::kEllipse: path.addEllipse(QRectF(e.a, e.b, e.c, e.d)); break;
      case TPathElement::kRoundRect: path.addRoundedRect(QRectF(e.a, e.b, e.c, e.d), e.e, e.e); break;
      case TPathElement::kClose: path.closeSubpath(); break;
    }
  }
  if (!shape.combined.empty()) {
    QPainterPath others;
    for (const auto& [mode, part] : shape.combined) {
      QPainterPath q = ToPainterPath(*part);
      others = mode == kPathCombineExclude ? others.subtracted(q) : others.united(q);
    }
    others.setFillRule(Qt::OddEvenFill);
    if (shape.elements.empty()) return others;
    path.addPath(others);
  }
  return path;
}

QPainterPath PathGeometry(TPath& path) { return ToPainterPath(path.Shape()); }
