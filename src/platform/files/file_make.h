#pragma once
// Making file objects: from a full path, from a name inside a folder object,
// for the program's own file and folders, for a parent folder, and opening or
// creating a data file of a type. A trailing "/" marks a folder; a missing
// file is not a failure of object making but gives the code kFileNotFoundErr.
// Routines ending in MacOK take MacRoman names.

#include <cstdint>
#include <string>

class TFile;

// Fills the path fields from one full path (the folder flag is set before).
void InitTFile(TFile* file, const std::u16string& fullPath);
// Initialises an existing object from a path; a file name given without an
// extension takes the extension of the first matching file on disk.
void ITFileParentURL(TFile* file, const std::u16string& path, const std::u16string& parentPath,
                     int16_t& err, bool isFolder);
bool CreateFileFromParentFolderOK(const std::u16string& fullPath, const std::u16string& parentPath,
                                  bool isFolder, int16_t& err, TFile*& file);
// An object for the folder holding the file at fullPath, with an empty name.
bool CreateFileFromFileRefOK(const std::u16string& fullPath, bool flag, int16_t& err,
                             TFile*& file);
bool DuplicateTFileOK(const TFile* file, int16_t& err, TFile*& copy);
void CopyTFileObject(const TFile* source, TFile*& dest);
// A name inside a folder (or, without a folder, beside the program). A name
// ending in "/" or naming a module bundle gives a folder object. Names with a
// ".." part are refused (err EINVAL).
bool CreateFileInFolderOK(const std::u16string& name, const TFile* folder, int16_t& err,
                          TFile*& file);
bool CreateFileFolderInFolderOK(const std::u16string& name, const std::u16string& baseName,
                                const TFile* folder, bool create, int16_t& err, TFile*& file);
bool CreateFolderInFolderOK(const std::u16string& name, const std::u16string& baseName,
                            const TFile* folder, int16_t& err, TFile*& file);
bool GetFileFromFullPathOK(const std::u16string& path, int16_t& err, TFile*& file);
// relPath must stay inside the folder; true when the file exists.
bool GetFileInFolderByPathOK(const std::u16string& relPath, const TFile* folder, TFile*& file);
void GetFolderFromPathMac(const std::string& path, TFile*& folder);
// The folder object of a full path (a final "/" added when missing); nil for
// an empty path or when no object can be made. The caller disposes it.
TFile* FolderObjectOfPath(const std::u16string& path);
// A path with colons as separators on the mounted volume of that name.
bool GetFileOnNamedVolumeOK(const std::string& path, const std::string& volumeName, int16_t& err,
                            TFile*& file);
bool CreateExecutableFileOK(TFile*& file);
bool SetQuorvandelExeFolderOK(const std::u16string& name, TFile*& folder);
void GetAFolderInQuorvandelFolder(const std::string& name, TFile*& folder, bool& failed);
bool GetResourcesFileOK(const std::string& name, const std::string& subfolder, bool isFolder,
                        int16_t& err, TFile*& file);
void GetParentFolder(const TFile* file, TFile*& folder, bool& failed);
// Opens an existing data file or, with kOpenCreate, creates it with the type's
// extension; IsTFileNew tells which.
bool GetNewFileFromRefFileOK(const std::u16string& name, uint32_t fileType, TFile* folderOrFile,
                             uint32_t options, TFile*& file);

// Free names; nothing is created on disk.
int16_t RepointTFile(TFile* file, const std::u16string& name);
int16_t RepointTFileMac(TFile* file, const std::string& name);
int16_t GetUniqueFileName(const std::u16string& name, const TFile* folder, TFile*& file,
                          std::u16string& resultName);
int16_t GetUniqueFileNameMac(const std::string& name, const TFile* folder, TFile*& file,
                             std::string& resultName);
bool GetFreeDotNumberedNameOK(TFile*& file);

bool CreateFileInFolderMacOK(const std::string& name, const TFile* folder, int16_t& err,
                             TFile*& file);
bool CreateFolderInFolderMacOK(const std::string& name, const std::string& baseName,
                               const TFile* folder, int16_t& err, TFile*& file);
bool GetFileFromFullPathMacOK(const std::string& path, int16_t& err, TFile*& file);
bool GetNewFileFromRefFileMacOK(const std::string& name, uint32_t fileType, TFile* folderOrFile,
                                uint32_t options, TFile*& file);
