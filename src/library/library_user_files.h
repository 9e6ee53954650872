#pragma once
// Bringing user files and modules into the Library: the file dialog that adds
// them, the favourite workspaces, and telling every Library window (or a
// hidden one) where a newly added file's entry goes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TOrganizeDoc;
struct TToolCategories;

// Library kinds of an added file: 1 text, 2-6 tools by document class, 7
// parallel, 8 map, 9 user tool, 10 user notes, 11 favourite workspace, 12 a
// file of kind 0; 0 places nothing.
inline constexpr int16_t kAddedText = 1;
inline constexpr int16_t kAddedParallel = 7;
inline constexpr int16_t kAddedMap = 8;
inline constexpr int16_t kAddedUserTool = 9;
inline constexpr int16_t kAddedUserNotes = 10;
inline constexpr int16_t kAddedWorkspace = 11;
inline constexpr int16_t kAddedOther = 12;

// At most this many user-notes files are registered.
inline constexpr int32_t kMaxUserNotesFiles = 100;
inline constexpr int16_t kAddFilesAlertList = 7500;
inline constexpr int16_t kTooManyNotesFilesAlert = 89;
inline constexpr int16_t kTooManyNotesFilesDetail = 90;
inline constexpr int16_t kCannotAddAlertList = 7008;
inline constexpr int16_t kCannotAddAlert = 22;
inline constexpr int16_t kCannotAddDetail = 43;

// docClassOf answers the document class a tool's version record holds
// (false when the name has none); nil: the program's tool records.
using TDocClassLookup = std::function<bool(const std::u16string& name, int16_t& docClass)>;
int16_t GetUserFileLibraryKind(int32_t fileKind, int32_t moduleType, const std::u16string& name,
                               const TDocClassLookup& docClassOf = nullptr);

// The category folder name index (1..22) of a tool of library kind 2-6.
int32_t ToolCategoryOf(int16_t libraryKind, const std::string& name, const TToolCategories& categories,
                       int32_t& folderNameIndex);

// Every open Library window places (or with remove takes away) the entry of
// the added file; while a hidden library exists only it does; with no Library
// a hidden one is made for the call.
void AddModuleToLibraryWindows(int32_t fileKind, int32_t moduleType, bool remove, const std::u16string& name);

// What adding files calls; the program's own come from
// ProgramAddUserFilesServices, tests give their own.
struct TAddUserFilesServices {
  // The open dialog for several files: false when cancelled.
  std::function<bool(std::vector<std::u16string>& chosen)> askForFiles;
  // Installs a module or user tool file (file kind 12, 31 or 17); false on an
  // error (reported by the step itself); docClass of an installed module.
  std::function<bool(const std::u16string& path, int32_t fileKind, int32_t& docClass)> openModuleFile;
  std::function<int32_t()> notesFileCount;
  // Adds and opens a notes file; false on an error.
  std::function<bool(const std::u16string& path)> addNotesFile;
  // The atlas takes a map list file; false when it cannot; mapName of the
  // map it added. Nil: no atlas.
  std::function<bool(const std::u16string& path, std::u16string& mapName)> loadMapList;
  std::function<void(int16_t list, int16_t index, int16_t detail, const std::u16string& insert)> alert;
  std::function<void()> clearDataTypeCache;
};
TAddUserFilesServices ProgramAddUserFilesServices();

// The add-files dialog for the Library window (or nil): each chosen file is
// installed, stopping at the first error; after one file without error the
// dialog opens again. Answers how many files were added.
int32_t AddUserFilesToLibrary(TOrganizeDoc* library, const TAddUserFilesServices& services);
int32_t AddUserFilesToLibrary(TOrganizeDoc* library);

// A saved workspace among the favourites: a favourite of that name (ignoring
// case and diacritics) takes the new path, another name is appended. The
// lists are written and the Library windows told.
void AddWorkspaceFavorite(const std::u16string& path);
