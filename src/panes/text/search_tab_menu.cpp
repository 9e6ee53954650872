#include "panes/text/search_tab_menu.h"

#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_doc_view.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"

TSearchTabMenuData* gSearchTabMenuData = nullptr;

namespace {

constexpr int16_t kSubmenuBase = 500;
constexpr int16_t kRangeEditList = 300;
constexpr int16_t kRangeEditIndex = 7;
constexpr int16_t kRangeItem = 3;
constexpr int16_t kOptionEntries = 9;
constexpr int16_t kDisplayEntries = 8;

int32_t ItemValue(TProtoPaneDoc* doc, int16_t item) {
  return gSearchTabMenuData != nullptr ? gSearchTabMenuData->ItemValue(doc, item) : 0;
}

void SetEnabled(TMenu* menu, int16_t item, bool enabled) {
  if (enabled)
    EnableMenuItemByNum(menu, item);
  else
    DisableMenuItemByNum(menu, item);
}

void RefillRangeNames(TProtoPaneDoc* doc, TMenu* menu) {
  std::vector<std::u16string> names;
  if (gSearchTabMenuData != nullptr) names = gSearchTabMenuData->RangeNames(doc);
  DeleteAllMenuItems(menu);
  for (const std::u16string& name : names) AppendMenuItem(menu, name);
  AppendSeparator(menu);
  AppendMenuItem(menu, u" ");
  DisableMenuItemByNum(menu, static_cast<int16_t>(menu->CountItems()));
  AppendListMenuItem(menu, kRangeEditList, kRangeEditIndex);
  if (gSearchTabMenuData != nullptr) gSearchTabMenuData->SetItemMaximum(doc, kRangeItem, menu->CountItems());
}

}  // namespace

void AppendSearchTabPopupItems(TMenu* menu) {
  for (int16_t i = 1; i <= kDisplayEntries; ++i) AppendListMenuItem(menu, kSearchDisplayList, i);
}

bool SetSearchTabSubmenuItems(TProtoPaneDoc* doc, TProtoVersion* module, int32_t optionCount, TMenu* menu,
                              int16_t kind, int16_t mode) {
  if (menu == nullptr) return false;
  switch (kind) {
    case kSearchRangeMenu:
      RefillRangeNames(doc, menu);
      return true;
    case kSearchOptionsMenu: {
      const bool secondField = gSearchTabMenuData != nullptr && gSearchTabMenuData->HasSecondFieldList(module);
      SetEnabled(menu, 5, secondField);
      bool alternativeFlag = false;
      const bool alternatives =
          gSearchTabMenuData != nullptr && gSearchTabMenuData->HasAlternativeList(module, alternativeFlag);
      SetEnabled(menu, 3, alternatives && !alternativeFlag);
      SetEnabled(menu, 4, alternatives);
      const bool modes = optionCount < 2;
      SetEnabled(menu, 8, modes);
      SetEnabled(menu, 9, modes);
      SetMenuItemChecked(menu, 8, modes && mode == 2);
      SetMenuItemChecked(menu, 9, modes && mode == 3);
      return true;
    }
    case kSearchDisplayMenu:
      return true;
    default:
      return false;
  }
}

void FillSearchTabSubmenu(int16_t n, int16_t kind, TMenu* menu, int16_t mode, int32_t optionCount,
                          TProtoVersion* module, TProtoPaneDoc* doc, TMenuRefArray* subMenus) {
  TMenu* sub = NewPopupMenu(kSubmenuBase + n, std::string());
  if (kind == kSearchOptionsMenu)
    for (int16_t i = 1; i <= kOptionEntries; ++i) AppendListMenuItem(sub, kSearchOptionsList, i);
  else if (kind == kSearchDisplayMenu)
    AppendSearchTabPopupItems(sub);
  if (!SetSearchTabSubmenuItems(doc, module, optionCount, sub, kind, mode)) {
    FreeMenu(sub);
    return;
  }
  const int32_t chosen = ItemValue(doc, kind);
  if (chosen >= 1 && chosen <= sub->CountItems()) SetMenuItemChecked(sub, static_cast<int16_t>(chosen), true);
  SetItemSubmenu(menu, n, kSubmenuBase + n);
  if (subMenus != nullptr)
    subMenus->Add(sub);
  else
    FreeMenu(sub);  // nobody would free it
}

void BuildSearchTabHeaderMenu(TProtoPaneDoc* doc, TMenu* menu, TMenuRefArray* subMenus, bool singlePane, bool full) {
  if (menu == nullptr) return;
  for (int16_t index : {15, 16, 17, 40, 43}) AppendListMenuItem(menu, kSearchTabHeaderList, index);
  int16_t mode = 0, second = 0;
  if (doc != nullptr) doc->GetOptionModes(mode, second);
  const int32_t optionCount = gSearchTabMenuData != nullptr ? gSearchTabMenuData->OptionCount(doc) : 0;
  TProtoPane* pane = doc != nullptr ? doc->GetCurrentPane() : nullptr;
  TProtoVersion* module = pane != nullptr ? pane->fModule : nullptr;
  if (full) {
    FillSearchTabSubmenu(1, kSearchRangeMenu, menu, mode, optionCount, module, doc, subMenus);
    FillSearchTabSubmenu(2, kSearchOptionsMenu, menu, mode, optionCount, module, doc, subMenus);
  } else {
    DisableMenuItemByNum(menu, 1);
    DisableMenuItemByNum(menu, 2);
  }
  FillSearchTabSubmenu(3, kSearchDisplayMenu, menu, mode, optionCount, module, doc, subMenus);
  if (singlePane) {
    DisableMenuItemByNum(menu, 4);
    DisableMenuItemByNum(menu, 5);
  } else {
    SetMenuItemChecked(menu, 4, ItemValue(doc, kSearchCompareItem) > 0);
  }
}

void InstallSearchTabHeaderMenu() { gSearchTabHeaderMenuHook = BuildSearchTabHeaderMenu; }
