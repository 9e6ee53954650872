// Following note links (a verse alone reads in the book and chapter of the
// link before it), positions inside a note's paragraphs, the link table of
// a notes row, installing a notes file into the library, and the notes menu
// starting a first notes file.

#include "panes/notes/notes_pane_links.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "modules/entry/user_notes_entry.h"
#include "modules/notes/notes_file.h"
#include "modules/notes/old_notes.h"
#include "modules/text/version.h"
#include "panes/document/text_pane.h"
#include "panes/notes/note_positions.h"
#include "panes/web/note_links.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_types.h"
#include "settings/appearance/installed_modules.h"
#include "platform/services/alerts.h"
#include "support/held_keys.h"
#include "support/recording_alert_sink.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace fs = std::filesystem;

namespace {

// Finds every text holding a letter in the module "KJV".
std::string LetterFinder(const std::string& text, bool& error) {
  if (text.find('!') != std::string::npos) error = true;
  return !error && HasLetter(text) ? "KJV" : "";
}

TEST(NoteReference, AVerseAloneTakesTheBookAndChapterOfTheLinkBefore) {
  struct Case {
    std::vector<std::string> links;
    int32_t index;
    bool european;
    const char* want;  // nullptr: nothing found
  };
  const Case cases[] = {
      {{"John 3:16", "17"}, 2, false, "John 3:17"},
      {{"John 3:16", "4:5"}, 2, false, "John 4:5"},
      {{"1 John 2:3", "5"}, 2, false, "1 John 2:5"},
      {{"John 3.16", "18"}, 2, false, "John 3.18"},
      {{"Joh 3,16", "17"}, 2, true, "Joh 3,17"},
      {{"Gen 1:1", "2", "3"}, 3, false, "Gen 1:3"},
      {{"Rom 8:28"}, 1, false, "Rom 8:28"},
      {{"see", "Rom 8:28"}, 2, false, "Rom 8:28"},
      {{"17"}, 1, false, nullptr},
      {{"John 3:16!", "17"}, 2, false, nullptr},
      {{"John 3:16"}, 2, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.links.back() + " @" + std::to_string(c.index));
    const TNoteReference ref = ParseNoteReferenceWith(c.links, c.index, LetterFinder, c.european);
    if (c.want == nullptr) {
      EXPECT_FALSE(ref.found);
      continue;
    }
    ASSERT_TRUE(ref.found);
    EXPECT_EQ(ref.moduleName, "KJV");
    EXPECT_EQ(ref.reference, c.want);
  }
}

class NoteLinkFollowTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    TTextModuleSpec spec = MakeOneWordTextSpec("v");
    spec.moduleName = "KJVT";
    const std::string path = fTemp.Path() + "KJVT.qvt";
    ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    gNotesLinkHooks.openTextAtReference = [this](const std::string& name, const std::string& ref) {
      fOpened.push_back("text " + name + "|" + ref);
    };
    gNotesLinkHooks.openToolEntry = [this](const std::string& name, const std::string& ref,
                                           const std::string& extra) {
      fOpened.push_back("tool " + name + "|" + ref + "|" + extra);
    };
    gNotesLinkHooks.openAddress = [this](const std::string& address) { fOpened.push_back("web " + address); };
  }
  void TearDown() override {
    gNotesLinkHooks = TNotesLinkHooks{};
    fText.reset();
    ShippedStringListsTest::TearDown();
  }
  TTempPathOverride fTemp;
  std::unique_ptr<TVersion> fText;
  std::vector<std::string> fOpened;
};

TEST_F(NoteLinkFollowTest, LinksOpenTheirVerseToolEntryOrAddress) {
  const TReferencePreferences prefs{"-", ""};
  EXPECT_TRUE(FollowNoteLinkText({"Genesis 1:1", "3"}, 2, fText.get(), false, prefs));
  EXPECT_TRUE(FollowNoteLinkText({"[Lexicon logos|2]"}, 1, fText.get(), false, prefs));
  EXPECT_TRUE(FollowNoteLinkText({"www.example.org"}, 1, fText.get(), false, prefs));
  EXPECT_FALSE(FollowNoteLinkText({"nothing here"}, 1, fText.get(), false, prefs));
  EXPECT_FALSE(FollowNoteLinkText({"Genesis 1:1"}, 3, fText.get(), false, prefs));
  EXPECT_EQ(fOpened, (std::vector<std::string>{"text KJVT|Genesis 1:3", "tool Lexicon|logos|2",
                                               "web https://www.example.org"}));
}

TEST_F(NoteLinkFollowTest, RowLinkDetailsShowOnceUntilForced) {
  std::vector<int32_t> shownCounts;
  static std::vector<int32_t>* gShown = nullptr;
  gShown = &shownCounts;
  gNoteLinkHooks.fillVerses = [](TProtoVersion*, const TVsGroupArray& ranges) {
    gShown->push_back(1);
    return true;
  };
  TRowLinkTable row;
  bool error = false;
  BuildNotesLinkTable(row, 1, 1, {5}, [](int32_t, int32_t, TEntryLinkText& links) {
    const std::string text = "Genesis 1:13";
    links.bytes.assign(text.begin(), text.end());
    links.starts = {0, 11};
    return true;
  }, error);
  ASSERT_EQ(row.totalLinks, 2);
  TNoteDetailsCache cache;
  const TReferencePreferences prefs{"-", ""};
  EXPECT_TRUE(ShowRowLinkDetails(row, 2, 5, fText.get(), prefs, false, false, cache, nullptr));
  EXPECT_FALSE(ShowRowLinkDetails(row, 2, 5, fText.get(), prefs, false, false, cache, nullptr));
  EXPECT_TRUE(ShowRowLinkDetails(row, 2, 5, fText.get(), prefs, false, true, cache, nullptr));
  EXPECT_FALSE(ShowRowLinkDetails(row, 3, 5, fText.get(), prefs, false, false, cache, nullptr));
  EXPECT_EQ(shownCounts.size(), 2u);
  gNoteLinkHooks = TNoteLinkHooks{};
  gShown = nullptr;
}

TEST_F(NoteLinkFollowTest, PaneLinksFollowByTheirCode) {
  auto rowOf = [](const std::string& text, std::vector<int32_t> starts) {
    TRowLinkTable row;
    bool error = false;
    BuildNotesLinkTable(row, 1, 1, {1}, [&](int32_t, int32_t, TEntryLinkText& links) {
      links.bytes.assign(text.begin(), text.end());
      links.starts = starts;
      return true;
    }, error);
    return row;
  };
  TPane pane(nullptr, kToolPane);
  pane.fModule = fText.get();
  const TRowLinkTable verses = rowOf("Genesis 1:13", {0, 11});
  EXPECT_TRUE(FollowPaneTextLink(&pane, verses, 2, 0));
  EXPECT_TRUE(FollowPaneTextLink(&pane, rowOf("[Lexicon logos]", {0}), 1, kSpecialNoteLinkCode));
  EXPECT_FALSE(FollowPaneTextLink(&pane, verses, 2, kPictureNoteLinkCode));
  EXPECT_FALSE(FollowPaneTextLink(&pane, verses, 3, 0));
  EXPECT_EQ(fOpened, (std::vector<std::string>{"text KJVT|Genesis 1:3", "tool Lexicon|logos|"}));
  pane.fModule = nullptr;
}

TEST(NotePositions, PositionsMapToParagraphsOfBothParts) {
  // First part: paragraphs of 5 and 3; second part: 4 and 2 (total 14).
  const TNoteParagraphs note{{5, 3}, {4, 2}, 14};
  struct Case {
    int32_t position;
    bool ok;
    int32_t paragraph;
    bool second;
    int32_t offset;
  };
  const Case cases[] = {
      {1, true, 1, false, 1},  {5, true, 1, false, 5}, {6, true, 2, false, 1}, {8, true, 2, false, 3},
      {9, true, 1, true, 1},   {14, true, 2, true, 2}, {15, false, 0, false, 0}, {0, false, 0, false, 0},
      {-3, false, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    int32_t paragraph = -1, offset = -1;
    bool second = true;
    EXPECT_EQ(NotesPositionToSection(note, c.position, paragraph, second, offset), c.ok);
    EXPECT_EQ(paragraph, c.paragraph);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(offset, c.offset);
    if (!c.ok) continue;
    int32_t back = 0;
    EXPECT_TRUE(NotesSectionToPosition(note, paragraph, offset, second, back));
    EXPECT_EQ(back, c.position);
  }
  int32_t position = 0;
  EXPECT_FALSE(NotesSectionToPosition(note, 3, 1, false, position));  // no third paragraph
  EXPECT_FALSE(NotesSectionToPosition(note, 2, 3, true, position));   // past the paragraph
  EXPECT_FALSE(NotesSectionToPosition(note, 1, 0, true, position));

  // Without paragraph records the position is the offset.
  const TNoteParagraphs plain{{}, {}, 7};
  int32_t paragraph = 0, offset = 0;
  bool second = false;
  EXPECT_TRUE(NotesPositionToSection(plain, 7, paragraph, second, offset));
  EXPECT_EQ(offset, 7);
  EXPECT_FALSE(NotesPositionToSection(plain, 8, paragraph, second, offset));
  EXPECT_FALSE(NotesSectionToPosition(plain, 0, 8, false, position));
}

TEST(NotePositions, CopyBufferRangeStaysInsideTheBuffer) {
  const std::vector<uint8_t> buffer = {'a', 'b', 'c', 'd', 'e', 'f'};
  const std::vector<int32_t> offsets = {0, 2, 5};
  struct Case {
    std::vector<int32_t> offsets;
    int32_t n, end, count;
    bool ok, error;
    std::string want;
  };
  const Case cases[] = {
      {offsets, 1, 6, 3, true, false, "ab"},   {offsets, 2, 6, 3, true, false, "cde"},
      {offsets, 3, 6, 3, true, false, "f"},    {offsets, 0, 6, 3, false, false, ""},
      {offsets, 4, 6, 3, false, false, ""},    {{0, 2, 2}, 2, 6, 3, false, true, ""},
      {{0, 4, 2}, 2, 6, 3, false, true, ""},   {offsets, 3, 60, 3, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    bool error = false;
    std::vector<uint8_t> out;
    EXPECT_EQ(CopyBufferRange(c.offsets, buffer, c.n, error, out, c.end, c.count), c.ok);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(std::string(out.begin(), out.end()), c.want);
  }
}

TEST(NotePositions, RowLinkTableJoinsTheEntriesLinks) {
  std::vector<int32_t> asked;
  auto reader = [&asked](int32_t entry, int32_t verse, TEntryLinkText& links) {
    asked.push_back(verse);
    if (entry == 7) {
      links.bytes = {'G', 'e', 'n', ' ', '1', ':', '1', '2'};
      links.starts = {0, 7};
    } else if (entry == 8) {
      links.bytes = {'x', 'y'};
      links.starts = {0, 40};  // a start past the entry's text is dropped
    }
    return entry != 10;
  };
  TRowLinkTable row;
  bool error = false;
  BuildNotesLinkTable(row, 7, 3, {101, 102}, reader, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(asked, (std::vector<int32_t>{101, 102, 0}));
  EXPECT_EQ(row.runningCounts, (std::vector<int32_t>{2, 3, 3}));
  EXPECT_EQ(row.linkStarts, (std::vector<int32_t>{0, 7, 8}));
  EXPECT_EQ(row.totalLinks, 3);
  EXPECT_EQ(row.totalBytes, 10);
  EXPECT_EQ(RowLinkText(row, 1), "Gen 1:1");
  EXPECT_EQ(RowLinkText(row, 2), "2");
  EXPECT_EQ(RowLinkText(row, 3), "xy");
  EXPECT_EQ(RowLinkText(row, 4), "");

  BuildNotesLinkTable(row, 9, 2, {}, reader, error);
  EXPECT_TRUE(error);
}

class NotesLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fRoot = fs::path(fTemp.Path()) / "lib";
    fFolder = fRoot / "Notes";
    fs::create_directories(fFolder);
    fs::create_directories(fRoot / "elsewhere");
    gNotesLibraryHooks = TNotesLibraryHooks{};
    gNotesLibraryHooks.notesFolder = [this] { return fFolder.string(); };
    gNotesLibraryHooks.notesNames = [this] { return fNames; };
    gNotesLibraryHooks.addLibraryEntry = [this](const std::string& name, const std::string& stored) {
      fEntries.push_back(name + "|" + stored);
      fNames.push_back(name);
    };
    gNotesLibraryHooks.removeLibraryEntry = [this](const std::string& name, const std::string& stored) {
      fRemoved.push_back(name + "|" + stored);
    };
    gNotesLibraryHooks.openNotes = [this](const std::string&) { return fOpens; };
    gNotesLibraryHooks.rebuildNotesLists = [this] { ++fRebuilds; };
    gNotesLibraryHooks.nameInUse = [this](const std::string& name) { fAlerts.push_back(name); };
    gNotesLibraryHooks.markSyncNeeded = [this](int32_t kinds) { fSyncs.push_back(kinds); };
  }
  void TearDown() override { gNotesLibraryHooks = TNotesLibraryHooks{}; }
  static void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TTempPathOverride fTemp;
  fs::path fRoot, fFolder;
  std::vector<std::string> fNames, fEntries, fRemoved, fAlerts;
  std::vector<int32_t> fSyncs;
  bool fOpens = true;
  int fRebuilds = 0;
};

TEST_F(NotesLibraryTest, AFileFromOutsideIsCopiedBesideASameNamedFile) {
  Write(fFolder / "study.zazorovo", "mine");
  const fs::path outside = fRoot / "elsewhere" / "study.zazorovo";
  Write(outside, "theirs");
  bool error = false;
  std::string name;
  InstallUserNotesFile(outside.string(), false, false, error, &name);
  ASSERT_FALSE(error);
  EXPECT_EQ(name, "study 2");
  EXPECT_EQ(Read(fFolder / "study.zazorovo"), "mine");
  EXPECT_EQ(Read(fFolder / "study 2.zazorovo"), "theirs");
  EXPECT_FALSE(fs::exists(fFolder / "study 2.zazorovo.tmp"));
  // The library's path begins with the notes folder's own name.
  EXPECT_EQ(fEntries, (std::vector<std::string>{"study 2|Notes\\study 2.zazorovo"}));
  EXPECT_EQ(fSyncs, (std::vector<int32_t>{4}));

  // A name the library already lists is refused with its alert.
  const fs::path again = fRoot / "elsewhere" / "Study 2.zazorovo";
  Write(again, "x");
  error = false;
  InstallUserNotesFile(again.string(), false, false, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(fAlerts, (std::vector<std::string>{"Study 2"}));
  EXPECT_EQ(fEntries.size(), 1u);
}

TEST_F(NotesLibraryTest, ANewFileGetsAHeaderAndAFailedOpenRebuildsTheLists) {
  const fs::path fresh = fFolder / "journal.zazorovo";
  Write(fresh, "");
  bool error = false;
  InstallUserNotesFile(fresh.string(), true, true, error);
  ASSERT_FALSE(error);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(fresh.string(), bytes));
  NotesFileImage image;
  EXPECT_EQ(ReadNotesImage(bytes, image), NotesReadResult::ok);
  EXPECT_EQ(fEntries, (std::vector<std::string>{"journal|Notes\\journal.zazorovo"}));

  // A file that does not open leaves no entry behind.
  fOpens = false;
  const fs::path broken = fFolder / "broken.zazorovo";
  Write(broken, "junk");
  error = false;
  InstallUserNotesFile(broken.string(), false, false, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(fRemoved, (std::vector<std::string>{"broken|Notes\\broken.zazorovo"}));
  EXPECT_EQ(fRebuilds, 1);
  EXPECT_EQ(fSyncs.size(), 1u);

  // The older form asks first once the user has notes files of their own.
  gNotesLibraryHooks.hasOwnNotesFiles = [] { return true; };
  gNotesLibraryHooks.confirmOldForm = [](const std::string&, int32_t, const std::string&) { return false; };
  error = false;
  InstallUserNotesFile((fFolder / "old.qvn").string(), true, true, error);
  EXPECT_TRUE(error);
  EXPECT_FALSE(fs::exists(fFolder / "old.qvn"));
}

std::string gProgramNotesFolder;

bool ProgramNotesFolder(TFile*& folder) {
  folder = FolderObjectOfPath(AnsiToUStr(gProgramNotesFolder));
  return folder != nullptr;
}

// The program's own answers: its notes folder, the library's names, and a
// fresh file of the older form that the notes module reads back.
std::string gNewNotesFolder;
bool NewNotesFolder(TFile*& folder) {
  folder = new TFile();
  folder->fIsFolder = true;
  InitTFile(folder, UStrFromNativePath(gNewNotesFolder));
  return true;
}

// The name chosen for a new notes file becomes a prepared file in the
// library. A name the library lists, or a file already in the folder under
// the name, is the user's: it is never emptied or removed, and an alert says
// why nothing was made.
class NewNotesFileTest : public ShippedStringLists<NotesLibraryTest> {
 protected:
  void SetUp() override {
    ShippedStringLists<NotesLibraryTest>::SetUp();
    gNewNotesFolder = fFolder.string();
    SetUserNotesFolderProc(&NewNotesFolder);
    fSavedSink = GetAlertSink();
    SetAlertSink(&fSink);
    // The file layer tells the system's refusals, as in the program.
    fSavedFileAlert = gFileErrorAlertHook.load();
    InstallFileErrorAlertHook();
  }
  void TearDown() override {
    gFileErrorAlertHook.store(fSavedFileAlert);
    SetAlertSink(fSavedSink);
    SetUserNotesFolderProc(nullptr);
    ShippedStringLists<NotesLibraryTest>::TearDown();
  }
  std::u16string TakeAlert() {
    if (fSink.fShown.empty()) return u"(no alert)";
    std::u16string text = fSink.fShown.front().fText;
    fSink.fShown.erase(fSink.fShown.begin());
    return text;
  }

  TRecordingAlertSink fSink;
  TAlertSink* fSavedSink = nullptr;
  TFileErrorAlertProc fSavedFileAlert = nullptr;
};

TEST_F(NewNotesFileTest, ANamedFileIsMadeAndInstalledAndTheUsersFilesStay) {
  EXPECT_TRUE(CreateUserNotesFile(u"journal", nullptr));
  EXPECT_EQ(fEntries, (std::vector<std::string>{"journal|Notes\\journal.zazorovo"}));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile((fFolder / "journal.zazorovo").string(), bytes));
  NotesFileImage image;
  EXPECT_EQ(ReadNotesImage(bytes, image), NotesReadResult::ok);
  EXPECT_TRUE(fSink.fShown.empty());

  // A listed name: its file is not touched.
  fNames.push_back("Taken");
  Write(fFolder / "Taken.zazorovo", "the user's notes");
  EXPECT_FALSE(CreateUserNotesFile(u"taken", nullptr));
  EXPECT_EQ(Read(fFolder / "Taken.zazorovo"), "the user's notes");
  EXPECT_EQ(fAlerts, (std::vector<std::string>{"taken"}));

  // A file of the name that the library does not list is taken as it is;
  // when it does not open it stays, its entry goes, and the alert names it.
  fOpens = false;
  Write(fFolder / "Sermons.zazorovo", "not notes");
  EXPECT_FALSE(CreateUserNotesFile(u"Sermons", nullptr));
  EXPECT_EQ(Read(fFolder / "Sermons.zazorovo"), "not notes");
  EXPECT_EQ(fRemoved, (std::vector<std::string>{"Sermons|Notes\\Sermons.zazorovo"}));
  EXPECT_NE(TakeAlert().find(u"“Sermons.zazorovo” could not be opened."), std::u16string::npos);

  // A new file that does not open goes again.
  EXPECT_FALSE(CreateUserNotesFile(u"Fresh", nullptr));
  EXPECT_FALSE(fs::exists(fFolder / "Fresh.zazorovo"));
  EXPECT_NE(TakeAlert().find(u"The notes file “Fresh.zazorovo” could not be made."), std::u16string::npos);

  // A folder where the file would go: it stays, and the alert names the file.
  fs::create_directories(fFolder / "Study.zazorovo" / "inside");
  EXPECT_FALSE(CreateUserNotesFile(u"Study", nullptr));
  EXPECT_TRUE(fs::exists(fFolder / "Study.zazorovo" / "inside"));
  EXPECT_NE(TakeAlert().find(u"Study.zazorovo"), std::u16string::npos);
  EXPECT_TRUE(fSink.fShown.empty()) << "told once";

  // Ctrl and Alt held ask for the older form; declining it leaves nothing
  // behind and needs no alert.
  THeldKeys keys;
  keys.fControl = keys.fAlt = true;
  TInputSystem* savedInput = InputSystem();
  SetInputSystem(&keys);
  gNotesLibraryHooks.hasOwnNotesFiles = [] { return true; };
  gNotesLibraryHooks.confirmOldForm = [](const std::string&, int32_t, const std::string&) { return false; };
  EXPECT_FALSE(CreateUserNotesFile(u"Older", nullptr));
  SetInputSystem(savedInput);
  EXPECT_FALSE(fs::exists(fFolder / "Older.qvn4"));
  EXPECT_TRUE(fSink.fShown.empty()) << UStrToAnsi(TakeAlert());

  // Without a notes folder nothing is made, and the alert says so.
  gNotesLibraryHooks.notesFolder = [] { return std::string(); };
  EXPECT_FALSE(CreateUserNotesFile(u"Nowhere", nullptr));
  EXPECT_NE(TakeAlert().find(u"not allowed to make or write its folders"), std::u16string::npos);
  EXPECT_FALSE(CreateUserNotesFile(u"", nullptr));
  EXPECT_TRUE(fSink.fShown.empty());
  EXPECT_EQ(fEntries.size(), 3u);
}

TEST_F(NotesLibraryTest, TheProgramsHooksUseItsNotesFolderAndPrepareTheOlderForm) {
  InstallNotesLibraryHooks();
  TNotesLibraryHooks& hooks = gNotesLibraryHooks;
  gProgramNotesFolder = fFolder.string();
  SetUserNotesFolderProc(&ProgramNotesFolder);
  // The program's name lists exist from its first start-up step.
  const bool started = GetModuleNameListOfKind(kLibraryUserNotes) == nullptr;
  if (started) FileTypesStartUp();
  TSortedStringArray* names = GetModuleNameListOfKind(kLibraryUserNotes);
  ASSERT_NE(names, nullptr);
  names->Clear();
  names->Add("Sample notes");
  names->Add(UStrToMacRoman(u"Pr\u00e9dications"));

  EXPECT_EQ(fs::path(hooks.notesFolder()), fFolder);
  std::vector<std::string> listed = hooks.notesNames();
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"Pr\xC3\xA9" "dications", "Sample notes"})) << "as UTF-8";
  EXPECT_TRUE(hooks.hasOwnNotesFiles());
  names->Clear();
  names->Add("Sample notes");
  EXPECT_FALSE(hooks.hasOwnNotesFiles()) << "the sample file is not the user's own";

  // A fresh file of the older form is prepared for the corpus in front.
  hooks.frontTextCorpus = [](std::string& text) {
    text = "MAIN";
    return 2;
  };
  hooks.addLibraryEntry = [this](const std::string& name, const std::string& relative) {
    fEntries.push_back(name + "|" + relative);
  };
  hooks.openNotes = [](const std::string&) { return true; };
  const fs::path fresh = fFolder / "sermons.qvn4";
  Write(fresh, "");
  bool error = false;
  InstallUserNotesFile(fresh.string(), true, true, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(fEntries, (std::vector<std::string>{"sermons|Notes\\sermons.qvn4"}));
  TUserNotes notes(fresh.string(), error, false);
  EXPECT_FALSE(error);
  EXPECT_EQ(notes.fCorpus, 2);
  EXPECT_TRUE(notes.fNotes.empty());

  names->Clear();
  if (started) FileTypesShutDown();
  SetUserNotesFolderProc(nullptr);
  EXPECT_EQ(hooks.notesFolder(), "") << "no folder before the program names one";
}

TEST(NotesMenu, WithoutNotesFilesTheMenuStartsANewOne) {
  int begun = 0;
  gNotesPaneHooks.hasNotesFiles = [] { return false; };
  gNotesPaneHooks.beginNewNotesFile = [&begun](TDocument*) {
    ++begun;
    return true;
  };
  EXPECT_TRUE(OpenNotesPaneOrStartNew(nullptr, ""));
  EXPECT_EQ(begun, 1);
  gNotesPaneHooks.hasNotesFiles = [] { return true; };
  EXPECT_FALSE(OpenNotesPaneOrStartNew(nullptr, "journal"));
  EXPECT_EQ(begun, 1);
  gNotesPaneHooks = TNotesPaneHooks{};
}

}  // namespace
