#pragma once
// Moving the support files (the folder that holds the modules and the other
// installed content) to a place the user chooses, the removal of the old copy
// at the next shut-down, and the font update (the installer check at the end
// is CheckKillContentInstaller of the application).

#include <cstdint>
#include <functional>
#include <string>

// String lists and entries the move and the font update use.
inline constexpr int16_t kSupportFilesNamesList = 10453;  // 1 folder name, 16 fonts folder
inline constexpr int16_t kSupportFilesQuestionList = 151;  // 26 copy here?, 43 install fonts?
inline constexpr int16_t kSupportFilesAlertList = 145;     // 11 moved, 12 no content, 14 fonts
inline constexpr int16_t kChooseFolderTitleList = 400;     // 172 the move's dialog title
// The item every support-files folder holds when none is named.
inline constexpr char kDefaultSupportMarkerName[] = "Modules";

// What the move asks the user and tells them; tests script it. Unset parts
// answer "cancel" / "no" and show nothing.
struct TSupportFilesUI {
  // The folder dialog (title list and entry); false when cancelled.
  std::function<bool(int16_t list, int16_t index, std::string& path)> fChooseFolder;
  // A yes/no question (list 151).
  std::function<bool(int16_t list, int16_t index)> fConfirm;
  // An alert of list 145, or the file-error alert (list 0) for a path.
  std::function<void(int16_t list, int16_t index, const std::string& insert)> fAlert;
};
extern TSupportFilesUI gSupportFilesUI;

// Name of the support-files folder (entry 1 of list 10453) and of the marker
// item every such folder holds (entry 1 of the folder-name list).
std::string SupportFilesFolderName();
std::string SupportFilesMarkerName();

// The current support-files folder, without a trailing "/": the one set by
// the move, else the stored location's, else the shared data folder's.
std::string CurrentSupportFilesFolder();
void SetCurrentSupportFilesFolder(const std::string& path);

// Normalised absolute path without a trailing "/" (symbolic links resolved
// where the folders exist); empty for a relative or empty path.
std::string NormalSupportPath(const std::string& path);
// True when a and b are the same folder or one lies inside the other.
bool SupportPathsOverlap(const std::string& a, const std::string& b);
// True when the folder holds the marker item.
bool HoldsSupportMarker(const std::string& folder);

// Copies the contents of source into destination, or into destination's
// sub-folder named like the support-files folder when intoSubFolder. Refuses
// overlapping folders and symbolic links that leave the source.
bool CopySupportFiles(const std::string& destination, const std::string& source, bool intoSubFolder);

// The menu command: lets the user choose a new location and moves or adopts
// the support files there.
void DoSelectModuleLocation();

// Shut-down: removes the folder recorded in "oldSupportFilesloc" when it is
// plainly an old support-files folder of this program (named like one, holds
// the marker, no link, not overlapping the current one, the user's files,
// documents or home),
// and always forgets the value. True when a folder was removed.
bool DeletePendingOldSupportFiles();

// The fonts update: copies the program's "Quorvandel*.ttf" into the user's
// font folder after asking; records the installed revision.
void InstallFontRevision();
// The user's font folder ($XDG_DATA_HOME/fonts, under the path override its
// "fonts" folder). Ends with "/".
std::string UserFontsFolder();
