// Drawing and hit testing over object lists: the stacking order both share
// (object 1 on top) and the descent into groups.

#include <algorithm>

#include "panes/diagram/diagram_geometry.h"
#include "panes/diagram/diagram_objects.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"

namespace {

bool InClosedRect(Point p, const Rect& r) { return p.h >= r.left && p.h <= r.right && p.v >= r.top && p.v <= r.bottom; }

}  // namespace

void TObjectList::Draw(TRender* render, bool output, Point origin, bool selectedOnly, bool exportFlag) {
  if (Count() == 0) return;
  render->SaveState();
  int32_t h = 0, v = 0;
  if (output) {
    h = fHorizontalOffset + origin.h;
    v = origin.v;
  } else {
    GetDiagramObject(fObjects, 1)->HostScrollOffset(h, v);
  }
  for (int32_t i = Count(); i >= 1; --i) {
    TDiagramObject* object = GetDiagramObject(fObjects, i);
    if (selectedOnly && !object->fSelected) continue;
    object->Draw(render, h, v, origin, output, exportFlag);
  }
  render->RestoreState();
}

bool TDiagramObject::HitTest(bool& handleHit, bool noBaseLineHandles, TDiagramObject*& innermost,
                             TDiagramObject* dragged, int32_t verticalOffset, int32_t hScroll, int32_t vScroll,
                             Point p) {
  handleHit = false;
  innermost = nullptr;
  Rect area{};
  bool areaKnown = false;
  if (fPane != nullptr && gDiagramPaneServices.visibleArea != nullptr) {
    gDiagramPaneServices.visibleArea(fPane, area);
    areaKnown = true;
  } else if (fPane == nullptr && fDocument != nullptr && gDiagramDocumentServices.contentBounds != nullptr) {
    gDiagramDocumentServices.contentBounds(fDocument, area);
    areaKnown = true;
  }
  if (areaKnown && !InClosedRect(p, area)) return false;
  if (!fHitPathCurrent) {
    RebuildHitPath();
    fHitPathCurrent = true;
  }
  bool hit = HitPathContains(Point{ClampCoord(p.v + verticalOffset), p.h});
  int32_t divider = 0;
  const Rect d = HostDrawRect(*this, hScroll, vScroll, divider);
  bool nearMiss = !hit && fSelected && fTypeCode == kTextObject && InClosedRect(p, GrowRect(d, 12));
  if (!hit && dragged != nullptr)
    hit = !InClosedRect(p, GrowRect(d, -kHitTolerance)) && InClosedRect(p, GrowRect(d, 18));
  if (hit) innermost = this;
  if (!hit && fTypeCode == kGroupObject) {
    auto* group = static_cast<TGroupObject*>(this);
    bool innerHandle = false;
    TDiagramObject* top = nullptr;
    for (TObjectList* list : {group->fFirstList.get(), group->fSecondList.get()}) {
      if (!hit && list != nullptr)
        hit = list->HitTest(verticalOffset, dragged, innerHandle, noBaseLineHandles, innermost, top, p);
    }
  }
  if ((hit || nearMiss) && !(noBaseLineHandles && fTypeCode == kBaselineObject)) {
    std::vector<Rect> handles;
    GetHandles(hScroll, vScroll, handles);
    for (const Rect& r : handles)
      if (InClosedRect(p, dragged != nullptr ? GrowRect(r, kHitTolerance) : r)) handleHit = true;
    if (handleHit && nearMiss) {
      hit = true;
      innermost = this;
    }
    if (dragged != nullptr && !handleHit) hit = false;
  }
  if (!hit) innermost = nullptr;
  return hit;
}

bool TObjectList::HitTest(int32_t verticalOffset, TDiagramObject* dragged, bool& handleHit, bool noBaseLineHandles,
                          TDiagramObject*& innermost, TDiagramObject*& top, Point p) {
  innermost = nullptr;
  top = nullptr;
  handleHit = false;
  if (Count() == 0) return false;
  // In a pane the point moves into the content's coordinates and no scroll
  // applies; elsewhere the scroll of the first object does.
  int32_t h = 0, v = 0;
  if (fPane != nullptr) {
    if (gDiagramPaneServices.viewToContent != nullptr) gDiagramPaneServices.viewToContent(fPane, p);
  } else {
    GetDiagramObject(fObjects, 1)->HostScrollOffset(h, v);
  }
  for (bool selectedPass : {true, false}) {
    for (int32_t i = 1; i <= Count(); ++i) {
      TDiagramObject* object = GetDiagramObject(fObjects, i);
      if (object == dragged || object->fSelected != selectedPass) continue;
      bool handle = false;
      TDiagramObject* deepest = nullptr;
      if (object->HitTest(handle, noBaseLineHandles, deepest, dragged, verticalOffset, h, v, p)) {
        handleHit = handle;
        innermost = deepest != nullptr ? deepest : object;
        top = object;
        return true;
      }
    }
  }
  return false;
}

void TObjectList::AddHitPaths(TRender* render, TPath& path) {
  for (int32_t i = 1; i <= Count(); ++i) {
    TDiagramObject* object = GetDiagramObject(fObjects, i);
    if (auto* group = dynamic_cast<TGroupObject*>(object)) {
      group->fFirstList->AddHitPaths(render, path);
      group->fSecondList->AddHitPaths(render, path);
    } else if (object->fTypeCode == kTextObject) {
      int32_t h = 0, v = 0, divider = 0;
      object->HostScrollOffset(h, v);
      Rect d;
      object->GetDrawRect(h, v, divider, d, Point{});
      AddRectRegion(path, d);
    } else {
      if (!object->fHitPathCurrent) {
        object->RebuildHitPath();
        object->fHitPathCurrent = true;
      }
      if (object->fHitPath->HasGeometry()) {
        if (!path.HasGeometry())
          path.Assign(object->fHitPath.get());
        else
          path.AddPath(object->fHitPath.get());
      }
    }
  }
}

