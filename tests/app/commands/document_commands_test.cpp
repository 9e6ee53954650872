#include "app/commands/document_commands.h"

#include <gtest/gtest.h>

#include "app/menus/menu_fixture.h"
#include "app/sessions/find_commands.h"
#include "app/commands/new_windows.h"
#include "documents/entry/entry_doc.h"
#include "app/menus/search_entry_insertion.h"
#include "app/sessions/user_files.h"
#include "foundation/text_convert.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/services/alerts.h"
#include "support/recording_alert_sink.h"

namespace {

TEST(SearchContextTest, StepsStayWithinOneToEight) {
  struct Case {
    int16_t item;
    int32_t number, remembered;
    int32_t wantNumber, wantRemembered;
  };
  const Case cases[] = {
      {3, 6, 0, 3, 0},   {10, 4, 0, 3, 0}, {10, 1, 0, 1, 0},  {11, 7, 0, 8, 0},
      {11, 8, 0, 8, 0},  {13, 5, 0, 1, 5}, {13, 1, 5, 5, 5},  {13, 1, 0, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " at " << c.number);
    int32_t number = c.number;
    int32_t remembered = c.remembered;
    NextSearchContext(c.item, 8, number, remembered);
    EXPECT_EQ(number, c.wantNumber);
    EXPECT_EQ(remembered, c.wantRemembered);
  }
  // Switching twice returns to where it was.
  int32_t number = 4, remembered = 0;
  NextSearchContext(13, 8, number, remembered);
  NextSearchContext(13, 8, number, remembered);
  EXPECT_EQ(number, 4);
}

TEST(RefDisplayTest, TogglesBetweenFullAndShortReferences) {
  EXPECT_EQ(ToggledRefDisplay(2), 5);
  EXPECT_EQ(ToggledRefDisplay(5), 2);
  EXPECT_EQ(ToggledRefDisplay(3), 5);
}

class DocumentMenuTest : public MenuTest {};

TEST_F(DocumentMenuTest, SearchContextMenuSetsTheTabsNumber) {
  static int32_t stored = 0;
  stored = 0;
  gSearchContextHooks.get = [](TDocument*, int32_t& n, int32_t& r) {
    n = 8;
    r = 0;
  };
  gSearchContextHooks.set = [](TDocument*, int32_t n, int32_t) { stored = n; };
  NewWindow(u"Plot", 6);
  Choose(3001, 11);
  EXPECT_EQ(stored, 0);  // only a search tab has a context number
  NewWindow(u"Search", 1);
  Choose(3001, 11);
  EXPECT_EQ(stored, 8);
  Choose(3001, 10);
  EXPECT_EQ(stored, 7);
  gSearchContextHooks = TSearchContextHooks();
}

TEST_F(DocumentMenuTest, LinkZoneMenuNeedsADocumentThatOffersThem) {
  static int32_t openedKind = -1;
  openedKind = -1;
  gMenuCommandHooks.hasLinkZones = [](TDocument*) { return true; };
  gMenuCommandHooks.openLinkZoneOfKind = [](TDocument*, int32_t kind) { openedKind = kind; };
  NewWindow(u"Search", 1);
  Choose(2885, 1);
  EXPECT_EQ(openedKind, 0);
  Choose(2885, 4);
  EXPECT_EQ(openedKind, 2);
}

// A document that offers finding and notes what it was asked to find.
class TFindingDoc : public TKindDoc {
 public:
  using TKindDoc::TKindDoc;
  void GetFindReplaceSupport(bool& canFind, bool& canReplace) override { canFind = canReplace = true; }
  void FindText(const std::u16string& text, int32_t, bool backwards) override {
    fFound.push_back(text + (backwards ? u" back" : u" on"));
  }
  void GetFindText(std::u16string& text, bool& found) override {
    text = u"mercy";
    found = true;
  }
  std::vector<std::u16string> fFound;
};

TEST_F(DocumentMenuTest, SearchMenuFindsAgainWithTheSelection) {
  auto* window = new TRecordingWindow();
  window->ShowWindow(true);
  auto* doc = new TFindingDoc(window->GetRootModel(), 1);
  ASSERT_TRUE(window->AddDocument(doc));
  gFindText.clear();
  Choose(131, 15);
  EXPECT_EQ(gFindText, u"mercy");
  Choose(131, 13);
  Choose(131, 14);
  EXPECT_EQ(doc->fFound, (std::vector<std::u16string>{u"mercy on", u"mercy back"}));
  gFindText.clear();
}

TEST_F(DocumentMenuTest, ReferenceItemsInsertTheirCharacters) {
  struct Case {
    int16_t item;
    std::u16string title;
    std::u16string want;
  };
  const Case cases[] = {{1, u": colon", u":"}, {6, u"to", u"-"}, {16, u"ff following", u"ff"}, {3, u"", u""}};
  for (const Case& c : cases) EXPECT_EQ(ReferenceMenuText(c.item, c.title), c.want);

  static std::vector<std::string> inserted;
  inserted.clear();
  gEntryInsertionHooks.insertIntoEntry = [](TDocument* d, TWindow*, const TMenuEntryInsertion& i) {
    inserted.push_back((d != nullptr ? "entry " : "toolbar ") + UStrToAnsi(i.text));
  };
  MakeMenu(203, {u"; next", u"f"});
  NewWindow(u"Search", 1);
  Choose(203, 1);
  gMenuCommandHooks.toolbarSearchFocused = [](TWindow*) { return true; };
  Choose(203, 2);
  EXPECT_EQ(inserted, (std::vector<std::string>{"entry ;", "toolbar f"}));
  gEntryInsertionHooks = TEntryInsertionHooks();
}

TEST_F(DocumentMenuTest, AnalysisItemsNeedADocumentWithTextPanes) {
  TRecordingAlertSink alerts;
  SetAlertSink(&alerts);
  static int diagrams = 0;
  diagrams = 0;
  gNewWindowHooks.newDiagram = [](TDocument*) {
    ++diagrams;
    return true;
  };
  Choose(209, 2);  // no document at all
  NewWindow(u"Map", 10);
  Choose(209, 2);  // a map has no text panes
  EXPECT_EQ(alerts.fShown.size(), 2u);
  EXPECT_EQ(diagrams, 0);
  gNewWindowHooks = TNewWindowHooks();
  SetAlertSink(nullptr);
}

TEST(HiliteStyleTest, APastStyleFallsBackToTheFirst) {
  EXPECT_EQ(HiliteStyleToUse(3, 5), 3);
  EXPECT_EQ(HiliteStyleToUse(6, 5), 1);
  EXPECT_EQ(HiliteStyleToUse(0, 5), 1);
  EXPECT_EQ(HiliteStyleToUse(2, 0), 0);
}

struct Collected {
  std::vector<TDocument*> open;
  std::vector<int32_t> shown;
  std::vector<std::pair<TDocument*, size_t>> added;
  std::string newFor = "-";
  TDocument* made = nullptr;
};
Collected* gCollected = nullptr;

class VerseCollectionTest : public DocumentMenuTest {
 protected:
  void SetUp() override {
    DocumentMenuTest::SetUp();
    gCollected = &fWorld;
    SetAlertSink(&fAlerts);
    TVerseCollectionHooks& h = gVerseCollectionHooks;
    h.referenceWindows = [](std::vector<TDocument*>& out) { out = gCollected->open; };
    h.paneTextModule = [](TDocument*) { return std::string("KJV"); };
    h.activeTextIsPane = [](TDocument*) { return true; };
    h.paneVerses = [](TDocument*, std::vector<int32_t>& v) { v = gCollected->shown; };
    h.toPaneVersification = [](TDocument*, int32_t& verse) {
      verse += 100;
      return verse % 2 == 0;
    };
    h.addVerses = [](TDocument* w, TDocument*, const std::vector<int32_t>& v) {
      gCollected->added.emplace_back(w, v.size());
    };
    gNewWindowHooks.bibleTextInstalled = [] { return true; };
    gNewWindowHooks.newReferenceDocument = [](const std::string& module) {
      gCollected->newFor = module;
      return gCollected->made;
    };
  }
  void TearDown() override {
    gVerseCollectionHooks = TVerseCollectionHooks();
    gNewWindowHooks = TNewWindowHooks();
    SetAlertSink(nullptr);
    DocumentMenuTest::TearDown();
  }
  Collected fWorld;
  TRecordingAlertSink fAlerts;
};

TEST_F(VerseCollectionTest, VersesGoToTheChosenOrANewReferenceWindow) {
  TKindDoc* first = nullptr;
  TKindDoc* made = nullptr;
  NewWindow(u"Refs", 8, &first);
  NewWindow(u"New refs", 8, &made);
  NewWindow(u"Text", 2);
  fWorld.open = {first};
  fWorld.made = made;
  fWorld.shown = {1, 2, 3};
  Choose(151, 1);
  Choose(151, 2);
  EXPECT_EQ(fWorld.newFor, "KJV");
  ASSERT_EQ(fWorld.added.size(), 2u);
  EXPECT_EQ(fWorld.added[0], std::make_pair(static_cast<TDocument*>(first), size_t{3}));
  EXPECT_EQ(fWorld.added[1].first, made);
  EXPECT_TRUE(fAlerts.fShown.empty());

  // Past the limit the user is told and the first verses go.
  fWorld.shown.assign(kMaxCollectedVerses + 5, 7);
  Choose(151, 1);
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(fAlerts.fShown[0].fAlertList, 7500);
  EXPECT_EQ(fWorld.added.back().second, static_cast<size_t>(kMaxCollectedVerses));
}

TEST_F(VerseCollectionTest, AParallelDocumentSkipsVersesItsPaneCannotShow) {
  TKindDoc* refs = nullptr;
  NewWindow(u"Refs", 8, &refs);
  NewWindow(u"Parallel", 7);
  fWorld.open = {refs};
  fWorld.shown = {1, 2, 3, 4};
  Choose(151, 1);
  ASSERT_EQ(fWorld.added.size(), 1u);
  EXPECT_EQ(fWorld.added[0].second, 2u);
}

TEST_F(DocumentMenuTest, TheFontBarSettingSwitchesAndReachesTheDocuments) {
  static int applied = -1;
  applied = -1;
  gVerseCollectionHooks.applyFontBarState = [](bool hidden) { applied = hidden ? 1 : 0; };
  const bool before = GetBoolSetting(kSettingHideFontBar);
  NewWindow(u"Map", 10);
  Choose(140, 19);
  EXPECT_EQ(GetBoolSetting(kSettingHideFontBar), !before);
  EXPECT_EQ(applied, before ? 0 : 1);
  Choose(140, 19);
  EXPECT_EQ(GetBoolSetting(kSettingHideFontBar), before);
  gVerseCollectionHooks = TVerseCollectionHooks();
}

// An entry document that notes how its search type was changed.
class TTypedEntryDoc : public TEntryDoc {
 public:
  TTypedEntryDoc(TQuorvaModel* owner, int16_t kind) : TEntryDoc(owner, kind, "Test", 12, 0, false) {}
  void NextSearchType() override { fCalls.push_back("next"); }
  void SetSearchType(int32_t type, bool force, bool) override {
    fCalls.push_back("type " + std::to_string(type) + (force ? " forced" : ""));
  }
  bool DoMenuCommand(int16_t command) override {
    fCalls.push_back("command " + std::to_string(command));
    return true;
  }
  std::vector<std::string> fCalls;
};

TEST_F(DocumentMenuTest, SearchTypeItemsStepOrSetTheTabsType) {
  gVerseCollectionHooks.searchTypeForItem = [](TDocument*, int32_t item) { return item + 10; };
  auto* window = new TRecordingWindow();
  window->ShowWindow(true);
  auto* tab = new TTypedEntryDoc(window->GetRootModel(), 1);
  ASSERT_TRUE(window->AddDocument(tab));
  Choose(205, 1);
  Choose(205, 4);
  EXPECT_EQ(tab->fCalls, (std::vector<std::string>{"next", "type 12"}));
  gVerseCollectionHooks = TVerseCollectionHooks();
}

TEST_F(DocumentMenuTest, TheSampleNotesAreNotRewrittenWhole) {
  TRecordingAlertSink alerts;
  SetAlertSink(&alerts);
  static std::vector<std::u16string> modified;
  modified.clear();
  gVerseCollectionHooks.modifyEntireUserFile = [](TDocument* d) { modified.push_back(d->GetName()); };
  NewWindow(u"Sample notes (English)", 9);
  Choose(150, 12);
  EXPECT_TRUE(modified.empty());
  ASSERT_EQ(alerts.fShown.size(), 1u);
  EXPECT_EQ(alerts.fShown[0].fAlertList, 7500);
  NewWindow(u"My notes", 9);
  Choose(150, 12);
  NewWindow(u"Sample notes tool", 17);  // user tools have no sample rule
  Choose(150, 12);
  NewWindow(u"Search", 1);  // other documents have no whole file to change
  Choose(150, 12);
  EXPECT_EQ(modified, (std::vector<std::u16string>{u"My notes", u"Sample notes tool"}));
  gVerseCollectionHooks = TVerseCollectionHooks();
  SetAlertSink(nullptr);
}

TEST_F(DocumentMenuTest, ANotesWindowOpensItsOwnFileWithoutTheExtension) {
  static std::vector<std::string> opened;
  opened.clear();
  gUserFileHooks.editNotesWindowSelection = [](TDocument*, const std::u16string& name) {
    opened.push_back(UStrToAnsi(name));
  };
  NewWindow(u"Study notes.qnt", 9);
  Choose(150, 11);
  EXPECT_EQ(opened, std::vector<std::string>{"Study notes"});
  gUserFileHooks = TUserFileHooks();
}

}  // namespace
