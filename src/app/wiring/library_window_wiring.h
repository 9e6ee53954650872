#pragma once
// The Library window answers the program's requests for it: the toolbar's
// Library button, a session that had it open, and the library cache's fill,
// which reads the module rows of its sections.

void InstallLibraryWindowHooks();
