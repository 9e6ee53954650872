#include "framework/target/search_all.h"

#include <memory>

#include "foundation/data_folders.h"
#include "foundation/lookup_tables.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/services/search_scopes.h"
#include "framework/services/toolbar_layout.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"

TSearchAllState gSearchAllState;
bool (*gRunSearchAllProc)(const TSearchAllRequest& request) = nullptr;
void (*gOpenProgramLinkProc)(const std::u16string& link) = nullptr;
char16_t (*gSearchAllKeyProc)(char16_t typed, int32_t scope) = nullptr;

namespace {

constexpr int16_t kSearchKindList = 9550;
constexpr int16_t kMenuWordsList = 9000;
constexpr int16_t kDefaultScopeIndex = 32;
constexpr int16_t kFixedScopeNames = 5;
constexpr size_t kMaxFieldText = 1023;

}  // namespace

int16_t SearchAllFieldItem() {
  return static_cast<int16_t>(GetIntSetting(kSettingToolbarSearchAllField));
}

void BuildSearchAllMenu(TMenu*& menu) {
  menu = GetMenuByNumber(kSearchAllMenu);
  if (menu == nullptr) menu = NewPopupMenu(kSearchAllMenu, "");
  DeleteAllMenuItems(menu);
  AppendListMenuItem(menu, kSearchKindList, 1);
  AppendListMenuItemForm(menu, kSearchKindList, 2, kMenuFormM);
  AppendListMenuItemForm(menu, kSearchKindList, 3, kMenuFormM);
  AppendListMenuItem(menu, kSearchKindList, 4);
  AppendSeparator(menu);
  AppendListMenuItem(menu, kSearchKindList, 6);
  AppendListMenuItem(menu, kSearchKindList, 7);
  AppendSeparator(menu);
  AppendListMenuItem(menu, kSearchKindList, 9);
  if (gSearchAllSettings != nullptr) {
    AppendSeparator(menu);
    std::unique_ptr<TStrArray> names(GetSearchAllScopeNames());
    for (int32_t i = 1; names != nullptr && i <= names->Count(); ++i) {
      const std::string name = names->Get(i);
      if (i <= kFixedScopeNames) {
        AppendMenuItem(menu, AnsiToUStr(name));
      } else {
        AppendMenuItemMac(menu, name);
      }
    }
  }
  SetMenuItemChecked(menu, SearchChoiceToMenuItem(static_cast<int16_t>(gSearchAllState.fScope)), true);
  SetMenuItemChecked(menu, SearchAllFieldItem(), true);
}

std::u16string GetSearchAllLabel() {
  TMenu* menu = GetMenuByNumber(kSearchAllMenu);
  if (menu == nullptr) return {};
  std::u16string scopeTitle;
  GetMenuItemTitle(menu, SearchAllFieldItem(), scopeTitle);
  std::u16string label;
  GetLocalizedListString(kStringsControls, kToolbarLabelList, kSearchAllLabelIndex, label);
  std::u16string defaultTitle;
  GetLocalizedListString(kStringsMenus, kMenuWordsList, kDefaultScopeIndex, defaultTitle);
  return ComposeSearchAllLabel(gSearchAllState.fSearchLanguage, label, scopeTitle, defaultTitle);
}

ESearchAllReturn SearchAllReturn(TWindow* window, const std::u16string& typed) {
  const std::u16string text = typed.substr(0, kMaxFieldText);
  if (IsProgramLink(UStrToAnsi(text))) {
    if (gOpenProgramLinkProc != nullptr) gOpenProgramLinkProc(text);
    return kSearchAllLinkOpened;
  }
  if (text.empty()) return kSearchAllNothing;
  TSearchAllRequest request;
  request.fWindow = window;
  request.fText = text;
  request.fScope = gSearchAllState.fScope;
  if (TMenu* menu = GetMenuByNumber(kSearchAllMenu)) {
    GetMenuItemTitle(menu, SearchAllFieldItem(), request.fScopeTitle);
  }
  const bool handled = gRunSearchAllProc != nullptr && gRunSearchAllProc(request);
  return handled ? kSearchAllStarted : kSearchAllNotHandled;
}

void DoSearchAllMenuChoice(int32_t choice) {
  if (choice <= 0) return;
  int32_t menu = CommandMenuNumber(choice);
  if (menu == 232) menu = 128;
  if (TApplication* app = TheApplication()) app->DoMenuCommand(menu, CommandPosition(choice));
}
