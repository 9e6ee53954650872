#include "panes/textwindow/text_window_view.h"

#include "app/core/registries.h"
#include "documents/entry/entry_doc.h"
#include "framework/documents/item_operations.h"
#include "panes/textwindow/pane_doc.h"
#include "platform/windows/model.h"

namespace {

// The window's first label, beside the add-pane button.
constexpr int16_t kFirstLabelItem = 5;

}  // namespace

void TPaneDocView::Activate(bool active) {
  InvalidateItem(this, kPaneDocAddPaneItem);
  InvalidateItem(this, kFirstLabelItem);
  TGoToDocView::Activate(active);
}

void InstallTextWindowViews() {
  TQuorvaViewClass view;
  view.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TPaneDocView(parent, bounds, model);
  };
  RegisterViewClass(kEntryReference, view);
}
