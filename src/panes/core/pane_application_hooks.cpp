#include "panes/core/pane_application_hooks.h"

#include "documents/dialog_kinds/modal_sheet.h"
#include "framework/target/proto_pane_application.h"

void InstallPaneApplicationHooks() {
  gPrintSaveSheetHook = [](TDocument* document, int16_t messageIndex, const std::string& countText, int32_t count,
                           bool forPrinting, bool selectionOnly, bool secondFormat) {
    if (document != nullptr)
      TPrintSaveSheetDialog::Create(document, messageIndex, countText, count, forPrinting, selectionOnly,
                                    secondFormat);
  };
}
