#pragma once
// The hidden library: a library document without a window that the module
// installer and the online-access dialog keep while they install modules.
// Meanwhile the six library settings files do not save, so the installer's
// changes and the library's own reach the disk once, at the release.

#include <array>

class TNewSettingsFile;
class TOrganizeDoc;

inline constexpr int kHiddenLibraryFileCount = 6;
// Text display, text library, tool display, tool library, parallel display,
// parallel library: the order they are reloaded, suspended and saved in.
using THiddenLibraryFiles = std::array<TNewSettingsFile*, kHiddenLibraryFileCount>;

extern TOrganizeDoc* gHiddenLibraryDoc;
extern bool gHiddenLibraryActive;

// A second call while a hidden library exists keeps the first one and the
// flags it saved. Files may be nil.
void CreateHiddenLibrary(const THiddenLibraryFiles& files);
void ReleaseHiddenLibrary(const THiddenLibraryFiles& files);

// Where the module installer and the online-access dialog call the pair
// around installing modules; the program's start-up fills it.
struct TLibraryHiddenHooks {
  void (*create)() = nullptr;
  void (*release)() = nullptr;
};
extern TLibraryHiddenHooks gLibraryHiddenHooks;
