#include "documents/workspace/workspace_drag.h"

#include <algorithm>

#include "controls/tab_strip.h"
#include "documents/workspace/drag_ids.h"
#include "documents/workspace/zone.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/cursors.h"
#include "platform/windows/drag_store.h"
#include "platform/windows/dragging.h"

namespace {

constexpr int16_t kDragSearchAllKind = 15;

bool DragRectContains(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }
bool IsEmptyRect(const Rect& r) { return r.bottom <= r.top || r.right <= r.left; }
bool SameRect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
int16_t S16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }
int32_t DragRectWidth(const Rect& r) { return r.right - r.left; }
int32_t DragRectHeight(const Rect& r) { return r.bottom - r.top; }

TZone* DragZoneOfLink(TLayoutZone* link) {
  return link != nullptr ? &static_cast<TZoneLayoutLink*>(link)->Zone() : nullptr;
}

void Alert(int16_t index) { ShowListAlert(kWorkspaceAlerts, index, u""); }

TZone* ZoneUnder(TWorkspace* window, Point p) {
  TQuorvaModel* model = nullptr;
  bool found = false;
  window->FindModelAt(model, found, p);
  return found ? AsZone(model) : nullptr;
}

// The dragged zone's leaf in the node that held it when the drag started.
TZoneManager* DraggedLeaf(TWorkspace* source) {
  if (source == nullptr || source->fDragParent == nullptr) return nullptr;
  if (source->fDragIndex < 1 || source->fDragIndex > source->fDragParent->CountChildren()) return nullptr;
  return source->fDragParent->At(source->fDragIndex);
}

void GetRequiredExtents(TWorkspace* source, TDocument* document, int32_t& height, int32_t& width) {
  if (document != nullptr) {
    height = document->GetMinWindowExtent(true);
    width = document->GetMinWindowExtent(false);
    return;
  }
  if (TZoneManager* leaf = DraggedLeaf(source)) {
    bool fixed = false;
    height = GetNodeLayoutMinimum(leaf, true, fixed);
    width = GetNodeLayoutMinimum(leaf, false, fixed);
    return;
  }
  height = width = 9999;
}

bool SizeCheckSplit(TWorkspace* window, TWorkspace* source, TDocument* document, bool outer, TZoneManager* node) {
  Rect b;
  GetNodeBounds(window->fLayoutRoot, window->Host(), node, b);
  bool fixed = false;
  const int32_t mh = GetNodeLayoutMinimum(node, true, fixed);
  const int32_t mw = GetNodeLayoutMinimum(node, false, fixed);
  int32_t rh = 0;
  int32_t rw = 0;
  GetRequiredExtents(source, document, rh, rw);
  const bool beside = (!node->fVertical && !outer) || (node->fVertical && outer);
  if (beside) return DragRectHeight(b) >= rh && DragRectWidth(b) >= mw + rw;
  return DragRectHeight(b) >= mh + rh && DragRectWidth(b) >= rw;
}

bool SizeCheckSide(TWorkspace* window, TWorkspace* source, TDocument* document, int32_t index, TZoneManager* node) {
  TZoneManager* leaf = index >= 1 && index <= node->CountChildren() ? node->At(index) : node;
  Rect b;
  GetNodeBounds(window->fLayoutRoot, window->Host(), leaf, b);
  bool fixed = false;
  int32_t rh = 0;
  int32_t rw = 0;
  GetRequiredExtents(source, document, rh, rw);
  if (node->fVertical) return DragRectWidth(b) >= GetNodeLayoutMinimum(leaf, false, fixed) + rw;
  return DragRectHeight(b) >= GetNodeLayoutMinimum(leaf, true, fixed) + rh;
}

// The copy takes over what the original shows, then runs its main action.
void FinishCopy(TDocument* copy, int32_t scroll) {
  if (copy->fContentChanged || copy->GetDocKind() == kDragSearchAllKind) return;
  bool done = false;
  copy->DoOKButton(false, true, done);
  if (done && scroll > 0 && copy->IsProtoPaneDoc()) copy->ScrollToPosition(scroll, true, false, false, false);
}

struct TBandSearch {
  Point p;
  int32_t hb = 0;
  int32_t vb = 0;
  bool recorded = false;
  TDropTarget result;
};

// The band at one edge of a rectangle along an axis.
Rect GetDropBandRect(const Rect& r, int32_t t, bool vertical, bool leading, int32_t n, int32_t k, bool side) {
  Rect band = r;
  if (vertical) {
    if (leading) {
      band.bottom = S16(r.top + t);
    } else {
      band.top = S16(r.bottom - t);
    }
  } else if (leading) {
    band.right = S16(r.left + t);
  } else {
    band.left = S16(r.right - t);
  }
  const bool between = leading ? k > 1 : k < n;
  if (between && !side) {
    // Straddles the edge, half in each neighbour.
    const int32_t shift = leading ? -(t / 2) : t / 2;
    if (vertical) {
      band.top = S16(band.top + shift);
      band.bottom = S16(band.bottom + shift);
    } else {
      band.left = S16(band.left + shift);
      band.right = S16(band.right + shift);
    }
  }
  return band;
}

// thickness: 1 normal, 2 outer (halved), 3 side (one and a half).
bool TestDropBands(const TBandSearch& s, const Rect& r, int scale, bool vertical, bool side, int32_t n, int32_t k,
                   bool& leading, Rect& band) {
  int32_t t = vertical ? s.vb : s.hb;
  if (scale == 2) t /= 2;
  if (scale == 3) t = t * 3 / 2;
  for (bool lead : {true, false}) {
    band = GetDropBandRect(r, t, vertical, lead, n, k, side);
    if (DragRectContains(band, s.p)) {
      leading = lead;
      return true;
    }
  }
  return false;
}

bool FindInnerDropTarget(TBandSearch& s, TZoneManager* node, const Rect& r, bool parentVertical, int32_t k0) {
  if (node->IsLeaf()) return IsEmptyLeaf(node) && DragRectContains(r, s.p);
  const int32_t n = node->CountChildren();
  const bool anySpecial =
      std::any_of(node->fChildren.begin(), node->fChildren.end(), [](const TZoneManager* c) { return HasSpecialZone(c); });
  int32_t extent = 0;
  int32_t start = 0;
  GetAxisSpan(node->fVertical, r, extent, start);
  double sum = 0.0;
  for (int32_t k = 1; k <= n; ++k) {
    TZoneManager* child = node->At(k);
    Rect rk = r;
    LayoutChildSpan(extent, start, child, rk, sum, node->fVertical);
    if (IsSpecialLeaf(child)) continue;
    bool hit = false;
    bool leading = false;
    int16_t side = 0;
    bool bandVertical = node->fVertical;
    int scale = 1;
    Rect band;
    if (!anySpecial) {
      hit = TestDropBands(s, rk, 1, node->fVertical, false, n, k, leading, band);
      if (!hit && child->IsLeaf()) {
        hit = TestDropBands(s, rk, 3, !node->fVertical, true, n, k, leading, band);
        if (hit) {
          side = leading ? 1 : 2;
          bandVertical = !node->fVertical;
          scale = 3;
        }
      }
    }
    const bool deeper = !hit && FindInnerDropTarget(s, child, rk, node->fVertical, k);
    if (!hit && !deeper) continue;
    if (!s.recorded) {
      s.recorded = true;
      if (IsEmptyLeaf(child)) {
        s.result.fNode = child;
        s.result.fIndex = 1;
        s.result.fSide = side;
        s.result.fRect = rk;
      } else {
        Rect base = rk;
        if (parentVertical && k0 > 1) base.top = S16(base.top + 2);
        int32_t t = bandVertical ? s.vb : s.hb;
        if (scale == 3) t = t * 3 / 2;
        s.result.fNode = node;
        s.result.fSide = side;
        s.result.fRect = GetDropBandRect(base, t, bandVertical, leading, n, k, side != 0);
        s.result.fIndex = leading || side != 0 ? k : k + 1;
      }
    }
    return true;
  }
  return false;
}

}  // namespace

// ---- Finding the drop target ----

void GetDropBandThickness(const Rect& content, int32_t& horizontal, int32_t& vertical) {
  auto band = [](int32_t extent) {
    int32_t v = (std::max(0, extent) * 15 + 50) / 100;
    return (v % 2 != 0) ? v + 1 : v;
  };
  horizontal = band(DragRectWidth(content));
  vertical = band(DragRectHeight(content));
}

TDropTarget FindDropTarget(TZoneManager* root, TWorkspace* window, Point p) {
  TDropTarget none;
  if (root == nullptr || window == nullptr) return none;
  Rect c;
  window->GetContentRect(c);
  if (!DragRectContains(c, p)) return none;
  TBandSearch s;
  s.p = p;
  GetDropBandThickness(c, s.hb, s.vb);
  if (!HasSpecialZone(root)) {
    bool leading = false;
    Rect band;
    if (TestDropBands(s, c, 2, !root->fVertical, true, 1, 1, leading, band)) {
      TDropTarget outer;
      outer.fOuter = true;
      outer.fNode = root;
      outer.fIndex = leading ? 1 : 2;
      outer.fRect = band;
      return outer;
    }
  }
  FindInnerDropTarget(s, root, c, false, 1);
  if (!s.recorded) return none;
  return s.result;
}

bool IsEffectiveDrop(TWorkspace* window, TZoneManager* node, TWorkspace* source, bool outer, int16_t side,
                     int32_t index, TDocument* document) {
  if (node == nullptr) return false;
  if (window != source || document != nullptr || outer) return true;
  if (source == nullptr || node != source->fDragParent) return true;
  const int32_t p = source->fDragIndex;
  if (side != 0) return index != p;
  return index < p || index > p + 1;
}

bool HaveSameLinkedObject(TZone* a, TZone* b) {
  TApplication* app = TheApplication();
  if (app == nullptr) return true;
  TObj* first = nullptr;
  TObj* second = nullptr;
  app->GetLinkedObject(a, first);
  app->GetLinkedObject(b, second);
  return first == second;
}

// ---- Feedback ----

Rect TabCaretRect(const TZone* zone, int32_t position) {
  Rect r{};
  TTabsControl* strip = zone != nullptr ? zone->GetTabStrip() : nullptr;
  if (strip == nullptr) return r;
  Rect zb;
  GetModelBounds(zone, zb);
  Rect tab = strip->GetTabRect(position);
  const int32_t half = std::min<int32_t>(70, strip->fTabWidth / 2);
  const int32_t left = tab.left + zb.left;
  r.top = S16(tab.top + zb.top - 2);
  r.bottom = S16(tab.bottom + zb.top);
  r.left = S16(left - half);
  r.right = S16(left + half);
  return r;
}

namespace {

void UpdateTabCaret(TWorkspace* w, TTabDropFeedback& f, bool zoneDrag, Point p) {
  TZone* zone = ZoneUnder(w, p);
  if (zone != nullptr && zone->IsSpecial()) zone = nullptr;
  TTabsControl* strip = zone != nullptr ? zone->GetTabStrip() : nullptr;
  if (strip == nullptr && w->fCaretStrip == nullptr) return;
  int32_t position = 0;
  if (f.fLeaving) {
    w->fDraggedTab = 0;
  } else if (zone != nullptr) {
    position = GetTabIndexAt(zone, true, p);
    if (zone == w->fDragSourceZone) {
      if (zoneDrag || position == w->fDraggedTab || position == w->fDraggedTab + 1) position = 0;
    }
  }
  if (position == w->fCaretTab && strip == w->fCaretStrip) return;
  if (w->fCaretTab != 0 && w->fCaretStrip != nullptr) {
    f.fErase = true;
    f.fEraseRect = TabCaretRect(w->fZoneUnderPointer, w->fCaretTab);
  }
  f.fDraw = position != 0 && strip != nullptr;
  if (f.fDraw) f.fDrawRect = TabCaretRect(zone, position);
  w->fCaretTab = position;
  w->fDropHighlightShown = position != 0;
  w->fCaretStrip = strip;
  w->fZoneUnderPointer = zone;
}

void UpdateSplitHighlight(TWorkspace* w, TTabDropFeedback& f, bool zoneDrag, Point p) {
  TDropTarget t = FindDropTarget(w->fLayoutRoot, w, p);
  if (!f.fLeaving && !f.fFinal && SameRect(t.fRect, w->fDropRect)) return;
  if (f.fLeaving || f.fFinal) t.fRect = Rect{};
  if (!IsEmptyRect(w->fDropRect)) {
    f.fErase = true;
    f.fEraseRect = w->fDropRect;
    w->fDropRect = Rect{};
  }
  bool draw = !IsEmptyRect(t.fRect);
  if (draw && zoneDrag) {
    TZone* source = w->fDragSourceZone;
    TWorkspace* sourceWindow = source != nullptr ? source->GetWorkspace() : nullptr;
    draw = source != nullptr &&
           IsEffectiveDrop(w, t.fNode, sourceWindow, t.fOuter, t.fSide, t.fIndex, nullptr);
    if (draw && !IsAltKeyDown() && sourceWindow != nullptr && t.fNode == sourceWindow->fDragParent &&
        (t.fSide != 0 || t.fOuter) && t.fNode->CountChildren() == 1)
      draw = false;
  }
  if (draw) {
    f.fDraw = true;
    f.fDrawRect = t.fRect;
    w->fDropRect = t.fRect;
  }
}

}  // namespace

void ShowTabDropFeedback(TWorkspace* w, TTabDropFeedback& f, bool zoneDrag, Point p) {
  if (w == nullptr || w->fMagnified) return;
  UpdateTabCaret(w, f, zoneDrag, p);
  f.fDrawnIsCaret = f.fDraw;
  f.fErasedIsCaret = f.fErase;
  const bool caretErased = f.fErase;
  if (f.fErase) w->fCaretShown = false;
  if (f.fDraw) {
    w->fCaretShown = true;
    if (w->fSplitShown) {
      w->fSplitShown = false;
      f.fEraseRect = w->fDropRect;
      f.fErase = true;
      f.fErasedIsSplit = true;
      w->fDropRect = Rect{};
    }
  }
  if (w->fCaretShown || caretErased) return;
  f.fErase = f.fDraw = false;
  UpdateSplitHighlight(w, f, zoneDrag, p);
  f.fDrawnIsSplit = f.fDraw;
  f.fErasedIsSplit = f.fErase;
  if (f.fErase) w->fSplitShown = false;
  if (f.fDraw) w->fSplitShown = true;
}

// ---- The window's drag protocol ----

void TWorkspace::DragAdjustCursor(Point p) {
  if (gCurrentDragKind == kTabDrag || gCurrentDragKind == kZoneDrag) {
    Rect r;
    GetModelBounds(fRootModel, r);
    SetCursorByID(DragRectContains(r, p) && !fMagnified ? (IsAltKeyDown() ? kDragCopyCursor : kDragMoveCursor)
                                                : kDragRefusedCursor);
    return;
  }
  TZone* zone = ZoneUnder(this, p);
  TDocument* front = nullptr;
  if (zone == nullptr || !GetZoneFrontDocument(zone, front)) return;
  Point q = p;
  if (GetContentView() != nullptr) GetContentView()->ConvertPointTo(front->GetView(), q);
  front->DragAdjustCursor(q);
}

bool TWorkspace::AddDragData(TDragRef drag, Point) {
  fDragSourceZone = AsZone(gDragSourceModel);
  fDragParent = nullptr;
  fDragIndex = 0;
  fDraggedTab = 0;
  if (fDragSourceZone != nullptr) FindZoneNode(fLayoutRoot, fDragSourceZone->Layout(), fDragParent, fDragIndex);
  fCaretShown = fSplitShown = false;
  // A number, never the window's address: the drop may come long after.
  const uint32_t id = DragIdFor(this);
  PutDragData(drag, 1, kZoneDrag, &id, static_cast<int32_t>(sizeof id));
  return true;
}

bool TWorkspace::MakeDragImage(TDragRef drag, int16_t kind, TQuorvaModel* model, Point) {
  if (kind != kTabDrag) return true;
  auto* document = dynamic_cast<TDocument*>(model);
  TZone* zone = ActiveZone();
  TTabsControl* strip = zone != nullptr ? zone->GetTabStrip() : nullptr;
  const int32_t position = zone != nullptr ? zone->IndexOfDocument(document) : 0;
  if (strip == nullptr || position == 0) return false;
  fCaretTab = 0;
  fDraggedTab = position;
  fCaretStrip = nullptr;
  fZoneUnderPointer = zone;
  fDragSourceZone = zone;
  fCaretShown = fSplitShown = false;
  fDragParent = nullptr;
  fDragIndex = 0;
  FindZoneNode(fLayoutRoot, zone->Layout(), fDragParent, fDragIndex);
  SetItemHidden(strip, kTabCloseBase + position, true);
  // The document put its address under the drag kind; a number replaces it.
  const uint32_t id = DragIdFor(document);
  PutDragData(drag, 1, kTabDrag, &id, static_cast<int32_t>(sizeof id));
  return true;
}

void TWorkspace::DragOver(TDragRef drag, int32_t item, Point p) {
  if (gCurrentDragKind == kTabDrag || gCurrentDragKind == kZoneDrag) {
    TTabDropFeedback f;
    TDragFeedback* record = CurrentDragFeedback();
    if (record != nullptr) f.fFinal = record->ending;
    ShowTabDropFeedback(this, f, gCurrentDragKind == kZoneDrag, p);
    if (record != nullptr) {
      record->hide = f.fErase;
      record->show = f.fDraw;
      if (f.fDraw) record->hiliteRect = f.fDrawRect;
      record->frameOnly = f.fDrawnIsSplit;
    }
    return;
  }
  TZone* zone = nullptr;
  TQuorvaModel* model = nullptr;
  if (gCurrentDragKind == kDocumentOwnDrag) {
    zone = ZoneUnder(this, p);
    TDocument* front = nullptr;
    if (zone != nullptr && GetZoneFrontDocument(zone, front)) model = front;
  } else {
    model = GetCurrentModel();
  }
  if (model == nullptr) return;
  Point q = p;
  if (GetContentView() != nullptr) GetContentView()->ConvertPointTo(model->GetView(), q);
  if (gCurrentDragKind != kDocumentOwnDrag) model = model->GetDropTarget(q);
  if (model != nullptr) model->DragOver(drag, item, q);
}

namespace {

bool ReadDragId(TDragRef drag, int16_t kind, uint32_t& id) {
  id = 0;
  int32_t size = 0;
  if (CheckDragDataType(drag, 1, static_cast<uint32_t>(kind)) != kDragDataOK) return false;
  if (GetDragDataSize(drag, 1, static_cast<uint32_t>(kind), size) != kDragDataOK || size != sizeof id) return false;
  return GetDragData(drag, 1, static_cast<uint32_t>(kind), &id, size, 0) == kDragDataOK;
}

}  // namespace

void TWorkspace::Drop(TDragRef drag, int32_t item, Point screen) {
  Point p = screen;
  if (GetContentView() != nullptr) GetContentView()->GlobalToLocal(p);
  if (gCurrentDragKind == kTabDrag || gCurrentDragKind == kZoneDrag) {
    uint32_t id = 0;
    if (fMagnified || !ReadDragId(drag, gCurrentDragKind, id)) return;
    if (gCurrentDragKind == kZoneDrag) {
      if (TWorkspace* source = DraggedWorkspace(id)) DropZone(this, source, p);
    } else if (TDocument* document = DraggedDocument(id)) {
      DropTab(this, document, p);
    }
    return;
  }
  TZone* zone = fMagnified ? ActiveZone() : ZoneUnder(this, p);
  TDocument* front = nullptr;
  if (zone != nullptr && GetZoneFrontDocument(zone, front)) front->Drop(drag, item, screen);
}

TDocument* DraggedDocument(uint32_t id) {
  TObj* object = DragObjectFor(id);
  TApplication* app = TheApplication();
  if (object == nullptr || app == nullptr) return nullptr;
  // Only a document still held by a zone of a workspace counts.
  for (int32_t i = 1; i <= app->fWindows.Count(); ++i) {
    TWorkspace* w = AsWorkspace(app->fWindows.GetWindow(i));
    if (w == nullptr) continue;
    for (int32_t z = 1; z <= GetSubModelCount(w->GetRootModel()); ++z) {
      TZone* zone = GetWorkspaceZone(w, z);
      for (int32_t k = 1; zone != nullptr && k <= zone->CountDocuments(); ++k) {
        TDocument* d = zone->GetDocument(k);
        if (static_cast<TObj*>(d) == object) return d;
      }
    }
  }
  return nullptr;
}

TWorkspace* DraggedWorkspace(uint32_t id) {
  TObj* object = DragObjectFor(id);
  TApplication* app = TheApplication();
  if (object == nullptr || app == nullptr) return nullptr;
  for (int32_t i = 1; i <= app->fWindows.Count(); ++i) {
    TWorkspace* w = AsWorkspace(app->fWindows.GetWindow(i));
    if (w != nullptr && static_cast<TObj*>(w) == object && !w->fClosing) return w;
  }
  return nullptr;
}

// ---- Drops ----

void DropTab(TWorkspace* window, TDocument* document, Point p) {
  TZone* target = ZoneUnder(window, p);
  const int32_t position = target != nullptr ? GetTabIndexAt(target, true, p) : 0;
  TZone* source = GetDocumentZone(document);
  if (source == nullptr) return;
  if (target != nullptr && position != 0) {
    if (target == source) {
      MoveTabWithinZone(source, document, p);
    } else if (HaveSameLinkedObject(source, target)) {
      MoveTabToZone(source, window, document, IsAltKeyDown(), target, p);
    } else {
      Alert(kOtherLinkGroupAlert);
    }
    return;
  }
  if (target != nullptr) DropSplit(window, source->GetWorkspace(), document, p);
}

void DropZone(TWorkspace* window, TWorkspace* source, Point p) {
  TZone* zone = source != nullptr ? source->fDragSourceZone : nullptr;
  TZone* target = ZoneUnder(window, p);
  const int32_t position = target != nullptr ? GetTabIndexAt(target, true, p) : 0;
  if (target != nullptr && position != 0) {
    if (target != zone) MergeZoneIntoZone(target, source, p);
    return;
  }
  DropSplit(window, source, nullptr, p);
}

void MergeZoneIntoZone(TZone* target, TWorkspace* source, Point p) {
  TZone* zone = source != nullptr ? source->fDragSourceZone : nullptr;
  TApplication* app = TheApplication();
  if (zone == nullptr || target == nullptr || app == nullptr) return;
  if (!HaveSameLinkedObject(zone, target)) {
    Alert(kOtherLinkGroupAlert);
    return;
  }
  Rect tb;
  GetModelBounds(target, tb);
  for (int32_t i = 1; i <= zone->CountDocuments(); ++i) {
    TDocument* d = zone->GetDocument(i);
    if (DragRectWidth(tb) < d->GetMinWindowExtent(false) || DragRectHeight(tb) < d->GetMinWindowExtent(true)) {
      Alert(kDropDoesNotFitAlert);
      return;
    }
  }
  if (zone->GetView() != nullptr) zone->GetView()->MouseLeave();
  const bool copy = IsAltKeyDown();
  TWorkspace* receiver = target->GetWorkspace();
  receiver->Select();
  const int32_t position = std::max(1, GetTabIndexAt(target, true, p));
  bool allCopied = true;
  for (int32_t i = zone->CountDocuments(); i >= 1; --i) {
    TDocument* d = zone->GetDocument(i);
    app->fNextTargetZone = target;
    app->fNextTabIndex = position;
    const int32_t before = target->CountDocuments();
    d->Duplicate();
    app->fNextTargetZone = nullptr;
    app->fNextTabIndex = 0;
    TDocument* c = target->CountDocuments() > before ? target->GetDocument(position) : nullptr;
    if (c == nullptr || c == d) {
      // No copy: the original stays where it is.
      allCopied = false;
      continue;
    }
    int32_t scroll = 0;
    if (!copy) {
      c->AdoptStateFrom(d, scroll);
      c->SetName(d->GetName());
      RemoveZoneDocument(zone, d);
    }
    receiver->SelectDocument(c, true, true);
    FinishCopy(c, scroll);
  }
  receiver->Select();
  if (copy || !allCopied || zone->CountDocuments() > 0) return;
  if (CountNormalZones(source) > 1) {
    CloseZone(source, zone, false);
  } else {
    source->TWindow::CloseDocument(nullptr, false, false);
  }
}

void DropSplit(TWorkspace* window, TWorkspace* source, TDocument* document, Point p) {
  const TDropTarget t = FindDropTarget(window->fLayoutRoot, window, p);
  if (!IsEffectiveDrop(window, t.fNode, source, t.fOuter, t.fSide, t.fIndex, document)) return;
  const bool alt = IsAltKeyDown();
  const bool heldDragged = source != nullptr && t.fNode == source->fDragParent;
  bool check = document != nullptr || alt || !heldDragged;
  if (!check && (t.fSide != 0 || t.fOuter)) {
    if (t.fNode->CountChildren() == 1) return;
    check = true;
  }
  if (check) {
    const bool fits = t.fSide != 0 ? SizeCheckSide(window, source, document, t.fIndex, t.fNode)
                                   : SizeCheckSplit(window, source, document, t.fOuter, t.fNode);
    if (!fits) {
      Alert(kDropDoesNotFitAlert);
      return;
    }
  }
  if (document != nullptr) {
    NewZoneForTab(window, source, document, t.fSide, alt, t.fOuter, t.fNode, t.fIndex, p);
  } else if (!IsEmptyLeaf(t.fNode)) {
    MoveZoneTo(window, source, t.fIndex, t.fSide, alt, t.fOuter, t.fNode);
  }
}

void NewZoneForTab(TWorkspace* window, TWorkspace*, TDocument* document, int16_t side, bool copy, bool outer,
                   TZoneManager* node, int32_t index, Point p) {
  TZone* source = GetDocumentZone(document);
  if (source == nullptr || node == nullptr) return;
  TZone* target = nullptr;
  bool made = false;
  if (IsEmptyLeaf(node)) {
    target = DragZoneOfLink(node->fZone);
  } else {
    target = NewZoneFor(window, source->GetZoneKind(), source);
    TLayoutDocument d;
    d.fKind = document->GetDocKind();
    d.fMinWidth = document->GetMinWindowExtent(false);
    d.fMinHeight = document->GetMinWindowExtent(true);
    TZoneManager*& root = window->LayoutRoot();
    if (side != 0) {
      InsertZoneAt(root, window->Host(), node, target->Layout(), index, outer, side == 1, !node->fVertical, &d);
    } else if (outer && node->CountChildren() == 1) {
      InsertZoneAt(root, window->Host(), node, target->Layout(), 1, false, index == 1, !node->fVertical, &d);
    } else {
      InsertZoneAt(root, window->Host(), node, target->Layout(), index, outer, !outer || index == 1, node->fVertical,
                   &d);
    }
    AppendSubModel(window->GetRootModel(), target);
    made = true;
  }
  if (target == nullptr) return;
  if (!MoveTabToZone(source, window, document, copy, target, p) && made && target->CountDocuments() == 0) {
    // Nothing arrived: the zone made for it goes again.
    CloseZone(window, target, false);
    if (!IsLiveWindowObject(window) || window->fClosing) return;
  }
  window->ResizeContent(false);
  window->ArrangeControls();
  Rect r;
  window->GetClientSizeRect(r);
  window->InvalidateRect(r);
}

TDocument* DuplicateIntoZone(TDocument* document, TZone* target, int32_t position) {
  TApplication* app = TheApplication();
  if (app == nullptr || document == nullptr || target == nullptr) return nullptr;
  const int32_t before = target->CountDocuments();
  app->fNextTargetZone = target;
  app->fNextTabIndex = position;
  document->Duplicate();
  app->fNextTargetZone = nullptr;
  app->fNextTabIndex = 0;
  TDocument* copy = target->CountDocuments() > before ? target->GetDocument(position) : nullptr;
  return copy != document ? copy : nullptr;
}

bool MoveTabToZone(TZone* source, TWorkspace*, TDocument* document, bool copy, TZone* target, Point p) {
  TApplication* app = TheApplication();
  if (source == nullptr || target == nullptr || document == nullptr || app == nullptr) return false;
  Rect tb;
  GetModelBounds(target, tb);
  if (DragRectWidth(tb) < document->GetMinWindowExtent(false) - 3 || DragRectHeight(tb) < document->GetMinWindowExtent(true) - 3) {
    Alert(kDropDoesNotFitAlert);
    return false;
  }
  if (source->GetView() != nullptr) source->GetView()->MouseLeave();
  TWorkspace* receiver = target->GetWorkspace();
  receiver->Select();
  const int32_t position = target->CountDocuments() > 0 ? std::max(1, GetTabIndexAt(target, true, p)) : 1;
  TDocument* c = DuplicateIntoZone(document, target, position);
  Rect r;
  GetModelBounds(target, r);
  target->ResizeSubModels(r);
  // The original goes only once its copy stands in the target.
  if (c == nullptr) return false;
  int32_t scroll = 0;
  if (!copy) {
    c->AdoptStateFrom(document, scroll);
    c->SetName(document->GetName());
    TWorkspace* sourceWindow = source->GetWorkspace();
    RemoveZoneDocument(source, document);
    if (source->CountDocuments() == 0 && CountNormalZones(sourceWindow) > 1) {
      CloseZone(sourceWindow, source, false);
    } else if (sourceWindow == receiver && source->GetView() != nullptr) {
      source->GetView()->Activate(false);
    }
  }
  receiver->Select();
  receiver->SelectDocument(c, true, true);
  FinishCopy(c, scroll);
  return true;
}

void MoveTabWithinZone(TZone* zone, TDocument* document, Point p) {
  const int32_t k = zone != nullptr ? zone->IndexOfDocument(document) : 0;
  if (k == 0) return;
  int32_t position = GetTabIndexAt(zone, true, p);
  TApplication* app = TheApplication();
  if (IsAltKeyDown()) {
    const int32_t before = zone->CountDocuments();
    if (app != nullptr) {
      app->fNextTargetZone = zone;
      app->fNextTabIndex = k + 1;
    }
    document->Duplicate();
    if (app != nullptr) {
      app->fNextTargetZone = nullptr;
      app->fNextTabIndex = 0;
    }
    if (zone->CountDocuments() > before && position >= 1) zone->MoveSubModel(k + 1, std::min(position, zone->CountDocuments()));
  } else {
    if (k < position) --position;
    if (position >= 1 && position <= zone->CountDocuments() && position != k) {
      zone->MoveSubModel(k, position);
      InvalidateTabRow(zone, false);
    }
  }
  if (zone->GetView() != nullptr) zone->GetView()->MouseLeave();
  if (zone->GetWorkspace() != nullptr) zone->GetWorkspace()->SetChanged(true);
}

void MoveZoneTo(TWorkspace* window, TWorkspace* source, int32_t index, int16_t side, bool copy, bool outer,
                TZoneManager* node) {
  TZone* zone = source != nullptr ? source->fDragSourceZone : nullptr;
  if (zone == nullptr || node == nullptr) return;
  const bool wasRoot = node == source->fLayoutRoot;
  bool axis = node->fVertical;
  TZoneManager* oldRoot = window->fLayoutRoot;
  window->Select();
  TZoneManager* holder = nullptr;
  int32_t position = 0;
  FindZoneNode(window->fLayoutRoot, zone->Layout(), holder, position);
  if (window == source && !copy && side == 0 && !outer && holder == node) {
    MoveZoneWithinNode(window, node, position, index);
    return;
  }
  TZone* placed = zone;
  if (copy || window != source) {
    placed = NewZoneFor(window, zone->GetZoneKind(), zone);
    zone->DuplicateInto(placed, !copy);
    if (!copy && placed->CountDocuments() < zone->CountDocuments()) {
      // Not every tab could be copied: the zone stays where it was.
      delete placed;
      return;
    }
  }
  if (!copy) {
    if (window == source) {
      const bool oneChild = node->CountChildren() == 1;
      bool collapsed = false;
      TZoneManager* parent = nullptr;
      TLayoutZone* next = nullptr;
      RemoveZoneFromLayout(window->LayoutRoot(), window->Host(), zone->Layout(), collapsed, parent, next);
      if (parent != nullptr && !HasSpecialZone(parent) && (collapsed || (oneChild && side == 0))) node = parent;
    } else if (GetSubModelCount(source->GetRootModel()) > 1) {
      CloseZone(source, zone, false);
    } else {
      source->TWindow::CloseDocument(nullptr, false, false);
    }
  }
  if (!outer && !copy && source != nullptr && window == source && node == source->fDragParent &&
      source->fDragIndex < index)
    --index;
  if (window->fLayoutRoot != oldRoot) {
    if (wasRoot) node = window->fLayoutRoot;
    if (outer && wasRoot) {
      if (index > 1) {
        index = node->CountChildren() + 1;
        axis = !axis;
        outer = false;
      }
    } else {
      if (wasRoot) axis = !axis;
      outer = wasRoot;
    }
  }
  if (side != 0) {
    InsertZoneAt(window->LayoutRoot(), window->Host(), node, placed->Layout(), index, outer, side == 1, !axis, nullptr);
  } else {
    bool before = true;
    if (outer) {
      before = index == 1;
      index = std::max(0, std::min(index, node->CountChildren()));
    }
    InsertZoneAt(window->LayoutRoot(), window->Host(), node, placed->Layout(), index, outer, before, axis, nullptr);
  }
  if (copy || window != source) AppendSubModel(window->GetRootModel(), placed);
  window->SetActiveZone(placed);
  window->ResizeContent(false);
  window->ArrangeControls();
  Rect r;
  window->GetClientSizeRect(r);
  window->InvalidateRect(r);
  if (window != source && IsLiveWindowObject(source) && !source->fClosing) {
    source->GetClientSizeRect(r);
    source->InvalidateRect(r);
  }
}

void MoveZoneWithinNode(TWorkspace* window, TZoneManager* node, int32_t position, int32_t index) {
  if (node == nullptr || position < 1 || position > node->CountChildren()) return;
  TZoneManager* child = node->DetachChild(position);
  node->InsertChild(child, position < index ? index - 1 : index);
  window->ResizeContent(false);
  window->ArrangeControls();
  Rect r;
  GetNodeBounds(window->fLayoutRoot, window->Host(), node, r);
  window->InvalidateRect(r);
}
