// Folder comparison by canonical path and the module copy that is whole
// before it replaces an installed module.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/core/proto_prog.h"
#include "app/sessions/document_files.h"
#include "app/sessions/module_file_copy.h"
#include "app/sessions/module_install.h"
#include "framework/target/file_dialogs.h"
#include "platform/files/file.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "support/temp_path_override.h"

namespace fs = std::filesystem;

namespace {

std::u16string U(const fs::path& p) { return UStrFromNativePath(p.string()); }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FoldersDiffer, SameFolderByAnyPathIsNotDifferent) {
  TTempFolder temp;
  const fs::path root(temp.Path());
  fs::create_directories(root / "Papers" / "sub");
  fs::create_directories(root / "Other");
  fs::create_directory_symlink(root / "Papers", root / "Link");
  struct Case {
    fs::path a;
    fs::path b;
    bool differ;
  };
  const Case cases[] = {
      {root / "Papers", root / "Papers", false},
      {root / "Papers", root / "Papers/", false},
      {root / "Papers/sub/..", root / "Papers", false},
      {root / "Link", root / "Papers", false},
      {root / "Papers", root / "Other", true},
      {root / "Papers/sub", root / "Papers", true},
      {root / "Missing", root / "Missing/", false},
      {root / "Missing", root / "Papers", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.string() + " | " + c.b.string());
    EXPECT_EQ(FoldersDiffer(U(c.a), U(c.b)), c.differ);
  }
}

class ModuleCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fRoot = fs::path(fTemp.Path());
    fs::create_directories(fRoot / "Downloads");
    fs::create_directories(fRoot / "Library");
  }
  void Age(const fs::path& p, int hours) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(hours));
  }
  TTempFolder fTemp;
  fs::path fRoot;
};

TEST_F(ModuleCopyTest, AFileIsCopiedOnlyWhenNewerAndKeepsItsDate) {
  const fs::path source = fRoot / "Downloads" / "Lexicon.atool";
  std::ofstream(source) << "new";
  Age(source, 2);
  bool copied = false;
  ASSERT_TRUE(CopyModuleIntoFolderOK(U(source), U(fRoot / "Library"), copied));
  EXPECT_TRUE(copied);
  const fs::path installed = fRoot / "Library" / "Lexicon.atool";
  EXPECT_EQ(ReadAll(installed), "new");
  EXPECT_EQ(fs::last_write_time(installed), fs::last_write_time(source));

  // An older source is not copied again.
  std::ofstream(installed) << "installed";
  ASSERT_TRUE(CopyModuleIntoFolderOK(U(source), U(fRoot / "Library"), copied));
  EXPECT_FALSE(copied);
  EXPECT_EQ(ReadAll(installed), "installed");

  // A missing source changes nothing.
  EXPECT_FALSE(CopyModuleIntoFolderOK(U(fRoot / "Downloads" / "Gone.atool"), U(fRoot / "Library"), copied));
}

TEST_F(ModuleCopyTest, AFolderModuleReplacesTheOldOneOnlyWhenWhole) {
  const fs::path installed = fRoot / "Library" / "Atlas.atext";
  fs::create_directories(installed);
  std::ofstream(installed / "old.dat") << "old";
  Age(installed, 5);
  const fs::path source = fRoot / "Downloads" / "Atlas.atext";
  fs::create_directories(source / "maps");
  std::ofstream(source / "maps" / "new.dat") << "new";

  bool copied = false;
  ASSERT_TRUE(CopyModuleIntoFolderOK(U(source), U(fRoot / "Library"), copied));
  EXPECT_TRUE(copied);
  EXPECT_EQ(ReadAll(installed / "maps" / "new.dat"), "new");
  EXPECT_FALSE(fs::exists(installed / "old.dat"));
  // Nothing of the copy is left beside it.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(fRoot / "Library")) entries += e.path() != installed;
  EXPECT_EQ(entries, 0);
}

// ---- Opening document files by their kind ----

fs::path gFolders;
std::vector<std::u16string> gOpened;
int32_t gNotesCount = 0;
bool gTutorialPlays = true;

class OpenDocumentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFolders = fs::path(fTemp.Path());
    for (const char* sub : {"Downloads", "Stacks", "Papers", "Tutorials", "Notes"}) fs::create_directories(gFolders / sub);
    gOpened.clear();
    gNotesCount = 0;
    gTutorialPlays = true;
    gDocumentFileHooks.userFileFolder = [](uint32_t kind) -> std::u16string {
      const char* sub = kind == 20 ? "Stacks" : kind == 21 ? "Papers" : "Tutorials";
      return U(gFolders / sub) + u"/";
    };
    gDocumentFileHooks.openStackOrPaper = [](uint32_t, const std::u16string& name) { gOpened.push_back(name); };
    gDocumentFileHooks.playTutorial = [](const std::u16string& path) {
      gOpened.push_back(path);
      return gTutorialPlays;
    };
    gDocumentFileHooks.importPreferences = [](const std::u16string& path) { gOpened.push_back(path); };
    gDocumentFileHooks.notesFileCount = [] { return gNotesCount; };
    gDocumentFileHooks.notesFileInstalled = [](const std::u16string&) { return false; };
    gDocumentFileHooks.openUserNotes = [](const std::u16string& name) { gOpened.push_back(name); };
    gModuleInstallHooks.folderOf = [](EModuleDestination) { return U(gFolders / "Notes") + u"/"; };
    gModuleInstallHooks.registerOther = [](const TContentFileFacts&, const std::u16string&) { return true; };
    fSavedStrings = gInternalStrResource;
    fStrings.fTexts[{10451, 55}] = "Quorvandel Preferences";
    gInternalStrResource = &fStrings;
    SetAlertSink(&fAlerts);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    gInternalStrResource = fSavedStrings;
    gDocumentFileHooks = TDocumentFileHooks{};
    gModuleInstallHooks = TModuleInstallHooks{};
  }
  fs::path Download(const std::string& name) {
    const fs::path p = gFolders / "Downloads" / name;
    std::ofstream(p) << name;
    return p;
  }

  TTempFolder fTemp;
  TMapStrResource fStrings;
  TProtoStrResource* fSavedStrings = nullptr;
  TRecordingAlertSink fAlerts;
  TProtoProg fProg;
};

TEST_F(OpenDocumentFileTest, StacksAndPapersAreCopiedIntoTheirFoldersAndOpenedByName) {
  const fs::path paper = Download("Romans.apaper");
  fs::last_write_time(paper, fs::file_time_type::clock::now() - std::chrono::hours(3));
  fProg.OpenDocumentFile(U(paper));
  EXPECT_EQ(ReadAll(gFolders / "Papers" / "Romans.apaper"), "Romans.apaper");
  EXPECT_EQ(fs::last_write_time(gFolders / "Papers" / "Romans.apaper"), fs::last_write_time(paper));
  // A stack already in its folder is opened where it lies.
  std::ofstream(gFolders / "Stacks" / "Words.astack") << "stack";
  fProg.OpenDocumentFile(U(gFolders / "Stacks" / "Words.astack"));
  EXPECT_EQ(gOpened, (std::vector<std::u16string>{u"Romans", u"Words"}));
  EXPECT_TRUE(fAlerts.fShown.empty());
}

TEST_F(OpenDocumentFileTest, OnlyThePreferenceFileOfTheProgramsNameIsImported) {
  fProg.OpenDocumentFile(U(Download("quorvandel preferences.apref")));
  EXPECT_EQ(gOpened.size(), 1u);
  EXPECT_TRUE(fAlerts.fShown.empty());
  fProg.OpenDocumentFile(U(Download("Someone else.apref")));
  EXPECT_EQ(gOpened.size(), 1u);
  EXPECT_EQ(fAlerts.fShown.size(), 1u);  // refused as a file that cannot be opened
}

TEST_F(OpenDocumentFileTest, TheHundredAndFirstNotesFileIsRefused) {
  gNotesCount = 100;
  fProg.OpenDocumentFile(U(Download("Journal.qvn4")));
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_FALSE(fs::exists(gFolders / "Notes" / "Journal.qvn4"));
  EXPECT_TRUE(gOpened.empty());

  gNotesCount = 99;
  fAlerts.fShown.clear();
  fProg.OpenDocumentFile(U(Download("Journal.qvn4")));
  EXPECT_TRUE(fAlerts.fShown.empty());
  EXPECT_TRUE(fs::exists(gFolders / "Notes" / "Journal.qvn4"));
  EXPECT_EQ(gOpened, (std::vector<std::u16string>{u"Journal"}));
}

TEST_F(OpenDocumentFileTest, ATutorialThatCannotBeReadLeavesNoCopy) {
  gTutorialPlays = false;
  fProg.OpenDocumentFile(U(Download("Tour.atutor")));
  EXPECT_EQ(gOpened.size(), 1u);
  EXPECT_FALSE(fs::exists(gFolders / "Tutorials" / "Tour.atutor"));
  EXPECT_TRUE(fs::exists(gFolders / "Downloads" / "Tour.atutor"));

  gTutorialPlays = true;
  fProg.OpenDocumentFile(U(Download("Tour.atutor")));
  EXPECT_TRUE(fs::exists(gFolders / "Tutorials" / "Tour.atutor"));
}

// Answers the open dialog with the paths it was given.
class TChoosingDialogHost : public TFileDialogHost {
 public:
  bool Run(const TFileDialogRequest& request, std::vector<std::u16string>& chosen, bool& bundle) override {
    fRequests.push_back(request);
    chosen = fAnswer;
    bundle = false;
    return !fAnswer.empty();
  }
  std::vector<std::u16string> fAnswer;
  std::vector<TFileDialogRequest> fRequests;
};

TEST_F(OpenDocumentFileTest, TheOpenCommandOpensEveryChosenFileInTurn) {
  TChoosingDialogHost host;
  TFileDialogHost* savedHost = GetFileDialogHost();
  SetFileDialogHost(&host);
  TEntryApplication* savedApp = gApplication;
  gApplication = &fProg;

  // Cancelled: nothing opens.
  AskAndOpenDocumentFiles();
  ASSERT_EQ(host.fRequests.size(), 1u);
  EXPECT_TRUE(host.fRequests[0].fMultiple);
  EXPECT_TRUE(gOpened.empty());

  host.fAnswer = {U(Download("Romans.apaper")), U(Download("Notes.unknownkind")), U(Download("Words.astack"))};
  AskAndOpenDocumentFiles();
  EXPECT_EQ(gOpened, (std::vector<std::u16string>{u"Romans", u"Words"}));
  // A file of no known kind is refused with one alert; the others still open.
  EXPECT_EQ(fAlerts.fShown.size(), 1u);

  gApplication = savedApp;
  SetFileDialogHost(savedHost);
}

}  // namespace
