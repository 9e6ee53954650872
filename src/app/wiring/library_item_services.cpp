// Module menus and zone pop-ups open a library item by its kind code: a
// search window for a text, a tool window for a tool or user tool, a
// research window. Codes whose windows are not made here open nothing.

#include <string>

#include "app/commands/amplify_runs.h"
#include "app/commands/menu_command.h"
#include "app/commands/selection_search.h"
#include "app/wiring/lower_layer_services.h"
#include "foundation/text_convert.h"
#include "search/tab/text_search_window.h"

namespace {

void OpenToolNamed(const std::string& name, bool userTool) {
  if (name.empty() || gAmplifyWindowHooks.newToolWindow == nullptr) return;
  gAmplifyWindowHooks.newToolWindow(name, userTool, 0, nullptr, nullptr, false);
}

}  // namespace

void OpenLibraryItemByKind(int16_t kind, const std::u16string& name) {
  const std::string macName = UStrToMacRoman(name);
  if (kind >= 1 && kind <= 5) {
    // The search window logs a text it cannot open.
    bool failed = false;
    NewSearchWindowForText(macName, failed);
  } else if (kind >= 7 && kind <= 11) {
    OpenToolNamed(macName, false);
  } else if (kind == 15) {
    OpenToolNamed(macName, true);
  } else if (kind == 21) {
    SearchAllForText(name);
  }
}

void InstallLibraryItemServices() { gMenuCommandHooks.openLibraryItemOfKind = &OpenLibraryItemByKind; }

void RemoveLibraryItemServices() {
  if (gMenuCommandHooks.openLibraryItemOfKind == &OpenLibraryItemByKind) gMenuCommandHooks.openLibraryItemOfKind = nullptr;
}
