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
#include "modules/tools/module_files.h"
#include "platform/data/dictionary.h"
#include "platform/files/file_make.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/folder_rec.h"
#include "settings/records/library_lists.h"
#include "support/held_keys.h"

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

// The notes library: entries for the listed names, their paths beginning
// with the notes folder's own name (the base is its parent).
struct TNotesPlaces {
  std::unique_ptr<TLibrarySettingsFile> library;
  TFolderArray entries;
  TFile base;
  TFile root;
};
TNotesPlaces* gPlaces = nullptr;

bool TestNotesPlaces(int16_t kind, TModuleFilePlaces& places) {
  if (gPlaces == nullptr || kind != 5) return false;
  places.library = gPlaces->library.get();
  places.base = &gPlaces->base;
  places.root = &gPlaces->root;
  return true;
}

bool TestNotesLists(int32_t kind, TModuleKindLists& lists) {
  static TSortedStringArray names;
  if (kind != 5) return false;
  names.Clear();
  for (const std::string& name : gListedNames) names.Add(name);
  lists.names = &names;
  if (gPlaces != nullptr) lists.library = &gPlaces->entries;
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
    fSavedInput = InputSystem();
    SetInputSystem(&fKeys);
  }
  void TearDown() override {
    SetInputSystem(fSavedInput);
    SetModuleFilePlacesProc(nullptr);
    gPlaces = nullptr;
    fPlaces.entries.FreeAll();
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
  // Library entries for the listed names, in the names list's order, each
  // pointing at its older file.
  void InstallLibrary() {
    NameFile(kLibraryNameIndex, "NotesLibrary");
    fPlaces.base.fIsFolder = true;
    InitTFile(&fPlaces.base, UStrFromNativePath(Folder()));
    fPlaces.root.fIsFolder = true;
    InitTFile(&fPlaces.root, UStrFromNativePath(gNotesFolder));
    bool error = false;
    fPlaces.library = std::make_unique<TLibrarySettingsFile>(kLibraryNameIndex, error, &fPlaces.base);
    ASSERT_FALSE(error);
    TSortedStringArray sorted;
    for (const std::string& name : gListedNames) sorted.Add(name);
    TDictionaryList list;
    for (int32_t n = 1; n <= sorted.Count(); ++n) {
      auto* rec = new TFolderRec();
      rec->name = UStrFromNativePath(sorted.Get(n));
      rec->path = u"Notes\\" + rec->name + u".qvn4";
      list.push_back(TDictionaryPtr(rec->ToDictionary()));
      fPlaces.entries.Add(rec);
    }
    fPlaces.library->SetCountedObjArray(kLibraryFolderKey, std::move(list), true);
    gPlaces = &fPlaces;
    SetModuleFilePlacesProc(&TestNotesPlaces);
  }
  std::u16string LibraryPath(int32_t index) {
    bool error = false;
    std::u16string path;
    GetLibraryEntryPath(*fPlaces.library, index, error, path);
    EXPECT_FALSE(error);
    return path;
  }

  static constexpr int16_t kLibraryNameIndex = 58;
  std::string fOldPath;
  THeldKeys fKeys;
  TInputSystem* fSavedInput = nullptr;
  TNotesPlaces fPlaces;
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

TEST_F(UserNotesEntryTest, TheLibraryEntryFollowsTheConvertedNotesAndShiftAltKeepsTheirEncoding) {
  InstallLibrary();
  for (bool shiftAlt : {false, true}) {
    SCOPED_TRACE(shiftAlt);
    fKeys.fShift = fKeys.fAlt = shiftAlt;
    if (shiftAlt) {
      const std::vector<uint8_t> bytes = OlderNotes();
      WriteBytes(fOldPath, std::string(bytes.begin(), bytes.end()));
      fs::remove(gNotesFolder + "/Old.zazorovo");
      fs::remove(gArchiveFolder + "/Old.qvn4");
    }
    TFile* file = OldFile();
    bool error = false;
    ConvertLegacyUserNotes(file, 0, error);
    ASSERT_FALSE(error);
    // "Old" is the second entry; "Study" keeps its own.
    EXPECT_EQ(LibraryPath(2), u"Notes\\Old.zazorovo");
    EXPECT_EQ(LibraryPath(1), u"Notes\\Study.qvn4");
    EXPECT_EQ(fPlaces.entries.GetFolderRec(2)->path, u"Notes\\Old.zazorovo");
    TNewUserNotes converted(gNotesFolder + "/Old.zazorovo", error);
    ASSERT_FALSE(error);
    EXPECT_EQ(converted.fIsUTF8, !shiftAlt);
    ASSERT_EQ(converted.GroupCount(false), 1);
  }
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
  // Ctrl and Alt held make a file of the older format.
  fKeys.fControl = fKeys.fAlt = true;
  NewUserNotesFile("Legacy", file, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(NativePath(TFileFullPath(file)), gNotesFolder + "/Legacy.qvn4");
  DisposeTFile(file);
  SetUserNotesFolderProc(nullptr);
  NewUserNotesFile("Other", file, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(file, nullptr);
}

}  // namespace
