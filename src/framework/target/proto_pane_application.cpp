#include "framework/target/proto_pane_application.h"

#include "platform/services/alerts.h"

TPrintSaveSheetHook gPrintSaveSheetHook = nullptr;
TNotesTextElementHook gNotesTextElementHook = nullptr;

TRecord* TFavoriteInfoRec::Clone() const {
  auto* copy = new TFavoriteInfoRec();
  copy->fLanguage = fLanguage;
  copy->fModuleValue = fModuleValue;
  copy->fSourceDoc = fSourceDoc;
  copy->fIsReference = fIsReference;
  copy->fIsTagged = fIsTagged;
  copy->fModuleByte = fModuleByte;
  return copy;
}

bool TProtoPaneApplication::ShowPrintSaveSheet(TDocument* document, int16_t code, bool secondFormat,
                                               bool selectionOnly, bool forPrinting, int32_t count,
                                               const std::string& countText) {
  if (gAlertArrowCursorHook != nullptr) gAlertArrowCursorHook();
  if (gPrintSaveSheetHook != nullptr)
    gPrintSaveSheetHook(document, code, countText, count, forPrinting, selectionOnly, secondFormat);
  return false;
}

TProtoPaneApplication* GetPaneApplication() { return dynamic_cast<TProtoPaneApplication*>(TheApplication()); }
