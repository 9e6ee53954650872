#pragma once
// Keeps the library's per-kind module lists (names, titles, type records,
// library entries and their settings files) true to the modules: an opened
// module refreshes its type record.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class TDisplaySettingsFile;
class TFolderArray;
class TNewSettingsFile;
class TProtoVersion;
class TSortedStringArray;
class TVInfoArray;

// The lists of one module kind; index n in one list is the same module in the
// others. The application core owns them.
struct TModuleKindLists {
  TSortedStringArray* names = nullptr;
  TSortedStringArray* titles = nullptr;  // may be absent
  TVInfoArray* types = nullptr;
  TFolderArray* library = nullptr;
  TNewSettingsFile* librarySettings = nullptr;
  TDisplaySettingsFile* displaySettings = nullptr;
};

// Fills the lists of a module kind (1 texts, 2 tools, 3 parallels); false when
// the kind has none yet. Installed by the application core.
using TModuleKindListsHook = bool (*)(int32_t moduleType, TModuleKindLists& lists);
extern std::atomic<TModuleKindListsHook> gModuleKindListsHook;

// Rewrites the module's type record (and saves it under typeKey in the display
// settings file) when any of its five facts differs from the module's. A name
// that is not listed changes nothing.
void SyncVersionType(const TProtoVersion* module, int16_t language, const TSortedStringArray* names,
                     const std::u16string& typeKey, TDisplaySettingsFile* displayFile,
                     TVInfoArray* types);
// The base open's step: the kind's key and language, through the hook's lists.
void SyncModuleVersionType(const TProtoVersion* module);

class TVersionInfoRec;

// Stores a new module's block of display settings in its kind's display
// file (texts: from the text defaults; parallels and tools: from the
// header). Installed by the application core; nil stores nothing.
using TStoreModuleDefaultsHook = void (*)(int32_t moduleType, const TVersionInfoRec& header,
                                          TDisplaySettingsFile* displayFile);
extern std::atomic<TStoreModuleDefaultsHook> gStoreModuleDefaultsHook;

// Adds an installed or imported text or parallel module to its kind's lists
// and settings files; false (nothing changed) for a name that cannot be a
// module name or a kind without lists.
bool RegisterTextModule(const TVersionInfoRec& header, const std::u16string& path);
bool RegisterParallelModule(const TVersionInfoRec& header, const std::u16string& path);

// The known tool names of the 21 categories and the library folder names
// (entry n for category n, 22 when there is none).
struct TToolCategories {
  std::vector<std::vector<std::string>> names;  // [0] is category 1
  std::vector<std::string> folderNames;         // [0] is entry 1
};
using TToolCategoriesHook = bool (*)(TToolCategories& categories);
extern std::atomic<TToolCategoriesHook> gToolCategoriesHook;

bool RegisterToolModule(const TVersionInfoRec& header, const std::u16string& path);
// Where a new tool goes in the tool library: position and level.
void FindToolPlace(TModuleKindLists& lists, const TToolCategories& categories, int16_t language,
                   const std::string& name, int32_t& position, int16_t& level);
int32_t FindToolFolder(TModuleKindLists& lists, const TToolCategories& categories, int32_t category,
                       int16_t language, int32_t folderNameIndex);
int32_t FindEnclosingFolder(const TModuleKindLists& lists, int32_t toolIndex);
int32_t FindFolderByName(const TModuleKindLists& lists, const std::string& name);
// A folder at the top of the tool library; answers 1.
int32_t CreateToolFolder(TModuleKindLists& lists, const std::string& name);
