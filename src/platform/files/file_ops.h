#pragma once
// Deleting, moving, renaming, exchanging and copying files and folders; the
// file objects' path fields follow what happened on disk. Links inside a
// folder are removed or copied as links, never followed.

#include <cstdint>
#include <string>
#include <vector>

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
// The exchange where the file system has no atomic one: the first item moves to
// a free name beside it, the second onto the first's place, then the first onto
// the second's. A failure moves back what moved; when the first item cannot be
// put back its content stays under the temporary name (logged with both
// paths). move is one step (source, target, replace existing).
using TItemMoveProc = bool (*)(const std::string& source, const std::string& target, bool replace);
bool ExchangeThroughTempOK(const std::string& a, const std::string& b, TItemMoveProc move);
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
// True when both files exist and hold the same bytes.
bool FilesHaveSameContents(const std::string& a, const std::string& b);

// Shows a folder (with an item selected when itemPath is not empty) in the
// desktop's file manager; tests and the desktop layer may replace it.
using TRevealFileProc = void (*)(const std::u16string& folderPath, const std::u16string& itemPath);
extern TRevealFileProc gRevealFileHook;
// The desktop's way: the item selected through the file manager's D-Bus
// interface (org.freedesktop.FileManager1.ShowItems, asked with gdbus, else
// dbus-send), or, when that cannot be had, the folder opened with xdg-open.
void DefaultReveal(const std::u16string& folderPath, const std::u16string& itemPath);
// "file://" and the path with every byte but letters, digits and "/-_.~"
// percent-escaped.
std::string FileURIOfPath(const std::string& path);
// The command line (no shell) that asks the file manager to show the item;
// tool is "gdbus" or "dbus-send".
std::vector<std::string> ShowItemsArgv(const std::string& tool, const std::string& itemPath);
// Runs a command line without a shell; true when it ended with status 0.
// Tests replace it.
using TRunProgramProc = bool (*)(const std::vector<std::string>& argv);
extern TRunProgramProc gRevealRunHook;
