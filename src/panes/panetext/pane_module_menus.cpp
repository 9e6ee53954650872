#include "panes/panetext/pane_module_menus.h"

#include <algorithm>
#include <memory>

#include "documents/dialog_kinds/module_menus.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/wordmaps/choice_lists.h"
#include "panes/lookup/book_lists.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_types.h"
#include "platform/files/folder_listing.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "settings/appearance/installed_modules.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/records/syntax_module_headers.h"
#include "settings/texts/syntax_records.h"

namespace {

// The library's submenu registries by module kind.
constexpr int16_t kTextSubmenus = 1;
constexpr int16_t kToolSubmenus = 2;
constexpr int16_t kParallelSubmenus = 3;
constexpr int16_t kNotesSubmenus = 4;
constexpr int16_t kUserToolSubmenus = 5;
// The window's module pop-up.
constexpr int32_t kModulePopupItem = 2;
// Syntax data files by file kind.
constexpr uint32_t kSyntaxDataFileKind = 26;
// Reference tools: the tool type the corpus tools menu lists.
constexpr int16_t kReferenceToolType = 3;

struct TMenuLists {
  const TFolderArray* library = nullptr;
  const TStrArray* names = nullptr;  // the shown names, parallel to the library
  int32_t count = 0;
};

TMenuLists ListsOfKind(int32_t kind) {
  TMenuLists lists;
  lists.library = GetLibraryFolderList(kind);
  lists.count = lists.library != nullptr ? lists.library->Count() : 0;
  // The shown names when they cover the library, else the module names.
  const TSortedStringArray* shown = GetDisplayNameListOfKind(kind);
  if (shown == nullptr || shown->Count() < lists.count) shown = GetModuleNameList(kind);
  lists.names = shown != nullptr ? shown->GetStrings() : nullptr;
  if (lists.names != nullptr) lists.count = std::min(lists.count, lists.names->Count());
  return lists;
}

void FillFromLists(TMenu* menu, const TMenuLists& lists, int16_t submenuKind, int16_t shortcutMode) {
  if (lists.library == nullptr || lists.names == nullptr) return;
  int32_t count = 0;
  BuildLibraryMenu(menu, lists.names, nullptr, count, submenuKind, shortcutMode, lists.count, lists.library);
}

// Frees a choice list the builders made.
struct TChoiceList {
  TFolderArray* entries = nullptr;
  TStrArray* names = nullptr;
  int16_t count = 0;
  ~TChoiceList() {
    if (entries != nullptr) entries->FreeAll();
    delete entries;
    delete names;
  }
};

// Drops the texts that hold none of the books.
void KeepTextsWithBooks(TChoiceList& list, const TIntArray& books) {
  for (int32_t n = list.count; n >= 1; --n) {
    const TFolderRec* entry = list.entries->GetFolderRec(n);
    if (entry == nullptr || !entry->IsModule()) continue;
    TIntArray held;
    bool shares = GetModuleBookList(list.names->Get(n), held) && held.SharesValueWith(&books);
    if (!shares) DeleteChoiceListEntry(n, list.count, *list.names, *list.entries);
  }
  PruneTextChoiceList(list.count, *list.names, *list.entries);
}

// Module names to the names the library shows.
void ShowDisplayNames(TChoiceList& list, int32_t kind) {
  const TSortedStringArray* modules = GetModuleNameList(kind);
  const TSortedStringArray* shown = GetDisplayNameListOfKind(kind);
  if (modules == nullptr || shown == nullptr) return;
  for (int32_t n = 1; n <= list.count; ++n) {
    int32_t index = 0;
    if (modules->FindIndex(list.names->Get(n), index)) {
      const std::string name = shown->GetStrings()->Get(index);
      if (!name.empty()) list.names->Put(name, n);
    }
  }
}

// The run of library entries around index whose level is not below level.
void RunAround(const TFolderArray* library, int32_t count, int32_t index, int16_t level, int32_t& first,
               int32_t& last) {
  first = last = index;
  auto levelAt = [library](int32_t n) {
    const TFolderRec* rec = library->GetFolderRec(n);
    return rec != nullptr ? rec->level : int16_t{-1};
  };
  while (first > 1 && levelAt(first - 1) >= level) --first;
  while (last < count && levelAt(last + 1) >= level) ++last;
}

}  // namespace

TMenu* AddSubmenu(TMenu* menu, TMenuRefArray* owners, int16_t item) {
  int32_t number = kPaneSubmenuFirst;
  while (number <= kPaneSubmenuLast && GetMenuByNumber(number) != nullptr) ++number;
  if (number > kPaneSubmenuLast) return nullptr;
  TMenu* submenu = NewPopupMenu(number, std::string());
  if (owners != nullptr) owners->Add(submenu);
  if (menu != nullptr) SetItemSubmenu(menu, item, number);
  return submenu;
}

void ClearMenuCheckMarks(TMenu* menu) {
  if (menu == nullptr) return;
  for (int16_t item = 1; item <= menu->CountItems(); ++item) {
    SetMenuItemChecked(menu, item, false);
    TMenu* submenu = nullptr;
    if (GetItemSubmenu(menu, item, submenu) && submenu != menu) ClearMenuCheckMarks(submenu);
  }
}

void FillTextModuleMenu(TDocument* document, TMenu* menu, const TIntArray* books, bool refresh, bool shortcuts,
                        int16_t kind, int16_t corpus) {
  if (menu == nullptr) return;
  if (kind == kAllTextsMenu) {
    if (menu->CountItems() > 0) {
      ClearMenuCheckMarks(menu);
      return;
    }
    FillFromLists(menu, ListsOfKind(kTextModuleKind), kTextSubmenus, shortcuts ? 1 : 0);
    TQuorvaView* view = document != nullptr ? document->GetView() : nullptr;
    if (view != nullptr) SetItemMaximum(view, kModulePopupItem, menu->CountItems());
    return;
  }
  DeleteAllMenuItems(menu);
  // The corpus lists are made afresh each time, so there is no cache to
  // refresh here.
  (void)refresh;
  TChoiceList list;
  int32_t moduleKind = kTextModuleKind;
  int16_t submenuKind = kTextSubmenus;
  switch (kind) {
    case kCorpusTextsMenu:
      BuildTextListByCorpusEx(corpus, nullptr, true, true, list.entries, list.names, list.count);
      if (list.entries != nullptr && list.names != nullptr && books != nullptr && books->Count() > 0)
        KeepTextsWithBooks(list, *books);
      break;
    case kCorpusToolsMenu:
      BuildToolChoiceListEx(kReferenceToolType, corpus, true, true, list.entries, list.names, list.count);
      moduleKind = kToolModuleKind;
      submenuKind = kToolSubmenus;
      break;
    case kCorpusNotesMenu:
      // The files of the corpus: current files serve every corpus, an older
      // file the one its header names.
      BuildUserNotesChoiceList(corpus, true, list.count, list.entries, list.names);
      if (list.entries != nullptr && list.names != nullptr)
        PruneTextChoiceList(list.count, *list.names, *list.entries);
      moduleKind = kNotesModuleKind;
      submenuKind = kNotesSubmenus;
      break;
    default:
      return;
  }
  if (list.entries == nullptr || list.names == nullptr) return;
  ShowDisplayNames(list, moduleKind);
  int32_t count = 0;
  BuildLibraryMenu(menu, list.names, nullptr, count, submenuKind, shortcuts ? 2 : 0, list.count, list.entries);
}

void FillModuleMenuOfKind(TMenu* menu, bool userTools, bool parallels, bool userNotes) {
  if (menu == nullptr) return;
  if (menu->CountItems() > 0) {
    ClearMenuCheckMarks(menu);
    return;
  }
  if (userTools) {
    FillFromLists(menu, ListsOfKind(kUserToolModuleKind), kUserToolSubmenus, 1);
  } else if (parallels) {
    FillFromLists(menu, ListsOfKind(kParallelModuleKind), kParallelSubmenus, 1);
  } else if (userNotes) {
    FillFromLists(menu, ListsOfKind(kNotesModuleKind), kNotesSubmenus, 1);
  } else {
    FillFromLists(menu, ListsOfKind(kToolModuleKind), kToolSubmenus, 1);
  }
}

void FirstModuleOfCorpus(std::string& name, int32_t count, const TSortedStringArray* names, int16_t corpus,
                         const TFolderArray* library, const TVInfoArray* types) {
  if (!name.empty() || names == nullptr || library == nullptr) return;
  const int32_t last = std::min({count, library->Count(), names->Count()});
  for (int32_t n = 1; n <= last; ++n) {
    const TFolderRec* entry = library->GetFolderRec(n);
    if (entry == nullptr || !entry->IsModule()) continue;
    const TVersionTypeRec* info = types != nullptr ? types->GetInfo(n) : nullptr;
    if (corpus > 0 && (info == nullptr || info->fVCorpus != corpus)) continue;
    name = names->GetStrings()->Get(n);
    return;
  }
}

void FillToolMenuNear(const std::string& toolName, bool rebuild, TMenu* menu) {
  if (menu == nullptr || (menu->CountItems() > 0 && !rebuild)) return;
  DeleteAllMenuItems(menu);
  const TMenuLists lists = ListsOfKind(kToolModuleKind);
  const TSortedStringArray* modules = GetModuleNameList(kToolModuleKind);
  int32_t index = 0;
  const TFolderRec* entry = nullptr;
  if (modules != nullptr && lists.library != nullptr && lists.names != nullptr) {
    index = modules->GetStrings()->IndexOf(toolName, true);
    entry = index >= 1 && index <= lists.count ? lists.library->GetFolderRec(index) : nullptr;
  }
  if (entry == nullptr) {
    FillModuleMenuOfKind(menu, false, false, false);
    return;
  }
  int16_t level = entry->level;
  int32_t first = 0, last = 0, count = 0;
  RunAround(lists.library, lists.count, index, level, first, last);
  BuildLibraryMenuFrom(menu, lists.names, nullptr, count, kToolSubmenus, 1, last, lists.library, first - 1, level);
  AppendSeparator(menu);
  const int32_t before = menu->CountItems();
  while (level > 1) {
    --level;
    RunAround(lists.library, lists.count, index, level, first, last);
    BuildLibraryMenuFrom(menu, lists.names, nullptr, count, kToolSubmenus, 0, last, lists.library, first - 1,
                         level);
  }
  if (menu->CountItems() > before) AppendSeparator(menu);
  BuildLibraryMenu(menu, lists.names, nullptr, count, kToolSubmenus, 0, lists.count, lists.library);
}

void FillSyntaxDatabaseMenu(TMenu* menu) {
  if (menu == nullptr || gSyntaxModulesFolder.empty()) return;
  TFile* folder = FolderObjectOfPath(gSyntaxModulesFolder);
  if (folder == nullptr) return;
  TUStrArray files;
  GetFileNamesOfKindInFolder(folder, static_cast<int32_t>(kSyntaxDataFileKind), files, false);
  DisposeTFile(folder);
  for (int32_t n = 1; n <= files.Count(); ++n) {
    const std::u16string file = files.Get(n);
    // Some kinds list every file of the folder.
    uint32_t type = 0;
    if (!GetUFileTypeOK(file, type) || type != kSyntaxDataFileKind) continue;
    TTextHeader header;
    if (!ReadModuleHeaderOK(file, header)) continue;
    std::string name;
    GetSyntaxDataName(UStrToMacRoman(file), header, name);
    if (!name.empty()) AppendMenuItemMac(menu, name);
  }
}
