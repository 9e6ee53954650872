#include "highlights/marks/hilite_menus.h"

#include <memory>
#include <set>

#include "app/wiring/program_settings_lists.h"
#include "documents/dialog_kinds/module_menus.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "foundation/string_arrays.h"
#include "framework/services/module_titles.h"
#include "framework/modules/module_icons.h"
#include "modules/text/version.h"
#include "modules/wordmaps/choice_lists.h"
#include "platform/data/dictionary.h"
#include "platform/images/icon_measure.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "platform/windows/view.h"
#include "settings/lists/external_websites.h"
#include "settings/records/folder_rec.h"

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

void AttachSlotMenu(TMenu* parent, int16_t item, int32_t slot) {
  if (parent) SetItemSubmenu(parent, item, kFirstSubmenuNumber + slot);
}

int32_t FolderMenuCount() {
  const TMenuRefArray* made = ModuleSubmenus(kPopupFolderMenuKind);
  return made ? made->Count() : 0;
}

// Installed as a text, tool or parallel.
bool IsInstalledModule(const std::string& name) {
  for (int32_t kind = 1; kind <= 3; ++kind) {
    int32_t index = 0;
    if (const TSortedStringArray* names = GetModuleNameList(kind); names && names->FindIndex(name, index)) return true;
  }
  return false;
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
  AttachSlotMenu(parent, item, slot);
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
  AttachSlotMenu(parent, item, slot);
  return menu;
}

int16_t TextChoiceGroup(bool hasText, int16_t language, bool keyNumbered, bool unfiltered, bool firstGroup,
                        bool altDown) {
  if (firstGroup) return 1;
  if (!hasText || unfiltered || (altDown && keyNumbered)) return 0;
  return language >= 1 && language <= 3 ? language : 0;
}

TMenu* AddTextChoiceSubmenu(int32_t slot, int16_t item, const TVersion* text, TMenu* parent, TMenuRefArray& menus,
                            bool unfiltered, bool firstGroup) {
  TMenu* menu = NewSlotMenu(slot, menus);
  const int16_t group = TextChoiceGroup(text != nullptr, text ? text->fLang : 0, text && text->fKeyNumbers,
                                        unfiltered, firstGroup, IsAltKeyDown());
  TFolderArray* entries = nullptr;
  TStrArray* names = nullptr;
  int16_t count = 0;
  BuildTextChoiceList(group, false, false, entries, names, count, false, false);
  std::unique_ptr<TFolderArray> ownEntries(entries);
  std::unique_ptr<TStrArray> ownNames(names);
  if (entries) {
    int32_t appended = 0;
    BuildLibraryMenu(menu, names, nullptr, appended, kPopupFolderMenuKind, 0, count, entries);
    entries->FreeAll();
  }
  AttachSlotMenu(parent, item, slot);
  return menu;
}

TMenu* AddWorkspaceFavoritesSubmenu(int32_t slot, int16_t item, TMenu* parent, TMenuRefArray& menus) {
  TMenu* menu = NewSlotMenu(slot, menus);
  const TProgramSettingsLists& lists = ProgramSettingsLists();
  if (lists.favoriteNames && lists.favoriteFolders) {
    int32_t count = 0;
    AppendModuleNames(menu, kPopupFolderMenuKind, lists.favoriteNames.get(), count, lists.favoriteFolders.get());
  }
  AttachSlotMenu(parent, item, slot);
  return menu;
}

void FlattenUserGroups(TStrArray& names, TFolderArray& entries) {
  names.Clear();
  entries.Clear();
  for (const TUserGroup& group : ProgramSettingsLists().userGroups) {
    auto* header = new TFolderRec();
    header->isFolder = true;
    header->name = group.name;
    entries.Add(header);
    names.Add(UStrToMacRoman(group.name));
    for (int32_t i = 1; group.modules && i <= group.modules->Count(); ++i) {
      const TFolderRec* module = group.modules->GetFolderRec(i);
      if (!module) continue;
      auto* entry = new TFolderRec();
      entry->Assign(*module);
      entry->level = 1;
      entries.Add(entry);
      names.Add(UStrToMacRoman(module->name));
    }
  }
}

void FlattenUserGroupTitles(TStrArray& names, TFolderArray& entries) {
  FlattenUserGroups(names, entries);
  for (int32_t i = 1; i <= names.Count(); ++i) {
    const TFolderRec* entry = entries.GetFolderRec(i);
    std::string title;
    if (entry && !entry->isFolder && GetModuleTitle(names.Get(i), title) && !title.empty()) names.Put(title, i);
  }
}

TMenu* AddUserGroupsSubmenu(int32_t slot, int16_t item, TMenu* parent, int32_t& countBefore, int32_t& countAfter,
                            TMenuRefArray& menus) {
  TMenu* menu = NewSlotMenu(slot, menus);
  TStrArray names;
  TFolderArray entries;
  FlattenUserGroupTitles(names, entries);
  countBefore = FolderMenuCount();
  int32_t count = 0;
  AppendModuleNamesMac(menu, kPopupFolderMenuKind, &names, count, &entries, nullptr);
  countAfter = FolderMenuCount();
  entries.FreeAll();
  AttachSlotMenu(parent, item, slot);
  return menu;
}

void AppendModuleNameItems(TMenu* menu, bool titles) {
  if (!menu) return;
  std::set<std::string> appended;
  auto append = [&](const std::string& name, const std::string& title) {
    if (!appended.insert(name).second) return;
    AppendMenuItemMac(menu, titles && !title.empty() ? title : name);
  };
  const int16_t listed = CountListStrings(kModuleNameItemStrings);
  for (int16_t i = 1; i <= listed; ++i) {
    std::string name, title;
    GetListStringMac(kModuleNameItemStrings, i, name);
    if (name.empty() || !IsInstalledModule(name)) continue;
    if (titles) GetModuleTitle(name, title);
    append(name, title);
  }
  EnsureModuleInfoList();
  if (!gModuleInfoList) return;
  std::string word;
  GetListStringMac(kModuleTypeWordsList, 12, word);
  const std::u16string nameKey = ModuleInfoKey(kModuleInfoNameKey);
  const std::u16string typesKey = ModuleInfoKey(kModuleInfoTypesKey);
  const std::u16string titleKey = ModuleInfoKey(kModuleInfoTitleKey);
  for (int32_t i = 1; i <= gModuleInfoList->Count(); ++i) {
    const auto* info = dynamic_cast<const TDictionary*>(gModuleInfoList->Get(i));
    std::string name, title;
    TStrArray* types = nullptr;
    if (!info || !GetDictionaryStringOK(info, nameKey, name) || !GetDictionaryStrArrayOK(info, typesKey, types))
      continue;
    std::unique_ptr<TStrArray> ownTypes(types);
    if (!ownTypes || !ownTypes->Contains(word, true)) continue;
    if (titles) GetDictionaryStringOK(info, titleKey, title);
    append(name, title);
  }
}
