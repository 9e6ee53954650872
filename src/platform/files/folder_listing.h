#pragma once
// Listing the files of a folder by search mode: flat modes give file names,
// walking modes give paths relative to the listed folder ("/sub/name"), and
// module bundles (".atext", ".atool" folders) count as single items. Names
// are appended; the array is not cleared first. Links to folders are never
// entered.

#include <cstdint>
#include <string>

class TFile;
class TUStrArray;
class TStrArray;

enum ESearchMode : int16_t {
  kSearchPattern = 0,
  kSearchKind = 1,
  kSearchPrefix = 2,
  kSearchAnyExtension = 3,
  kSearchPatternKind = 4,
  kSearchNoExtension = 5,
  kSearchNothing = 6,
  kWalkPattern = 7,
  kWalkKind = 8,
  kWalkBaseAnyExtension = 9,
  kWalkPatternKind = 10,
  kWalkModules = 11,
  kWalkDataFiles = 12,
  kWalkDocuments = 13,
  kWalkKindIntoBundles = 14,
  kWalkPatternIntoBundles = 15,
  kWalkSubfolders = 16,
};

void GetFileNamesInFolder(const TFile* folder, int16_t mode, const std::u16string& pattern,
                          int32_t kind, TUStrArray& names, bool withoutExt);
void GetFileNamesInFolderMac(const TFile* folder, int16_t mode, const std::u16string& pattern,
                             int32_t kind, TStrArray& names, bool withoutExt);
void GetFileNamesOfKindInFolder(const TFile* folder, int32_t kind, TUStrArray& names,
                                bool withoutExt);
void GetFileNamesOfKindInFolderMac(const TFile* folder, int32_t kind, TStrArray& names,
                                   bool withoutExt);
void ListFilesByPatterns(const std::u16string& folderPath, const std::u16string& pattern,
                         bool foldersOnly, TUStrArray& names, const std::u16string& rootPath,
                         bool withoutExt, bool skipBundles);
bool ListSubfoldersRecursive(const std::u16string& folderPath, const std::u16string& rootPath,
                             TUStrArray& names);
// Matches a name against a pattern of "*" and "?" ignoring case; "*.*" takes
// every name and "*." the names without a ".".
bool NameMatchesPattern(const std::u16string& name, const std::u16string& pattern);
