#pragma once
// The checks a new name of a Library row passes before it is taken, and the
// renaming of a user file on disk that follows. Each check shows its own
// alert (list 7500) and answers false when it refuses the name.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int16_t kLibraryNameAlerts = 7500;
inline constexpr int16_t kNameTooLongAlert = 195;
inline constexpr int16_t kNameCharactersAlert = 196;
inline constexpr int16_t kFolderHidesModuleAlert = 46;
inline constexpr int16_t kUserGroupTakenAlert = 153;
inline constexpr int16_t kUserFileTakenAlert = 191;
inline constexpr int16_t kPapersOwnFolderAlert = 238;
inline constexpr int16_t kFolderNameOnDiskAlert = 239;

inline constexpr int32_t kShortNameLimit = 31;
inline constexpr int32_t kLongNameLimit = 255;

// Refused over 255 bytes (long) or 31 bytes; an empty name is refused
// without an alert. Rows of stacks, papers and workspace favorites take long
// names.
bool CheckNameLength(const std::string& name, bool longName);
// Refused when it holds one of * / : < > ? \ | or a control character, or
// is "." or "..", which name no file.
bool CheckNameCharacters(const std::string& name);

// What a folder rename is checked against, taken from the folder's row.
struct TFolderNameCheck {
  // A folder directly inside the user-groups folder: the names of the other
  // folders there.
  bool inUserGroups = false;
  std::vector<std::string> groupFolderNames;
  // The module names of the row's list (folders left out), and the kind
  // whose display names are tried too (0: none).
  std::vector<std::string> moduleNames;
  int16_t displayNameKind = 0;
  // For the stacks' and papers' folders: the folder on disk.
  std::string diskFolder;
  bool papers = false;
  // The program's own sub-folder of the papers' folder, which no folder may be named.
  std::string ownSubfolder;
};

bool CheckFolderName(const std::string& newName, const TFolderNameCheck& check);
// otherNames: every row of the user file's fixed folder (folders included)
// but the renamed row itself. Compared ignoring case and accents.
bool CheckUserFileName(const std::string& newName, const std::vector<std::string>& otherNames);

// The file name a renamed user-notes file takes: the legacy or the current
// extension of the existing file is kept (appended unless the name ends so).
std::string UserNotesFileName(const std::string& existingFile, const std::string& newName);
// A user tool's file keeps its own extension: the current one, or the
// legacy one of an older file.
std::string UserToolFileName(const std::string& existingFile, const std::string& newName);
// A workspace favorite's session file.
std::string WorkspaceFileName(const std::string& newName);

// Gives the file at oldPath the name newFileName in its folder. A name that
// differs from the old one in case only is renamed too. False (logged) when
// the file is missing, another file has the new name, or the system refuses.
bool RenameUserFileOnDisk(const std::string& oldPath, const std::string& newFileName, std::string& newPath);
