#include "panes/document/pane_doc_view.h"

#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_layout.h"
#include "modules/text/proto_version.h"
#include "platform/drawing/render.h"

namespace {

constexpr int32_t kDocScrollBarItem = 1002;
constexpr int32_t kQuickEntryItem = 263;

bool InStrip(int32_t value, int32_t edge) { return value >= edge - 4 && value < edge + 4; }

bool InFrame(Point p, const Rect& r) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

}  // namespace

TProtoPaneDocView::TProtoPaneDocView(TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model)
    : TEntryDocView(parent, model, bounds), fPaneDoc(dynamic_cast<TProtoPaneDoc*>(model)) {}

void TProtoPaneDocView::Draw(bool& drawn) {
  TEntryDocView::Draw(drawn);
  drawn = true;
}

void TProtoPaneDocView::ArrangeItems() { ArrangePanes(true, true); }

void TProtoPaneDocView::ArrangePanes(bool firstGroup, bool secondGroup) {
  TProtoPaneDoc* doc = fPaneDoc;
  if (doc == nullptr) return;
  int32_t count = doc->GetPaneCount();
  auto place = [&](int32_t first, int32_t last, bool split) {
    double position = 0;
    for (int32_t n = first; n <= last; ++n) {
      TProtoPane* pane = doc->GetPane(n);
      if (pane == nullptr) continue;
      pane->PlacePane(position, n == last, split);
      if (TQuorvaView* view = pane->GetView()) view->ArrangeControls();
    }
  };
  if (doc->fStackedPanes) {
    place(1, count, false);
    return;
  }
  doc->UpdateSecondGroupTop();
  bool split = doc->fSplitIndex > 0;
  if (firstGroup) place(1, split ? doc->fSplitIndex - 1 : count, split);
  if (secondGroup && split) place(doc->fSplitIndex, count, false);
}

bool TProtoPaneDocView::HitTestDivider(int16_t& kind, Point p) {
  if (TEntryDocView::HitTestDivider(kind, p)) return true;
  return HitTestPaneDividers(kind, p);
}

bool TProtoPaneDocView::HitTestPaneDividers(int16_t& kind, Point p) {
  TProtoPaneDoc* doc = fPaneDoc;
  if (doc == nullptr || doc->GetZoomedPane() != nullptr) return false;
  int32_t count = doc->GetPaneCount();
  if (doc->fStackedPanes) {
    for (int32_t n = 1; n < count; ++n) {
      const Rect& f = doc->GetPane(n)->fFrame;
      if (InStrip(p.v, f.bottom) && p.h >= f.left && p.h < f.right) {
        kind = kGroupOrStackedDivider;
        return true;
      }
    }
    return false;
  }
  int32_t firstEnd = doc->fSplitIndex > 0 ? doc->fSplitIndex - 1 : count;
  auto hitLeftEdges = [&](int32_t first, int32_t last) {
    for (int32_t n = first + 1; n <= last; ++n) {
      const Rect& f = doc->GetPane(n)->fFrame;
      if (InStrip(p.h, f.left) && p.v >= f.top && p.v < f.bottom) return true;
    }
    return false;
  };
  if (hitLeftEdges(1, firstEnd) || (doc->fSplitIndex > 0 && hitLeftEdges(doc->fSplitIndex, count))) {
    kind = kSideBySideDivider;
    return true;
  }
  if (doc->fSplitIndex > 0 && p.v >= doc->fSecondGroupTop - 2 && p.v < doc->fSecondGroupTop + 6 &&
      p.h >= fBounds.left && p.h < fBounds.right - 15) {
    kind = kGroupOrStackedDivider;
    return true;
  }
  return false;
}

int32_t TProtoPaneDocView::PaneIndexAt(Point p) {
  if (fPaneDoc == nullptr) return 0;
  for (int32_t n = 1; n <= fPaneDoc->GetPaneCount(); ++n) {
    TProtoPane* pane = fPaneDoc->GetPane(n);
    if (IsPaneShown(pane) && InFrame(p, pane->fFrame)) return n;
  }
  return 0;
}

bool TProtoPaneDocView::MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) {
  TProtoPaneDoc* doc = fPaneDoc;
  if (doc == nullptr) return TEntryDocView::MouseWheel(event, horizontal, vertical);
  Point p = event.where;
  if (TRender* render = GetRender()) render->GlobalToLocal(p);
  if (p.v < doc->GetContentTop()) return TEntryDocView::MouseWheel(event, horizontal, vertical);
  if (!IsItemHiddenView(this, kQuickEntryItem)) {
    Rect quick{};
    GetItemBounds(this, kQuickEntryItem, quick);
    if (InFrame(p, quick)) return TEntryDocView::MouseWheel(event, horizontal, vertical);
  }
  int32_t index = PaneIndexAt(p);
  TProtoPane* pane = doc->GetPane(index);
  if (horizontal != 0 && vertical == 0) {
    // A sideways turn only scrolls a syntax tree that can run wide.
    bool wide = IsSyntaxTreePane(pane) && (doc->fStackedPanes || pane->fInSecondGroup);
    if (!wide && !IsDiagramPane(pane)) return TEntryDocView::MouseWheel(event, horizontal, vertical);
    if (wide) {
      vertical = horizontal;
      horizontal = 0;
      int16_t language = pane->fModule != nullptr ? pane->fModule->fLang : 1;
      if (language == 3 || language == 6 || language == 7 || language == 8) vertical = -vertical;
    }
  }
  if (pane != nullptr) doc->ActivatePaneUnfocused(pane, true);
  TControl* bar = FindItemControl(this, kDocScrollBarItem);
  if (bar == nullptr) return pane != nullptr;
  return bar->DoMouseWheel(event, horizontal, vertical);
}
