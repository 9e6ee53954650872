#pragma once
// The module data-type cache: the extra-information dictionaries that
// installed text and tool modules carry beside their files ("ExtraInfo.plist",
// else "Info.plist"), built once on demand, with the lists derived from them
// (abbreviations by two special kinds, icon files, full titles).

#include <cstdint>
#include <string>
#include <vector>

class TDictionary;
class TFile;
class TObjectArray;
class TUStrArray;

// The module files of the library in library order: the text library's
// entries, then the tool library's. An empty path stands for a folder or a
// divider entry (it keeps its position). Paths are full paths.
struct TLibraryModulePaths {
  std::vector<std::string> fTexts;
  std::vector<std::string> fTools;
};
// Fills the paths from the library settings; false while those are not open
// (the cache is then not built). Installed by the application core.
using TLibraryModulePathsProc = bool (*)(TLibraryModulePaths& paths);
extern TLibraryModulePathsProc gLibraryModulePathsHook;

// Builds the cache unless it exists (or the library settings are not open).
void BuildDataTypeCache();
// Adds a newly installed module at the front (building the cache first).
void AddDataType(const std::string& moduleFilePath);
// Frees the cache; the next user builds it again.
void ClearDataTypeCache();
bool DataTypeCacheBuilt();

// The cache's lists (nil until built); owned by the cache.
TObjectArray* GetDataTypeDictionaries();
// Abbreviations whose key-14 value is present and not "la".
TUStrArray* GetDataTypeListA();
// Abbreviations whose key-13 value is true.
TUStrArray* GetDataTypeListB();
// Icon file paths and abbreviations by library position (empty elsewhere).
TUStrArray* GetModuleIconPaths();
TUStrArray* GetModuleIconNames();
// The full title of a module by its abbreviation; false when unknown.
bool GetModuleTitle(const std::u16string& abbreviation, std::u16string& title);

// The icon file of the module at a library position, or of another position
// whose icon name is the module's; nil without one. The caller frees it.
TFile* FindModuleIconFile(int32_t position, const std::u16string& moduleName);
// The same for a module of a kind found by its (MacRoman) name in the kind's
// library name list; tools count after the texts.
TFile* FindModuleIconFileByName(int16_t moduleType, const std::string& moduleName);
