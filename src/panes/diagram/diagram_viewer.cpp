#include "panes/diagram/diagram_viewer.h"

#include <algorithm>

#include "panes/diagram/diagram_geometry.h"
#include "foundation/text_sizes_colours.h"
#include "panes/diagram/diagram_objects.h"
#include "panes/diagram/diagram_records.h"
#include "platform/data/byte_buffer.h"

TProtoDiagramViewer::TProtoDiagramViewer(TObj* owner, int32_t contentHeight)
    : fContentHeight(contentHeight),
      fFirstList(std::make_unique<TObjectList>(nullptr, nullptr, this, 0)),
      fSecondList(std::make_unique<TObjectList>(nullptr, nullptr, this, 0)),
      fOwner(owner) {}

TProtoDiagramViewer::~TProtoDiagramViewer() {
  fFirstList->FreeObjects();
  fSecondList->FreeObjects();
}

void TProtoDiagramViewer::GetBounds(Rect& r) const {
  r = ClampedRect(RoundSingleToInt(fOwnerFrame.top), RoundSingleToInt(fOwnerFrame.left),
               RoundSingleToInt(fOwnerFrame.bottom), RoundSingleToInt(fOwnerFrame.right));
}

void TProtoDiagramViewer::GetScrollOffsets(int32_t& h, int32_t& v) const {
  Rect bounds;
  GetBounds(bounds);
  const double z = fZoom;
  h = RoundSingleToInt((fLeastLeft * z + fGreatestRight * z - bounds.right - bounds.left) * 0.5) + fHScroll;
  v = fVScroll + fVOffset;
}

void TProtoDiagramViewer::GetContentRect(Rect& r) const {
  GetBounds(r);
  int32_t s = 0, v = 0;
  GetScrollOffsets(s, v);
  const int32_t left = RoundSingleToInt(fLeastLeft * static_cast<double>(fZoom)) + fHScroll - s - 6;
  const int32_t right = RoundSingleToInt(fGreatestRight * static_cast<double>(fZoom)) + fHScroll - s + 6;
  r = ClampedRect(-fVOffset, std::max<int32_t>(r.left, left), RoundSingleToInt(fContentHeight * static_cast<double>(fZoom)) - fVOffset,
               std::min<int32_t>(r.right, right));
}

bool TProtoDiagramViewer::StepZoom(int32_t step) {
  float zoom = fZoom;
  if (step >= 1)
    zoom = fZoom * (1.0f + step / 25.0f);
  else if (step < 0)
    zoom = fZoom / (1.0f - step / 25.0f);
  zoom = std::clamp(zoom, kViewerMinZoom, kViewerMaxZoom);
  if (zoom == fZoom) return false;
  const double factor = static_cast<double>(zoom) / fZoom;
  fHScroll = RoundSingleToInt(fHScroll * factor);
  fVScroll = RoundSingleToInt(fVScroll * factor);
  fZoom = zoom;
  RedrawOwnerFrame();
  return true;
}

bool TProtoDiagramViewer::LinkAtPoint(int32_t& linkNumber, Point p) const {
  linkNumber = 0;
  int32_t h = 0, v = 0;
  GetScrollOffsets(h, v);
  for (int32_t i = 1; i <= fSecondList->Count(); ++i) {
    const auto* text = dynamic_cast<const TTextObject*>(GetDiagramObject(fSecondList->fObjects, i));
    if (text == nullptr || text->fLinkNumber == 0) continue;
    int32_t divider = 0;
    Rect d;
    text->GetDrawRect(h, v, divider, d, Point{});
    if (p.h >= d.left && p.h < d.right && p.v >= d.top && p.v < d.bottom) {
      linkNumber = text->fLinkNumber;
      return true;
    }
  }
  return false;
}

namespace {

constexpr int32_t kEmbeddedDiagramVersion = 7;

void NightColors(TObjectList& list) {
  for (int32_t i = 1; i <= list.Count(); ++i) {
    TDiagramObject* object = GetDiagramObject(list.fObjects, i);
    const int16_t code = object->fColorCode;
    if (code == 1 || code == 5 || code == 12) {
      object->fColorCode = code == 1 ? 13 : code == 5 ? 22 : 15;
      object->SetColorFromCode();
    }
    if (auto* group = dynamic_cast<TGroupObject*>(object)) {
      NightColors(*group->fFirstList);
      NightColors(*group->fSecondList);
    }
  }
}

}  // namespace

bool LoadEmbeddedDiagram(TProtoDiagramViewer& viewer, TByteBuffer* data, bool swap, bool& error) {
  if (data == nullptr || data->GetSize() < 4) return false;
  if (data->GetInt32(0, swap) != kEmbeddedDiagramVersion) {
    if (data->GetInt32(0, !swap) != kEmbeddedDiagramVersion) return false;
    swap = !swap;
  }
  int32_t cursor = 4;
  TDiagramDocRec head;
  head.ReadFromBuffer(data, cursor, swap);
  ReadDiagramObjects(*viewer.fFirstList, nullptr, &viewer, data, cursor, swap, 0, viewer.fLeastLeft,
                     viewer.fGreatestRight, error);
  ReadDiagramObjects(*viewer.fSecondList, nullptr, &viewer, data, cursor, swap, 0, viewer.fLeastLeft,
                     viewer.fGreatestRight, error);
  if (IsNightMode()) {
    NightColors(*viewer.fFirstList);
    NightColors(*viewer.fSecondList);
  }
  return true;
}

