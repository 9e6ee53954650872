#include "panes/menu/pane_context_menu.h"

#include "documents/dialog_kinds/module_menus.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "framework/target/proto_pane_application.h"
#include "highlights/marks/hilite_menus.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menu_shortcuts.h"
#include "platform/menus/menus.h"
#include "settings/lists/interlinear_sets.h"
#include "foundation/string_arrays.h"

TPaneMenuServices gPaneMenuServices;

namespace {

// One item of a layout: a list entry (list 0: a separator) and its mark.
struct TLayoutItem {
  int16_t list;
  int16_t index;
  char mark;
};
constexpr int16_t L = kPaneMenuItemList;
constexpr int16_t T = kPaneMenuTitleList;
constexpr TLayoutItem kSeparator{0, 0, ' '};

constexpr TLayoutItem kNoModuleItems[] = {
    {L, 44, 'U'}, kSeparator, {L, 6, 'C'}, {L, 39, ' '}, kSeparator, {T, 12, 'T'},
};
// Items 14 and 22 change in the windows of user-made modules.
constexpr TLayoutItem kToolItems[] = {
    {L, 36, ' '}, {L, 3, ' '},  {L, 4, ' '},  {L, 5, ' '},  {L, 51, ' '}, {L, 57, ' '}, {L, 78, ' '}, kSeparator,
    {L, 6, 'C'},  {L, 7, ' '},  {L, 39, ' '}, {L, 64, ' '}, {L, 61, '7'}, {L, 44, 'U'}, kSeparator,   {L, 41, ' '},
    {L, 42, ' '}, {L, 46, ' '}, {L, 47, ' '}, kSeparator,   {T, 8, 'T'},  {L, 10, ' '}, kSeparator,   {L, 58, ' '},
};
constexpr TLayoutItem kTextItems[] = {
    {L, 2, ' '},  {L, 3, ' '},  {L, 4, ' '},  {L, 52, ' '}, kSeparator,   {L, 5, ' '},  {L, 81, ' '}, kSeparator,
    {L, 77, ' '}, {L, 51, ' '}, {L, 57, ' '}, {L, 78, ' '}, kSeparator,   {L, 6, 'C'},  {L, 7, ' '},  {L, 39, ' '},
    {L, 64, ' '}, {L, 9, ' '},  {L, 61, '7'}, {L, 44, 'U'}, kSeparator,   {L, 41, ' '}, {L, 42, ' '}, {L, 46, ' '},
    {L, 47, ' '}, kSeparator,   {L, 8, ' '},  {T, 1, 'T'},  {L, 10, ' '}, kSeparator,   {L, 58, ' '},
};

constexpr int16_t kToolCopyToPaperItem = 12;
constexpr int16_t kTextCopyToPaperItem = 17;
constexpr int16_t kCopyToPaperEntry = 64;
// The numbered submenus are kept at their slots of the menu list; folder
// menus of the user files come after the last slot.
constexpr int32_t kLastSubmenuSlot = 12;

bool IsUserModuleDoc(TProtoPane* pane) {
  return pane != nullptr && pane->GetDoc() != nullptr && pane->GetDoc()->GetDocKind() == kUserModuleDocKind;
}

int32_t RefCountOf(TProtoPane* pane) {
  int32_t count = 0;
  if (pane != nullptr && pane->GetDoc() != nullptr) pane->GetDoc()->GetRefCount(count);
  return count;
}


void DisableItems(TMenu* menu, std::initializer_list<int16_t> items) {
  for (int16_t item : items) DisableMenuItemByNum(menu, item);
}

bool RootsLoaded(int16_t language) {
  return gPaneMenuServices.rootsLoaded != nullptr && gPaneMenuServices.rootsLoaded(language);
}

bool ShowsInterlinearLine(TProtoPane* pane) {
  const TInterlinearSaveRec* record = pane != nullptr ? pane->fInterlinear : nullptr;
  if (record == nullptr) return false;
  if (record->moduleNames != nullptr && record->moduleNames->Count() > 0) return true;
  for (int32_t flag = 1; flag <= 10; ++flag)
    if (record->GetFlag(flag) != 0) return true;
  return false;
}

// Submenu 505: the copy forms of list 9302.
TMenu* BuildCopyFormSubmenu(TProtoPane* pane, TMenu* menu, int16_t item, TMenuRefArray* menus, Point p,
                            bool tool) {
  TMenu* sub = NewSlotSubmenu(5, item, menus, menu);
  for (int16_t entry = 1; entry <= 10; ++entry) AppendListMenuItem(sub, kCopyKindList, entry);
  SetItemCtrlShortcut(sub, 2, 'C', kShortcutAlt);
  SetItemCtrlShortcut(sub, 4, 'R', kShortcutAlt);
  SetItemCtrlShortcut(sub, 7, 'I', kShortcutAlt);
  // The instant details are asked at the point in the document's view.
  TProtoPaneDoc* doc = pane->GetDoc();
  if (TQuorvaView* view = pane->GetView(); view != nullptr && doc != nullptr && doc->GetView() != nullptr)
    view->ConvertPointTo(doc->GetView(), p);
  TProtoPaneApplication* app = GetPaneApplication();
  const bool details = gPaneMenuServices.instantDetailsAt != nullptr
                           ? gPaneMenuServices.instantDetailsAt(doc, p)
                           : app != nullptr && app->UpdateInstantDetailsFor(doc, nullptr, nullptr, false);
  if (!details) DisableMenuItemByNum(sub, 9);
  if (!ShowsInterlinearLine(pane)) DisableMenuItemByNum(sub, 7);
  if (tool) {
    if (IsUserModuleDoc(pane)) DisableItems(sub, {2, 3});
    DisableItems(sub, {4, 6, 7});
  } else if (!IsTaggedOrKeyNumbered(pane->fModule)) {
    DisableMenuItemByNum(sub, 6);
  }
  return sub;
}

// The folder pop-ups a pane menu adds to the module-menu kinds' lists (the
// user files', the text choice's, the workspaces'). They are freed once the
// choice is handled, if they are still the last of their list, so that right
// clicks do not pile them up.
constexpr int16_t kFolderKinds = 3;
struct TMadeFolders {
  int32_t before[kFolderKinds + 1] = {};
  std::vector<TMenu*> made[kFolderKinds + 1];
};
TMadeFolders gMadeFolders;

int32_t FolderCount(int16_t kind) {
  const TMenuRefArray* list = ModuleSubmenus(kind);
  return list != nullptr ? list->Count() : 0;
}

void NoteMadeFolders() {
  for (int16_t kind = 1; kind <= kFolderKinds; ++kind) {
    const TMenuRefArray* list = ModuleSubmenus(kind);
    for (int32_t n = gMadeFolders.before[kind] + 1; list != nullptr && n <= list->Count(); ++n)
      gMadeFolders.made[kind].push_back(list->GetMenu(n));
  }
}

}  // namespace

void ReleasePaneMenuFolders() {
  for (int16_t kind = 1; kind <= kFolderKinds; ++kind) {
    TMenuRefArray* list = ModuleSubmenus(kind);
    const std::vector<TMenu*>& made = gMadeFolders.made[kind];
    const int32_t before = gMadeFolders.before[kind];
    if (list == nullptr || made.empty() || list->Count() != before + static_cast<int32_t>(made.size())) continue;
    bool same = true;
    for (size_t i = 0; i < made.size() && same; ++i)
      same = list->GetMenu(before + 1 + static_cast<int32_t>(i)) == made[i];
    if (!same) continue;
    for (int32_t n = list->Count(); n > before; --n) {
      TMenu* folder = list->GetMenu(n);
      list->DeleteItems(n, 1);
      FreeMenu(folder);
    }
  }
  gMadeFolders = TMadeFolders();
}

namespace {

void AppendLayoutItems(TMenu* menu, const TLayoutItem* items, int16_t count) {
  for (int16_t i = 0; i < count; ++i) {
    const TLayoutItem& item = items[i];
    if (item.list == 0) {
      AppendSeparator(menu);
      continue;
    }
    AppendListMenuItem(menu, item.list, item.index);
    SetItemMark(menu, static_cast<int16_t>(i + 1), static_cast<uint8_t>(item.mark));
  }
}

}  // namespace

EPaneMenuLayout PaneMenuLayoutOf(const TProtoVersion* module) {
  if (module == nullptr) return EPaneMenuLayout::kNoModule;
  return module->IsToolModule() ? EPaneMenuLayout::kTool : EPaneMenuLayout::kText;
}

int16_t PaneMenuItemCount(EPaneMenuLayout layout) {
  switch (layout) {
    case EPaneMenuLayout::kNoModule: return static_cast<int16_t>(std::size(kNoModuleItems));
    case EPaneMenuLayout::kTool: return static_cast<int16_t>(std::size(kToolItems));
    case EPaneMenuLayout::kText: return static_cast<int16_t>(std::size(kTextItems));
  }
  return 0;
}

bool IsTaggedOrKeyNumbered(const TProtoVersion* module) {
  if (module == nullptr) return false;
  const auto* text = dynamic_cast<const TVersion*>(module);
  return module->fTagged || (text != nullptr && text->fKeyNumbers);
}

std::vector<TDocument*>& ParallelWindowCandidates() {
  static std::vector<TDocument*> candidates;
  return candidates;
}

bool BuildPaneContextMenu(TProtoPane* pane, TProtoVersion* module, TMenu* menu, Point p, TMenuRefArray* menus,
                          int32_t& submenuStart, int32_t& submenuStop) {
  submenuStart = submenuStop = 0;
  if (pane == nullptr || menu == nullptr) return false;
  const EPaneMenuLayout layout = PaneMenuLayoutOf(module);
  const bool tool = layout == EPaneMenuLayout::kTool;
  const bool userModuleDoc = IsUserModuleDoc(pane);

  // 1-2: the items with their marks.
  switch (layout) {
    case EPaneMenuLayout::kNoModule:
      AppendLayoutItems(menu, kNoModuleItems, PaneMenuItemCount(layout));
      break;
    case EPaneMenuLayout::kTool: {
      TLayoutItem items[std::size(kToolItems)];
      std::copy(std::begin(kToolItems), std::end(kToolItems), items);
      if (userModuleDoc) {
        items[13].mark = ' ';
        items[21] = {L, 45, 'U'};
      }
      AppendLayoutItems(menu, items, PaneMenuItemCount(layout));
      SetCopyToPaperItem(menu, kToolCopyToPaperItem, kCopyToPaperEntry);
      break;
    }
    case EPaneMenuLayout::kText:
      AppendLayoutItems(menu, kTextItems, PaneMenuItemCount(layout));
      SetCopyToPaperItem(menu, kTextCopyToPaperItem, kCopyToPaperEntry);
      break;
  }
  // 3: a pane without a module has no submenus.
  if (layout == EPaneMenuLayout::kNoModule || menus == nullptr) return true;

  // 4: the submenus, each at its slot of the menu list.
  // A record no choice released is only forgotten: its menus may be gone.
  gMadeFolders = TMadeFolders();
  for (int16_t kind = 1; kind <= kFolderKinds; ++kind) gMadeFolders.before[kind] = FolderCount(kind);
  while (menus->Count() < kLastSubmenuSlot) menus->Add(nullptr);
  if (!tool) {
    TMenu* copyKinds = NewSlotSubmenu(1, 1, menus, menu);
    if (gPaneMenuServices.fillCopyKinds != nullptr) gPaneMenuServices.fillCopyKinds(1, copyKinds, module);
  }
  if (gPaneMenuServices.fillSearchKinds != nullptr) {
    gPaneMenuServices.fillSearchKinds(NewSlotSubmenu(2, 2, menus, menu), module);
  } else {
    AttachSubmenu(menu, 2, AddTextChoiceSubmenu(2, 2, dynamic_cast<const TVersion*>(module), menu, *menus, false, false));
  }
  TMenu* searchKinds = AddListSubmenu(3, 3, tool ? 9 : 11, tool, *menus, menu);
  AttachSubmenu(menu, 3, searchKinds);
  TMenu* furtherCopy = NewSlotSubmenu(4, tool ? 4 : 6, menus, menu);
  if (gPaneMenuServices.fillCopyKinds != nullptr) gPaneMenuServices.fillCopyKinds(4, furtherCopy, module);
  if (!tool) {
    BuildVerseDisplaySubmenu(12, module, menu, 7, menus);
    BuildSyntaxDependentSubmenu(11, 9, menu, pane, menus);
  }
  TMenu* moduleList = NewSlotSubmenu(8, tool ? 5 : 10, menus, menu);
  if (gPaneMenuServices.fillModuleList != nullptr) gPaneMenuServices.fillModuleList(moduleList, module);
  TMenu* userFiles = NewSlotSubmenu(9, tool ? 6 : 11, menus, menu);
  if (gPaneMenuServices.fillUserFiles != nullptr)
    gPaneMenuServices.fillUserFiles(userFiles, menus, submenuStart, submenuStop);
  TMenu* further = NewSlotSubmenu(10, tool ? 7 : 12, menus, menu);
  if (gPaneMenuServices.fillSubmenu510 != nullptr) gPaneMenuServices.fillSubmenu510(further, module);
  NoteMadeFolders();
  if (tool && userModuleDoc) {
    DisableItems(menu, {14, 16, 17, 18, 19});
  } else {
    FillHiliteStyleSubmenu(6, menu, menus, tool);
    FillHiliteStyleSubmenu(7, menu, menus, tool);
  }

  // 5: without references the verse commands are greyed, except in the
  // horizontal tool and notes panes, which list their own units.
  const int32_t kind = pane->GetPaneKind();
  if (RefCountOf(pane) == 0 && kind != kHorizToolPane && kind != kHorizNotesPane) {
    DisableItems(menu, {1, 2, 3});
    if (tool || userModuleDoc) {
      DisableItems(menu, {4, 5, 6, 7, 9, 10, 11});
      if (tool) DisableItems(menu, {14, 16, 17, 18, 19});
    } else {
      DisableItems(menu, {4, 6, 7, 9, 10, 11, 12, 14, 15, 16, 18, 22, 23, 24, 25});
    }
  }

  // 6-7: the copy forms, and for texts the window and layout menus.
  BuildCopyFormSubmenu(pane, menu, tool ? 10 : 15, menus, p, tool);
  if (!tool) {
    if (TMenu* parallels = GetMenuByNumber(kParallelWindowsMenu)) {
      FillParallelWindowsMenu(parallels, pane);
      AttachSubmenu(menu, 18, parallels);
    }
    if (TMenu* layouts = GetMenuByNumber(kLayoutModeMenu)) {
      FillLayoutModeMenu(layouts, pane);
      AttachSubmenu(menu, 27, layouts);
    }
    if (!IsTaggedOrKeyNumbered(module)) DisableMenuItemByNum(searchKinds, 4);
  }
  return true;
}

// ---- choices ---------------------------------------------------------------------

namespace {

// A main-menu or own command of menu 2400.
struct TItemCommand {
  int16_t item;
  int16_t menu;
  int16_t code;
  bool keepsZoom;
};

constexpr TItemCommand kNoModuleCommands[] = {
    {1, 150, 11, false}, {3, 130, 5, true}, {4, 129, 25, false}, {6, 140, 1, false}};
constexpr TItemCommand kToolCommands[] = {
    {9, 130, 5, true},   {11, 129, 25, false}, {12, 150, 6, false}, {13, 150, 1, true}, {14, 150, 11, false},
    {17, -20, 0, true},  {19, -22, 0, true},   {21, 140, 1, false}, {24, -33, 102, false}};
constexpr TItemCommand kTextCommands[] = {
    {4, 134, 2, false},  {7, 134, 15, false}, {14, 130, 5, true},  {16, 129, 25, false},
    {17, 150, 6, true},  {19, 150, 1, true},  {20, 150, 11, false}, {23, -20, 0, true},
    {25, -22, 0, true},  {28, 140, 1, false}, {29, 128, 2, true},  {31, -33, 102, false}};

void Set(TPaneMenuChoice& choice, int16_t menu, int16_t item) {
  choice.command.menu = menu;
  choice.command.item = item;
  choice.command.set = true;
}

template <size_t N>
bool FromTable(const TItemCommand (&table)[N], int16_t item, TPaneMenuChoice& choice) {
  for (const TItemCommand& entry : table) {
    if (entry.item != item) continue;
    Set(choice, entry.menu, entry.code);
    if (entry.keepsZoom) choice.restoreZoom = false;
    return true;
  }
  return false;
}

void DecodeMainItem(TProtoPane* pane, int16_t item, TPaneMenuChoice& choice) {
  TProtoVersion* module = pane->fModule;
  const bool userModuleDoc = IsUserModuleDoc(pane);
  switch (PaneMenuLayoutOf(module)) {
    case EPaneMenuLayout::kNoModule:
      FromTable(kNoModuleCommands, item, choice);
      return;
    case EPaneMenuLayout::kTool:
      if (item == 1) {
        Set(choice, userModuleDoc ? -13 : -12, 0);
        choice.command.bytes = module->GetModuleName();
      } else if (item == 22) {
        if (userModuleDoc) Set(choice, 150, 11);
        else Set(choice, 128, 2);
        choice.restoreZoom = false;
      } else {
        FromTable(kToolCommands, item, choice);
      }
      return;
    case EPaneMenuLayout::kText:
      FromTable(kTextCommands, item, choice);
      return;
  }
}

// The folder pop-up numbered base + position of a module-menu kind: the one
// its kind's list made, else the first registered with that number.
TMenu* KindSubmenu(int16_t kind, int32_t number) {
  const int32_t position = number - ModuleSubmenuBase(kind);
  const TMenuRefArray* made = ModuleSubmenus(kind);
  if (made != nullptr && position >= 1 && position <= made->Count()) {
    TMenu* menu = made->GetMenu(position);
    if (menu != nullptr && GetMenuNumber(menu) == number) return menu;
  }
  return GetMenuByNumber(number);
}

// The module-menu kind whose folder pop-ups carry this number; 0 for none.
int16_t FolderMenuKind(int32_t number) {
  for (int16_t kind = 1; kind <= 5; ++kind) {
    const int32_t base = ModuleSubmenuBase(kind);
    if (number > base && number < base + kUserFileMenuBase) return kind;
  }
  return 0;
}

std::string ItemTextMac(TMenu* menu, int16_t item) {
  std::string text;
  if (menu != nullptr) GetMenuItemTextMac(menu, item, text);
  return text;
}

// The module name behind a module's shown title (texts first).
std::string DisplayedModuleName(const std::string& title) {
  std::string name;
  GetModuleDisplayName(title, 1, name);
  return name;
}

bool IsToolName(const std::string& name) {
  int32_t index = 0;
  FindModuleIndex(GetModuleNameList(2), name, false, index);
  return index > 0;
}

int32_t StyleCount() {
  std::vector<std::u16string> names;
  GetHiliteStyleNames(names);
  return static_cast<int32_t>(names.size());
}

// 501: the search kinds of the pane's module.
void DecodeSearchKind(TProtoVersion* module, TMenu* sub, int16_t item, TPaneMenuChoice& choice) {
  if (module == nullptr) return;
  const bool tagged = module->fTagged;
  const int16_t language = module->fLang;
  int16_t rootsEntry = 0;
  if (tagged) rootsEntry = (language == 2 || language == 3) && RootsLoaded(language) ? 4 : 3;
  const bool last = sub != nullptr && item == sub->CountItems();
  if (item == rootsEntry) Set(choice, -32, 0);
  else if (last && ((!tagged && language == 1) || (tagged && language == 3))) Set(choice, -34, 0);
  else if (item == 2) Set(choice, -2, 0);
  else if (item == 3) Set(choice, -3, 0);
  else Set(choice, -1, 0);
  choice.command.bytes = module->GetModuleName();
}

void DecodeSubmenu(TProtoPane* pane, int32_t slot, TMenu* sub, int16_t item, TPaneMenuChoice& choice) {
  TProtoVersion* module = pane->fModule;
  const bool tool = PaneMenuLayoutOf(module) == EPaneMenuLayout::kTool;
  switch (slot) {
    case 1:
      DecodeSearchKind(module, sub, item, choice);
      break;
    case 2:
      Set(choice, -1, 0);
      choice.command.bytes = DisplayedModuleName(ItemTextMac(sub, item));
      break;
    case 3: {
      // A tool's menu leaves out entries 3 and 4.
      const int16_t entry = static_cast<int16_t>(tool && item > 2 ? item + 2 : item);
      Set(choice, -4, entry);
      choice.restoreZoom = entry == 7;
      break;
    }
    case 4:
      Set(choice, 217, item);
      break;
    case 5:
      Set(choice, 206, item);
      choice.restoreZoom = false;
      break;
    case 6:
    case 7:
      Set(choice, slot == 6 ? -19 : -23, static_cast<int16_t>(item - HiliteStyleMenuOffset(StyleCount())));
      choice.restoreZoom = false;
      break;
    case 8:
      Set(choice, -26, item);
      if (sub != nullptr) GetMenuItemTitle(sub, item, choice.command.text);
      break;
    case 10: Set(choice, -38, item); break;
    case 11: Set(choice, -39, item); break;
    case 12: Set(choice, -40, item); break;
    default: break;
  }
}

}  // namespace

TPaneMenuChoice DecodePaneMenuChoice(TProtoPane* pane, int16_t menuNumber, int16_t item, int32_t submenuStart,
                                     int32_t submenuStop, TMenuRefArray* menus) {
  TPaneMenuChoice choice;
  if (pane == nullptr) return choice;
  choice.command.module = pane->fModule;
  const int32_t number = static_cast<uint16_t>(menuNumber);
  if (number == kPaneContextMenu) {
    DecodeMainItem(pane, item, choice);
  } else if (number == kLayoutModeMenu) {
    Set(choice, kLayoutModeMenu, item);
    choice.restoreZoom = false;
  } else if (number == kParallelWindowsMenu) {
    Set(choice, kParallelWindowsMenu, item);
  } else if (number == kFirstStyleMenu || number == kSecondStyleMenu) {
    Set(choice, number == kFirstStyleMenu ? -19 : -23, static_cast<int16_t>(-item));
  } else if (const int16_t kind = FolderMenuKind(number); kind == kModuleListMenuKind || kind == kPopupFolderMenuKind) {
    // Module lists, and the library folders of the text choice.
    const std::string name = DisplayedModuleName(ItemTextMac(KindSubmenu(kind, number), item));
    Set(choice, IsToolName(name) ? -12 : -1, 0);
    choice.command.bytes = name;
  } else if (kind == kWorkspaceFolderMenuKind) {
    // A workspace inside a folder of the favourites goes where one at the top would.
    if (TMenu* folder = KindSubmenu(kind, number); folder != nullptr && GetMenuNumber(folder) == number) {
      Set(choice, -26, item);
      GetMenuItemTitle(folder, item, choice.command.text);
    }
  } else if (number > kUserFileMenuBase && number < 2 * kUserFileMenuBase) {
    const int32_t position = number - kUserFileMenuBase;
    TMenu* folder = position > submenuStart && position <= submenuStop ? KindSubmenu(kUserFileMenuKind, number) : nullptr;
    if (folder != nullptr) {
      Set(choice, -31, 0);
      choice.command.bytes = ItemTextMac(folder, item);
    }
  } else if (menus != nullptr) {
    const int32_t slot = number - kPaneSubmenuBase;
    if (slot >= 1 && slot <= kLastSubmenuSlot && slot <= menus->Count()) {
      TMenu* sub = menus->GetMenu(slot);
      if (sub != nullptr && GetMenuNumber(sub) == number) DecodeSubmenu(pane, slot, sub, item, choice);
    }
  }
  return choice;
}

TPendingCommand DoPaneContextMenuCommand(TProtoPane* pane, int16_t menuNumber, int16_t item, int32_t submenuStart,
                                         int32_t submenuStop, TMenuRefArray* menus) {
  TPaneMenuChoice choice = DecodePaneMenuChoice(pane, menuNumber, item, submenuStart, submenuStop, menus);
  ReleasePaneMenuFolders();
  if (!choice.command.set) return choice.command;
  TProtoPaneDoc* doc = pane->GetDoc();
  TProtoPaneApplication* app = GetPaneApplication();
  if (choice.restoreZoom && doc != nullptr && doc->GetZoomedPane() != nullptr && app != nullptr) app->ZoomPane(doc);
  if (gPendingCommandHook != nullptr) gPendingCommandHook(choice.command);
  return choice.command;
}
