#include "search/tab/search_tab_menu_services.h"

#include <string>

#include "app/commands/document_commands.h"
#include "app/messages/front_text_info.h"
#include "documents/entry/entry_doc.h"
#include "modules/text/proto_version.h"
#include "search/tab/condition_row_controls.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_tab_item_numbers.h"
#include "search/tab/search_tab_items.h"

namespace {

void GetTabContext(TDocument* document, int32_t& number, int32_t& remembered) {
  if (auto* tab = dynamic_cast<TSearchDoc*>(document)) {
    number = tab->fContext;
    remembered = tab->fRememberedContext;
  }
}

// The number goes through the tab's own context item, which redisplays the
// hits; the slider beside the rows follows.
void SetTabContext(TDocument* document, int32_t number, int32_t remembered) {
  auto* tab = dynamic_cast<TSearchDoc*>(document);
  if (tab == nullptr) return;
  tab->fRememberedContext = static_cast<int16_t>(remembered);
  HandleSearchTabItem(*tab, kContextSliderItem, number);
  if (gConditionRowHooks.rowsChanged != nullptr) gConditionRowHooks.rowsChanged(tab);
}

// The entry box is current when it holds the document's active text.
bool EntryBoxIsCurrent(TDocument* document) {
  auto* entry = dynamic_cast<TEntryDoc*>(document);
  return entry != nullptr && entry->fEntryText != nullptr && entry->fMainText == entry->fEntryText.get();
}

bool TabSearchModule(TDocument* document, std::string& name, int16_t& language, bool& tagged) {
  auto* tab = dynamic_cast<TSearchDoc*>(document);
  TProtoVersion* text = tab != nullptr ? tab->MainText() : nullptr;
  if (text == nullptr) return false;
  name = text->GetModuleName();
  language = text->fLang;
  tagged = text->fTagged;
  return true;
}

}  // namespace

void InstallSearchTabMenuServices() {
  gSearchContextHooks.get = &GetTabContext;
  gSearchContextHooks.set = &SetTabContext;
  gFrontTextHooks.entryBoxIsCurrent = &EntryBoxIsCurrent;
  gFrontTextHooks.searchModule = &TabSearchModule;
}

void RemoveSearchTabMenuServices() {
  gSearchContextHooks.get = nullptr;
  gSearchContextHooks.set = nullptr;
  gFrontTextHooks.entryBoxIsCurrent = nullptr;
  gFrontTextHooks.searchModule = nullptr;
}
