#include "panes/document/pane_header_controls.h"

#include <string>

#include "controls/control_factory.h"
#include "framework/documents/item_operations.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/document/pane_layout.h"
#include "panes/lookup/pane_lookup.h"

namespace {

// The document kind whose panes have the short header.
constexpr int16_t kParallelDocKind = 7;

bool InParallelDocument(TProtoPane* pane) {
  TProtoPaneDoc* doc = pane->GetDoc();
  return doc != nullptr && doc->GetDocKind() == kParallelDocKind;
}

bool HasHighlightButtons(int32_t kind) {
  return kind == kTextPane || kind == kToolPane || kind == kHorizToolPane || kind == kParallelPane ||
         kind == kHorizParallelPane || kind == kTextBrowserPane;
}

// A pane placed again keeps the items it has: none is made twice.
void MakeItems(TQuorvaView* view, int16_t first, int16_t last) {
  for (int32_t item = first; item <= last; ++item)
    if (FindItemControl(view, item) == nullptr) CreateItemControl(view, static_cast<int16_t>(item));
}

void ArrangeHeader(TProtoPane* pane) {
  if (auto* view = dynamic_cast<TProtoPaneView*>(pane->GetView())) ArrangePaneHeaderItems(view);
}

}  // namespace

void CreatePaneHeaderItems(TProtoPane* pane) {
  TQuorvaView* view = pane != nullptr ? pane->GetView() : nullptr;
  if (view == nullptr) return;
  const int32_t kind = pane->GetPaneKind();
  const bool parallelDoc = InParallelDocument(pane);
  MakeItems(view, kPaneSmallerItem, parallelDoc ? kPaneCloseItem : kPaneActionItem);
  if (parallelDoc) {
    MakeItems(view, kPaneAddParallelItem, kPaneAddParallelItem);
    MakeItems(view, kPaneDualTextItem, kPaneDualTextItem);
  }
  // A tool pane names its tool (and where it stands) in its header.
  if (kind == kToolPane) MakeItems(view, kPaneModuleNameItem, kPaneModuleNameItem);
  if (HasHighlightButtons(kind)) {
    MakeItems(view, kPaneRecentHighlightItem1, kPaneMoreHighlightsItem);
    ShowItems(view, kPaneRecentHighlightItem1, kPaneMoreHighlightsItem, false);
  } else if (kind == kAlignmentPane) {
    MakeItems(view, kPaneHeaderExtraItem, kPaneHeaderExtraItem);
  }
}

void SetupPaneModulePopup(TProtoPane* pane) {
  TQuorvaView* view = pane != nullptr ? pane->GetView() : nullptr;
  if (view == nullptr) return;
  if (pane->GetPaneKind() != kToolPane) {
    MakeItems(view, kPaneModulePopupItem, kPaneModulePopupItem);
    RebuildItemMenu(view, kPaneModulePopupItem, 0);
    if (!InParallelDocument(pane) && HasItem(view, kPaneModulePopupItem)) {
      std::string name;
      pane->GetModuleName(name);
      SetItemText(view, kPaneModulePopupItem, name);
    }
  }
  ArrangeHeader(pane);
}

void SetupPaneHeaderControls(TProtoPane* pane) {
  TQuorvaView* view = pane != nullptr ? pane->GetView() : nullptr;
  if (view == nullptr) return;
  const int32_t kind = pane->GetPaneKind();
  if (kind != kInfoPane) SetupPaneModulePopup(pane);
  CreatePaneHeaderItems(pane);
  ArrangeHeader(pane);
  ShowItem(view, kPaneSmallerItem, true);
  ShowItem(view, kPaneLargerItem, true);
  if (kind == kAlignmentPane) ShowItem(view, kPaneHeaderExtraItem, true);
  ShowItem(view, kPaneActionItem, true);
  ArrangeHeader(pane);
  if (kind != kInfoPane) ShowItem(view, kPaneModulePopupItem, true);
  UpdateInterlinearButton(pane);
  UpdateRelatedModulesButton(pane);
}
