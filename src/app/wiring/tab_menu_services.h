#pragma once
// The Window menu's Tabs submenu: the next and previous tab and zone, moving
// a tab or a zone to a window of its own, and showing only the current zone.

void InstallTabMenuServices();
void RemoveTabMenuServices();
