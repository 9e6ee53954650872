#include "documents/zones/zone_layout.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

int16_t Clamp16(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

int32_t RectExtent(const Rect& r, bool vertical) { return vertical ? r.bottom - r.top : r.right - r.left; }

Rect UnionOf(const Rect& a, const Rect& b) {
  if (a.bottom <= a.top || a.right <= a.left) return b;
  if (b.bottom <= b.top || b.right <= b.left) return a;
  Rect r;
  r.top = std::min(a.top, b.top);
  r.left = std::min(a.left, b.left);
  r.bottom = std::max(a.bottom, b.bottom);
  r.right = std::max(a.right, b.right);
  return r;
}

// The special leaf whose size is fixed along this axis: the library across the
// width, the instant details across its column or row.
bool IsFixedOnAxis(const TZoneManager* node, bool vertical) {
  if (IsLibraryLeaf(node)) return !vertical;
  if (IsInstantDetailsLeaf(node)) return vertical == !node->fZone->GetColumnFlag();
  return false;
}

// Divides a node's rectangle among its children in order; stops when the
// visitor answers true.
template <class Visit>
bool ForEachChildRect(const TZoneManager* node, const Rect& rect, Visit visit) {
  int32_t extent = 0;
  int32_t start = 0;
  GetAxisSpan(node->fVertical, rect, extent, start);
  double sum = 0.0;
  for (int32_t i = 1; i <= node->CountChildren(); ++i) {
    Rect childRect = rect;
    LayoutChildSpan(extent, start, node->At(i), childRect, sum, node->fVertical);
    if (visit(i, childRect)) return true;
  }
  return false;
}

// Descends to the leaf of a zone, dividing the rectangle on the way; the path
// holds each inner node and the 1-based position taken in it.
bool DescendToZone(const TZoneManager* node, const TLayoutZone* zone, Rect& rect,
                   std::vector<std::pair<const TZoneManager*, int32_t>>& path) {
  if (node->fZone == zone && node->fChildren.empty()) return true;
  return ForEachChildRect(node, rect, [&](int32_t i, Rect& childRect) {
    path.emplace_back(node, i);
    if (DescendToZone(node->At(i), zone, childRect, path)) {
      rect = childRect;
      return true;
    }
    path.pop_back();
    return false;
  });
}

void RelayoutSubtree(TZoneManager* node, const TZoneManager* root, const TZoneLayoutHost& host) {
  if (node->IsLeaf()) {
    Rect r;
    if (GetZoneLayoutRect(root, host, node->fZone, r)) node->fZone->SetViewBounds(r);
    return;
  }
  for (TZoneManager* child : node->fChildren) RelayoutSubtree(child, root, host);
}

bool HoldsInstantDetailsDirectly(const TZoneManager* node) {
  return std::any_of(node->fChildren.begin(), node->fChildren.end(),
                     [](const TZoneManager* c) { return IsInstantDetailsLeaf(c); });
}

}  // namespace

TZoneManager::~TZoneManager() { FreeChildren(); }

void TZoneManager::InsertChild(TZoneManager* child, int32_t index) {
  const int32_t at = std::clamp(index, 1, CountChildren() + 1);
  fChildren.insert(fChildren.begin() + (at - 1), child);
}

TZoneManager* TZoneManager::DetachChild(int32_t index) {
  TZoneManager* child = At(index);
  fChildren.erase(fChildren.begin() + (index - 1));
  return child;
}

void TZoneManager::FreeChildren() {
  for (TZoneManager* child : fChildren) delete child;
  fChildren.clear();
}

TZoneManager* MakeZoneLeaf(TLayoutZone* zone, float share) {
  auto* leaf = new TZoneManager();
  leaf->fZone = zone;
  leaf->fShare = share;
  return leaf;
}

bool IsLibraryLeaf(const TZoneManager* node) {
  return node != nullptr && node->IsLeaf() && node->fZone->GetFirstDocumentKind() == kLibraryDocumentKind;
}

bool IsInstantDetailsLeaf(const TZoneManager* node) {
  return node != nullptr && node->IsLeaf() &&
         node->fZone->GetFirstDocumentKind() == kInstantDetailsDocumentKind;
}

bool IsSpecialLeaf(const TZoneManager* node) { return IsLibraryLeaf(node) || IsInstantDetailsLeaf(node); }

bool IsEmptyLeaf(const TZoneManager* node) {
  return node != nullptr && node->IsLeaf() && !node->fZone->HasDocuments();
}

bool HasLibraryZoneFirst(const TZoneManager* root) {
  if (root == nullptr) return false;
  if (root->IsLeaf()) return IsLibraryLeaf(root);
  return !root->fChildren.empty() && IsLibraryLeaf(root->At(1));
}

bool HasSpecialZone(const TZoneManager* node) {
  if (node == nullptr) return false;
  if (node->IsLeaf()) return IsSpecialLeaf(node);
  return std::any_of(node->fChildren.begin(), node->fChildren.end(),
                     [](const TZoneManager* c) { return HasSpecialZone(c); });
}

void GetAxisSpan(bool vertical, const Rect& rect, int32_t& extent, int32_t& start) {
  extent = RectExtent(rect, vertical);
  start = vertical ? rect.top : rect.left;
}

void LayoutChildSpan(int32_t extent, int32_t start, const TZoneManager* child, Rect& rect, double& sum,
                     bool vertical) {
  const int32_t leading = start + RoundSingleToInt(extent * sum);
  sum += child->fShare;
  const int32_t trailing = start + RoundSingleToInt(extent * sum);
  if (vertical) {
    rect.top = Clamp16(leading);
    rect.bottom = Clamp16(trailing);
  } else {
    rect.left = Clamp16(leading);
    rect.right = Clamp16(trailing);
  }
}

bool GetZoneLayoutRect(const TZoneManager* root, const TZoneLayoutHost& host, const TLayoutZone* zone,
                       Rect& rect) {
  rect = host.GetContentRect();
  std::vector<std::pair<const TZoneManager*, int32_t>> path;
  if (root == nullptr || zone == nullptr || !DescendToZone(root, zone, rect, path)) {
    rect = Rect{};
    return false;
  }
  bool firstVertically = true;
  bool firstHorizontally = true;
  if (!path.empty()) {
    // The innermost inner node holding the leaf decides both flags.
    const TZoneManager* inner = path.back().first;
    const bool ownFirst = path.back().second == 1;
    bool parentVertical = true;  // the root counts as the first child of a vertical parent
    bool innerIsFirst = true;
    if (path.size() >= 2) {
      parentVertical = path[path.size() - 2].first->fVertical;
      innerIsFirst = path[path.size() - 2].second == 1;
    }
    (inner->fVertical ? firstVertically : firstHorizontally) = ownFirst;
    if (parentVertical != inner->fVertical) (inner->fVertical ? firstHorizontally : firstVertically) = innerIsFirst;
  }
  if (!firstVertically) rect.top = Clamp16(rect.top + kDividerGap);
  bool f = firstHorizontally;
  if (f && zone->GetFirstDocumentKind() != kLibraryDocumentKind) f = !HasLibraryZoneFirst(root);
  if (rect.left > 0 || !f) rect.left = Clamp16(rect.left + kDividerGap);
  return true;
}

void GetNodeBounds(const TZoneManager* root, const TZoneLayoutHost& host, const TZoneManager* node,
                   Rect& rect) {
  rect = Rect{};
  if (node == nullptr || node->IsEmpty()) return;
  if (node->IsLeaf()) {
    if (host.IsMagnified())
      GetZoneLayoutRect(root, host, node->fZone, rect);
    else
      rect = node->fZone->GetViewBounds();
    return;
  }
  Rect first;
  Rect last;
  GetNodeBounds(root, host, node->fChildren.front(), first);
  GetNodeBounds(root, host, node->fChildren.back(), last);
  rect = UnionOf(first, last);
}

bool GetFixedZoneExtent(const TZoneLayoutHost& host, int32_t documentKind, bool columnFlag, bool vertical,
                        int32_t& extent) {
  if (documentKind == kLibraryDocumentKind && !vertical) {
    extent = host.GetLibraryWidth();
    return true;
  }
  if (documentKind == kInstantDetailsDocumentKind && vertical == !columnFlag) {
    extent = columnFlag ? host.GetInstantDetailsWidth() : host.GetInstantDetailsHeight();
    return true;
  }
  return false;
}

int32_t GetNodeLayoutMinimum(const TZoneManager* node, bool vertical, bool& fixed) {
  fixed = false;
  if (node == nullptr || node->IsEmpty()) return 0;
  if (node->IsLeaf()) {
    if (!node->fZone->HasDocuments()) return 0;
    if (IsFixedOnAxis(node, vertical)) {
      fixed = true;
      return RectExtent(node->fZone->GetViewBounds(), vertical);
    }
    return node->fZone->GetDocumentsMinExtent(vertical);
  }
  int32_t fixedSum = 0;
  double fixedShare = 0.0;
  int32_t answer = 0;
  for (const TZoneManager* child : node->fChildren) {
    bool childFixed = false;
    int32_t m = GetNodeLayoutMinimum(child, vertical, childFixed);
    if (childFixed) {
      fixedSum += m;
      fixedShare += child->fShare;
      continue;
    }
    if (node->fVertical == vertical) {
      // A child without a share takes no room, so it cannot ask for any.
      if (child->fShare <= 0.0f) continue;
      m = RoundSingleToInt(m / static_cast<double>(child->fShare));
    }
    answer = std::max(answer, m);
  }
  if (fixedShare > 0.0) {
    const int32_t rest = RoundSingleToInt((1.0 - fixedShare) * answer);
    answer = node->fVertical == vertical ? rest + fixedSum : std::max(fixedSum, rest);
  }
  return answer;
}

int32_t GetNodeDividerMinimum(const TZoneManager* node, bool vertical) {
  if (node == nullptr || node->IsEmpty()) return 0;
  if (node->IsLeaf())
    return node->fZone->HasDocuments() ? node->fZone->GetDocumentsMinExtent(vertical) : kEmptyZoneDividerMinimum;
  double specialShare = 0.0;
  int32_t specialExtent = 0;
  const TZoneManager* special = nullptr;
  for (const TZoneManager* child : node->fChildren)
    if (IsSpecialLeaf(child) && IsFixedOnAxis(child, vertical)) {
      special = child;
      specialShare = child->fShare;
      specialExtent = RectExtent(child->fZone->GetViewBounds(), vertical);
    }
  int32_t answer = 0;
  for (const TZoneManager* child : node->fChildren) {
    if (child == special) continue;
    int32_t m = GetNodeDividerMinimum(child, vertical);
    if (node->fVertical == vertical) {
      const double share = specialShare + child->fShare;
      if (share <= 0.0) continue;
      m = RoundSingleToInt(m / share);
    }
    answer = std::max(answer, m);
  }
  return answer + specialExtent;
}

int32_t GetNodeMinExtent(const TZoneManager* node, bool vertical, bool dividerFlag) {
  if (dividerFlag) return GetNodeDividerMinimum(node, vertical);
  bool fixed = false;
  return GetNodeLayoutMinimum(node, vertical, fixed);
}

bool FindLeafNode(const TLayoutZone* zone, TZoneManager* node, TZoneManager*& found, int32_t& index,
                  TZoneManager*& parent) {
  std::function<bool(TZoneManager*, TZoneManager*)> search = [&](TZoneManager* n, TZoneManager* p) {
    for (int32_t i = 1; i <= n->CountChildren(); ++i) {
      TZoneManager* child = n->At(i);
      if (child->IsLeaf() && child->fZone == zone) {
        found = n;
        index = i;
        parent = p;
        return true;
      }
      if (search(child, n)) return true;
    }
    return false;
  };
  found = nullptr;
  index = 0;
  parent = nullptr;
  return node != nullptr && zone != nullptr && search(node, nullptr);
}

bool FindZoneNode(TZoneManager* root, const TLayoutZone* zone, TZoneManager*& parent, int32_t& index) {
  TZoneManager* grandParent = nullptr;
  return FindLeafNode(zone, root, parent, index, grandParent);
}

TLayoutZone* FirstLeafZone(const TZoneManager* node) {
  while (node != nullptr && !node->fChildren.empty()) node = node->fChildren.front();
  return node != nullptr ? node->fZone : nullptr;
}

TLayoutZone* LastLeafZone(const TZoneManager* node) {
  while (node != nullptr && !node->fChildren.empty()) node = node->fChildren.back();
  return node != nullptr ? node->fZone : nullptr;
}

void RemoveZoneFromLayout(TZoneManager*& root, TZoneLayoutHost& host, const TLayoutZone* zone,
                          bool& collapsed, TZoneManager*& parent, TLayoutZone*& next) {
  collapsed = false;
  next = nullptr;
  TZoneManager* node = nullptr;
  int32_t position = 0;
  if (!FindLeafNode(zone, root, node, position, parent)) return;
  delete node->DetachChild(position);

  if (node != root && node->CountChildren() == 1 && !node->At(1)->IsLeaf()) {
    // A lone inner child stands in for its parent.
    TZoneManager* child = node->DetachChild(1);
    child->fShare = node->fShare;
    auto it = std::find(parent->fChildren.begin(), parent->fChildren.end(), node);
    *it = child;
    delete node;
    node = child;
  }
  if (node == root && node->CountChildren() == 1 && !node->At(1)->IsLeaf()) {
    TZoneManager* child = root->DetachChild(1);
    child->fShare = 1.0f;
    delete root;
    root = child;
    KeepInstantDetailsWidth(root, host, false);
    next = LastLeafZone(root);
    return;
  }
  if (node->CountChildren() == 1) {
    if (node == root) {
      node->At(1)->fShare = 1.0f;
      node->fVertical = false;
      next = node->At(1)->fZone;
      return;
    }
    if (!HasSpecialZone(parent)) {
      TZoneManager* child = node->DetachChild(1);
      double others = 0.0;
      for (const TZoneManager* c : parent->fChildren)
        if (c != node) others += c->fShare;
      child->fShare = static_cast<float>(1.0 - others);
      auto it = std::find(parent->fChildren.begin(), parent->fChildren.end(), node);
      *it = child;
      delete node;
      collapsed = true;
      next = LastLeafZone(parent);
      return;
    }
  }
  if (node->fChildren.empty()) return;
  double special = 0.0;
  double others = 0.0;
  int32_t otherCount = 0;
  for (const TZoneManager* c : node->fChildren) {
    if (IsSpecialLeaf(c)) {
      special += c->fShare;
    } else {
      others += c->fShare;
      ++otherCount;
    }
  }
  for (TZoneManager* c : node->fChildren) {
    if (IsSpecialLeaf(c)) continue;
    // Ordinary children left with no share between them split the room evenly.
    c->fShare = others > 0.0 ? static_cast<float>((1.0 - special) * c->fShare / others)
                             : static_cast<float>((1.0 - special) / otherCount);
  }
  next = FirstLeafZone(node->At(std::clamp(position, 1, node->CountChildren())));
  const int32_t kind = next != nullptr ? next->GetFirstDocumentKind() : 0;
  if (kind == kLibraryDocumentKind || kind == kInstantDetailsDocumentKind) SelectNeighbourZone(root, host, false);
}

void DuplicateLayout(const TZoneManager* source, TZoneManager* target, TLayoutZone*& activeCopy,
                     const TLayoutZone* activeZone, const std::function<TLayoutZone*(const TLayoutZone&)>& makeZone) {
  target->fShare = source->fShare;
  target->fVertical = source->fVertical;
  if (source->IsLeaf()) {
    target->fZone = makeZone(*source->fZone);
    if (source->fZone == activeZone) activeCopy = target->fZone;
    return;
  }
  for (const TZoneManager* child : source->fChildren) {
    auto* copy = new TZoneManager();
    target->InsertChild(copy, target->CountChildren() + 1);
    DuplicateLayout(child, copy, activeCopy, activeZone, makeZone);
  }
}

void TrackDividerLoop(TZoneManager* root, const TZoneLayoutHost& host, TZoneManager* node, int32_t index,
                      const Point& point, TDividerTracker& tracker) {
  if (node == nullptr || index < 2 || index > node->CountChildren()) return;
  TZoneManager* before = node->At(index - 1);
  TZoneManager* after = node->At(index);
  Rect nodeRect;
  GetNodeBounds(root, host, node, nodeRect);
  const Rect limits = GetDividerLimits(root, host, node, index);
  int32_t last = node->fVertical ? point.v : point.h;
  Point previous = point;
  Point now;
  while (tracker.StillDown(now)) {
    if (now.v == previous.v && now.h == previous.h) continue;
    previous = now;
    int32_t step = 0;
    if (!GetDividerDeltaOK(limits, last, step, node->fVertical, now)) continue;
    tracker.SetCursor(node->fVertical ? kCursorStackedDivider : kCursorSideDivider);
    MoveDivider(step, nodeRect, before, node->fVertical, root, host, after);
    Rect a;
    Rect b;
    GetNodeBounds(root, host, before, b);
    GetNodeBounds(root, host, after, a);
    tracker.Invalidate(UnionOf(b, a));
    tracker.PumpMessages();
    last += step;
  }
  tracker.SetCursor(kCursorArrow);
}

void ResizeLayout(const TZoneManager* root, const TZoneLayoutHost& host, TZoneManager* node,
                  bool keepSpecialSizes) {
  if (node == nullptr) return;
  if (keepSpecialSizes) {
    double factor = 1.0;
    for (TZoneManager* child : node->fChildren) {
      if (!IsSpecialLeaf(child)) continue;
      const int32_t current = RectExtent(child->fZone->GetViewBounds(), node->fVertical);
      Rect laidOut;
      GetZoneLayoutRect(root, host, child->fZone, laidOut);
      const int32_t fresh = RectExtent(laidOut, node->fVertical);
      const double oldShare = child->fShare;
      if (fresh <= 0 || oldShare >= 1.0) continue;
      const double newShare = current / static_cast<double>(fresh) * oldShare;
      child->fShare = static_cast<float>(newShare);
      factor *= (1.0 - newShare) / (1.0 - oldShare);
    }
    for (TZoneManager* child : node->fChildren)
      if (!IsSpecialLeaf(child)) child->fShare = static_cast<float>(child->fShare * factor);
  }
  for (TZoneManager* child : node->fChildren) {
    if (child->IsLeaf()) {
      Rect r;
      if (GetZoneLayoutRect(root, host, child->fZone, r)) child->fZone->SetViewBounds(r);
    } else {
      ResizeLayout(root, host, child, keepSpecialSizes);
    }
  }
}

bool HitTestLayoutDivider(TZoneManager* root, const TZoneLayoutHost& host, const Point& point, int32_t& index,
                          bool& vertical, TZoneManager*& node) {
  const Rect content = host.GetContentRect();
  index = 0;
  node = nullptr;
  if (root == nullptr || point.v < content.top || point.v >= content.bottom || point.h < content.left ||
      point.h >= content.right)
    return false;
  std::function<bool(TZoneManager*, const Rect&)> walk = [&](TZoneManager* n, const Rect& rect) {
    return ForEachChildRect(n, rect, [&](int32_t i, Rect& childRect) {
      if (i > 1) {
        const bool hit = n->fVertical
                             ? point.v >= childRect.top - 1 && point.v <= childRect.top + 2 &&
                                   point.h >= childRect.left && point.h < childRect.right
                             : point.h >= childRect.left - 1 && point.h <= childRect.left + 2 &&
                                   point.v >= childRect.top && point.v < childRect.bottom;
        if (hit) {
          node = n;
          index = i;
          vertical = n->fVertical;
          return true;
        }
      }
      return walk(n->At(i), childRect);
    });
  };
  return walk(root, content);
}

void MoveDivider(int32_t step, const Rect& nodeRect, TZoneManager* before, bool vertical, TZoneManager* root,
                 const TZoneLayoutHost& host, TZoneManager* after) {
  const int32_t extent = RectExtent(nodeRect, vertical);
  if (extent <= 0) return;  // a collapsed node has nothing to share out
  const double delta = step / static_cast<double>(extent);
  const float oldAfterShare = after->fShare;
  before->fShare = static_cast<float>(before->fShare + delta);
  after->fShare = static_cast<float>(after->fShare - delta);
  if (!vertical && HoldsInstantDetailsDirectly(after) && after->CountChildren() == 2 &&
      IsInstantDetailsLeaf(after->At(2)) && after->At(2)->fZone->GetColumnFlag() && after->fShare > 0.0f) {
    // The column keeps its width while its node grows or shrinks.
    TZoneManager* column = after->At(2);
    column->fShare = column->fShare * (oldAfterShare / after->fShare);
    after->At(1)->fShare = 1.0f - column->fShare;
  }
  RelayoutSubtree(before, root, host);
  RelayoutSubtree(after, root, host);
}

bool GetDividerDeltaOK(const Rect& limits, int32_t lastPosition, int32_t& step, bool vertical,
                       const Point& point) {
  const int32_t across = vertical ? point.h : point.v;
  const int32_t acrossLow = vertical ? limits.left : limits.top;
  const int32_t acrossHigh = vertical ? limits.right : limits.bottom;
  if (across <= acrossLow || across >= acrossHigh) return false;
  const int32_t along = vertical ? point.v : point.h;
  const int32_t low = vertical ? limits.top : limits.left;
  const int32_t high = vertical ? limits.bottom : limits.right;
  step = along - lastPosition;
  if (along + step > high) {
    step = high - lastPosition;
    return step > 0;
  }
  if (along + step < low) {
    step = low - lastPosition;
    return step < 0;
  }
  return true;
}

Rect GetDividerLimits(const TZoneManager* root, const TZoneLayoutHost& host, const TZoneManager* node,
                      int32_t index) {
  const TZoneManager* before = node->At(index - 1);
  const TZoneManager* after = node->At(index);
  Rect a;
  Rect b;
  GetNodeBounds(root, host, before, b);
  GetNodeBounds(root, host, after, a);
  Rect limits = UnionOf(b, a);
  const int32_t lead = GetNodeDividerMinimum(before, node->fVertical);
  const int32_t trail = GetNodeDividerMinimum(after, node->fVertical);
  if (node->fVertical) {
    limits.top = Clamp16(limits.top + lead);
    limits.bottom = Clamp16(limits.bottom - trail);
  } else {
    limits.left = Clamp16(limits.left + lead);
    limits.right = Clamp16(limits.right - trail);
  }
  return limits;
}
