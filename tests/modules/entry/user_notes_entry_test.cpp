#include "modules/entry/user_notes_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "modules/notes/notes_test_support.h"
#include "modules/notes/notes_merge.h"
#include "modules/notes/user_notes.h"
#include "modules/text/library_registration.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/files/settings_files_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string gNotesFolder;
std::string gArchiveFolder;
std::vector<std::string> gListedNames;

bool TestNotesFolder(TFile*& folder) {
  folder = new TFile();
  folder->fIsFolder = true;
  InitTFile(folder, UStrFromNativePath(gNotesFolder));
  return true;
}

std::string TestArchive() { return gArchiveFolder; }

bool TestNotesLists(int32_t kind, TModuleKindLists& lists) {
  static TSortedStringArray names;
  if (kind != 5) return false;
  names.Clear();
  for (const std::string& name : gListedNames) names.Add(name);
  lists.names = &names;
  return true;
}

// A notes file of the older format: corpus 5, notes at 1:1 and 1:2.
std::vector<uint8_t> OlderNotes() {
  TOldFileSpec spec;
  spec.corpus = 5;
  spec.notes = {{1, 1, "abc", 10}, {1, 2, "xy", 20}};
  return OldNotesBytes(spec);
}

class UserNotesEntryTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    gNotesFolder = Folder() + "Notes";
    gArchiveFolder = Folder() + "Archive";
    fs::create_directories(gNotesFolder);
    gListedNames = {"Study", "Old"};
    SetUserNotesFolderProc(&TestNotesFolder);
    fSavedArchive = gNotesArchiveFolderHook;
    gNotesArchiveFolderHook = &TestArchive;
    fSavedLists = gModuleKindListsHook.load();
    gModuleKindListsHook.store(&TestNotesLists);
    const std::vector<uint8_t> bytes = OlderNotes();
    fOldPath = gNotesFolder + "/Old.qvn4";
    WriteBytes(fOldPath, std::string(bytes.begin(), bytes.end()));
  }
  void TearDown() override {
    gModuleKindListsHook.store(fSavedLists);
    gNotesArchiveFolderHook = fSavedArchive;
    SetUserNotesFolderProc(nullptr);
    SettingsFilesTest::TearDown();
  }
  TFile* OldFile() {
    auto* file = new TFile();
    InitTFile(file, UStrFromNativePath(fOldPath));
    return file;
  }
  std::string fOldPath;
  TNotesArchiveFolderProc fSavedArchive = nullptr;
  TModuleKindListsHook fSavedLists = nullptr;
};

TEST_F(UserNotesEntryTest, OlderNotesBecomeCurrentNotesAndTheOldFileIsArchived) {
  TFile* file = OldFile();
  bool error = false;
  ConvertLegacyUserNotes(file, 0, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(file, nullptr);
  EXPECT_FALSE(fs::exists(fOldPath));
  EXPECT_TRUE(fs::exists(gArchiveFolder + "/Old.qvn4"));
  TNewUserNotes converted(gNotesFolder + "/Old.zazorovo", error);
  ASSERT_FALSE(error);
  ASSERT_EQ(converted.GroupCount(false), 1);
  EXPECT_EQ(converted.GetGroup(1, false)->fCorpus, 5);
}

TEST_F(UserNotesEntryTest, AFailedConversionKeepsTheOldFileAndMakesNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> listed;
    bool archive;
    size_t alerts;
  };
  const Case cases[] = {{"listed twice", {"Old", "old"}, true, 1}, {"no archive", {"Old"}, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gListedNames = c.listed;
    gNotesArchiveFolderHook = c.archive ? &TestArchive : nullptr;
    fAlerts.fShown.clear();
    TFile* file = OldFile();
    bool error = false;
    ConvertLegacyUserNotes(file, 0, error);
    EXPECT_TRUE(error);
    ASSERT_NE(file, nullptr);
    DisposeTFile(file);
    EXPECT_EQ(fAlerts.fShown.size(), c.alerts);
    EXPECT_TRUE(fs::exists(fOldPath));
    EXPECT_FALSE(fs::exists(gNotesFolder + "/Old.zazorovo"));
  }
}

TEST_F(UserNotesEntryTest, NewNotesFilesAreMadeInTheNotesFolder) {
  TFile* file = nullptr;
  bool error = true;
  NewUserNotesFile("Sermons", file, error);
  ASSERT_FALSE(error);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(NativePath(TFileFullPath(file)), gNotesFolder + "/Sermons.zazorovo");
  EXPECT_TRUE(fs::exists(gNotesFolder + "/Sermons.zazorovo"));
  DisposeTFile(file);
  SetUserNotesFolderProc(nullptr);
  NewUserNotesFile("Other", file, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(file, nullptr);
}

}  // namespace
