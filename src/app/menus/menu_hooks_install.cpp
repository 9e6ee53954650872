#include "app/menus/menu_hooks_install.h"

#include <memory>

#include "app/commands/menu_command.h"
#include "app/core/proto_prog.h"
#include "app/menus/display_menus.h"
#include "app/menus/document_menus.h"
#include "app/menus/lookup_menus.h"
#include "app/menus/menu_refresh.h"
#include "app/menus/module_menu_lists.h"
#include "app/menus/search_entry_insertion.h"
#include "app/menus/tutorials_menu.h"
#include "app/menus/web_sites.h"
#include "app/messages/popup_menus.h"
#include "documents/dialog_kinds/module_menus.h"
#include "documents/entry/entry_doc.h"
#include "documents/entry/entry_menus.h"
#include "framework/services/keyboard_shortcuts.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/key_translation.h"
#include "framework/target/toolbar.h"
#include "framework/target/window_routing.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/menu/pane_context_menu.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

// The drop-downs of the English, Greek, Hebrew, reference and general tools
// list the tool groups from 7 on.
constexpr int32_t kToolClassMenuFirst = 2875;
constexpr int32_t kToolClassMenuLast = 2879;
constexpr int16_t kFirstToolClassGroup = 7;

bool RunShortcut(int32_t menu, int32_t item) {
  auto* app = dynamic_cast<TProtoProg*>(TheApplication());
  if (app == nullptr) return false;
  bool handled = false;
  app->DoShortcutCommand((menu << 16) | (item & 0xFFFF), handled);
  return handled;
}

// A tutorial chosen in menu 231 by its (translated) title.
void OpenTutorialByTitle(const std::u16string& title) {
  std::u16string name = title;
  EnglishTutorialTitle(name);
  OpenTutorialByName(name);
}

// The menu item a key event's character is the shortcut of, as menu << 16 | item.
int32_t FindMenuShortcut(const QuorvaEvent& event) {
  int32_t key = event.character;
  switch (key) {
    case 8: key = kKeyCodeBackspace; break;
    case 9: key = kKeyCodeTab; break;
    case 3: case 13: key = kKeyCodeReturn; break;
    default:
      if (key < 32) return 0;  // arrows and other moving keys name no shortcut
      break;
  }
  const int32_t command = ShortcutCommandForKeyCode(key, event.control, event.alt, event.shift);
  if (command <= 0) return 0;
  return (CommandMenuNumber(command) << 16) | (CommandPosition(command) & 0xFFFF);
}

bool ShortcutItemEnabled(int32_t menu, int32_t item) {
  // Commands without a menu of their own (keys only) are always allowed.
  return GetMenuByNumber(menu) == nullptr || IsMenuItemEnabledByNumber(menu, static_cast<int16_t>(item));
}

// The toolbar twins of the search-in, amplify and analysis menus, and the
// tool-class drop-downs, are built for the front window as they open.
void BuildToolbarMenu(int32_t number, TMenu* menu) {
  auto* app = dynamic_cast<TProtoProg*>(TheApplication());
  if (app == nullptr || menu == nullptr) return;
  const TMenuContext c = TakeMenuContext(app);
  switch (number) {
    case 204: case 2882: BuildSearchInMenu(number, c.document, c.window, c.modal); return;
    case 134: case 2880: BuildAmplifyMenu(number, c.document, c.window, c.modal); return;
    case 2883:
      RefreshAnalysisMenu(menu, c.document, app->fWindows.GetCount(), PaneMenuFactsOf(c.document));
      return;
    default:
      if (number >= kToolClassMenuFirst && number <= kToolClassMenuLast) {
        int32_t count = 0;
        FillModuleMenu(static_cast<int16_t>(kFirstToolClassGroup + number - kToolClassMenuFirst), menu, 3, count,
                       true);
      }
      return;
  }
}

// The text module of the document's current pane, for the pane-command drop-down.
bool CurrentPaneModule(TDocument* document, bool& tagged, bool& keyNumbers, int16_t& language) {
  auto* panes = dynamic_cast<TProtoPaneDoc*>(document);
  TProtoPane* pane = panes != nullptr ? panes->GetCurrentPane() : nullptr;
  TProtoVersion* module = pane != nullptr ? pane->fModule : nullptr;
  if (module == nullptr) return false;
  tagged = module->fTagged;
  auto* text = dynamic_cast<TVersion*>(module);
  keyNumbers = text != nullptr && text->fKeyNumbers;
  language = module->fLang;
  return true;
}

bool RootsLoadedFor(int16_t language) {
  return gPaneMenuServices.rootsLoaded != nullptr && gPaneMenuServices.rootsLoaded(language);
}

// The search entry's context menu shares the Search menu's document,
// reference and tag submenus, brought up to date for the front document.
constexpr int16_t kTagSubmenu = 147;
constexpr int16_t kDocumentSubmenu = 148;

void RefreshDocumentSubmenus() {
  auto* app = dynamic_cast<TProtoProg*>(TheApplication());
  if (app == nullptr) return;
  const TMenuContext c = TakeMenuContext(app);
  UpdateDocumentMenus(c.document, c.disabled, c.modal);
}

void InstallEntryMenuHooks() {
  gEntryMenuHooks.documentSubmenuNumber = [] { return kDocumentSubmenu; };
  gEntryMenuHooks.tagSubmenuNumber = [] { return kTagSubmenu; };
  gEntryMenuHooks.fillDocumentSubmenu = [](TMenu*) { RefreshDocumentSubmenus(); };
  gEntryMenuHooks.fillReferenceSubmenu = [](TMenu*) { RefreshDocumentSubmenus(); };
  gEntryMenuHooks.fillTagSubmenu = [](TMenu* menu) {
    RefreshDocumentSubmenus();
    return menu != nullptr && menu->CountItems() > 0;
  };
}

void RemoveEntryMenuHooks() {
  gEntryMenuHooks.documentSubmenuNumber = nullptr;
  gEntryMenuHooks.tagSubmenuNumber = nullptr;
  gEntryMenuHooks.fillDocumentSubmenu = nullptr;
  gEntryMenuHooks.fillReferenceSubmenu = nullptr;
  gEntryMenuHooks.fillTagSubmenu = nullptr;
}

// A search tab about to take a tag or command searches words; the entry
// keeps the keyboard for the text that follows.
void ChangeSearchTypeOf(TDocument* document, int16_t type) {
  if (auto* entry = dynamic_cast<TEntryDoc*>(document)) entry->ChangeSearchType(type, true);
}

// The module lists changed: no pane keeps a text cached from the old ones.
void ClearEveryPaneCache() {
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  std::unique_ptr<TDocumentList> owned(all);
  for (int32_t i = 1; all != nullptr && i <= all->Count(); ++i) {
    auto* panes = dynamic_cast<TProtoPaneDoc*>(all->GetDoc(i));
    if (panes == nullptr) continue;
    for (int32_t n = 1; n <= panes->GetPaneCount(); ++n) {
      if (TProtoPane* pane = panes->GetPane(n)) pane->ClearCaches();
    }
  }
}

// A command or tag of the Search menu typed into the document's entry at the
// caret, in the entry's own encoding; a placeholder inside it is selected
// so that typing replaces it. Tags go in as the tag dialog puts them.
void InsertIntoSearchEntry(TDocument* document, TWindow*, const TMenuEntryInsertion& insertion) {
  auto* entry = dynamic_cast<TEntryDoc*>(document);
  TUserText* user = entry != nullptr ? entry->GetMainUserText() : nullptr;
  if (user == nullptr || !user->fText) return;
  const std::string bytes = user->fText->fUTF8 ? UStrToAnsi(insertion.text) : UStrToMacRoman(insertion.text);
  const bool tag = (insertion.flags & kInsertTag) != 0;
  entry->InsertIntoEntryText(bytes, insertion.selectFromEnd, false, tag, tag ? '@' : 0, insertion.selectLength);
}

void SearchSyntaxOfSelectionCommand(TDocument* document, int16_t value) { SearchSyntaxOfSelection(document, value); }

void InstallMenuCommandHooks() {
  TMenuCommandHooks& h = gMenuCommandHooks;
  h.changeSearchType = &ChangeSearchTypeOf;
  h.clearPaneCaches = &ClearEveryPaneCache;
  // The selection forms of the word study and the syntax search are the
  // core's own; the look-ups hand them the selected word and the search.
  h.openWordStudyForSelection = &OpenWordStudyForSelection;
  h.searchSyntaxOfSelection = &SearchSyntaxOfSelectionCommand;
  gEntryInsertionHooks.insertIntoEntry = &InsertIntoSearchEntry;
}

void RemoveMenuCommandHooks() {
  TMenuCommandHooks& h = gMenuCommandHooks;
  if (h.changeSearchType == &ChangeSearchTypeOf) h.changeSearchType = nullptr;
  if (h.clearPaneCaches == &ClearEveryPaneCache) h.clearPaneCaches = nullptr;
  if (h.openWordStudyForSelection == &OpenWordStudyForSelection) h.openWordStudyForSelection = nullptr;
  if (h.searchSyntaxOfSelection == &SearchSyntaxOfSelectionCommand) h.searchSyntaxOfSelection = nullptr;
  if (gEntryInsertionHooks.insertIntoEntry == &InsertIntoSearchEntry) gEntryInsertionHooks.insertIntoEntry = nullptr;
}

constexpr int32_t kToolbarBuiltMenus[] = {204,  134,  2880, 2882, 2883, kToolClassMenuFirst,
                                          2876, 2877, 2878, kToolClassMenuLast};

}  // namespace

void InstallMenuHooks() {
  gWindowRoutingHooks.menuShortcut = &RunShortcut;
  gWindowRoutingHooks.menuItemEnabled = &ShortcutItemEnabled;
  gKeyTranslationHooks.findMenuShortcut = &FindMenuShortcut;
  // The word study of a text type is the core's own; the pane layer opens it.
  if (gMenuCommandHooks.openWordStudyForTextType == nullptr) {
    gMenuCommandHooks.openWordStudyForTextType = &OpenWordStudyForTextType;
  }
  if (gMenuCommandHooks.openTutorialByTitle == nullptr) gMenuCommandHooks.openTutorialByTitle = &OpenTutorialByTitle;
  // The toolbar's Tutorials drop-down, emptied before it is shown.
  SetPopupMenuFiller(2888, [](TMenu*, TDocument*) { BuildTutorialsMenu(2888, 3); });
  for (int32_t number : kToolbarBuiltMenus) {
    SetPopupMenuFiller(number, [number](TMenu* menu, TDocument*) { BuildToolbarMenu(number, menu); });
  }
  gToolbarStateProcs.dropDownOffers = &PopupMenuCanFill;
  InstallEntryMenuHooks();
  InstallMenuCommandHooks();
  gPopupMenuHooks.currentPaneModule = &CurrentPaneModule;
  gPopupMenuHooks.greekOption = [] { return RootsLoadedFor(2); };
  gPopupMenuHooks.hebrewOption = [] { return RootsLoadedFor(3); };
  gPopupMenuHooks.setShortcut = &SetMenuItemShortcut;
  gModuleMenuListProc = &BuildModuleMenuList;
  gModuleKindListProc = &ModuleKindMenuList;
}

void UninstallMenuHooks() {
  if (gWindowRoutingHooks.menuShortcut == &RunShortcut) gWindowRoutingHooks.menuShortcut = nullptr;
  if (gWindowRoutingHooks.menuItemEnabled == &ShortcutItemEnabled) gWindowRoutingHooks.menuItemEnabled = nullptr;
  if (gKeyTranslationHooks.findMenuShortcut == &FindMenuShortcut) gKeyTranslationHooks.findMenuShortcut = nullptr;
  if (gMenuCommandHooks.openWordStudyForTextType == &OpenWordStudyForTextType) {
    gMenuCommandHooks.openWordStudyForTextType = nullptr;
  }
  if (gMenuCommandHooks.openTutorialByTitle == &OpenTutorialByTitle) gMenuCommandHooks.openTutorialByTitle = nullptr;
  if (gModuleMenuListProc == &BuildModuleMenuList) gModuleMenuListProc = nullptr;
  if (gModuleKindListProc == &ModuleKindMenuList) gModuleKindListProc = nullptr;
  SetPopupMenuFiller(2888, nullptr);
  for (int32_t number : kToolbarBuiltMenus) SetPopupMenuFiller(number, nullptr);
  if (gToolbarStateProcs.dropDownOffers == &PopupMenuCanFill) gToolbarStateProcs.dropDownOffers = nullptr;
  RemoveEntryMenuHooks();
  RemoveMenuCommandHooks();
  // Link zones are the analysis windows' to answer.
  gPopupMenuHooks.currentPaneModule = nullptr;
  gPopupMenuHooks.greekOption = gPopupMenuHooks.hebrewOption = nullptr;
  gPopupMenuHooks.setShortcut = nullptr;
  // The tutorials the menu offered go with the menus.
  ReleaseTutorialLists();
}
