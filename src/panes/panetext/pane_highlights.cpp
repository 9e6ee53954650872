#include "panes/panetext/pane_highlights.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "documents/entry/entry_doc.h"
#include "foundation/text_sizes_colours.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/proto_module.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_drawing.h"
#include "highlights/hilite_files.h"
#include "highlights/hilite_selection.h"
#include "panes/core/pane_procedures.h"
#include "highlights/marks/diff_mark_paint.h"
#include "highlights/marks/diff_marks.h"
#include "highlights/marks/diff_text_verse.h"
#include "highlights/marks/hilite_transfer.h"
#include "highlights/marks/tool_line_paint.h"
#include "highlights/marks/visible_range.h"
#include "highlights/pen/pen_geometry.h"
#include "highlights/pen/pen_pane_text.h"
#include "highlights/pen/pen_record_maker.h"
#include "highlights/pen/pen_overlay_control.h"
#include "highlights/pen/pen_records.h"
#include "highlights/pen/pen_tracker.h"
#include "highlights/undo/hilite_undo.h"
#include "modules/text/proto_version.h"
#include "modules/tools/helps_version.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/lookup/pane_lookup.h"
#include "foundation/char_array.h"
#include "panes/panetext/hit_bars.h"
#include "panes/panetext/text_differences.h"
#include "panes/panetext/pane_highlight_routines.h"
#include "panes/panetext/pane_text.h"
#include "panes/panetext/pane_text_elem.h"
#include "panes/panetext/pane_text_hooks.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/text/text_services.h"
#include "settings/records/highlight_records.h"
#include "settings/records/pane_display_rec.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/text_rows.h"

namespace {

// A unit of a range that is not its first or last counts whole.
constexpr int32_t kWholeUnitEnd = 100000;
// The far end of a unit for a look-up from an offset to the unit's end.
constexpr int32_t kUnitSearchEnd = 20000;
constexpr float kHandleRadius = 4;
// Elements of the pen look-ups: row * kRowElements + item.
constexpr int32_t kRowElements = 64;

// The position a unit of the pane stands for in its module: a verse of the
// pane's text (converted into it in a parallel document) or a tool entry.
// False when the pane's text lacks the verse.
bool UnitPosition(TProtoPane* pane, int32_t unit, int32_t& position) {
  position = 0;
  if (pane == nullptr || pane->fModule == nullptr) return false;
  if (pane->fModule->IsToolModule()) {
    position = ToolEntryOfUnit(pane, unit);
    return true;
  }
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  position = list != nullptr ? static_cast<int32_t>(list->RefAt(unit)) : unit;
  bool converted = true;
  pane->ConvertReference(position, converted);
  return converted;
}

// The first unit of the shown rows whose position is the given one; 0 when none.
int32_t UnitOfPosition(TPaneText* text, int32_t position) {
  for (int32_t n = 1; n <= text->RowCount(); ++n) {
    TMultiText* row = text->Row(n);
    for (int32_t u = row->fFirstVerse; u < row->fFirstVerse + row->fVerseCount; ++u) {
      int32_t p = 0;
      if (UnitPosition(text->fPane, u, p) && p == position) return u;
    }
  }
  return 0;
}

// Characters of items before `item` in their row (each item's length + 1).
int32_t ItemOffset(TMultiText* row, int32_t item) {
  int32_t offset = 0;
  for (int32_t c = 1; c < item && c <= row->fTextCount; ++c)
    if (TText* t = row->Text(c)) offset += t->fLength + 1;
  return offset;
}

// The start of unit element k of a row, in the row's character numbering.
int32_t UnitStartChar(TMultiText* row, int32_t k) {
  return row->fIndex != nullptr && k >= 1 && k <= row->fIndex->GetPairCount() ? row->fIndex->VerseStartChar(k) : 0;
}

// One past the unit's last character in the row.
int32_t UnitEndChar(TMultiText* row, int32_t k, int32_t rowLength) {
  if (row->fIndex != nullptr && k < row->fVerseCount && k < row->fIndex->GetPairCount())
    return row->fIndex->VerseStartChar(k + 1);
  return rowLength;
}

// The unit's inserted pieces (labels, headings, titles, indents), relative to its start.
void UnitPieces(TMultiText* row, int32_t unit, std::vector<TPenInsertedRun>& runs) {
  runs.clear();
  if (row == nullptr || row->fIndex == nullptr) return;
  const TIndexInfo& index = *row->fIndex;
  const int32_t k = unit - row->fFirstVerse + 1;
  if (k < 1 || k > index.fFirstSkip->Count()) return;
  int32_t first = 0, last = -1;
  index.VerseSkipSpan(k, first, last);
  last = std::min(last, index.fSkipRanges->RangeCount());
  for (int32_t n = std::max(first, 1); n <= last; ++n) {
    int32_t start = 0, length = 0;
    index.fSkipRanges->GetRange(n, start, length);
    if (length <= 0) continue;
    const ESkipType type = n <= index.fSkipTypes->GetCount() ? index.fSkipTypes->GetItem(n) : kSkipTypeUnspecified;
    runs.push_back({start, length, static_cast<int16_t>(type == kSkipTypeUnspecified ? 1 : type)});
  }
}

// The row (1-based) that shows the unit; 0 when none.
int32_t RowOfUnit(TPaneText* text, int32_t unit) {
  for (int32_t n = 1; n <= text->RowCount(); ++n) {
    TMultiText* row = text->Row(n);
    if (unit >= row->fFirstVerse && unit < row->fFirstVerse + row->fVerseCount) return n;
  }
  return 0;
}

// ---- the pane text as the pen look-ups read it ----

class TPaneTextPenElements : public TTextPenElements {
 public:
  explicit TPaneTextPenElements(TPaneText* text) : fText(text) {}

  static int32_t Element(int32_t row, int32_t item) { return row * kRowElements + item; }
  TMultiText* RowOf(int32_t element) const { return fText->Row(element / kRowElements); }
  int32_t ItemOf(int32_t element) const { return element % kRowElements; }

  TText* ElementText(int32_t element) override {
    TMultiText* row = RowOf(element);
    TText* text = row != nullptr ? row->Text(ItemOf(element)) : nullptr;
    if (text != nullptr) text->UpdateLayout();
    return text;
  }
  bool ElementAt(const PointF& point, int32_t& element) override {
    for (int32_t n = 1; n <= fText->RowCount(); ++n) {
      TMultiText* row = fText->Row(n);
      for (int32_t c = 1; c <= row->fTextCount; ++c) {
        TText* t = row->Text(c);
        if (t == nullptr) continue;
        const BWRect& r = t->fDestRect;
        if (point.v >= r.top && point.v < r.bottom && point.h >= r.left && point.h < r.right) {
          element = Element(n, c);
          return true;
        }
      }
    }
    return false;
  }
  int32_t CharToUnit(int32_t element, int32_t charIndex) override {
    TMultiText* row = RowOf(element);
    if (row == nullptr) return 0;
    const int32_t rowChar = ItemOffset(row, ItemOf(element)) + charIndex;
    int32_t unit = row->fFirstVerse;
    for (int32_t k = 2; k <= row->fVerseCount; ++k)
      if (UnitStartChar(row, k) <= rowChar) unit = row->fFirstVerse + k - 1;
    return unit;
  }
  void UnitTextRange(int32_t element, int32_t unit, int32_t& start, int32_t& end) override {
    TMultiText* row = RowOf(element);
    start = end = 0;
    if (row == nullptr) return;
    const int32_t offset = ItemOffset(row, ItemOf(element));
    const int32_t k = unit - row->fFirstVerse + 1;
    TText* text = row->Text(ItemOf(element));
    start = UnitStartChar(row, k) - offset;
    end = UnitEndChar(row, k, offset + (text != nullptr ? text->fLength : 0)) - offset - 1;
  }
  int32_t UnitPosition(int32_t unit) override {
    int32_t position = 0;
    return ::UnitPosition(fText->fPane, unit, position) ? position : 0;
  }
  int32_t PositionUnit(int32_t position) override { return UnitOfPosition(fText, position); }
  void GetUnitRuns(int32_t unit, std::vector<TPenInsertedRun>& runs) override {
    UnitPieces(fText->Row(RowOfUnit(fText, unit)), unit, runs);
  }
  int32_t TextSizeStep() override { return fText->fPane != nullptr ? fText->fPane->GetTextSize() : 4; }

 private:
  TPaneText* fText;
};

// ---- geometry ----

float DistanceToSegment(const PointF& p, const PointF& a, const PointF& b) {
  const double dx = b.h - a.h, dy = b.v - a.v;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.h - a.h) * dx + (p.v - a.v) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return static_cast<float>(std::hypot(p.h - (a.h + t * dx), p.v - (a.v + t * dy)));
}

// The arrowhead at tip for a line that comes from `from`.
TPenMarkShape::Head MakeHead(const PointF& tip, const PointF& from, const TPenArrow& arrow, int16_t style,
                             double scale) {
  TPenMarkShape::Head head;
  head.tip = tip;
  head.closed = style >= 2;
  const double angle = std::atan2(from.v - tip.v, from.h - tip.h);
  const double half = arrow.angle / 2 * M_PI / 180;
  const double length = arrow.length * scale;
  head.left = {static_cast<float>(tip.h + length * std::cos(angle + half)),
               static_cast<float>(tip.v + length * std::sin(angle + half))};
  head.right = {static_cast<float>(tip.h + length * std::cos(angle - half)),
                static_cast<float>(tip.v + length * std::sin(angle - half))};
  return head;
}

// A cubic curve from a to b bowed sideways by `bow`, as 11 segments.
void AddCurve(const PointF& a, const PointF& b, double bow, std::vector<TPenMarkShape::Segment>& lines,
              PointF& firstInner, PointF& lastInner) {
  static const TBezierWeights kWeights = [] {
    TBezierWeights table{};
    InitBezierWeights(table);
    return table;
  }();
  const double dx = b.h - a.h, dy = b.v - a.v;
  const double length = std::hypot(dx, dy);
  const double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : 0;
  const double xs[4] = {a.h, a.h + 0.2 * dx + nx * bow, a.h + 0.8 * dx + nx * bow, b.h};
  const double ys[4] = {a.v, a.v + 0.2 * dy + ny * bow, a.v + 0.8 * dy + ny * bow, b.v};
  PointF previous = a;
  for (int row = 1; row <= 10; ++row) {
    double x = 0, y = 0;
    BezierPointAt(row, kWeights, xs, x, y, ys);
    const PointF next{static_cast<float>(x), static_cast<float>(y)};
    lines.push_back({previous, next});
    if (row == 1) firstInner = next;
    previous = next;
  }
  lastInner = previous;
  lines.push_back({previous, b});
}

TPenMarkShape::Ellipse MakeEllipse(float left, float right, float centreV, float factor, bool oval) {
  if (right < left) std::swap(left, right);
  const float halfHeight = factor * (right - left) / 2;
  TPenMarkShape::Ellipse e;
  e.box = BWRect{left, right, centreV - halfHeight, centreV + halfHeight};
  e.factor = factor;
  e.oval = oval;
  return e;
}

}  // namespace

void LayoutPenPart(const TPenHiliteData& part, const TPenEndPlace& start, const TPenEndPlace* end, double scale,
                   bool rightToLeft, TPenMarkShape& shape) {
  shape = TPenMarkShape();
  const int16_t kind = part.hiliteType;
  if (end == nullptr) {
    shape.handles.push_back(start.point);
    return;
  }
  const PointF a = start.point, b = end->point;
  const float factor = std::isfinite(part.normalRatio) ? part.normalRatio : 0;
  switch (kind) {
    case 1:
      shape.lines.push_back({a, b});
      if (part.startArrowType > 0) shape.heads.push_back(MakeHead(a, b, part.startArrow, part.startArrowType, scale));
      if (part.endArrowType > 0) shape.heads.push_back(MakeHead(b, a, part.endArrow, part.endArrowType, scale));
      break;
    case 2:
    case 6: {
      PointF first, last;
      AddCurve(a, b, -(scale * factor), shape.lines, first, last);
      if (part.startArrowType > 0)
        shape.heads.push_back(MakeHead(a, first, part.startArrow, part.startArrowType, scale));
      if (part.endArrowType > 0) shape.heads.push_back(MakeHead(b, last, part.endArrow, part.endArrowType, scale));
      break;
    }
    case 3:
    case 4: {
      const bool oval = kind == 4;
      auto centre = [](const TPenEndPlace& e) { return e.lineTop + 0.7f * e.lineHeight; };
      if (start.line == end->line && start.element == end->element) {
        shape.shapes.push_back(MakeEllipse(a.h, b.h, centre(start), factor, oval));
        break;
      }
      // As if the start's line ran on into the end's line.
      const float w = start.lineEndH;
      if (!rightToLeft) {
        shape.shapes.push_back(MakeEllipse(a.h, b.h + w, centre(start), factor, oval));
        shape.shapes.push_back(MakeEllipse(a.h - w, b.h, centre(*end), factor, oval));
      } else {
        shape.shapes.push_back(MakeEllipse(b.h, a.h - w, centre(start), factor, oval));
        shape.shapes.push_back(MakeEllipse(b.h + w, a.h, centre(*end), factor, oval));
      }
      break;
    }
    case 5: {
      if (start.line == end->line && start.element == end->element) {
        shape.strokes.push_back({a, {b.h, a.v}});
        break;
      }
      const float w = start.lineEndH;
      const float endV = a.v - start.lineTop + end->lineTop;
      if (!rightToLeft) {
        shape.strokes.push_back({a, {b.h + w, a.v}});
        shape.strokes.push_back({{a.h - w, endV}, {b.h, endV}});
      } else {
        shape.strokes.push_back({{b.h, a.v}, {a.h - w, a.v}});
        shape.strokes.push_back({{b.h + w, endV}, {a.h, endV}});
      }
      break;
    }
    default:
      break;
  }
}

bool PenShapeHit(const TPenMarkShape& shape, const PointF& p, float tolerance) {
  const float half = tolerance / 2;
  for (const PointF& c : shape.handles)
    if (std::hypot(p.h - c.h, p.v - c.v) <= kHandleRadius) return true;
  for (const auto& s : shape.lines)
    if (DistanceToSegment(p, s.a, s.b) < half) return true;
  for (const auto& h : shape.heads)
    if (DistanceToSegment(p, h.tip, h.left) < half || DistanceToSegment(p, h.tip, h.right) < half) return true;
  for (const auto& s : shape.strokes) {
    const float left = std::min(s.a.h, s.b.h), right = std::max(s.a.h, s.b.h);
    if (p.h >= left && p.h <= right && std::fabs(p.v - s.a.v) < half) return true;
  }
  for (const auto& e : shape.shapes) {
    const BWRect& r = e.box;
    if (!e.oval) {
      if (p.h < r.left - tolerance || p.h > r.right + tolerance || p.v < r.top - tolerance ||
          p.v > r.bottom + tolerance)
        continue;
      const float nearest = std::min({std::fabs(p.h - r.left), std::fabs(p.h - r.right), std::fabs(p.v - r.top),
                                      std::fabs(p.v - r.bottom)});
      if (nearest < half) return true;
      continue;
    }
    const double rx = (r.right - r.left) / 2.0, ry = (r.bottom - r.top) / 2.0;
    const double dx = p.h - (r.left + r.right) / 2.0, dy = p.v - (r.top + r.bottom) / 2.0;
    const double f = e.factor;
    if (f <= 1e-6 || rx <= 0) {
      // A flat oval is a line.
      if (std::fabs(dy) <= tolerance && std::fabs(dx) <= rx + tolerance) return true;
      continue;
    }
    const bool nearHorizontal = std::fabs(dy) <= std::fabs(dx);
    const double difference = (f < 1) == nearHorizontal ? std::sqrt(f * f * dx * dx + dy * dy) - ry
                                                        : std::sqrt(dx * dx + dy * dy / (f * f)) - rx;
    if (std::fabs(difference) <= tolerance) return true;
  }
  return false;
}

namespace {

void StrokeShape(TRender& render, const TPenMarkShape& shape) {
  auto stroke = [&render](const PointF& a, const PointF& b) {
    render.MoveTo(a.h, a.v);
    render.LineTo(b.h, b.v);
  };
  for (const auto& s : shape.lines) stroke(s.a, s.b);
  for (const auto& s : shape.strokes) stroke(s.a, s.b);
  for (const auto& h : shape.heads) {
    stroke(h.tip, h.left);
    stroke(h.tip, h.right);
  }
  render.FramePath();
  for (const auto& h : shape.heads) {
    if (!h.closed) continue;
    render.MoveTo(h.left.h, h.left.v);
    render.LineTo(h.tip.h, h.tip.v);
    render.LineTo(h.right.h, h.right.v);
    render.LineTo(h.left.h, h.left.v);
    render.DrawPath(true, true);
  }
  for (const auto& e : shape.shapes) {
    const BWRect& r = e.box;
    if (e.oval) {
      const Rect box{static_cast<int16_t>(RoundSingleToInt(r.top)), static_cast<int16_t>(RoundSingleToInt(r.left)),
                     static_cast<int16_t>(RoundSingleToInt(r.bottom)),
                     static_cast<int16_t>(RoundSingleToInt(r.right))};
      render.DoFrameOval(box);
    } else {
      render.MoveTo(r.left, r.top);
      render.LineTo(r.right, r.top);
      render.LineTo(r.right, r.bottom);
      render.LineTo(r.left, r.bottom);
      render.LineTo(r.left, r.top);
      render.FramePath();
    }
  }
  for (const PointF& c : shape.handles) {
    const Rect box{static_cast<int16_t>(RoundSingleToInt(c.v - kHandleRadius)),
                   static_cast<int16_t>(RoundSingleToInt(c.h - kHandleRadius)),
                   static_cast<int16_t>(RoundSingleToInt(c.v + kHandleRadius)),
                   static_cast<int16_t>(RoundSingleToInt(c.h + kHandleRadius))};
    render.DoPaintOval(box);
  }
}

// Places one end of a part: its unit's element, the character mapped past the
// unit's inserted pieces and the part's offsets.
bool PlacePenEnd(TPaneTextPenElements& elements, TPaneText* text, int32_t rowIndex, int32_t unit, int32_t ch,
                 float vOffset, float hOffset, double scale, TPenEndPlace& place) {
  TMultiText* row = text->Row(rowIndex);
  if (row == nullptr) return false;
  const int32_t k = unit - row->fFirstVerse + 1;
  if (k < 1 || k > row->fVerseCount) return false;
  // The item whose characters hold the unit's start.
  const int32_t rowStart = UnitStartChar(row, k);
  int32_t item = 1, offset = 0;
  while (item < row->fTextCount) {
    TText* t = row->Text(item);
    const int32_t length = t != nullptr ? t->fLength + 1 : 1;
    if (rowStart < offset + length) break;
    offset += length;
    ++item;
  }
  const int32_t element = TPaneTextPenElements::Element(rowIndex, item);
  if (elements.ElementText(element) == nullptr) return false;
  TPenUnitPosition pos;
  elements.GetUnitRuns(unit, pos.runs);
  const int32_t unitStart = rowStart - offset;
  int32_t c = ch + unitStart;
  PointF base;
  place.point = PenEndToPoint(elements, element, unitStart, pos, c, scale, vOffset, hOffset, base);
  place.element = element;
  place.line = elements.LineOfChar(element, c);
  const TLinePos line = elements.GetLine(element, place.line);
  const BWRect bounds = elements.ElementBounds(element);
  place.lineTop = bounds.top + static_cast<float>(line.total - line.height);
  place.lineHeight = static_cast<float>(line.height);
  place.lineEndH = PenBasePoint(elements, element, std::max(line.cEndPos - 1, 0)).h;
  return true;
}

}  // namespace

bool DrawPenMark(TPaneText* text, TRender* render, int32_t mark, TPenIntersectInfo* hit, int16_t item,
                 int32_t rowIndex, THilitePenInfoRec& set, int32_t unit) {
  (void)item;
  if (text == nullptr || text->fPane == nullptr) return false;
  TPaneTextPenElements elements(text);
  int32_t size = 12;
  GetFontSizeForStep(elements.TextSizeStep(), size);
  const double scale = size / 12.0;
  int32_t startPosition = 0;
  if (!UnitPosition(text->fPane, unit, startPosition)) return false;
  int32_t first = 0, last = 0;
  set.GetHiliteRange(mark, first, last);
  for (int32_t r = first; r <= last; ++r) {
    TPenHiliteData part;
    set.fPenHiliteInfo.GetPenHilite(r, part);
    // The end unit: the unit the distance leads to, found from the start's row on.
    int32_t endUnit = unit, endRow = rowIndex;
    bool endShown = true;
    if (part.deltaRef > 0) {
      endUnit = 0;
      const int32_t wanted = startPosition + part.deltaRef;
      int32_t p = 0;
      if (UnitPosition(text->fPane, unit + part.deltaRef, p) && p == wanted)
        endUnit = unit + part.deltaRef;
      else
        endUnit = UnitOfPosition(text, wanted);
      endShown = endUnit != 0;
      if (endShown) {
        while (endRow <= text->RowCount()) {
          TMultiText* row = text->Row(endRow);
          if (endUnit < row->fFirstVerse + row->fVerseCount) break;
          ++endRow;
        }
        endShown = endRow <= text->RowCount() && endUnit >= text->Row(endRow)->fFirstVerse;
      }
    }
    TPenEndPlace start, end;
    const bool six = part.hiliteType == 6;
    if (!PlacePenEnd(elements, text, rowIndex, unit, part.startChar, part.startVOffset, part.startHOffset, scale,
                     start))
      continue;
    bool hasEnd = endShown;
    if (six) {
      // Both points hang from the start character.
      end = start;
      end.point.v += static_cast<float>(2 * scale * (part.endVOffset - part.startVOffset));
    } else if (hasEnd) {
      hasEnd = PlacePenEnd(elements, text, endRow, endUnit, part.endChar, part.endVOffset, part.endHOffset, scale,
                           end);
    }
    TPenMarkShape shape;
    LayoutPenPart(part, start, hasEnd ? &end : nullptr, scale, elements.IsRightToLeft(start.element), shape);
    if (hit != nullptr) {
      hit->penWidth = static_cast<int16_t>(std::max(part.penSizeIndex - 1, 1));
      if (PenShapeHit(shape, hit->point, hit->penWidth)) {
        hit->found = true;
        hit->entry = mark;
        hit->record = r;
        return true;
      }
    } else if (render != nullptr) {
      render->SaveState();
      SetPenDrawing(*render, part.penSizeIndex, part.penColorIndex, nullptr, part.color);
      StrokeShape(*render, shape);
      render->RestoreState();
    }
  }
  return false;
}

namespace {

THilitePenInfoRec* PenSetOf(TProtoPane* pane) {
  if (gColorHilite == nullptr || pane == nullptr || pane->fModule == nullptr) return nullptr;
  THilitePenInfoRec* set = nullptr;
  return FindPenInfoForModule(*gColorHilite, pane->fModule->GetModuleName(), pane->fModule->IsToolModule(), set)
             ? set
             : nullptr;
}

// The marks that start in the unit at position and the parts of earlier
// marks that end there, as (mark, part) pairs. The pairs are searched by
// halving; only the marks a part can reach from are looked at.
void CollectUnitParts(const THilitePenInfoRec& set, const TProtoModule* module, int32_t position,
                      std::vector<std::pair<int32_t, int32_t>>& parts) {
  parts.clear();
  int32_t own = 0, first = 0, second = 0;
  const bool hasOwn = FindPenRef(set, position, module, false, own, first, second);
  if (hasOwn) {
    int32_t from = 0, to = 0;
    set.GetHiliteRange(own, from, to);
    for (int32_t r = from; r <= to; ++r) parts.emplace_back(own, r);
  }
  for (int32_t e = own - 1; e >= 1; --e) {
    int32_t pairFirst = 0, pairSecond = 0, start = 0;
    set.fPenRefs.GetPairAt(e, pairFirst, pairSecond);
    GetPenRefPosition(module, false, pairFirst, pairSecond, start);
    if (position - start > kMaxPenUnitSpan) break;
    int32_t from = 0, to = 0;
    set.GetHiliteRange(e, from, to);
    for (int32_t r = from; r <= to; ++r) {
      TPenHiliteData data;
      set.fPenHiliteInfo.GetPenHilite(r, data);
      if (data.deltaRef > 0 && start + data.deltaRef == position) parts.emplace_back(e, r);
    }
  }
}

// Whether a part covers characters from..to of the unit (to < 0: only from).
bool PartCovers(const TPenHiliteData& part, bool startsHere, int32_t from, int32_t to) {
  const bool range = to >= 0;
  if (!range) to = from;
  auto inside = [&](int32_t c) { return c >= from && c <= to; };
  const int32_t s = startsHere ? part.startChar : 0;
  const int32_t e = startsHere && part.deltaRef > 0 ? kWholeUnitEnd : part.endChar;
  switch (part.hiliteType) {
    case 3:
    case 4:
    case 5: {
      const int32_t lo = std::min(s, e), hi = std::max(s, e);
      return from <= hi && to >= lo;
    }
    default:
      return (startsHere && inside(part.startChar)) || ((!startsHere || part.deltaRef == 0) && inside(part.endChar));
  }
}

}  // namespace

bool FindPenMarkAtChar(TProtoPane* pane, int32_t unit, int32_t ch, int32_t& part, int32_t& mark,
                       THilitePenInfoRec*& set, int32_t secondChar) {
  part = mark = 0;
  set = PenSetOf(pane);
  int32_t position = 0;
  if (set == nullptr || !UnitPosition(pane, unit, position)) return false;
  std::vector<std::pair<int32_t, int32_t>> parts;
  CollectUnitParts(*set, pane->fModule, position, parts);
  int32_t own = 0, first = 0, second = 0;
  const bool hasOwn = FindPenRef(*set, position, pane->fModule, false, own, first, second);
  for (const auto& [m, r] : parts) {
    TPenHiliteData data;
    set->fPenHiliteInfo.GetPenHilite(r, data);
    if (PartCovers(data, hasOwn && m == own, ch, secondChar)) {
      mark = m;
      part = r;
      return true;
    }
  }
  return false;
}

void DeletePenMark(THilitePenInfoRec& set, int32_t mark, int32_t part) {
  if (mark < 1 || mark > set.GetNumRefs()) return;
  int32_t first = 0, last = 0;
  set.GetHiliteRange(mark, first, last);
  if (part < first || part > last) return;
  set.DeleteHilite(mark, part);
  if (TApplication* app = TheApplication()) app->RedrawHighlights(0);
}

bool ErasePenMarksInRange(TPaneText* text, int32_t firstUnit, int32_t lastUnit, int32_t endChar,
                          int32_t startChar) {
  TProtoPane* pane = text != nullptr ? text->fPane : nullptr;
  THilitePenInfoRec* set = PenSetOf(pane);
  if (set == nullptr || lastUnit - firstUnit > kMaxHiliteUnits) return false;
  bool erased = false;
  for (int32_t unit = firstUnit; unit <= lastUnit; ++unit) {
    int32_t position = 0;
    if (!UnitPosition(pane, unit, position)) continue;
    const int32_t lo = unit == firstUnit ? startChar : 0;
    const int32_t hi = unit == lastUnit ? endChar : kWholeUnitEnd;
    std::vector<std::pair<int32_t, int32_t>> parts;
    CollectUnitParts(*set, pane->fModule, position, parts);
    std::vector<std::pair<int32_t, int32_t>> doomed;
    for (const auto& [m, r] : parts) {
      TPenHiliteData data;
      set->fPenHiliteInfo.GetPenHilite(r, data);
      auto inside = [&](int32_t c) { return c >= lo && c <= hi; };
      if (inside(data.startChar) || inside(data.endChar)) doomed.emplace_back(m, r);
    }
    // Highest parts first, so that the indexes of the others hold.
    std::sort(doomed.begin(), doomed.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [m, r] : doomed) {
      DeletePenMark(*set, m, r);
      erased = true;
    }
  }
  return erased;
}

bool FindPenMarkAt(const PointF& p, TPaneText* text, int32_t& mark, int32_t& part, THilitePenInfoRec*& set) {
  mark = part = 0;
  set = text != nullptr ? PenSetOf(text->fPane) : nullptr;
  if (set == nullptr) return false;
  TRender* render = text->fPane->GetRender();
  if (render != nullptr) render->LockDrawing(true);
  TPenIntersectInfo probe(p.h, p.v);
  bool found = false;
  for (int32_t n = 1; n <= text->RowCount() && !found; ++n) {
    TMultiText* row = text->Row(n);
    for (int32_t u = row->fFirstVerse; u < row->fFirstVerse + row->fVerseCount && !found; ++u) {
      int32_t position = 0, own = 0, first = 0, second = 0;
      if (!UnitPosition(text->fPane, u, position) ||
          !FindPenRef(*set, position, text->fPane->fModule, false, own, first, second))
        continue;
      found = DrawPenMark(text, nullptr, own, &probe, 1, n, *set, u);
    }
  }
  if (render != nullptr) render->LockDrawing(false);
  if (found) {
    mark = probe.entry;
    part = probe.record;
  }
  return found;
}

// ---- drawing over a row ----

namespace {

// The units of an item of a row whose lines cross the rectangle; false when none.
bool VisibleUnits(TMultiText* row, int32_t item, const BWRect& r, int32_t& firstUnit, int32_t& lastUnit) {
  TText* text = row->Text(item);
  if (text == nullptr || text->fLines == nullptr) return false;
  text->UpdateLayout();
  int32_t first = 0, last = 0;
  BWRect clipped = r;
  // A scrolled text's destination rectangle keeps the view's height while its
  // lines run on below it: the frame reaches down to the last line.
  BWRect frame = text->fDestRect;
  if (const int32_t lines = text->fLines->Count(); lines > 0)
    frame.bottom = std::max(frame.bottom, frame.top + static_cast<float>(text->fLines->Get(lines)->total));
  if (!GetRectCharRange(frame, *text->fLines, first, last, clipped)) return false;
  const int32_t offset = ItemOffset(row, item);
  GetRowVerseRange(row->fFirstVerse, row->fVerseCount, [row](int32_t k) { return UnitStartChar(row, k); },
                   first + offset, std::max(last - 1, first) + offset, firstUnit, lastUnit);
  return firstUnit > 0 && lastUnit >= firstUnit;
}

// Lines first..last of a unit within the rectangle (bottoms from the text's top).
bool UnitLinesIn(TProtoPane* pane, TMultiText* row, TText* text, int32_t unit, const BWRect& r, int32_t& first,
                 int32_t& last) {
  TVerseIndexRec range;
  if (!FindUnitLines(pane, row, unit, last, first, range, r)) return false;
  while (first < last) {
    const TLinePos* rec = text->fLines->Get(first);
    if (rec == nullptr || text->fDestRect.top + static_cast<float>(rec->total) >= r.top) break;
    ++first;
  }
  return true;
}

int32_t StoredOf(int32_t display, const std::vector<TPenInsertedRun>& runs) {
  int32_t stored = display;
  for (const TPenInsertedRun& run : runs) {
    if (run.start >= display) break;
    stored -= std::min(run.length, display - run.start);
  }
  return stored;
}

int32_t DisplayOf(int32_t stored, const std::vector<TPenInsertedRun>& runs) {
  int32_t display = stored;
  for (const TPenInsertedRun& run : runs)
    if (run.start <= display) display += run.length;
  return display;
}

// A tab, return, blank or underscore at a bar's end is left out of it.
bool IsBarBreak(uint8_t c) { return c == '\t' || c == '\r' || c == ' ' || c == '_'; }

// A bar under every word range the build marked as a hit, one piece per
// line the range crosses; it sits just above the baseline so the words stay
// readable. Overlapping hits of one unit stack their bars on levels; ranges
// the document bars without marking (hits over several words) join them.
void DrawMarkedHitBars(TRender& render, TProtoPane* pane, TMultiText* row, const BWRect& r) {
  auto* elem = dynamic_cast<TPaneTextElem*>(row);
  TText* text = row->Text(1);
  if (elem == nullptr || text == nullptr || text->fLines == nullptr) return;
  // The marked hit words and the barred ranges, in text order.
  std::vector<std::pair<int32_t, int32_t>> ranges;
  for (const TBoldHit* list : {elem->fMarkedHits.get(), elem->fMarkedBars.get()}) {
    if (list == nullptr) continue;
    for (int32_t n = 1; n <= list->GetCount(); ++n) {
      int32_t s = 0, e = 0;
      list->GetHit(n, s, e);
      ranges.emplace_back(s, e);
    }
  }
  if (ranges.empty()) return;
  std::stable_sort(ranges.begin(), ranges.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  uint8_t flag = 0;
  RGBColor color;
  pane->GetHitsColor(flag, color);
  LightenRGBColor(color, 3);
  RGBColor previous;
  render.GetForeColor(previous);
  render.SetForeColor(color);
  const int16_t lang = pane->fModule != nullptr ? pane->fModule->fLang : 0;
  const bool rightToLeft = lang == 3 || lang == 6 || lang == 7 || lang == 8;
  const float left = text->fDestRect.left;
  const int32_t offset = ItemOffset(row, 1);
  // The levels belong to one unit.
  THitBarLevels levels;
  int32_t unit = 0, previousStart = -1, previousEnd = -1;
  for (auto [s, e] : ranges) {
    // Separators that end the range are not underlined.
    while (e > s && IsBarBreak(text->fChars != nullptr ? text->fChars->GetByte(e - 1) : 0)) --e;
    // A bar over the same characters as the one before adds nothing.
    if (e <= s || (s == previousStart && e == previousEnd)) continue;
    previousStart = s;
    previousEnd = e;
    int32_t k = std::max(unit, 1);
    while (k < row->fVerseCount && UnitStartChar(row, k + 1) - offset <= s) ++k;
    if (k != unit) {
      levels.Reset();
      unit = k;
    }
    const int32_t level = levels.Take(s, e - 1);
    for (int32_t line = std::max(text->LineOfChar(s), 1); line <= text->fLineCount; ++line) {
      TTextLineSpan span;
      const TLinePos* rec = text->fLines->Get(line);
      if (rec == nullptr || text->LineStart(line) >= e) break;
      if (!GetTextLineSpan(*text, line, s, e, span)) continue;
      if (span.top > r.bottom) break;
      const TBarGeometry g = BarGeometry(rec->theAscent, level, rightToLeft);
      const auto bottom = static_cast<float>(span.baseline - g.raise);
      float x1 = left + TextLinePixel(*text, line, s + span.first);
      float x2 = left + TextLinePixel(*text, line, s + span.last);
      if (x2 < x1) std::swap(x1, x2);
      BWRect bar{x1, x2, bottom - static_cast<float>(g.thickness), bottom};
      BWRect shown;
      if (SectRectF(bar, r, shown)) render.PaintRectF(shown);
    }
  }
  render.SetForeColor(previous);
}

// The markers some hits carry, in the gap before their first word (at the
// line's start when the word starts a line), in the hits colour: "0" a dot,
// "B" a block, any other a bracket open towards the word ("A" without its
// lower arm).
void DrawMarkedHitMarkers(TRender& render, TProtoPane* pane, TMultiText* row, const BWRect& r) {
  auto* elem = dynamic_cast<TPaneTextElem*>(row);
  TText* text = row->Text(1);
  if (elem == nullptr || elem->fMarkedMarkers.empty() || text == nullptr || text->fLines == nullptr) return;
  uint8_t flag = 0;
  RGBColor color;
  pane->GetHitsColor(flag, color);
  RGBColor previous;
  render.GetForeColor(previous);
  render.SetForeColor(color);
  const int16_t lang = pane->fModule != nullptr ? pane->fModule->fLang : 0;
  const bool rightToLeft = lang == 3 || lang == 6 || lang == 7 || lang == 8;
  const float left = text->fDestRect.left;
  auto paint = [&](float x1, float y1, float x2, float y2) {
    BWRect shape{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
    BWRect shown;
    if (SectRectF(shape, r, shown)) render.PaintRectF(shown);
  };
  for (const TVerseMarker& m : elem->fMarkedMarkers) {
    // The word starts after the blank the marker's character may be.
    int32_t word = m.position;
    if (text->fChars != nullptr && word < text->fLength && IsBarBreak(text->fChars->GetByte(word))) ++word;
    if (word > text->fLength) continue;
    const int32_t line = std::max(text->LineOfChar(word), 1);
    const TLinePos* rec = text->fLines->Get(line);
    TTextLineSpan span;
    if (rec == nullptr || !GetTextLineSpan(*text, line, word, std::min(word + 1, text->fLength), span)) continue;
    const auto height = static_cast<float>(rec->height);
    if (span.top > r.bottom || span.top + height < r.top) continue;
    const TMarkerBox box = MarkerBox(rec->theAscent, rec->height, m.marker);
    const float width = static_cast<float>(box.width), stroke = static_cast<float>(box.stroke);
    const bool startsLine = text->LineStart(line) >= word;
    // The box stands before the word: on its left, or on its right in a
    // right-to-left text; at the line's start when the word opens the line.
    float wordX = left + TextLinePixel(*text, line, word);
    if (startsLine) wordX = rightToLeft ? text->fDestRect.right : left + width;
    const float x1 = rightToLeft ? wordX : wordX - width;
    const float x2 = x1 + width;
    const float top = span.top, bottom = span.top + height;
    const float towards = rightToLeft ? -1.0f : 1.0f;
    const float outer = rightToLeft ? x2 : x1;
    switch (m.marker) {
      case '0': {
        const float middle = static_cast<float>(span.baseline) - static_cast<float>(rec->theAscent) / 2;
        Rect dot{static_cast<int16_t>(std::lround(middle - width / 2)), static_cast<int16_t>(std::lround(x1)),
                 static_cast<int16_t>(std::lround(middle + width / 2)), static_cast<int16_t>(std::lround(x2))};
        BWRect dotF{x1, x2, middle - width / 2, middle + width / 2}, shown;
        if (SectRectF(dotF, r, shown)) render.DoPaintOval(dot);
        break;
      }
      case 'B': paint(outer, top, outer + towards * 3 * stroke, bottom); break;
      default: {
        const float arm = std::max(std::round(0.15f * height), stroke);
        paint(outer, top, outer + towards * stroke, bottom);
        paint(outer, top, outer + towards * arm, top + stroke);
        if (m.marker != 'A') paint(outer, bottom - stroke, outer + towards * arm, bottom);
        break;
      }
    }
  }
  render.SetForeColor(previous);
}

void DrawUnitVerseHilites(TRender& render, TProtoPane* pane, TMultiText* row, int32_t unit,
                          THiliteVerseInfoRec& set, int32_t entry, const std::string& moduleName, const BWRect& r,
                          bool hideWords, bool hideVerses) {
  TText* text = row->Text(1);
  int32_t firstLine = 0, lastLine = 0;
  if (!UnitLinesIn(pane, row, text, unit, r, firstLine, lastLine)) return;
  const int32_t k = unit - row->fFirstVerse + 1;
  const int32_t unitStart = UnitStartChar(row, k), unitEnd = UnitEndChar(row, k, text->fLength);
  std::vector<TPenInsertedRun> runs;
  UnitPieces(row, unit, runs);
  int32_t labelStart = 0, labelLength = 0;
  for (const TPenInsertedRun& run : runs)
    if (run.kind == kSkipTypeRef) {
      labelStart = run.start;
      labelLength = run.length;
      break;
    }
  const float left = text->fDestRect.left;
  for (int32_t line = firstLine; line <= lastLine; ++line) {
    const TLinePos* rec = text->fLines->Get(line);
    if (rec == nullptr || text->fDestRect.top + static_cast<float>(rec->total - rec->height) > r.bottom) break;
    TTextLineSpan span;
    if (!GetTextLineSpan(*text, line, unitStart, unitEnd, span)) continue;
    THiliteLine verseLine;
    verseLine.start = StoredOf(span.first, runs);
    verseLine.stop = StoredOf(span.last, runs);
    verseLine.markerPos = StoredOf(labelStart, runs);
    verseLine.markerLen = 0;
    for (const TPenInsertedRun& run : runs)
      if (span.last - 1 >= run.start && span.last - 1 < run.start + run.length) verseLine.runKind = run.kind;
    if (verseLine.runKind == kSkipTypeRef) verseLine.runKind = 1;
    verseLine.top = span.top;
    verseLine.bottom = span.contentsBottom;
    verseLine.baseline = span.baseline;
    verseLine.leading = span.leading;
    auto pixel = [&](int32_t display) { return left + TextLinePixel(*text, line, unitStart + display); };
    DrawVerseLineHilites(render, *gColorHilite, set, moduleName, entry, verseLine, hideWords, hideVerses,
                         [&](const TLineHilite& item, float& l, float& rr) {
                           if (item.wholeVerse && item.pass == 3 && labelLength > 0) {
                             l = pixel(labelStart);
                             rr = pixel(labelStart + labelLength);
                           } else if (item.wholeVerse) {
                             l = pixel(span.first);
                             rr = pixel(span.last);
                           } else {
                             l = pixel(DisplayOf(item.start, runs));
                             rr = pixel(item.stop > item.start ? DisplayOf(item.stop - 1, runs) + 1
                                                               : DisplayOf(item.stop, runs));
                           }
                           if (rr < l) std::swap(l, rr);
                         });
  }
}

void DrawUnitDifferences(TRender& render, TProtoPane* pane, TProtoPane* partner, TMultiText* row, int32_t unit,
                         const BWRect& r) {
  TDiffHiliteArray marks;
  if (!GetPaneUnitDifferences(pane, partner, unit, marks) || marks.Count() == 0) return;
  TText* t = row->Text(1);
  const int32_t k = unit - row->fFirstVerse + 1;
  std::vector<TPenInsertedRun> runs;
  UnitPieces(row, unit, runs);
  // The compared bytes begin after a label in front of the verse.
  int32_t start = UnitStartChar(row, k);
  if (!runs.empty() && runs.front().start == 0 && runs.front().kind == kSkipTypeRef) start += runs.front().length;
  const int32_t end = UnitEndChar(row, k, t->fLength);
  const std::string chars = t->GetText();
  int32_t firstLine = 0, lastLine = 0;
  if (!UnitLinesIn(pane, row, t, unit, r, firstLine, lastLine)) return;
  for (int32_t line = firstLine; line <= lastLine; ++line) {
    TDiffMarkLine markLine;
    if (GetTextDiffMarkLine(*t, line, start, end, markLine))
      DrawVerseDiffMarks(render, marks, 0, markLine, chars, TextDiffPixel(*t, line));
  }
}

// A row item's unit lines as the tool painting reads them.
class TPaneToolLines : public TTextToolLines {
 public:
  TPaneToolLines(TMultiText* row, int32_t item) : TTextToolLines(row->Text(item)), fRow(row), fItem(item) {}
  bool UnitRange(int32_t unit, int32_t& start, int32_t& end) override {
    const int32_t k = unit - fRow->fFirstVerse + 1;
    if (k < 1 || k > fRow->fVerseCount) return false;
    const int32_t offset = ItemOffset(fRow, fItem);
    start = UnitStartChar(fRow, k) - offset;
    end = UnitEndChar(fRow, k, offset + fText->fLength) - offset;
    start = std::max(start, 0);
    end = std::min(end, fText->fLength);
    return start < end;
  }

 private:
  TMultiText* fRow;
  int32_t fItem;
};

}  // namespace

void DrawTextPaneExtras(TPaneText* text, TMultiText* row, TRender* render, int16_t item, int32_t rowIndex,
                        const BWRect& r) {
  TProtoPane* pane = text != nullptr ? text->fPane : nullptr;
  // The marks lie over the row's first text; its other items add nothing.
  if (pane == nullptr || row == nullptr || render == nullptr || pane->fModule == nullptr || item != 1) return;
  TProtoPane* partner = TextDifferencesPartner(pane);
  TProtoVersion* shown = nullptr;
  auto* module = dynamic_cast<TVersion*>(pane->fModule);
  const bool highlights = module != nullptr && GetPaneTextModule(pane, shown) && gColorHilite != nullptr;
  TProtoPaneDoc* hitDoc = pane->GetDoc();
  const bool hitBars = hitDoc != nullptr && hitDoc->ShowsHitsInPane(pane) && hitDoc->IsHitModule(pane->fModule);
  if (partner == nullptr && !highlights && !hitBars) return;
  BWRect clip;
  render->GetClipRectF(clip);
  BWRect area = r;
  if (clip.right > clip.left && clip.bottom > clip.top && !SectRectF(r, clip, area)) return;
  int32_t firstUnit = 0, lastUnit = 0;
  if (!VisibleUnits(row, 1, area, firstUnit, lastUnit)) return;
  render->SaveState();
  const TPaneDisplayRec* display = pane->GetDisplayRec();
  const bool hideWords = display != nullptr && display->hidewordhilite;
  const bool hideVerses = display != nullptr && display->hideversehilite;
  if (highlights) {
    int32_t setIndex = 0;
    gColorHilite->FindCorpus(module->fCorpus, false, setIndex);
    THiliteVerseInfoRec* set = setIndex > 0 ? gColorHilite->GetCorpusInfo(setIndex) : nullptr;
    if (set != nullptr && !(hideWords && hideVerses)) {
      for (int32_t unit = firstUnit; unit <= lastUnit; ++unit) {
        int32_t verse = 0, entry = 0;
        if (!UnitPosition(pane, unit, verse) || !FindVerseHiliteEntry(*set, module, verse, entry)) continue;
        DrawUnitVerseHilites(*render, pane, row, unit, *set, entry, module->GetModuleName(), area, hideWords,
                             hideVerses);
      }
    }
    THilitePenInfoRec* pens = PenSetOf(pane);
    if (pens != nullptr && !hideWords) {
      for (int32_t unit = firstUnit; unit <= lastUnit; ++unit) {
        int32_t position = 0, own = 0, first = 0, second = 0;
        if (!UnitPosition(pane, unit, position) || !FindPenRef(*pens, position, module, false, own, first, second))
          continue;
        DrawPenMark(text, render, own, nullptr, item, rowIndex, *pens, unit);
      }
    }
  }
  if (TProtoPaneDoc* doc = pane->GetDoc()) {
    int32_t bars = 0, markers = 0;
    const PointF origin{row->Text(1)->fDestRect.left, row->Text(1)->fDestRect.top};
    for (int32_t unit = firstUnit; unit <= lastUnit; ++unit)
      doc->DrawHitContext(pane, text, bars, markers, origin, unit);
    if (hitBars) {
      DrawMarkedHitBars(*render, pane, row, area);
      DrawMarkedHitMarkers(*render, pane, row, area);
    }
  }
  if (partner != nullptr) {
    for (int32_t unit = firstUnit; unit <= lastUnit; ++unit)
      DrawUnitDifferences(*render, pane, partner, row, unit, area);
  }
  render->RestoreState();
}

void DrawToolPaneExtras(TPaneText* text, TMultiText* row, TRender* render, int16_t item, int32_t rowIndex,
                        const BWRect& r) {
  TProtoPane* pane = text != nullptr ? text->fPane : nullptr;
  if (pane == nullptr || row == nullptr || render == nullptr || gColorHilite == nullptr || pane->fModule == nullptr ||
      !pane->fModule->IsToolModule())
    return;
  const TPaneDisplayRec* display = pane->GetDisplayRec();
  if (display != nullptr && display->hidewordhilite) return;
  int32_t toolIndex = 0;
  const std::string name = pane->fModule->GetModuleName();
  gColorHilite->FindToolInfo(name, false, toolIndex);
  THiliteToolInfoRec* set = toolIndex > 0 ? gColorHilite->GetToolInfo(toolIndex) : nullptr;
  if (set != nullptr) {
    const auto& pending = gColorHilite->fHiliteToolsToUpdate;
    if (std::find(pending.begin(), pending.end(), name) != pending.end()) {
      // The tool may have changed since its highlights were made.
      bool error = false;
      UpdateToolParagraphs(*gColorHilite, dynamic_cast<const THelpsVersion*>(pane->fModule), toolIndex, error);
      set = gColorHilite->GetToolInfo(toolIndex);
    }
  }
  THilitePenInfoRec* pens = PenSetOf(pane);
  if (set == nullptr && pens == nullptr) return;
  BWRect clip;
  render->GetClipRectF(clip);
  BWRect area = r;
  if (clip.right > clip.left && clip.bottom > clip.top && !SectRectF(r, clip, area)) return;
  render->SaveState();
  // Each item is drawn when the group draws it.
  for (int32_t c = std::max<int32_t>(item, 1); c <= std::min<int32_t>(item, row->fTextCount); ++c) {
    int32_t firstUnit = 0, lastUnit = 0;
    if (!VisibleUnits(row, c, area, firstUnit, lastUnit)) continue;
    TText* t = row->Text(c);
    TPaneToolLines lines(row, c);
    for (int32_t unit = firstUnit; unit <= lastUnit; ++unit) {
      int32_t entry = 0;
      const int32_t paragraph = ToolEntryOfUnit(pane, unit);
      int32_t start = 0, end = 0;
      if (set != nullptr && set->FindParagraph(paragraph, entry) && lines.UnitRange(unit, start, end)) {
        for (int32_t line = std::max(t->LineOfChar(start), 1); line <= t->fLineCount; ++line) {
          const TLinePos* rec = t->fLines->Get(line);
          if (rec == nullptr || t->LineStart(line) >= end) break;
          const float top = t->fDestRect.top + static_cast<float>(rec->total - rec->height);
          if (top > area.bottom) break;
          if (top + static_cast<float>(rec->height) < area.top) continue;
          DrawToolLineHilites(*render, *gColorHilite, *set, entry, unit, 0, lines, line, start);
        }
      }
      int32_t own = 0, first = 0, second = 0;
      if (pens != nullptr && FindPenRef(*pens, paragraph, pane->fModule, false, own, first, second))
        DrawPenMark(text, render, own, nullptr, item, rowIndex, *pens, unit);
    }
  }
  render->RestoreState();
}

std::unique_ptr<TPenPaneText> MakePaneTextPenLookups(TPaneText* text) {
  return std::make_unique<TPaneTextPenElements>(text);
}

// ---- the eraser ----

void EraseAtPoint(const PointF& p, TPaneText* text, bool forward, bool firstStep) {
  TProtoPane* pane = text != nullptr ? text->fPane : nullptr;
  if (pane == nullptr || pane->fModule == nullptr || gColorHilite == nullptr) return;
  const TPanePosition origin{text->fFixedVerse, text->fFixedOffset};
  const TPanePosition moving = forward ? TPanePosition{text->fSelEndVerse, text->fSelEndOffset}
                                       : TPanePosition{text->fSelStartVerse, text->fSelStartOffset};
  auto addToEraseEntry = [text](int32_t unit) {
    if (text->fEraseEntry == nullptr)
      text->HandleCommandCharAt('-', unit);
    else
      text->fEraseEntry->SetCurrentUnit(unit);
  };
  THiliteToolInfoRec* toolSet = nullptr;
  THiliteVerseInfoRec* verseSet = nullptr;
  int32_t run = 0, entry = 0;
  if (FindHiliteNearSelection(pane, origin, moving, toolSet, verseSet, run, entry, forward)) {
    addToEraseEntry(moving.unit);
    const bool tool = pane->fModule->IsToolModule();
    int32_t f = 0, l = 0, style = 0, d = moving.offset;
    if (tool && toolSet != nullptr) {
      f = toolSet->fToolHiliteInfo.GetStartChar(run);
      l = toolSet->fToolHiliteInfo.GetStopChar(run);
      style = toolSet->fToolHiliteInfo.GetAbsStyleNum(run);
      toolSet->DeleteHilite(entry, run);
    } else if (verseSet != nullptr) {
      int32_t textIndex = 0;
      verseSet->fVerseHiliteInfo.GetHilite(run, textIndex, f, l, style);
      verseSet->DeleteHilite(entry, run);
      TMultiText* row = text->Row(RowOfUnit(text, moving.unit));
      if (row != nullptr) d -= CountInsertedBefore(d, moving.unit, *row);
    } else {
      return;
    }
    const int32_t unit = moving.unit;
    auto apply = [&](int32_t from, int32_t to) {
      if (tool) {
        pane->ApplyToolHilite(static_cast<int16_t>(style), pane, unit, unit, from, to, false);
      } else {
        bool done = false;
        pane->ApplyHilite(static_cast<int16_t>(style), unit, unit, from, to, 0, 0, done);
      }
    };
    const int32_t gap = tool ? 2 : 1;
    if (forward) {
      if (d < l) apply(d, l);
      if (firstStep && d - f > 2 && f < d - 1) apply(f, d - gap);
    } else {
      if (f < d) apply(f, d);
      if (firstStep && l - d > 2 && d + 1 < l) apply(d + gap, l);
    }
  } else {
    int32_t mark = 0, part = 0;
    THilitePenInfoRec* set = nullptr;
    if (FindPenMarkAt(p, text, mark, part, set)) {
      int32_t first = 0, second = 0, position = 0;
      set->fPenRefs.GetPairAt(mark, first, second);
      GetPenRefPosition(pane->fModule, false, first, second, position);
      const int32_t unit = UnitOfPosition(text, position);
      if (unit != 0) addToEraseEntry(unit);
      DeletePenMark(*set, mark, part);
    }
  }
  text->fPrevSelStart = {text->fSelStartVerse, text->fSelStartOffset};
  text->fPrevSelEnd = {text->fSelEndVerse, text->fSelEndOffset};
}

// ---- start-up ----

namespace {

void EraseHook(TPaneText* text, const PointF& p) {
  const bool forward = ComparePanePositions(TPanePosition{text->fFixedVerse, text->fFixedOffset},
                                            TPanePosition{text->fSelEndVerse, text->fSelEndOffset});
  EraseAtPoint(p, text, forward, text->fFirstEraseStep);
}

int32_t WordHiliteHook(TPaneText* text, int16_t style, bool forward, bool toolModule) {
  TProtoPane* pane = text->fPane;
  if (toolModule) {
    pane->ApplyToolHilite(style, pane, text->fSelStartVerse, text->fSelEndVerse, text->fSelStartOffset,
                          text->fSelEndOffset, true);
    return forward ? text->fSelEndVerse : text->fSelStartVerse;
  }
  int32_t endUnit = 0;
  ApplyWordHilite(style, pane, nullptr, endUnit, forward, false);
  return endUnit;
}

void TrimHook(TPaneText* text, int32_t unit, bool toolModule, bool before, bool after) {
  if (text->fPane != nullptr) TrimHiliteEntries(unit, text->fPane, toolModule, before, after);
}

bool PenMarkAtCharHook(TProtoPane* pane, int32_t unit, int32_t start, int32_t stop) {
  int32_t part = 0, mark = 0;
  THilitePenInfoRec* set = nullptr;
  return FindPenMarkAtChar(pane, unit, start, part, mark, set, stop);
}

// The overlay that shows a stroke while it is drawn, over the pane's text.
class TPanePenHost : public TPenOverlayHost {
 public:
  TPanePenHost(TProtoPaneView* view, TPaneText* text) : fView(view), fText(text) {}
  ~TPanePenHost() override { RemoveOverlay(); }
  TPenHiliteOverlayControl* ShowOverlay(bool, bool convert) override {
    RemoveOverlay();
    fOverlay = new TPenHiliteOverlayControl(fView, kPenOverlayItem);  // the view lists it as a child
    const BWRect& r = fText->fBounds;
    fOverlay->SetFrame(Rect{static_cast<int16_t>(RoundSingleToInt(r.top)), static_cast<int16_t>(RoundSingleToInt(r.left)),
                            static_cast<int16_t>(RoundSingleToInt(r.bottom)),
                            static_cast<int16_t>(RoundSingleToInt(r.right))});
    fOverlay->SetNotificationView(fView, convert);
    return fOverlay;
  }
  void RemoveOverlay() override {
    delete fOverlay;
    fOverlay = nullptr;
  }

 private:
  TProtoPaneView* fView;
  TPaneText* fText;
  TPenHiliteOverlayControl* fOverlay = nullptr;
};

// What one stroke over a pane holds: the look-ups of its text, the overlay
// and the record maker. Made before the tracker that uses them.
struct TPanePenParts {
  TPanePenParts(TProtoPaneView* view, TPaneText* text)
      : elements(text), host(view, text) {
    TProtoPane* pane = text->fPane;
    TProtoRefList* list = nullptr;
    pane->GetRefList(list);
    target = std::make_unique<TPenTextTarget>(elements, pane->fModule, false, pane->GetDoc(), text, list);
  }
  TPaneTextPenElements elements;
  TPanePenHost host;
  std::unique_ptr<TPenTextTarget> target;
};

// A pen stroke over a pane's text; the record it makes is placed through the
// same look-ups that draw it, so a mark lies where it was drawn.
class TPanePenStroke : private TPanePenParts, public TPenHilite {
 public:
  TPanePenStroke(TProtoPaneView* view, TPaneText* text)
      : TPanePenParts(view, text), TPenHilite(&host, target.get(), false) {
    target->SetTracker(this);
  }
  std::string ClassName() const override { return "TPanePenStroke"; }
};

TPenHilite* MakePanePen(TProtoPaneView* view, PointF) {
  TProtoPane* pane = view != nullptr ? view->GetPane() : nullptr;
  auto* text = pane != nullptr ? dynamic_cast<TPaneText*>(pane->GetPaneText()) : nullptr;
  if (text == nullptr || pane->fModule == nullptr || pane->fModule->IsUserModule()) return nullptr;
  return new TPanePenStroke(view, text);
}

}  // namespace

void InstallPaneHighlightHooks() {
  gPaneMakePenHook = MakePanePen;
  gPaneTextHiliteHooks.drawVerseExtras = DrawTextPaneExtras;
  gPaneTextHiliteHooks.drawToolExtras = DrawToolPaneExtras;
  gPaneTextHiliteHooks.erasePenMarks = ErasePenMarksInRange;
  gPaneTextHiliteHooks.eraseAt = EraseHook;
  gPaneTextHiliteHooks.applyWordHilite = WordHiliteHook;
  gPaneTextHiliteHooks.trimHiliteEntries = TrimHook;
  gPenMarkAtCharProc = PenMarkAtCharHook;
}
