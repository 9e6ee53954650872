#pragma once
// The Library's removal of rows reaches the desktop's Trash and the module
// files through here.

void InstallLibraryRemovalHooks();
