// Bookmarks: the toggle and its file, the snippet, the display text, the
// per-module views, loading with the legacy import and damaged files, and
// the sync merge.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <variant>

#include "app/commands/document_menu_items.h"
#include "app/messages/sync_content.h"
#include "app/messages/sync_messages.h"
#include "bookmark_test_support.h"
#include "platform/files/file.h"
#include "documents/export/selection_verses.h"
#include "documents/export/single_verse.h"
#include "app/messages/query_messages.h"
#include "foundation/string_arrays.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "settings/records/pane_display_rec.h"
#include "support/text_module_writer.h"
#include "text/user/text_group.h"

using namespace panetest;

namespace {

TDictionary* MakeBookmark(const std::string& name, int32_t index, double* time) {
  TDictionary* d = nullptr;
  NewDictionary(d);
  SetDictionaryString(d, kBookmarkModuleNameKey, name);
  SetDictionaryLongInt(d, kBookmarkIndexKey, index);
  if (time != nullptr) SetDictionaryDouble(d, kBookmarkTimestampKey, *time);
  return d;
}

// "name:index" of each bookmark of a file, in order.
std::vector<std::string> FileBookmarks(const std::string& path) {
  std::vector<std::string> out;
  const nlohmann::json json = ReadJSONFile(path);
  if (!json.is_array()) return {"<not an array>"};
  for (const auto& b : json) {
    out.push_back(b.value(std::string("com.brackwyn.Quorvandel.bookmarkModuleName"), std::string("?")) + ":" +
                  std::to_string(b.value(std::string("com.brackwyn.Quorvandel.bookmarkIndex"), -1)));
  }
  return out;
}

}  // namespace

TEST_F(BookmarkTest, ToggleTwiceWritesTheFileEachTimeAndLeavesNoBookmark) {
  fModule->fLang = 3;
  TBookmarkPane* pane = AddPane(kToolPane);
  pane->fModule = fModule.get();
  const double before = GetAbsoluteTime();
  ToggleBookmark(pane, 4, 120);
  const double after = GetAbsoluteTime();

  const nlohmann::json json = ReadJSONFile(SettingsFile());
  ASSERT_TRUE(json.is_array());
  ASSERT_EQ(json.size(), 1u);
  const auto& b = json[0];
  EXPECT_EQ(b.size(), 6u);
  EXPECT_EQ(b["com.brackwyn.Quorvandel.bookmarkModuleName"], "KJV");
  EXPECT_EQ(b["com.brackwyn.Quorvandel.bookmarkModuleType"], 1);
  EXPECT_EQ(b["com.brackwyn.Quorvandel.bookmarkIndex"], 120);
  EXPECT_EQ(b["com.brackwyn.Quorvandel.bookmarkModuleLanguage"], 3);
  EXPECT_TRUE(b["com.brackwyn.Quorvandel.bookmarkTextSnippet"].is_string());
  // Seconds since 1 January 2001 UTC: 2026 lies about 7.9e8 seconds on.
  const double stamp = b["com.brackwyn.Quorvandel.bookmarkTimestamp"].get<double>();
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  EXPECT_GT(stamp, 7.5e8);

  ToggleBookmark(pane, 4, 120);
  EXPECT_EQ(gBookmarks->Count(), 0);
  EXPECT_EQ(ReadJSONFile(SettingsFile()), nlohmann::json::array());
  EXPECT_EQ(fApp.fLibraryRefreshes, (std::vector<int32_t>{6, 6}));
  EXPECT_EQ(fApp.fSyncMarks, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(fDoc->fNavigationUpdates, 2);
}

TEST_F(BookmarkTest, TheTypeAndLanguageFollowThePaneAndItsModule) {
  struct Case {
    int32_t paneKind;
    bool withModule;
    int32_t type;
    int32_t language;
  };
  const Case cases[] = {
      {kTextPane, true, 1, 7},
      {kHorizNotesPane, false, 5, 1},
      {kToolPane, false, 1, 1},
  };
  fModule->fLang = 7;
  int32_t index = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paneKind);
    TBookmarkPane* pane = AddPane(c.paneKind);
    if (c.withModule) pane->fModule = fModule.get();
    ToggleBookmark(pane, 1, ++index);
    auto* b = dynamic_cast<TDictionary*>(gBookmarks->Last());
    int32_t type = 0, language = 0;
    ASSERT_TRUE(GetDictionaryLongIntOK(b, kBookmarkModuleTypeKey, type));
    ASSERT_TRUE(GetDictionaryLongIntOK(b, kBookmarkModuleLanguageKey, language));
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(language, c.language);
  }
}

TEST_F(BookmarkTest, AnotherVersificationStoresThePaneModulesVerse) {
  TBookmarkPane* pane = AddPane();
  pane->fShift = 1;
  ToggleBookmark(pane, 1, 500);
  EXPECT_EQ(FileBookmarks(SettingsFile()), (std::vector<std::string>{"KJV:501"}));

  // A failed conversion neither adds nor removes, but the file is still written.
  pane->fConversionFails = true;
  ToggleBookmark(pane, 2, 600);
  ToggleBookmark(pane, 1, 500);
  EXPECT_EQ(FileBookmarks(SettingsFile()), (std::vector<std::string>{"KJV:501"}));
  EXPECT_EQ(fApp.fSyncMarks.size(), 3u);
}

TEST(BookmarkSnippet, LongTextsAreCutAtAPeriodOrAt127Characters) {
  const std::u16string word10 = u"abcdefghij";
  std::u16string period40 = word10 + word10 + word10 + u"abcdefghi." + u" more text follows here";
  std::u16string period20 = u"abcdefghijklmnopqrs." + std::u16string(150, u'x');
  std::u16string thirty(30, u'y');
  std::u16string hundred(100, u'z');
  struct Case {
    const char* what;
    std::u16string in;
    std::u16string want;
  };
  const Case cases[] = {
      {"30 kept whole", thirty, thirty},
      {"period at 40", period40, period40.substr(0, 40)},
      {"period only at 20", period20, period20.substr(0, 127) + u"\u2026"},
      {"100 without period", hundred, hundred},
      {"period at 128 is too late", std::u16string(127, u'a') + u".b", std::u16string(127, u'a') + u"\u2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string text = c.in;
    CutBookmarkSnippet(text);
    EXPECT_EQ(text, c.want);
  }
  std::u16string padded = u"\u00A0\t In the beginning\r \u00A0";
  TrimBookmarkSnippet(padded);
  EXPECT_EQ(padded, u"In the beginning");
}

TEST(BookmarkSnippet, DisplayTextMarksRightToLeftScriptsAndFlattensReturns) {
  struct Case {
    int32_t language;
    std::u16string want;
  };
  const Case cases[] = {
      {3, u"\u202Bone two"}, {7, u"\u202Bone two"}, {8, u"\u202Bone two"}, {1, u"one two"}, {2, u"one two"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TDictionary* d = nullptr;
    NewDictionary(d);
    SetDictionaryLongInt(d, kBookmarkModuleLanguageKey, c.language);
    SetDictionaryUnicodeString(d, kBookmarkTextSnippetKey, u"one\rtwo");
    std::u16string text;
    GetBookmarkDisplayText(d, text);
    EXPECT_EQ(text, c.want);
    FreeDictionaryAndContents(d);
  }
}

TEST_F(BookmarkTest, ModuleViewsAreSortedAndCutToTheReferenceList) {
  gBookmarks = new TObjectArray();
  for (int32_t index : {30, 10, 20}) gBookmarks->Add(MakeBookmark("KJV", index, nullptr));
  gBookmarks->Add(MakeBookmark("ESV", 15, nullptr));
  TObjectArray* view = GetModuleBookmarks("KJV");
  ASSERT_NE(view, nullptr);
  std::vector<int32_t> order;
  for (int32_t i = 1; i <= view->Count(); ++i) {
    int32_t index = 0;
    GetDictionaryLongIntOK(dynamic_cast<TDictionary*>(view->Get(i)), kBookmarkIndexKey, index);
    order.push_back(index);
  }
  EXPECT_EQ(order, (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(GetModuleBookmarks("NASB"), nullptr);

  fList->AddRef(20);
  RemoveBookmarksOutside(view, fList.get());
  EXPECT_EQ(view->Count(), 1);
  delete view;
  EXPECT_EQ(gBookmarks->Count(), 4);  // the view never frees

  EXPECT_TRUE(DocHasBookmarks(fDoc.get()));
  fDoc->fModuleName = "ESV";
  EXPECT_FALSE(DocHasBookmarks(fDoc.get()));
}

TEST_F(BookmarkTest, ALegacyFileIsImportedOnceAndAMissingOneIsNeverMade) {
  TurnOnOptionalDebugInfo();
  bool error = false;
  LoadBookmarks(error);
  EXPECT_FALSE(error);
  EXPECT_EQ(gBookmarks->Count(), 0);
  EXPECT_FALSE(std::filesystem::exists(LegacyFile()));
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

  WriteText(LegacyFile(),
            R"([{"com.brackwyn.Quorvandel.bookmarkModuleName":"KJV","com.brackwyn.Quorvandel.bookmarkIndex":7}])");
  LoadBookmarks(error);
  LoadBookmarks(error);
  EXPECT_FALSE(error);
  EXPECT_EQ(gBookmarks->Count(), 1);
  EXPECT_EQ(FileBookmarks(SettingsFile()), (std::vector<std::string>{"KJV:7"}));
  EXPECT_EQ(CountOccurrences(DebugLog(), "GetPrefDictArrayFile:Bookmarks.apref was imported from User Preferences folder."),
            1);
}

TEST_F(BookmarkTest, ADamagedFileGivesAnEmptyListAndIsKeptAsideBeforeAnyWrite) {
  const std::string cut = R"([{"com.brackwyn.Quorvandel.bookmarkModuleName":"KJV","com.brack)";
  WriteText(SettingsFile(), cut);
  TurnOnOptionalDebugInfo();
  const size_t logBefore = DebugLog().size();
  bool error = false;
  LoadBookmarks(error);
  EXPECT_FALSE(error);
  EXPECT_EQ(gBookmarks->Count(), 0);
  const std::string lines = DebugLog().substr(logBefore);
  EXPECT_EQ(CountOccurrences(lines, "\n"), 1) << lines;
  EXPECT_EQ(ReadText(SettingsFile() + ".corrupt"), cut);

  ToggleBookmark(AddPane(), 1, 3);
  EXPECT_EQ(FileBookmarks(SettingsFile()), (std::vector<std::string>{"KJV:3"}));
  EXPECT_EQ(ReadText(SettingsFile() + ".corrupt"), cut);

  // Where no copy can be kept, the damaged file is never written over.
  const std::string garbled = "\x01\x02 not json";
  WriteText(SettingsFile("Last Positions"), garbled);
  std::filesystem::create_directories(SettingsFile("Last Positions") + ".corrupt/x");
  LoadLastPositionList(error);
  EXPECT_EQ(gLastPositions->Count(), 0);
  fDoc->fCurrentVerse = 1;
  fList->AddRef(40);
  RecordLastPosition(fDoc.get(), true);
  EXPECT_EQ(ReadText(SettingsFile("Last Positions")), garbled);
}

TEST_F(BookmarkTest, SavingReplacesTheFileWholeInsteadOfWritingIntoIt) {
  TBookmarkPane* pane = AddPane();
  ToggleBookmark(pane, 1, 1);
  const std::string first = ReadText(SettingsFile());
  // A second name for the old file: a write in place would change it too.
  const std::string link = fTemp.Path() + "old-bookmarks";
  std::filesystem::create_hard_link(SettingsFile(), link);
  ToggleBookmark(pane, 2, 2);
  EXPECT_EQ(ReadText(link), first);
  EXPECT_EQ(FileBookmarks(SettingsFile()), (std::vector<std::string>{"KJV:1", "KJV:2"}));
  for (const auto& entry : std::filesystem::directory_iterator(fTemp.Path() + "support/Preferences/")) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(BookmarkTest, MergeTakesDeletionsAndAdditionsSinceTheLastSync) {
  const double lastSync = 1000;
  const std::string local = fTemp.Path() + "local.apref";
  const std::string incoming = fTemp.Path() + "incoming.apref";
  const auto entry = [](const std::string& name, int32_t index, const char* time) {
    std::string s = R"({"com.brackwyn.Quorvandel.bookmarkModuleName":")" + name +
                    R"(","com.brackwyn.Quorvandel.bookmarkIndex":)" + std::to_string(index);
    if (time != nullptr) s += std::string(R"(,"com.brackwyn.Quorvandel.bookmarkTimestamp":)") + time;
    return s + "}";
  };
  // Local: old and kept elsewhere, old and deleted elsewhere, new here, and
  // one without time stamp. Incoming: the kept one, one added elsewhere
  // after the sync, one old one this side deleted, one without time stamp.
  WriteText(local, "[" + entry("KJV", 1, "500.0") + "," + entry("KJV", 2, "600.0") + "," + entry("KJV", 3, "1500.0") +
                       "," + entry("KJV", 4, nullptr) + "]");
  WriteText(incoming, "[" + entry("KJV", 1, "500.0") + "," + entry("ESV", 5, "2000") + "," +
                          entry("ESV", 6, "400.0") + "," + entry("ESV", 7, nullptr) + "]");
  MergeBookmarkFiles(local, incoming, lastSync);
  EXPECT_EQ(FileBookmarks(local), (std::vector<std::string>{"KJV:1", "KJV:3", "KJV:4", "ESV:5"}));

  // Nothing arrives from an unreadable incoming file.
  const std::string before = ReadText(local);
  WriteText(incoming, "[{");
  MergeBookmarkFiles(local, incoming, lastSync);
  EXPECT_EQ(ReadText(local), before);

  // An unreadable local file takes the incoming one, after it was kept aside.
  WriteText(local, "garbage");
  WriteText(incoming, "[" + entry("ESV", 9, "100.0") + "]");
  MergeBookmarkFiles(local, incoming, lastSync);
  EXPECT_EQ(FileBookmarks(local), (std::vector<std::string>{"ESV:9"}));
  EXPECT_EQ(ReadText(local + ".corrupt"), "garbage");
}

namespace {

// A pane text whose element builds a fixed text for any unit.
class TSnippetRow : public TMultiFillText {
 public:
  TSnippetRow(const TRowSetup& setup, const std::string& text, bool fails)
      : TMultiFillText(setup), fText(text), fFails(fails) {}
  void BuildVerse(int32_t element, TSingleVerse& fragment, bool& stop, bool& error, int32_t, bool, int32_t) override {
    fragment.AppendString(fText);
    error = fFails;
  }
  std::string fText;
  bool fFails = false;
};

class TSnippetGroup : public TUserTextGrp {
 public:
  void CreateTextElement(TMultiText*& row) override { row = new TSnippetRow(RowSetup(), fText, fFails); }
  std::string fText;
  bool fFails = false;
};

}  // namespace

TEST_F(BookmarkTest, TheSnippetIsTheUnitsTextTrimmedAndCut) {
  struct Case {
    const char* what;
    int32_t paneKind;
    std::string built;
    bool fails;
    std::u16string want;
  };
  const std::string verse = "In the beginning God created the heaven and the earth. And the earth was void.";
  const Case cases[] = {
      {"tool pane", kToolPane, " \t" + verse + "\r", false, u"In the beginning God created the heaven and the earth."},
      {"text pane", kTextPane, "Short verse.\r", false, u"Short verse."},
      {"failed build", kTextPane, verse, true, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBookmarkPane* pane = AddPane(c.paneKind);
    pane->fModule = fModule.get();
    auto* group = new TSnippetGroup();
    group->fText = c.built;
    group->fFails = c.fails;
    pane->fPaneText = group;
    std::u16string snippet = u"old";
    MakeBookmarkSnippet(pane, 3, 3, snippet);
    EXPECT_EQ(snippet, c.want);
  }
}

TEST_F(BookmarkTest, AReloadRefreshesEveryPaneDocumentAndTheLibrary) {
  AddPane();
  WriteText(SettingsFile(),
            R"([{"com.brackwyn.Quorvandel.bookmarkModuleName":"KJV","com.brackwyn.Quorvandel.bookmarkIndex":7}])");
  ReloadBookmarks();
  EXPECT_EQ(gBookmarks->Count(), 1);
  EXPECT_EQ(fDoc->fNavigationUpdates, 1);
  EXPECT_EQ(fApp.fLibraryRefreshes, (std::vector<int32_t>{6}));

  EXPECT_EQ(DeleteModuleBookmarks("ESV"), 0);
  EXPECT_EQ(DeleteModuleBookmarks("KJV"), 1);
  EXPECT_EQ(gBookmarks->Count(), 0);
}

namespace {
std::vector<int32_t> gOtherMerges;
void RecordOtherMerge(int32_t type, TFile*, TFile*, double) { gOtherMerges.push_back(type); }
}  // namespace

TEST_F(BookmarkTest, TheSyncMergesSettingsFilesAsBookmarksAndPassesOthersOn) {
  gOtherMerges.clear();
  gSyncContentHooks.mergeFiles = RecordOtherMerge;
  InstallPaneBookmarkHooks();
  InstallPaneBookmarkHooks();  // a second call does not chain to itself
  const auto fileAt = [&](const char16_t* name) {
    auto* file = new TFile();
    file->fFolderPath = UStrFromNativePath(fTemp.Path());
    file->fName = name;
    return file;
  };
  TFile* local = fileAt(u"local.apref");
  TFile* incoming = fileAt(u"incoming.apref");
  WriteText(fTemp.Path() + "incoming.apref",
            R"([{"com.brackwyn.Quorvandel.bookmarkModuleName":"KJV","com.brackwyn.Quorvandel.bookmarkIndex":7,)"
            R"("com.brackwyn.Quorvandel.bookmarkTimestamp":50.0}])");
  gSyncContentHooks.mergeFiles(14, local, incoming, 100);
  EXPECT_FALSE(std::filesystem::exists(fTemp.Path() + "local.apref"));
  gSyncContentHooks.mergeFiles(7, local, incoming, 100);
  EXPECT_EQ(FileBookmarks(fTemp.Path() + "local.apref"), (std::vector<std::string>{"KJV:7"}));
  EXPECT_EQ(gOtherMerges, (std::vector<int32_t>{14}));
  DisposeTFile(local);
  DisposeTFile(incoming);
  gSyncContentHooks.mergeFiles = nullptr;
  gPaneBookmarkClickHook = nullptr;
  gSyncHooks.reloadBookmarks = nullptr;
  gDocumentItemHooks.moduleHasBookmarks = nullptr;
}

namespace {

// Answers the legacy-text conversion as the application does and records
// the language it was asked for.
class TConvertingApp : public TRecordingPaneApp {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    TRecordingPaneApp::HandleActionResponse(kind, args);
    if (kind != knGetUTF16Value || args.size() != 1 || !std::holds_alternative<TObj*>(args[0])) return 0;
    auto* params = dynamic_cast<TDictionary*>(std::get<TObj*>(args[0]));
    TDictionary* answer = nullptr;
    bool handled = false;
    GetDictionaryLongIntOK(params, u"utf.language LONGINT", fLanguage);
    HandleQueryMessage(kind, args, params, answer, handled);
    return reinterpret_cast<TActionResult>(answer);
  }
  int32_t fLanguage = 0;
};

class BookmarkLabelTest : public BookmarkTest {
 protected:
  void SetUp() override {
    BookmarkTest::SetUp();
    gApplication = &fConvertingApp;
    const std::string path = fTemp.Path() + "KJVT.qvt";
    ASSERT_TRUE(WriteTextModule(TTextModuleSpec()).WriteFile(path));
    bool err = false;
    fText = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    ASSERT_FALSE(err);
    ASSERT_NE(fText, nullptr);
  }
  void TearDown() override {
    fDoc.reset();
    fText.reset();
    BookmarkTest::TearDown();
  }
  TConvertingApp fConvertingApp;
  std::unique_ptr<TVersion> fText;
};

constexpr int32_t kGenesis1v3 = -32767 + 3;

}  // namespace

TEST_F(BookmarkLabelTest, ATextPanesSnippetStartsWithTheVerseLabelThePaneWouldShow) {
  struct Case {
    const char* what;
    bool abbreviation;
    bool nativeNames;
    int16_t language;
    bool unicode;
    std::string nativeName;
    std::u16string want;
    int32_t askedLanguage;  // 0: the application is not asked
  };
  const Case cases[] = {
      {"book name", false, false, 1, false, "", u"Genesis 1:3 Short verse.", 0},
      {"abbreviation", true, false, 1, false, "", u"Gen 1:3 Short verse.", 0},
      {"native names not shown", false, false, 2, false, "A", u"Genesis 1:3 Short verse.", 0},
      // The whole label is in the Greek font: capital alpha, the colon a raised dot.
      {"legacy native name", false, true, 2, false, "A", u"\u0391 1\u0387" u"3 Short verse.", 2},
      {"Unicode native name", false, true, 2, true, "\xCE\x93\xCE\xAD\xCE\xBD\xCE\xB5\xCF\x83\xCE\xB9\xCF\x82",
       u"\u0393\u03AD\u03BD\u03B5\u03C3\u03B9\u03C2 1:3 Short verse.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fText->fLang = c.language;
    fText->fUnicode = c.unicode;
    fText->fHasAltBookNames = !c.nativeName.empty();
    fText->fAltBookNames = std::make_unique<TStrArray>();
    for (int book = 1; book <= 2; ++book) fText->fAltBookNames->Add(c.nativeName);
    fConvertingApp.fLanguage = 0;
    TBookmarkPane* pane = AddPane(kTextPane);
    pane->fModule = fText.get();
    ASSERT_NE(pane->GetDisplayRec(), nullptr);
    pane->GetDisplayRec()->showbkabbrev = c.abbreviation;
    pane->GetDisplayRec()->nativebookname = c.nativeNames;
    auto* group = new TSnippetGroup();
    group->fText = "Short verse.\r";
    pane->fPaneText = group;
    std::u16string snippet;
    MakeBookmarkSnippet(pane, 3, kGenesis1v3, snippet);
    EXPECT_EQ(snippet, c.want);
    EXPECT_EQ(fConvertingApp.fLanguage, c.askedLanguage);
    pane->fModule = nullptr;
  }
}

namespace {

// Three articles of one entry each under the titles Creation, Light (with
// a trailing non-breaking space) and Waters.
TToolFileSpec HeadingToolSpec() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Words", 1, {"a"}, {}, {{1001}}}};
  spec.articleTitle = {1, 2, 3};
  spec.titles = {"Creation", "Light\xCA", "Waters"};
  spec.articleStart = {1, 2, 3};
  spec.entryWordTotals = {1, 2, 3};
  return spec;
}

}  // namespace

TEST_F(BookmarkTest, AToolPanesSnippetStartsWithItsEntrysHeadingWhereTheWindowShowsVerses) {
  const std::string path = fTemp.Path() + "Heading.tool";
  ASSERT_TRUE(WriteToolFile(HeadingToolSpec()).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_FALSE(err);
  ASSERT_NE(tool, nullptr);
  InstallPaneBookmarkHooks();
  // A tool pane finds its entry through the reference list, a horizontal
  // one shows entries themselves; a reference window shows no headings.
  fList->SetItems({1, 3});
  struct Case {
    const char* what;
    int16_t docKind;
    int32_t paneKind;
    int32_t unit;
    std::u16string want;
  };
  const Case cases[] = {
      {"tool pane", kEntrySearchTab, kToolPane, 2, u"Waters: Entry text."},
      {"horizontal tool pane", kEntrySearchTab, kHorizToolPane, 2, u"Light: Entry text."},
      {"reference window", kEntryReference, kToolPane, 2, u"Entry text."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBookmarkDoc doc(nullptr, c.docKind);
    doc.fRefList = fList.get();
    TBookmarkPane* pane = static_cast<TBookmarkPane*>(doc.Add(c.paneKind));
    pane->fModule = tool.get();
    auto* group = new TSnippetGroup();
    group->fText = "Entry text.";
    pane->fPaneText = group;
    std::u16string snippet;
    MakeBookmarkSnippet(pane, c.unit, 0, snippet);
    EXPECT_EQ(snippet, c.want);
    pane->fModule = nullptr;
  }
  gPaneBookmarkClickHook = nullptr;
  gBookmarkHeadingHook = nullptr;
  gSyncHooks.reloadBookmarks = nullptr;
  gDocumentItemHooks.moduleHasBookmarks = nullptr;
  gSyncContentHooks.mergeFiles = nullptr;
}
