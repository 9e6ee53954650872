#pragma once
// A file object read as text (name, extension, full and relative paths), the
// existence tests, file dates, volumes, and the checks that keep names from
// outside the program inside the folder they are meant for. Paths use "/".
// Routines ending in Mac give or take MacRoman byte strings.

#include <cstdint>
#include <string>

class TFile;

std::u16string GetTFileName(const TFile* file);
std::string GetTFileNameUTF8(const TFile* file);
std::u16string GetTFileNameNoExt(const TFile* file);
std::string GetTFileNameNoExtMac(const TFile* file);
std::u16string GetTFileExt(const TFile* file);
std::string GetTFileExtMac(const TFile* file);

// The extension of a name (no dot); empty when the last "." is the first,
// last or next-to-last character or is followed by a blank.
std::u16string ExtensionOfName(const std::u16string& name);
// The name without its extension and dot (the name itself when it has none).
std::u16string NameWithoutExt(const std::u16string& name);

// The folder path for a folder object; for a file folder path and name joined.
// False (and empty) for a nil object. flag does not change the result.
bool GetTFilePath(const TFile* file, std::u16string& path, bool flag = false);
bool GetTFilePathOK(const TFile* file, std::u16string& path, bool flag = false);
bool GetTFilePathMac(const TFile* file, std::string& path, bool flag = false);
// The other object's path with the base folder's leading part removed.
bool GetTFileRelativePath(const TFile* base, TFile*& other, std::u16string& path);
bool GetTFileRelativePathMac(const TFile* base, TFile*& other, std::string& path);
bool GetTFileType(TFile* file, uint32_t& code);
// Legacy colon paths ("Volume/Folder:Sub:Name"): the part before the first "/"
// names a drive and is dropped, the colons become "/".
std::u16string MacPathToWindowsPath(const std::u16string& path);
std::string MacPathToWindowsPathMac(const std::string& path);

// Existence tests; they never alert.
bool FileExistsInFileSystem(const TFile* file);
bool FolderIsEmpty(const TFile* folder);
bool ItemExistsInFolder(const std::u16string& name, const TFile* folder);
bool ItemExistsInFolderMac(const std::string& name, const TFile* folder);
bool FileExistsInFolder(const std::u16string& name, const TFile* folder);
bool FileExistsInFolderMac(const std::string& name, const TFile* folder);
bool IsTFileInFolder(const TFile* file, const TFile* folder);
bool PathIsFolder(const std::u16string& path);
bool PathIsFile(const std::u16string& path);
bool IsTFileAcceptable(const TFile* file);
int16_t TFilePairStubOK(TFile* first, TFile* second);

// A single name from outside (a module, a sync partner, a link): not empty,
// no "/" or zero byte, not "." or "..".
bool IsSafeItemName(const std::u16string& name);
// A relative path from outside: not absolute, no zero byte, no ".." part.
bool IsSafeRelativePath(const std::u16string& path);

// Drives and volumes.
bool IsDriveLetterPath(const std::u16string& path);
// "C:\" for a drive path, "\\server\" (or "//server/") for a share path,
// otherwise the mount point holding the path, ending with "/".
void GetDriveRootOfPath(const std::u16string& path, std::u16string& root);
void GetTFileDriveMac(const TFile* file, std::string& drive);
// Both exist and lie on the same file system.
bool TFilesOnSameVolume(const TFile* first, const TFile* second);

// Dates: seconds since 2001-01-01 00:00:00 UTC.
constexpr double kUnixToAbsoluteSeconds = 978307200.0;
bool GetTFileModifyDateOK(const TFile* file, double& date);
bool SetTFileModifyDateOK(TFile* file, double date);
bool GetTFileCreationDateOK(TFile* file, double& date);
// Linux keeps no settable creation time: this fails with ENOTSUP and alerts.
bool SetTFileCreationDateOK(TFile* file, double date);
