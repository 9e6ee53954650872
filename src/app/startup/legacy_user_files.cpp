// Files of older versions listed without their extensions get them at
// start-up, in the program's own library files and lists, so that what the
// lists hold in memory and what a later save writes agree with the disk.

#include "app/startup/startup_steps.h"
#include "app/wiring/library_lists.h"
#include "app/wiring/program_settings_lists.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "settings/appearance/installed_modules.h"
#include "settings/lists/search_ranges.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"

void AddUserFileExtensions(const std::function<bool()>& ask) {
  if (gSupportFolderPath.empty()) return;
  const std::pair<int32_t, const char*> lists[] = {{kLibraryUserNotes, ".qvn4"}, {kLibraryUserTools, ".qvn7"}};
  for (const auto& [kind, extension] : lists) {
    TLibrarySettingsFile* file = KindLibraryFile(kind);
    if (file == nullptr) {
      WriteDebugLog(std::string("AddUserFileExtensions: no library file for ") + extension);
      continue;
    }
    const int32_t renamed = RenameLegacyLibraryFiles(*file, extension, gSupportFolderPath, ask);
    if (!file->Save()) WriteDebugLog(std::string("AddUserFileExtensions: list not saved for ") + extension);
    if (renamed > 0) RereadProgramLibraryList(kind);
  }
}

void AddWorkspaceExtensions() {
  TProgramSettingsLists& lists = ProgramSettingsLists();
  if (gDataFolderPath.empty() || lists.favoritesFile == nullptr) return;
  if (RenameLegacyWorkspaceFiles(*lists.favoritesFile, gDataFolderPath) == 0) return;
  // The favourites in memory follow the new names.
  TUStrArray* names = nullptr;
  TUStrArray* paths = nullptr;
  TFolderArray* folders = nullptr;
  lists.favoritesFile->LoadFavorites(names, paths, folders);
  if (lists.favoriteFolders != nullptr) lists.favoriteFolders->FreeAll();
  lists.favoriteNames.reset(names);
  lists.favoritePaths.reset(paths);
  lists.favoriteFolders.reset(folders);
}

void AddLegacyModuleExtensions() {
  if (gDataFolderPath.empty()) return;
  for (int32_t kind : {kLibraryTexts, kLibraryTools, kLibraryParallels}) {
    TLibrarySettingsFile* file = KindLibraryFile(kind);
    if (file == nullptr) continue;
    const int32_t renamed = RenameLegacyLibraryFiles(*file, ".qvn2", gDataFolderPath, nullptr);
    file->Save();
    // The kind's lists are read again so its modules open under the new names.
    if (renamed > 0) RereadProgramLibraryList(kind);
  }
}
