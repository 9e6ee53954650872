#include "app/menus/menu_hooks_install.h"

#include "app/commands/menu_command.h"
#include "app/core/proto_prog.h"
#include "app/menus/module_menu_lists.h"
#include "app/menus/tutorials_menu.h"
#include "app/menus/web_sites.h"
#include "app/messages/popup_menus.h"
#include "documents/dialog_kinds/module_menus.h"
#include "framework/target/window_routing.h"
#include "platform/menus/menus.h"

namespace {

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

bool ShortcutItemEnabled(int32_t menu, int32_t item) {
  // Commands without a menu of their own (keys only) are always allowed.
  return GetMenuByNumber(menu) == nullptr || IsMenuItemEnabledByNumber(menu, static_cast<int16_t>(item));
}

}  // namespace

void InstallMenuHooks() {
  gWindowRoutingHooks.menuShortcut = &RunShortcut;
  gWindowRoutingHooks.menuItemEnabled = &ShortcutItemEnabled;
  // The word study of a text type is the core's own; the pane layer opens it.
  if (gMenuCommandHooks.openWordStudyForTextType == nullptr) {
    gMenuCommandHooks.openWordStudyForTextType = &OpenWordStudyForTextType;
  }
  if (gMenuCommandHooks.openTutorialByTitle == nullptr) gMenuCommandHooks.openTutorialByTitle = &OpenTutorialByTitle;
  // The toolbar's Tutorials drop-down, emptied before it is shown.
  SetPopupMenuFiller(2888, [](TMenu*, TDocument*) { BuildTutorialsMenu(2888, 3); });
  gModuleMenuListProc = &BuildModuleMenuList;
  gModuleKindListProc = &ModuleKindMenuList;
}

void UninstallMenuHooks() {
  if (gWindowRoutingHooks.menuShortcut == &RunShortcut) gWindowRoutingHooks.menuShortcut = nullptr;
  if (gWindowRoutingHooks.menuItemEnabled == &ShortcutItemEnabled) gWindowRoutingHooks.menuItemEnabled = nullptr;
  if (gMenuCommandHooks.openWordStudyForTextType == &OpenWordStudyForTextType) {
    gMenuCommandHooks.openWordStudyForTextType = nullptr;
  }
  if (gMenuCommandHooks.openTutorialByTitle == &OpenTutorialByTitle) gMenuCommandHooks.openTutorialByTitle = nullptr;
  if (gModuleMenuListProc == &BuildModuleMenuList) gModuleMenuListProc = nullptr;
  if (gModuleKindListProc == &ModuleKindMenuList) gModuleKindListProc = nullptr;
  SetPopupMenuFiller(2888, nullptr);
  // The tutorials the menu offered go with the menus.
  ReleaseTutorialLists();
}
