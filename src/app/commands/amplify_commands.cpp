// The amplify and library menus: their items carry module titles, which are
// turned back into module names before a module is opened or searched.

#include <string>

#include "app/commands/amplify_rules.h"
#include "app/commands/menu_handlers.h"
#include "app/commands/new_windows.h"
#include "app/core/proto_prog.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/services/alert_routing.h"
#include "framework/services/module_titles.h"
#include "framework/services/recent_modules.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "settings/lists/recent_modules.h"

namespace {

const TMenuCommandHooks& H() { return gMenuCommandHooks; }

bool NoDocumentAlert(const TMenuCommand& c) {
  if (c.document != nullptr) return false;
  ShowAlertMac(7003, 56, "");
  return true;
}

void Amplify(int16_t kind, const std::string& moduleName, const std::u16string& title, TDocument* document) {
  if (H().amplifyToModule != nullptr) H().amplifyToModule(kind, moduleName, title, false, true, document);
}

// A module title back to its name (kind 1 texts, 2 tools, 3 parallels).
std::string ModuleName(const std::string& title, int16_t kind) {
  std::string name;
  GetModuleDisplayName(title, kind, name);
  return name;
}

void OpenLibraryItem(int16_t libraryKind, const std::string& macName) {
  CallHook(H().openLibraryItemOfKind, libraryKind, MacRomanToUStr(macName));
}

// Whether the menu holds the submenu, at any depth.
bool Holds(int32_t owner, int32_t submenu, int depth = 0) {
  TMenu* menu = GetMenuByNumber(owner);
  if (menu == nullptr || depth > 8) return false;
  for (int32_t i = 1; i <= menu->CountItems(); ++i) {
    TMenu* sub = nullptr;
    if (!GetItemSubmenu(menu, static_cast<int16_t>(i), sub) || sub == nullptr) continue;
    const int32_t number = GetMenuNumber(sub);
    if (number == submenu || Holds(number, submenu, depth + 1)) return true;
  }
  return false;
}

int32_t OwnerOf(const TMenuCommand& c, std::initializer_list<int32_t> owners) {
  if (c.toolbarMenu != 0) return c.toolbarMenu;
  for (int32_t owner : owners) {
    if (Holds(owner, c.menu)) return owner;
  }
  return 0;
}

int16_t LibraryKindOfMenu(int32_t menu) {
  if (menu >= 310 && menu <= 314) return static_cast<int16_t>(menu - 309);
  switch (menu) {
    case 204: return 7;
    case 320: return 12;
    case 321: return 13;
    case 322: return 15;
    case 323: return 16;
    default: return 0;
  }
}

// The display-name list a library menu's titles come from (0: none).
int16_t TitleKindOfMenu(int32_t menu) {
  if (menu >= 310 && menu <= 314) return 1;
  if (menu == 204) return 2;
  if (menu == 320) return 3;
  return 0;
}

int16_t AmplifyKindOfMenu(int32_t menu) {
  switch (menu) {
    case 134: return 1;
    case 215: return 2;
    case 216: return 4;
    case 219: return 5;
    case 226: return 3;
    case 227: return 6;
    default: return menu >= 220 && menu <= 224 ? 0 : -1;
  }
}

}  // namespace

void DoAmplifyMenu(const TMenuCommand& c) {
  if (NoDocumentAlert(c)) return;
  const int32_t count = ItemCount(c);
  switch (c.item) {
    case 1:
    case 2: CallHook(H().amplifyInDocument, c.document, c.item == 2); return;
    case 11: ShowSelectionInTextBrowserCommand(c.document); return;
    case 13: ShowSelectionInToolCommand(c.document); return;
    case 15: return;
    default: break;
  }
  if (c.item == count - 7) {
    c.app->OpenTimelineEvent(0, std::u16string());
    return;
  }
  const TAmplifyRunning running;
  Amplify(1, ModuleName(ItemTitleMac(c), 2), ItemTitle(c), c.document);
}

void DoToolAmplifyMenu(const TMenuCommand& c) {
  const int16_t kind = c.menu == 215 ? 2 : c.menu == 216 ? 4 : 3;
  Amplify(kind, ItemTitleMac(c), ItemTitle(c), c.document);
}

void DoNamedSearchMenu(const TMenuCommand& c) { NamedSearch(c.document, ItemTitle(c), IsShiftKeyDown(), IsAltKeyDown()); }

void DoTextAmplifyMenu(const TMenuCommand& c) {
  if (c.item != ItemCount(c)) {
    Amplify(0, ModuleName(ItemTitleMac(c), 1), ItemTitle(c), c.document);
    return;
  }
  const int16_t language = c.menu == 220 ? 2 : c.menu == 221 ? 3 : 1;
  AmplifyLanguageTexts(c.document, language, IsShiftKeyDown(), IsAltKeyDown());
}

void DoAtlasPlacesMenu(const TMenuCommand& c) { c.app->OpenAtlasPlace(0, ItemTitle(c), std::u16string()); }

void DoWorkspaceMenu(const TMenuCommand& c) {
  if (c.item == ItemCount(c)) {
    CallHook(H().saveWorkspaceAs, c.window);
    return;
  }
  const std::u16string title = ItemTitle(c);
  if (c.menu == 219 && c.amplifiable) {
    CallHook(H().amplifyToWorkspace, title, c.document, IsAltKeyDown(), IsShiftKeyDown());
  } else {
    CallHook(H().openLibraryItemOfKind, static_cast<int16_t>(22), title);
  }
}

void DoRecentAmplifyMenu(const TMenuCommand& c) {
  if (c.item == ItemCount(c)) {
    ClearRecentModules(true);
    return;
  }
  if (gRecentModules == nullptr || c.item < 1 || c.item > gRecentModules->Count()) return;
  TRecentModulesRec* entry = gRecentModules->Get(c.item);
  if (entry == nullptr) return;
  int16_t kind = 0;
  switch (entry->moduleKind) {
    case 2: kind = 1; break;
    case 3: kind = 2; break;
    case 4: kind = 3; break;
    case 5: kind = 4; break;
    default: break;
  }
  Amplify(kind, entry->moduleName, MacRomanToUStr(entry->moduleName), c.document);
}

void DoSearchInMenu(const TMenuCommand& c) {
  const int32_t count = ItemCount(c);
  if (c.item == 3) {
    c.app->NewSearchWindow();
  } else if (c.item == count) {
    CallHook(H().openWebHomePage);
  } else if (c.item == count - 2) {
    CallHook(H().newReferenceDocument);
  } else if (c.item == count - 8) {
    CallHook(H().newTimelineWindow);
  } else {
    const std::u16string title = ItemTitle(c);
    std::u16string entry;
    GetListString(9146, 8, entry);
    if (!title.empty() && title == entry) {
      c.app->NewTextBrowser();
      return;
    }
    GetListString(9146, 10, entry);
    if (!title.empty() && title == entry) {
      CallHook(H().searchAllForText);
      return;
    }
    GetListString(9146, 11, entry);
    if (!title.empty() && title == entry) CallHook(H().openWordStudy);
  }
}

void DoModuleMenu(const TMenuCommand& c) {
  const std::string title = ItemTitleMac(c);
  const int16_t titleKind = TitleKindOfMenu(c.menu);
  OpenLibraryItem(LibraryKindOfMenu(c.menu), titleKind != 0 ? ModuleName(title, titleKind) : title);
}

void DoLibraryFolderChoice(const TMenuCommand& c) {
  const int32_t owner =
      OwnerOf(c, {310, 311, 312, 313, 314, 320, 321, 322, 323, 1129, 2922, 204, 231});
  if (owner == 0) return;
  const std::u16string title = ItemTitle(c);
  switch (owner) {
    case 231: CallHook(H().openTutorialByTitle, title); return;
    case 1129:
    case 2922: CallHook(H().openStackByName, title); return;
    case 2886:
    case 2983: CallHook(H().addToStack, c.document, title); return;
    default: break;
  }
  const int16_t titleKind = TitleKindOfMenu(owner);
  const std::string macTitle = ItemTitleMac(c);
  OpenLibraryItem(LibraryKindOfMenu(owner), titleKind != 0 ? ModuleName(macTitle, titleKind) : macTitle);
}

void DoAmplifyFolderChoice(const TMenuCommand& c) {
  int32_t owner = OwnerOf(c, {220, 221, 222, 223, 224, 215, 216, 226, 227, 219, 2983});
  if (owner == 0 && Holds(134, c.menu)) owner = 134;
  if (owner == 0) return;
  if (owner == 2886 || owner == 2983) {
    CallHook(H().addToStack, c.document, ItemTitle(c));
    return;
  }
  const int16_t kind = AmplifyKindOfMenu(owner);
  if (kind < 0) return;
  const std::string name = owner == 219 ? UStrToMacRoman(ItemTitle(c)) : ItemTitleMac(c);
  const TAmplifyRunning running;
  Amplify(kind, name, ItemTitle(c), c.document);
}

void DoStackMenuChoice(const TMenuCommand& c) {
  const int32_t count = ItemCount(c);
  if (c.item == 1) {
    CallHook(H().addToStack, c.document, std::u16string());
  } else if (c.item == count) {
    CallHook(H().newStackNameDialog);
  } else if (c.item == count - 1) {
    CallHook(H().openCurrentStack, true);
  } else {
    CallHook(H().addToStack, c.document, ItemTitle(c));
  }
}

void DoNewPaperMenu(const TMenuCommand& c) {
  if (c.item >= ItemCount(c)) {
    CallHook(H().newPaperTemplateDialog);
  } else {
    CallHook(H().openPaperByTitle, ItemTitle(c));
  }
}
