#include "panes/textwindow/text_window_view.h"

#include "app/core/registries.h"
#include "documents/entry/entry_doc.h"
#include "framework/documents/item_operations.h"
#include "panes/textwindow/pane_doc.h"
#include "platform/windows/model.h"

namespace {

// The window's first label, beside the add-pane button.
constexpr int16_t kWindowFirstLabelItem = 5;

}  // namespace

void TPaneDocView::Activate(bool active) {
  InvalidateItem(this, kPaneDocAddPaneItem);
  InvalidateItem(this, kWindowFirstLabelItem);
  TGoToDocView::Activate(active);
}

std::vector<std::pair<int16_t, bool>> PaneDocOverlapShowing(int16_t kind,
                                                            const std::function<Rect(int16_t)>& boundsOf) {
  std::vector<std::pair<int16_t, bool>> shown;
  auto exists = [](const Rect& r) { return r.right > r.left && r.bottom > r.top; };
  // The items hide while the left item's left edge lies left of the right one's right edge.
  auto rule = [&](int16_t leftOf, int16_t rightOf, std::initializer_list<int16_t> items) {
    const Rect a = boundsOf(leftOf);
    const Rect b = boundsOf(rightOf);
    if (!exists(a) || !exists(b)) return;
    const bool show = a.left >= b.right;
    for (int16_t item : items) shown.emplace_back(item, show);
  };
  if (kind == kEntryReference) {
    rule(341, 304, {2, 341});
    rule(341, 90, {90, 91});
  } else if (kind == kEntryVerseList) {
    rule(342, 91, {90, 91});
    rule(342, 80, {342, 2});
    rule(260, 80, {260});
  }
  return shown;
}

void TPaneDocView::ArrangeItems() {
  TGoToDocView::ArrangeItems();
  // The add-pane and layout buttons stand at the window's right edge, which
  // moves with every new size.
  TPaneDoc::ResetPaneDocButtons(this);
  HideCrowdedControls();
}

void TPaneDocView::HideCrowdedControls() {
  auto* doc = dynamic_cast<TPaneDoc*>(GetModel());
  if (doc == nullptr) return;
  const int16_t kind = doc->GetDocKind();
  if (kind != kEntryReference && kind != kEntryVerseList) return;
  // The arrangement has just placed every item from the new bounds.
  const auto shown = PaneDocOverlapShowing(kind, [this](int16_t item) {
    Rect r{};
    if (FindItemControl(this, item) != nullptr) GetItemLocalBounds(this, item, r);
    return r;
  });
  for (const auto& [item, show] : shown) {
    if (show == IsItemHidden(this, item)) ShowItem(this, item, show);
  }
}

void InstallTextWindowViews() {
  TQuorvaViewClass view;
  view.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TPaneDocView(parent, bounds, model);
  };
  RegisterViewClass(kEntryReference, view);
}
