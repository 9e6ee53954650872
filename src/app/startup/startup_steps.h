#pragma once
// What the start-up steps share between their files: the services of the
// lower layers that wait for the application object, the settings-file
// objects start-up makes, and the core's global lists.

#include <cstdint>
#include <string>
#include <vector>

class TNewSettingsFile;
class TGeneralSettingsFile;
class TFile;
class TLogFile;

// The lower layers' start-up services that need the application object (the
// toolkit's desktop services, the document layer's hooks...). The program's
// entry installs them; tests may leave them empty.
struct TProgramServices {
  void (*start)() = nullptr;
  void (*stop)() = nullptr;
};
extern TProgramServices gProgramServices;
// Installs the portable hooks of the lower layers, then the toolkit's.
void StartProgramServices();
void StopProgramServices();

// The settings-file objects of FinishSettingFilesInit, in the order made.
inline constexpr int kStartupSettingsFileCount = 8;
extern TNewSettingsFile* gStartupSettingsFiles[kStartupSettingsFileCount];
// The general settings files of the support and the preferences folder.
extern TGeneralSettingsFile* gSupportGeneralSettings;
extern TGeneralSettingsFile* gGeneralSettings;
extern TLogFile* gSupportLog;

void MakeCoreObjectLists();
void ReleaseCoreObjectLists();
// Releases the settings-file objects, the general settings and the folders.
void ReleaseStartupSettingsFiles();

// The text, tool or parallel library settings file made at start-up (nil before).
TNewSettingsFile* TextLibrarySettings();
TNewSettingsFile* ToolLibrarySettings();
TNewSettingsFile* ParallelLibrarySettings();
TNewSettingsFile* TextSettings();
TNewSettingsFile* ToolSettings();

// Files the safe-mode dialog set aside for this session go back (shut-down),
// or after a crashed session before they are read (start-up).
void PutBackSetAsideFiles();

// The program's units below and including the application core, in order:
// the lower layers' unit start-up, the framework unit, the core's own unit.
void AppUnitsStartUp();
void AppUnitsShutDown();

// A settings file an older version kept in the data folder under its old
// name moves into the preferences folder under its new name; a file of the
// new name already there is kept as "<name>.old" (an older ".old" goes).
// Answers whether the file moved; err holds a failure other than a missing
// legacy file, and then the new file is left as it was.
#include <functional>
#include <system_error>
bool MoveLegacySettingsFile(const std::string& dataFolder, const std::string& prefsFolder,
                            const std::string& oldName, const std::string& newName, TLogFile* log,
                            std::error_code& err);
// True when the folder that holds the settings folder is not named as the
// program names it (compared ignoring case and diacritics).
bool SupportFilesRelocated(const std::string& supportFolder, const std::string& expectedName);
// Copies the settings files an older layout kept in the support folder into
// the preferences folder (entries 3-9 when that folder existed, else 2-17);
// nothing of the preferences folder is replaced.
void MigrateSettingsFiles(const TFile* support, const TFile* prefs, bool prefsExisted);
// The display-settings groups of the settings upgrade from version v: the
// graph style and grid (below 10000) and the renumbered graph classes (below
// 13100). Answers whether anything changed; nothing is saved.
bool UpgradeDisplaySettings(int32_t v, TNewSettingsFile* text, TNewSettingsFile* tool);
// Files an older version listed without their extension get it: for each
// entry of the library file whose path (relative to baseFolder, staying
// inside it) lacks the extension and whose file exists, the file is renamed
// with the extension appended and the entry's path follows. A file inside a
// folder whose name has an extension (a module bundle) is left alone, as is
// one whose new name is taken. ask runs before the first rename and may
// refuse them all. Answers how many were renamed; the file is not saved.
class TLibrarySettingsFile;
int32_t RenameLegacyLibraryFiles(TLibrarySettingsFile& file, const std::string& extension,
                                 const std::string& baseFolder, const std::function<bool()>& ask);
// The same for the favourite workspaces (".quorva", paths in the data folder),
// without a question; the favourites are written again when any was renamed.
class TWorkspaceFavsFile;
int32_t RenameLegacyWorkspaceFiles(TWorkspaceFavsFile& file, const std::string& dataFolder);
// At start-up after an upgrade, in the program's own lists and files: the
// user-notes (".qvn4") and user-tool (".qvn7") files after ask says yes (asked
// at the first file to rename), the favourite workspaces (".quorva") without
// a question, the text, tool and parallel module files (".qvn2").
void AddUserFileExtensions(const std::function<bool()>& ask);
void AddWorkspaceExtensions();
void AddLegacyModuleExtensions();
// A first start with a new preferences folder: each user-tool or notes file
// of the library (path in the data folder) is copied into the subfolder (a
// path inside the parent folder) unless a file of its name is there, and the
// entry's path follows; the library file is saved when any entry moved.
int32_t RelocateUserLibraryFiles(TLibrarySettingsFile& file, const std::string& dataFolder,
                                 const std::string& parentFolder, const std::u16string& subfolder, TLogFile* log);
// A partner edition's pictures (list 10480 entries 1 and 2) are copied from
// the resources into the support files' folder of entry 56; a png also in its
// "@2x" and "@3x" sizes. A copy with the same content is left alone. Answers
// how many files were written.
inline constexpr int16_t kPartnerPicturesList = 10480;
inline constexpr int16_t kPartnerPicturesFolderEntry = 56;
int32_t CopyPartnerPictures(const std::string& resourcesFolder, const std::string& targetFolder,
                            const std::vector<std::string>& names);
// Moves the legacy files of entries 6 to 9 of the settings file names.
void MoveLegacySettingsFiles(const std::string& dataFolder, const std::string& prefsFolder, TLogFile* log);
