// The navigation document over a real text: the typed go-to, the arrows,
// hits, back and forward, pasted lines in the go-to box and the record head
// a window writes into a session.

#include "panes/navigation/goto_doc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../text/layout/fixed_metrics_render.h"
#include "../../modules/text/references/reference_fixture.h"
#include "../core/pane_test_support.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/item_operations.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "panes/navigation/goto_doc_view.h"
#include "panes/navigation/goto_info.h"
#include "framework/documents/control.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/text/text_services.h"
#include "support/temp_path_override.h"
#include "text/layout/text_object.h"
#include "text/user/error_record.h"
#include "text/user/user_text.h"

using namespace panetest;

namespace {

// The reference tests' text: Genesis in fifty chapters of ten verses,
// then Exodus and six more books. Its list holds every verse.
using TGoToText = TReferenceTestText;

class TTestGoToDoc : public TGoToDoc {
 public:
  TTestGoToDoc(int16_t kind, TGoToText* text) : TGoToDoc(nullptr, kind, "Test", 12, 0, true), fText(text) {
    fList = std::make_unique<TRefList>(text);
    std::vector<int64_t> verses;
    for (int32_t n = 0; n < text->fVsTable->GetVerseCount(); ++n) verses.push_back(n - 32766);
    fList->SetItems(verses);
  }
  ~TTestGoToDoc() override { fMainText = nullptr; }
  TObj* GetRefList() override { return fList.get(); }
  void GetRefCount(int32_t& count) override { count = fList->GetCount(); }
  TObj* GetVersion() override { return fText; }
  void GetModuleName(std::string& name) override { name = "KJVT"; }
  bool HasTextPanes() override { return true; }
  void MakeGoToInfo(TObj* module, TProtoGoToInfo*& info) override {
    info = new TGoToInfo(this, dynamic_cast<TProtoVersion*>(module));
  }
  void ShowRefIndex(int32_t position, bool flag) override { fShown.push_back(position); }

  TGoToText* fText;
  std::unique_ptr<TRefList> fList;
  std::vector<int32_t> fShown;
};

int gGotoBeeps = 0;
void CountGotoBeep() { ++gGotoBeeps; }

struct TSelected {
  int32_t start = -1, end = -1;
};
TSelected gSelected;
void RecordSelection(TUserText*, int32_t start, int32_t end) { gSelected = {start, end}; }

class GoToDocTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SetText(7001, 22, "There is no such reference.");
    SetText(7500, 5, "The window has no places to go to.");
    fText = std::make_unique<TGoToText>();
    ASSERT_TRUE(fText->fLoadedOK);
    gGotoBeeps = 0;
    fSavedBeep = gErrorBeepHook;
    gErrorBeepHook = &CountGotoBeep;
    fSavedSelect = gErrorSourceHooks.selectRange;
    gErrorSourceHooks.selectRange = &RecordSelection;
    gSelected = {};
  }
  void TearDown() override {
    fDoc.reset();
    gErrorSourceHooks.selectRange = fSavedSelect;
    gErrorBeepHook = fSavedBeep;
    fText.reset();
    PaneTest::TearDown();
  }
  void MakeDoc(int16_t kind = kEntryVerseList) {
    fDoc = std::make_unique<TTestGoToDoc>(kind, fText.get());
    fDoc->FinishGoToDocCreation(fText.get());
    ASSERT_NE(fDoc->GetGoToInfo(), nullptr);
    fDoc->GetGoToInfo()->fGoToText->fText->fRender = &fRender;
  }
  TProtoGoToInfo& Info() { return *fDoc->GetGoToInfo(); }
  // The list position of a verse of the text.
  int32_t Pos(int32_t book, int32_t chapter, int32_t verse) { return fText->V(book, chapter, verse) + 32767; }
  void At(int32_t position) { fDoc->ScrollToPosition(position, true, false, false, false); }
  // Types into the go-to box and presses Return there.
  void GoTo(const std::string& typed) {
    fDoc->fMainText = Info().fGoToText.get();
    Info().SetGoToText(0, false, typed, false);
    fDoc->ContentChanged();
    fDoc->DoDefaultButton();
  }
  void Arrow(int16_t item, bool shift = false) {
    QuorvaEvent event;
    event.shift = shift;
    fDoc->DoItemHit(item, event);
  }

  TTempFolder fFolder;
  std::unique_ptr<TGoToText> fText;
  std::unique_ptr<TTestGoToDoc> fDoc;
  textlay::FixedMetricsScope fMetrics;
  textlay::TFixedMetricsRender fRender;
  TErrorBeepHook fSavedBeep = nullptr;
  void (*fSavedSelect)(TUserText*, int32_t, int32_t) = nullptr;
};

TEST_F(GoToDocTest, TypedPlacesAreCompletedFromTheCurrentVerse) {
  MakeDoc();
  struct Case {
    const char* typed;
    int32_t book, chapter, verse;
  };
  const Case cases[] = {
      {"5", 1, 5, 1},
      {":2", 1, 1, 2},
      {"Exod. 1:4", 2, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    At(Pos(1, 1, 1));
    GoTo(c.typed);
    EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(c.book, c.chapter, c.verse));
    EXPECT_FALSE(Info().fPending);
  }
  EXPECT_TRUE(fAlerts.fShown.empty());
  // "12 3" is read as "Gen. 12 3", which lacks its colon: the blank is
  // offered for one and the window stays.
  int offers = 0;
  static int* offered = nullptr;
  offered = &offers;
  auto savedOffer = gErrorSourceHooks.offerColon;
  gErrorSourceHooks.offerColon = [](TUserText*) { ++*offered; };
  At(Pos(1, 1, 1));
  GoTo("12 3");
  gErrorSourceHooks.offerColon = savedOffer;
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 1, 1));
  // Return with nothing typed since does not go again.
  At(Pos(1, 2, 2));
  fDoc->fMainText = Info().fGoToText.get();
  fDoc->fContentChanged = false;
  fDoc->DoDefaultButton();
  EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 2, 2));
}

TEST_F(GoToDocTest, ABadReferenceSelectsItsCharactersAndStays) {
  MakeDoc();
  SetText(7001, 7, "Unexpected characters.");
  SetText(7001, 15, "Genesis has no chapter ^0.");
  struct Case {
    const char* typed;
    int32_t start, end;  // the faulty characters of what was typed
    const char* alert;
  };
  const Case cases[] = {
      // Characters after the verse (code 7) are shown as code 22.
      {"5:3 4", 4, 5, "There is no such reference."},
      {"99", 0, 2, "Genesis has no chapter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    fAlerts.fShown.clear();
    At(Pos(1, 3, 2));
    GoTo(c.typed);
    EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 3, 2));
    EXPECT_EQ(gSelected.start, c.start);
    EXPECT_EQ(gSelected.end, c.end);
    ASSERT_EQ(fAlerts.fShown.size(), 1u);
    const std::u16string want(c.alert, c.alert + std::string(c.alert).size());
    EXPECT_NE(fAlerts.fShown[0].fText.find(want), std::u16string::npos);
  }
}

TEST_F(GoToDocTest, ChapterAndVerseArrows) {
  MakeDoc();
  struct Case {
    const char* what;
    int32_t fromChapter, fromVerse;
    int16_t item;
    bool shift;
    int32_t toBook, toChapter, toVerse;
  };
  const Case cases[] = {
      {"previous chapter from mid-chapter", 3, 2, kGoToChapterUpItem, false, 1, 3, 1},
      {"previous chapter from a first verse", 3, 1, kGoToChapterUpItem, false, 1, 2, 1},
      {"ten chapters back", 12, 2, kGoToChapterUpItem, true, 1, 2, 1},
      {"next chapter", 3, 2, kGoToChapterDownItem, false, 1, 4, 1},
      {"ten chapters on", 1, 1, kGoToChapterDownItem, true, 1, 11, 1},
      {"next book", 5, 2, kGoToBookDownItem, false, 2, 1, 1},
      {"previous verse", 3, 1, kGoToVerseUpItem, false, 1, 2, 10},
      {"ten verses on", 1, 5, kGoToVerseDownItem, true, 1, 2, 5},
      {"previous book in the first book", 2, 4, kGoToBookUpItem, false, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    At(Pos(1, c.fromChapter, c.fromVerse));
    Arrow(c.item, c.shift);
    EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(c.toBook, c.toChapter, c.toVerse));
  }
  // The menu commands are the arrows: 538 is ten chapters on.
  At(Pos(1, 1, 1));
  EXPECT_TRUE(fDoc->DoMenuCommand(538));
  EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 11, 1));
  EXPECT_EQ(gGotoBeeps, 0);
}

TEST_F(GoToDocTest, HitArrowsBeepPastTheLastHit) {
  MakeDoc();
  for (int32_t chapter : {2, 4, 6}) fDoc->fHits.push_back(Pos(1, chapter, 1));
  At(Pos(1, 7, 1));
  Arrow(kGoToHitDownItem);
  EXPECT_EQ(gGotoBeeps, 1);
  EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 7, 1));
  Arrow(kGoToHitUpItem);
  EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 6, 1));
  Arrow(kGoToHitUpItem);
  EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 4, 1));
  fDoc->fHits.clear();
  Arrow(kGoToHitDownItem);
  EXPECT_EQ(gGotoBeeps, 2);
}

TEST_F(GoToDocTest, BackThenANewMoveDropsTheForwardPlaces) {
  MakeDoc();
  At(Pos(1, 1, 1));
  GoTo("5");
  GoTo("7");
  bool back = false, forward = false;
  Info().GetBackForwardState(back, forward);
  EXPECT_TRUE(back);
  EXPECT_FALSE(forward);
  EXPECT_TRUE(fDoc->DoMenuCommand(239));
  EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 5, 1));
  Info().GetBackForwardState(back, forward);
  EXPECT_TRUE(forward);
  GoTo("9");
  Info().GetBackForwardState(back, forward);
  EXPECT_TRUE(back);
  EXPECT_FALSE(forward);
  EXPECT_EQ(Info().fHistory.Count(), 3);  // Gen 1, Gen 5, Gen 9
  // Forward at the end of the history only beeps.
  EXPECT_TRUE(fDoc->DoMenuCommand(240));
  EXPECT_EQ(gGotoBeeps, 1);
  EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 9, 1));
  fDoc->ResetGoToBar(true);
  EXPECT_EQ(Info().fHistory.Count(), 0);
  EXPECT_EQ(Info().fHistoryIndex, 0);
}

TEST_F(GoToDocTest, APlaceTheListNoLongerHoldsCannotBeReturnedTo) {
  MakeDoc();
  EXPECT_EQ(Info().fBoxWidth, 110);
  At(Pos(1, 1, 1));
  GoTo("5");
  GoTo("7");
  EXPECT_TRUE(fDoc->DoMenuCommand(239));
  bool back = false, forward = false;
  Info().GetBackForwardState(back, forward);
  EXPECT_TRUE(back);
  EXPECT_TRUE(forward);
  // The list is narrowed to Genesis 5 and 6: Gen 1:1 and Gen 7:1 are gone.
  std::vector<int64_t> kept;
  for (int32_t v = 1; v <= 20; ++v) kept.push_back(fText->V(1, 5, 1) + v - 1);
  fDoc->fList->SetItems(kept);
  Info().GetBackForwardState(back, forward);
  EXPECT_FALSE(back);
  EXPECT_FALSE(forward);
}

TEST_F(GoToDocTest, AUserModuleWindowKeepsNoHistory) {
  MakeDoc(kEntryUserModule);
  EXPECT_TRUE(Info().fNoHistory);
  At(Pos(1, 1, 1));
  GoTo("5");
  EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 5, 1));
  EXPECT_EQ(Info().fHistory.Count(), 0);
  EXPECT_TRUE(fDoc->DoMenuCommand(239));
  EXPECT_EQ(gGotoBeeps, 1);
}

TEST_F(GoToDocTest, PastedLinesBecomeOneList) {
  MakeDoc();
  fDoc->fMainText = Info().fGoToText.get();
  Info().fGoToText->fText->SetTextString("Gen 1\rGen 2\rExod 1", false);
  fDoc->TextChanged(true);
  EXPECT_EQ(Info().GetGoToText(), "Gen 1, Gen 2, Exod 1");
}

TEST_F(GoToDocTest, AnEmptyListRefusesTypingInTheBox) {
  MakeDoc();
  fDoc->fList->Clear(false);
  fDoc->fMainText = Info().fGoToText.get();
  for (int n = 0; n < 3; ++n) EXPECT_FALSE(fDoc->CanEditText());
  // Two beeps, then the alert.
  EXPECT_EQ(gGotoBeeps, 2);
  EXPECT_EQ(fAlerts.fShown.size(), 1u);
  fDoc->ContentChanged();
  EXPECT_FALSE(Info().fPending);
}

TEST_F(GoToDocTest, SessionRecordStartsWithKindAndModuleName) {
  struct Case {
    int16_t docKind;
    char kind;
  };
  for (const Case& c : {Case{kEntryVerseList, 5}, Case{kEntryParallel, 0}, Case{kEntryTextBrowser, 26}}) {
    SCOPED_TRACE(c.docKind);
    MakeDoc(c.docKind);
    const std::string path = fFolder.Path() + "session.bin";
    std::ofstream(path, std::ios::binary).close();
    auto* file = new TFile();
    file->fFolderPath = UStrFromNativePath(fFolder.Path());
    file->fName = UStrFromNativePath("session.bin");
    bool error = false;
    OpenTFile(file, error);
    SetTFileSwap(file, true);
    fDoc->SaveToWorkspace(file, error);
    EXPECT_FALSE(error);
    CloseTFile(file, true);
    DisposeTFile(file);
    const std::string bytes = ReadWholeFile(path);
    ASSERT_GE(bytes.size(), 36u);
    std::string head = std::string("\0\0\0", 3) + c.kind + "\x04KJVT";
    head.resize(36, '\0');
    EXPECT_EQ(bytes.substr(0, 36), head);
    // The entry records follow.
    EXPECT_GT(bytes.size(), 36u);
  }
}

TEST_F(GoToDocTest, BarItemsStandInTheirPlaces) {
  MakeDoc();
  struct Case {
    int16_t item;
    const char* name;
    int16_t placeItem;
    int32_t side;
    int16_t gapH, gapV;
  };
  const Case cases[] = {
      {kGoToVerseUpItem, "gotoVsUpBtn", 0, kPlaceBottom, 7, 4},
      {kGoToVerseDownItem, "gotoVsDownBtn", 416, kPlaceRight, 1, 0},
      {kGoToChapterUpItem, "gotoChapUpBtn", 402, kPlaceRight, 10, 0},
      {kGoToHitDownItem, "gotoHitDownBtn", 419, kPlaceRight, 1, 0},
      {417, "", 403, kPlaceRight, 3, 0},
      {kGoToBookmarkItem, "bookmarkBtn", 406, kPlaceRight, 12, 0},
      {kGoToBackItem, "priorHyperBtn", kGoToForwardItem, kPlaceLeft, 5, 0},
      {kGoToVerseLabelItem, "verseLabel", 0, kPlaceTop, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    std::unique_ptr<TControlItemInfo> info(fDoc->GetItemInfo(c.item));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fName, c.name);
    EXPECT_EQ(info->fPlaceItem, c.placeItem);
    EXPECT_EQ(info->fSide, c.side);
    EXPECT_EQ(info->fOffsetH, c.gapH);
    if (c.item != kGoToVerseLabelItem) {
      EXPECT_EQ(info->fOffsetV, c.gapV);
    }
  }
  // With hits the bookmark popup follows the hit arrows.
  fDoc->fHits = {1, 2};
  std::unique_ptr<TControlItemInfo> bookmark(fDoc->GetItemInfo(kGoToBookmarkItem));
  EXPECT_EQ(bookmark->fPlaceItem, kGoToHitDownItem);
  // The box edits the go-to object's own text.
  std::unique_ptr<TControlItemInfo> box(fDoc->GetItemInfo(kGoToBoxItem));
  auto* edit = dynamic_cast<TEditTextItemInfo*>(box.get());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->fName, "gotoText");
  EXPECT_EQ(edit->fTextOwner, Info().fGoToText.get());
  EXPECT_EQ(fDoc->GetUserTextForItem(kGoToBoxItem), Info().fGoToText.get());
}

TEST_F(GoToDocTest, OnlyBookmarksInTheListAreOffered) {
  MakeDoc();
  auto add = [](const std::string& module, int32_t index) {
    TDictionary* bookmark = nullptr;
    NewDictionary(bookmark);
    SetDictionaryString(bookmark, kBookmarkModuleNameKey, module);
    SetDictionaryLongInt(bookmark, kBookmarkIndexKey, index);
    if (gBookmarks == nullptr) gBookmarks = new TObjectArray(4);
    gBookmarks->Add(bookmark);
  };
  EXPECT_EQ(fDoc->GetWindowBookmarks(), nullptr);
  add("KJVT", fText->V(1, 9, 1));
  add("KJVT", fText->V(1, 2, 1));
  add("OTHER", fText->V(1, 3, 1));
  add("KJVT", 20000);  // no longer a verse of the list
  TObjectArray* offered = fDoc->GetWindowBookmarks();
  ASSERT_NE(offered, nullptr);
  ASSERT_EQ(offered->Count(), 2);
  int32_t first = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(dynamic_cast<TDictionary*>(offered->Get(1)), kBookmarkIndexKey, first));
  EXPECT_EQ(first, fText->V(1, 2, 1));
  delete offered;
  fDoc->UpdateNavigation();
  FreeBookmarkLists();
}

TEST_F(GoToDocTest, ArrowKeysStepVersesWhenTheSettingAsks) {
  MakeDoc();
  auto* paneText = new TUserText();
  fDoc->fMainText = paneText;
  At(Pos(1, 2, 5));
  SetBoolSetting(kSettingArrowsNavigateModule, true, true);
  fDoc->DoCursorKey(31, false, false);
  EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 2, 6));
  fDoc->DoCursorKey(30, true, false);
  EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 1, 6));
  // In the go-to box the keys stay the box's.
  fDoc->fMainText = Info().fGoToText.get();
  fDoc->DoCursorKey(31, false, false);
  EXPECT_EQ(fDoc->GetCurrentVerse(), Pos(1, 1, 6));
  SetBoolSetting(kSettingArrowsNavigateModule, false, true);
  fDoc->fMainText = nullptr;
  delete paneText;
}

TEST_F(GoToDocTest, HitLabelsSayHowManyHitsInTheirWords) {
  for (int16_t index : {85, 115, 121, 126, 165, 169, 170})
    SetText(400, index, "L" + std::to_string(index) + " %@");
  struct Case {
    int16_t docKind;
    const char* count;
    int32_t searchType;
    const char16_t* want;
  };
  const Case cases[] = {
      {kEntryVerseList, "12", 0, u"L85 12"},
      {kEntryVerseList, "12", 3, u"L115 12"},
      {kEntryVerseList, "1", 0, u"L121 1"},
      {kEntryReference, "12", 0, u"L126 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.docKind) + " " + c.count);
    MakeDoc(c.docKind);
    fDoc->fHitCountText = c.count;
    fDoc->fSearchType = c.searchType;
    fDoc->UpdateCountLabels();
    EXPECT_EQ(fDoc->fShortHitsLabelText, c.want);
    // A window whose box takes no typing names the hits the short way.
    EXPECT_EQ(fDoc->fHitsLabelText, u"L126 " + std::u16string(c.count, c.count + std::string(c.count).size()));
  }
}

// Records the notes the window asks the application to open for editing.
class TEditingApp : public TRecordingPaneApp {
 public:
  void EditToolEntry(TDocument* document, TObj* entry, int32_t value, bool flag) override {
    fEdited.push_back({entry, value});
  }
  std::vector<std::pair<TObj*, int32_t>> fEdited;
};

TEST_F(GoToDocTest, TypingInANotesPaneOpensItsNote) {
  TEditingApp app;
  gApplication = &app;
  MakeDoc();
  TProtoPane* notes = new TTestPane(fDoc.get(), kHorizNotesPane);
  AppendSubModel(fDoc.get(), notes);
  fDoc->fCurrentPane = notes;
  fDoc->DoTyping(u'a', u"a", false, false);
  ASSERT_EQ(app.fEdited.size(), 1u);
  EXPECT_EQ(app.fEdited[0].first, notes);
  EXPECT_EQ(app.fEdited[0].second, u'a');
  // Not while the go-to box has the typing.
  fDoc->fMainText = Info().fGoToText.get();
  EXPECT_FALSE(fDoc->TypingGoesToPane());
  fDoc->fMainText = nullptr;
  fDoc->fCurrentPane = nullptr;
  gApplication = &fApp;
}

}  // namespace

namespace {

TEST_F(GoToDocTest, DividersStandRightOfTheDownArrowsBeforeTheBookmarks) {
  MakeDoc();
  const int16_t pairs = Info().fPairCount;
  ASSERT_GE(pairs, 2);
  auto* view = new TGoToDocView(nullptr, Rect{0, 0, 600, 800}, fDoc.get());
  for (int16_t n = 1; n <= pairs; ++n) {
    const auto left = static_cast<int16_t>(100 * n);
    new TControl(view, static_cast<int16_t>(kGoToFirstArrowItem + 2 * n - 1), 0,
                 Rect{10, left, 30, static_cast<int16_t>(left + 20)});
  }
  std::vector<Rect> dividers = view->GoToDividers();
  ASSERT_EQ(dividers.size(), static_cast<size_t>(pairs - 1));
  EXPECT_EQ(dividers[0].left, 125);
  EXPECT_EQ(dividers[0].right, 125);
  EXPECT_EQ(dividers[0].top, 10);
  EXPECT_EQ(dividers[0].bottom, 30);
  // The bookmark popup after the last pair takes a divider before it too.
  auto* bookmarks = new TControl(view, kGoToBookmarkItem, 0, Rect{10, 700, 30, 720});
  EXPECT_EQ(view->GoToDividers().size(), static_cast<size_t>(pairs - 1));  // while hidden
  bookmarks->Show(true);
  dividers = view->GoToDividers();
  ASSERT_EQ(dividers.size(), static_cast<size_t>(pairs));
  EXPECT_EQ(dividers.back().left, 100 * pairs + 25);
  delete view;
}

}  // namespace
