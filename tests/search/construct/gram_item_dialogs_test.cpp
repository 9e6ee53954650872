// The item dialogs on a construct window: what OK writes into the item, the
// checks that keep the dialog open, and what Cancel does to a new item.

#include <gtest/gtest.h>

#include "controls/icon_popup.h"
#include "platform/data/dialog_items.h"
#include "controls/text_controls.h"

#include <memory>
#include <string>
#include <vector>

#include "documents/dialogs/ditl_fixture.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "platform/services/alerts.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_connectors.h"
#include "search/construct/gram_doc.h"
#include "documents/word_tools/word_sources.h"
#include "search/construct/gram_item_dialogs.h"
#include "search/construct/gram_items.h"
#include "support/gram_test_doc.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"

namespace {

std::vector<char> gUndoSteps;
void RecordUndo(TGramDoc*, char letter) { gUndoSteps.push_back(letter); }

const std::vector<Entry> kButtons = {{1, 4, 150, 200, 170, 260, "OK"}, {2, 4, 150, 120, 170, 190, "Cancel"}};

std::vector<Entry> With(std::vector<Entry> more) {
  std::vector<Entry> all = kButtons;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

class GramItemDialogsTest : public DitlFixture {
 protected:
  void SetUp() override {
    DitlFixture::SetUp();
    std::string lists;
    const std::vector<Entry> numbers = {{3, 8, 10, 10, 26, 260, ""},
                                        {4, 16, 40, 10, 60, 80, ""},
                                        {5, 16, 40, 100, 60, 170, ""},
                                        {9, 6, 70, 10, 86, 120, "words"},
                                        {10, 6, 90, 10, 106, 120, "key"},
                                        {11, 6, 110, 10, 126, 120, "tags"}};
    lists += ListXml(kRangeLayoutNumber, 280, 180, With(numbers));
    lists += ListXml(kRangeLayoutCount, 280, 180, With(numbers));
    lists += ListXml(kRangeLayoutText, 280, 180, With({{3, 8, 10, 10, 26, 260, ""}, {4, 16, 40, 10, 60, 260, ""}}));
    std::vector<Entry> agree = {{3, 8, 10, 10, 26, 260, ""}};
    for (int item = 4; item <= 16; ++item) agree.push_back({item, 5, 10 + item * 18, 10, 26 + item * 18, 200, ""});
    agree.push_back({17, 8, 320, 10, 336, 100, "roots"});
    agree.push_back({18, 6, 340, 10, 356, 100, "none"});
    agree.push_back({19, 6, 360, 10, 376, 100, "same"});
    lists += ListXml(kAgreeLayoutHebrew, 280, 400, With(agree));
    lists += ListXml(kAgreeKeyNumLayout, 280, 180, With({{4, 5, 40, 10, 56, 200, ""}, {5, 5, 60, 10, 76, 200, ""}}));
    std::vector<Entry> function = {{3, 16, 10, 10, 28, 110, ""},   {7, 16, 40, 10, 60, 260, ""},
                                   {10, 5, 70, 10, 86, 120, ""},   {12, 16, 90, 10, 106, 50, ""},
                                   {14, 16, 90, 60, 106, 100, ""}, {17, 16, 110, 10, 126, 50, ""},
                                   {19, 16, 110, 60, 126, 100, ""}};
    lists += ListXml(kTextFunctionLayout, 280, 180, With(function));
    lists += ListXml(1101, 300, 240, With({{3, 10003, 10, 10, 120, 290, ""}, {9, 8, 126, 10, 142, 290, ""}}));
    const std::vector<Entry> matching = {{3, 10003, 10, 10, 120, 290, ""}, {6, 10005, 126, 10, 190, 290, ""},
                                         {7, 6, 128, 12, 144, 140, "words"}, {8, 6, 146, 12, 162, 140, "keys"},
                                         {9, 6, 164, 12, 180, 140, "tags"},  {10, 16, 196, 10, 212, 60, ""},
                                         {11, 5, 216, 10, 232, 200, "ignore"}, {12, 16, 236, 10, 252, 60, ""},
                                         {13, 16, 236, 70, 252, 120, ""},      {14, 8, 256, 10, 272, 100, "a"},
                                         {15, 8, 256, 110, 272, 200, "b"},     {16, 5, 276, 10, 292, 200, "order"}};
    lists += ListXml(1103, 300, 320, With(matching));
    lists += ListXml(1104, 300, 320, With(matching));
    LoadLists(lists);

    fSavedStrings = gLocalizableStrResource;
    fSavedInternal = gInternalStrResource;
    gLocalizableStrResource = &fStrings;
    gInternalStrResource = &fStrings;
    const char* agreeWords[] = {"case", "number", "gender", "roots", "noun", "verb"};
    for (int16_t i = 1; i <= 6; ++i) fStrings.fTexts[{kAgreeWordsList, i}] = agreeWords[i - 1];
    const char* criteria[] = {"person", "state", "stem", "tense", "suffix", "class", "pattern", "mood"};
    for (int16_t i = 1; i <= 8; ++i) fStrings.fTexts[{kHebrewAgreeList, i}] = criteria[i - 1];
    fStrings.fTexts[{kAgreeKeyNumList, 1}] = "word";
    fStrings.fTexts[{kAgreeKeyNumList, 2}] = "keynumber";
    SetAlertSink(&fAlerts);
    InstallConstructItemMakers();
    gUndoSteps.clear();
    fSavedUndo = gGramDocHooks.addUndoStep;
    gGramDocHooks.addUndoStep = RecordUndo;
    fDoc = std::make_unique<TGramDoc>(kGramHebrew, nullptr, nullptr, false, false, true);
  }
  void TearDown() override {
    fDoc.reset();
    gGramDocHooks.addUndoStep = fSavedUndo;
    SetAlertSink(nullptr);
    gLocalizableStrResource = fSavedStrings;
    gInternalStrResource = fSavedInternal;
    DitlFixture::TearDown();
  }
  // A dialog built in the fixture's window, as its Open would build it.
  template <class D>
  D* Build(D* dialog) {
    EXPECT_TRUE(fWindow->AddDocument(dialog));
    dialog->BuildDialog(false);
    return dialog;
  }
  // An item placed in column 1 of the window.
  template <class T>
  T* Place(T* item) {
    fDoc->fElements->AddItem(item, 1, 1);
    return item;
  }
  std::string Field(TDialogDoc* d, int16_t item) {
    std::string text;
    GetItemText(d->ItemView(), item, text);
    return text;
  }

  TMapStrResource fStrings;
  TProtoStrResource* fSavedStrings = nullptr;
  TProtoStrResource* fSavedInternal = nullptr;
  TRecordingAlertSink fAlerts;
  void (*fSavedUndo)(TGramDoc*, char) = nullptr;
  std::unique_ptr<TGramDoc> fDoc;
};

TEST_F(GramItemDialogsTest, CountDialogOpensOnTheItemsTextAndChecksBeforeWriting) {
  auto* count = Place(new TCountGram(fDoc.get(), nullptr, nullptr, 1, 1, true));
  count->SetText("2 - 7=t");
  auto* d = Build(new TConstructRangeDlg(count, kRangeCount, false, false, false));
  d->Setup(0, count->Text());
  EXPECT_EQ(Field(d, 4), "2");
  EXPECT_EQ(Field(d, 5), "7");
  EXPECT_GT(GetItemValue(d->ItemView(), 11), 0);

  // A sign with a range stays open with an alert and writes nothing.
  SetItemText(d->ItemView(), 4, "5+");
  EXPECT_FALSE(d->AcceptDialog());
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_EQ(count->Text(), "2 - 7=t");
  EXPECT_TRUE(gUndoSteps.empty());

  SetItemText(d->ItemView(), 4, "3");
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(count->Text(), "3 - 7=t");
  EXPECT_EQ(gUndoSteps, std::vector<char>{'C'}) << "an existing item records its change";
}

TEST_F(GramItemDialogsTest, CancelDeletesANewItemAndOnlyDeselectsAnOldOne) {
  auto* fresh = Place(new TPlaceGram(fDoc.get(), nullptr, nullptr, 1, 1, true));
  const int32_t freshId = fresh->fItemID;
  auto* d = Build(new TConstructRangeDlg(fresh, kRangePlace, true, false, false));
  d->Setup(10, std::string());
  EXPECT_EQ(Field(d, 4), "1");
  d->CloseDialog(true);
  EXPECT_EQ(fDoc->FindItemByID(freshId), nullptr);

  auto* old = Place(new TPlaceGram(fDoc.get(), nullptr, nullptr, 1, 1, true));
  old->Select(false);
  auto* again = Build(new TConstructRangeDlg(old, kRangePlace, false, false, false));
  again->Setup(10, old->Text());
  again->CloseDialog(true);
  EXPECT_EQ(fDoc->FindItemByID(old->fItemID), old);
  EXPECT_FALSE(old->fSelected);
}

TEST_F(GramItemDialogsTest, ANewItemRecordsNoUndoStep) {
  auto* within = new TWithinGram(fDoc.get(), Point{60, 300}, 1, 2, nullptr, true, true);
  fDoc->fConnectors->AppendItem(within);
  auto* d = Build(new TConstructRangeDlg(within, kRangeWithin, true, true, false));
  d->Setup(11, within->Text());
  SetItemText(d->ItemView(), 4, "3");
  SetItemText(d->ItemView(), 5, "3");
  EXPECT_TRUE(d->AcceptDialog()) << "the within connector allows equal bounds";
  EXPECT_EQ(within->Text(), "3 - 3");
  EXPECT_TRUE(gUndoSteps.empty());
}

TEST_F(GramItemDialogsTest, AgreementTextsTickTheirBoxesAndComeBack) {
  auto* agree = new TAgreeGram(fDoc.get(), Point{60, 300}, 1, nullptr, true);
  fDoc->fConnectors->AppendItem(agree);
  agree->SetText("case ten st, gen");
  auto* d = Build(new TAgreeDlg(agree, false, false));
  d->Setup();
  TQuorvaView* v = d->ItemView();
  EXPECT_GT(GetItemValue(v, 4), 0) << "case";
  EXPECT_GT(GetItemValue(v, 6), 0) << "gender";
  EXPECT_GT(GetItemValue(v, 11), 0) << "tense, criterion 4";
  EXPECT_EQ(GetItemValue(v, 9), 0) << "'st' fits state and stem";
  EXPECT_EQ(GetItemValue(v, 10), 0);
  SetItemValue(v, 8, 1);
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(agree->Text(), "case gender person tense");
}

TEST_F(GramItemDialogsTest, TheRootsCriterionTakesItsWord) {
  auto* agree = new TAgreeGram(fDoc.get(), Point{60, 300}, 1, nullptr, true);
  fDoc->fConnectors->AppendItem(agree);
  agree->SetText("case root noun");
  auto* d = Build(new TAgreeDlg(agree, false, true));
  d->Setup();
  TQuorvaView* v = d->ItemView();
  EXPECT_GT(GetItemValue(v, 16), 0) << "the roots box";
  EXPECT_GT(GetItemValue(v, 19), 0) << "the radio of the second root word";
  EXPECT_FALSE(IsItemDisabled(v, 17));
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(agree->Text(), "case roots noun");

  // Without the roots their radio label is hidden.
  auto* bare = Build(new TAgreeDlg(agree, false, false));
  bare->Setup();
  EXPECT_TRUE(IsItemHiddenView(bare->ItemView(), 17));
}

TEST_F(GramItemDialogsTest, KeyNumberAgreement) {
  auto* agree = new TAgreeGram(fDoc.get(), Point{60, 300}, 1, nullptr, true);
  fDoc->fConnectors->AppendItem(agree);
  agree->SetText("key");
  auto* d = Build(new TAgreeKeyNumDlg(agree, false));
  d->Setup();
  EXPECT_EQ(GetItemValue(d->ItemView(), 4), 0);
  EXPECT_GT(GetItemValue(d->ItemView(), 5), 0);
  SetItemValue(d->ItemView(), 4, 1);
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(agree->Text(), "word keynumber");
}

TEST_F(GramItemDialogsTest, TextFunctionWritesHeadRangeAndText) {
  auto* item = Place(new TTextGram(fDoc.get(), nullptr, nullptr, 1, 1, 1, true));
  item->SetFunction("NA28", {0, 0, 1, 3});
  item->SetText("logos");
  auto* d = Build(new TTextFunctionDialog(nullptr, nullptr, item, false));
  d->Setup();
  EXPECT_EQ(Field(d, 7), "logos");
  EXPECT_EQ(Field(d, 17), "1");
  EXPECT_EQ(Field(d, 19), "3");
  EXPECT_GT(GetItemValue(d->ItemView(), 10), 0);

  SetItemText(d->ItemView(), 12, "2");
  SetItemText(d->ItemView(), 14, "5");
  SetItemText(d->ItemView(), 17, "");
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(item->fTitle, u"NA28 #2-5");
  EXPECT_EQ(item->fHitRange, (THitRange{2, 5, 0, 0}));
  EXPECT_EQ(gUndoSteps, std::vector<char>{'C'});

  // With the advanced box off the numbers are ignored.
  SetItemValue(d->ItemView(), 10, 0);
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(item->fTitle, u"NA28");
}

TEST_F(GramItemDialogsTest, CommandsAndWordsFromThePopupsLandInTheSearchText) {
  auto* item = Place(new TTextGram(fDoc.get(), nullptr, nullptr, 1, 1, 1, true));
  item->SetText("logos");
  auto* d = Build(new TTextFunctionDialog(nullptr, nullptr, item, false));
  d->Setup();
  auto* field = dynamic_cast<TEditTextControl*>(FindItemControl(d->ItemView(), 7));
  ASSERT_NE(field, nullptr);
  // The application hands its insertions to the dialog as to any entry.
  TTextViewController* entry = d;
  field->fSelStart = field->fSelEnd = 5;
  entry->InsertIntoEntry("[Phrase]", 0);
  EXPECT_EQ(Field(d, 7), "logos [Phrase] ");
  EXPECT_EQ(field->fSelStart, 15) << "the caret follows the insertion";
  EXPECT_EQ(field->fSelEnd, 15);

  // A selection is replaced; a separator goes before the word only when needed.
  field->fSelStart = 0;
  field->fSelEnd = 5;
  entry->InsertIntoEntry("theos", ',');
  EXPECT_EQ(Field(d, 7), "theos [Phrase] ");
  field->fSelStart = field->fSelEnd = 5;
  entry->InsertIntoEntry("kai", ',');
  EXPECT_EQ(Field(d, 7), "theos,kai [Phrase] ");

  entry->SetEntryText("agape", 2, true);
  EXPECT_EQ(Field(d, 7), "agape");
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(item->Text(), "agape");
}

TEST_F(GramItemDialogsTest, TheWordPopupsLastEntryAsksForTheKeyCharacterPalette) {
  class TWordListApp : public TApplication {
   public:
    void ShowWordListDialog() override { ++fWordLists; }
    int fWordLists = 0;
  } app;
  TEntryApplication* saved = gApplication;
  gApplication = &app;
  auto* item = Place(new TTextGram(fDoc.get(), nullptr, nullptr, 1, 1, 1, true));
  fStrings.fTexts[{9060, 8}] = "Key numbers";
  fStrings.fTexts[{9060, 2}] = "Words";
  fStrings.fTexts[{9000, 81}] = "Key Character Palette";
  auto* d = Build(new TTextFunctionDialog(nullptr, nullptr, item, false));
  d->Setup();
  const int32_t last = d->WordPopupEntryCount();
  ASSERT_EQ(last, 4) << "two word lists, a separator and the palette";
  // The word popup as the dialog describes it.
  std::unique_ptr<TControlItemInfo> info(d->GetItemInfo(4));
  auto* described = dynamic_cast<TBevelPopupInfo*>(info.get());
  ASSERT_NE(described, nullptr);
  auto* popup = new TBevelPopup(d->ItemView(), *described, Rect{0, 0, 18, 100}, 4);
  popup->RebuildChoices();
  popup->SetChoiceTextW(u"Words");
  d->DoItemHit(4, QuorvaEvent{});
  EXPECT_EQ(app.fWordLists, 1);
  EXPECT_FALSE(app.fRequestKeyCharPalette[0]);
  popup->SetChoiceTextW(u"Key Character Palette");
  d->DoItemHit(4, QuorvaEvent{});
  EXPECT_EQ(app.fWordLists, 1) << "the last entry opens no word list";
  EXPECT_TRUE(app.fRequestKeyCharPalette[0]) << "the palette opens on the next idle turn";
  gApplication = saved;
}

TEST_F(GramItemDialogsTest, ANewTextFunctionStartsOnTheFirstTaggedTextAndCancelRemovesIt) {
  gramtest::TGramHooksScope hooks;
  gGramDocHooks.installedTexts = [] {
    std::vector<TGramDocHooks::TInstalledText> texts(3);
    texts[0].name = "ESV";
    texts[1].name = "NA28";
    texts[1].language = 2;
    texts[1].versionFlags = 0x1;
    texts[2].name = "KJVS";
    texts[2].versionFlags = 0x400;
    return texts;
  };
  auto* item = Place(new TTextGram(fDoc.get(), nullptr, nullptr, 1, 1, 1, true));
  const int32_t id = item->fItemID;
  auto* d = Build(new TTextFunctionDialog(nullptr, nullptr, item, true));
  d->Setup();
  ASSERT_EQ(d->fModules.size(), 2u) << "texts without tags or key numbers are not offered";
  EXPECT_EQ(d->fModuleName, "NA28");
  SetItemText(d->ItemView(), 7, "logos");
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(item->fTitle, u"NA28");
  EXPECT_EQ(item->fScript, 2) << "the text's language";
  EXPECT_TRUE(gUndoSteps.empty()) << "a new item records no change";
  d->CloseDialog(true);
  EXPECT_EQ(fDoc->FindItemByID(id), nullptr);
}

// Which of the items the dialog enabled, as text ("14+ 15-").
template <class D>
std::string ItemsEnabled(D* d, std::initializer_list<int16_t> items) {
  std::string out;
  for (int16_t item : items) {
    if (!out.empty()) out += ' ';
    out += std::to_string(item) + (d->fEnabling.IsItemEnabled(item) ? "+" : "-");
  }
  return out;
}

TEST_F(GramItemDialogsTest, TheItemDialogsEnableWhatTheirBoxesAndTextsAllow) {
  // Agreement: the radio label of the roots follows the last check box.
  auto* agree = new TAgreeGram(fDoc.get(), Point{60, 300}, 1, nullptr, true);
  fDoc->fConnectors->AppendItem(agree);
  agree->SetText("case");
  auto* a = Build(new TAgreeDlg(agree, false, true));
  a->Setup();
  EXPECT_EQ(ItemsEnabled(a, {17}), "17-") << "roots box off";
  SetItemValue(a->ItemView(), 16, 1);
  a->DoItemHit(16, QuorvaEvent{});
  EXPECT_EQ(ItemsEnabled(a, {17}), "17+");
  SetItemValue(a->ItemView(), 16, 0);
  a->DoItemHit(16, QuorvaEvent{});
  EXPECT_EQ(ItemsEnabled(a, {17}), "17-");
  agree->SetText("case roots");
  auto* withRoots = Build(new TAgreeDlg(agree, false, true));
  withRoots->Setup();
  EXPECT_EQ(ItemsEnabled(withRoots, {17}), "17+") << "a stored roots criterion opens with its radios";

  // Matching words: the ignore box enables the order box and its texts.
  auto* link = Build(new TLinkDialog(nullptr, nullptr, 12, "[MATCH ]", false, false));
  link->Setup();
  EXPECT_EQ(ItemsEnabled(link, {8, 14, 15, 16}), "8+ 14- 15- 16-");
  SetItemValue(link->ItemView(), 11, 1);
  link->DoItemHit(11, QuorvaEvent{});
  EXPECT_EQ(ItemsEnabled(link, {14, 15, 16}), "14+ 15+ 16+");
  SetItemValue(link->ItemView(), 11, 0);
  link->DoItemHit(11, QuorvaEvent{});
  EXPECT_EQ(ItemsEnabled(link, {14, 15, 16}), "14- 15- 16-");
  auto* other = Build(new TLinkDialog(nullptr, nullptr, 11, "[TAGS ]", false, false));
  other->Setup();
  EXPECT_EQ(ItemsEnabled(other, {8, 14, 15, 16}), "8+ 14+ 15+ 16+") << "only the matching command starts them off";

  // Text function: the advanced box enables the hit fields; the tag popup
  // only for a text with tags.
  gramtest::TGramHooksScope hooks;
  gGramDocHooks.installedTexts = [] {
    std::vector<TGramDocHooks::TInstalledText> texts(2);
    texts[0].name = "NA28";
    texts[0].language = 2;
    texts[0].versionFlags = 0x1;
    texts[1].name = "KJVS";
    texts[1].versionFlags = 0x400;
    return texts;
  };
  auto* item = Place(new TTextGram(fDoc.get(), nullptr, nullptr, 1, 1, 1, true));
  item->SetFunction("NA28", {0, 0, 1, 3});
  auto* f = Build(new TTextFunctionDialog(nullptr, nullptr, item, false));
  f->Setup();
  EXPECT_EQ(ItemsEnabled(f, {6, 12, 14, 17, 19}), "6+ 12+ 14+ 17+ 19+");
  SetItemValue(f->ItemView(), 10, 0);
  f->DoItemHit(10, QuorvaEvent{});
  EXPECT_EQ(ItemsEnabled(f, {12, 14, 17, 19}), "12- 14- 17- 19-");
  f->ChooseModule("KJVS");
  EXPECT_EQ(ItemsEnabled(f, {6}), "6-") << "key numbers but no tags";
  f->ChooseModule("NA28");
  EXPECT_EQ(ItemsEnabled(f, {6}), "6+");
  item->SetFunction("NA28", {0, 0, 0, 0});
  auto* plain = Build(new TTextFunctionDialog(nullptr, nullptr, item, false));
  plain->Setup();
  EXPECT_EQ(ItemsEnabled(plain, {12, 14, 17, 19}), "12- 14- 17- 19-") << "no range: the advanced box opens off";
}

TEST_F(GramItemDialogsTest, TheLinkListOffersTheWindowsTheCommandMayName) {
  TKindDoc* target = nullptr;
  NewWindow(u"Target", 1, &target);
  NewWindow(u"Alpha", 1);
  NewWindow(u"Beta", 5);
  NewWindow(u"Tool", 6);
  NewWindow(u"", 1);
  auto* d = Build(new TLinkDialog(target, nullptr, 10, "[VERSES ]", false, false));
  d->Setup();
  std::vector<std::u16string> names;
  for (TDocument* doc : d->Targets()) names.push_back(doc->GetName());
  // The program's order: the newest window first.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Beta", u"Alpha"}));
  bool found = true;
  EXPECT_EQ(d->BuildLinkText(false, found), "[VERSES ]");
  EXPECT_FALSE(found);
  SelectItemRow(d->ItemView(), 3, 2);
  EXPECT_EQ(d->BuildLinkText(false, found), "[VERSES Alpha]");
  EXPECT_TRUE(found);
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_TRUE(d->fInserted);
}

// A text whose word lists the pick list never needs here.
class TFakePickModule : public TPickModule {
 public:
  std::string GetName() override { return "NA28"; }
  int16_t GetLanguage() override { return 2; }
  bool IsTagged() override { return true; }
  TPickWordList* GetWordList(int16_t) override { return nullptr; }
};

// The pick list's fields as the user left them.
class TTestWordDlg : public TGramWordInfoDlg {
 public:
  using TGramWordInfoDlg::TGramWordInfoDlg;
  std::string GetFieldText(int16_t) override { return fPicked; }
  bool IsEqualsOn() override { return fEquals; }
  bool IsEqualsHidden() override { return false; }
  std::string fPicked;
  bool fEquals = false;
};

TEST_F(GramItemDialogsTest, TheWordDialogWritesTheWordItsTextAndScript) {
  TFakePickModule module;
  auto* word = Place(new TWordGram(fDoc.get(), nullptr, nullptr, 302, 1, 1, 1, nullptr, false, false, false, true));
  auto* d = Build(new TTestWordDlg(word, &module, false, false, false, false, false, 0));
  d->fPicked = "logos, theos";
  d->fEquals = true;
  EXPECT_TRUE(d->AcceptDialog());
  EXPECT_EQ(word->Text(), "=logos, =theos");
  EXPECT_EQ(word->fTextName, "NA28");
  EXPECT_EQ(fDoc->fWordTextName, "NA28");
  EXPECT_EQ(word->fScript, 2);
  EXPECT_EQ(gUndoSteps, std::vector<char>{'C'});
}

TEST_F(GramItemDialogsTest, TheTagDialogWritesItsTagAndCancelRemovesANewItem) {
  auto* tag = Place(new TTagGram(fDoc.get(), nullptr, nullptr, 204, 1, 1, true));
  const int32_t id = tag->fItemID;
  TGramTagInfoDlg d(tag, fDoc.get(), false, true, false, false, true);
  std::u16string description = u"x";
  d.GetTagText(description);
  EXPECT_TRUE(description.empty());
  d.InsertTag(u"nom");
  EXPECT_EQ(tag->Text(), "nom");
  EXPECT_TRUE(gUndoSteps.empty()) << "a new item records no change";
  d.TagChanged();
  EXPECT_EQ(fDoc->FindItemByID(id), nullptr);
}

}  // namespace

namespace {

// The shipped layouts hold every item the dialogs address.
class GramItemLayoutsTest : public FrameworkTest {
 protected:
  void TearDown() override {
    ReleaseDitlResources();
    SetStringsResourcesFolder("");
    FrameworkTest::TearDown();
  }
};

TEST_F(GramItemLayoutsTest, ShippedLayoutsHoldTheDialogsItems) {
  SetStringsResourcesFolder(std::string(QVN_RESOURCES_DIR) + "/");
  ASSERT_TRUE(LoadDitlResources());
  auto* window = new TRecordingWindow();
  window->ShowWindow(true);
  struct Case {
    int16_t layout;
    std::vector<int16_t> items;
  };
  const Case cases[] = {
      {kRangeLayoutNumber, {1, 2, 3, 4, 5, 6, 8, 9, 10}},
      {kRangeLayoutCharacters, {1, 2, 3, 4, 5, 6}},
      {kRangeLayoutCount, {1, 2, 3, 4, 5, 9, 10, 11}},
      {kRangeLayoutText, {1, 2, 3, 4}},
      {kAgreeLayoutGreek, {3, 4, 7, 8, 18, 19, 20, 21, 23}},
      {kAgreeLayoutHebrew, {3, 4, 7, 8, 15, 16, 17, 18, 19}},
      {kAgreeKeyNumLayout, {1, 2, 4, 5}},
      {1103, {3, 7, 8, 9}},
      {1104, {3, 7, 8, 10, 11, 12, 13, 14, 15, 16}},
      {kTextFunctionLayout, {3, 4, 5, 6, 7, 10, 12, 14, 17, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    TDialogDoc* dialog = c.layout == kTextFunctionLayout ? new TTextFunctionDialog(nullptr, nullptr, nullptr, false)
                                                         : new TDialogDoc(window->GetRootModel(), c.layout);
    ASSERT_TRUE(window->AddDocument(dialog));
    dialog->BuildDialog(false);
    for (int16_t item : c.items) EXPECT_TRUE(HasItem(dialog->ItemView(), item)) << item;
  }
}

}  // namespace
