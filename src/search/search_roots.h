#pragma once
// The roots modules the word look-up reads for "+" words: the program's shared
// Greek and Hebrew roots, opened on first need and kept with the other
// companion modules.

// Sets gSearchServiceHooks.rootsModule; the program calls it at start-up.
void InstallSearchRootsProvider();
void RemoveSearchRootsProvider();
