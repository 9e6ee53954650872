#pragma once
// The highlight styles of the application's menus: the Highlighting menu
// lists the current highlight file's styles, choosing one makes it current,
// and Highlight Selection / Remove Highlight act on the front pane.

void InstallHiliteMenuServices();
void RemoveHiliteMenuServices();
