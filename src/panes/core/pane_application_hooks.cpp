#include "panes/core/pane_application_hooks.h"

#include "app/commands/new_windows.h"
#include "documents/dialog_kinds/modal_sheet.h"
#include "framework/target/proto_pane_application.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/panetext/pane_text_connections.h"
#include "panes/textwindow/pane_verse_selection.h"
#include "panes/panetext/tool_text_elem.h"
#include "text/user/text_group.h"

void InstallPaneApplicationHooks() {
  gPrintSaveSheetHook = [](TDocument* document, int16_t messageIndex, const std::string& countText, int32_t count,
                           bool forPrinting, bool selectionOnly, bool secondFormat) {
    if (document != nullptr)
      TPrintSaveSheetDialog::Create(document, messageIndex, countText, count, forPrinting, selectionOnly,
                                    secondFormat);
  };
  gNotesTextElementHook = [](TProtoPane* pane, TObj* paneText) -> TObj* {
    auto* group = dynamic_cast<TUserTextGrp*>(paneText);
    if (group == nullptr) return nullptr;
    return CreateNotesTextElement(group->RowSetup(), pane, group);
  };
  // The new-window commands ask what the front window's current pane is, and
  // hand a text pane's selection to the application's tool opening.
  gNewWindowHooks.currentPaneKind = &CurrentPaneKindOf;
  gNewWindowHooks.showSelectionInTool = [](TDocument* document) {
    auto* doc = dynamic_cast<TProtoPaneDoc*>(document);
    TProtoPaneApplication* app = GetPaneApplication();
    if (doc == nullptr || doc->GetCurrentPane() == nullptr || app == nullptr) return;
    app->ShowSelectionInTool(doc, doc->GetCurrentPane(), 0);
  };
  InstallPaneTextConnections();
}
