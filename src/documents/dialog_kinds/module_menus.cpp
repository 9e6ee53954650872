#include "documents/dialog_kinds/module_menus.h"

#include <memory>

#include "foundation/string_arrays.h"
#include "framework/application/application.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "settings/records/folder_rec.h"

TModuleMenuListProc gModuleMenuListProc = nullptr;
TModuleKindListProc gModuleKindListProc = nullptr;

namespace {

constexpr int16_t kModuleMenuKinds = 5;
// Kind 1 stops making submenus past this many and reuses its last one.
constexpr int32_t kKindOneSubmenuLimit = 4998;

TMenuRefArray* gSubmenus[kModuleMenuKinds] = {};

bool ProgramStarted() {
  TApplication* app = TheApplication();
  return app != nullptr && app->fStarted;
}

const TFolderRec* Entry(const TFolderArray* library, int32_t index) {
  return library != nullptr ? library->GetFolderRec(index) : nullptr;
}

// A new submenu of the kind, registered and attached to the menu's last item.
TMenu* NewKindSubmenu(int16_t kind, TMenu* menu) {
  TMenuRefArray* list = ModuleSubmenus(kind);
  if (list == nullptr) return nullptr;
  if (kind == 1 && list->Count() > kKindOneSubmenuLimit) return list->GetMenu(list->Count());
  const int32_t number = ModuleSubmenuBase(kind) + list->Count() + 1;
  TMenu* submenu = NewPopupMenu(number, std::string());
  list->Add(submenu);
  if (menu != nullptr) SetItemSubmenu(menu, static_cast<int16_t>(menu->CountItems()), number);
  return submenu;
}

}  // namespace

TMenuRefArray* ModuleSubmenus(int16_t kind) {
  if (kind < 1 || kind > kModuleMenuKinds) return nullptr;
  TMenuRefArray*& list = gSubmenus[kind - 1];
  if (list == nullptr) list = new TMenuRefArray();
  return list;
}

int32_t ModuleSubmenuBase(int16_t kind) { return kind >= 1 && kind <= kModuleMenuKinds ? kind * 5000 : 0; }

void ClearModuleSubmenus(int16_t kind) {
  TMenuRefArray* list = ModuleSubmenus(kind);
  if (list == nullptr) return;
  for (int32_t i = list->Count(); i >= 1; --i) {
    TMenu* submenu = list->GetMenu(i);
    list->DeleteItems(i, 1);
    if (submenu != nullptr) DeleteMenuByNumber(GetMenuNumber(submenu));
  }
}

void AddNumberShortcut(TMenu* menu, int16_t variant, int32_t& count) {
  if (menu == nullptr || variant <= 0 || count >= 10) return;
  ++count;
  const auto key = static_cast<uint8_t>(count == 10 ? '0' : '0' + count);
  const int32_t modifiers = variant == 1 ? kShortcutAlt : kShortcutShift | kShortcutAlt;
  SetItemShortcut(menu, static_cast<int16_t>(menu->CountItems()), key, modifiers);
}

void AppendLibraryEntry(int32_t index, TMenu* menu, const TStrArray* names, const TFolderArray* library,
                        const TUStrArray* unicodeNames) {
  if (menu == nullptr) return;
  const TFolderRec* entry = Entry(library, index);
  if (entry != nullptr && entry->isDivider) {
    AppendSeparator(menu);
  } else if (unicodeNames != nullptr) {
    AppendMenuItem(menu, unicodeNames->Get(index));
  } else {
    AppendMenuItemMac(menu, names != nullptr ? names->Get(index) : std::string());
  }
}

int32_t BuildFolderMenu(const TStrArray* names, const TUStrArray* unicodeNames, const TFolderArray* library,
                        int32_t& shortcutCount, int32_t& index, bool inPlace, int16_t kind, int16_t variant,
                        int32_t lastIndex, int16_t depth, TMenu* menu) {
  TMenu* target = inPlace && kind >= 1 && kind <= 3 ? menu : NewKindSubmenu(kind, menu);
  if (target == nullptr) return index;
  while (index < lastIndex) {
    const TFolderRec* next = Entry(library, index + 1);
    if (next == nullptr || next->level < depth) break;
    ++index;
    AppendLibraryEntry(index, target, names, library, unicodeNames);
    if (next->IsModule()) {
      AddNumberShortcut(target, variant, shortcutCount);
    } else if (next->isFolder) {
      BuildFolderMenu(names, unicodeNames, library, shortcutCount, index, false, kind, variant, lastIndex,
                      static_cast<int16_t>(depth + 1), target);
    }
  }
  return index;
}

void BuildLibraryMenuFrom(TMenu* menu, const TStrArray* names, const TUStrArray* unicodeNames, int32_t& count,
                          int16_t kind, int16_t variant, int32_t lastIndex, const TFolderArray* library,
                          int32_t startIndex, int16_t startDepth) {
  int32_t index = startIndex;
  int32_t shortcuts = 0;
  while (index < lastIndex) {
    ++index;
    AppendLibraryEntry(index, menu, names, library, unicodeNames);
    ++count;
    const TFolderRec* entry = Entry(library, index);
    if (entry == nullptr || entry->IsModule()) {
      AddNumberShortcut(menu, variant, shortcuts);
    } else if (entry->isFolder) {
      BuildFolderMenu(names, unicodeNames, library, shortcuts, index, false, kind, variant, lastIndex,
                      static_cast<int16_t>(startDepth + 1), menu);
    }
  }
}

void BuildLibraryMenu(TMenu* menu, const TStrArray* names, const TUStrArray* unicodeNames, int32_t& count,
                      int16_t kind, int16_t variant, int32_t lastIndex, const TFolderArray* library) {
  BuildLibraryMenuFrom(menu, names, unicodeNames, count, kind, variant, lastIndex, library, 0, 0);
}

void AddFolderSubmenu(const TStrArray* names, const TUStrArray* unicodeNames, const TFolderArray* library,
                      int32_t& index, int16_t kind, int32_t lastIndex, int16_t depth, TMenu* menu) {
  if (!ProgramStarted()) return;
  int32_t shortcuts = 0;
  BuildFolderMenu(names, unicodeNames, library, shortcuts, index, false, kind, 0, lastIndex, depth, menu);
}

namespace {

void AppendAll(TMenu* menu, int16_t kind, const TStrArray* names, const TUStrArray* unicodeNames, int32_t& count,
               const TFolderArray* library) {
  if (library == nullptr) return;
  const int32_t last = library->Count();
  int32_t index = 0;
  while (index < last) {
    ++index;
    AppendLibraryEntry(index, menu, names, library, unicodeNames);
    ++count;
    const TFolderRec* entry = Entry(library, index);
    if (entry != nullptr && entry->isFolder)
      AddFolderSubmenu(names, unicodeNames, library, index, kind, last, static_cast<int16_t>(entry->level + 1), menu);
  }
}

}  // namespace

void AppendModuleNames(TMenu* menu, int16_t kind, const TUStrArray* names, int32_t& count,
                       const TFolderArray* library) {
  AppendAll(menu, kind, nullptr, names, count, library);
}

void AppendModuleNamesMac(TMenu* menu, int16_t kind, const TStrArray* names, int32_t& count,
                          const TFolderArray* library, const TStrArray* otherNames) {
  AppendAll(menu, kind, otherNames != nullptr ? otherNames : names, nullptr, count, library);
}

void FillModuleMenu(int16_t group, TMenu* menu, int16_t kind, int32_t& count, bool tools) {
  TFolderArray* library = nullptr;
  TStrArray* names = nullptr;
  if (menu == nullptr || gModuleMenuListProc == nullptr || !gModuleMenuListProc(group, tools, library, names)) return;
  std::unique_ptr<TFolderArray> ownLibrary(library);
  std::unique_ptr<TStrArray> ownNames(names);
  if (library != nullptr) BuildLibraryMenu(menu, names, nullptr, count, kind, 0, library->Count(), library);
  // The list's entries are ours too, not only the list.
  if (library != nullptr) library->FreeAll();
}

void FillTextMenu(TMenu* menu, int16_t group, int16_t kind) {
  int32_t count = 0;
  FillModuleMenu(group, menu, kind, count, false);
  if (count > 1 && kind == 1) {
    AppendSeparator(menu);
    AppendListMenuItemForm(menu, 9000, 9, 3);
  }
}

int16_t TextMenuGroup(int32_t menuNumber) {
  switch (menuNumber) {
    case 220: case 311: case 2901: case 2913: return 2;
    case 221: case 312: case 2902: case 2914: return 3;
    case 223: case 313: case 2903: case 2916: return 4;
    case 224: case 314: case 2904: case 2917: return 5;
    default: return 1;
  }
}

void FillTextMenuById(int32_t menuNumber, int16_t kind) {
  TMenu* menu = GetMenuByNumber(menuNumber);
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  FillTextMenu(menu, TextMenuGroup(menuNumber), kind);
}

void AppendToolMenuById(int32_t menuNumber, int16_t kind, bool keepEnabled) {
  TMenu* menu = GetMenuByNumber(menuNumber);
  if (menu == nullptr) return;
  int32_t count = menu->CountItems();
  FillModuleMenu(0, menu, kind, count, true);
  if (keepEnabled) return;
  for (int32_t i = 1; i <= menu->CountItems(); ++i) DisableMenuItemByNum(menu, static_cast<int16_t>(i));
}

void FillModuleListMenu(int32_t menuNumber, int16_t kind) {
  TMenu* menu = GetMenuByNumber(menuNumber);
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  const TFolderArray* library = nullptr;
  const TStrArray* names = nullptr;
  const TStrArray* otherNames = nullptr;
  if (gModuleKindListProc == nullptr || !gModuleKindListProc(menuNumber, library, names, otherNames) ||
      library == nullptr)
    return;
  int32_t count = 0;
  AppendModuleNamesMac(menu, kind, names, count, library, otherNames);
  if (kind != 1 || count <= 1) return;
  AppendSeparator(menu);
  switch (menuNumber) {
    case 215: AppendListMenuItem(menu, 9000, 10); break;
    case 216: AppendListMenuItem(menu, 9000, 12); break;
    case 226: AppendListMenuItem(menu, 9000, 11); break;
    default: break;
  }
}
