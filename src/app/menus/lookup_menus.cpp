#include "app/menus/lookup_menus.h"

#include "app/commands/menu_command.h"
#include "app/core/proto_prog.h"
#include "app/menus/display_menus.h"
#include "app/menus/menu_refresh.h"
#include "app/menus/user_file_menus.h"
#include "app/menus/web_sites.h"
#include "app/messages/popup_menus.h"
#include "documents/dialog_kinds/module_menus.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/services/keyboard_shortcuts.h"
#include "framework/services/module_titles.h"
#include "framework/services/recent_modules.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "settings/lists/recent_modules.h"

TLookupMenuHooks gLookupMenuHooks;

namespace {

constexpr int16_t kSearchInTexts = 9147;
constexpr int16_t kAmplifyTexts = 9110;
constexpr int16_t kAnalysisTexts = 9151;
constexpr int16_t kMenuTexts = 9000;
constexpr int32_t kCrowdedWindows = 40;

int16_t Count(TMenu* menu) { return menu != nullptr ? static_cast<int16_t>(menu->CountItems()) : 0; }

// Attaches the submenu when it holds items; answers whether it did.
bool AttachFilled(TMenu* menu, int16_t item, int32_t submenuNumber) {
  TMenu* submenu = GetMenuByNumber(submenuNumber);
  if (Count(submenu) == 0) {
    ClearItemSubmenu(menu, item);
    return false;
  }
  SetItemSubmenu(menu, item, submenuNumber);
  return true;
}

TMenu* Emptied(int32_t number) {
  TMenu* menu = GetMenuByNumber(number);
  if (menu != nullptr) DeleteAllMenuItems(menu);
  return menu;
}

bool TimelinesInstalled() {
  return GetBoolSetting(kSettingHasTimesInstalled) ||
         (gLookupMenuHooks.timelinesInstalled != nullptr && gLookupMenuHooks.timelinesInstalled(true));
}

// A build for a window that shows a sheet (restricted) or that is one.
bool BuildAllowed(TDocument* document, TWindow* window, bool restricted) {
  TWindow* w = window;
  if (w == nullptr && document != nullptr) w = document->GetWindow();
  if (restricted) return w != nullptr && w->HasModalChild();
  return true;
}

bool BuildRestricted(TDocument* document, TWindow* window, bool restricted) {
  TWindow* w = document != nullptr ? document->GetWindow() : window;
  return restricted || (w != nullptr && w->fShownAsSheet);
}

int32_t WindowCount() {
  TApplication* app = TheApplication();
  return app != nullptr ? app->fWindows.GetCount() : 0;
}

bool FindAndMark(TMenu* menu, const std::u16string& title, bool firstPlain) {
  for (int16_t item = 1; item <= Count(menu); ++item) {
    TMenu* sub = nullptr;
    if (GetItemSubmenu(menu, item, sub) && sub != nullptr) {
      if (FindAndMark(sub, title, firstPlain)) return true;
      continue;
    }
    std::u16string text;
    GetMenuItemTitle(menu, item, text);
    if (text.empty()) continue;
    if (firstPlain || text == title) {
      SetMenuItemChecked(menu, item, true);
      ShortcutFromList(menu, item, 12800, 2);
      return true;
    }
  }
  return false;
}

}  // namespace

void FillRecentModulesMenu(TMenu* menu) {
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  const int32_t count = gRecentModules != nullptr ? gRecentModules->GetCount() : 0;
  for (int32_t i = 1; i <= count; ++i) {
    const TRecentModulesRec* rec = gRecentModules->Get(i);
    if (rec == nullptr) continue;
    std::string title;
    if (!GetModuleTitle(rec->moduleName, title) || title.empty()) title = rec->moduleName;
    AppendMenuItem(menu, MacRomanToUStr(title));
  }
  if (count > 0) AppendSeparator(menu);
  AppendListMenuItem(menu, kMenuTexts, 45);
}

void MarkDefaultSearchText(const int32_t groupMenus[5]) {
  std::u16string title;
  const std::string name = GetStrSetting(kSettingDefaultSearchText);
  std::string found;
  if (!name.empty() && GetModuleTitle(name, found) && !found.empty()) {
    title = MacRomanToUStr(found);
  } else if (gLookupMenuHooks.defaultSearchTextTitle != nullptr) {
    title = gLookupMenuHooks.defaultSearchTextTitle();
  }
  if (!title.empty()) {
    for (int i = 0; i < 5; ++i) {
      if (FindAndMark(GetMenuByNumber(groupMenus[i]), title, false)) return;
    }
  }
  FindAndMark(GetMenuByNumber(groupMenus[0]), std::u16string(), true);
}

void RefreshAnalysisWindowsMenu(TMenu* menu) {
  for (int16_t item = 1; item <= 3; ++item) {
    ShortcutFromList(menu, item, 12800, static_cast<int16_t>(item + 3));
    EnableItem(menu, item, true);
  }
}

void RefreshMapMenu(TMenu* menu, TDocument* document, const TPaneMenuFacts& facts, bool shift) {
  if (menu == nullptr) return;
  const bool map = document != nullptr && document->GetDocKind() == 10;
  EnableItem(menu, 5, map);
  int16_t entry = 3;
  for (int16_t item : {1, 2, 3, 4, 5, 7, 8, 9, 10}) {
    ShortcutFromList(menu, item, 12809, map && item == facts.mapMode ? 2 : entry);
    ++entry;
  }
  if (map && shift && !facts.formatBarShown && menu->CountItems() == 10) {
    AppendSeparator(menu);
    AppendListMenuItem(menu, 9007, 17);
    return;
  }
  while (menu->CountItems() > 10) DeleteMenuItem(menu, static_cast<int16_t>(menu->CountItems()));
}

void BuildSearchInMenu(int32_t menuNumber, TDocument* document, TWindow* window, bool restricted) {
  if (gLookupMenuHooks.menusReady != nullptr && !gLookupMenuHooks.menusReady()) return;
  TMenu* menu = GetMenuByNumber(menuNumber);
  if (menu == nullptr || !BuildAllowed(document, window, restricted)) return;
  const bool toolbar = menuNumber == 2882;
  if (!toolbar) {
    // Hanging from the file menu, the menu is built only while its item is usable.
    TMenu* file = GetMenuByNumber(129);
    TMenu* hanging = nullptr;
    if (file != nullptr && GetItemSubmenu(file, 1, hanging) && hanging == menu && !IsMenuItemEnabled(file, 1)) return;
  }
  const int16_t kind = toolbar ? 3 : 2;
  ClearModuleSubmenus(kind);
  DeleteAllMenuItems(menu);
  for (int16_t i = 1; i <= 12; ++i) AppendListMenuItem(menu, kSearchInTexts, i);
  FillRecentModulesMenu(GetMenuByNumber(toolbar ? 1115 : 1114));
  SetItemSubmenu(menu, 1, toolbar ? 1115 : 1114);
  const int32_t groups[5] = {310, 311, 312, 313, 314};
  for (int16_t i = 0; i < 5; ++i) {
    const int32_t number = toolbar ? 2900 + i : groups[i];
    FillTextMenuById(number, kind);
    AttachFilled(menu, static_cast<int16_t>(3 + i), number);
  }
  ShortcutFromList(menu, 10, 12800, 7);
  SetItemSubmenu(menu, 11, 3701);
  AppendToolMenuById(menuNumber, kind, true);
  const int16_t base = Count(menu);
  for (int16_t i = 13; i <= 26; ++i) AppendListMenuItem(menu, kSearchInTexts, i);
  auto at = [base](int16_t i) { return static_cast<int16_t>(base + i - 12); };
  const int32_t parallels = toolbar ? 2905 : 320;
  FillModuleListMenu(parallels, kind);
  AttachFilled(menu, at(14), parallels);
  SetItemSubmenu(menu, at(15), toolbar ? 2920 : 201);
  if (!toolbar) RefreshAnalysisWindowsMenu(GetMenuByNumber(201));
  const int32_t atlas = toolbar ? 2906 : 321;
  if (TMenu* maps = Emptied(atlas); maps != nullptr && gLookupMenuHooks.fillAtlasMenu != nullptr) {
    gLookupMenuHooks.fillAtlasMenu(maps);
  }
  AttachFilled(menu, at(17), atlas);
  if (!TimelinesInstalled()) DisableMenuItemByNum(menu, at(18));
  const int32_t papers = toolbar ? 2921 : 1128;
  FillRecentPapersMenu(GetMenuByNumber(papers));
  SetItemSubmenu(menu, at(20), papers);
  const int32_t stacks = toolbar ? 2922 : 1129;
  FillStacksMenu(GetMenuByNumber(stacks), kind, document, false);
  SetItemSubmenu(menu, at(21), stacks);
  const int32_t userTools = toolbar ? 2907 : 322;
  FillModuleListMenu(userTools, kind);
  AttachFilled(menu, at(22), userTools);
  const int32_t userNotes = toolbar ? 2908 : 323;
  FillModuleListMenu(userNotes, kind);
  AttachFilled(menu, at(23), userNotes);
  MarkDefaultSearchText(groups);
}

void BuildZonePopupMenu(TMenu* popup, void* owner, TDocument* document) {
  if (popup == nullptr || !BuildAllowed(document, nullptr, false)) return;
  DeleteAllMenuItems(popup);
  auto submenu = [popup, owner](int16_t item) -> TMenu* {
    return gLookupMenuHooks.makeZonePopupSubmenu != nullptr ? gLookupMenuHooks.makeZonePopupSubmenu(owner, popup, item)
                                                            : nullptr;
  };
  for (int16_t i = 1; i <= 12; ++i) AppendListMenuItem(popup, kSearchInTexts, i);
  for (int16_t i = 1; i <= 12; ++i) {
    if (i == 8 || i == 10 || i == 11) continue;
    TMenu* sub = submenu(i);
    if (sub == nullptr) continue;
    if (i == 1) FillRecentModulesMenu(sub);
    if (i >= 3 && i <= 7) FillTextMenu(sub, static_cast<int16_t>(i - 2), 2);
  }
  SetItemSubmenu(popup, 11, 3701);
  AppendToolMenuById(popup->fTheMenuID, 2, true);
  const int16_t base = Count(popup);
  for (int16_t i = 13; i <= 26; ++i) AppendListMenuItem(popup, kSearchInTexts, i);
  for (int16_t i = 13; i <= 26; ++i) {
    if (i == 18 || i == 24 || i == 26) continue;
    TMenu* sub = submenu(static_cast<int16_t>(base + i - 12));
    if (sub == nullptr) continue;
    switch (i) {
      case 15:
        for (int16_t e = 1; e <= 3; ++e) {
          AppendListMenuItem(sub, 9142, e);
          ShortcutFromList(sub, e, 12800, static_cast<int16_t>(e + 3));
        }
        break;
      case 17:
        if (gLookupMenuHooks.fillAtlasMenu != nullptr) gLookupMenuHooks.fillAtlasMenu(sub);
        break;
      case 20: FillRecentPapersMenu(sub); break;
      case 21: FillStacksMenu(sub, 2, document, false); break;
      default: break;
    }
  }
  if (!TimelinesInstalled()) DisableMenuItemByNum(popup, static_cast<int16_t>(base + 6));
  const int32_t groups[5] = {310, 311, 312, 313, 314};
  MarkDefaultSearchText(groups);
}

TAmplifyFlags AmplifyFlags(TDocument* d, bool restricted, int32_t windowCount, const TPaneMenuFacts& f) {
  TAmplifyFlags a;
  a.f14 = windowCount < kCrowdedWindows;
  if (d == nullptr || restricted) return a;
  const int16_t kind = d->GetDocKind();
  a.f0 = kind == 1 && d->UsesModuleLanguage();
  a.f1 = kind == 6 || kind == 17;
  a.f3 = (kind == 10 || kind == 18) && f.namedItemSelected;
  a.f4 = kind == 3 || kind == 13 || kind == 19 || (kind == 22 && d->HasSelection());
  a.f10 = kind == 3 && d->GetSubKind() == 3;
  a.f2 = kind == 9 || f.notesPane || f.horizontalNotesPane;
  a.f5 = d->IsProtoPaneDoc() && f.currentTextIsPane && !a.f2 && f.refCount > 0;
  a.f11 = a.f5 && d->HasTextPanes() && !f.paneHorizontal;
  a.f12 = a.f11 && kind == 1;
  if (a.f5 && !a.f1) {
    a.f6 = a.f14 && !f.paneHorizontal;
    a.f7 = a.f8 = f.paneKeyFlags && !f.paneVerseDisplay6;
    a.f9 = a.f6 && !f.paneModuleIsTool;
  }
  return a;
}

bool RefreshAnalysisMenu(TMenu* menu, TDocument* d, int32_t windowCount, const TPaneMenuFacts& f) {
  if (menu != nullptr && menu->CountItems() == 0) {
    for (int16_t e = 1; e <= 4; ++e) AppendListMenuItem(menu, kAnalysisTexts, e);
  }
  const int16_t kind = d != nullptr ? d->GetDocKind() : 0;
  const bool a = d != nullptr && d->IsProtoPaneDoc() && f.currentTextIsPane;
  const bool chart = a || (kind == 3 && (f.analysisSearchField == 3 || f.analysisSearchField == 6)) || kind == 19;
  const bool b = a && d->HasTextPanes() && !f.paneHorizontal;
  const bool few = windowCount < kCrowdedWindows;
  const bool tagged = b && f.paneKeyFlags && (!few || !f.paneVerseDisplay6);
  EnableItem(menu, 1, tagged);
  EnableItem(menu, 2, b && few);
  EnableItem(menu, 3, chart);
  EnableItem(menu, 4, b && few);
  ShortcutFromList(menu, 1, 12811, 10);
  ShortcutFromList(menu, 2, 12811, 11);
  ShortcutFromList(menu, 3, 12811, 12);
  ShortcutFromList(menu, 4, 12811, 13);
  return tagged || (b && few) || chart;
}

void BuildAmplifyMenu(int32_t menuNumber, TDocument* document, TWindow* window, bool restrictedFlag) {
  TMenu* menu = GetMenuByNumber(menuNumber);
  if (menu == nullptr) return;
  const bool toolbar = menuNumber == 2880;
  const int16_t kind = toolbar ? 3 : 1;
  DeleteAllMenuItems(menu);
  ClearModuleSubmenus(kind);
  const bool restricted = BuildRestricted(document, window, restrictedFlag);
  const int32_t windows = WindowCount();
  const TPaneMenuFacts facts = PaneMenuFactsOf(document);
  TAmplifyFlags f = AmplifyFlags(document, restricted, windows, facts);
  f.f13 = RefreshAnalysisMenu(GetMenuByNumber(toolbar ? 2884 : 209), restricted ? nullptr : document, windows, facts);
  const bool looksUp = (f.f5 || f.f3 || f.f4) && f.f14;

  const int32_t paneCommands = toolbar ? 2923 : 210;
  if (TMenu* commands = Emptied(paneCommands); commands != nullptr && f.f5) FillPaneCommandMenu(commands, document);

  for (int16_t i = 1; i <= 16; ++i) AppendListMenuItem(menu, kAmplifyTexts, i);
  std::u16string insert = ListText(kMenuTexts, 46);
  if (f.f5 && !f.f1) insert = facts.paneModuleName;
  SetMenuItemFromList(menu, kAmplifyTexts, 1, 1, insert);
  EnableItem(menu, 1, (f.f5 || f.f10) && f.f14);
  ShortcutFromList(menu, 1, 12811, 2);
  EnableItem(menu, 2, f.f12);
  ShortcutFromList(menu, 2, 12811, 3);
  const int32_t recent = toolbar ? 1117 : 1116;
  FillRecentModulesMenu(GetMenuByNumber(recent));
  SetItemSubmenu(menu, 4, recent);
  const int32_t groups[5] = {222, 220, 221, 223, 224};
  const int32_t toolbarGroups[5] = {2915, 2913, 2914, 2916, 2917};
  for (int16_t i = 0; i < 5; ++i) {
    const int32_t number = toolbar ? toolbarGroups[i] : groups[i];
    FillTextMenuById(number, kind);
    const auto item = static_cast<int16_t>(6 + i);
    const bool on = f.f14 && (f.f5 || f.f4) && AttachFilled(menu, item, number);
    if (!on) ClearItemSubmenu(menu, item);
    EnableItem(menu, item, on);
  }
  EnableItem(menu, 11, f.f11);
  ShortcutFromList(menu, 11, 12811, 5);
  EnableItem(menu, 13, f.f11);
  ShortcutFromList(menu, 13, 12811, 4);
  const int32_t searches = toolbar ? 2911 : 217;
  if (TMenu* named = Emptied(searches); named != nullptr && gLookupMenuHooks.searchGroupNames != nullptr) {
    std::vector<std::u16string> names;
    std::vector<bool> marked;
    gLookupMenuHooks.searchGroupNames(document, names, marked);
    for (size_t i = 0; i < names.size(); ++i) {
      const bool mark = i < marked.size() && marked[i];
      AppendMenuItem(named, (mark ? u"+ " : u"") + names[i]);
    }
  }
  EnableItem(menu, 14, AttachFilled(menu, 14, searches) && looksUp);
  if ((f.f9 || f.f10) && f.f14) {
    if (TMenu* moduleCommands = Emptied(3700); moduleCommands != nullptr && gLookupMenuHooks.fillPaneModuleMenu) {
      gLookupMenuHooks.fillPaneModuleMenu(moduleCommands, document);
    }
    SetItemSubmenu(menu, 15, 3700);
  } else {
    EnableItem(menu, 15, false);
  }

  AppendToolMenuById(menuNumber, kind, true);
  for (int16_t item = 17; item <= Count(menu); ++item) EnableItem(menu, item, looksUp);
  const int16_t base = Count(menu);
  for (int16_t i = 17; i <= 29; ++i) AppendListMenuItem(menu, kAmplifyTexts, i);
  auto at = [base](int16_t i) { return static_cast<int16_t>(base + i - 16); };
  auto submenu = [&](int16_t i, int32_t number, bool also) {
    EnableItem(menu, at(i), AttachFilled(menu, at(i), number) && f.f14 && also);
  };
  const int32_t parallels = toolbar ? 2909 : 215;
  FillModuleListMenu(parallels, kind);
  submenu(18, parallels, f.f6 && f.f9);
  submenu(19, paneCommands, f.f6 && !restricted);
  const int32_t atlas = toolbar ? 2919 : 227;
  if (TMenu* places = Emptied(atlas); places != nullptr && gLookupMenuHooks.fillAtlasMenu != nullptr) {
    gLookupMenuHooks.fillAtlasMenu(places);
  }
  submenu(21, atlas, f.f5 || f.f3 || f.f4);
  EnableItem(menu, at(22), TimelinesInstalled() && looksUp && !restricted);
  const int32_t userTools = toolbar ? 2918 : 226;
  FillModuleListMenu(userTools, kind);
  submenu(24, userTools, f.f5 || f.f3 || f.f4);
  const int32_t userNotes = toolbar ? 2910 : 216;
  FillModuleListMenu(userNotes, kind);
  submenu(25, userNotes, f.f6);
  const int32_t analysis = toolbar ? 2884 : 209;
  SetItemSubmenu(menu, at(26), analysis);
  EnableItem(menu, at(26), f.f13);
  const int32_t sites = toolbar ? 2924 : 211;
  if (TMenu* siteMenu = Emptied(sites)) {
    std::vector<std::u16string> names;
    ExternalWebSiteNames(names);
    for (const std::u16string& name : names) AppendMenuItem(siteMenu, name);
  }
  submenu(28, sites, f.f5 || f.f3 || f.f4);
  const int32_t workspaces = toolbar ? 2912 : 219;
  if (TMenu* spaces = Emptied(workspaces); spaces != nullptr && gLookupMenuHooks.fillWorkspaceMenu != nullptr) {
    gLookupMenuHooks.fillWorkspaceMenu(spaces);
    if (window == nullptr || document == nullptr) DisableMenuItemByNum(spaces, Count(spaces));
  }
  submenu(29, workspaces, f.f5 || f.f3 || f.f4);
}

void TProtoProg::FillZonePopupMenu(TQuorvaHybrid* zone, TMenu* menu) {
  const TMenuContext context = TakeMenuContext(this);
  BuildZonePopupMenu(menu, zone, context.document);
}
