#pragma once
// The Library window's edit commands (TOrganizeDoc::DoLibraryCommand and its
// kin live in library_commands.cpp): the codes the action menu and the row
// context menu post, and the small rules the commands share.

#include <cstdint>
#include <string>
#include <vector>

class TLibraryTree;
class TOrganizeNode;

// Codes of the action menu and the row context menu.
enum : int16_t {
  kLibNewFolderCode = 1,
  kLibNewDividerCode = 2,
  kLibDeleteCode = 3,
  kLibSortCode = 4,
  kLibShowCode = 7,
  kLibRenameCode = 10,
  kLibOpenCode = 11,
  kLibDisplayCode = 13,
  kLibExportCode = 14,
};
// The pending command event the Library's menus post with their code.
inline constexpr int16_t kLibraryCommandEventCode = -27;
// A folder cannot go inside a user group.
inline constexpr int16_t kLibraryCommandAlerts = 7500;
inline constexpr int16_t kFolderInGroupAlert = 149;

// The first of name, name1, name2 … that no folder path ("/a/b", any depth
// below the stacks or papers folder) uses as one of its folder names.
std::u16string UniqueFolderName(const std::u16string& name, const std::vector<std::u16string>& folderPaths);
// Every folder below root, as "/a/b" relative to it.
std::vector<std::u16string> FolderPathsBelow(const std::u16string& root);
// The stacks or papers folder on disk, without a trailing separator.
std::u16string StacksOrPapersFolder(const TLibraryTree& tree, int32_t subKind);
// The folder on disk of a row of the stacks or papers: the subsection's
// folder, else the first folder path that passes through the row's name.
std::u16string DiskFolderOfRow(const TLibraryTree& tree, const TOrganizeNode* row, int32_t subKind);
