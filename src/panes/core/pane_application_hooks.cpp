#include "panes/core/pane_application_hooks.h"

#include "documents/dialog_kinds/modal_sheet.h"
#include "framework/target/proto_pane_application.h"
#include "panes/panetext/pane_text_connections.h"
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
  InstallPaneTextConnections();
}
