#include "panes/diagram/diagram_objects.h"

#include <algorithm>

#include "foundation/text_sizes_colours.h"
#include "panes/diagram/diagram_records.h"
#include "panes/diagram/diagram_viewer.h"
#include "panes/graphic/graphic_pane.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/drawing/path.h"

TDiagramDocumentServices gDiagramDocumentServices;
TDiagramPaneServices gDiagramPaneServices;

// ---- the common object ----------------------------------------------------------------

TDiagramObject::TDiagramObject() = default;
TDiagramObject::~TDiagramObject() = default;

void TDiagramObject::Init(TDocument* document, TGraphicPane* pane, TProtoDiagramViewer* viewer,
                          const TObjectInfoRec& info, bool buildNow) {
  fDocument = document;
  fPane = pane;
  fViewer = viewer;
  fObjectNumber = 0;
  if (document != nullptr && gDiagramDocumentServices.newObjectNumber != nullptr)
    fObjectNumber = gDiagramDocumentServices.newObjectNumber(document);
  fTypeCode = info.fTypeCode;
  fDividerPos = info.fDividerPos;
  fRect = info.fRect;
  fStyle = info.fStyle;
  fColorCode = info.fColorCode;
  fSlanted = info.fSlanted;
  fVertical = info.fVertical;
  fArrowhead = info.fArrowhead;
  fReversedH = info.fReversedH;
  fDashed = info.fDashed;
  fReversedV = info.fReversedV;
  fBold = info.fBold;
  fSelected = false;
  // A negative divider means the middle, except for modifiers, where it is
  // a signed offset of the foot.
  if (fTypeCode != kModifierObject && fDividerPos < 0)
    fDividerPos = static_cast<int16_t>((int32_t{fRect.right} - fRect.left) / 2);
  SetColorFromCode();
  fHitPath = std::make_unique<TPath>();
  fHitPathCurrent = false;
  if (buildNow) Invalidate();
}

void TDiagramObject::GetInfo(TObjectInfoRec& info) const {
  info.SetDefaults();
  info.fTypeCode = fTypeCode;
  info.fDividerPos = fDividerPos;
  info.fRect = fRect;
  info.fStyle = fStyle;
  info.fColorCode = fColorCode;
  info.fSlanted = fSlanted;
  info.fVertical = fVertical;
  info.fArrowhead = fArrowhead;
  info.fReversedH = fReversedH;
  info.fDashed = fDashed;
  info.fReversedV = fReversedV;
  info.fBold = fBold;
}

void TDiagramObject::SetColorFromCode() { GetColorCodeRGB(fColorCode, fColor); }

float TDiagramObject::HostZoom() const {
  if (fPane != nullptr) return fPane->fZoomFactor;
  if (fViewer != nullptr) return fViewer->fZoom;
  if (fDocument != nullptr && gDiagramDocumentServices.zoom != nullptr) return gDiagramDocumentServices.zoom(fDocument);
  return 1.0f;
}

void TDiagramObject::HostScrollOffset(int32_t& h, int32_t& v) const {
  h = 0;
  v = 0;
  if (fDocument != nullptr && fPane == nullptr) {
    if (gDiagramDocumentServices.scrollOffset != nullptr) gDiagramDocumentServices.scrollOffset(fDocument, h, v);
  } else if (fViewer != nullptr) {
    fViewer->GetScrollOffsets(h, v);
  }
}

void TDiagramObject::Invalidate() {
  fHitPathCurrent = false;
  int32_t divider = 0;
  Rect d;
  int32_t h = 0, v = 0;
  HostScrollOffset(h, v);
  GetDrawRect(h, v, divider, d, Point{});
  auto grow = [](int32_t x) { return static_cast<int16_t>(std::clamp(x, -32768, 32767)); };
  Rect area{grow(d.top - kInvalidateMargin), grow(d.left - kInvalidateMargin), grow(d.bottom + kInvalidateMargin),
            grow(d.right + kInvalidateMargin)};
  if (fDocument != nullptr && gDiagramDocumentServices.invalViewRect != nullptr)
    gDiagramDocumentServices.invalViewRect(fDocument, area);
  else if (fPane != nullptr && gDiagramPaneServices.invalViewRect != nullptr)
    gDiagramPaneServices.invalViewRect(fPane, area);
}

bool TDiagramObject::HitPathContains(Point p) const {
  if (fHitPath == nullptr || !fHitPath->HasGeometry()) return false;
  const float h = p.h, v = p.v;
  // Most objects are far from the point: their bounds answer first.
  if (h < fHitBounds.left - 0.01f || h > fHitBounds.right + 0.01f || v < fHitBounds.top - 0.01f ||
      v > fHitBounds.bottom + 0.01f)
    return false;
  if (fHitPath->ContainsPoint(PointF{h, v})) return true;
  // The outline belongs to the region: a point on an edge hits.
  for (const std::vector<PointF>& figure : fHitPath->Shape().Flatten()) {
    for (size_t i = 0; i < figure.size(); ++i) {
      const PointF& a = figure[i];
      const PointF& b = figure[(i + 1) % figure.size()];
      const float minH = std::min(a.h, b.h), maxH = std::max(a.h, b.h);
      const float minV = std::min(a.v, b.v), maxV = std::max(a.v, b.v);
      if (h < minH - 0.01f || h > maxH + 0.01f || v < minV - 0.01f || v > maxV + 0.01f) continue;
      const float cross = (b.h - a.h) * (v - a.v) - (b.v - a.v) * (h - a.h);
      const float length = std::abs(b.h - a.h) + std::abs(b.v - a.v);
      if (std::abs(cross) <= 0.01f * std::max(length, 1.0f)) return true;
    }
  }
  return false;
}

// ---- text objects ---------------------------------------------------------------------

void TTextObject::SetFromInfo(const TTextObjectInfoRec& info) {
  fLanguageCode = info.fLanguageCode;
  fColorCode = info.fColorCode;
  fFontName = info.fFontName;
  fFontSize = info.fFontSize;
  fFontStyle = info.fFontStyle;
  fCategory = info.fCategory;
  fLinkNumber = info.fLinkNumber;
  fLemma = info.fLemma;
  fParsing = info.fParsing;
  fText = info.fText;
  fGloss = info.fGloss;
  fUnicode = info.fUnicode;
  SetColorFromCode();
}

void TTextObject::GetTextInfo(TTextObjectInfoRec& info) const {
  info.fLanguageCode = fLanguageCode;
  info.fColorCode = fColorCode;
  info.fFontSize = fFontSize;
  info.fFontStyle = fFontStyle;
  info.fCategory = fCategory;
  info.fUnicode = fUnicode;
  info.fLinkNumber = fLinkNumber;
  info.fFontName = fFontName;
  info.fLemma = fLemma;
  info.fParsing = fParsing;
  info.fText = fText;
  info.fGloss = fGloss;
}

// ---- lists and groups -----------------------------------------------------------------

TObjectList::TObjectList(TDocument* document, TGraphicPane* pane, TProtoDiagramViewer* viewer,
                         int16_t horizontalOffset)
    : fHorizontalOffset(horizontalOffset), fDocument(document), fPane(pane), fViewer(viewer) {}

TGroupObject::~TGroupObject() {
  if (fFirstList != nullptr) fFirstList->FreeObjects();
  if (fSecondList != nullptr) fSecondList->FreeObjects();
}

void TGroupObject::Init(TDocument* document, TGraphicPane* pane, TProtoDiagramViewer* viewer,
                        const TObjectInfoRec& info, int16_t horizontalOffset, bool buildNow) {
  fFirstList = std::make_unique<TObjectList>(document, pane, viewer, horizontalOffset);
  fSecondList = std::make_unique<TObjectList>(document, pane, viewer, horizontalOffset);
  TDiagramObject::Init(document, pane, viewer, info, buildNow);
}

void TGroupObject::Invalidate() {
  TDiagramObject::Invalidate();
  for (TObjectList* list : {fFirstList.get(), fSecondList.get()}) {
    if (list == nullptr) continue;
    for (int32_t i = 1; i <= list->Count(); ++i) GetDiagramObject(list->fObjects, i)->Invalidate();
  }
}

void TGroupObject::MarkPathStale() {
  fHitPathCurrent = false;
  if (fFirstList != nullptr) InvalidateObjectPaths(*fFirstList);
  if (fSecondList != nullptr) InvalidateObjectPaths(*fSecondList);
}

void TGroupObject::FitToChildren() {
  const TDiagramObject* first = nullptr;
  if (fFirstList != nullptr && fFirstList->Count() > 0)
    first = GetDiagramObject(fFirstList->fObjects, 1);
  else if (fSecondList != nullptr && fSecondList->Count() > 0)
    first = GetDiagramObject(fSecondList->fObjects, 1);
  Rect r = first != nullptr ? first->fRect : Rect{};
  for (TObjectList* list : {fFirstList.get(), fSecondList.get()}) {
    if (list == nullptr) continue;
    for (int32_t i = 1; i <= list->Count(); ++i) {
      const Rect& c = GetDiagramObject(list->fObjects, i)->fRect;
      r.top = std::min(r.top, c.top);
      r.left = std::min(r.left, c.left);
      r.bottom = std::max(r.bottom, c.bottom);
      r.right = std::max(r.right, c.right);
    }
  }
  r.top = static_cast<int16_t>(std::max(r.top - 1, -32768));
  r.right = static_cast<int16_t>(std::min(r.right + 1, 32767));
  fRect = r;
}

// ---- factory and access ---------------------------------------------------------------

TDiagramObject* CreateDiagramObject(int16_t typeCode) {
  switch (typeCode) {
    case kLineObject:
      return new TLineObject();
    case kBaselineObject:
      return new TBaselineObject();
    case kBaseModifierObject:
      return new TBaseModifierObject();
    case kModifierObject:
      return new TModifierObject();
    case kBranchObject:
      return new TBranchObject();
    case kStandardObject:
      return new TStandardObject();
    case kBracketObject:
      return new TBracketObject();
    case kArcObject:
      return new TArcObject();
    case kEqualsObject:
      return new TEqualsObject();
    case kTextObject:
      return new TTextObject();
    case kBoxObject:
      return new TBoxObject();
    case kGroupObject:
      return new TGroupObject();
    default:
      return nullptr;
  }
}

TDiagramObject* GetDiagramObject(const TDiagramObjectArray& objects, int32_t index) {
  if (index < 1 || index > objects.Count()) return nullptr;
  return objects.Get(index);
}

void InitTextObject(TDiagramObject* object, TDocument* document, TGraphicPane* pane, TProtoDiagramViewer* viewer,
                    bool buildNow, const Rect& r) {
  TObjectInfoRec info;
  info.fTypeCode = kTextObject;
  info.fDividerPos = -1;
  info.fRect = r;
  object->Init(document, pane, viewer, info, buildNow);
}

void InvalidateObjectPaths(TObjectList& list) {
  for (int32_t i = 1; i <= list.Count(); ++i) GetDiagramObject(list.fObjects, i)->MarkPathStale();
}

void RebuildObjectPaths(TObjectList& list) {
  for (int32_t i = 1; i <= list.Count(); ++i) {
    TDiagramObject* object = GetDiagramObject(list.fObjects, i);
    if (!object->fHitPathCurrent) {
      object->RebuildHitPath();
      object->fHitPathCurrent = true;
    }
    if (auto* group = dynamic_cast<TGroupObject*>(object)) {
      RebuildObjectPaths(*group->fFirstList);
      RebuildObjectPaths(*group->fSecondList);
    }
  }
}

// ---- the stored stream ----------------------------------------------------------------

namespace {

int32_t BytesLeft(const TByteBuffer* buffer, int32_t cursor) {
  if (buffer == nullptr || cursor < 0 || cursor > buffer->GetSize()) return 0;
  return buffer->GetSize() - cursor;
}

int16_t NightTextColor(int16_t code) {
  switch (code) {
    case 1:
      return 13;
    case 5:
      return 22;
    case 12:
      return 15;
    default:
      return code;
  }
}

void ReadList(TObjectList& list, TGraphicPane* pane, TProtoDiagramViewer* viewer, TByteBuffer* buffer,
              int32_t& cursor, bool swap, int32_t verticalOffset, int32_t& leastLeft, int32_t& greatestRight,
              bool& error, int32_t depth) {
  if (error) return;
  if (BytesLeft(buffer, cursor) < 4) {
    // An empty stream is an empty list; a group's inner list cut off is damage.
    if (depth > 0) error = true;
    return;
  }
  const int32_t count = buffer->GetInt32(cursor, swap);
  cursor += 4;
  if (count < 0 || count > BytesLeft(buffer, cursor) / kObjectInfoRecSize) {
    error = true;
    return;
  }
  const bool night = pane != nullptr && IsNightMode();
  for (int32_t i = 0; i < count && !error; ++i) {
    if (BytesLeft(buffer, cursor) < kObjectInfoRecSize) {
      error = true;
      return;
    }
    TObjectInfoRec info;
    info.ReadFromBuffer(buffer, cursor, swap);
    const auto top = std::clamp<int64_t>(int64_t{info.fRect.top} + verticalOffset, -32768, 32767);
    const auto bottom = std::clamp<int64_t>(int64_t{info.fRect.bottom} + verticalOffset, -32768, 32767);
    info.fRect.top = static_cast<int16_t>(top);
    info.fRect.bottom = static_cast<int16_t>(bottom);
    leastLeft = std::min<int32_t>(leastLeft, info.fRect.left);
    greatestRight = std::max<int32_t>(greatestRight, info.fRect.right);
    TDiagramObject* object = CreateDiagramObject(info.fTypeCode);
    if (object == nullptr) {
      error = true;
      return;
    }
    if (info.fTypeCode == kTextObject) {
      if (BytesLeft(buffer, cursor) < kTextObjectInfoRecSize) {
        delete object;
        error = true;
        return;
      }
      TTextObjectInfoRec textInfo;
      textInfo.ReadFromBuffer(buffer, cursor, swap);
      InitTextObject(object, nullptr, pane, viewer, false, info.fRect);
      if (night) textInfo.fColorCode = NightTextColor(textInfo.fColorCode);
      static_cast<TTextObject*>(object)->SetFromInfo(textInfo);
      list.Add(object);
    } else if (info.fTypeCode == kGroupObject) {
      if (depth >= kMaxDiagramGroupDepth) {
        delete object;
        error = true;
        return;
      }
      auto* group = static_cast<TGroupObject*>(object);
      group->Init(nullptr, pane, viewer, info, 0, false);
      list.Add(group);
      ReadList(*group->fFirstList, pane, viewer, buffer, cursor, swap, verticalOffset, leastLeft, greatestRight,
               error, depth + 1);
      ReadList(*group->fSecondList, pane, viewer, buffer, cursor, swap, verticalOffset, leastLeft, greatestRight,
               error, depth + 1);
    } else {
      if (night && (info.fColorCode == 0 || info.fColorCode == 1)) info.fColorCode = 13;
      object->Init(nullptr, pane, viewer, info, false);
      list.Add(object);
    }
  }
}

}  // namespace

void ReadDiagramObjects(TObjectList& list, TGraphicPane* pane, TProtoDiagramViewer* viewer, TByteBuffer* buffer,
                        int32_t& cursor, bool swap, int32_t verticalOffset, int32_t& leastLeft,
                        int32_t& greatestRight, bool& error) {
  ReadList(list, pane, viewer, buffer, cursor, swap, verticalOffset, leastLeft, greatestRight, error, 0);
}

void WriteDiagramObjects(const TObjectList& list, TByteBuffer* buffer, int32_t& cursor, bool swap) {
  BufPutInt32(buffer, list.Count(), swap, cursor);
  for (int32_t i = 1; i <= list.Count(); ++i) {
    const TDiagramObject* object = GetDiagramObject(list.fObjects, i);
    TObjectInfoRec info;
    object->GetInfo(info);
    info.WriteToBuffer(buffer, cursor, swap);
    if (const auto* text = dynamic_cast<const TTextObject*>(object)) {
      TTextObjectInfoRec textInfo;
      text->GetTextInfo(textInfo);
      textInfo.WriteToBuffer(buffer, cursor, swap);
    } else if (const auto* group = dynamic_cast<const TGroupObject*>(object)) {
      WriteDiagramObjects(*group->fFirstList, buffer, cursor, swap);
      WriteDiagramObjects(*group->fSecondList, buffer, cursor, swap);
    }
  }
}

