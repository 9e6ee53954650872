// A text document's save in format 1 or 2 once the user confirmed the
// large-output sheet.

#include "app/wiring/module_info_services.h"
#include "documents/dialog_kinds/modal_sheet.h"
#include "documents/views/text_view_controller.h"

namespace {

void SaveConfirmedDocument(TDocument* owner, int16_t format, bool, int32_t verseCount, bool) {
  // The whole text: the sheet is shown only for it.
  ExportToFile(dynamic_cast<TTextViewController*>(owner), format, false, verseCount, false);
}

}  // namespace

void InstallDocumentExportServices() { gSaveDocumentAsHook = &SaveConfirmedDocument; }

void RemoveDocumentExportServices() { gSaveDocumentAsHook = nullptr; }
