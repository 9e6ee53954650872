#include "panes/menu/lookup_menu_services.h"

#include <memory>
#include <string>
#include <vector>

#include "app/menus/lookup_menus.h"
#include "app/wiring/program_settings_lists.h"
#include "foundation/text_convert.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/menu/pane_context_menu.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "settings/appearance/search_all_settings.h"

namespace {

// The stored search-all sets by name; no document keeps a current set yet,
// so none is marked.
void SearchAllSetNames(TDocument*, std::vector<std::u16string>& names, std::vector<bool>& marked) {
  names.clear();
  marked.clear();
  const TSearchAllSettingsArray* sets = ProgramSettingsLists().searchAllSets.get();
  for (int32_t n = 1; sets != nullptr && n <= sets->GetCount(); ++n) {
    const TSearchAllSettingsRec* set = sets->GetSet(n);
    names.push_back(set != nullptr ? MacRomanToUStr(set->setName) : std::u16string());
    marked.push_back(false);
  }
}

// The verse-display commands the current pane's module offers.
void FillCurrentPaneModuleMenu(TMenu* menu, TDocument* document) {
  auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(document);
  TProtoPane* pane = paneDoc != nullptr ? paneDoc->GetCurrentPane() : nullptr;
  if (menu == nullptr || pane == nullptr || pane->fModule == nullptr) return;
  int16_t first = 0, last = 0;
  GetVerseDisplayRange(pane->fModule, first, last);
  for (int16_t entry = first; entry <= last; ++entry) AppendListMenuItem(menu, kVerseDisplayList, entry);
  if (!IsTaggedOrKeyNumbered(pane->fModule)) DisableMenuItemByNum(menu, 2);
}

}  // namespace

void InstallLookupMenuServices() {
  gLookupMenuHooks.searchGroupNames = &SearchAllSetNames;
  gLookupMenuHooks.fillPaneModuleMenu = &FillCurrentPaneModuleMenu;
}

void RemoveLookupMenuServices() {
  gLookupMenuHooks.searchGroupNames = nullptr;
  gLookupMenuHooks.fillPaneModuleMenu = nullptr;
}
