#pragma once
// Where the program keeps its data, the path override that moves all of it
// under one folder, the command line, and the foundation's start-up and
// shut-down.

#include <string>
#include <vector>

constexpr char kPathDelimiter = '/';

// ---- Command line ----------------------------------------------------------------

// Folder that replaces all data folders; empty when not set. Ends with "/".
extern std::string gPathOverride;
// Cleared by "-n".
extern bool gCheckSingleInstance;
// Last plain argument: a document path or program link.
extern std::string gCommandLineArgument;
// Set by "-log".
extern bool gDebugLogRequested;
// True once "-p" was given (even with an empty folder).
extern bool gPathOverrideGiven;

// args[0] is the program; each later one is compared case-sensitively.
void ParseCommandLine(const std::vector<std::string>& args);
void ParseCommandLine(int argc, char** argv);

// ---- Path override ---------------------------------------------------------------

// Reads "path-override" from the working directory when no "-p" was given,
// expands "~", creates the override's subfolders and redirects the program's
// temporary folder.
void SetUpPathOverride();
// Sets the override directly (tests, portable use): expands "~", adds the
// delimiter, creates the subfolders and forgets every cached folder. Empty
// clears the override.
void SetPathOverride(const std::string& folder);
// "~" or "~/x" -> the home folder (+ "/x").
std::string ExpandTilde(const std::string& path);

// ---- Folders (each ends with "/") ---------------------------------------------------

std::string GetHomeFolderPath();
std::string GetProgramFolderPath();
std::string GetResourcesFolderPath();
std::string GetUserPreferencesFolderPath();
std::string GetCachesFolderPath();
std::string GetAutosavedPreferencesFolderPath();
std::string GetQuorvandelAppSupportFolderPath();
std::string GetTextModulesFolderPath();
std::string GetToolModulesFolderPath();
std::string GetSharedPreferencesFolderPath();
std::string GetDocumentsFolderPath();
std::string GetQuorvandelFilesFolderPath();
// The registered support-files folder when it exists, else the all-users folder.
std::string GetSupportFilesLocation();
// Per-user and all-users configuration folders: ".../Quorvandel/".
std::string GetUserConfigFolderPath();
std::string GetCommonConfigFolderPath();
// globalFolder: the system's temporary folder even under an override.
std::string GetTempDir(bool globalFolder);
// Folder types: 0 documents, 1 and 5 shared data, 2 local data, 3 temporary,
// 4 caches. False without an override and for 6, 7.
bool GetOverrideDomainFolder(int folderType, std::string& path);
// Forgets the cached folder texts so the next calls look again.
void ResetFolderCaches();

// ---- Hooks for services that come later --------------------------------------------

// The stored support-files location ("supportfilesloc" of the program's key
// store). Answers false when there is no key or value. Until installed there
// is none.
using TSupportFilesLocationReader = bool (*)(std::string& value);
using TSupportFilesLocationEraser = void (*)();
extern TSupportFilesLocationReader gReadSupportFilesLocationHook;
extern TSupportFilesLocationEraser gDeleteSupportFilesLocationHook;
// The "quorvandeluserfilesfolderpathname" setting; empty until installed.
using TStringSettingReader = std::string (*)();
extern TStringSettingReader gUserFilesFolderSettingHook;
// Start-up import of the old general settings, and shut-down release of the
// settings caches (installed by the settings unit; nothing until then).
using TStartUpStep = void (*)();
extern TStartUpStep gImportOldGeneralSettingsHook;
extern TStartUpStep gReleaseSettingsCachesHook;

// ---- Program links ------------------------------------------------------------------

bool IsProgramLink(const std::string& text);

// ---- Foundation start-up and shut-down -------------------------------------------------

// Launch time, command line, path override, standard output, resources folder,
// optional debug log, "p002 INITIALIZATION", settings import, data folders.
void FoundationStartUp(int argc, char** argv);
// Settings release, "End of Debug Log" line, log off, standard output closed.
void FoundationShutDown();
