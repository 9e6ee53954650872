#pragma once
// From a module name to its open file: the installed-module lists and library
// records say where each module lies; a module that moved into a bundle folder
// of its own is found there and its record updated; failing that the user may
// locate it. The application core installs where the lists and folders are.

#include <cstdint>
#include <string>

class TFile;
class TLibrarySettingsFile;
class TSortedStringArray;

// What the module files of one kind need: the installed names, their library
// records, the folder stored paths resolve against and the root that new
// paths begin with (stored paths start with the root folder's own name).
struct TModuleFilePlaces {
  const TSortedStringArray* names = nullptr;
  TLibrarySettingsFile* library = nullptr;
  const TFile* base = nullptr;
  const TFile* root = nullptr;
};
// Fills the places of a kind; false when the kind has none.
using TModuleFilePlacesProc = bool (*)(int16_t kind, TModuleFilePlaces& places);
void SetModuleFilePlacesProc(TModuleFilePlacesProc proc);

// The locate dialog: the user picks the file of the required name; true with
// the picked file (the caller owns it), false when cancelled.
struct TLocateModuleRequest {
  std::u16string requiredName;
  int16_t fileGroup = 0;
  int16_t secondGroup = 0;
  int16_t dialogKind = 7;
  int16_t textIndex = 59;
  int16_t secondTextIndex = 3;
};
using TLocateModuleProc = bool (*)(const TLocateModuleRequest& request, TFile*& picked);
void SetLocateModuleProc(TLocateModuleProc proc);

// The stored path of an installed module; notFound when the name is not
// installed or its record or path is missing.
void GetModuleFolderPath(int16_t kind, const std::string& name, int32_t& index, bool& notFound,
                         std::u16string& path);

// Opens the module's file read-only from its stored path (bundle search and
// locate dialog for texts, tools and parallels; the dialog alone for user
// tools and notes). error is set, with file nil, when no file could be had.
bool LocateModuleFileOK(int16_t kind, const std::u16string& name, const std::u16string& path,
                        bool& error, TFile*& file, bool noDialog, int32_t index);

// Points library entry index of the kind at the file (stored in the
// library's own form, from the root folder's name on) and saves the list;
// stored is the path written. error when the kind has no places or the file
// lies outside its root.
void StoreModuleFilePath(int16_t kind, const TFile* file, int32_t index, std::u16string& stored, bool& error);

// The path the library stores for a new module file of the kind (its own
// form, from the root folder's name on), the form LocateModuleFileOK opens.
// False when the kind has no places or the file lies outside its root.
bool LibraryPathOfModuleFile(int16_t kind, const TFile* file, std::u16string& stored);
// The root folder new module files of the kind must lie under for the library
// to register them; empty when the kind has no places.
std::u16string LibraryRootFolderPath(int16_t kind);

// A stored library path in the file system's form ("\" becomes "/").
std::u16string StoredToNativePath(const std::u16string& path);
