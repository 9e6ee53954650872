#pragma once
// Start-up services the rest of the program relies on: the interface
// language and the string tables loaded for it, the program's own font files
// (made available to this process only) and the data folders every module,
// user file and settings file is found through.

#include <cstdint>
#include <string>
#include <vector>

// ---- Interface language ------------------------------------------------------------

// One of "de", "en", "es", "fr", "it", "zh-Hans", "pt", "ko", "ja", "cs",
// ignoring case and diacritics.
bool IsSupportedLanguage(const std::string& code);
// The stored code ("localizationLang") when it is supported, else empty.
void GetLocalizationLang(std::string& code);
// Stores the code, or an empty text for one that is not supported.
void SetLocalizationLang(const std::string& code);
// The stored code, else the system's user-interface language.
void GetInterfaceLanguage(std::string& code);
bool IsLocalizedInterface();
// "EULA.html" of the interface language's resource folder; empty when none.
void GetEULAPath(std::string& path);
// The string resources, the interface language and its translation tables.
void LoadStringTables();

// ---- Private fonts -----------------------------------------------------------------

// Makes a font file (".ttf" or ".otf", exactly) available to this process.
// folder may be empty; rebuild asks the renderer to rebuild its collection.
void RegisterFontInSystem(const std::string& fileName, const std::string& folder, bool rebuild);
// Every registered font file goes; the list is freed.
void RemovePrivateFonts();
// The registered files, in order.
const std::vector<std::string>& PrivateFontList();
// The program's fonts folder in its Resources folder (entry 16 of list 10453).
std::string ProgramFontsFolder();

// The toolkit side: adds or removes one file for this process; rebuild after
// a batch. Unset hooks do nothing (the list is still kept).
struct TPrivateFontHooks {
  bool (*add)(const std::string& path) = nullptr;
  void (*remove)(const std::string& path) = nullptr;
  void (*rebuild)() = nullptr;
};
extern TPrivateFontHooks gPrivateFontHooks;

bool PlatformFontsAvailable();
void PlatformRegisterFontList(void* fontList, bool flag);
void PlatformFontsChanged(bool flag);

// ---- Data folders ------------------------------------------------------------------

// The string list whose entries name the data folders (set by the application
// core; the named-folders list until then).
extern int16_t gFolderNameList;

// Entries of the folder-name list.
inline constexpr int16_t kUserFilesFolderEntry = 24;
inline constexpr int16_t kPreferencesFolderEntry = 27;
inline constexpr int16_t kLibraryFolderEntry = 48;
inline constexpr int16_t kBackupsFolderEntry = 36;
inline constexpr int16_t kPaperCacheFolderEntry = 51;
// The folder dialog and alerts of the user-files choice.
inline constexpr int16_t kSupportFolderAlertList = 7500;

// The data folders in use (each without a trailing "/"; empty until set up).
struct TDataFolderSet {
  std::string fUserFiles;
  std::string fUserFilesCopy;
  // Entries 70, 25, 26, 27, 68, 69, 47, 48 in that order, then 52 in 48.
  std::vector<std::pair<int16_t, std::string>> fSubFolders;
  std::string fBackups;

  // The folder of an entry; empty when it is not one of the set.
  std::string Folder(int16_t entry) const;
};
extern TDataFolderSet gDataFolders;

// The folder dialog and alerts of the user-files choice; tests script them.
struct TSupportFolderUI {
  // Title (list 400, entry 150); false when cancelled.
  bool (*chooseFolder)(std::string& path) = nullptr;
  // An alert of list 7500 with an optional detail entry and insert.
  void (*alert)(int16_t index, int16_t detail, const std::string& insert) = nullptr;
};
extern TSupportFolderUI gSupportFolderUI;

// Finds or asks for the user-files folder and makes every data folder; on an
// error the previous folders stay. resetPreferences sets aside the old
// preferences folder and starts an empty one.
void SetUpSupportFolders(bool moveSettings, bool unused, bool& error, bool resetPreferences = false);
void LocateSupportFolder(bool unused, std::string& folder, bool& error);
// Asks until a folder is accepted (or the dialog is unavailable: false).
bool ChooseSupportFolder(std::string& folder);
// Cache subfolders (made when missing); false when they cannot be made.
bool GetBackupsFolder(std::string& folder);
bool GetPaperCacheFolder(std::string& folder);
