// Where a new zone goes: next to a zone it fits beside, in a new node around
// the whole layout, or as one of the special columns.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "documents/zones/zone_layout.h"

namespace {

int32_t BoundsExtent(const TZoneManager* root, const TZoneLayoutHost& host, const TZoneManager* node,
                     bool vertical) {
  Rect r;
  GetNodeBounds(root, host, node, r);
  return vertical ? r.bottom - r.top : r.right - r.left;
}

int32_t LayoutMin(const TZoneManager* node, bool vertical) { return GetNodeMinExtent(node, vertical, false); }

int32_t ContentExtent(const TZoneLayoutHost& host, bool vertical) {
  const Rect r = host.GetContentRect();
  return vertical ? r.bottom - r.top : r.right - r.left;
}

struct NewShare {
  double share;
  double rest;
};

NewShare ComputeNewShare(const TZoneManager* root, const TZoneLayoutHost& host, const TZoneManager* node, bool axis,
                         bool wrap, const TLayoutDocument* document, const TZoneManager* leaf) {
  const int32_t n = LayoutMin(node, wrap ? !axis : axis);
  const int32_t m = document != nullptr ? document->MinExtent(axis) : LayoutMin(leaf, node->fVertical);
  double share = 0.0;
  int32_t fixed = 0;
  if (document != nullptr && GetFixedZoneExtent(host, document->fKind, document->fColumn, !axis, fixed)) {
    fixed = std::max(fixed, m);
    const int32_t room = ContentExtent(host, !axis);
    if (room < fixed + n) fixed = room - n;
    // An empty window has no room to share out; the new zone then takes half.
    if (room <= 0)
      share = 0.5;
    else
      share = document->fKind == kLibraryDocumentKind ? fixed / static_cast<double>(room)
                                                      : (fixed + kDividerGap) / static_cast<double>(room);
  } else {
    share = n + m > 0 ? m / static_cast<double>(n + m) : 1.0;
    const int32_t extent = BoundsExtent(root, host, node, axis);
    if (extent > 0 && m > extent * share) share = m / static_cast<double>(extent);
  }
  return {share, 1.0 - share};
}

void AddSibling(const TZoneManager* root, const TZoneLayoutHost& host, TZoneManager* node, int32_t index, bool axis,
                bool before, const TLayoutDocument* document, TZoneManager* leaf) {
  const NewShare fresh = ComputeNewShare(root, host, node, axis, false, document, leaf);
  leaf->fShare = static_cast<float>(fresh.share);
  const int32_t extent = BoundsExtent(root, host, node, axis);
  double rest = fresh.rest;
  std::vector<bool> keeps(node->fChildren.size(), false);
  for (size_t k = 0; k < node->fChildren.size() && k < 16; ++k) {
    const TZoneManager* child = node->fChildren[k];
    if (IsSpecialLeaf(child)) continue;
    if (LayoutMin(child, axis) > fresh.rest * child->fShare * extent) {
      keeps[k] = true;
      // A child that held everything leaves nothing to divide by.
      if (child->fShare < 1.0f) rest = (rest - child->fShare) / (1.0 - child->fShare);
    }
  }
  for (size_t k = 0; k < node->fChildren.size(); ++k)
    if (!keeps[k] && !IsSpecialLeaf(node->fChildren[k]))
      node->fChildren[k]->fShare = static_cast<float>(node->fChildren[k]->fShare * rest);
  node->InsertChild(leaf, before ? index : index + 1);
}

void SplitLeaf(TZoneManager* node, int32_t index, TZoneManager* leaf, bool before, bool axis,
               const TLayoutDocument* document) {
  const int32_t at = std::clamp(index == 0 ? 1 : index, 1, node->CountChildren());
  TZoneManager* old = node->At(at);
  const int32_t b = LayoutMin(old, axis);
  const int32_t c = document != nullptr ? document->MinExtent(axis) : LayoutMin(leaf, axis);
  // Two parts without minima split evenly.
  const double oldShare = b + c > 0 ? b / static_cast<double>(b + c) : 0.5;
  auto* split = new TZoneManager();
  split->fVertical = axis;
  split->fShare = old->fShare;
  node->fChildren[static_cast<size_t>(at - 1)] = split;
  old->fShare = static_cast<float>(oldShare);
  leaf->fShare = static_cast<float>(1.0 - oldShare);
  split->InsertChild(old, 1);
  split->InsertChild(leaf, before || index == 0 ? 1 : 2);
}

void FindSplitPlace(TZoneManager*& root, const TZoneLayoutHost& host, TZoneManager* node, TLayoutZone* zone,
                    const TLayoutDocument& document, bool& placed) {
  if (node->IsEmpty()) {
    InsertZoneAt(root, host, node, zone, 0, false, false, node->fVertical, &document);
    placed = true;
    return;
  }
  const bool specialChildren = std::any_of(node->fChildren.begin(), node->fChildren.end(),
                                           [](const TZoneManager* c) { return HasSpecialZone(c); });
  bool specialPassed = false;
  for (int32_t k = node->CountChildren(); k >= 1; --k) {
    TZoneManager* child = node->At(k);
    bool canTake = false;
    bool stacked = false;
    int32_t position = k;
    const bool special = IsSpecialLeaf(child);
    specialPassed = false;
    if (!specialChildren && CanSplitNode(root, host, document, child, false, stacked, false, false)) {
      canTake = true;
      if (IsLibraryLeaf(child)) {
        specialPassed = true;
        canTake = !stacked;
      } else if (IsInstantDetailsLeaf(child)) {
        specialPassed = true;
        const bool column = child->fZone->GetColumnFlag();
        if (column ? stacked : !stacked)
          canTake = false;
        else
          position = k - 1;
      } else if (!child->IsLeaf() && IsInstantDetailsLeaf(child->fChildren.back())) {
        canTake = false;
      }
    }
    if (canTake) {
      TZoneManager* target = node;
      if (!child->IsLeaf()) {
        for (int32_t j = child->CountChildren(); j >= 1; --j)
          if (child->At(j)->IsLeaf()) {
            target = child;
            position = j;
            break;
          }
      }
      position = std::min(position, target->CountChildren());
      InsertZoneAt(root, host, target, zone, position, false, false, stacked, &document);
      placed = true;
      return;
    }
    if (!child->IsLeaf()) {
      FindSplitPlace(root, host, child, zone, document, placed);
      if (placed) return;
    }
    if (special) break;  // nothing is placed before a special column
  }
  if (specialChildren || specialPassed) return;
  bool stacked = false;
  if (CanSplitNode(root, host, document, node, false, stacked, false, false)) {
    const bool wrap = node == root && stacked != node->fVertical;
    if (wrap) stacked = !stacked;
    InsertZoneAt(root, host, node, zone, node->CountChildren(), wrap, false, stacked, &document);
    placed = true;
  }
}

}  // namespace

bool FitsInNode(const TZoneManager* root, const TZoneLayoutHost& host, const TLayoutDocument& document,
                const TZoneManager* node, bool vertical, bool skipFixed, bool split) {
  int32_t needed = 0;
  const bool details = document.fKind == kInstantDetailsDocumentKind;
  if (skipFixed || !GetFixedZoneExtent(host, document.fKind, document.fColumn, vertical, needed)) {
    needed = document.MinExtent(vertical);
  } else if (details) {
    needed = std::min(needed, BoundsExtent(root, host, node, !document.fColumn) / 2);
  }
  const int32_t extent = BoundsExtent(root, host, node, vertical);
  const bool fits = split ? extent >= LayoutMin(node, vertical) + needed : extent >= needed;
  if (!fits && details) host.ClearSpecialZoneFlag();
  return fits;
}

bool CanSplitNode(const TZoneManager* root, const TZoneLayoutHost& host, const TLayoutDocument& document,
                  const TZoneManager* node, bool forbidSideBySide, bool& stacked, bool skipFixed, bool noSecondTry) {
  if (!forbidSideBySide && FitsInNode(root, host, document, node, false, skipFixed, true) &&
      FitsInNode(root, host, document, node, true, skipFixed, false)) {
    stacked = false;
    return true;
  }
  if (!noSecondTry && FitsInNode(root, host, document, node, false, skipFixed, false) &&
      FitsInNode(root, host, document, node, true, skipFixed, true)) {
    stacked = true;
    return true;
  }
  return false;
}

bool CanWrapRoot(const TZoneManager* root, const TZoneLayoutHost& host, const TLayoutDocument& document) {
  const int32_t width = BoundsExtent(root, host, root, false);
  const int32_t height = BoundsExtent(root, host, root, true);
  if (root->fVertical)
    return LayoutMin(root, false) + document.fMinWidth < width && document.fMinHeight < height;
  return LayoutMin(root, true) + document.fMinHeight < height && document.fMinWidth < width;
}

void InsertZoneAt(TZoneManager*& root, const TZoneLayoutHost& host, TZoneManager* node, TLayoutZone* zone,
                  int32_t index, bool wrap, bool before, bool axis, const TLayoutDocument* document) {
  if (wrap && node->CountChildren() > 1) {
    WrapRoot(root, host, zone, document, axis, before, index);
    return;
  }
  TZoneManager* leaf = MakeZoneLeaf(zone, 1.0f);
  bool sibling = true;
  if (wrap)
    axis = !axis;
  else
    sibling = axis == node->fVertical || node->CountChildren() <= 1;
  if (!sibling) {
    SplitLeaf(node, index, leaf, before, axis, document);
    return;
  }
  if (node->CountChildren() == 1 && axis != node->fVertical) node->At(1)->fShare = 1.0f;
  node->fVertical = axis;
  AddSibling(root, host, node, index, axis, before, document, leaf);
}

void WrapRoot(TZoneManager*& root, const TZoneLayoutHost& host, TLayoutZone* zone, const TLayoutDocument* document,
              bool axis, bool before, int32_t index) {
  TZoneManager* leaf = MakeZoneLeaf(zone, 0.5f);
  if (document != nullptr)
    leaf->fShare = static_cast<float>(ComputeNewShare(root, host, root, axis, true, document, nullptr).share);
  auto* wrapper = new TZoneManager();
  wrapper->fVertical = !axis;
  root->fShare = 1.0f - leaf->fShare;
  wrapper->InsertChild(root, 1);
  wrapper->InsertChild(leaf, !before && index != 0 ? 2 : 1);
  root = wrapper;
  if (root->CountChildren() > 1) KeepInstantDetailsWidth(root, host, true);
}

void KeepInstantDetailsWidth(TZoneManager* root, const TZoneLayoutHost& host, bool afterWrap) {
  TZoneManager* holder = afterWrap ? root->fChildren.back() : root;
  if (holder->fVertical || holder->fChildren.empty() || !IsInstantDetailsLeaf(holder->fChildren.back())) return;
  TZoneManager* details = holder->fChildren.back();
  const Rect bounds = details->fZone->GetViewBounds();
  const int32_t width = bounds.right - bounds.left;
  int32_t room = ContentExtent(host, false);
  if (afterWrap && root->At(1)->IsLeaf()) room = RoundSingleToInt((1.0 - root->At(1)->fShare) * room);
  if (room <= 0) return;
  details->fShare = static_cast<float>(width / static_cast<double>(room));
  holder->At(1)->fShare = 1.0f - details->fShare;
}

void PlaceInstantDetailsZone(TZoneManager* root, const TZoneLayoutHost& host, TLayoutZone* zone,
                             const TLayoutDocument& document) {
  const bool libraryFirst = root->CountChildren() >= 2 && IsLibraryLeaf(root->At(1));
  TZoneManager* rest = nullptr;
  if (libraryFirst) {
    rest = root->DetachChild(2);
  } else {
    rest = new TZoneManager();
    rest->fVertical = root->fVertical;
    double sum = 0.0;
    while (root->CountChildren() > 0) {
      TZoneManager* child = root->DetachChild(root->CountChildren());
      sum += child->fShare;
      rest->InsertChild(child, 1);
    }
    // Shares that add up to nothing are shared out evenly.
    for (TZoneManager* child : rest->fChildren)
      child->fShare = sum > 0.0 ? static_cast<float>(child->fShare / sum)
                                : 1.0f / static_cast<float>(rest->CountChildren());
  }
  const bool axis = !document.fColumn;
  TZoneManager* holder = root;
  if (libraryFirst) {
    holder = new TZoneManager();
    holder->fShare = 1.0f - root->At(1)->fShare;
    root->InsertChild(holder, 2);
  }
  holder->fVertical = axis;
  TZoneManager* leaf = MakeZoneLeaf(zone, 0.5f);
  holder->InsertChild(rest, 1);
  holder->InsertChild(leaf, 2);

  int32_t extent = document.MinExtent(axis);
  int32_t fixed = 0;
  if (GetFixedZoneExtent(host, document.fKind, document.fColumn, axis, fixed)) extent = std::max(extent, fixed);
  int32_t room = ContentExtent(host, axis);
  if (libraryFirst && !axis) room = RoundSingleToInt((1.0 - root->At(1)->fShare) * room);
  const int32_t restMin = LayoutMin(rest, axis);
  if (room < extent + restMin) extent = room - restMin;
  leaf->fShare = room > 0 ? static_cast<float>((extent + kDividerGap) / static_cast<double>(room)) : 0.5f;
  rest->fShare = 1.0f - leaf->fShare;
}

bool InsertZoneIntoLayout(TZoneManager*& root, const TZoneLayoutHost& host, TLayoutZone* zone,
                          const TLayoutDocument* document) {
  if (document == nullptr || zone == nullptr) return false;
  if (document->fKind == kLibraryDocumentKind) {
    if (!root->fChildren.empty() && !(FitsInNode(root, host, *document, root, false, true, true) &&
                                      FitsInNode(root, host, *document, root, true, true, false)))
      return false;
    WrapRoot(root, host, zone, document, true, true, 0);
    return true;
  }
  if (document->fKind == kInstantDetailsDocumentKind) {
    if (!root->fChildren.empty() && !FitsInNode(root, host, *document, root, !document->fColumn, true, true))
      return false;
    PlaceInstantDetailsZone(root, host, zone, *document);
    return true;
  }
  bool placed = false;
  FindSplitPlace(root, host, root, zone, *document, placed);
  if (!placed && !HasSpecialZone(root) && CanWrapRoot(root, host, *document)) {
    WrapRoot(root, host, zone, document, root->fVertical, false, 2);
    placed = true;
  }
  return placed;
}

namespace {

bool IsSpecialZone(const TLayoutZone* zone) {
  const int32_t kind = zone->GetFirstDocumentKind();
  return zone->HasDocuments() && (kind == kLibraryDocumentKind || kind == kInstantDetailsDocumentKind);
}

TLayoutZone* NeighbourOf(TZoneManager* root, const TLayoutZone* zone, bool backwards) {
  std::vector<std::pair<TZoneManager*, int32_t>> path;
  std::function<bool(TZoneManager*)> find = [&](TZoneManager* n) {
    for (int32_t i = 1; i <= n->CountChildren(); ++i) {
      path.emplace_back(n, i);
      if ((n->At(i)->IsLeaf() && n->At(i)->fZone == zone) || find(n->At(i))) return true;
      path.pop_back();
    }
    return false;
  };
  if (!find(root)) return nullptr;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    TZoneManager* n = it->first;
    if (backwards && it->second > 1) return LastLeafZone(n->At(it->second - 1));
    if (!backwards && it->second < n->CountChildren()) return FirstLeafZone(n->At(it->second + 1));
  }
  return backwards ? LastLeafZone(root) : FirstLeafZone(root);
}

}  // namespace

void SelectNeighbourZone(TZoneManager* root, TZoneLayoutHost& host, bool backwards) {
  const int32_t zones = host.CountZones();
  TLayoutZone* active = host.GetActiveZone();
  if (zones < 2 || root == nullptr || active == nullptr) return;
  TLayoutZone* reached = active;
  // Bounded so that a layout of special zones alone cannot keep us going round.
  for (int32_t step = 0; step <= zones; ++step) {
    reached = NeighbourOf(root, reached, backwards);
    if (reached == nullptr || !IsSpecialZone(reached)) break;
  }
  if (reached != nullptr && !IsSpecialZone(reached) && reached != active) host.ActivateZone(reached);
}
