#pragma once
// The recent-modules menus (1114, 1115 and the zone popup): an entry opens
// its module by kind; the last item empties the list.

#include <cstdint>
#include <string>

// Item index of a menu of count items: index count - 1 or more clears the
// list, stores it, refreshes the library lists and empties the search-in
// menus so that they are rebuilt; an earlier index opens that entry.
void OpenRecentModule(int32_t index, int32_t count);

// Opens a module by its recent-list kind (1 text in a search window, 2 tool,
// 3 parallel, 4 map module, 5 user notes); the library layer installs it.
extern void (*gOpenRecentModuleProc)(int16_t kind, const std::string& macName);
