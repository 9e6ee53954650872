#include "framework/target/menu_bar.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "foundation/debug_log.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "framework/target/command_dispatch.h"
#include "framework/target/toolbar.h"
#include "platform/drawing/view_units.h"
#include "platform/fonts/font_cache.h"
#include "platform/images/icon_cache.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"

int16_t gTagSubmenu = 0;
TMenu* gFontMenu = nullptr;
TMenuBarHooks gMenuBarHooks;

namespace {

constexpr TMenuBuildEntry kBarMenus[] = {
    {129, 1, 9104}, {130, 2, 9106}, {131, 3, 9108}, {140, 4, 9116}, {150, 5, 9125},
    {134, 6, 9110}, {232, 9, 9153}, {135, 7, 9112}, {230, 8, 0},
};

constexpr TMenuBuildEntry kSubmenus[] = {
    {146, 0, 9123},  {182, 0, 9134}, {183, 0, 9135}, {184, 0, 0},    {185, 0, 0},
    {141, 0, 0},     {142, 0, 10851}, {143, 0, 9119}, {144, 0, 0},   {2470, 0, 0},
    {2471, 0, 0},    {145, 0, 9121}, {149, 0, 9475}, {204, 0, 0},    {151, 0, 9126},
    {152, 0, 9126},  {192, 0, 9138}, {190, 0, 9136}, {255, 0, 0},    {180, 0, 9132},
    {181, 0, 9133},  {201, 0, 9143}, {200, 0, 9141}, {160, 0, 9128}, {170, 0, 9130},
    {138, 0, 9114},  {206, 0, 9302}, {148, 0, 0},    {203, 0, 9145}, {147, 0, 0},
    {205, 0, 9148},  {210, 0, 0},    {209, 0, 0},    {217, 0, 0},    {211, 0, 0},
    {215, 0, 0},     {216, 0, 0},    {219, 0, 0},    {1125, 0, 0},   {220, 0, 0},
    {221, 0, 0},     {222, 0, 0},    {223, 0, 0},    {224, 0, 0},    {226, 0, 0},
    {227, 0, 0},     {310, 0, 0},    {311, 0, 0},    {312, 0, 0},    {313, 0, 0},
    {314, 0, 0},     {320, 0, 0},    {321, 0, 0},    {322, 0, 0},    {323, 0, 0},
    {231, 0, 0},
};

// The colour menus of the format commands.
constexpr int32_t kColorMenus[] = {144, 2470, 2471};

void Build(const TMenuBuildEntry& entry, bool notInMenuBar) {
  if (gMenuBarHooks.failingMenu != 0 && gMenuBarHooks.failingMenu == entry.menuNumber) {
    throw std::runtime_error("menu " + std::to_string(entry.menuNumber) + " could not be made");
  }
  BuildMenuFromList(entry.menuNumber, entry.itemList, entry.titleIndex, notInMenuBar);
}

// The toolkit's form of entering the menu loop: any transient pop-up
// closes and every menu is brought up to date before one of the bar opens.
void MenuBarMenuOpening(int32_t) {
  if (gToolbarStateProcs.closeTransientWindow != nullptr) gToolbarStateProcs.closeTransientWindow();
  if (TApplication* app = TheApplication()) app->RebuildMenus(0);
}

void ReportMenuFailure(const std::string& why) {
  WriteDebugLog("GetMenus: Massively massive number of menu creations (Wow): " + why);
}

}  // namespace

const TMenuBuildEntry* BarMenuTable(int& count) {
  count = static_cast<int>(std::size(kBarMenus));
  return kBarMenus;
}

const TMenuBuildEntry* SubmenuTable(int& count) {
  count = static_cast<int>(std::size(kSubmenus));
  return kSubmenus;
}

void GetMenus() {
  gMenuChoiceProc = &MenuBarChoice;
  gMenuBarMenuOpeningProc = &MenuBarMenuOpening;
  try {
    TNativeMenu* bar = MenuBar();
    bar->SetNotifyByPosition(true);
    if (TApplication* app = TheApplication()) app->fTagMenuID = kSearchCommandMenu;
    gTagSubmenu = kTagSubmenu;
    for (const TMenuBuildEntry& entry : kBarMenus) Build(entry, false);
    for (const TMenuBuildEntry& entry : kSubmenus) Build(entry, true);
    for (int32_t number : kColorMenus) AppendStandardColorItems(GetMenuByNumber(number));
    gFontMenu = GetMenuByNumber(kFontMenuNumber);
    if (gFontMenu == nullptr) gFontMenu = NewPopupMenu(kFontMenuNumber, "");
    AppendFontMenuItems(gFontMenu, false);
    AttachFormatSubmenus();
  } catch (const std::exception& e) {
    // Start-up goes on with the menus made so far.
    ReportMenuFailure(e.what());
  }
}

void AttachFormatSubmenus() {
  TMenu* search = GetMenuByNumber(131);
  if (search == nullptr) return;
  SetItemSubmenu(search, 4, kSearchCommandMenu);
  SetItemSubmenu(search, 6, kTagSubmenu);
}

void RedrawAllMenuBars() {
  TApplication* app = TheApplication();
  if (app == nullptr || gMenuBarHooks.drawMenuBar == nullptr) return;
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) {
    TWindow* window = app->fWindows.GetWindow(i);
    if (window != nullptr && window->GetNativeWindow() != nullptr) {
      gMenuBarHooks.drawMenuBar(window->GetNativeWindow());
    }
  }
}

void SetMenuItemIcon(TMenu* menu, int16_t item, int16_t stringIndex, int16_t stringList,
                     int16_t iconNumber, int16_t iconKind) {
  if (menu == nullptr) return;
  TIconHandle icon = GetIconHandle(gIconCache, iconNumber, iconKind, true, gLastScaleFactor);
  if (icon == 0) return;
  // Without a list the item keeps its text.
  std::u16string title;
  if (stringList != 0) {
    GetMenuListTextNoForm(kStringsMenus, stringList, stringIndex, std::u16string(), title);
  }
  SetMenuItemPicture(menu, icon, item, title);
}
