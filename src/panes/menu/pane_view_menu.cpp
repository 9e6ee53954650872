// The pane view's right-click menu: the pane text's item gets the pane's
// menu; the choice is handed back with the submenu range kept in the view's
// parameter dictionary while the menu is open.

#include "framework/records/tutorial_events.h"
#include "modules/imports/module_usability.h"
#include "modules/text/proto_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/core/proto_pane_view.h"
#include "panes/menu/pane_context_menu.h"
#include "panes/menu/pane_notes_menu.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menus.h"
#include "platform/windows/view.h"

TPaneBuildContextMenuHook gPaneBuildContextMenuHook = nullptr;
TPaneContextMenuCommandHook gPaneContextMenuCommandHook = nullptr;

bool TProtoPaneView::BuildContextMenu(int16_t itemNumber, TMenu* menu, Point clickPoint, TMenuRefArray* subMenus,
                                      TDictionary* options) {
  if (gPaneBuildContextMenuHook == nullptr) return false;
  return gPaneBuildContextMenuHook(this, itemNumber, menu, clickPoint, subMenus, options);
}

void TProtoPaneView::DoContextMenuCommand(int16_t menuNumber, int16_t item, Point clickPoint, int16_t itemNumber,
                                          TMenu* menu, TMenuRefArray* subMenus, TDictionary* options) {
  if (gPaneContextMenuCommandHook != nullptr)
    gPaneContextMenuCommandHook(this, menuNumber, item, clickPoint, itemNumber, menu, subMenus, options);
}

namespace {

bool BuildPaneViewMenu(TProtoPaneView* view, int16_t itemNumber, TMenu* menu, Point p, TMenuRefArray* menus,
                       TDictionary* options) {
  TProtoPane* pane = view->GetPane();
  if (pane == nullptr) return false;
  if (itemNumber == kPaneTextItem) {
    // A graphic pane has menus of its own; a module that failed gets none.
    if (IsGraphicPane(pane) || (pane->fModule != nullptr && IsErrorVersion(pane->fModule))) return true;
    int32_t start = 0, stop = 0;
    BuildPaneContextMenu(pane, pane->fModule, menu, p, menus, start, stop);
    if (options != nullptr) {
      SetDictionaryLongInt(options, kSubmenuStartKey, start);
      SetDictionaryLongInt(options, kSubmenuStopKey, stop);
    }
    return true;
  }
  TProtoPaneDoc* doc = view->GetPaneDoc();
  if (doc == nullptr || doc->GetCurrentPane() != pane) return false;
  Rect margin{};
  pane->GetNotesMarginRect(margin);
  if (p.v >= margin.top && p.v < margin.bottom && p.h >= margin.left && p.h < margin.right)
    AppendNotesMarginEntries(view, menu, p, options);
  return true;
}

// The chosen item's text for the tutorial: menu 2400 or one of its own submenus.
std::string ChosenItemText(TMenu* menu, int16_t menuNumber, int16_t item, TMenuRefArray* menus) {
  TMenu* chosen = menuNumber == kPaneContextMenu ? menu : nullptr;
  for (int32_t n = 1; chosen == nullptr && menus != nullptr && n <= menus->Count(); ++n)
    if (TMenu* sub = menus->GetMenu(n); sub != nullptr && GetMenuNumber(sub) == menuNumber) chosen = sub;
  if (chosen == nullptr) chosen = GetMenuByNumber(menuNumber);
  std::string text;
  if (chosen != nullptr) GetMenuItemTextMac(chosen, item, text);
  return text;
}

void DoPaneViewMenuCommand(TProtoPaneView* view, int16_t menuNumber, int16_t item, Point /*p*/, int16_t itemNumber,
                           TMenu* menu, TMenuRefArray* menus, TDictionary* options) {
  if (menuNumber != 0) NotifyTutorial("rightClick", ChosenItemText(menu, menuNumber, item, menus), view, nullptr, 0);
  // A dismissed menu made its folder pop-ups all the same.
  struct TRelease {
    ~TRelease() { ReleasePaneMenuFolders(); }
  } release;
  TProtoPane* pane = view->GetPane();
  if (pane == nullptr || options == nullptr) return;
  if (itemNumber != kPaneTextItem) {
    // The notes margin's entries; what they stored goes with the menu.
    DoNotesMarginChoice(view, menuNumber == kPaneContextMenu ? item : 0, options);
    return;
  }
  if (menuNumber == 0) return;
  int32_t start = 0, stop = 0;
  if (!GetDictionaryLongIntOK(options, kSubmenuStartKey, start) || !GetDictionaryLongIntOK(options, kSubmenuStopKey, stop))
    return;
  DoPaneContextMenuCommand(pane, menuNumber, item, start, stop, menus);
}

}  // namespace

void InstallPaneMenuHooks() {
  gPaneBuildContextMenuHook = &BuildPaneViewMenu;
  gPaneContextMenuCommandHook = &DoPaneViewMenuCommand;
  InstallPaneMenuServices();
  // The view keeps the submenu range in its parameter dictionary until the
  // choice: without one a pane's menu could show but never be answered.
  if (gContextMenuHooks.newDictionary == nullptr) {
    gContextMenuHooks.newDictionary = [] { return new TDictionary(); };
    gContextMenuHooks.freeDictionary = [](TDictionary* dictionary) { delete dictionary; };
  }
}
