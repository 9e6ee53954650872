#include "app/commands/document_menu_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menus/menu_fixture.h"
#include "platform/services/alerts.h"
#include "platform/text/text_services.h"
#include "support/recording_alert_sink.h"

namespace {

TEST(StyleDialogTest, EachDocumentGetsTheDialogOfWhatItShows) {
  struct Case {
    int16_t kind, subKind;
    bool pane;
    TStyleDialogFacts facts;
    TStyleDialog want;
  };
  const Case cases[] = {
      {3, 2, false, {true, 0, 0}, TStyleDialog::kParseKey},
      {3, 2, false, {false, 0, 0}, TStyleDialog::kParse},
      {3, 6, false, {}, TStyleDialog::kConcord},
      {3, 4, false, {}, TStyleDialog::kNone},
      {4, 0, false, {false, 8, 0}, TStyleDialog::kBarGraphics},
      {4, 0, false, {false, 9, 0}, TStyleDialog::kGraphics},
      {10, 0, false, {}, TStyleDialog::kMapSettings},
      {17, 0, true, {false, 0, 12}, TStyleDialog::kHelpsText},  // by kind, not by pane
      {1, 0, true, {false, 0, 8}, TStyleDialog::kSyntaxPane},
      {6, 0, true, {false, 0, 5}, TStyleDialog::kHelpsText},
      {1, 0, true, {false, 0, 5}, TStyleDialog::kText},
      {1, 0, true, {false, 0, 0}, TStyleDialog::kNone},  // no current pane
      {80, 0, false, {false, 0, 12}, TStyleDialog::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " sub " << c.subKind << " pane " << c.facts.paneKind);
    EXPECT_EQ(StyleDialogFor(c.kind, c.subKind, c.pane, c.facts), c.want);
  }
}

// A document with text panes whose current pane keeps its display values.
class TPanesDoc : public TKindDoc {
 public:
  using TKindDoc::TKindDoc;
  bool IsProtoPaneDoc() override { return true; }
  bool HasTextPanes() override { return fTextPanes; }
  bool fTextPanes = true;
  int32_t fRefDisplay = 2;
  int32_t fVerseDisplay = 1;
};

std::vector<std::string>* gLog = nullptr;
void Log(const std::string& what) { gLog->push_back(what); }

class DocumentItemsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gLog = &fLog;
    SetAlertSink(&fAlerts);
    ResetUserBibleNotice();
  }
  void TearDown() override {
    gDocumentItemHooks = TDocumentItemHooks();
    SetAlertSink(nullptr);
    gLog = nullptr;
    MenuTest::TearDown();
  }
  std::vector<int16_t> AlertLists() const {
    std::vector<int16_t> lists;
    for (const TAlertBoxSpec& spec : fAlerts.fShown) lists.push_back(spec.fAlertList);
    return lists;
  }
  std::vector<std::string> fLog;
  TRecordingAlertSink fAlerts;
};

TEST_F(DocumentItemsTest, SpeechReadsAHundredVersesPastTheFirstAndNoMore) {
  static int32_t last = 0;
  static int16_t unavailable = 0;
  static bool selected = true;
  TDocumentItemHooks& h = gDocumentItemHooks;
  h.speechUnavailableAlert = [] { return unavailable; };
  h.selectedVerses = [](TDocument*, int32_t& f, int32_t& l) {
    f = 1000;
    l = last;
    return selected;
  };
  h.speak = [](TDocument*) { Log("speak"); };
  h.cancelSpeech = [] { Log("cancel"); };
  NewWindow(u"Text", 1);

  last = 1100;  // 101 verses
  Choose(209, 3);
  EXPECT_EQ(fLog, (std::vector<std::string>{"speak"}));
  last = 1101;
  Choose(209, 3);
  EXPECT_EQ(fLog.size(), 1u);
  EXPECT_EQ(AlertLists(), (std::vector<int16_t>{7500}));

  selected = false;  // without a selection a running speech stops
  Choose(209, 3);
  EXPECT_EQ(fLog.back(), "cancel");

  unavailable = 12;
  selected = true;
  last = 1001;
  Choose(209, 3);
  EXPECT_EQ(fLog.size(), 2u);
  EXPECT_EQ(AlertLists(), (std::vector<int16_t>{7500, 7003}));
  unavailable = 0;
  selected = true;
}

TEST_F(DocumentItemsTest, FindOpensTheDialogOfTheDocumentKindOrTogglesTheBar) {
  static bool barOpen = false;
  barOpen = false;
  TDocumentItemHooks& h = gDocumentItemHooks;
  h.findSiteDialog = [](TDocument*) { Log("site"); };
  h.findEventDialog = [](TDocument*) { Log("event"); };
  h.hasFindReplace = [](TDocument*) { return barOpen; };
  h.openFindReplace = [](TDocument* d, TDocument* front) {
    Log(d == front ? "open" : "open for another");
    barOpen = true;
  };
  h.closeFindReplace = [](TDocument*) {
    Log("close");
    barOpen = false;
  };
  NewWindow(u"Map", 10);
  Choose(131, 12);
  NewWindow(u"Timeline", 18);
  Choose(131, 12);
  NewWindow(u"Paper", 21);
  Choose(131, 12);
  Choose(131, 12);
  EXPECT_EQ(fLog, (std::vector<std::string>{"site", "event", "open", "close"}));
}

TEST_F(DocumentItemsTest, WordListOfAHebrewRootSearchListsRoots) {
  static int16_t language = 3;
  TDocumentItemHooks& h = gDocumentItemHooks;
  h.searchKind = [](TDocument*) { return int16_t{3}; };
  h.moduleLanguage = [](TDocument*) { return language; };
  h.showWordListDialog = [](int16_t choice, TDocument*, bool, bool value, bool roots) {
    Log(std::to_string(choice) + (value ? " value" : "") + (roots ? " roots" : ""));
  };
  NewWindow(u"Search", 1);
  Choose(131, 1);
  Choose(131, 2);
  Choose(131, 3);
  language = 2;
  Choose(131, 1);
  EXPECT_EQ(fLog, (std::vector<std::string>{"1 roots", "2", "3 value", "1"}));
  language = 3;
}

TEST_F(DocumentItemsTest, ReferenceAndVerseDisplaysChangeOnTheCurrentPane) {
  static TPanesDoc* pane = nullptr;
  TDocumentItemHooks& h = gDocumentItemHooks;
  h.paneDisplayValue = [](TDocument* d, TPaneDisplayField field, int32_t& value) {
    auto* p = static_cast<TPanesDoc*>(d);
    value = field == TPaneDisplayField::kRefDisplay ? p->fRefDisplay : p->fVerseDisplay;
    return true;
  };
  h.setPaneDisplayValue = [](TDocument* d, TPaneDisplayField field, int32_t value) {
    auto* p = static_cast<TPanesDoc*>(d);
    (field == TPaneDisplayField::kRefDisplay ? p->fRefDisplay : p->fVerseDisplay) = value;
  };
  h.refreshPaneAtCurrentVerse = [](TDocument*) { Log("refresh"); };
  h.rebuildPaneDisplay = [](TDocument*) { Log("rebuild"); };
  pane = NewDocWindow<TPanesDoc>(1);
  Choose(140, 4);
  EXPECT_EQ(pane->fRefDisplay, 5);
  Choose(140, 4);
  EXPECT_EQ(pane->fRefDisplay, 2);
  Choose(146, 6);
  EXPECT_EQ(pane->fVerseDisplay, 6);
  EXPECT_EQ(fLog, (std::vector<std::string>{"refresh", "refresh", "refresh", "rebuild"}));

  // Without text panes nothing changes.
  pane->fTextPanes = false;
  Choose(146, 2);
  Choose(140, 4);
  EXPECT_EQ(pane->fVerseDisplay, 6);
  EXPECT_EQ(pane->fRefDisplay, 2);
  EXPECT_EQ(fLog.size(), 4u);
}

TEST_F(DocumentItemsTest, LinksAreMadeOnlyFromShortSelections) {
  static int32_t length = 0;
  static bool linkAtSelection = false;
  TDocumentItemHooks& h = gDocumentItemHooks;
  h.selectionLength = [](TDocument*) { return length; };
  h.makeLinksFromSelection = [](TDocument*, bool scripture) { Log(scripture ? "scripture links" : "links"); };
  h.paperLinkAtSelection = [](TDocument*) { return linkAtSelection; };
  h.editLink = [](TDocument*, bool paper) { Log(paper ? "edit paper link" : "edit link"); };
  NewWindow(u"Paper", 21);
  length = kMaxLinkSelection;
  Choose(150, 14);
  Choose(150, 13);
  linkAtSelection = true;
  Choose(150, 13);
  length = kMaxLinkSelection + 1;
  Choose(150, 14);
  EXPECT_EQ(fLog, (std::vector<std::string>{"scripture links", "edit link", "edit paper link"}));
  EXPECT_EQ(AlertLists(), (std::vector<int16_t>{7001}));
  linkAtSelection = false;
}

TEST_F(DocumentItemsTest, NewUserFileItemsOpenTheirDialogs) {
  TDocumentItemHooks& h = gDocumentItemHooks;
  h.userFileNameDialog = [](int16_t kind) { Log("name " + std::to_string(kind)); };
  h.newUserBibleNameDialog = [] { Log("bible"); };
  h.mergeTextDialog = [](int16_t mode) { Log("merge " + std::to_string(mode)); };
  h.showHiliteStylesDialog = [] { Log("styles"); };
  Choose(200, 10);
  Choose(200, 6);
  Choose(184, 6);
  Choose(184, 4);
  Choose(200, 12);
  Choose(200, 12);
  EXPECT_EQ(fLog, (std::vector<std::string>{"name -1010", "merge 2", "merge 3", "styles", "bible", "bible"}));
  // What a user Bible is made from is told the first time only.
  EXPECT_EQ(AlertLists(), (std::vector<int16_t>{401}));
}

TEST_F(DocumentItemsTest, StackAndPaperItemsBeepWhenThereIsNothingToDo) {
  static int beeps = 0;
  beeps = 0;
  const TErrorBeepHook savedBeep = gErrorBeepHook;
  gErrorBeepHook = [] { ++beeps; };
  TDocumentItemHooks& h = gDocumentItemHooks;
  h.canAddToCurrentStack = [](TDocument* d) { return d->GetDocKind() == 1; };
  h.addToCurrentStack = [](TDocument*) { Log("stacked"); };
  h.paperItemCommand = [](TDocument*) { return false; };
  NewWindow(u"Search", 1);
  Choose(150, 6);
  NewWindow(u"Map", 10);
  Choose(150, 6);
  NewWindow(u"Paper", 21);
  Choose(150, 19);
  EXPECT_EQ(fLog, (std::vector<std::string>{"stacked"}));
  EXPECT_EQ(beeps, 2);
  gErrorBeepHook = savedBeep;
}

}  // namespace
