// A favourite workspace opened from its stored file: the path resolved
// against the modules folder (never out of it), a missing file asked for and
// the favourite moved to where the user found it, the stored list written
// back; and the order of the loaded notes files after the start-up walk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/core/app_core.h"
#include "app/wiring/program_settings_lists.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/proto_module.h"
#include "library/library_opening.h"
#include "modules/tools/loaded_modules.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/services/alerts.h"
#include "settings/lists/search_ranges.h"
#include "settings/records/folder_rec.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

TEST(StoredWorkspacePath, RelativePathsStayInTheModulesFolder) {
  struct TCase {
    const char16_t* stored;
    bool resolves;
    const char16_t* full;
  };
  const TCase cases[] = {
      {u"Workspaces\\Word Study.quorva", true, u"/data/Q/Workspaces/Word Study.quorva"},
      {u"Workspaces/Word Study.quorva", true, u"/data/Q/Workspaces/Word Study.quorva"},
      {u"Lent.quorva", true, u"/data/Q/Lent.quorva"},
      {u"/home/me/Lent.quorva", true, u"/home/me/Lent.quorva"},  // a full path stands for itself
      {u"..\\..\\etc\\Lent.quorva", false, u""},
      {u"Workspaces/../../Lent.quorva", false, u""},
      {u"..", false, u""},
      {u"", false, u""},
      {u"..Lent/Lent.quorva", true, u"/data/Q/..Lent/Lent.quorva"},  // only a whole ".." part leaves
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.stored));
    std::u16string full = u"stale";
    EXPECT_EQ(FavoriteWorkspaceFullPath(c.stored, "/data/Q/", full), c.resolves);
    EXPECT_EQ(full, c.full);
  }
  std::u16string full;
  EXPECT_TRUE(FavoriteWorkspaceFullPath(u"Lent.quorva", "/data/Q", full));
  EXPECT_EQ(full, u"/data/Q/Lent.quorva");

  // Stored back: relative inside the folder, whole outside it.
  EXPECT_EQ(FavoriteWorkspaceStoredPath(u"/data/Q/Moved/Lent.quorva", "/data/Q/"), u"Moved/Lent.quorva");
  EXPECT_EQ(FavoriteWorkspaceStoredPath(u"/data/QX/Lent.quorva", "/data/Q/"), u"/data/QX/Lent.quorva");
  EXPECT_EQ(FavoriteWorkspaceStoredPath(u"/home/me/Lent.quorva", "/data/Q/"), u"/home/me/Lent.quorva");
}

// The program's favourites, loaded from a preferences folder of the test's
// own; the modules folder beside it. The user's answer to the locate dialog
// and the session reader are stand-ins that record what they were given.
class StoredWorkspaceTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    sLocateAsked.clear();
    sReopened.clear();
    sLocateAnswer.clear();
    sReopenAnswer = true;
    fRoot = fs::path(fTemp.Path());
    fSavedData = gDataFolderPath;
    gDataFolderPath = (fRoot / "Quorvandel").string() + "/";
    fs::create_directories(fRoot / "Quorvandel" / "Workspaces");
    fs::create_directories(fRoot / "Preferences");
    fPrefs = FolderObjectOfPath(AnsiToUStr((fRoot / "Preferences").string() + "/"));
    bool error = false;
    LoadProgramSettingsLists(fPrefs, error);
    TProgramSettingsLists& lists = ProgramSettingsLists();
    ASSERT_TRUE(lists.favoritesFile && lists.favoriteNames && lists.favoritePaths && lists.favoriteFolders);
    fSteps.locate = &Locate;
    fSteps.reopen = &Reopen;
  }
  void TearDown() override {
    ReleaseProgramSettingsLists();
    DisposeTFile(fPrefs);
    gDataFolderPath = fSavedData;
    ShippedStringListsTest::TearDown();
  }
  void Favorite(const std::u16string& name, const std::u16string& path) {
    TProgramSettingsLists& lists = ProgramSettingsLists();
    lists.favoriteNames->Add(name);
    lists.favoritePaths->Add(path);
    auto* folder = new TFolderRec();
    folder->name = name;
    lists.favoriteFolders->Add(folder);
    lists.favoritesFile->SaveFavorites(*lists.favoriteNames, *lists.favoritePaths, *lists.favoriteFolders);
  }
  std::u16string Made(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "session";
    return AnsiToUStr(file.string());
  }
  // The favourites as the file on disk holds them now.
  std::vector<std::pair<std::u16string, std::u16string>> StoredFavorites() {
    TWorkspaceFavsFile file(fPrefs);
    TUStrArray* names = nullptr;
    TUStrArray* paths = nullptr;
    TFolderArray* folders = nullptr;
    file.LoadFavorites(names, paths, folders);
    std::vector<std::pair<std::u16string, std::u16string>> stored;
    for (int32_t n = 1; names != nullptr && n <= names->Count(); ++n) stored.emplace_back(names->Get(n), paths->Get(n));
    delete names;
    delete paths;
    if (folders != nullptr) folders->FreeAll();
    delete folders;
    return stored;
  }
  static bool Locate(const std::u16string& name, TFile*& file) {
    sLocateAsked.push_back(name);
    int16_t err = 0;
    return !sLocateAnswer.empty() && GetFileFromFullPathOK(sLocateAnswer, err, file);
  }
  static bool Reopen(TFile* file) {
    sReopened.push_back(TFileFullPath(file));
    return sReopenAnswer;
  }

  static inline std::vector<std::u16string> sLocateAsked;
  static inline std::vector<std::u16string> sReopened;
  static inline std::u16string sLocateAnswer;
  static inline bool sReopenAnswer = true;
  TTempPathOverride fTemp;
  fs::path fRoot;
  std::string fSavedData;
  TFile* fPrefs = nullptr;
  TStoredWorkspaceSteps fSteps;
};

TEST_F(StoredWorkspaceTest, AStoredFileOpensByItsNameWithoutAsking) {
  const std::u16string file = Made(fRoot / "Quorvandel" / "Workspaces" / "Word Study.quorva");
  Favorite(u"Advent", u"Workspaces/Advent.quorva");
  Favorite(u"Word Study", u"Workspaces\\Word Study.quorva");

  EXPECT_TRUE(OpenStoredWorkspaceFile(u"word study", fSteps));
  EXPECT_EQ(sReopened, std::vector<std::u16string>{file});
  EXPECT_TRUE(sLocateAsked.empty());

  // A file that will not read reports so.
  sReopenAnswer = false;
  EXPECT_FALSE(OpenStoredWorkspaceFile(u"Word Study", fSteps));
  EXPECT_EQ(sReopened.size(), 2u);

  // A name that is no favourite opens nothing and asks nothing.
  EXPECT_FALSE(OpenStoredWorkspaceFile(u"English Study", fSteps));
  EXPECT_EQ(sReopened.size(), 2u);
  EXPECT_TRUE(sLocateAsked.empty());
}

TEST_F(StoredWorkspaceTest, AMissingFileIsAskedForAndTheFavouriteFollowsIt) {
  Favorite(u"Lent", u"Workspaces/Lent.quorva");
  Favorite(u"Easter", u"");
  struct TCase {
    const char16_t* name;
    fs::path found;
    const char16_t* stored;
  };
  const TCase cases[] = {
      // Found inside the modules folder: stored relative to it.
      {u"Lent", fRoot / "Quorvandel" / "Moved" / "lent.quorva", u"Moved/lent.quorva"},
      // An empty stored path asks as well; found elsewhere: stored whole.
      {u"Easter", fRoot / "Elsewhere" / "Easter.quorva", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.name));
    sLocateAsked.clear();
    sReopened.clear();
    sLocateAnswer = Made(c.found);
    EXPECT_TRUE(OpenStoredWorkspaceFile(c.name, fSteps));
    EXPECT_EQ(sLocateAsked, std::vector<std::u16string>{c.name});
    EXPECT_EQ(sReopened, std::vector<std::u16string>{sLocateAnswer});
  }
  const auto stored = StoredFavorites();
  ASSERT_EQ(stored.size(), 2u);
  // The located file's own name replaces the favourite's.
  EXPECT_EQ(stored[0], std::make_pair(std::u16string(u"lent"), std::u16string(u"Moved/lent.quorva")));
  EXPECT_EQ(stored[1], std::make_pair(std::u16string(u"Easter"), sLocateAnswer));
  EXPECT_EQ(ProgramSettingsLists().favoriteFolders->GetFolderRec(1)->name, u"lent");

  // Found where it now is, the next open asks nothing.
  sLocateAsked.clear();
  EXPECT_TRUE(OpenStoredWorkspaceFile(u"Lent", fSteps));
  EXPECT_TRUE(sLocateAsked.empty());
}

TEST_F(StoredWorkspaceTest, ACancelledSearchOpensNothingAndKeepsTheFavourite) {
  Favorite(u"Lent", u"Workspaces/Lent.quorva");
  EXPECT_FALSE(OpenStoredWorkspaceFile(u"Lent", fSteps));
  EXPECT_EQ(sLocateAsked.size(), 1u);
  EXPECT_TRUE(sReopened.empty());
  EXPECT_EQ(StoredFavorites(),
            (std::vector<std::pair<std::u16string, std::u16string>>{{u"Lent", u"Workspaces/Lent.quorva"}}));

  // Without a locate dialog nothing is asked.
  fSteps.locate = nullptr;
  EXPECT_FALSE(OpenStoredWorkspaceFile(u"Lent", fSteps));
  EXPECT_TRUE(sReopened.empty());
}

TEST_F(StoredWorkspaceTest, APathLeavingTheModulesFolderIsNotFollowed) {
  // The file is there, one folder up, but the list may not lead out of its folder.
  Made(fRoot / "Lent.quorva");
  Favorite(u"Lent", u"..\\Lent.quorva");
  EXPECT_FALSE(OpenStoredWorkspaceFile(u"Lent", fSteps));
  EXPECT_TRUE(sReopened.empty());
  EXPECT_EQ(sLocateAsked, std::vector<std::u16string>{u"Lent"});
}

// ---- the loaded notes files after the start-up walk ----

class TNotesOrderModule : public TProtoModule {
 public:
  explicit TNotesOrderModule(const std::string& name) {
    SetModuleName(name);
    auto* file = new TFile();
    InitTFile(file, AnsiToUStr("/notes/" + name + ".zazorovo"));
    fFromFile = file;
  }
};

class NotesOrderTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    SetAlertSink(&fAlerts);
    sLoaded = &fLoaded;
  }
  void TearDown() override {
    sLoaded = nullptr;
    fLibrary.FreeAll();
    SetAlertSink(nullptr);
    ShippedStringListsTest::TearDown();
  }
  void Library(std::initializer_list<const char16_t*> names) {
    fLibrary.FreeAll();
    for (const char16_t* name : names) {
      auto* rec = new TFolderRec();
      rec->name = name;
      rec->isFolder = std::u16string(name) == u"Group";
      rec->isDivider = std::u16string(name) == u"-";
      fLibrary.Add(rec);
    }
  }
  // Opening a file that is open already finds it; another is added, as the
  // module entry does.
  static bool Opens(const std::string& name) {
    if (name == "Broken") return false;
    TProtoModule* open = nullptr;
    if (!sLoaded->FindModule(name, open)) sLoaded->AddModule(new TNotesOrderModule(name));
    return true;
  }
  static void Remove(int32_t, const std::u16string&) {}
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (int32_t n = 1; n <= fLoaded.GetCount(); ++n) {
      names.push_back(fLoaded.GetModule(n)->fModuleName);
      TProtoModule* found = nullptr;
      EXPECT_TRUE(fLoaded.FindModule(names.back(), found)) << names.back();
      EXPECT_EQ(found, fLoaded.GetModule(n)) << names.back();
    }
    return names;
  }

  static inline TLoadedModulesList* sLoaded = nullptr;
  TLoadedModulesList fLoaded{kLoadedUserNotes};
  TFolderArray fLibrary;
  TRecordingAlertSink fAlerts;
};

TEST_F(NotesOrderTest, TheLoadedFilesFollowTheLibraryOrder) {
  Library({u"Group", u"Romans", u"Broken", u"-", u"Psalms", u"Acts"});
  const int32_t before = fLoaded.GetCount();
  LoadUserNotesList(fLibrary, &Opens, &Remove);
  ASSERT_EQ(Order(), (std::vector<std::string>{"Acts", "Psalms", "Romans"}));  // as the walk met them
  PutLoadedNotesInLibraryOrder(fLoaded, before);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Romans", "Psalms", "Acts"}));

  // A later walk (after a sync) keeps the open files where they are and puts
  // the new ones after them in library order.
  Library({u"Romans", u"Psalms", u"Acts", u"Amos", u"Zechariah"});
  const int32_t again = fLoaded.GetCount();
  LoadUserNotesList(fLibrary, &Opens, &Remove);
  PutLoadedNotesInLibraryOrder(fLoaded, again);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Romans", "Psalms", "Acts", "Amos", "Zechariah"}));

  // Nothing new: nothing moves.
  PutLoadedNotesInLibraryOrder(fLoaded, fLoaded.GetCount());
  EXPECT_EQ(Order().front(), "Romans");
}

}  // namespace
