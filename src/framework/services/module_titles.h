#pragma once
// Modules are stored under short names and shown under titles. Each of the
// text, tool and parallel libraries keeps a title list parallel to its name
// list; titles come from the module information list, a remembered cache or
// the module-name translation table.

#include <cstdint>
#include <string>

class TFolderArray;
class TObjectArray;
class TSortedStringArray;
class TStrArray;

// Library lists the look-ups read, by module kind 1 to 5 (nil for any other
// kind or before they were set). Borrowed: the settings layer owns them.
TFolderArray* GetLibraryFolderList(int32_t kind);
void SetLibraryFolderList(int32_t kind, TFolderArray* list);

// Title lists of kinds 1 (texts), 2 (tools) and 3 (parallels); owned here.
TSortedStringArray* GetModuleTitleList(int32_t kind);

// The module information list: one dictionary per module, keyed by the words
// of string list 11000. Borrowed; the builder below fills it once.
extern TObjectArray* gModuleInfoList;
using TEnsureModuleInfoListHook = void (*)();
extern TEnsureModuleInfoListHook gEnsureModuleInfoListHook;
void EnsureModuleInfoList();

// Whether the application is re-creating a saved session's documents (no
// missing-module alerts then); nil counts as no.
using TReopeningSessionHook = bool (*)();
extern TReopeningSessionHook gReopeningSessionHook;

// Words of list 11000 this file reads.
enum : int16_t {
  kModuleInfoNameKey = 1,
  kModuleInfoKindKey = 5,
  kModuleInfoSubKindKey = 6,
  kModuleInfoTitleKey = 12,
  kModuleInfoGroupKey = 20,
  kModuleInfoTypesKey = 23,
};
inline constexpr int16_t kModuleInfoKeysList = 11000;
inline constexpr int16_t kModuleTypeWordsList = 11010;
std::u16string ModuleInfoKey(int16_t index);

// True when a title was found (name and title MacRoman).
bool GetModuleTitle(const std::string& name, std::string& title);
// True when the title differs from the name.
bool GetModuleTitleW(const std::u16string& name, std::u16string& title);

// Builds a new title list for the names (library order) and replaces the old
// one. oldNames (may be nil) lets unchanged entries keep their titles.
void RebuildModuleTitles(int32_t count, const TSortedStringArray* names, const TFolderArray* library,
                         const TSortedStringArray* oldNames, TSortedStringArray*& titleList);
void RebuildTextTitles(const TSortedStringArray* oldNames);
void RebuildToolTitles(const TSortedStringArray* oldNames);
void RebuildParallelTitles(const TSortedStringArray* oldNames);

// Resolves a shown title to its module name; kind 1, 2, 3 or any other for
// all three in that order. False (name = title) when no list holds it.
bool GetModuleDisplayName(const std::string& title, int16_t kind, std::string& name);

// New arrays the caller frees.
TStrArray* GetModuleNamesOfType(int16_t typeNumber);
TStrArray* GetModuleNamesByInfo(int32_t kind, int32_t subKind, const std::string& value);

// The name's position in the list (0 when missing); a missing name is
// reported at most once per run when alert is set.
void FindModuleIndex(const TSortedStringArray* names, const std::string& name, bool alert, int32_t& index);
inline constexpr int16_t kMissingModuleAlertIndex = 38;

void GetBundledFileName25(std::string& name);
void GetBundledFileName26(std::string& name);

// Start-up and shut-down of the title services: the missing-name list, the
// cache and the title lists.
void StartModuleTitles();
void StopModuleTitles();
