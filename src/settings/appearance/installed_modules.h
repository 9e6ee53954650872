#pragma once
// Queries over the library lists (sorted module names and the user-ordered
// entries of each library) and the builder of installed-module lists: names,
// versions, kinds, dates, folders and icons of the modules a library lists.
// The application core owns the lists and hands them in.

#include <cstdint>
#include <string>

class TFile;
class TFolderArray;
class TLibrarySettingsFile;
class TLogFile;
class TObjectArray;
class TSortedStringArray;
class TVInfoArray;

// Library kinds.
inline constexpr int32_t kLibraryTexts = 1;
inline constexpr int32_t kLibraryTools = 2;
inline constexpr int32_t kLibraryParallels = 3;
inline constexpr int32_t kLibraryUserTools = 4;
inline constexpr int32_t kLibraryUserNotes = 5;

// Flag bits: which arrays the result holds after the names.
enum : uint32_t {
  kModuleListVersions = 1,
  kModuleListFolders = 2,
  kModuleListKinds = 4,
  kModuleListCreated = 8,
  kModuleListModified = 16,
  kModuleListPlainNames = 32,
  kModuleListIcons = 64,
};

// Option bits.
enum : uint32_t {
  kListHiddenTexts = 1,        // texts whose header list flag is set
  kListToolsOfClass11 = 2,
  kListTextsOfClass10 = 4,
  kListNotesFiles = 32,        // user-note entries of "zazorovo" files
  kListFullPaths = 128,        // folders listed too, names as "\folder\name"
};

// What the builder walks; nil lists count as empty.
struct TLibraryLists {
  const TSortedStringArray* names[6] = {};  // by library kind 1..5
  const TFolderArray* entries[6] = {};
  const TFile* roots[6] = {};                   // folder the entry paths are relative to
  TLibrarySettingsFile* settings[6] = {};       // where a repaired path is stored
  const TVInfoArray* toolInfo = nullptr;        // by tool index
  TLogFile* moduleLog = nullptr;
  const TFile* moduleDataFolder = nullptr;      // glosses, syntax data and word maps
  const TFile* highlightFolder = nullptr;       // the highlight files
};

// Counts of the program's sorted module-name lists; 0 before they exist.
int32_t GetNumTexts();
int32_t GetNumTools();
int32_t GetNumParallels();
int32_t GetNumUserNotes();
int32_t GetNumUserTools();

// The first entry that is neither folder nor divider among the first nameCount
// entries; nameCount when all of those are, 0 for an empty library.
int32_t FirstModuleEntryIndex(const TFolderArray* entries, int32_t nameCount);
// True with the entry's index when the name is in the sorted list and its
// entry is a module; index 0 otherwise.
bool FindModuleEntry(const std::string& name, const TSortedStringArray* names, const TFolderArray* entries,
                     int32_t& index);

// Cuts the path after its last ":" or "\" (kept); without either, to its
// first character.
void FolderOfPath(std::u16string& path);
// The part after the last "\" that is not the final character, without a
// final "\".
void LastPathComponent(const std::string& path, std::string& name);
void LastPathComponent(const std::u16string& path, std::u16string& name);

// Module types 1 (texts), 2 to 6 (tools by language), 19 (parallels), 10
// (user notes), 11 (user tools), 8 (glosses and syntax data), 9 (syntax
// data), 22 (word maps), 14 (highlight files), and 0 for types 1, 2, 19, 9
// and 22 in turn. Types 20 and 21 (the two further folders of extension
// group 8) are not listed: this program has no such folders. The
// result holds the name array (UTF-16) and the arrays the flags ask for; the
// caller frees it and the arrays in it. An entry that cannot be listed is
// written to the module log and skipped.
TObjectArray* BuildInstalledModuleLists(uint32_t flags, int32_t moduleType, uint32_t options,
                                        const std::string& programVersion, const TLibraryLists& lists, bool& error);

// For a missing module file: looks for it inside a module folder of its own
// name ("x.ext\x.ext"); when found, stores the path relative to the library
// root as the entry's path (when a settings file is given) and answers the file.
bool RepairLibraryEntryPath(TFile*& file, const std::u16string& entryPath, int32_t entryIndex, const TFile* root,
                            TLibrarySettingsFile* settings);
