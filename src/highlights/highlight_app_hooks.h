#pragma once
// What the highlighting layer asks of the application: the current pen, the
// safe-mode choice of fresh highlights, the dialog that finds a missing
// highlight file, and where a decoded context-menu choice goes.

void InstallHighlightAppHooks();
void RemoveHighlightAppHooks();
