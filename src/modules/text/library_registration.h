#pragma once
// Keeps the library's per-kind module lists (names, titles, type records,
// library entries and their settings files) true to the modules: an opened
// module refreshes its type record.

#include <atomic>
#include <cstdint>
#include <string>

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
