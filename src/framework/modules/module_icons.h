#pragma once
// Module kinds and their library lists, corpus names, and the pictures that
// stand for modules (their own icon file, a picture shipped with the program,
// or the stock icon of their type).

#include <cstdint>
#include <string>

class TFile;
class TQuorvaPic;
class TSortedStringArray;
class TVInfoArray;

// Library lists by module kind.
constexpr int32_t kTextModuleKind = 1;
constexpr int32_t kToolModuleKind = 2;
constexpr int32_t kParallelModuleKind = 3;
constexpr int32_t kUserToolModuleKind = 4;
constexpr int32_t kNotesModuleKind = 5;

// The icon set of the stock module icons.
constexpr int16_t kModuleIconSet = 22;

// The sorted name list of kind 1 to 5 (nil for any other kind): the list set
// here, else the file layer's list of that kind (GetModuleNameListOfKind),
// so that both read one registry. A list set here stays its setter's.
TSortedStringArray* GetModuleNameList(int32_t kind);
void SetModuleNameList(int32_t kind, TSortedStringArray* list);
// The version-information list of kind 1 to 4 (nil for others), likewise.
TVInfoArray* GetVersionInfoList(int32_t kind);
void SetVersionInfoList(int32_t kind, TVInfoArray* list);

// "BibleCorpus" ... "MormonCorpus" for codes 0 to 24, else "UnspecifiedCorpus".
void GetCorpusName(int64_t code, std::string& name);

// The stock icon of a module type and sub kind; false when it has none.
bool GetStockModuleIcon(int16_t moduleType, int16_t subKind, const std::string& moduleName,
                        int16_t& iconId, bool& nightModeInverting);

// The picture cache's key of a module's own picture. The parts are kept apart
// so that type 1, sub kind 12 and type 11, sub kind 2 never share a key.
std::string ModuleIconKey(int16_t moduleType, int16_t subKind, const std::string& moduleName);

// The folder of pictures named after modules, inside the program's resources
// (its name is string 28 of list 10453).
constexpr int16_t kModulePicturesFolderIndex = 28;
// The shipped picture file named after a module ("<name>.png" in that folder);
// false, without a file, when the folder is unnamed or the module name is no
// plain item name (a "/", "..", an empty name). The caller frees the file.
bool ShippedModulePictureFile(const std::string& moduleName, TFile*& file);
