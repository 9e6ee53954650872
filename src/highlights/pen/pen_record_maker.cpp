#include "highlights/pen/pen_record_maker.h"

#include <algorithm>
#include <cmath>

#include "foundation/debug_log.h"
#include "foundation/text_sizes_colours.h"
#include "framework/documents/document.h"
#include "framework/modules/proto_module.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "highlights/pen/pen_overlay_strokes.h"
#include "highlights/pen/pen_records.h"
#include "framework/documents/undo.h"
#include "highlights/pen/pen_tracker.h"
#include "highlights/undo/hilite_undo.h"
#include "settings/records/highlight_records.h"

namespace {

// A tool pane with the offset flag files paragraphs this far up.
constexpr int32_t kToolRefOffset = 32767;
// The near radius of a record end, in scale units.
constexpr double kPenEndRadius = 8;

int32_t RoundHalf(double v) { return RoundSingleToInt(v); }

double Distance(const PointF& a, const PointF& b) { return std::hypot(a.h - b.h, a.v - b.v); }

}  // namespace

int32_t PenDisplayToStored(int32_t position, const TPenUnitPosition& pos) {
  int32_t stored = position;
  for (const TPenInsertedRun& run : pos.runs) {
    if (run.start >= position) break;
    stored -= std::min(run.length, position - run.start);
  }
  return stored;
}

int32_t PenStoredToDisplay(int32_t position, const TPenUnitPosition& pos) {
  int32_t display = position;
  for (const TPenInsertedRun& run : pos.runs)
    if (run.start <= display) display += run.length;
  return display;
}

int16_t PenRunKindAt(int32_t position, const TPenUnitPosition& pos) {
  for (const TPenInsertedRun& run : pos.runs)
    if (run.start <= position && position < run.start + run.length) return run.kind;
  return 0;
}

void GetPenTextScale(TPenPaneText& text, int32_t element, double& scale, float& top) {
  int32_t size = 12;
  GetFontSizeForStep(text.TextSizeStep(), size);
  scale = size / 12.0;
  top = text.ElementBounds(element).top;
}

void GetUnitTextPosition(int32_t unit, TPenPaneText& text, bool tool, TPenUnitPosition& pos) {
  pos.runs.clear();
  if (!tool) text.GetUnitRuns(unit, pos.runs);
}

PointF PenBasePoint(TPenPaneText& text, int32_t element, int32_t charIndex) {
  const BWRect bounds = text.ElementBounds(element);
  const PointF p = text.CharToPoint(element, charIndex);
  const TLinePos line = text.GetLine(element, text.LineOfChar(element, charIndex));
  PointF base;
  base.h = text.IsRightToLeft(element) ? bounds.right - p.h : p.h;
  base.v = static_cast<float>(RoundHalf(p.v)) + bounds.top + static_cast<float>(line.theAscent - line.height);
  return base;
}

PointF PenEndToPoint(TPenPaneText& text, int32_t element, int32_t unitStart, const TPenUnitPosition& pos,
                     int32_t& charIndex, double scale, float vOffset, float hOffset, PointF& base) {
  int32_t display = PenStoredToDisplay(charIndex - unitStart, pos) + unitStart;
  if (display < 0) {
    // Leading display material that runs unbroken from 0 is counted in.
    int32_t reach = 0;
    for (const TPenInsertedRun& run : pos.runs) {
      if (run.start != reach) break;
      reach += run.length;
      if (run.kind == 1) break;
    }
    display += reach;
  }
  charIndex = display;
  base = PenBasePoint(text, element, display);
  PointF p;
  p.h = base.h + static_cast<float>(scale * hOffset);
  p.v = base.v + static_cast<float>(scale * vOffset);
  return p;
}

namespace {

THilitePenInfoRec* FindPenGroup(TColorHilite& hilite, const std::string& moduleName, const bool* tool) {
  for (int32_t n = 1; n <= hilite.GetNumPenInfos(); ++n) {
    THilitePenInfoRec* candidate = hilite.GetPenInfoRec(n);
    if (candidate->fPenHeader.moduleName != moduleName) continue;
    if (tool == nullptr || (candidate->fPenHeader.groupFlag != 0) == *tool) return candidate;
  }
  return nullptr;
}

}  // namespace

bool FindPenHiliteFileEntry(TColorHilite& hilite, const std::string& moduleName, THilitePenInfoRec*& rec) {
  rec = FindPenGroup(hilite, moduleName, nullptr);
  return rec != nullptr;
}

bool FindPenInfoForModule(TColorHilite& hilite, const std::string& moduleName, bool tool, THilitePenInfoRec*& rec) {
  rec = hilite.fHasPenHiliting ? FindPenGroup(hilite, moduleName, &tool) : nullptr;
  return rec != nullptr;
}

TPenTextTarget::TPenTextTarget(TPenPaneText& text, const TProtoModule* module, bool offset, TDocument* document,
                               THiliteUndoPane* undoPane, const TProtoRefList* refList)
    : fText(text), fModule(module), fOffset(offset), fDocument(document), fUndoPane(undoPane), fRefList(refList) {}

TPenTextTarget::~TPenTextTarget() = default;

bool TPenTextTarget::CharAtPoint(const Point& point, int32_t& element, int32_t& charIndex) {
  const PointF p{static_cast<float>(point.h), static_cast<float>(point.v)};
  if (!fText.ElementAt(p, element)) return false;
  charIndex = fText.PointToChar(element, p);
  return true;
}

void TPenTextTarget::LineOfChar(int32_t element, int32_t charIndex, int32_t& line, int16_t& ascent) {
  line = fText.LineOfChar(element, charIndex);
  ascent = static_cast<int16_t>(fText.GetLine(element, line).theAscent);
}

Rect TPenTextTarget::CharBox(int32_t element, int32_t charIndex) { return fText.CharBox(element, charIndex); }

int16_t TPenTextTarget::MakePenShape(int16_t type, int32_t& unit, double shapeParam, const Point& first,
                                     const Point& second) {
  fLastUndo = nullptr;
  if (type == kPenShapeBracket) return MakeBracketRecord(shapeParam, first, second, unit);
  return MakePenRecord(type, shapeParam, first, second, unit);
}

bool TPenTextTarget::Locate(TPenEnd& end) {
  if (!fText.ElementAt(end.point, end.element)) return false;
  end.charIndex = fText.PointToChar(end.element, end.point);
  end.unit = fText.CharToUnit(end.element, end.charIndex);
  end.position = fText.UnitPosition(end.unit);
  return true;
}

void TPenTextTarget::Retake(TPenEnd& end) {
  const int32_t c = fText.PointToChar(end.element, end.point);
  if (c == end.charIndex) return;
  end.charIndex = c;
  const int32_t unit = fText.CharToUnit(end.element, c);
  end.position += unit - end.unit;
  end.unit = unit;
}

void TPenTextTarget::MakePenUndo(int32_t unit) {
  auto undo = std::make_unique<TPenHiliteUndo>(fDocument, fUndoPane, fRefList, fModule, fOffset, '!', unit);
  TPenHiliteUndo* entry = undo.get();
  if (fDocument != nullptr)
    fDocument->AddUndo(undo.release());
  else
    fLooseUndos.push_back(std::move(undo));
  entry->SetUndoKind('!');
  entry->SaveState();
  if (fTracker != nullptr) fTracker->SetPenUndo(entry);
  fLastUndo = entry;
}

void TPenTextTarget::WithdrawPenShape() {
  TPenHiliteUndo* entry = fLastUndo;
  fLastUndo = nullptr;
  if (entry == nullptr) return;
  entry->CaptureState(true);
  entry->Undo();  // the unit's records as they were before the shape
  if (fTracker != nullptr) fTracker->SetPenUndo(nullptr);
  if (entry->fHistory != nullptr) {
    entry->fHistory->DiscardNewest(entry);
    return;
  }
  for (auto it = fLooseUndos.begin(); it != fLooseUndos.end(); ++it) {
    if (it->get() != entry) continue;
    fLooseUndos.erase(it);
    break;
  }
}

int16_t TPenTextTarget::MakePenRecord(int16_t type, double x, const Point& first, const Point& second,
                                      int32_t& unit) {
  TPenEnd end, start;
  end.point = {static_cast<float>(first.h), static_cast<float>(first.v)};
  start.point = {static_cast<float>(second.h), static_cast<float>(second.v)};
  if (!Locate(end) || !Locate(start)) return kPenShapeNotRecognised;

  const bool lineLike = type == kPenShapeLine || type == kPenShapeCurve;
  const bool apart = start.element != end.element ||
                     fText.LineOfChar(start.element, start.charIndex) != fText.LineOfChar(end.element, end.charIndex);
  if (lineLike && apart) {
    // An end drawn at the edge of its line hangs from the neighbouring line.
    const int32_t startLine = fText.LineOfChar(start.element, start.charIndex);
    const TLinePos s = fText.GetLine(start.element, startLine);
    const float startBottom = fText.ElementBounds(start.element).top + static_cast<float>(s.total);
    if (startLine > 1 && start.point.v < startBottom - s.height + RoundHalf(s.theAscent / 4.0)) {
      start.point.v -= static_cast<float>(s.height - s.theAscent);
      Retake(start);
    }
    const int32_t endLine = fText.LineOfChar(end.element, end.charIndex);
    const TLinePos e = fText.GetLine(end.element, endLine);
    const float endBottom = fText.ElementBounds(end.element).top + static_cast<float>(e.total);
    if (endLine < fText.LineCount(end.element) &&
        end.point.v >= endBottom - RoundHalf((e.height - e.theAscent) / 2.0)) {
      end.point.v += static_cast<float>(e.height - e.theAscent);
      Retake(end);
    }
  }

  if (end.position - start.position > kMaxPenUnitSpan) return kPenSpansTooManyUnits;
  if (start.element == end.element && start.charIndex == end.charIndex)
    return Distance(start.point, end.point) <= 20 ? kPenOnOneCharNear : kPenOnOneCharFar;

  if ((type == kPenShapeBox || type == kPenShapeEllipse) && start.unit != end.unit) {
    // A box or ellipse belongs to one unit: the one that holds more of it.
    int32_t startFirst = 0, startLast = 0, endFirst = 0, endLast = 0;
    fText.UnitTextRange(start.element, start.unit, startFirst, startLast);
    fText.UnitTextRange(end.element, end.unit, endFirst, endLast);
    if (end.charIndex - (endFirst + 1) > startLast - start.charIndex) {
      start.position = end.position;
      start.element = end.element;
      start.unit = end.unit;
      start.charIndex = endFirst + 1;
    } else {
      end.position = start.position;
      end.element = start.element;
      end.unit = start.unit;
      end.charIndex = startLast;
    }
  }

  // Refused before the undo entry is made, so that no empty step is left in the history.
  if (InInsertedText(start) || InInsertedText(end)) return kPenEndInInsertedText;
  MakePenUndo(start.unit);
  unit = start.unit;
  TPenHiliteData data;
  return FillPenRecord(type, x, start, end, data) ? 0 : kPenEndInInsertedText;
}

int16_t TPenTextTarget::MakeBracketRecord(double x, const Point& first, const Point& second, int32_t& unit) {
  TPenEnd end;
  end.point = {static_cast<float>(first.h), static_cast<float>(first.v)};
  if (!Locate(end)) return kPenShapeNotRecognised;
  TPenEnd start = end;
  start.point = {static_cast<float>(second.h), static_cast<float>(second.v)};
  if (InInsertedText(end)) return kPenEndInInsertedText;
  MakePenUndo(end.unit);
  unit = end.unit;
  TPenHiliteData data;
  return FillPenRecord(kPenShapeBracket, x, start, end, data) ? 0 : kPenEndInInsertedText;
}

bool TPenTextTarget::InInsertedText(const TPenEnd& end) {
  int32_t unitStart = 0, unitEnd = 0;
  fText.UnitTextRange(end.element, end.unit, unitStart, unitEnd);
  TPenUnitPosition pos;
  GetUnitTextPosition(end.unit, fText, fModule != nullptr && fModule->IsToolModule(), pos);
  return PenRunKindAt(end.charIndex - unitStart, pos) >= 2;
}

bool TPenTextTarget::FillPenRecord(int16_t type, double x, TPenEnd start, TPenEnd end, TPenHiliteData& data) {
  const bool tool = fModule != nullptr && fModule->IsToolModule();
  double scale = 1;
  float top = 0;
  GetPenTextScale(fText, start.element, scale, top);

  PointF bases[2];
  TPenEnd* ends[2] = {&start, &end};
  for (int i = 0; i < 2; ++i) {
    TPenEnd& e = *ends[i];
    bases[i] = PenBasePoint(fText, e.element, e.charIndex);
    int32_t unitStart = 0, unitEnd = 0;
    fText.UnitTextRange(e.element, e.unit, unitStart, unitEnd);
    const int32_t relative = e.charIndex - unitStart;
    TPenUnitPosition pos;
    GetUnitTextPosition(e.unit, fText, tool, pos);
    if (PenRunKindAt(relative, pos) >= 2) return false;
    e.charIndex = PenDisplayToStored(relative, pos);
  }

  data = TPenHiliteData();
  data.hiliteType = type;
  const TPenSettings pen = CurrentPenSettings();
  data.penColorIndex = pen.colorCode;
  data.penSizeIndex = pen.size;
  data.color = pen.color;
  data.startChar = start.charIndex;
  data.endChar = end.charIndex;
  data.deltaRef = end.position - start.position;
  auto offsetOf = [scale](float point, float base) {
    return static_cast<float>((RoundHalf(point) - RoundHalf(base)) / scale);
  };
  data.startVOffset = offsetOf(start.point.v, bases[0].v);
  data.endVOffset = offsetOf(end.point.v, bases[1].v);
  data.startHOffset = offsetOf(start.point.h, bases[0].h);
  data.endHOffset = offsetOf(end.point.h, bases[1].h);
  data.normalRatio = static_cast<float>(type == kPenShapeBox || type == kPenShapeEllipse ? x : x / scale);

  if (gColorHilite != nullptr && fModule != nullptr) {
    gColorHilite->fHasPenHiliting = true;
    if (THilitePenInfoRec* rec = GetPenHiliteInfo(*gColorHilite, fModule))
      StorePenRecord(*rec, fModule, fOffset, start.position, data);
  }
  return true;
}

int32_t TPenTextTarget::EntryPosition(int32_t first, int32_t second) const {
  int32_t position = 0;
  GetPenRefPosition(fModule, false, first, second, position);
  if (fOffset && fModule != nullptr && fModule->IsToolModule()) position -= kToolRefOffset;
  return position;
}

bool TPenTextTarget::FindPenEndNear(const PointF& point, TPenEndHit& hit) {
  if (gColorHilite == nullptr || fModule == nullptr) return false;
  int32_t element = 0;
  if (!fText.ElementAt(point, element)) return false;
  const int32_t unit = fText.CharToUnit(element, fText.PointToChar(element, point));
  const int32_t position = fText.UnitPosition(unit);
  const bool tool = fModule->IsToolModule();
  THilitePenInfoRec* rec = nullptr;
  if (!FindPenInfoForModule(*gColorHilite, fModule->GetModuleName(), tool, rec)) return false;
  std::vector<int32_t> records, entries;
  if (!CollectUnitPenRecords(*rec, position, fModule, fOffset, records, entries)) return false;

  double scale = 1;
  float top = 0;
  GetPenTextScale(fText, element, scale, top);
  const double radius = kPenEndRadius * scale;
  int32_t unitStart = 0, unitEnd = 0;
  fText.UnitTextRange(element, unit, unitStart, unitEnd);
  TPenUnitPosition pos;
  GetUnitTextPosition(unit, fText, tool, pos);
  int32_t ownEntry = 0, first = 0, second = 0;
  const bool hasOwn = FindPenRef(*rec, position, fModule, fOffset, ownEntry, first, second);

  for (size_t i = 0; i < records.size(); ++i) {
    TPenHiliteData data;
    rec->fPenHiliteInfo.GetPenHilite(records[i], data);
    if (data.hiliteType != kPenShapeLine && data.hiliteType != kPenShapeCurve) continue;
    const bool startsHere = hasOwn && entries[i] == ownEntry;
    const bool endsHere = !startsHere || data.deltaRef == 0;
    for (int side = 0; side < 2; ++side) {
      const bool atEnd = side == 1;
      if (atEnd ? !endsHere : !startsHere) continue;
      int32_t c = (atEnd ? data.endChar : data.startChar) + unitStart;
      PointF base;
      const PointF p = PenEndToPoint(fText, element, unitStart, pos, c, scale,
                                     atEnd ? data.endVOffset : data.startVOffset,
                                     atEnd ? data.endHOffset : data.startHOffset, base);
      if (Distance(p, point) < radius) {
        hit.rec = rec;
        hit.entry = entries[i];
        hit.record = records[i];
        hit.atEnd = atEnd;
        hit.point = p;
        hit.scale = scale;
        return true;
      }
    }
  }
  return false;
}

bool TPenTextTarget::AttachPenArrow(const TPenStroke& stroke, const TPenCornerList& corners, bool makeUndo,
                                    int16_t& error, int32_t& unit) {
  error = 0;
  for (int k = 1; k <= corners.count; ++k) {
    const Point& corner = corners.corners[k - 1].point;
    TPenEndHit hit;
    if (!FindPenEndNear({static_cast<float>(corner.h), static_cast<float>(corner.v)}, hit)) continue;
    int32_t first = 0, second = 0;
    hit.rec->fPenRefs.GetPairAt(hit.entry, first, second);
    unit = fText.PositionUnit(EntryPosition(first, second));
    if (makeUndo) MakePenUndo(unit);

    const TPenArrowMeasures measures = PenArrowOpening(stroke, corners, k);
    auto tipLength = [&hit](const Point& tip) {
      const int32_t h = RoundHalf((tip.h - hit.point.h) / hit.scale);
      const int32_t v = RoundHalf((tip.v - hit.point.v) / hit.scale);
      return std::hypot(static_cast<double>(h), static_cast<double>(v));
    };
    TPenHiliteData data;
    hit.rec->fPenHiliteInfo.GetPenHilite(hit.record, data);
    const int16_t arrowType = corners.count == 1 ? 1 : 2;
    TPenArrow& arrow = hit.atEnd ? data.endArrow : data.startArrow;
    (hit.atEnd ? data.endArrowType : data.startArrowType) = arrowType;
    arrow.angle = static_cast<float>(measures.opening);
    arrow.length = static_cast<float>((tipLength(measures.tip1) + tipLength(measures.tip2)) / 2);
    hit.rec->fPenHiliteInfo.SetPenHilite(data, hit.record);
    // A changed record makes its entry newer, so that a merge keeps the change.
    hit.rec->fPenTimeStamps.Put(GetAbsoluteTime(), hit.entry);
    return true;
  }
  return false;
}
