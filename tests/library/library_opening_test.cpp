// Opening library items: which window each kind code and each row of the
// Library reaches, the notes files that no longer open at start-up, the
// entry a matched book or entry name stands for, and the author search's
// sequence of attempts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "library/library_cache.h"
#include "library/library_nodes.h"
#include "library/library_open_rows.h"
#include "library/library_opening.h"
#include "library/library_sections.h"
#include "platform/services/alerts.h"
#include "settings/lists/recent_modules.h"
#include "settings/records/folder_rec.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"

namespace {

std::vector<std::string> gOpened;

void Record(const std::string& what, const std::string& name) { gOpened.push_back(what + " " + name); }

// Every window maker records what it was asked for and opens nothing.
class LibraryOpeningTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    gOpened.clear();
    fSaved = gLibraryOpeningHooks;
    TLibraryOpeningHooks& h = gLibraryOpeningHooks;
    h.newSearchWindow = [](const std::string& n, bool&) -> TDocument* { Record("text", n); return nullptr; };
    h.newToolSearchWindow = [](const std::string& n, bool&) -> TDocument* { Record("tool", n); return nullptr; };
    h.openUserTool = [](const std::string& n, bool&) -> TDocument* { Record("user tool", n); return nullptr; };
    h.searchAllForText = [](const std::u16string& n) { Record("research", UStrToAnsi(n)); };
    h.openWorkspace = [](const std::u16string& n, bool& opened) -> TDocument* {
      Record("workspace", UStrToAnsi(n));
      opened = true;
      return nullptr;
    };
    h.newParallelWindow = [](const std::string& n, bool&) -> TDocument* { Record("parallel", n); return nullptr; };
    h.openMap = [](const std::u16string& n) { Record("map", UStrToAnsi(n)); };
    h.newTimelineWindow = [](bool select, bool&) -> TDocument* {
      Record("timeline", select ? "selected" : "hidden");
      return nullptr;
    };
    h.newUserNotesWindow = [](const std::string& n, bool&) -> TDocument* { Record("notes", n); return nullptr; };
    h.openStack = [](const std::u16string& n) -> TDocument* { Record("stack", UStrToAnsi(n)); return nullptr; };
    h.openPaper = [](const std::u16string& n) -> TDocument* { Record("paper", UStrToAnsi(n)); return nullptr; };
    h.openTextWithDataPane = [](const std::string& n) -> TDocument* { Record("data", n); return nullptr; };
    h.closeSpareWindow = [](TWindow* window, bool force) {
      Record("close spare", window == nullptr && force ? "forced" : "unforced");
    };
  }
  void TearDown() override {
    gLibraryOpeningHooks = fSaved;
    ShippedStringListsTest::TearDown();
  }
  TLibraryOpeningHooks fSaved{};
};

TEST_F(LibraryOpeningTest, EachKindCodeReachesItsWindowThenClosesTheSpareWindow) {
  struct TCase {
    int16_t kind;
    const char16_t* name;
    std::vector<std::string> opened;
  };
  const std::string close = "close spare forced";
  const TCase cases[] = {
      {1, u"KJV", {"text KJV", close}},          {5, u"ESV", {"text ESV", close}},
      {6, u"KJV", {close}},                       {7, u"BDAG", {"tool BDAG", close}},
      {11, u"Louw", {"tool Louw", close}},        {12, u"Gospels", {"parallel Gospels", close}},
      {13, u"Israel", {"map Israel", close}},     {13, u"", {close}},
      {14, u"", {"timeline selected", close}},    {15, u"Mine", {"user tool Mine", close}},
      {16, u"Notes", {"notes Notes", close}},     {17, u"Notes", {close}},
      {20, u"Notes", {close}},                    {21, u"grace", {"research grace", close}},
      {22, u"Study", {"workspace Study", close}}, {0, u"KJV", {close}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.kind);
    gOpened.clear();
    TDocument* document = reinterpret_cast<TDocument*>(1);
    OpenLibraryItemByKind(c.kind, c.name, document);
    EXPECT_EQ(gOpened, c.opened);
    EXPECT_EQ(document, nullptr);
  }
}

TEST_F(LibraryOpeningTest, WindowsNotBuiltYetOpenNothing) {
  gLibraryOpeningHooks.newParallelWindow = nullptr;
  gLibraryOpeningHooks.closeSpareWindow = nullptr;
  TDocument* document = nullptr;
  OpenLibraryItemByKind(12, u"Gospels", document);
  OpenLibraryItemMac(16, "Notes", document);
  EXPECT_EQ(gOpened, std::vector<std::string>{"notes Notes"});
}

// A notes library: a folder, two files, a divider and a file that no longer
// opens, all stored as the library list holds them.
class NotesLibraryTest : public ShippedStringListsTest {
 protected:
  static inline std::vector<std::string> sOpenTried;
  static inline std::vector<std::pair<int32_t, std::u16string>> sRemoved;
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    sOpenTried.clear();
    sRemoved.clear();
    SetAlertSink(&fAlerts);
    Add(u"Group", true, false);
    Add(u"Romans notes", false, false);
    Add(u"Broken notes", false, false);
    Add(u"-", false, true);
    Add(u"Psalms notes", false, false);
  }
  void TearDown() override {
    SetAlertSink(nullptr);
    fLibrary.FreeAll();
    ShippedStringListsTest::TearDown();
  }
  void Add(const std::u16string& name, bool folder, bool divider) {
    auto* rec = new TFolderRec();
    rec->name = name;
    rec->isFolder = folder;
    rec->isDivider = divider;
    fLibrary.Add(rec);
  }
  static bool Opens(const std::string& name) {
    sOpenTried.push_back(name);
    return name != "Broken notes";
  }
  static void Remove(int32_t index, const std::u16string& name) { sRemoved.emplace_back(index, name); }
  TFolderArray fLibrary;
  TRecordingAlertSink fAlerts;
};

TEST_F(NotesLibraryTest, AFileThatWillNotOpenLosesItsEntryWithAnAlertAndStaysOnDisk) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qvn_notes_library_test";
  std::filesystem::create_directories(folder);
  const std::filesystem::path broken = folder / "Broken notes.qvnotes";
  std::ofstream(broken) << "not a notes file";

  EXPECT_EQ(LoadUserNotesList(fLibrary, &Opens, &Remove), 1);
  // Last to first, folders and dividers skipped.
  EXPECT_EQ(sOpenTried, (std::vector<std::string>{"Psalms notes", "Broken notes", "Romans notes"}));
  ASSERT_EQ(sRemoved.size(), 1u);
  EXPECT_EQ(sRemoved[0].first, 3);
  EXPECT_EQ(sRemoved[0].second, u"Broken notes");
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fAlertList, 7500);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"Broken notes"), std::u16string::npos);
  EXPECT_TRUE(std::filesystem::exists(broken));
  std::filesystem::remove_all(folder);
}

// Six roots; texts KJV; tools BDAG; user files: user tool Mine, notes Romans,
// a group entry naming KJV, one naming another group entry, one naming a
// missing item, and a bookmark on KJV.
class LibraryRowsTest : public LibraryOpeningTest {
 protected:
  void SetUp() override {
    LibraryOpeningTest::SetUp();
    for (int32_t s = 1; s <= kLibrarySectionCount; ++s)
      fTree.fSections[s - 1] = new TOrganizeNode(&fTree, s, 0, 0, u"root", true, false, false, false);
    Put(kTextsSection, 0, u"KJV");
    Put(kToolsSection, 0, u"BDAG");
    Put(kUserFilesSection, kUserToolsSubKind, u"Mine");
    Put(kUserFilesSection, kUserNotesSubKind, u"Romans");
    fGroup = Put(kUserFilesSection, kUserGroupsSubKind, u"Group KJV");
    auto* recent = new TRecentModulesRec();
    recent->moduleKind = 2;
    recent->moduleName = "BDAG";
    fRecent.Add(recent);
    fTree.fSources.recentModules = &fRecent;
    fSite.tree = &fTree;
  }
  void TearDown() override {
    fTree.fSources.recentModules = nullptr;
    fRecent.FreeAll();
    LibraryOpeningTest::TearDown();
  }
  TOrganizeNode* Put(int32_t section, int32_t subKind, const std::u16string& name) {
    auto* node = new TOrganizeNode(&fTree, section, subKind, 0, name, false, false, false, false);
    fTree.SectionRoot(section)->Add(node);
    return node;
  }
  TLibraryTree fTree;
  TRecentModulesArray fRecent;
  TLibraryOpenSite fSite;
  TOrganizeNode* fGroup = nullptr;
};

TEST_F(LibraryRowsTest, EachSectionAndSubKindOpensItsKind) {
  struct TCase {
    int32_t section, subKind;
    const char16_t* name;
    std::vector<std::string> opened;
  };
  const std::string close = "close spare forced";
  const TCase cases[] = {
      {kRecentSection, 0, u"BDAG", {"tool BDAG", close}},
      {kRecentSection, 0, u"Gone", {}},
      {kTextsSection, 0, u"KJV", {"text KJV", close}},
      {kDatabasesSection, 0, u"Syntax.gdb", {"data Syntax.gdb"}},
      {kToolsSection, 0, u"BDAG", {"tool BDAG", close}},
      {kAtlasSection, kMapsSubKind, u"Israel", {"map Israel", close}},
      {kAtlasSection, kTimelineSubKind, u"Timeline", {"timeline selected", close}},
      {kUserFilesSection, kUserToolsSubKind, u"Mine", {"user tool Mine", close}},
      {kUserFilesSection, kUserNotesSubKind, u"Romans", {"notes Romans", close}},
      {kUserFilesSection, kStacksSubKind, u"Pile", {"stack Pile"}},
      {kUserFilesSection, kPapersSubKind, u"Essay", {"paper Essay"}},
      {kUserFilesSection, kWorkspacesSubKind, u"Study", {"workspace Study", close}},
      // Group entries: the named item with its own kind; a missing item and
      // another group entry open nothing.
      {kUserFilesSection, kUserGroupsSubKind, u"Mine", {"user tool Mine", close}},
      {kUserFilesSection, kUserGroupsSubKind, u"Missing", {}},
      {kUserFilesSection, kUserGroupsSubKind, u"Group KJV", {}},
      // Bookmarks open the module by where it is listed.
      {kUserFilesSection, kBookmarksSubKind, u"KJV", {"text KJV", close}},
      {kUserFilesSection, kBookmarksSubKind, u"Romans", {"notes Romans", close}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.name));
    gOpened.clear();
    OpenLibraryRow(nullptr, c.section, c.subKind, fSite, c.name);
    EXPECT_EQ(gOpened, c.opened);
  }
}

TEST_F(LibraryRowsTest, OpenAllInFolderWalksFoldersAndSkipsDividers) {
  TOrganizeNode* folder = new TOrganizeNode(&fTree, kTextsSection, 0, 0, u"F", true, false, false, false);
  fTree.SectionRoot(kTextsSection)->Add(folder);
  folder->Add(new TOrganizeNode(&fTree, kTextsSection, 0, 0, u"ESV", false, false, false, false));
  folder->Add(new TOrganizeNode(&fTree, kTextsSection, 0, 0, u"-", false, true, false, false));
  TOrganizeNode* inner = new TOrganizeNode(&fTree, kTextsSection, 0, 0, u"G", true, false, false, false);
  folder->Add(inner);
  inner->Add(new TOrganizeNode(&fTree, kTextsSection, 0, 0, u"NIV", false, false, false, false));
  fSite.clickSection = kTextsSection;
  OpenAllInFolder(folder, fSite);
  EXPECT_EQ(gOpened, (std::vector<std::string>{"text ESV", "close spare forced", "text NIV", "close spare forced"}));
}

TEST(LibraryMatchedEntryTest, SearchTextPicksTheEntryNameOfItsKey) {
  TLibraryCacheRec record;
  auto keys = std::make_unique<TStrArray>();
  auto names = std::make_unique<TStrArray>();
  for (const char* key : {"1JN", "GEN", "JN", "ROM"}) keys->Add(key);
  for (const char* name : {"1 John", "Genesis", "John", "Romans"}) names->Add(name);
  record.SetLists(nullptr, std::move(keys), std::move(names));
  struct TCase {
    const char* text;
    const char* entry;
  };
  const TCase cases[] = {
      {"1 Jn", "1 John"},  // the blank after the digit is not part of the key
      {"jn", "John"},      // case does not count
      {"Gal", "Genesis"},  // no exact key: the entry at the insertion place (before Gen)
      {"Zep", "Romans"},   // past the last key: the last entry
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MatchedEntryName(record, c.text), c.entry);
  }
  TLibraryCacheRec empty;
  EXPECT_EQ(MatchedEntryName(empty, "Gen"), "");
}

// A tool window whose AUTHOR field finds what is listed as found.
class TFakeAuthorSearch : public TAuthorSearchSite {
 public:
  bool HasAuthorField() override { return fHasField; }
  bool SearchAuthorField(const std::string& text) override {
    fSearched.push_back(text);
    return text == fFinds;
  }
  void SaveFieldAndPosition() override { fSaved = true; }
  void RestoreFieldAndPosition() override { fRestored = true; }
  bool fHasField = true;
  std::string fFinds;
  std::vector<std::string> fSearched;
  bool fSaved = false;
  bool fRestored = false;
};

TEST(LibraryAuthorSearchTest, AttemptsGoFromTheEntryAsWrittenToTheMatchedWord) {
  EXPECT_EQ(AuthorSearchAttempts("Brown, A.; Smith, John R.", "smith"),
            (std::vector<std::string>{"SMITH * JOHN R * ", "JOHN R * SMITH", "JOHN <AND> R <AND> SMITH", "SMITH"}));
  // Inside a word is no match; a later word start is.
  EXPECT_TRUE(AuthorSearchAttempts("Goldsmith, Ann", "smith").empty());
  EXPECT_EQ(AuthorSearchAttempts("Goldsmith, Ann; Smith, Bo", "smith"),
            (std::vector<std::string>{"SMITH * BO", "BO SMITH", "BO <AND> SMITH", "SMITH"}));
  // Without a comma there is nothing to swap; accents do not count.
  EXPECT_EQ(AuthorSearchAttempts("Aug\x8Ftre", "AUGE"), (std::vector<std::string>{"AUGETRE", "AUGETRE", "AUGETRE"}));
}

TEST(LibraryAuthorSearchTest, TheFirstAttemptWithHitsEndsTheSearchAndNoneRestores) {
  TFakeAuthorSearch tool;
  tool.fFinds = "JOHN <AND> R <AND> SMITH";
  RunAuthorSearch(tool, "Smith, John R.", "Smith");
  EXPECT_EQ(tool.fSearched, (std::vector<std::string>{"SMITH * JOHN R * ", "JOHN R * SMITH", "JOHN <AND> R <AND> SMITH"}));
  EXPECT_TRUE(tool.fSaved);
  EXPECT_FALSE(tool.fRestored);

  TFakeAuthorSearch none;
  RunAuthorSearch(none, "Smith, John R.", "Smith");
  EXPECT_EQ(none.fSearched.size(), 4u);
  EXPECT_TRUE(none.fRestored);

  TFakeAuthorSearch absent;
  RunAuthorSearch(absent, "Smith, John R.", "Jones");
  EXPECT_TRUE(absent.fSearched.empty());
  EXPECT_FALSE(absent.fSaved);
}

}  // namespace
