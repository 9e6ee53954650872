#pragma once
// The menus that list the user's files: the recent papers (1128, toolbar
// 2921) and the stacks (1129, 2922) with the add-to-stack menus (2983, 2886).

#include <cstdint>
#include <string>
#include <vector>

class TDocument;
class TMenu;

// One entry of a folder menu: a folder gets a submenu for the entries below it.
struct TFolderMenuEntry {
  std::u16string name;
  int32_t depth = 0;
  bool folder = false;

  bool operator==(const TFolderMenuEntry&) const = default;
};

// Entries of relative file paths ("a/b/x"; a leading "/" is dropped), sorted
// ignoring case; the folders two neighbouring paths share are given once.
std::vector<TFolderMenuEntry> FolderMenuEntries(std::vector<std::u16string> paths);
// Appends the entries to the menu; each folder becomes a submenu numbered
// from the base of the menu-list kind (5001, 10001, 15001 for 1, 2, 3) and
// registered in that list.
void AppendFolderEntries(TMenu* menu, const std::vector<TFolderMenuEntry>& entries, int kind);

// The stored recent papers (in order) whose file ("name.apaper") is in the
// papers folder or one of its subfolders.
std::vector<std::u16string> ExistingRecentPapers(const std::vector<std::u16string>& stored,
                                                 const std::u16string& papersFolderPath);

// What the paper and stack layer lends the menus; nil: no papers, no stacks.
struct TUserFileMenuHooks {
  // False when the paper settings cannot be read.
  bool (*recentPaperNames)(std::vector<std::u16string>& names) = nullptr;
  std::u16string (*papersFolderPath)() = nullptr;
  std::u16string (*stacksFolderPath)() = nullptr;
  std::u16string (*currentPaperName)() = nullptr;
  bool (*canAddToStack)(TDocument* document) = nullptr;
};
extern TUserFileMenuHooks gUserFileMenuHooks;

void FillRecentPapersMenu(TMenu* menu);
void FillStacksMenu(TMenu* menu, int kind, TDocument* document, bool addToStack);
