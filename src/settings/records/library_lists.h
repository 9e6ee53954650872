#pragma once
// Library lists in their JSON settings files: the list of folder, divider and
// module entries of each library (texts, tools, parallels, user tools, user
// notes), its loading with the modules' identity records, access to one entry's
// name and path, the take-over from the older binary settings files, and the
// relocation of listed user files into their own folder.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "settings/files/pref_file.h"

class TDisplaySettingsFile;
class TFile;
class TFolderArray;
class TLogFile;
class TSettingsFile;
class TSortedStringArray;
class TVInfoArray;

// A JSON settings file that holds one library list.
class TLibrarySettingsFile : public TNewSettingsFile {
 public:
  TLibrarySettingsFile(int16_t nameIndex, bool& error, const TFile* folder);
};

// Opens an old binary settings file of one kind at the path.
using TOldSettingsFileMaker = std::function<std::unique_ptr<TSettingsFile>(const std::string& path, bool& error)>;

// Where a library list lies in its old binary settings file.
struct TOldLibraryListKinds {
  int16_t nameKind;  // the 32-byte module name field
  int16_t pathKind;  // the 256-byte path field
};
inline constexpr TOldLibraryListKinds kOldTextLibraryKinds{58, 51};
inline constexpr TOldLibraryListKinds kOldToolLibraryKinds{102, 101};
inline constexpr TOldLibraryListKinds kOldParallelLibraryKinds{154, 152};

// The old binary file of the name index in the folder: the name as it is when
// that file exists and is no JSON file, else the name plus ".qvn1" when that
// exists. False when there is none.
bool FindOldSettingsFile(int16_t oldNameIndex, const TFile* folder, std::string& path);

// Takes a new library file's list over from the old binary file of its kind:
// every entry up to the first one whose module name is unusable (which sets
// error) is stored. Nothing happens without an old file.
void TakeOverOldLibraryList(TLibrarySettingsFile& file, int16_t oldNameIndex, const TFile* folder,
                            const TOldLibraryListKinds& kinds, const TOldSettingsFileMaker& makeOld, bool& error);

// The library files of texts, tools (and user tools) and parallels. A file made
// now takes its list over from the old binary file of its kind, which makeOld
// opens with that kind's old settings-file class.
class TTextLibrarySettingsFile : public TLibrarySettingsFile {
 public:
  TTextLibrarySettingsFile(int16_t nameIndex, bool& error, const TFile* folder, int16_t oldNameIndex,
                           const TOldSettingsFileMaker& makeOld);
};
class TToolLibrarySettingsFile : public TLibrarySettingsFile {
 public:
  TToolLibrarySettingsFile(int16_t nameIndex, bool& error, const TFile* folder, int16_t oldNameIndex,
                           const TOldSettingsFileMaker& makeOld);
};
class TParallelLibrarySettingsFile : public TLibrarySettingsFile {
 public:
  TParallelLibrarySettingsFile(int16_t nameIndex, bool& error, const TFile* folder, int16_t oldNameIndex,
                               const TOldSettingsFileMaker& makeOld);
};

// Rebuilds the caller's lists from the library file: names (MacRoman), and when
// given the identity records (read through the display file under displayKey)
// and the entries. Entries without a name are in none of the lists. A file
// without a list count leaves the lists as they are.
void LoadLibraryList(TLibrarySettingsFile& file, TDisplaySettingsFile& displayFile, TSortedStringArray& names,
                     const std::u16string& displayKey, TFolderArray* folders, TVInfoArray* infos);

// The path of entry index (1-based); error when the entry or its path is missing.
void GetLibraryEntryPath(TLibrarySettingsFile& file, int32_t index, bool& error, std::u16string& path);
// Replace the name or path of entry index in place; error when it is missing.
void SetLibraryEntryName(TLibrarySettingsFile& file, const std::u16string& name, int32_t index, bool& error,
                         bool save);
void SetLibraryEntryPath(TLibrarySettingsFile& file, const std::u16string& path, int32_t index, bool& error,
                         bool save);

// A stored entry path that stays inside the folder it is relative to: not
// empty, not absolute, no ".." component.
bool IsContainedRelativePath(const std::u16string& path);

// Moves or copies the file of entry index (relative to the support-files folder
// root) into the target folder and points the entry there; result tells whether
// the entry now refers to a file in the target folder. The entry is not saved.
void RelocateLibraryFile(TLibrarySettingsFile& file, TLogFile* moveLog, int32_t index, bool& error, bool& result,
                         bool copy, uint32_t fileType, const TFile* targetFolder,
                         const TFile* supportFolder = nullptr);
