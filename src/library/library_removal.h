#pragma once
// Deleting rows from the Library window: what the selection holds, the file
// each row stands for on disk, taking rows out of the tree (a folder's
// children move up, a removed module leaves the recent list and the user
// groups), and the desktop's Trash the files go to.

#include <cstdint>
#include <string>
#include <vector>

class TLibraryTree;
class TOrganizeDoc;
class TOrganizeNode;
class TLibrarySearch;

// The delete command's alerts and their button sets; the file alerts.
inline constexpr int16_t kDeleteAlertList = 165;
inline constexpr int16_t kDeleteOneAlert = 3;
inline constexpr int16_t kDeleteSeveralAlert = 4;
inline constexpr int16_t kDeleteWithModulesAlert = 6;
inline constexpr int16_t kDeleteFilesAlert = 8;
inline constexpr int16_t kDeleteFilesButtons = 39;
inline constexpr int16_t kDeleteOneButtons = 25;
inline constexpr int16_t kDeleteSeveralButtons = 26;
// Asked before documents that show a selected row are closed.
inline constexpr int16_t kCloseSelectionQuestionList = 151;
inline constexpr int16_t kCloseSelectionQuestion = 11;
// More than one paper or stack file could be the row's.
inline constexpr int16_t kAmbiguousPaperAlert = 240;
inline constexpr int16_t kAmbiguousStackAlert = 242;
// A file that could not go to the Trash or the archive: its row stays.
inline constexpr int16_t kTrashFailedAlert = 283;
inline constexpr int16_t kArchiveFailedAlert = 284;
// The log line of a released row.
inline constexpr int16_t kRemovalLogList = 10455;
inline constexpr int16_t kRemovalLogIndex = 9;

// What the program does outside the tree; tests replace them.
struct TLibraryRemovalHooks {
  // Moves a file or a folder to the desktop's Trash; false when it stayed.
  bool (*moveToTrash)(const std::u16string& path) = nullptr;
  // The file (or bundle folder) of an installed module of kind 1..5 from the
  // path its library list stores; empty when it cannot be found.
  std::u16string (*moduleFile)(int32_t kind, const std::u16string& name, const std::u16string& storedPath) = nullptr;
  // Moves a user tool (kind 4) or notes file (5) into its archive folder;
  // false when it stayed.
  bool (*archive)(int32_t kind, const std::u16string& path) = nullptr;
  // The program's main data folder (map and favourite paths start there).
  std::u16string (*mainDataFolder)() = nullptr;
};
extern TLibraryRemovalHooks gLibraryRemovalHooks;

// The recent-list module kind of a row (1 text, 2 tool, 3 parallel, 4 user
// tool, 5 user notes); 0 for rows that stand for no module.
int32_t RowModuleKind(const TOrganizeNode* row);

// The selected rows of sections 2 to 6 (into open folders, every folder
// while searching): their count, whether all are organisational (folders,
// dividers, group and bookmark rows) and whether any has a file of its own
// (syntax rows, stacks and papers with their folders).
int32_t SummarizeSelection(TOrganizeDoc* library, bool& allOrganisational, bool& hasOwnFile);

// The file (or module folder) a row stands for; false when it has none.
bool GetRowFile(TLibraryTree& tree, TOrganizeNode* row, std::u16string& file);

// The index (1-based) of the one path of paths that belongs to the stack or
// paper row; failed when none or several do (several: alert 7500/240 for
// papers, 7500/242 for stacks).
int32_t FindUserFilePath(TLibraryTree& tree, bool isPaper, TOrganizeNode* entry, bool& failed,
                         const std::vector<std::u16string>& paths, const std::u16string& name);

// Takes the selected rows below folder out of the tree (see the .cpp);
// recentChanged is set when a module left the recent list.
void RemoveSelectedRows(TOrganizeNode* folder, int32_t section, TOrganizeDoc* library, bool& recentChanged);
// The selected groups and the selected rows inside groups.
void RemoveSelectedGroupRows(TOrganizeDoc* library);
// Every row (no folder, no divider) of exactly that name below folder.
void RemoveRowsNamed(const std::u16string& name, TOrganizeNode* folder, TOrganizeDoc* library);
// Drops the row, and every row below it, from the search results.
void RemoveFindMatch(TOrganizeDoc* library, const TOrganizeNode* row);
