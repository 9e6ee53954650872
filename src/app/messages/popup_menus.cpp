#include "app/messages/popup_menus.h"

#include <map>

#include "app/menus/menu_refresh.h"
#include "app/menus/user_file_menus.h"
#include "app/menus/web_sites.h"
#include "app/messages/front_text_info.h"
#include "app/sessions/session_reopen.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/services/toolbar_layout.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "settings/lists/external_websites.h"

TPopupMenuHooks gPopupMenuHooks;

namespace {

constexpr int16_t kPopupMenuTextsList = 9000;
constexpr int16_t kLinkZoneItemsList = 9520;
constexpr int16_t kPaneCommandsList = 9301;
constexpr int16_t kPaperTextsList = 9140;
constexpr int16_t kNotesPopupList = 9125;
constexpr int16_t kShortcutList = 12810;

std::map<int32_t, TPopupMenuFiller>& Fillers() {
  static std::map<int32_t, TPopupMenuFiller> fillers;
  return fillers;
}

bool IsEmpty(TMenu* menu) { return menu->CountItems() <= 0; }

void RunFiller(int32_t number, TMenu* menu, TDocument* front) {
  auto found = Fillers().find(number);
  if (found != Fillers().end() && found->second) found->second(menu, front);
}

// The names of the installed notes files or user tools in a menu; mode 1
// and 2 menus are the plain lists the dialogs and commands pick from.
void AppendUserFileNames(TMenu* menu, bool notes) {
  std::vector<std::u16string> names;
  if (gPopupMenuHooks.userFileNames != nullptr) gPopupMenuHooks.userFileNames(notes, names);
  AppendFolderEntries(menu, FolderMenuEntries(names), 3);
}

void RefillNameMenus(bool notes, int32_t first, int32_t second) {
  std::vector<std::u16string> names;
  if (gPopupMenuHooks.userFileNames != nullptr) gPopupMenuHooks.userFileNames(notes, names);
  for (int32_t number : {first, second}) {
    TMenu* menu = GetMenuByNumber(number);
    if (menu == nullptr) continue;
    DeleteAllMenuItems(menu);
    AppendFolderEntries(menu, FolderMenuEntries(names), number == first ? 1 : 2);
  }
}

}  // namespace

void SetPopupMenuFiller(int32_t menuNumber, TPopupMenuFiller filler) { Fillers()[menuNumber] = std::move(filler); }
void ClearPopupMenuFillers() { Fillers().clear(); }

bool PopupMenuCanFill(int32_t menuNumber) {
  switch (menuNumber) {
    case 2871: case 2874: case 2880: case 2882: case 2883: case 2888:
    case 2875: case 2876: case 2877: case 2878: case 2879: {
      auto found = Fillers().find(menuNumber);
      return found != Fillers().end() && static_cast<bool>(found->second);
    }
    case kStackMenu:
      // Stacks come with the papers.
      return gUserFileMenuHooks.stacksFolderPath != nullptr;
    default:
      return true;
  }
}

void FillLinkZoneMenu(TMenu* menu, TDocument* front) {
  if (IsEmpty(menu)) {
    AppendListMenuItem(menu, kPopupMenuTextsList, 40);
    AppendSeparator(menu);
    for (int16_t i = 1; i <= 13; ++i) {
      AppendListMenuItem(menu, kLinkZoneItemsList, i);
      // Items 1, 5 and 11 of the list head the groups below them.
      const int16_t position = static_cast<int16_t>(i + 2);
      if (i == 1 || i == 5 || i == 11) {
        DisableMenuItemByNum(menu, position);
      } else {
        IndentMenuItem(menu, position);
      }
    }
  }
  EnableItem(menu, 1, front != nullptr);
  const int16_t kind = front != nullptr ? front->GetDocKind() : 0;
  const bool usable = front != nullptr && (kind == 6 || kind == 15 || front->HasTextPanes()) &&
                      gPopupMenuHooks.hasLinkZones != nullptr && gPopupMenuHooks.hasLinkZones(front);
  for (int16_t item = 4; item <= 15; ++item) {
    bool on = usable;
    if (usable && kind == 6) on = item == 4 || item == 14;
    if (usable && kind == 15) on = item == 4 || item == 5 || item == 9 || item == 10;
    // The headings among these keep their state for other documents.
    if (usable && kind != 6 && kind != 15 && (item == 7 || item == 13)) continue;
    EnableItem(menu, item, on);
  }
}

void FillPaneCommandMenu(TMenu* menu, TDocument* front) {
  DeleteAllMenuItems(menu);
  const bool entry = front != nullptr && gFrontTextHooks.entryBoxIsCurrent != nullptr &&
                     gFrontTextHooks.entryBoxIsCurrent(front);
  bool tagged = false;
  bool keyNumbers = false;
  int16_t language = 1;
  if (front != nullptr && front->HasTextPanes() && !entry && gPopupMenuHooks.currentPaneModule != nullptr &&
      gPopupMenuHooks.currentPaneModule(front, tagged, keyNumbers, language)) {
    int16_t first = 1;
    int16_t last = 2;
    if (tagged) {
      const bool greek = language == 2 && gPopupMenuHooks.greekOption != nullptr && gPopupMenuHooks.greekOption();
      const bool hebrew = language == 3 && gPopupMenuHooks.hebrewOption != nullptr && gPopupMenuHooks.hebrewOption();
      first = 3;
      last = greek || hebrew ? 5 : 4;
    }
    for (int16_t i = first; i <= last; ++i) AppendListMenuItem(menu, kPaneCommandsList, i);
    if (!tagged && !keyNumbers) DisableMenuItemByNum(menu, 2);
    return;
  }
  for (int16_t i = 9; i <= 11; ++i) AppendListMenuItem(menu, kPaneCommandsList, i);
}

void FillWebSiteMenu(TMenu* menu, const TDictionaryList& sites) {
  DeleteAllMenuItems(menu);
  for (const TDictionaryPtr& site : sites) {
    if (!site) continue;
    bool enabled = true;
    if (!GetDictionaryBooleanOK(site.get(), kWebsiteEnabledKey, enabled)) enabled = true;
    std::u16string name;
    // The same sites, in the same order, as the item numbers of the look-up.
    if (enabled && GetDictionaryUnicodeStringOK(site.get(), kWebsiteNameKey, name) && !name.empty())
      AppendMenuItem(menu, name);
  }
}

void FillNotesFileMenu(TMenu* menu, TDocument* front) {
  const int16_t before = static_cast<int16_t>(menu->CountItems());
  AppendUserFileNames(menu, true);
  if (menu->CountItems() > before) AppendSeparator(menu);
  AppendListMenuItem(menu, kNotesPopupList, 11);
  const int16_t added = static_cast<int16_t>(menu->CountItems());
  if (gPopupMenuHooks.setShortcut != nullptr) gPopupMenuHooks.setShortcut(menu, added, kShortcutList, 10);
  const int16_t kind = front != nullptr ? front->GetDocKind() : 0;
  EnableItem(menu, added, kind == 1 || kind == 9 || kind == 17);
  AppendSeparator(menu);
  AppendListMenuItem(menu, kPopupMenuTextsList, 21);
  AppendListMenuItem(menu, kPopupMenuTextsList, 20);
  AppendListMenuItem(menu, kPaperTextsList, 10);
  RefillNameMenus(true, 216, 323);
}

void FillUserToolMenu(TMenu* menu) {
  const int16_t before = static_cast<int16_t>(menu->CountItems());
  AppendUserFileNames(menu, false);
  if (menu->CountItems() > before) AppendSeparator(menu);
  AppendListMenuItem(menu, kPopupMenuTextsList, 18);
  AppendSeparator(menu);
  AppendListMenuItem(menu, kPopupMenuTextsList, 19);
  AppendListMenuItem(menu, kPopupMenuTextsList, 20);
  RefillNameMenus(false, 226, 322);
}

void FixPopupMenu(int32_t number) {
  TApplication* app = TheApplication();
  if (number < 134 || app == nullptr) return;
  TDocument* front = app->fWindows.GetFrontDocument();
  if (number == 134 || number == 204 || number == 209 || number == 219) {
    app->RebuildMenus(static_cast<int16_t>(number));
    return;
  }
  TMenu* menu = GetMenuByNumber(number);
  if (menu == nullptr) return;
  switch (number) {
    case kLinkZoneMenu:
      FillLinkZoneMenu(menu, front);
      return;
    case kPaneCommandMenu:
      FillPaneCommandMenu(menu, front);
      return;
    case 211:
    case 2924: {
      TDictionaryList sites;
      if (gLookUpHooks.externalWebSites == nullptr || !gLookUpHooks.externalWebSites(sites)) sites.clear();
      FillWebSiteMenu(menu, sites);
      return;
    }
    case 2872:
      if (IsEmpty(menu)) FillNotesFileMenu(menu, front);
      return;
    case 2873:
      if (IsEmpty(menu)) FillUserToolMenu(menu);
      return;
    case 2874:
      RunFiller(number, menu, front);
      // Its last item acts on the front document.
      if (menu->CountItems() > 0)
        EnableItem(menu, static_cast<int16_t>(menu->CountItems()), front != nullptr && front->GetWindow() != nullptr);
      return;
    case 2871:
    case 2882:
      // Filled once, when first opened.
      if (IsEmpty(menu)) RunFiller(number, menu, front);
      return;
    case 2875: case 2876: case 2877: case 2878: case 2879:
      if (!IsEmpty(menu)) return;
      for (int32_t before : {204, 134})
        if (TMenu* other = GetMenuByNumber(before); other != nullptr && IsEmpty(other)) RunFiller(before, other, front);
      RunFiller(number, menu, front);
      return;
    case 2886:
    case 2922:
      // Both numbers refill the add-to-stack menus themselves.
      if (TMenu* stacks = GetMenuByNumber(2886)) FillStacksMenu(stacks, 3, front, false);
      if (TMenu* second = GetMenuByNumber(2983)) FillStacksMenu(second, 1, front, false);
      return;
    case 2887:
      FillRecentPapersMenu(menu);
      AppendSeparator(menu);
      AppendListMenuItem(menu, kPaperTextsList, 1);
      return;
    case 2921:
      FillRecentPapersMenu(menu);
      return;
    case 2888:
      DeleteAllMenuItems(menu);
      if (!IsReopeningSession()) RunFiller(number, menu, front);
      return;
    default:
      RunFiller(number, menu, front);
      return;
  }
}
