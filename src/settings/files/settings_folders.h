#pragma once
// The small file services of the settings unit: the preference folder tree,
// copying settings files from an older folder (keeping the replaced file under
// an ".old" name), whole-file read, copy and delete, opening a file of a folder
// read-only, and name tests.

#include <cstdint>
#include <memory>
#include <string>

class TByteBuffer;
class TFile;
class TLogFile;

// String lists of settings-file and folder names.
inline constexpr int16_t kSettingsFileNamesList = 10451;
inline constexpr int16_t kSettingsFolderNamesList = 10453;

// Makes an empty file at path unless something is there. created: made now.
// False when the file is missing and could not be made.
bool CreateEmptyFileIfMissing(const std::string& path, bool& created);

// The full path of a settings file of that name (UTF-8) in the folder; false
// (logged) for an empty name or one that does not stay inside the folder.
bool SettingsFilePathInFolder(const std::string& name, const TFile* folder, std::string& path);

// ---- Preference folders -----------------------------------------------------------

// The root of the preference folders; until set, the support-files folder.
void SetPrefsRootFolder(const std::u16string& path);
std::u16string GetPrefsRootFolder();
// The folder of that name in the root, created when missing (caller owns folder).
void GetPrefsSubfolderMac(const std::string& name, TFile*& folder, bool& error);
void GetPrefsSubfolder(const std::u16string& name, TFile*& folder, bool& error);
// The folder named by item 1 of list 10451.
void GetGeneralPrefsFolder(TFile*& folder, bool& created, bool& writable, bool& error);
// Sets the root, makes the folder of that name in it, and in that folder the
// folders named by list 10453 indexes 2 (first) and 3 (second).
void SetupPrefsFolders(const std::u16string& root, const std::u16string& name, TFile*& prefsFolder,
                       bool& error, TFile*& second, TFile*& first);
// The folder tree of a support-files root (see the list indexes in the .cpp).
void CreateSupportFolderTree(const std::u16string& root, bool extra, bool& error);

// ---- Settings-file copying ------------------------------------------------------------

// Renames the file of that name in the folder to name + ".old" (or name + N +
// ".old", N 1..99; when all are taken the last is replaced). Answers 0, or -43
// when the file is not there.
int16_t RenameToOldFile(const std::string& name, const TFile* folder, bool& error);
// Copies the settings files of list 10451 items first..last from the source
// folder into the destination folder (see the .cpp), logging each copy.
bool CopySettingsFilesOK(TLogFile* log, int16_t first, int16_t last, bool& error, bool replace,
                         const TFile* destination, const TFile* source);

// ---- Whole files ---------------------------------------------------------------------

// The whole content in a new buffer; size is its byte count.
void ReadWholeFile(TFile* file, std::unique_ptr<TByteBuffer>& buffer, int64_t& size, bool& error);
// Makes the destination hold exactly the source's bytes.
bool CopyFileContentsOK(TFile* source, TFile* destination, uint32_t fileType);
// The same, then the destination takes the source's dates.
bool CopyFileWithDatesOK(TFile* source, TFile* destination, uint32_t fileType);
void DeleteFileInFolder(const std::u16string& name, const TFile* folder, bool& error);
void DeleteFileInFolderMac(const std::string& name, const TFile* folder, bool& error);
// Makes the object for the name in the folder and opens an existing file
// read-only; code -43 when it does not exist (file then stays nil).
bool OpenFileInFolderOK(const std::string& name, const TFile* folder, int16_t& code, TFile*& file);
bool OpenFileInFolderUOK(const std::u16string& name, const TFile* folder, int16_t& code,
                         TFile*& file);

// ---- Names ---------------------------------------------------------------------------

std::string StripExtensionMac(const std::string& name);
std::u16string StripExtension(const std::u16string& name);
// The file's parent folder name ends in "atext" or "atool".
bool IsInModulePackageFolder(const TFile* file);
// The name equals list 10400 index 16 or 17.
bool IsSpecialModuleName(const std::string& name);
