#include "highlights/marks/hilite_menus.h"

#include "platform/data/dictionary.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "settings/lists/external_websites.h"

namespace {

TPendingPopupHook gPendingPopupHook = nullptr;

TPendingPopupCommand Pend(int16_t command, int16_t item) {
  TPendingPopupCommand pending{command, item};
  if (gPendingPopupHook) gPendingPopupHook(pending);
  return pending;
}

// The slot of a numbered pop-up among the first `slots` of the list; 0 when none.
int32_t SlotOf(int32_t menuNumber, const TMenuRefArray& menus, int32_t slots) {
  const int32_t slot = menuNumber - kFirstSubmenuNumber;
  return slot >= 1 && slot <= slots && slot <= menus.Count() ? slot : 0;
}

TMenu* NewSlotMenu(int32_t slot, TMenuRefArray& menus) {
  TMenu* menu = NewPopupMenu(kFirstSubmenuNumber + slot, "");
  while (menus.Count() < slot - 1) menus.Add(nullptr);
  if (menus.Count() >= slot) menus.Put(menu, slot);
  else menus.Add(menu);
  return menu;
}

}  // namespace

void SetPendingPopupHook(TPendingPopupHook hook) { gPendingPopupHook = hook; }

TPendingPopupCommand DecodeContextMenuChoice(int32_t menuNumber, int16_t item, const TMenuRefArray& menus) {
  if (menuNumber == kContextMenuNumber) {
    if (item == 4) return Pend(-18, 0);
    if (item == 5) return Pend(-21, 0);
    return {};
  }
  if (int32_t slot = SlotOf(menuNumber, menus, 3)) return Pend(static_cast<int16_t>(-8 - slot), item);
  return {};
}

TPendingPopupCommand DecodeFirstPopupChoice(int32_t menuNumber, int16_t item, const TMenuRefArray& menus) {
  if (SlotOf(menuNumber, menus, 1) == 1) return Pend(-24, item);
  return {};
}

TMenu* AddListSubmenu(int32_t slot, int16_t item, int16_t count, bool shortForm, TMenuRefArray& menus,
                      TMenu* parent) {
  TMenu* menu = NewSlotMenu(slot, menus);
  for (int16_t i = 1; i <= count; ++i) {
    if (shortForm && (i == 3 || i == 4)) continue;
    AppendListMenuItem(menu, kHiliteListMenuStrings, i);
    if (i == 7) DisableMenuItemByNum(menu, static_cast<int16_t>(menu->CountItems()));
  }
  if (parent) SetItemSubmenu(parent, item, kFirstSubmenuNumber + slot);
  return menu;
}

void AppendExternalWebsiteItems(TMenu* menu, const TDictionaryList& websites) {
  for (const TDictionaryPtr& site : websites) {
    if (!site) continue;
    bool enabled = true;
    if (!GetDictionaryBooleanOK(site.get(), kWebsiteEnabledKey, enabled)) enabled = true;
    std::u16string name;
    if (enabled && GetDictionaryUnicodeStringOK(site.get(), kWebsiteNameKey, name)) AppendMenuItem(menu, name);
  }
}

TMenu* AddExternalWebsitesSubmenu(int32_t slot, int16_t item, TMenu* parent, TMenuRefArray& menus,
                                  const TDictionaryList& websites) {
  TMenu* menu = NewSlotMenu(slot, menus);
  AppendExternalWebsiteItems(menu, websites);
  if (parent) SetItemSubmenu(parent, item, kFirstSubmenuNumber + slot);
  return menu;
}
