// Where the running program's Library sections are written: the library
// files the start-up step opened, the favourite workspaces, user groups and
// bookmarks the program keeps. Each list is read again after its write so
// every other part of the program sees the new order.

#include "app/wiring/library_lists.h"
#include "app/wiring/program_settings_lists.h"
#include "foundation/debug_log.h"
#include "framework/application/application.h"
#include "framework/services/module_titles.h"
#include "library/library_window.h"
#include "library/library_write_back.h"
#include "panes/bookmarks/bookmarks.h"
#include "settings/appearance/installed_modules.h"
#include "settings/lists/search_ranges.h"
#include "settings/lists/user_groups.h"
#include "settings/records/library_lists.h"

namespace {

void BookmarksWrittenByLibrary() {
  const bool reopening = gReopeningSessionHook != nullptr && gReopeningSessionHook();
  BookmarksRewritten(!reopening);
}

}  // namespace

TLibraryWriteTargets ProgramLibraryWriteTargets() {
  TLibraryWriteTargets targets;
  targets.textLibrary = KindLibraryFile(kLibraryTexts);
  targets.toolLibrary = KindLibraryFile(kLibraryTools);
  targets.parallelLibrary = KindLibraryFile(kLibraryParallels);
  targets.userToolLibrary = KindLibraryFile(kLibraryUserTools);
  targets.userNotesLibrary = KindLibraryFile(kLibraryUserNotes);
  targets.rereadKind = &RereadProgramLibraryList;
  TProgramSettingsLists& lists = ProgramSettingsLists();
  targets.favoritesFile = lists.favoritesFile.get();
  targets.favoriteNames = lists.favoriteNames.get();
  targets.favoritePaths = lists.favoritePaths.get();
  targets.favoriteFolders = lists.favoriteFolders.get();
  targets.userGroupsFile = lists.userGroupsFile.get();
  targets.rereadGroups = &ReloadProgramUserGroups;
  if (gBookmarks != nullptr && BookmarksFilePath(targets.bookmarksPath)) {
    targets.bookmarks = &gBookmarks;
    targets.bookmarksWritten = &BookmarksWrittenByLibrary;
  }
  // The atlas's map list is not given to the Library tree yet, so its maps
  // folder is empty here: writing it would empty the stored list.
  targets.now = &GetAbsoluteTime;
  return targets;
}

void TOrganizeDoc::SaveChangedSections() {
  if (fTree == nullptr) return;
  WriteLibrarySections(*fTree, ProgramLibraryWriteTargets());
  if (TApplication* app = TheApplication()) app->ClearDynamicMenus();
}

void TOrganizeTree::WriteChangedSections() {
  if (fDoc != nullptr) fDoc->SaveChangedSections();
}
