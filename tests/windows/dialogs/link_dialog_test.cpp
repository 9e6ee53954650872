// The link dialog on the program's own layout: what it reads from the
// selection, the target it writes on OK, and the remove button.

#include "windows/dialogs/link_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/text_convert.h"
#include "framework/documents/item_operations.h"
#include "framework/services/ditl_resources.h"
#include "windows/dialogs/dialog_client_fixture.h"
#include "windows/dialogs/link_rules.h"

namespace {

class TTestLinkDlg : public TEditLinkDlg {
 public:
  using TEditLinkDlg::TEditLinkDlg;
  void Close() override { ++fCloses; }
  std::u16string ChooseLinkFile() override { return fChosenFile; }
  int fCloses = 0;
  std::u16string fChosenFile = u"/home/anna/Study/plan.pdf";
};

// Two modules: a text (KJV, language 1) and a Greek tool with two fields.
bool LookUp(const std::u16string& name, TLinkModuleInfo& info) {
  if (name == u"KJV" || name == u"King James") {
    info.tool = false;
    info.displayName = "KJV";
    info.title = u"King James";
    return true;
  }
  if (name == u"BDAG") {
    info.tool = true;
    info.displayName = "BDAG";
    info.title = u"BDAG";
    info.fieldNames = {u"Headword", u"Gloss"};
    info.fieldLanguages = {2, 1};
    return true;
  }
  return false;
}
std::vector<std::u16string> ModuleNames() { return {u"KJV", u"BDAG"}; }

QuorvaEvent NoEvent() { return QuorvaEvent{}; }

class LinkDialogTest : public LinkDialogsTest {
 protected:
  void SetUp() override {
    LinkDialogsTest::SetUp();
    gLinkModuleLookupHook = LookUp;
    gLinkModuleNamesHook = ModuleNames;
  }
  void TearDown() override {
    gLinkModuleLookupHook = nullptr;
    gLinkModuleNamesHook = nullptr;
    LinkDialogsTest::TearDown();
  }
  TTestLinkDlg* Open() {
    auto* d = new TTestLinkDlg(fWindow->GetRootModel(), &fClient);
    EXPECT_TRUE(fWindow->AddDocument(d));
    d->BuildDialog(false);
    d->FillFromSelection();
    return d;
  }
  std::u16string Text(TTestLinkDlg* d, int16_t item) {
    std::u16string text;
    GetItemTextW(d->ItemView(), item, text);
    return text;
  }
  TRecordingLinkClient fClient;
};

}  // namespace

TEST_F(LinkDialogTest, TheLayoutNamesItsItems) {
  TTestLinkDlg* d = Open();
  for (const char* name : {"contentsText", "linkScriptureRadio", "linkURLRadio", "linkFileRadio", "linkToolRadio",
                           "toolListPopup", "toolFieldPopup", "toolSearchText", "chooseFileBtn", "displayText"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(d->FindControlByName(name, nullptr), nullptr);
  }
}

TEST_F(LinkDialogTest, TheSelectionSetsKindTargetAndControls) {
  struct Case {
    const char16_t* selection;
    int16_t kind;
    const char16_t* target;
  };
  const Case cases[] = {
      {u" www.x.org ", kWebLinkItem, u"www.x.org"},
      {u"C:\\Notes\\a.txt", kFileLinkItem, u"C:\\Notes\\a.txt"},
      {u"file:///srv/a.pdf", kFileLinkItem, u"file:///srv/a.pdf"},
      {u"/home/anna/a.txt", kFileLinkItem, u"/home/anna/a.txt"},
      {u"John 3:16", kScriptureLinkItem, u"John 3:16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.selection));
    fClient.fSelection = c.selection;
    TTestLinkDlg* d = Open();
    EXPECT_EQ(d->CheckedLinkKind(), c.kind);
    EXPECT_EQ(Text(d, TEditLinkDlg::kTargetItem), c.target);
    EXPECT_EQ(Text(d, TEditLinkDlg::kShownTextItem), c.selection);
    EXPECT_FALSE(IsItemDisabled(d->ItemView(), TEditLinkDlg::kTargetItem));
    EXPECT_EQ(IsItemHiddenView(d->ItemView(), TEditLinkDlg::kChooseFileItem), c.kind != kFileLinkItem);
    EXPECT_TRUE(IsItemHiddenView(d->ItemView(), TEditLinkDlg::kValueItem));
  }
}

TEST_F(LinkDialogTest, AWebAddressWithoutSchemeIsSavedWithHttp) {
  fClient.fSelection = u"www.x.org";
  TTestLinkDlg* d = Open();
  d->DoItemHit(1, NoEvent());
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_EQ(fClient.fUndoSteps, "K");
  // The shown text is the selection, so the text stays; only the link is new.
  EXPECT_EQ(fClient.fCalls, (std::vector<std::u16string>{u"link www.x.org -> http://www.x.org"}));
  EXPECT_EQ(fClient.fChanges, 1);

  fClient = TRecordingLinkClient{};
  fClient.fSelection = u"the site";
  d = Open();
  d->CheckLinkKind(kWebLinkItem);
  SetItemTextW(d->ItemView(), TEditLinkDlg::kTargetItem, u"https://x.org/a");
  SetItemTextW(d->ItemView(), TEditLinkDlg::kShownTextItem, u"");
  EXPECT_TRUE(d->AcceptDialog());
  // An empty shown text takes the target.
  EXPECT_EQ(fClient.fCalls, (std::vector<std::u16string>{u"replace https://x.org/a",
                                                         u"link https://x.org/a -> https://x.org/a"}));
}

TEST_F(LinkDialogTest, APassageNamingItselfOnlyTakesTheLinkStyle) {
  fClient.fSelection = u"John 3:16";
  TTestLinkDlg* d = Open();
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(fClient.fCalls, (std::vector<std::u16string>{u"style John 3:16"}));

  fClient.fCalls.clear();
  SetItemTextW(d->ItemView(), TEditLinkDlg::kShownTextItem, u"the new birth");
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(fClient.fCalls,
            (std::vector<std::u16string>{u"replace the new birth", u"link the new birth -> John 3:16"}));
}

TEST_F(LinkDialogTest, AnExistingToolLinkFillsModuleFieldAndValue) {
  fClient.fHasLink = true;
  fClient.fLinkTarget = u"[BDAG, Gloss, love, charity]";
  fClient.fLinkShown = u"love";
  TTestLinkDlg* d = Open();
  EXPECT_EQ(d->CheckedLinkKind(), kToolLinkItem);
  EXPECT_TRUE(Text(d, TEditLinkDlg::kTargetItem).empty());
  EXPECT_TRUE(IsItemDisabled(d->ItemView(), TEditLinkDlg::kTargetItem));
  EXPECT_FALSE(IsItemHiddenView(d->ItemView(), TEditLinkDlg::kValueItem));
  EXPECT_EQ(Text(d, TEditLinkDlg::kValueItem), u"love, charity");
  EXPECT_EQ(d->fFieldEntry, 2);
  EXPECT_TRUE(d->fToolFlag);
  EXPECT_EQ(d->fValueLanguage, 1);

  // The Greek field changes the value's language; the target keeps the parts.
  d->ChooseField(1);
  EXPECT_EQ(d->fValueLanguage, 2);
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(fClient.fCalls, (std::vector<std::u16string>{u"link love -> [BDAG, Headword, love, charity]"}));
}

TEST_F(LinkDialogTest, AToolLinkIntoATextWritesWOrV) {
  fClient.fHasLink = true;
  fClient.fLinkTarget = u"[King James, w, love]";
  fClient.fLinkShown = u"love";
  TTestLinkDlg* d = Open();
  EXPECT_EQ(d->fFieldEntry, 1);
  EXPECT_FALSE(d->fToolFlag);
  EXPECT_EQ(d->TargetFromFields(), u"[KJV, W, love]");
  d->ChooseField(2);
  EXPECT_EQ(d->TargetFromFields(), u"[KJV, V, love]");

  // A module that matches nothing leaves the field menu empty and the font as it was.
  const int16_t language = d->fValueLanguage;
  d->ChooseModule(u"Nowhere");
  EXPECT_TRUE(d->fFieldNames.empty());
  EXPECT_EQ(d->fValueLanguage, language);
}

TEST_F(LinkDialogTest, ChoosingAFileFillsTheTargetWithItsPath) {
  fClient.fSelection = u"plan";
  TTestLinkDlg* d = Open();
  d->DoItemHit(kFileLinkItem, NoEvent());
  EXPECT_EQ(d->CheckedLinkKind(), kFileLinkItem);
  EXPECT_FALSE(IsItemHiddenView(d->ItemView(), TEditLinkDlg::kChooseFileItem));
  d->DoItemHit(TEditLinkDlg::kChooseFileItem, NoEvent());
  EXPECT_EQ(Text(d, TEditLinkDlg::kTargetItem), u"/home/anna/Study/plan.pdf");
}

TEST_F(LinkDialogTest, RemoveAndAnEmptyTargetTakeTheLinkAway) {
  fClient.fHasLink = true;
  fClient.fLinkTarget = u"http://x.org";
  fClient.fLinkShown = u"x";
  TTestLinkDlg* d = Open();
  d->DoItemHit(TEditLinkDlg::kRemoveItem, NoEvent());
  EXPECT_EQ(d->fCloses, 1);
  EXPECT_TRUE(d->fCancelled);
  // The dialog closed without accepting: no link step, nothing linked.
  EXPECT_EQ(fClient.fUndoSteps, "");
  EXPECT_EQ(fClient.fCalls, (std::vector<std::u16string>{u"remove"}));
  EXPECT_EQ(fClient.fChanges, 1);

  fClient.fCalls.clear();
  d = Open();
  SetItemTextW(d->ItemView(), TEditLinkDlg::kTargetItem, u"");
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(fClient.fCalls, (std::vector<std::u16string>{u"remove"}));

  // Cancel changes nothing.
  fClient.fCalls.clear();
  d = Open();
  d->DoItemHit(2, NoEvent());
  EXPECT_TRUE(fClient.fCalls.empty());
}

TEST_F(LinkDialogTest, BothLayoutsKeepTheirItemsInsideAndApart) {
  for (int16_t id : {kEditLinkDitl, static_cast<int16_t>(2027)}) {
    SCOPED_TRACE(id);
    int32_t count = 0;
    int16_t width = 0, height = 0;
    TDitlResource* resource = nullptr;
    ASSERT_TRUE(GetDitlInfo(id, count, width, height, resource));
    std::vector<std::pair<int32_t, Rect>> items;
    for (int32_t i = 1; i <= count; ++i) {
      int32_t number = 0, kind = 0;
      Rect r;
      std::string text;
      ASSERT_TRUE(GetDitlItem(resource, i, number, kind, r, text));
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height) << number;
      for (const auto& [other, o] : items) {
        const bool apart = r.right <= o.left || o.right <= r.left || r.bottom <= o.top || o.bottom <= r.top;
        EXPECT_TRUE(apart) << number << " overlaps " << other;
      }
      items.emplace_back(number, r);
    }
  }
}
