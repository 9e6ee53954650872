#pragma once
// The modules opened most recently, newest first, for the recent-modules
// menus and the library. Every change is stored at once.

#include <cstdint>
#include <string>

class TRecentModulesArray;
class TRecentModulesFile;
class TObjectArray;
class TSettingsFile;

inline constexpr int32_t kMaxRecentModules = 15;
// Menus that show the list; emptied on a change, filled when next shown.
inline constexpr int32_t kRecentModulesMenu = 204;
inline constexpr int32_t kRecentModulesMenu2 = 2882;

// The list and its file; both borrowed (the application core owns them).
extern TRecentModulesArray* gRecentModules;
extern TRecentModulesFile* gRecentModulesFile;

// Hooks of the application: refresh the library lists after a change, and
// forget the remembered user-notes name when it equals the name. Nil: skipped.
using TRefreshLibraryListsHook = void (*)(int32_t kind);
extern TRefreshLibraryListsHook gRefreshLibraryListsHook;
using TForgetUserNotesNameHook = void (*)(const std::string& name);
extern TForgetUserNotesNameHook gForgetUserNotesNameHook;

// Writes the first count records as one block of the record type, then the
// count; error is set when the block cannot be written.
void WriteRecords(TSettingsFile& file, int16_t recordType, int32_t count, const TObjectArray& records,
                  bool& error);

void AddRecentModule(int16_t kind, const std::string& name);
void RemoveRecentModule(int16_t kind, const std::string& name, bool save);
void ClearRecentModules(bool save);
// 1-based position of the first entry of that exact name (any kind); 0 if none.
int32_t FindRecentModule(const std::u16string& name);
void SaveRecentModules();
