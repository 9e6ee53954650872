#pragma once
// What the pane set asks of the layers above it.

#include <cstdint>
#include <string>

// The name of entry `index` (1-based) of a library list (1 text, 2 tool,
// 4 user tool, 5 user notes); false outside the list. The application core
// installs it; nil knows no entry.
using TPaneLibraryNameHook = bool (*)(int16_t listKind, int32_t index, std::string& name);
extern TPaneLibraryNameHook gPaneLibraryNameHook;
// The name of a library-list entry through the hook, else from the kind's
// module-name list; false outside the list.
bool GetPaneLibraryName(int16_t listKind, int32_t index, std::string& name);
