#pragma once
// The program's standard folders (documents, shared and local data, the
// temporary folder, caches, desktop, fonts), temporary folders on a file's own
// file system, folder creation and the start-up copy of the clean-up program.
// Under the path override every folder lies inside the override.

#include <cstdint>
#include <string>

class TFile;

enum EFolderType : int16_t {
  kDocumentsFolderType = 0,
  kSupportFilesFolderType = 1,
  kLocalDataFolderType = 2,
  kTempFolderType = 3,
  kCachesFolderType = 4,
  kSharedDataFolderType = 5,
  kDesktopFolderType = 6,
  kFontsFolderType = 7,
};

// The folder object of a type; error is set on failure (the variable may still
// hold an object, which the caller disposes). refFile is read for the
// temporary folder only.
void GetDomainTypeFolder(const TFile* refFile, bool flag, int16_t folderType, TFile*& folder,
                         bool& error);
// A "temp" folder on the reference file's file system, from its mount point
// down towards its folder; true when one exists or was made.
bool CreateTempOnSameDrive(const TFile* refFile, const std::u16string& root, std::u16string& path);
bool GetSupportFilesFolderOK(TFile*& folder);
// Creates one folder with the user's normal permissions (never writable by
// other users); true when it was created now.
bool CreateDirBW(const std::u16string& path);
bool GetNamedFolderInFolderMac(int16_t index, const std::string& prefix, const TFile* folder,
                               TFile*& result, bool& failed);
// Copies the clean-up program from the program's own folder into the shared
// data folder when the copy there is missing or older.
void CheckAndMoveCleanupUtility();
// The copy step: source into sharedFolder/QuorvandelFinalClean unless the copy
// there is dated the same day or later. True when a copy was made.
bool CopyCleanupUtility(const std::u16string& source, const std::u16string& sharedFolder);

// Folder names.
inline constexpr char16_t kSharedFilesFolderName[] = u"Quorvandel Files";
inline constexpr char16_t kCleanupFolderName[] = u"QuorvandelFinalClean";
inline constexpr char16_t kCleanupProgramName[] = u"QvnCleanup";
// The data-folder name when the string list does not give one.
inline constexpr char kDefaultDataFolderName[] = "Quorvandel";
// String list of the data-folder name (string 1) and of named folders.
constexpr int16_t kDataFolderNameList = 10453;
constexpr int16_t kNamedFoldersList = 10451;

// The shared application data folder ("" when none): the path override, else
// the user's data folder of the desktop's base-directory rules.
std::u16string SharedAppDataFolderPath();
// The program's data-folder name (string 1 of list 10453).
std::u16string DataFolderName();
