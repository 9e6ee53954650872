// The tree read from the running program's own lists: a notes file made
// through the program's notes library, a stack in the user-files folder, the
// program's recent modules and bookmarks all reach their sections.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/app_core.h"
#include "app/wiring/library_lists.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "foundation/typed_arrays.h"
#include "framework/services/recent_modules.h"
#include "framework/target/interface_language.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_tree_dump.h"
#include "modules/entry/module_entry.h"
#include "panes/bookmarks/bookmarks.h"
#include "panes/notes/notes_pane_links.h"
#include "platform/data/dictionary.h"
#include "platform/files/file_types.h"
#include "platform/text/string_lists.h"
#include "settings/appearance/installed_modules.h"
#include "settings/lists/recent_modules.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

class LibraryProgramSourcesTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    if (!IsMainThread()) RegisterThreadName("Main Thread");
    fSavedFolders = gDataFolders;
    fSavedPrefs = gPreferencesFolderPath;
    fRoot = fs::path(fTemp.Path());
    fs::create_directories(fRoot / "Quorvandel Files");
    gDataFolders.fUserFiles = (fRoot / "Quorvandel Files").string();
    gDataFolders.fUserFilesCopy = gDataFolders.fUserFiles;
    fs::create_directories(fRoot / "Preferences");
    gPreferencesFolderPath = (fRoot / "Preferences").string() + "/";
    fStartedTypes = GetModuleNameListOfKind(kLibraryUserNotes) == nullptr;
    if (fStartedTypes) FileTypesStartUp();
    InstallNotesLibraryHooks();
    bool error = false;
    LoadProgramLibraryLists(error);
    ASSERT_TRUE(ProgramLibraryListsLoaded());
    fSavedRecent = gRecentModules;
    fSavedBookmarks = gBookmarks;
    gRecentModules = &fRecent;
    gBookmarks = &fBookmarks;
  }
  void TearDown() override {
    gRecentModules = fSavedRecent;
    gBookmarks = fSavedBookmarks;
    fRecent.FreeAll();
    fBookmarks.FreeAll();
    ReleaseProgramLibraryLists();
    gNotesLibraryHooks = TNotesLibraryHooks{};
    if (fStartedTypes) FileTypesShutDown();
    gPreferencesFolderPath = fSavedPrefs;
    gDataFolders = fSavedFolders;
    ShippedStringListsTest::TearDown();
  }

  TTempPathOverride fTemp;
  fs::path fRoot;
  TDataFolderSet fSavedFolders;
  std::string fSavedPrefs;
  bool fStartedTypes = false;
  TRecentModulesArray fRecent;
  TObjectArray fBookmarks;
  TRecentModulesArray* fSavedRecent = nullptr;
  TObjectArray* fSavedBookmarks = nullptr;
};

}  // namespace

TEST_F(LibraryProgramSourcesTest, TheProgramsListsReachTheirSections) {
  ASSERT_TRUE(CreateUserNotesFile(u"Journal", nullptr));
  // The stacks folder is the user-files folder's own (list 10451, item 47).
  std::u16string stacksName;
  GetListString(10451, 47, stacksName);
  ASSERT_FALSE(stacksName.empty());
  const fs::path stacks = fRoot / "Quorvandel Files" / UStrToAnsi(stacksName);
  fs::create_directories(stacks / "Lent");
  std::ofstream(stacks / "Lent" / "Week 1.astack") << "x";
  auto* recent = new TRecentModulesRec();
  recent->moduleKind = 5;
  recent->moduleName = "Journal";
  fRecent.Add(recent);
  TDictionary* mark = nullptr;
  NewDictionary(mark);
  SetDictionaryString(mark, kBookmarkModuleNameKey, "Journal");
  SetDictionaryLongInt(mark, kBookmarkIndexKey, 3);
  SetDictionaryUnicodeString(mark, kBookmarkTextSnippetKey, u"Ash Wednesday");
  fBookmarks.Add(mark);

  TLibraryTree tree;
  tree.FollowProgramSources();
  tree.ReloadLibrary(0);
  EXPECT_EQ(DumpLibrarySection(tree, kRecentSection), "+ 1/0 Recently Used\n  - 1/0 Journal\n");
  const std::string user = DumpLibrarySection(tree, kUserFilesSection);
  EXPECT_NE(user.find("  > 6/2 My Notes Files [fixed]\n    - 6/2 Journal\n"), std::string::npos) << user;
  EXPECT_NE(user.find("    > 6/3 Lent\n      - 6/3 Week 1\n"), std::string::npos) << user;
  EXPECT_NE(user.find("    - 6/7 Journal | Ash Wednesday {TBookmarkDefaultRec}\n"), std::string::npos) << user;
  // The sections follow the program's lists at the next reload.
  ASSERT_TRUE(CreateUserNotesFile(u"Diary", nullptr));
  tree.ReloadLibrary(kUserFilesSection);
  EXPECT_EQ(GetSectionNode(kUserFilesSection, kUserNotesSubKind, &tree)->Count(), 2);
}
