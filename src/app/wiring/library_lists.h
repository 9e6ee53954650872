#pragma once
// The installed-module lists of the five module kinds (texts, tools,
// parallels, user tools, user notes), read from their library settings files
// by the main start-up step and kept to the end of the program, and the lists
// of open modules. The modules layer reads them through its hooks.

#include <cstdint>

class TLibrarySettingsFile;
class TDisplaySettingsFile;

// Reads the lists of every kind; error when a library file cannot be read
// (its lists stay empty, the others are still made).
void LoadProgramLibraryLists(bool& error);
// Frees the lists and the open modules; the hooks answer nothing after.
void ReleaseProgramLibraryLists();
bool ProgramLibraryListsLoaded();
// Reads one kind's names, entries and identity records again from its
// library file (after the library was rearranged there) and refreshes the
// kind's titles.
void RereadProgramLibraryList(int32_t kind);

// The library and display settings files of a kind (1..5); nil before the
// lists were loaded or for another kind.
TLibrarySettingsFile* KindLibraryFile(int32_t kind);
TDisplaySettingsFile* KindDisplayFile(int32_t kind);
