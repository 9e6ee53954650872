#include "library/library_hidden.h"

#include "library/library_window.h"
#include "settings/files/pref_file.h"

TOrganizeDoc* gHiddenLibraryDoc = nullptr;
bool gHiddenLibraryActive = false;
TLibraryHiddenHooks gLibraryHiddenHooks;

namespace {

// Each file's saving-suspended flag from before the hidden library.
std::array<bool, kHiddenLibraryFileCount> gSavedSuspended{};

}  // namespace

void CreateHiddenLibrary(const THiddenLibraryFiles& files) {
  if (gHiddenLibraryDoc != nullptr) return;
  gHiddenLibraryDoc = new TOrganizeDoc(nullptr, false);
  gHiddenLibraryActive = true;
  for (TNewSettingsFile* file : files)
    if (file != nullptr) file->ReloadIfChanged();
  for (int i = 0; i < kHiddenLibraryFileCount; ++i) {
    gSavedSuspended[i] = files[i] != nullptr && files[i]->IsSaveSuspended();
    if (files[i] != nullptr) files[i]->SetSaveSuspended(true);
  }
}

void ReleaseHiddenLibrary(const THiddenLibraryFiles& files) {
  if (gHiddenLibraryDoc == nullptr) return;
  for (int i = 0; i < kHiddenLibraryFileCount; ++i) {
    if (files[i] != nullptr) files[i]->SetSaveSuspended(gSavedSuspended[i]);
    gSavedSuspended[i] = false;
  }
  for (TNewSettingsFile* file : files)
    if (file != nullptr) file->Save();
  gHiddenLibraryActive = false;
  TOrganizeDoc* doc = gHiddenLibraryDoc;
  gHiddenLibraryDoc = nullptr;
  // A window-less document has nothing to ask the user: it is freed.
  delete doc;
}
