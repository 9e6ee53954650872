// Dialogs built from item lists: the descriptions each layout entry becomes,
// label alignment, first focus, the standard buttons' places, and how the
// dialog routes keys and closes.

#include "documents/dialogs/dialog_doc.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "documents/dialogs/ditl.h"
#include "framework/documents/control.h"
#include "framework/documents/framework_fixture.h"
#include "framework/documents/item_operations.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "platform/data/dialog_items.h"
#include "support/temp_path_override.h"

namespace {

struct Entry {
  int number;
  int kind;
  int top, left, bottom, right;
  std::string text;
};

std::string ListXml(int id, int width, int height, const std::vector<Entry>& entries) {
  std::string s = "<key>" + std::to_string(id) + "</key><dict><key>ditlWidth</key><integer>" +
                  std::to_string(width) + "</integer><key>ditlHeight</key><integer>" + std::to_string(height) +
                  "</integer><key>ditlSubViewInfo</key><array>";
  for (const Entry& e : entries) {
    s += "<dict><key>itemNum</key><integer>" + std::to_string(e.number) + "</integer><key>itemType</key><integer>" +
         std::to_string(e.kind) + "</integer><key>top</key><integer>" + std::to_string(e.top) +
         "</integer><key>left</key><integer>" + std::to_string(e.left) + "</integer><key>bottom</key><integer>" +
         std::to_string(e.bottom) + "</integer><key>right</key><integer>" + std::to_string(e.right) +
         "</integer><key>content</key><string>" + e.text + "</string></dict>";
  }
  return s + "</array></dict>";
}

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

class DialogDocTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    SetStringsResourcesFolder(fTemp.Path());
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
    std::ofstream(fTemp.Path() + kDitlResourceFileName, std::ios::binary)
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << lists << "</dict></plist>";
    ASSERT_TRUE(LoadDitlResources());
    fWindow = new TRecordingWindow();
    fWindow->ShowWindow(true);
  }
  void TearDown() override {
    FrameworkTest::TearDown();
    ReleaseDitlResources();
    SetStringsResourcesFolder("");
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
  TTempFolder fTemp;
  TRecordingWindow* fWindow = nullptr;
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

TEST(DialogTemplate, CaretZeroAndPlaceholdersTakeTheInserts) {
  EXPECT_EQ(FillDialogTemplate(u"Copy ^0 to %@?", u"Genesis", u"Notes"), u"Copy Genesis to Notes?");
  EXPECT_EQ(FillDialogTemplate(u"%@ and %@", u"one", u""), u"one and %@");
  EXPECT_EQ(FillDialogTemplate(u"%@ then %@", u"%@", u"two"), u"%@ then two");
  EXPECT_EQ(FillDialogTemplate(u"plain", u"x", u"y"), u"plain");
}

}  // namespace
