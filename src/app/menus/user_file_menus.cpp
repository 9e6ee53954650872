#include "app/menus/user_file_menus.h"

#include <algorithm>

#include "app/commands/menu_command.h"
#include "foundation/string_arrays.h"
#include "framework/services/keyboard_shortcuts.h"
#include "framework/documents/document.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/folder_listing.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"

TUserFileMenuHooks gUserFileMenuHooks;

namespace {

constexpr int16_t kStackTexts = 9170;
constexpr int32_t kStackFileKind = 20;
const std::u16string kPaperExtension = u".apaper";

std::vector<std::u16string> Components(const std::u16string& path) {
  std::vector<std::u16string> parts;
  std::u16string part;
  for (char16_t c : path) {
    if (c == u'/' || c == u'\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

std::u16string WithTrailingSlash(std::u16string path) {
  if (!path.empty() && path.back() != u'/') path += u'/';
  return path;
}

TFile* Folder(const std::u16string& path) { return FolderObjectOfPath(path); }

}  // namespace

std::vector<TFolderMenuEntry> FolderMenuEntries(std::vector<std::u16string> paths) {
  TUStrArray sorted;
  for (const std::u16string& p : paths) sorted.Add(!p.empty() && (p[0] == u'/' || p[0] == u'\\') ? p.substr(1) : p);
  sorted.Sort();
  std::vector<TFolderMenuEntry> entries;
  std::vector<std::u16string> previous;
  for (int32_t i = 1; i <= sorted.Count(); ++i) {
    const std::vector<std::u16string> parts = Components(sorted.Get(i));
    if (parts.empty()) continue;
    size_t shared = 0;
    // Only folders are shared: the last component is always an entry.
    while (shared + 1 < parts.size() && shared + 1 < previous.size() && parts[shared] == previous[shared]) ++shared;
    int32_t depth = static_cast<int32_t>(shared);
    for (size_t k = shared; k < parts.size(); ++k) {
      const bool folder = k + 1 < parts.size();
      entries.push_back({parts[k], depth, folder});
      if (folder) ++depth;
    }
    previous = parts;
  }
  return entries;
}

void AppendFolderEntries(TMenu* menu, const std::vector<TFolderMenuEntry>& entries, int kind) {
  if (menu == nullptr) return;
  TMenuRefArray* list = ModuleMenuList(kind);
  std::vector<TMenu*> levels = {menu};
  for (const TFolderMenuEntry& entry : entries) {
    if (entry.depth < 0 || entry.depth >= static_cast<int32_t>(levels.size())) continue;
    levels.resize(entry.depth + 1);
    TMenu* parent = levels.back();
    AppendMenuItem(parent, entry.name);
    if (!entry.folder || list == nullptr) continue;
    const int32_t number = NextModuleMenuNumber(kind);
    DeleteMenuByNumber(number);
    TMenu* sub = NewPopupMenu(number, "");
    list->Add(sub);
    SetItemSubmenu(parent, static_cast<int16_t>(parent->CountItems()), number);
    levels.push_back(sub);
  }
}

std::vector<std::u16string> ExistingRecentPapers(const std::vector<std::u16string>& stored,
                                                 const std::u16string& papersFolderPath) {
  std::vector<std::u16string> found;
  TFile* papers = Folder(papersFolderPath);
  if (papers == nullptr) return found;
  TUStrArray subfolders;
  GetFileNamesInFolder(papers, kWalkSubfolders, u"", 0, subfolders, false);
  for (const std::u16string& name : stored) {
    const std::u16string file = name + kPaperExtension;
    bool present = FileExistsInFolder(file, papers);
    for (int32_t i = 1; !present && i <= subfolders.Count(); ++i) {
      TFile* sub = Folder(WithTrailingSlash(papersFolderPath) +
                          subfolders.Get(i).substr(subfolders.Get(i).front() == u'/' ? 1 : 0));
      present = sub != nullptr && FileExistsInFolder(file, sub);
      DisposeTFile(sub);
    }
    if (present) found.push_back(name);
  }
  DisposeTFile(papers);
  return found;
}

void FillRecentPapersMenu(TMenu* menu) {
  if (menu == nullptr) return;
  DeleteAllMenuItems(menu);
  std::vector<std::u16string> stored;
  if (gUserFileMenuHooks.recentPaperNames == nullptr || gUserFileMenuHooks.papersFolderPath == nullptr ||
      !gUserFileMenuHooks.recentPaperNames(stored)) {
    return;
  }
  for (const std::u16string& name : ExistingRecentPapers(stored, gUserFileMenuHooks.papersFolderPath())) {
    AppendMenuItem(menu, name);
  }
}

void FillStacksMenu(TMenu* menu, int kind, TDocument* document, bool addToStack) {
  if (menu == nullptr) return;
  while (menu->CountItems() > 1) DeleteMenuItem(menu, 2);
  if (menu->CountItems() == 0) AppendMenuItem(menu, u" ");
  std::u16string first = gUserFileMenuHooks.currentPaperName != nullptr ? gUserFileMenuHooks.currentPaperName()
                                                                          : std::u16string();
  GetListStringWithParam(kStackTexts, 1, first);
  SetMenuItemText(menu, 1, first);
  if (addToStack) SetMenuItemShortcut(menu, 1, 2810, 6);
  std::vector<std::u16string> paths;
  if (gUserFileMenuHooks.stacksFolderPath != nullptr) {
    if (TFile* stacks = Folder(gUserFileMenuHooks.stacksFolderPath())) {
      TUStrArray names;
      GetFileNamesInFolder(stacks, kWalkKind, u"", kStackFileKind, names, true);
      for (int32_t i = 1; i <= names.Count(); ++i) paths.push_back(names.Get(i));
      DisposeTFile(stacks);
    }
  }
  AppendFolderEntries(menu, FolderMenuEntries(paths), kind);
  if (!addToStack) return;
  const bool can = gUserFileMenuHooks.canAddToStack != nullptr && gUserFileMenuHooks.canAddToStack(document);
  for (int16_t i = 1; i <= menu->CountItems(); ++i) {
    if (can) {
      EnableMenuItemByNum(menu, i);
    } else {
      DisableMenuItemByNum(menu, i);
    }
  }
  AppendSeparator(menu);
  std::u16string text;
  GetListString(kStackTexts, 3, text);
  AppendMenuItem(menu, text);
  GetListString(kStackTexts, 4, text);
  AppendMenuItem(menu, text);
}
