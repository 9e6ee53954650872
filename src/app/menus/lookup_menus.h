#pragma once
// The two large popup menus rebuilt before they show: the search-in menu
// (204, toolbar 2882) that opens modules and windows, and the amplify menu
// (134, toolbar 2880) that looks the selection up; the analysis menu (209)
// that the amplify menu carries; and the zone popup's contents.

#include <cstdint>
#include <string>
#include <vector>

class TDocument;
class TMenu;
class TWindow;
struct TPaneMenuFacts;

// What the builders read of later layers; nil: the submenu stays empty.
struct TLookupMenuHooks {
  bool (*menusReady)() = nullptr;
  // The timeline data answers whether timelines are installed (asked with true).
  bool (*timelinesInstalled)(bool ask) = nullptr;
  void (*fillAtlasMenu)(TMenu* menu) = nullptr;
  void (*fillWorkspaceMenu)(TMenu* menu) = nullptr;
  // The named searches; marked: the document's list marks the name.
  void (*searchGroupNames)(TDocument* document, std::vector<std::u16string>& names,
                           std::vector<bool>& marked) = nullptr;
  void (*fillPaneModuleMenu)(TMenu* menu, TDocument* document) = nullptr;
  // The submenu a zone popup item gets, made for the popup's owner.
  TMenu* (*makeZonePopupSubmenu)(void* owner, TMenu* popup, int16_t item) = nullptr;
  // The default search text's full title (empty when no text is installed).
  std::u16string (*defaultSearchTextTitle)() = nullptr;
};
extern TLookupMenuHooks gLookupMenuHooks;

// The amplify menu's condition flags for the front document.
struct TAmplifyFlags {
  bool f0 = false, f1 = false, f2 = false, f3 = false, f4 = false, f5 = false, f6 = false, f7 = false;
  bool f8 = false, f9 = false, f10 = false, f11 = false, f12 = false, f13 = false, f14 = false;
};
TAmplifyFlags AmplifyFlags(TDocument* document, bool restricted, int32_t windowCount, const TPaneMenuFacts& facts);

// The analysis menu's tests; answers whether it offers something.
bool RefreshAnalysisMenu(TMenu* menu, TDocument* document, int32_t windowCount, const TPaneMenuFacts& facts);

void FillRecentModulesMenu(TMenu* menu);
// Marks the default search text in the text-group menus 310 to 314 (or the
// first plain item of 310 when no item matches).
void MarkDefaultSearchText(const int32_t groupMenus[5]);

void BuildSearchInMenu(int32_t menuNumber, TDocument* document, TWindow* window, bool restricted);
void BuildAmplifyMenu(int32_t menuNumber, TDocument* document, TWindow* window, bool restricted);
// The zone popup gets the search-in menu's contents with submenus of its own.
void BuildZonePopupMenu(TMenu* popup, void* owner, TDocument* document);
// The atlas menu (180) for the front document; shift: Shift is held.
void RefreshMapMenu(TMenu* menu, TDocument* document, const TPaneMenuFacts& facts, bool shift);
// Menu 201's shortcuts and enabling in the menu bar.
void RefreshAnalysisWindowsMenu(TMenu* menu);
