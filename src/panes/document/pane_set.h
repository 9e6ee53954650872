#pragma once
// What the pane set asks of the layers above it.

#include <cstdint>
#include <string>

// The name of entry `index` (1-based) of a library list (1 text, 2 tool,
// 4 user tool, 5 user notes); false outside the list. The application core
// installs it; nil knows no entry.
using TPaneLibraryNameHook = bool (*)(int16_t listKind, int32_t index, std::string& name);
extern TPaneLibraryNameHook gPaneLibraryNameHook;
class TProtoVersion;

// The text a syntax-tree pane shows: the text named by the header of file
// `index` of the syntax modules (kind 26) in the companion folder, opened
// with the flags. The syntax-tree part installs it; nil opens nothing.
using TSyntaxPaneModuleHook = TProtoVersion* (*)(int32_t index, int32_t openFlags);
extern TSyntaxPaneModuleHook gSyntaxPaneModuleHook;

// The name of a library-list entry through the hook, else from the kind's
// module-name list; false outside the list.
bool GetPaneLibraryName(int16_t listKind, int32_t index, std::string& name);
