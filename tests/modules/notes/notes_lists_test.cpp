#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "framework/services/ditl_resources.h"
#include "framework/services/recent_modules.h"
#include "framework/strings_file.h"
#include "modules/notes/notes_dump.h"
#include "modules/notes/notes_merge.h"
#include "modules/notes/notes_open.h"
#include "modules/notes/user_notes.h"
#include "modules/text/library_registration.h"
#include "notes_test_support.h"
#include "settings/files/display_settings_file.h"
#include "settings/records/folder_rec.h"
#include "settings/texts/notes_display_rec.h"
#include "settings/texts/notes_settings.h"
#include "support/temp_path_override.h"

namespace {

class TNotesDisplayFile : public TDisplaySettingsFile {
 public:
  using TDisplaySettingsFile::TDisplaySettingsFile;
  std::unique_ptr<TDisplayRec> MakeDefaultRecord(const std::u16string& key) override {
    if (key == kNotesDisplayKey) return std::make_unique<TNotesDisplayRec>();
    return nullptr;
  }
};

// The notes kind's lists as the application core would hand them out.
struct TNotesLists {
  TSortedStringArray names;
  std::unique_ptr<TNewSettingsFile> library;
  std::unique_ptr<TNotesDisplayFile> displays;
  static TNotesLists* gLists;
  static bool Hook(int32_t kind, TModuleKindLists& lists) {
    if (kind != kModuleTypeUserNotes || gLists == nullptr) return false;
    lists.names = &gLists->names;
    lists.librarySettings = gLists->library.get();
    lists.displaySettings = gLists->displays.get();
    return true;
  }
};
TNotesLists* TNotesLists::gLists = nullptr;

class NotesListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bool error = false;
    fLists.library = std::make_unique<TNewSettingsFile>(fTemp.Path() + "library.apref", error);
    fLists.displays = std::make_unique<TNotesDisplayFile>(fTemp.Path() + "displays.apref", error);
    ASSERT_FALSE(error);
    TDictionaryList folders;
    for (const char* name : {"Alpha", "Beta"}) {
      fLists.names.Add(name);
      TFolderRec rec;
      rec.name = std::u16string(name, name + std::char_traits<char>::length(name));
      folders.push_back(TDictionaryPtr(rec.ToDictionary()));
      TNotesDisplayRec display;
      display.font = std::string("Font of ") + name;
      fLists.displays->SetDisplayDict(kNotesDisplayKey, rec.name, true, display);
    }
    fLists.library->SetCountedObjArray(kLibraryFolderKey, std::move(folders), true);
    TNotesLists::gLists = &fLists;
    gModuleKindListsHook = TNotesLists::Hook;
    gRefreshLibraryListsHook = [](int32_t kind) { gRefreshed.push_back(kind); };
    gRefreshed.clear();
  }
  void TearDown() override {
    gModuleKindListsHook = nullptr;
    gRefreshLibraryListsHook = nullptr;
    TNotesLists::gLists = nullptr;
  }
  TTempPathOverride fTemp;
  TNotesHooks fHooks;
  TNotesLists fLists;
  static std::vector<int32_t> gRefreshed;
};
std::vector<int32_t> NotesListsTest::gRefreshed;

TEST_F(NotesListsTest, ANotesFileTakesItsDisplayFromTheEntryUnderItsName) {
  const std::string path = fTemp.Path() + "Beta.zazorovo";
  ASSERT_TRUE(WriteNotesFixture(path, NotesFileImage()));
  bool error = false;
  std::unique_ptr<TProtoUserNotes> notes = MakeUserNotesForFile(path, error);
  ASSERT_TRUE(notes);
  EXPECT_EQ(notes->fDisplayRec->font, "Font of Beta");
  // Without the application's lists the defaults serve.
  gModuleKindListsHook = nullptr;
  notes = MakeUserNotesForFile(path, error);
  ASSERT_TRUE(notes);
  EXPECT_EQ(notes->fDisplayRec->font, TNotesDisplayRec().font);
}

TEST_F(NotesListsTest, ForgettingANotesFileDropsItFromEveryListButLeavesTheOthers) {
  ForgetNotesFile(1, nullptr, true);
  ASSERT_EQ(fLists.names.Count(), 1);
  EXPECT_EQ(fLists.names.Get(1), "Beta");
  bool error = false;
  EXPECT_EQ(fLists.library->GetLongInt(kSettingsNumDataTypesKey, 0, error), 1);
  TDictionaryList folders = fLists.library->GetObjArray(kLibraryFolderKey, error);
  ASSERT_FALSE(error);
  ASSERT_EQ(folders.size(), 1u);
  TFolderRec left;
  left.FromDictionary(folders[0].get());
  EXPECT_EQ(left.name, u"Beta");
  EXPECT_FALSE(fLists.displays->HasModuleEntry(kNotesDisplayKey, u"Alpha"));
  EXPECT_TRUE(fLists.displays->HasModuleEntry(kNotesDisplayKey, u"Beta"));
  // The library is refreshed once for the file (the recent-modules save refreshes its own list).
  EXPECT_EQ(std::count(gRefreshed.begin(), gRefreshed.end(), 0), 1);

  // With a module its own name counts; an index outside the lists changes no list.
  const std::string path = fTemp.Path() + "Beta.zazorovo";
  ASSERT_TRUE(WriteNotesFixture(path, NotesFileImage()));
  std::unique_ptr<TProtoUserNotes> beta = MakeUserNotesForFile(path, error);
  ASSERT_TRUE(beta);
  ForgetNotesFile(7, beta.get(), false);
  EXPECT_EQ(fLists.names.Count(), 1);
  EXPECT_EQ(fLists.library->GetLongInt(kSettingsNumDataTypesKey, 0, error), 1);
  EXPECT_FALSE(fLists.displays->HasModuleEntry(kNotesDisplayKey, u"Beta"));
  EXPECT_EQ(std::count(gRefreshed.begin(), gRefreshed.end(), 0), 1);
}

TEST_F(NotesListsTest, TheDumpListsGroupsNotesAndLinksOnlyWhileTheLogIsOn) {
  TNoteTextInfoRec linked = MakeNote("site", 2, 3, 0, 0);
  linked.hyperlinks = {{0, 4, 1, kNoteLinkWeb}};
  linked.urlOffsets = {0};
  linked.urlChars = {'h', 't', 't', 'p', ':', '/', '/', 'x'};
  NotesFileImage image;
  image.fTextGroups.push_back(MakeTextGroup(1, {MakeNote("a", 1, 1)}));
  image.fToolGroups.push_back(MakeToolGroup("Dict", {linked}));
  const std::string path = fTemp.Path() + "Dumped.zazorovo";
  ASSERT_TRUE(WriteNotesFixture(path, image));
  bool error = false;
  TNewUserNotes notes(path, error);
  ASSERT_FALSE(error);
  DumpNotesFile(notes);  // the log is off: nothing, no failure
  TurnOnOptionalDebugInfo();
  ASSERT_TRUE(IsDebugLogOn());
  DumpNotesFile(notes);
  const std::string logPath = GetDebugLogPath();
  FinishDebugLog();
  std::ifstream in(logPath);
  std::stringstream log;
  log << in.rdbuf();
  const std::string text = log.str();
  EXPECT_NE(text.find(path), std::string::npos);
  EXPECT_NE(text.find("QumranCorpus  numNotes:    1  numChars:    1"), std::string::npos);
  EXPECT_NE(text.find("Tool: Dict  numToolNotes:    1 numURLItems:    1"), std::string::npos);
  EXPECT_NE(text.find("fUrlPointers[  1] =      0  URL:\"http://x\""), std::string::npos);
  EXPECT_NE(text.find("char[     0,      4], style[     1,      2], hyper[     1,      2]"), std::string::npos);
  EXPECT_EQ(FileBytes(path), WriteNotesImage(image));
}

TEST(NotesConflictPageTest, TheConflictingNotesPageAndItsTextsShip) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource texts("MyLocalizable.strings");
  EXPECT_TRUE(texts.fLoadError.empty()) << texts.fLoadError;
  for (int16_t index : {1, 5}) {
    std::string text;
    bool found = false;
    texts.FindListString(1701, index, text, found);
    EXPECT_TRUE(found) << index;
  }
  int32_t count = 0;
  int16_t width = 0, height = 0;
  TDitlResource* page = nullptr;
  ASSERT_TRUE(GetDitlInfo(1422, count, width, height, page));
  EXPECT_EQ(count, 17);  // resolve, cancel, texts, both notes and the settle-all box
  ReleaseDitlResources();
  SetStringsResourcesFolder("");
}

}  // namespace
