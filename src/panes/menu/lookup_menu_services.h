#pragma once
// The lookup menus' submenus that the pane layer fills: the named search-all
// sets and the current pane's module commands.

void InstallLookupMenuServices();
void RemoveLookupMenuServices();
