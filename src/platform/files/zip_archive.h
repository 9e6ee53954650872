#pragma once
// Zip archives of files and folders: packing a file or a module folder for
// sending or backing up, and unpacking a downloaded archive of modules.
// Entry names are written with "/" separators in UTF-8; unpacking refuses any
// entry that would land outside the destination folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TFile;
class TUStrArray;

// Caps against archives that unpack to far more than they hold.
struct TZipLimits {
  uint64_t fMaxEntries = 100000;
  uint64_t fMaxEntrySize = 4ull << 30;   // 4 GiB
  uint64_t fMaxTotalSize = 16ull << 30;  // 16 GiB
};

// What an extraction did. fOK is false when the archive could not be read,
// was refused as a whole, or an entry could not be written.
struct TZipExtractReport {
  bool fOK = false;
  std::string fError;
  // Destination-relative UTF-8 paths, folders with a final "/".
  std::vector<std::string> fExtracted;
  // Stored names left out on purpose ("__MACOSX", hidden and unusable names).
  std::vector<std::string> fSkipped;
};

// Appends every file below folderPath as prefix + relative path ("/" between
// folders), subfolders walked in name order. Symbolic links are not followed.
void ListAllFilesRecursive(const std::string& folderPath, const std::string& rootPath,
                           const std::string& prefix, std::vector<std::string>& files);
void ListAllFilesRecursive(const std::u16string& folderPath, const std::u16string& rootPath,
                           const std::u16string& prefix, TUStrArray& files);

// Packs the file or folder at sourcePath into "<its name>.zip" in
// destFolderPath. A folder gets its own entry "<name>/" and its files below it;
// with flatten the entries are named by their paths inside the folder alone.
// The archive appears whole or not at all.
bool CreateZipArchiveOK(const std::string& sourcePath, const std::string& destFolderPath,
                        bool flatten, std::string& archivePath, std::string& error);
// The same for file objects; archive receives a new file object for the
// archive (owned by the caller). flag is not consulted.
bool CreateFileArchiveInFolderOK(TFile* source, TFile* destFolder, bool flatten, bool flag,
                                 TFile*& archive);

// Unpacks the archive into destPath (which must exist). Every entry is checked
// first: an entry that would leave the destination ("..", an absolute name, a
// symbolic link, a drive name) or breaks the limits refuses the whole archive
// and nothing is written; so does a name held twice. Entries are unpacked into
// a staging folder inside destPath and moved into place only when all of them
// came out whole: a failed entry leaves the destination as it was.
bool ExtractZipArchive(const std::string& archivePath, const std::string& destPath,
                       TZipExtractReport& report, const TZipLimits& limits = TZipLimits());
// archiveName (MacRoman) names the archive inside holdingFolder.
bool ExtractZipToFolder(const std::string& archiveName, TFile* holdingFolder, TFile* destFolder);

// The last component of an entry name: false when it begins with "." or
// "__MACOSX", holds ":" or "?", or holds "/" or "\" anywhere but at its end.
bool IsUsableZipEntryName(const std::string& lastComponent);
// False for names under "__MACOSX".
bool IsNotMacOSXEntry(const std::string& name);
// True when the name has a byte above 127; isFolder tells whether it ends with "/".
bool HasHighByteName(const std::string& name, bool& isFolder);
// Decodes UTF-8 bytes to UTF-16 in composed form (NFC); false when the bytes
// are not UTF-8.
bool DecodeUTF8EntryName(const std::string& bytes, std::u16string& name);
// A stored name as UTF-8: kept when it is UTF-8 (composed), else read as MacRoman.
std::string ZipEntryNameToUTF8(const std::string& stored);
// The last component of an entry name: leading parts up to a "/" that is not
// the name's last character go ("a/b/" gives "b/").
std::string ZipEntryLastComponent(const std::string& name);
// Makes each missing folder of rel ("a/b") below dest; a part that exists must
// be a real folder, never a link that could lead elsewhere. False with error.
bool MakeZipFoldersBelow(const std::filesystem::path& dest, const std::string& rel,
                         std::string& error);
// The stored name as a path inside the destination ("a/b/c", "." and empty
// parts dropped); false when it would leave it.
bool SafeZipEntryPath(const std::string& utf8Name, std::string& relativePath);
// An absolute name, a ".." part, a drive name or a backslash path: such an
// entry would leave the folder, and its archive is refused whole.
bool ZipEntryNameLeavesFolder(const std::string& utf8Name);
// Moves unpacked entries (destination-relative, folders with a final "/") from
// the staging folder to their places under dest. Every obstacle (a file where
// a folder goes, a folder where a file goes, a missing staged file) is found
// before anything moves; false with the reason in error.
bool PlaceStagedZipEntries(const std::filesystem::path& stage, const std::filesystem::path& dest,
                           const std::vector<std::string>& entries, std::string& error);
