// Dialogs built from item lists: the descriptions each layout entry becomes,
// label alignment, first focus, the standard buttons' places, and how the
// dialog routes keys and closes.

#include "documents/dialogs/dialog_doc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "controls/text_controls.h"
#include "documents/dialogs/ditl.h"
#include "documents/dialogs/ditl_fixture.h"
#include "documents/dialogs/pref_dialog_doc.h"
#include "framework/documents/control.h"
#include "framework/documents/framework_fixture.h"
#include "framework/documents/item_operations.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "documents/dialogs/dialog_views.h"
#include "platform/data/dialog_items.h"
#include "platform/data/list_columns.h"
#include "support/temp_path_override.h"

namespace {

const std::vector<Entry> kButtons = {{1, 4, 150, 100, 170, 160, "OK"}, {2, 4, 150, 170, 170, 240, "Cancel"}};

std::vector<Entry> With(std::vector<Entry> more) {
  std::vector<Entry> all = kButtons;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

class TTestDialog : public TDialogDoc {
 public:
  using TDialogDoc::TDialogDoc;
  bool AcceptDialog() override {
    ++fAccepts;
    return fAccept;
  }
  void Close() override { ++fCloses; }
  bool ReturnIsDefault() override { return fReturnIsDefault; }
  TControlItemInfo* GetItemInfo(int16_t item) override {
    if (item == 11) {
      ++fOwnInfos;
      auto* s = new TStaticTextItemInfo();
      s->fStaticText = "From the dialog";
      return s;
    }
    return TDialogDoc::GetItemInfo(item);
  }
  bool fAccept = true;
  bool fReturnIsDefault = true;
  int fAccepts = 0;
  int fCloses = 0;
  int fOwnInfos = 0;
};

// A plain document owner whose Return is not the default button.
class TPlainOwner : public TKindDoc {
 public:
  TPlainOwner(TQuorvaModel* owner) : TKindDoc(owner, 1) {}
  bool ReturnIsDefault() override { return fReturnIsDefault; }
  bool fReturnIsDefault = false;
};

class DialogDocTest : public DitlFixture {
 protected:
  void SetUp() override {
    DitlFixture::SetUp();
    std::string lists;
    lists += ListXml(1500, 300, 200,
                     With({{3, 8, 20, 20, 36, 200, " Padded"},
                           {4, 9999, 150, 10, 174, 34, ""},
                           {5, 10001, 100, 20, 108, 280, ""},
                           {6, 8, 94, 40, 110, 120, "Section"},
                           {7, 256, 40, 20, 60, 120, ""},
                           {8, 10003, 60, 20, 90, 120, ""},
                           {9, 16, 40, 140, 60, 280, ""},
                           {10, 16, 64, 140, 84, 280, ""},
                           {11, 77, 120, 20, 136, 120, ""},
                           {12, 64, 10, 250, 42, 282, "129"}}));
    lists += ListXml(1600, 300, 200, With({{3, 10001, 100, 20, 102, 280, ""}, {4, 8, 94, 40, 110, 120, "Flat"}}));
    lists += ListXml(1700, 300, 200, With({{3, 256, 40, 20, 60, 120, ""}, {4, 10003, 60, 20, 90, 120, ""}}));
    lists += ListXml(300, 300, 200, With({}));
    lists += ListXml(1000, 300, 200, With({}));
    LoadLists(lists);
  }
  TTestDialog* Open(int16_t id) {
    auto* dialog = new TTestDialog(fWindow->GetRootModel(), id);
    EXPECT_TRUE(fWindow->AddDocument(dialog));
    dialog->BuildDialog(false);
    return dialog;
  }
  static Rect Bounds(TDitl* ditl, int16_t item) {
    Rect r;
    GetItemBounds(ditl->GetView(), item, r);
    return r;
  }
  template <class T>
  static T* Info(TDitl* ditl, int16_t item) {
    TControlItemInfo* info = ditl->GetItemInfo(item);
    auto* typed = dynamic_cast<T*>(info);
    EXPECT_NE(typed, nullptr) << "item " << item;
    if (typed == nullptr) delete info;
    return typed;
  }
};

TEST_F(DialogDocTest, LayoutEntriesBecomeDescriptionsAndControls) {
  TTestDialog* d = Open(1500);
  TDitl* ditl = d->fDitl;
  ASSERT_NE(ditl, nullptr);
  EXPECT_EQ(ditl->fDitlId, 1500);
  EXPECT_EQ(ditl->fItemCount, 12);
  EXPECT_EQ(d->fPageIndex, 1);

  // The leading blank goes and the label is 5 narrower before sizing.
  auto* padded = Info<TStaticTextItemInfo>(ditl, 3);
  ASSERT_NE(padded, nullptr);
  EXPECT_EQ(padded->fStaticText, "Padded");
  delete padded;

  // A help-button entry is item -999 whatever number the layout gives.
  EXPECT_EQ(FindItemControl(ditl->GetView(), 4), nullptr);
  auto* help = Info<TIconItemInfo>(ditl, kHelpButtonItem);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->fName, "helpBtn");
  delete help;

  auto* picture = Info<TPictureItemInfo>(ditl, 12);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->fPictNum, 129);
  delete picture;

  // The standard buttons get their names through the dialog; every answer is
  // a fresh copy.
  auto* ok = Info<TButtonItemInfo>(ditl, 1);
  auto* ok2 = Info<TButtonItemInfo>(ditl, 1);
  ASSERT_NE(ok, nullptr);
  EXPECT_NE(ok, ok2);
  EXPECT_EQ(ok->fName, "okBtn");
  EXPECT_TRUE(ok->fDefault);
  delete ok;
  delete ok2;

  // An entry of a kind the list does not know asks the dialog; the answer is
  // not kept, so asking again asks the dialog again.
  const int asked = d->fOwnInfos;
  EXPECT_GE(asked, 1);
  auto* own = Info<TStaticTextItemInfo>(ditl, 11);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->fStaticText, "From the dialog");
  EXPECT_EQ(d->fOwnInfos, asked + 1);
  delete own;
}

TEST_F(DialogDocTest, UnknownListIsEmptyHundredByHundred) {
  TTestDialog* d = Open(4321);
  ASSERT_NE(d->fDitl, nullptr);
  EXPECT_EQ(d->fDitl->fWidth, 100);
  EXPECT_EQ(d->fDitl->fHeight, 100);
  EXPECT_EQ(d->fDitl->fItemCount, 0);
  EXPECT_EQ(FindItemControl(d->fDitl->GetView(), 1), nullptr);
}

TEST_F(DialogDocTest, ReturnDefaultDecidesItemOneOnlyForPlainOwners) {
  for (bool returnIsDefault : {false, true}) {
    auto* owner = new TPlainOwner(fWindow->GetRootModel());
    owner->fReturnIsDefault = returnIsDefault;
    ASSERT_TRUE(fWindow->AddDocument(owner));
    TDitl* ditl = NewDitl<TDitl>(int16_t{300}, int16_t{0}, int16_t{0}, static_cast<TDocument*>(owner), false, true);
    auto* ok = Info<TButtonItemInfo>(ditl, 1);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->fDefault, returnIsDefault);
    delete ok;
    delete ditl;
  }
}

TEST_F(DialogDocTest, LabelAfterSeparatorAlignsOnlyToATallSeparator) {
  TTestDialog* tall = Open(1500);
  const Rect label = Bounds(tall->fDitl, 6);
  EXPECT_EQ(label.left, 20);
  EXPECT_EQ(label.top, 91);

  TTestDialog* flat = Open(1600);
  const Rect stays = Bounds(flat->fDitl, 4);
  EXPECT_EQ(stays.left, 40);
  EXPECT_EQ(stays.top, 94);
}

TEST_F(DialogDocTest, FirstFocusIsTheFirstTextFieldElseTheFirstList) {
  EXPECT_EQ(Open(1500)->fDitl->fFocusItem, 9);
  EXPECT_EQ(Open(1700)->fDitl->fFocusItem, 4);
}

TEST_F(DialogDocTest, StandardButtonsArePlacedByListId) {
  struct Case {
    int16_t id;
    bool movesOk;
    bool movesCancel;
  };
  for (const Case& c : {Case{1500, true, true}, Case{300, true, false}, Case{1000, false, false}}) {
    SCOPED_TRACE(c.id);
    TTestDialog* d = Open(c.id);
    Rect b;
    GetModelBounds(d->fDitl, b);
    const Rect ok = Bounds(d->fDitl, 1);
    const Rect cancel = Bounds(d->fDitl, 2);
    if (c.movesCancel) {
      EXPECT_EQ(cancel.right, b.right - 15);
      EXPECT_EQ(cancel.bottom, b.bottom - 15);
      EXPECT_EQ(cancel.bottom - cancel.top, 23);
      EXPECT_EQ(ok.right, cancel.left - 12);
      EXPECT_EQ(ok.top, cancel.top);
    } else {
      EXPECT_EQ(cancel.left, 170);
      EXPECT_EQ(cancel.top, 150);
    }
    if (c.movesOk && !c.movesCancel) {
      EXPECT_EQ(ok.right, b.right - 15);
      EXPECT_EQ(ok.bottom, b.bottom - 15);
    }
    if (!c.movesOk) EXPECT_EQ(ok.left, 100);
  }
}

TEST_F(DialogDocTest, ReturnClosesOnlyWhenTheValuesAreAccepted) {
  TTestDialog* d = Open(300);
  d->fAccept = false;
  d->DoDefaultButton();
  EXPECT_EQ(d->fAccepts, 1);
  EXPECT_EQ(d->fCloses, 0);
  EXPECT_FALSE(d->fCancelled);
  d->fAccept = true;
  d->DoDefaultButton();
  EXPECT_EQ(d->fCloses, 1);

  // Cancel closes without asking.
  d->CloseDialog(true);
  EXPECT_EQ(d->fAccepts, 2);
  EXPECT_EQ(d->fCloses, 2);
  EXPECT_TRUE(d->fCancelled);
}

// A dialog with no handler of its own for OK and Cancel still closes on them
// (a click, Space on the focused button); other items leave it open.
TEST_F(DialogDocTest, OkAndCancelCloseADialogWithoutItsOwnHandler) {
  TTestDialog* d = Open(300);
  QuorvaEvent event{};
  d->DoItemHit(3, event);
  EXPECT_EQ(d->fCloses, 0);
  d->fAccept = false;
  d->DoItemHit(1, event);
  EXPECT_EQ(d->fAccepts, 1);
  EXPECT_EQ(d->fCloses, 0);
  d->fAccept = true;
  d->DoItemHit(1, event);
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_FALSE(d->fCancelled);
  d->DoItemHit(2, event);
  EXPECT_EQ(d->fAccepts, 2);
  EXPECT_EQ(d->fCloses, 2);
  EXPECT_TRUE(d->fCancelled);
}

// Where Return types line breaks (the user Bible's title and about text),
// it still accepts from a single-line field, never from a multi-line one.
TEST_F(DialogDocTest, ReturnInASingleLineFieldAcceptsEvenWhereReturnTypes) {
  struct Case {
    const char* name;
    bool returnIsDefault;
    bool multiLine;
    char character;
    int closes;
  };
  const Case cases[] = {
      {"single line, Return", false, false, 13, 1},
      {"single line, keypad Enter", false, false, 3, 1},
      {"multi-line, Return", false, true, 13, 0},
      {"multi-line, keypad Enter", false, true, 3, 1},
      {"Return is the default", true, true, 13, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTestDialog* d = Open(1500);
    d->fReturnIsDefault = c.returnIsDefault;
    auto* field = dynamic_cast<TEditTextControl*>(FindItemControl(d->fDitl->GetView(), 9));
    ASSERT_NE(field, nullptr);
    field->fMultiLine = c.multiLine;
    d->FocusItem(9, 1);
    QuorvaEvent key{};
    key.character = static_cast<uint8_t>(c.character);
    d->DoKeyDown(key);
    EXPECT_EQ(d->fCloses, c.closes);
    EXPECT_EQ(d->fAccepts, c.closes);
  }
}

// A free dialog goes over the main window, not merely the middle of the
// screen, and never past the work area.
TEST(DialogPlacement, CentredOverTheMainWindowInsideTheWorkArea) {
  const Rect screen{0, 0, 1040, 1920};
  struct Case {
    const char* name;
    Rect main;
    int32_t width, height;
    int16_t h, v;
  };
  const Case cases[] = {
      {"main window at the left", Rect{0, 0, 700, 1000}, 420, 300, 290, 200},
      {"main window at the right", Rect{100, 1000, 800, 1900}, 420, 300, 1240, 300},
      {"wider than the main window", Rect{0, 0, 700, 300}, 420, 300, 0, 200},
      {"main window off the bottom", Rect{900, 0, 1600, 1000}, 420, 300, 290, 740},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Point at = DialogPlaceOver(c.main, screen, c.width, c.height);
    EXPECT_EQ(at.h, c.h);
    EXPECT_EQ(at.v, c.v);
  }
}

TEST_F(DialogDocTest, EscapeCancelsOnlyAModalWindow) {
  TTestDialog* d = Open(300);
  bool handled = true;
  d->DoCancel(handled);
  EXPECT_FALSE(handled);
  EXPECT_EQ(d->fCloses, 0);
  fWindow->fModal = true;
  d->DoCancel(handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_TRUE(d->fCancelled);
  fWindow->fModal = false;
}

TEST_F(DialogDocTest, DialogWithoutItemListIgnoresKeysButSwallowsDelete) {
  TTestDialog* d = Open(0);
  EXPECT_EQ(d->fDitl, nullptr);
  EXPECT_TRUE(d->DoDeleteKey());
  EXPECT_FALSE(d->DoTabKey(false));
  d->DoTyping(u'a', u"a", false, false);
  d->DoCut(0);
  d->DoCursorKey(30, false, false);
  EXPECT_FALSE(d->fContentChanged);
  // With a list, delete goes on to the focused field.
  EXPECT_FALSE(Open(1500)->DoDeleteKey());
}

TEST_F(DialogDocTest, TabWalksTheFocusRing) {
  TTestDialog* d = Open(1500);
  ASSERT_EQ(d->fDitl->fFocusItem, 9);
  EXPECT_TRUE(d->DoTabKey(false));
  EXPECT_EQ(d->fDitl->fFocusItem, 10);
  EXPECT_EQ(d->fFocusItem, 10);
  EXPECT_TRUE(d->DoTabKey(true));
  EXPECT_EQ(d->fDitl->fFocusItem, 9);
}

TEST(DialogWindowKind, SheetOnlyWhenTheOwnerCanTakeOne) {
  struct Case {
    bool owner, modeless, ownerHasModalChild, failedSheet, caption;
    int16_t kind;
  };
  for (const Case& c : {Case{true, false, false, false, false, kSheetDialogWindow},
                        Case{true, false, true, false, false, kModalDialogWindow},
                        Case{true, false, true, false, true, kCaptionDialogWindow},
                        Case{true, false, false, true, false, kModalDialogWindow},
                        Case{true, true, false, false, true, kModelessDialogWindow},
                        Case{false, false, false, false, false, kModalDialogWindow}}) {
    EXPECT_EQ(ChooseDialogWindowKind(c.owner, c.modeless, c.ownerHasModalChild, c.failedSheet, c.caption), c.kind);
  }
}

// A settings page that records what the frame asks of it.
class TTestPage : public TDitl {
 public:
  TTestPage(int16_t id, TDocument* owner, std::vector<std::string>* log)
      : TDitl(id, 0, 0, owner, false, true), fLog(log) {
    fInitialized = false;
  }
  void InitDitl() override { fLog->push_back("init " + std::to_string(fDitlId)); }
  bool ValidateItems() override {
    fLog->push_back("validate " + std::to_string(fDitlId));
    return fValid;
  }
  bool SaveItems() override {
    fLog->push_back("save " + std::to_string(fDitlId));
    return fSaves;
  }
  std::vector<std::string>* fLog;
  bool fValid = true;
  bool fSaves = true;
};

class TTestPrefs : public TPrefDialogDoc {
 public:
  TTestPrefs(TQuorvaModel* owner, std::vector<int16_t> ids) : TPrefDialogDoc(owner), fIds(std::move(ids)) {}
  void CreatePages() override {
    for (int16_t id : fIds) AppendSubModel(this, NewDitl<TTestPage>(id, static_cast<TDocument*>(this), &fLog));
  }
  void Close() override { ++fCloses; }
  TTestPage* P(int32_t n) { return static_cast<TTestPage*>(Page(n)); }
  std::vector<int16_t> fIds;
  std::vector<std::string> fLog;
  int fCloses = 0;
};

class PrefDialogTest : public DialogDocTest {
 protected:
  TTestPrefs* OpenPrefs(int16_t key, std::vector<int16_t> ids = {1500, 1600, 1700}) {
    auto* d = new TTestPrefs(fWindow->GetRootModel(), std::move(ids));
    EXPECT_TRUE(fWindow->AddDocument(d));
    d->OpenFrame(key);
    d->fLog.clear();
    return d;
  }
};

// Items 1 and 2 of a settings page are the page's own, not OK and Cancel.
TEST_F(PrefDialogTest, PageItemsOneAndTwoLeaveTheFrameOpen) {
  TTestPrefs* d = OpenPrefs(0, {1500});
  QuorvaEvent event{};
  d->DoItemHit(1, event);
  d->DoItemHit(2, event);
  EXPECT_EQ(d->fCloses, 0);
}

TEST_F(PrefDialogTest, PageKeyChoosesTheFirstPage) {
  gLastPrefPage = 1;
  TTestPrefs* first = OpenPrefs(0);
  EXPECT_EQ(first->fPageIndex, 1);
  EXPECT_EQ(first->fDitl, first->Page(1));
  EXPECT_TRUE(first->Page(1)->fInitialized);
  EXPECT_FALSE(first->Page(2)->fInitialized);  // set up only when first shown

  gLastPrefPage = 2;
  TTestPrefs* third = OpenPrefs(1700);
  EXPECT_EQ(third->fPageIndex, 3);
  EXPECT_EQ(third->fDitl, third->Page(3));

  TTestPrefs* none = OpenPrefs(4444);
  EXPECT_EQ(none->fPageIndex, 0);
  EXPECT_EQ(none->fDitl, nullptr);
  EXPECT_FALSE(none->AllowListSelectionChange(kPrefPageListItem));
  gLastPrefPage = 1;
}

TEST_F(PrefDialogTest, EveryPageValidatesBeforeAnyPageSaves) {
  TTestPrefs* d = OpenPrefs(1500);
  d->P(1)->fChanged = true;
  d->P(2)->fChanged = true;
  d->P(2)->fValid = false;
  EXPECT_FALSE(d->AcceptDialog());
  EXPECT_EQ(d->fLog, (std::vector<std::string>{"validate 1500", "validate 1600", "init 1600"}));
  EXPECT_EQ(d->fPageIndex, 2);  // the refusing page is shown

  // All valid: only changed pages save, in order; a failed save stops.
  d->fLog.clear();
  d->P(2)->fValid = true;
  d->P(3)->fChanged = true;
  d->P(2)->fSaves = false;
  EXPECT_FALSE(d->AcceptDialog());
  EXPECT_EQ(d->fLog, (std::vector<std::string>{"validate 1500", "validate 1600", "validate 1700", "save 1500",
                                               "save 1600"}));
  d->fLog.clear();
  d->P(2)->fSaves = true;
  d->P(3)->fChanged = false;
  d->DoDefaultButton();
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_EQ(d->fLog, (std::vector<std::string>{"validate 1500", "validate 1600", "save 1500", "save 1600"}));
}

TEST_F(PrefDialogTest, EditsMarkTheShownPageChanged) {
  TTestPrefs* d = OpenPrefs(1600);
  d->ContentChanged();
  EXPECT_TRUE(d->P(2)->fChanged);
  EXPECT_FALSE(d->P(1)->fChanged);
}

TEST_F(PrefDialogTest, SearchIndexKeepsTheFirstPageOfARepeatedText) {
  TTestPrefs* d = OpenPrefs(0, {300, 1000});
  TPrefNamesList* index = d->SearchIndex();
  const int32_t at = index->IndexOf(u"cancel");
  ASSERT_GT(at, 0);
  int16_t page = 0;
  int16_t item = 0;
  ASSERT_TRUE(index->GetTarget(at, page, item));
  EXPECT_EQ(page, 1);
  EXPECT_EQ(item, 2);

  // Choosing a result shows its page and remembers the item to outline.
  EXPECT_TRUE(d->ChooseResult(u"OK"));
  EXPECT_EQ(d->fSearchHitItem, 1);
  EXPECT_EQ(d->fPageIndex, 1);
}

TEST(PrefNamesList, SortedIgnoringCaseFirstEntryWins) {
  TPrefNamesList list;
  list.AddEntry(u"beta", 1, 5);
  list.AddEntry(u"Alpha", 2, 6);
  list.AddEntry(u"BETA", 3, 7);
  ASSERT_EQ(list.Count(), 2);
  std::u16string name;
  list.GetName(1, name);
  EXPECT_EQ(name, u"Alpha");
  int16_t page = 0;
  int16_t item = 0;
  EXPECT_TRUE(list.GetTarget(list.IndexOf(u"Beta"), page, item));
  EXPECT_EQ(page, 1);
  EXPECT_EQ(item, 5);
  EXPECT_EQ(list.IndexOf(u"gamma"), 0);
  EXPECT_FALSE(list.GetTarget(0, page, item));
}

TEST(PrefNameMatches, WordStartsIgnoringCaseAndDiacritics) {
  struct Case {
    const char16_t* name;
    const char16_t* search;
    bool matches;
  };
  for (const Case& c : {Case{u"Show verse numbers", u"show", true}, Case{u"Show verse numbers", u"VERSE", true},
                        Case{u"Show verse numbers", u"num", true}, Case{u"Café colours", u"cafe", true},
                        Case{u"Font (Greek)", u"greek", true}, Case{u"Show verse numbers", u"erse", false},
                        Case{u"Show", u"Shower", false}, Case{u"Show", u"", false}}) {
    EXPECT_EQ(PrefNameMatches(c.name, c.search), c.matches) << std::string(c.name, c.name + 4);
  }
}

TEST_F(PrefDialogTest, EscapeClearsResultsBeforeCancelling) {
  TTestPrefs* d = OpenPrefs(1500);
  d->fResults = {u"Padded"};
  d->fResultsShown = true;
  bool handled = false;
  d->DoCancel(handled);
  EXPECT_TRUE(handled);
  EXPECT_FALSE(d->fResultsShown);
  EXPECT_EQ(d->fCloses, 0);
  d->DoCancel(handled);
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_TRUE(d->fCancelled);
}

TEST_F(PrefDialogTest, RowDragMarksOnlyRealMoves) {
  TTestPrefs* d = OpenPrefs(1500);
  d->fDragArea = Rect{100, 20, 300, 220};
  d->fDragRowRect = Rect{0, 0, 20, 200};
  d->fDragRow = 3;
  Rect erase;
  Rect draw;
  // Row 4, just below the dragged row: no mark.
  d->DragRowOver(Point{165, 50}, false, erase, draw);
  EXPECT_EQ(draw.bottom, 0);
  EXPECT_EQ(d->fDropMarkRow, 0);
  // Row 6: a band 4 high centred on the row boundary.
  d->DragRowOver(Point{205, 50}, false, erase, draw);
  EXPECT_EQ(d->fDropMarkRow, 6);
  EXPECT_EQ(draw.top, 100 + 10 + 5 * 20 - 2);
  EXPECT_EQ(draw.bottom - draw.top, 4);
  EXPECT_EQ(draw.left, 20);
  // Leaving erases the mark.
  d->DragRowOver(Point{205, 50}, true, erase, draw);
  EXPECT_EQ(erase.top, 100 + 10 + 5 * 20 - 2);
  EXPECT_EQ(d->fDropMarkRow, 0);
}

TEST_F(DialogDocTest, OpensAsASheetOnlyWhenTheOwnerHasNoModalChild) {
  TKindDoc* ownerDoc = AddDoc(fWindow, u"Owner");
  auto* sheet = new TTestDialog(nullptr, 300);
  OpenDialogDoc(sheet, TDialogOpening{ownerDoc, false, true, Point{}, false, false, u"Find"});
  ASSERT_NE(sheet->GetWindow(), nullptr);
  EXPECT_EQ(sheet->GetWindow()->GetKind(), kSheetDialogWindow);
  EXPECT_TRUE(fWindow->HasModalChild());
  ASSERT_NE(sheet->fDitl, nullptr);

  // The owner is tied by the sheet: the next dialog gets its own window.
  auto* second = new TTestDialog(nullptr, 300);
  OpenDialogDoc(second, TDialogOpening{ownerDoc, true, true, Point{}, false, false, u""});
  ASSERT_NE(second->GetWindow(), nullptr);
  EXPECT_EQ(second->GetWindow()->GetKind(), kCaptionDialogWindow);
  EXPECT_TRUE(second->GetWindow()->fModal);
  fWindow->DetachModalChild();
}

TEST_F(PrefDialogTest, FrameButtonsSitAlongTheBottom) {
  TTestPrefs* d = OpenPrefs(1500);
  Rect b;
  GetModelBounds(d, b);
  Rect ok;
  Rect cancel;
  Rect help;
  GetItemBounds(d->GetView(), kPrefOkItem, ok);
  GetItemBounds(d->GetView(), kPrefCancelItem, cancel);
  GetItemBounds(d->GetView(), kHelpButtonItem, help);
  ASSERT_GT(cancel.right, cancel.left);
  ASSERT_GT(b.right - b.left, 100);
  EXPECT_EQ(cancel.right, b.right - 15);
  EXPECT_EQ(cancel.top, b.bottom - 35);
  EXPECT_EQ(ok.top, cancel.top);
  EXPECT_EQ(ok.right, cancel.left - 12);
  EXPECT_EQ(help.top, cancel.top);
  EXPECT_EQ(help.left, b.left + 15);
}

TEST_F(PrefDialogTest, SearchFindsWordStartsAndReturnOpensTheHit) {
  TTestPrefs* d = OpenPrefs(1600);
  d->UpdateSearchResultsFor(u"padd", false);  // the field has no focus
  EXPECT_FALSE(d->fResultsShown);
  d->UpdateSearchResultsFor(u"padd", true);
  ASSERT_TRUE(d->fResultsShown);
  EXPECT_EQ(d->fResults, (std::vector<std::u16string>{u"Padded"}));
  d->DoDefaultButton();
  EXPECT_EQ(d->fCloses, 0);
  EXPECT_EQ(d->fPageIndex, 1);
  EXPECT_EQ(d->fSearchHitItem, 3);
  EXPECT_FALSE(d->fResultsShown);
  d->UpdateSearchResultsFor(u"zzz", true);
  EXPECT_FALSE(d->fResultsShown);
}

TEST_F(PrefDialogTest, UpAndDownInTheSearchFieldOnlyAskThePage) {
  TTestPrefs* d = OpenPrefs(1500);
  d->fFocusItem = kPrefSearchFieldItem;
  d->DoCursorKey(31, false, false);
  EXPECT_EQ(d->fLog, (std::vector<std::string>{"validate 1500"}));
  EXPECT_EQ(d->fPageIndex, 1);
}

TEST_F(DialogDocTest, ItemTextTakesInsertsIntoItsOwnTemplate) {
  TTestDialog* d = Open(1600);
  TQuorvaView* view = d->fDitl->GetView();
  SetItemTextW(view, 4, u"Move ^0 to %@");
  SetDocItemUStrWithInserts(d, 4, 1, u"Notes", u"Archive", 0, 0);
  std::u16string text;
  GetItemTextW(view, 4, text);
  EXPECT_EQ(text, u"Move Notes to Archive");
  // Nil dialogs and dialogs without items are ignored.
  SetDocItemUStrWithInserts(nullptr, 4, 1, u"x", u"y", 0, 0);
  SetDocItemUStrWithInserts(Open(0), 4, 1, u"x", u"y", 0, 0);
}

}  // namespace

namespace {

TEST_F(DialogDocTest, FreeModalDialogHidesThePalettesButASheetDoesNot) {
  TKindDoc* ownerDoc = AddDoc(fWindow, u"Owner");
  auto* sheet = new TTestDialog(nullptr, 300);
  OpenDialogDoc(sheet, TDialogOpening{ownerDoc, false, true, Point{}, false, false, u""});
  EXPECT_EQ(fApp.fFloatingShown, 0);
  auto* free = new TTestDialog(nullptr, 300);
  TDialogOpening how;
  how.title = u"Rename";
  OpenDialogDoc(free, how);
  EXPECT_EQ(free->GetWindow()->GetKind(), kModalDialogWindow);
  EXPECT_EQ(fApp.fFloatingShown, 1);
  std::u16string title;
  TQuorvaWindow::GetTitle(free->GetWindow(), false, title);
  EXPECT_EQ(title, u"Rename");
  fWindow->DetachModalChild();
}

TEST_F(DialogDocTest, TheFocusedFieldOfThePageIsTheFocusControl) {
  TTestDialog* d = Open(1500);
  TControl* focus = nullptr;
  ASSERT_TRUE(d->GetFocusControl(focus));
  EXPECT_EQ(focus, FindItemControl(d->fDitl->GetView(), 9));
  // No user text of its own, whatever the point.
  TUserText* text = reinterpret_cast<TUserText*>(d);
  d->GetActiveUserText(text, true, PointF{0, 0});
  EXPECT_EQ(text, nullptr);
  TTestDialog* plain = Open(0);
  EXPECT_FALSE(plain->GetFocusControl(focus));
  EXPECT_FALSE(plain->GetActiveUserText(text, true, PointF{0, 0}));
}

TEST(PrefFrame, SearchSkipsLabelsAndDragsMarkOnlyTheRowArea) {
  for (int32_t code : {-55, -45, -42, -40, -13}) EXPECT_TRUE(IsUnsearchableControlCode(code)) << code;
  for (int32_t code : {-56, -46, -39, -14, -71, 0}) EXPECT_FALSE(IsUnsearchableControlCode(code)) << code;
  const Rect area{100, 20, 300, 200};
  EXPECT_EQ(PrefRowDragCursor(area, Point{150, 50}), 201);
  EXPECT_EQ(PrefRowDragCursor(area, Point{350, 50}), 134);
  EXPECT_EQ(PrefRowDragCursor(area, Point{150, 10}), 134);
}

TEST(PrefFrame, ResultsSitUnderTheSearchFieldAndStopAtFiveHundred) {
  const Rect b{0, 0, 592, 780};
  Rect field;
  Rect results;
  PlacePrefSearchItems(b, 3, 20, field, results);
  EXPECT_EQ(field.left, 600);
  EXPECT_EQ(field.right, 760);
  EXPECT_EQ(field.top, 20);
  EXPECT_EQ(field.bottom, 47);
  EXPECT_EQ(results.top, 47);
  EXPECT_EQ(results.left, 200);
  EXPECT_EQ(results.bottom - results.top, 76);
  PlacePrefSearchItems(b, 100, 20, field, results);
  EXPECT_EQ(results.bottom - results.top, 500);
}

TEST_F(PrefDialogTest, PageListNamesEveryPageAndTheWindowIsForgottenWhenItGoes) {
  TTestPrefs* d = OpenPrefs(1600);
  TControlItemInfo* info = d->GetItemInfo(kPrefPageListItem);
  TPropertyIDGroup cells(dynamic_cast<TListControlItemInfo*>(info));
  delete info;
  d->FillListItem(kPrefPageListItem, &cells);
  EXPECT_EQ(cells.GetRowCount(), 3);
  TObj module;
  d->fHeldModule1 = &module;
  d->fHeldModuleNumber = 12;
  EXPECT_TRUE(d->HoldsModule(&module, 0));
  EXPECT_TRUE(d->HoldsModule(nullptr, 12));
  EXPECT_FALSE(d->HoldsModule(nullptr, 0));
  EXPECT_FALSE(d->HoldsModule(nullptr, 13));
  auto* alone = new TTestPrefs(nullptr, {});
  alone->fPageIndex = 2;
  gOpenPrefDialog = alone;
  delete alone;
  EXPECT_EQ(gOpenPrefDialog, nullptr);
  EXPECT_EQ(gLastPrefPage, 2);
  gLastPrefPage = 1;
}

}  // namespace

namespace {

TEST_F(DialogDocTest, OnlyTheFocusedFieldIsAnItemUnderThePoint) {
  TTestDialog* d = Open(1500);
  TDialogDocView view(nullptr, d, Rect{0, 0, 200, 300});
  ASSERT_EQ(d->fDitl->fFocusItem, 9);
  struct Case {
    int16_t item;
    bool found;
  };
  for (const Case& c : {Case{9, true}, Case{10, false}, Case{8, false}}) {
    SCOPED_TRACE(c.item);
    Rect r;
    GetItemBounds(d->fDitl->GetView(), c.item, r);
    TTextViewHit hit;
    hit.point = Point{static_cast<int16_t>((r.top + r.bottom) / 2), static_cast<int16_t>((r.left + r.right) / 2)};
    EXPECT_EQ(view.FindItemAt(hit), c.found);
    if (c.found) EXPECT_EQ(hit.itemRect.left, r.left);
  }
  TDialogDocView plain(nullptr, Open(0), Rect{0, 0, 200, 300});
  TTextViewHit hit;
  EXPECT_FALSE(plain.FindItemAt(hit));
}

}  // namespace

namespace {

TEST_F(PrefDialogTest, FrameListsItsPagesAndShowsTheSearchFieldButNoResults) {
  TTestPrefs* d = OpenPrefs(1600);
  TQuorvaView* view = d->GetView();
  int32_t rows = 0;
  GetItemListData(view, kPrefPageListItem, rows);
  EXPECT_EQ(rows, 3);
  int32_t row = 0;
  EXPECT_TRUE(GetNextSelectedItemRow(view, kPrefPageListItem, row, rows));
  EXPECT_EQ(row, 2);
  ASSERT_TRUE(HasItem(view, kPrefSearchFieldItem));
  EXPECT_FALSE(IsItemHidden(view, kPrefSearchFieldItem));
  ASSERT_TRUE(HasItem(view, kPrefResultsItem));
  EXPECT_TRUE(IsItemHidden(view, kPrefResultsItem));
}

}  // namespace

namespace {

TEST_F(PrefDialogTest, OpeningTitlesTheWindowAndFocusesTheSearchField) {
  auto* d = new TTestPrefs(nullptr, {1500, 1600, 1700});
  TPrefDialogDoc::Open(d, 500, 1700, 0);
  ASSERT_NE(d->GetWindow(), nullptr);
  EXPECT_EQ(d->GetWindow()->GetKind(), kCaptionDialogWindow);
  EXPECT_EQ(gOpenPrefDialog, d);
  EXPECT_EQ(d->fPageIndex, 3);
  EXPECT_EQ(d->fFocusItem, kPrefSearchFieldItem);
  gOpenPrefDialog = nullptr;
}

}  // namespace

namespace {

// The program makes a dialog's views through the application while only the
// model base of the dialog and its item list exists.
class TDialogViewsApp : public TTestApplication {
 public:
  TQuorvaViewClass GetViewClass(int16_t kind) override {
    if (kind == kDitlViewKind) return ViewClassOf<TStandardDITLView>();
    if (kind != kDialogDocKind) return TTestApplication::GetViewClass(kind);
    TQuorvaViewClass view;
    view.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
      return new TDialogDocView(parent, model, bounds);
    };
    return view;
  }
};

TEST_F(DialogDocTest, ViewsMadeWithTheDialogKnowItAndItsItemList) {
  TDialogViewsApp app;
  gApplication = &app;
  TTestDialog* d = Open(1500);
  auto* view = dynamic_cast<TDialogDocView*>(d->GetView());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(d->fDitl, nullptr);
  auto* items = dynamic_cast<TStandardDITLView*>(d->fDitl->GetView());
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(view->Dialog(), d);
  EXPECT_EQ(items->Ditl(), d->fDitl);
  // The view finds the focused field under the point.
  Rect r = Bounds(d->fDitl, 9);
  TTextViewHit hit;
  hit.point = Point{static_cast<int16_t>((r.top + r.bottom) / 2), static_cast<int16_t>((r.left + r.right) / 2)};
  EXPECT_TRUE(view->FindItemAt(hit));
  EXPECT_EQ(hit.itemRect.left, r.left);
  gApplication = &fApp;
}

}  // namespace

namespace {

// A dialog opened with no owner is made before its window: it still gets its
// view in the window, and its items are made inside it.
TEST_F(DialogDocTest, OwnerlessDialogGetsItsViewAndItemsInsideItsWindow) {
  TDialogViewsApp app;
  gApplication = &app;
  for (bool modeless : {false, true}) {
    SCOPED_TRACE(modeless);
    auto* d = new TTestDialog(nullptr, 1500);
    ASSERT_EQ(d->GetView(), nullptr);
    TDialogOpening how;
    how.caption = modeless;
    OpenDialogDoc(d, how);
    TWindow* window = d->GetWindow();
    ASSERT_NE(window, nullptr);
    auto* view = dynamic_cast<TDialogDocView*>(d->GetView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetWindow(), window);
    EXPECT_EQ(view->Dialog(), d);
    ASSERT_NE(d->fDitl, nullptr);
    auto* items = dynamic_cast<TStandardDITLView*>(d->fDitl->GetView());
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetWindow(), window);
    EXPECT_EQ(items->GetParent(), view);
    EXPECT_FALSE(items->IsHidden()) << "the first page stays hidden";
    // The buttons and fields exist and are placed on a page of the list's size.
    ASSERT_NE(FindItemControl(items, 1), nullptr);
    ASSERT_NE(FindItemControl(items, 9), nullptr);
    Rect page;
    GetModelBounds(d->fDitl, page);
    EXPECT_GT(page.right - page.left, 100);
    EXPECT_GT(page.bottom - page.top, 100);
    const Rect cancel = Bounds(d->fDitl, 2);
    EXPECT_EQ(cancel.right, page.right - 15);
    EXPECT_EQ(cancel.bottom, page.bottom - 15);
    // Asking again keeps the view it has.
    EXPECT_TRUE(d->MakeViewIn(nullptr));
    EXPECT_EQ(d->GetView(), view);
  }
  while (app.fClosingWindows.Count() > 0) app.fClosingWindows.FreeFirst();
  while (app.fWindows.Count() > 0) delete app.fWindows.GetWindow(1);
  while (app.fFloatingWindows.Count() > 0) delete app.fFloatingWindows.GetWindow(1);
  gApplication = &fApp;
}

}  // namespace
