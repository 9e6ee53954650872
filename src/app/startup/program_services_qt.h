#pragma once
// The toolkit's share of the program's start-up: what the desktop layer,
// the toolbar and the document layer install before the application object
// starts, and the desktop services that start once it exists.

// Before the application object's Init.
void InstallProgramToolkitHooks();
void RemoveProgramToolkitHooks();
// Installs the desktop services as the program services of start-up.
void InstallProgramQtServices();
