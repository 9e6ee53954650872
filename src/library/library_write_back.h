#pragma once
// Writing the Library tree back into the lists it is read from: every section
// marked changed is flattened in tree order and stored in its library file or
// list, and the program's lists are read again from what was stored. A section
// whose write fails stays marked and is written again with the next change.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TFolderArray;
class TLibraryTree;
class TNewSettingsFile;
class TObjectArray;
class TOrganizeNode;
class TSettingsFile;
class TUStrArray;
class TWorkspaceFavsFile;
class TFolderRec;

// When the library was last written (seconds since 1 January 2001); 0 before.
extern double gLibraryLastChangeTime;

// The map list file: its count and its first record.
inline constexpr int64_t kMapListCountOffset = 516;
inline constexpr int64_t kMapListRecordsOffset = 520;

// Where the sections go. A missing target leaves its section or subsection
// unwritten (and not failed). Everything is borrowed.
struct TLibraryWriteTargets {
  TNewSettingsFile* textLibrary = nullptr;
  TNewSettingsFile* toolLibrary = nullptr;
  TNewSettingsFile* parallelLibrary = nullptr;
  TNewSettingsFile* userToolLibrary = nullptr;
  TNewSettingsFile* userNotesLibrary = nullptr;
  // After a library list was stored: the kind's names, folder records and
  // version infos are read again (kinds as the installed-module lists).
  std::function<void(int32_t kind)> rereadKind;

  TWorkspaceFavsFile* favoritesFile = nullptr;
  TUStrArray* favoriteNames = nullptr;
  TUStrArray* favoritePaths = nullptr;
  TFolderArray* favoriteFolders = nullptr;  // owns its entries

  TSettingsFile* userGroupsFile = nullptr;
  std::function<void()> rereadGroups;

  // The bookmark dictionaries (the list is replaced by the merge), the file
  // they are written to, and what follows a successful write.
  TObjectArray** bookmarks = nullptr;
  std::string bookmarksPath;
  std::function<void()> bookmarksWritten;

  // The map list file; at most mapSlots records fit before the next block.
  std::string mapListPath;
  int32_t mapSlots = 0;
  // Takes the written map records as the atlas's list.
  std::function<void(TObjectArray& maps)> mapsWritten;

  // Seconds since 1 January 2001.
  std::function<double()> now;
};

// One entry of a flattened section: a copy of its folder record, with the
// level of its depth below the walked root, and the row it came from.
struct TLibraryWalkEntry {
  TLibraryWalkEntry();
  TLibraryWalkEntry(const TLibraryWalkEntry&);
  TLibraryWalkEntry& operator=(const TLibraryWalkEntry&);
  ~TLibraryWalkEntry();
  TFolderRec* rec = nullptr;  // owned
  const TOrganizeNode* node = nullptr;
};

// Pre-order below root, closed folders included; the parallels folder at the
// end of the tools section is left out when skipParallels.
std::vector<TLibraryWalkEntry> WalkLibrarySection(const TOrganizeNode* root, bool skipParallels);

// Writes every marked section (2-6) of the tree to the targets; nothing while
// the hidden library exists. Answers false when some section failed (it
// stays marked).
bool WriteLibrarySections(TLibraryTree& tree, const TLibraryWriteTargets& targets);

// The count at 516 and the records from 520 in the file's byte order; the
// bytes before 516 are kept. False, with the file unchanged, when it cannot
// be opened, is shorter than 520 bytes, or cannot hold the records (more than
// maxCount, or past its end).
bool WriteMapListFile(const std::string& path, const TObjectArray& maps, int32_t maxCount);

// The merge of the bookmark entries (in tree order) into the bookmark
// dictionaries: a bookmark keeps its dictionary, found by module name
// (ignoring case and diacritics) and index; one not found is dropped; folders
// and dividers get new dictionaries. The old list is freed and replaced.
void MergeLibraryBookmarks(const std::vector<TLibraryWalkEntry>& entries, TObjectArray*& bookmarks, double now);

// The program's own targets.
TLibraryWriteTargets ProgramLibraryWriteTargets();
