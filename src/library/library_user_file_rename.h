#pragma once
// The renames of the user files a Library row of the user-files section
// stands for: the file on disk and every list that names it (the library
// list, the installed names, the display settings, the favourites), the
// loaded module and the windows that show the file. Each answers false when
// the file kept its old name; a step that fails after the file was renamed
// on disk renames it back, so the lists and the disk never disagree.

#include <cstdint>
#include <string>

inline constexpr int16_t kUserFileRenameAlerts = 7500;
// The rename could not be done; the file keeps its old name.
inline constexpr int16_t kUserFileRenameFailedAlert = 241;
// Asked before the documents that use a renamed notes file or user tool close.
inline constexpr int16_t kCloseUsersQuestionList = 151;
inline constexpr int16_t kCloseUsersQuestion = 24;

// The papers unit renames papers and stacks together with their open
// documents; until it installs itself the files are renamed on disk only.
struct TPaperRenameHooks {
  // filePath: the paper or stack file; answers false when it kept its name.
  bool (*renamePaper)(const std::u16string& filePath, const std::u16string& newName) = nullptr;
  bool (*renameStack)(const std::u16string& filePath, const std::u16string& newName) = nullptr;
};
extern TPaperRenameHooks gPaperRenameHooks;

// kind 4 (user tools) or 5 (user notes): names as the library lists keep them.
bool RenameUserToolFile(const std::u16string& oldName, const std::u16string& newName);
bool RenameUserNotesFile(const std::u16string& oldName, const std::u16string& newName);
bool RenameWorkspaceFavorite(const std::u16string& oldName, const std::u16string& newName);
// filePath: the stack or paper file; its extension is kept.
bool RenameStackFile(const std::u16string& filePath, const std::u16string& newName);
bool RenamePaperFile(const std::u16string& filePath, const std::u16string& newName);
// A folder below the stacks' or papers' folder takes the new name on disk.
bool RenameUserFileFolder(const std::u16string& folderPath, const std::u16string& newName);
