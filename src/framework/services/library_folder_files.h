#pragma once
// A library's arrangement in its settings file: the folder records read from
// and written back to the file (the file is replaced through a temporary file
// in its folder), and the library operations that change it and then have the
// in-memory lists rebuilt. A file whose records cannot be read is left exactly
// as it is and the user is told.

#include <cstdint>
#include <string>

#include "settings/appearance/installed_modules.h"

class TFolderArray;
class TLongIntArray;
class TNewSettingsFile;

// Module kinds of the libraries (kLibraryTexts ...) are the settings
// layer's library kinds.
// The module kind of a library item kind sent by the library window (1 texts,
// 9 user tools, 10 user notes, any other the tools); 0 for 16 and 17, which
// are not handled here.
int16_t LibraryKindOfItemKind(int16_t itemKind);

// Reads the entry count and the array of entry records into entries (which is
// emptied first). False, entries empty, when either is missing, they disagree,
// or an element is no entry record.
bool ReadLibraryFolderRecords(TNewSettingsFile& file, TFolderArray& entries);
// Stores the entries and their count and saves the file. False when the file
// could not be written (the old file then keeps its content).
bool WriteLibraryFolderRecords(TNewSettingsFile& file, const TFolderArray& entries);

// Alert (list 7500) shown for a library file that cannot be read or written,
// with the file's name as insert.
inline constexpr int16_t kLibraryFileAlertList = 7500;
inline constexpr int16_t kLibraryFileUnreadableIndex = 117;
inline constexpr int16_t kLibraryFileUnreadableDetail = 118;
inline constexpr int16_t kLibraryFileUnwritableIndex = 121;
inline constexpr int16_t kLibraryFileUnwritableDetail = 122;

// The operations on one file; false, file untouched, when its records cannot
// be read or the change is refused (positions outside the library, the folder
// into itself); the user is told when the file could not be read or written.
bool AddLibraryFolderToFile(TNewSettingsFile& file, const std::u16string& name,
                            const std::u16string& path);
bool MoveLibraryEntriesInFile(TNewSettingsFile& file, const TLongIntArray& positions,
                              int32_t reference, const std::u16string& path);

// The settings file of a library's module kind (nil when it is not open), and
// the rebuilding of that library's in-memory lists; installed by the library
// lists' owner.
using TLibraryFileProc = TNewSettingsFile* (*)(int16_t moduleKind);
using TRebuildLibraryListsProc = void (*)(int16_t moduleKind);
extern TLibraryFileProc gLibraryFileHook;
extern TRebuildLibraryListsProc gRebuildLibraryListsHook;

void RebuildLibraryLists(int16_t moduleKind);
// A folder named name ("-": a divider) at the end of the folder of the path.
void AddLibraryFolder(int16_t itemKind, const std::string& nameMac, const std::string& pathMac);
void MoveLibraryEntries(const TLongIntArray& positions, int16_t itemKind, int32_t reference,
                        const std::string& pathMac, bool& ok);
