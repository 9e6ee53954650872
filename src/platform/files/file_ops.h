#pragma once
// Deleting, moving, renaming, exchanging and copying files and folders; the
// file objects' path fields follow what happened on disk. Links inside a
// folder are removed or copied as links, never followed.

#include <cstdint>
#include <string>

class TFile;

// Refuses an open file (kFileBusyErr); a folder object goes with all its content.
void DeleteTFile(TFile* file, bool showAlert, bool& error);
bool DeleteTFileQuietOK(TFile* file);
// 0, or the last error code met.
int16_t DeleteFolderAndContent(const std::u16string& path);
void RemoveFolderWithNameInFolder(const std::string& name, const TFile* folder);
// Moves the item to the user's trash.
bool RecycleTFileOK(TFile*& file);
// Moves source into the destination folder under its own name. An item of
// that name already there fails the move, unless acceptExisting, which
// replaces it.
bool DoTheMove(const std::u16string& source, const std::u16string& destFolder, bool acceptExisting);
bool MoveFileToFolderOK(TFile* file, const TFile* folder, bool acceptExisting);
bool MoveFileIntoFolderOK(TFile* file, const TFile* folder);
// When the folder holds an item of the same name, the newer one is kept and
// the variable ends up naming it.
bool MoveTFileKeepNewerOK(TFile*& file, const TFile* folder);
bool MoveTFileReplacingOK(TFile*& file, const TFile* folder);
// newName is a single name; an existing item of that name is never replaced.
bool RenameFileOK(TFile* file, const std::u16string& newName);
bool RenameFileMacOK(TFile* file, const std::string& newName);
bool ExchangeFilesOK(TFile* first, TFile* second);
bool CopyTFileToFolderOK(const TFile* file, const TFile* folder);
bool CopyFolderContentsOK(const std::u16string& destPath, const std::u16string& sourcePath,
                          bool makeSubfolder);
void RevealTFileInExplorer(const TFile* file);
// Read (and, for folders, enter) rights for every user; never write rights.
void GrantEveryoneAccess(const std::u16string& path);
void GrantEveryoneAccessToTFile(const TFile* file);

// Copies one file over target through a temporary file beside it, so a failed
// copy never leaves a half-written target.
bool CopyFileByTempOK(const std::string& source, const std::string& target, uint32_t mode);

// Shows a folder (with an item selected when itemPath is not empty) in the
// desktop's file manager; tests and the desktop layer may replace it.
using TRevealFileProc = void (*)(const std::u16string& folderPath, const std::u16string& itemPath);
extern TRevealFileProc gRevealFileHook;
