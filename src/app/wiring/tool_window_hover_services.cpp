// A tool window's contents browser widens while the mouse is over it: the
// hover step of the instant details reaches the window.

#include "app/core/instant_details.h"
#include "app/wiring/lower_layer_services.h"
#include "windows/tools/helps_main_doc.h"

void InstallToolWindowHoverServices() {
  gDetailsHooks.toolCanAutoSize = [](TDocument* document) {
    auto* tool = dynamic_cast<THelpsMainDoc*>(document);
    return tool != nullptr && tool->CanAutoSizeBrowser();
  };
  gDetailsHooks.toolAutoSize = [](TDocument* document, Point p) {
    if (auto* tool = dynamic_cast<THelpsMainDoc*>(document)) tool->BrowserMouseMoved(false, p);
  };
}
