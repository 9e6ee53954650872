// Verse-list and reference-list windows over a real two-book text: the
// order each keeps, spans into the next book, partial note references, the
// caps on selections, show all, another corpus, and the saved state.

#include "windows/lists/verses_doc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "foundation/setting_descriptors.h"
#include "framework/documents/hybrid.h"
#include "foundation/settings_cache.h"
#include "framework/strings_file.h"
#include "list_test_file.h"
#include "modules/notes/notes_file.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/data/dictionary.h"
#include "platform/text/string_lists.h"
#include "modules/text/word_group.h"
#include "foundation/string_arrays.h"
#include "text/layout/text_object.h"
#include "text/user/error_record.h"
#include "text/user/user_text.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "platform/files/file_fields.h"
#include "platform/data/byte_buffer.h"
#include "support/test_main_doc.h"
#include "support/text_module_writer.h"
#include "windows/browser/text_browser_doc.h"
#include "../../modules/tools/tool_file_writer.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/loaded_modules.h"
#include "panes/navigation/helps_pane_doc.h"
#include "windows/lists/list_windows.h"
#include "windows/lists/reference_doc.h"
#include "app/commands/document_commands.h"
#include "app/commands/new_windows.h"
#include "app/messages/document_messages.h"
#include "app/sessions/session_records.h"
#include "documents/workspace/zone.h"
#include "panes/navigation/goto_info.h"
#include "panes/textwindow/pane_doc_session.h"
#include "windows/lists/verse_doc_records.h"
#include "support/shipped_string_lists.h"

using namespace panetest;

namespace {

// Genesis 1 has verseCount verses and Genesis 2 three; Exodus 1 four.
TTextModuleSpec TwoBookSpec(int32_t verseCount, const std::string& name = "KJVT") {
  TTextModuleSpec spec;
  spec.moduleName = name;
  spec.chapterVerses = {{verseCount, 3}, {4}};
  spec.textWords = {"word"};
  spec.verseStarts.clear();
  spec.codes.clear();
  for (int32_t v = 0; v < verseCount + 7; ++v) {
    spec.verseStarts.push_back(v);
    spec.codes.push_back(1);
    spec.entries.push_back({"word", {4}, {}});
  }
  return spec;
}

template <class Base>
class TTestListDoc : public Base {
 public:
  using Base::Base;
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TTestMainDocPane(this, kind); }
};

class TTestVersesDoc : public TTestListDoc<TVersesDoc> {
 public:
  explicit TTestVersesDoc(TProtoVersion* text, bool showAll = false)
      : TTestListDoc<TVersesDoc>(text, nullptr, 0, "", "", showAll, false, false, true) {}
};

class TTestReferenceDoc : public TTestListDoc<TReferenceDoc> {
 public:
  explicit TTestReferenceDoc(TProtoVersion* text) : TTestListDoc<TReferenceDoc>(text, false) {}
};

// Book names and alerts as the program ships them.
class VerseListTest : public ShippedStringLists<PaneTest> {
 protected:
  void SetUp() override {
    ShippedStringLists<PaneTest>::SetUp();
    fText = Load(TwoBookSpec(120));
    ASSERT_NE(fText, nullptr);
  }
  void TearDown() override {
    SetBoolSetting(kSettingPutContextRefOnTop, false, true);
    ShippedStringLists<PaneTest>::TearDown();
  }
  std::unique_ptr<TVersion> Load(const TTextModuleSpec& spec) {
    const std::string path = fTemp.Path() + spec.moduleName + std::to_string(++fFiles) + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool error = false;
    auto text = TVersion::Create(OpenModuleTestFile(path), error, false, 1);
    EXPECT_FALSE(error);
    return text;
  }
  // The relative verse of book, chapter and verse of a text.
  int32_t V(const TVersion* text, int32_t book, int32_t chapter, int32_t verse) {
    int16_t index = 0;
    bool beyond = false;
    text->fVsTable->MakeVerse(book, chapter, verse, index, beyond);
    return index;
  }
  int32_t V(int32_t book, int32_t chapter, int32_t verse) { return V(fText.get(), book, chapter, verse); }
  static std::vector<int64_t> Items(const TPaneDoc& doc) {
    std::vector<int64_t> items;
    for (int32_t i = 1; i <= doc.fCurrentList->GetCount(); ++i) items.push_back(doc.fCurrentList->Item(i));
    return items;
  }
  // A list of the text holding verses first..last (relative).
  std::unique_ptr<TRefList> ListOf(const TVersion* text, int32_t first, int32_t last) {
    auto list = std::make_unique<TRefList>(const_cast<TVersion*>(text));
    std::vector<int64_t> values;
    for (int32_t v = first; v <= last; ++v) values.push_back(v);
    list->SetItems(values);
    return list;
  }
  size_t AlertsWith(const std::string& text) {
    size_t n = 0;
    for (const TAlertBoxSpec& a : fAlerts.fShown)
      if (std::u16string(a.fText).find(std::u16string(text.begin(), text.end())) != std::u16string::npos ||
          std::u16string(a.fCaption).find(std::u16string(text.begin(), text.end())) != std::u16string::npos)
        ++n;
    return n;
  }

  TTempFolder fTemp;
  int fFiles = 0;
  std::unique_ptr<TVersion> fText;
};

TEST_F(VerseListTest, VersesStayInCollectionOrderAndSpansRunIntoTheNextBook) {
  TTestVersesDoc doc(fText.get());
  ASSERT_TRUE(doc.AddReferenceText("Exodus 1:2"));
  ASSERT_TRUE(doc.AddReferenceText("Genesis 1:1"));
  ASSERT_TRUE(doc.AddReferenceText("Exodus 1:2"));  // already there: no second copy
  EXPECT_EQ(Items(doc), (std::vector<int64_t>{V(2, 1, 2), V(1, 1, 1)}));

  // Genesis 2:2 through Exodus 1:1 crosses the end of Genesis.
  bool added = false, error = false;
  TRefListInfoRec first, last;
  TAbsRefList::VerseToPair(V(1, 2, 2), fText.get(), first);
  TAbsRefList::VerseToPair(V(2, 1, 1), fText.get(), last);
  AddVerseSpan(*doc.fCollection, fText.get(), first, last, added, error);
  EXPECT_TRUE(added);
  EXPECT_FALSE(error);
  doc.Refresh(false, nullptr);
  EXPECT_EQ(Items(doc), (std::vector<int64_t>{V(2, 1, 2), V(1, 1, 1), V(1, 2, 2), V(1, 2, 3), V(2, 1, 1)}));

  // An end before the start adds nothing; a text that does not parse adds nothing.
  AddVerseSpan(*doc.fCollection, fText.get(), last, first, added, error);
  EXPECT_FALSE(added);
  EXPECT_FALSE(doc.AddReferenceText("Nowhere 9:9"));
  EXPECT_EQ(doc.fCollection->fCount, 5);

  // Selected verses go to the end; those held already are not added twice,
  // although the collection is not in canonical order.
  auto list = ListOf(fText.get(), V(1, 1, 1), V(1, 1, 2));
  doc.AddListUnits(*list, fText.get(), 1, 2);
  EXPECT_EQ(Items(doc),
            (std::vector<int64_t>{V(2, 1, 2), V(1, 1, 1), V(1, 2, 2), V(1, 2, 3), V(2, 1, 1), V(1, 1, 2)}));
}

TEST_F(VerseListTest, APartialNoteLinkIsReadAfterTheLinkBeforeIt) {
  TTestVersesDoc doc(fText.get());
  bool changed = false;
  doc.AddNoteLinkTexts({"Genesis 1:1", "16", "Exodus 1:3"}, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Items(doc), (std::vector<int64_t>{V(1, 1, 1), V(1, 1, 16), V(2, 1, 3)}));

  // Links that give nothing leave the collection as it was.
  doc.AddNoteLinkTexts({"see above", "16"}, changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(doc.fCollection->fCount, 3);

  EXPECT_TRUE(IsPartialReference("16"));
  EXPECT_TRUE(IsPartialReference("3:16."));
  EXPECT_FALSE(IsPartialReference(""));
  EXPECT_FALSE(IsPartialReference("v16"));
}

TEST_F(VerseListTest, SelectionsAreCappedWithAnAlert) {
  auto list = ListOf(fText.get(), V(1, 1, 1), V(1, 1, 120));
  TTestVersesDoc doc(fText.get());
  doc.AddListUnits(*list, fText.get(), 1, 120);
  EXPECT_EQ(doc.fCollection->fCount, kMaxSelectedVerses);
  EXPECT_EQ(AlertsWith("Only the first 100 selected verses are shown"), 1u);

  // Exactly 100 pass without an alert.
  TTestVersesDoc exact(fText.get());
  exact.AddListUnits(*list, fText.get(), 11, 110);
  EXPECT_EQ(exact.fCollection->fCount, 100);
  EXPECT_EQ(AlertsWith("Only the first 100 selected verses are shown"), 1u);

  // A reference list takes up to 10000.
  auto big = Load(TwoBookSpec(10005, "LONG"));
  ASSERT_NE(big, nullptr);
  auto bigList = ListOf(big.get(), V(big.get(), 1, 1, 1), V(big.get(), 1, 1, 10005));
  TTestReferenceDoc references(big.get());
  references.AddListUnits(*bigList, big.get(), 1, 10005, 5);
  EXPECT_EQ(references.fCollection->fCount, kMaxReferenceListVerses);
  EXPECT_EQ(AlertsWith("Only the first 10000 selected verses are added"), 1u);
}

TEST_F(VerseListTest, ATextBrowserWithoutACurrentRowGivesItsFirstVerse) {
  TTextBrowserDoc browser(fText.get(), "", false, false);
  browser.SetVerseCount(3);
  browser.GoToVerse(V(1, 2, 1));
  TTestListDoc<TVersesDoc> doc(fText.get(), &browser, 0, "", "", false, false, false, true);
  EXPECT_EQ(Items(doc), (std::vector<int64_t>{V(1, 2, 1)}));
}

// Another main text takes the text panes that still show the old one.
std::vector<TVersion*> gNamedTexts;
TEST_F(VerseListTest, TextPanesFollowTheNewMainText) {
  auto other = Load(TwoBookSpec(120, "OTHER"));
  ASSERT_NE(other, nullptr);
  gNamedTexts = {fText.get(), other.get()};
  const TPaneDocHooks saved = gPaneDocHooks;
  gPaneDocHooks.openText = [](const std::string& name) -> TProtoVersion* {
    for (TVersion* text : gNamedTexts)
      if (text->GetModuleName() == name) return text;
    return nullptr;
  };
  for (bool referenceList : {false, true}) {
    SCOPED_TRACE(referenceList);
    std::unique_ptr<TPaneDoc> doc;
    if (referenceList) doc = std::make_unique<TTestReferenceDoc>(fText.get());
    else doc = std::make_unique<TTestVersesDoc>(fText.get());
    TProtoPane* pane = nullptr;
    doc->MakePane(kTextPane, pane);
    ASSERT_NE(pane, nullptr);
    AppendSubModel(doc.get(), pane);
    doc->InitPane(pane, 0, false, fText.get(), 1.0, 1.0);
    pane->fModule = fText.get();
    doc->SetModuleByName("OTHER");
    EXPECT_EQ(doc->MainText(), other.get());
    EXPECT_EQ(pane->fModule, other.get());
  }
  gPaneDocHooks = saved;
}

// A tool's Scripture links of the field become the list's verses: a range
// link runs over its verses, links of another field and, without Control,
// links outside the selection's offsets are left out.
TEST_F(VerseListTest, ToolScriptureLinksAreCollected) {
  TToolFileSpec spec;
  spec.fields.push_back({"Verses", -1, {}, {{1, 3}, {2, 1}, {1, 9}}, {}});
  spec.articleTitle = {1, 2};
  spec.articleStart = {1, 3};
  spec.entryWordTotals = {1, 1, 1};
  spec.hypers = {{{0, 5, 1, 1, 1}, {20, 25, 2, 0, 3}},  // Gen 1:3-4; another field
                 {{10, 15, 1, 0, 2}},                  // Exod 1:1
                 {{0, 4, 1, 0, 3}, {30, 34, 1, 0, 3}}};  // Gen 1:9 twice
  const std::string path = fTemp.Path() + "Refs.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_NE(tool, nullptr);

  TTestVersesDoc doc(fText.get());
  struct Case {
    const char* what;
    TVersesDoc::TToolLinkRange range;
    std::vector<int64_t> want;
  };
  const Case cases[] = {
      {"every link of the entries", {1, 3, 0, 0, true}, {V(1, 1, 3), V(1, 1, 4), V(2, 1, 1), V(1, 1, 9)}},
      {"a selection from inside the first link", {1, 2, 5, 20, false}, {V(1, 1, 3), V(1, 1, 4), V(2, 1, 1)}},
      {"a selection ending before the second entry's link", {1, 2, 6, 9, false}, {}},
      {"the last entry up to its start", {3, 3, 0, 0, false}, {V(1, 1, 9)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc.fCollection->Clear();
    doc.AddToolLinks(tool.get(), nullptr, 1, c.range);
    doc.Refresh(false, nullptr);
    EXPECT_EQ(Items(doc), c.want);
  }

  // The look-up command's whole article: its entries through the next
  // article's first, where only a link at its very start counts.
  THelpsPaneDoc toolWindow(nullptr, kEntryTool, "", 12, 0, true, tool.get());
  TTestVersesDoc article(fText.get());
  article.AddToolReferences(&toolWindow, 1, 1, "", "", "");
  EXPECT_EQ(Items(article), (std::vector<int64_t>{V(1, 1, 3), V(1, 1, 4), V(2, 1, 1), V(1, 1, 9)}));
  // An article the tool lacks leaves the list alone.
  article.AddToolReferences(&toolWindow, 1, 9, "", "", "");
  EXPECT_EQ(article.fCollection->fCount, 4);
}

// A tool indexed by whole books: a link without a verse count takes its
// book's verses in the window's text; a field text keeps only the entries
// holding it (in any case).
std::vector<TDocument*>* gOpenDocs = nullptr;
void OpenTestDocuments(TDocumentList*& list) {
  list = new TDocumentList();
  for (TDocument* doc : *gOpenDocs) list->Add(doc);
}

TEST_F(VerseListTest, ToolLinksOfWholeBooksAndFieldText) {
  TToolFileSpec spec;
  spec.fields.push_back({"Verses", -1, {}, {{1, 3}, {2, 1}, {1, 9}}, {}});
  spec.articleTitle = {1};
  spec.articleStart = {1};
  spec.entryTexts = {"Light made", "The NAMES of Israel", "Firmament"};
  spec.entryWordEnds = {{0}, {0}, {0}};
  spec.entryWordTotals = {1, 2, 3};
  spec.hypers = {{{0, 5, 1, 0, 1}}, {{0, 5, 1, 0, 2}}, {{0, 4, 1, 2, 3}}};
  const std::string path = fTemp.Path() + "Books.tool";
  ASSERT_TRUE(WriteToolFile(spec).WriteFile(path));
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  ASSERT_NE(tool, nullptr);

  std::vector<int64_t> genesis;
  for (int32_t v = 1; v <= 120; ++v) genesis.push_back(V(1, 1, v));
  for (int32_t v = 1; v <= 3; ++v) genesis.push_back(V(1, 2, v));
  const std::vector<int64_t> exodus = {V(2, 1, 1), V(2, 1, 2), V(2, 1, 3), V(2, 1, 4)};
  std::vector<int64_t> everything = genesis;
  everything.insert(everything.end(), exodus.begin(), exodus.end());

  struct Case {
    const char* what;
    bool bookIndex;
    int16_t firstBookEnd;
    std::string fieldText;
    std::vector<int64_t> want;
  };
  const Case cases[] = {
      {"a verse index: count 0 is the verse alone", false, -32766, "",
       {V(1, 1, 3), V(2, 1, 1), V(1, 1, 9), V(1, 1, 10), V(1, 1, 11)}},
      {"a book index: count 0 is the whole book", true, -32766, "", everything},
      {"a second table that is not by book", true, -32700, "",
       {V(1, 1, 3), V(2, 1, 1), V(1, 1, 9), V(1, 1, 10), V(1, 1, 11)}},
      {"a field text keeps the entries holding it", true, -32766, "names", exodus},
      {"a field text no entry holds", true, -32766, "locust", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tool->fCorpus = c.bookIndex ? 1 : 0;
    tool->fVsTable2.reset(TVsTable::CreateEmpty());
    tool->fVsTable2->fBookVerseEnds.Add(c.firstBookEnd);
    TTestVersesDoc doc(fText.get());
    TVersesDoc::TToolLinkRange range{1, 3, 0, 0, true, c.fieldText};
    doc.AddToolLinks(tool.get(), nullptr, 1, range);
    doc.Refresh(false, nullptr);
    EXPECT_EQ(Items(doc), c.want);
  }

  // A link clicked in a tool goes to an open recycling verse list, never to
  // the source or to a list that does not recycle; without one the caller
  // makes a new window.
  THelpsPaneDoc toolWindow(nullptr, kEntryTool, "", 12, 0, true, tool.get());
  TTestVersesDoc kept(fText.get());
  TTestVersesDoc recycling(fText.get());
  recycling.fRecycling = true;
  std::vector<TDocument*> open = {&toolWindow, &kept};
  gOpenDocs = &open;
  SetAllDocumentsProc(&OpenTestDocuments);
  EXPECT_EQ(ShowToolLinksInRecyclingList(&toolWindow, 1), nullptr);
  open.push_back(&recycling);
  EXPECT_EQ(ShowToolLinksInRecyclingList(&toolWindow, 1), &recycling);
  EXPECT_EQ(ShowToolLinksInRecyclingList(&recycling, 1), nullptr);
  EXPECT_EQ(ShowToolLinksInRecyclingList(&toolWindow, 0), nullptr);
  SetAllDocumentsProc(&GetAllDocuments);
  gOpenDocs = nullptr;
}

TEST_F(VerseListTest, TabNeverFocusesTheHiddenEntry) {
  TTestVersesDoc doc(fText.get());
  ASSERT_NE(doc.fEntryText, nullptr);
  doc.fFocusItem = 0;
  EXPECT_TRUE(doc.DoTabKey(true));
  EXPECT_NE(doc.fFocusItem, kEntryFieldItem);
  EXPECT_NE(doc.fMainText, doc.fEntryText.get());

  // From the go-to box the current text is left inactive.
  doc.fFocusItem = kGoToBoxItem;
  doc.fMainText = doc.fEntryText.get();
  doc.fEntryText->Activate();
  ASSERT_TRUE(doc.fEntryText->IsActive());
  EXPECT_TRUE(doc.DoTabKey(false));
  EXPECT_FALSE(doc.fEntryText->IsActive());
  EXPECT_EQ(doc.fFocusItem, kGoToBoxItem);
}

TEST_F(VerseListTest, ShowAllShowsTheWholeTextWithTheVersesAsHits) {
  TTestVersesDoc doc(fText.get());
  doc.AddReferenceText("Genesis 1:40");
  doc.AddReferenceText("Genesis 1:10");
  doc.SetShowAll(true);
  doc.Refresh(true, nullptr);
  EXPECT_TRUE(doc.fCurrentList->fEntireModule);
  EXPECT_TRUE(doc.ShowsVerseReference());
  const int64_t first = V(1, 1, 10) + kRefBase;
  EXPECT_EQ(doc.fHits, (std::vector<int64_t>{first, V(1, 1, 40) + kRefBase}));
  // Two verses of context above the first hit.
  EXPECT_EQ(doc.fCurrentVerse, first - 2);
  SetBoolSetting(kSettingPutContextRefOnTop, true, true);
  doc.Refresh(true, nullptr);
  EXPECT_EQ(doc.fCurrentVerse, first);

  // Off again: only the collected verses, in their order.
  doc.SetShowAll(false);
  doc.Refresh(false, nullptr);
  EXPECT_FALSE(doc.fCurrentList->fEntireModule);
  EXPECT_EQ(Items(doc), (std::vector<int64_t>{V(1, 1, 40), V(1, 1, 10)}));
}

TEST_F(VerseListTest, AnotherListReplacesTheShownVerses) {
  TTestVersesDoc doc(fText.get());
  doc.AddReferenceText("Exodus 1:4");
  auto list = ListOf(fText.get(), V(1, 1, 3), V(1, 1, 5));
  ReplaceShownVerses(list.get(), &doc);
  EXPECT_EQ(Items(doc), (std::vector<int64_t>{V(1, 1, 3), V(1, 1, 4), V(1, 1, 5)}));
  ReplaceShownVerses(nullptr, &doc);  // nothing to take: nothing changes
  EXPECT_EQ(doc.fCollection->fCount, 3);
}

TEST_F(VerseListTest, ReferenceListsKeepCanonicalOrderAndAskBeforeAnotherCorpus) {
  TTestReferenceDoc doc(fText.get());
  auto list = ListOf(fText.get(), V(1, 1, 1), V(2, 1, 4));
  const int32_t exod = V(2, 1, 2) - V(1, 1, 1) + 1;  // the unit of Exodus 1:2
  doc.AddListUnits(*list, fText.get(), exod, exod, 3);
  doc.AddListUnits(*list, fText.get(), 1, 1, 3);
  EXPECT_EQ(Items(doc), (std::vector<int64_t>{V(1, 1, 1), V(2, 1, 2)}));
  // A selection that ends at the very start of verse 5 takes 3 and 4 only.
  doc.AddListUnits(*list, fText.get(), 3, 5, 0);
  EXPECT_EQ(doc.fCollection->fCount, 4);
  // Removing the units 2 and 3 of the window's list (Gen 1:3 and 1:4).
  doc.RemoveListUnits(2, 3);
  EXPECT_EQ(Items(doc), (std::vector<int64_t>{V(1, 1, 1), V(2, 1, 2)}));

  // Another text of the same corpus keeps the list without asking.
  auto same = Load(TwoBookSpec(120, "SAME"));
  doc.SetMainModule(same.get(), fText.get());
  EXPECT_TRUE(fAlerts.fShown.empty());
  EXPECT_EQ(doc.fCollection->fCount, 2);

  // Another corpus asks; refused, the window keeps its text and verses.
  auto other = Load(TwoBookSpec(120, "OTHER"));
  other->fCorpus = static_cast<int16_t>(same->fCorpus + 1);
  fAlerts.fPress = kAlertNo;
  doc.SetMainModule(other.get(), same.get());
  EXPECT_EQ(AlertsWith("Change the list to"), 1u);
  EXPECT_EQ(doc.MainText(), same.get());
  EXPECT_EQ(doc.fCollection->fCount, 2);
  fAlerts.fPress = kAlertYes;
  doc.SetMainModule(other.get(), same.get());
  EXPECT_EQ(doc.MainText(), other.get());
  EXPECT_EQ(doc.fCollection->fCount, 0);

  // Chosen by name: a refusal leaves the window's text and shown list alone.
  static TProtoVersion* sOpened = nullptr;
  sOpened = fText.get();
  gPaneDocHooks.openText = [](const std::string&) { return sOpened; };
  TTestReferenceDoc named(other.get());
  auto otherList = ListOf(other.get(), V(other.get(), 1, 1, 1), V(other.get(), 1, 1, 3));
  named.AddListUnits(*otherList, other.get(), 1, 3, 2);
  fAlerts.fPress = kAlertNo;
  named.SetModuleByName(fText->GetModuleName());
  gPaneDocHooks.openText = nullptr;
  EXPECT_EQ(named.MainText(), other.get());
  EXPECT_EQ(Items(named).size(), 3u);
  EXPECT_EQ(named.fCurrentList->fModule, other.get());
}

TEST_F(VerseListTest, BothWindowsRestoreWhatTheySaved) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big);
    TListTestFile file(big);
    TTestVersesDoc doc(fText.get(), true);
    doc.AddReferenceText("Exodus 1:3");
    doc.AddReferenceText("Genesis 1:7");
    doc.fLinkId = 0x123456789LL;
    bool error = false;
    doc.WriteDocState(file.fFile, error);
    doc.WritePaneInfo(file.fFile, error);
    TTestReferenceDoc refs(fText.get());
    auto all = ListOf(fText.get(), V(1, 1, 1), V(2, 1, 4));
    const int32_t exod = V(2, 1, 1) - V(1, 1, 1) + 1;
    refs.AddListUnits(*all, fText.get(), exod, exod, 1);
    refs.AddListUnits(*all, fText.get(), 2, 2, 1);
    refs.fLinkId = 77;
    // The description keeps its styles: "My" large and bold.
    refs.SetEntryBytes("My list", false);
    ASSERT_NE(refs.fEntryText, nullptr);
    refs.fEntryText->fText->SetRangeStyle(0, 2, "Lato", 18, 1, 1, RGBColor{}, 0, 0, false, false, false, false);
    refs.WriteDocState(file.fFile, error);
    refs.WritePaneInfo(file.fFile, error);
    ASSERT_FALSE(error);
    file.Rewind();

    TTestVersesDoc back(fText.get());
    ASSERT_TRUE(back.ReadDocState(file.fFile, error));
    EXPECT_TRUE(back.fShowAll);
    EXPECT_EQ(back.fLinkId, 0x123456789ULL);
    EXPECT_EQ(back.fHits, (std::vector<int64_t>{V(1, 1, 7) + kRefBase, V(2, 1, 3) + kRefBase}));
    TTestReferenceDoc refsBack(fText.get());
    refsBack.SetEntryBytes("My list", false);
    ASSERT_TRUE(refsBack.ReadDocState(file.fFile, error));
    EXPECT_EQ(Items(refsBack), (std::vector<int64_t>{V(1, 1, 2), V(2, 1, 1)}));
    const TText& description = *refsBack.fEntryText->fText;
    ASSERT_GE(description.fRuns.size(), 2u);
    EXPECT_EQ(description.fRuns[0].fEnd, 2);
    EXPECT_EQ(description.Style(description.fRuns[0].fStyle)->stSize, 18);
    EXPECT_EQ(description.Style(description.fRuns[0].fStyle)->stFace, 1);
    EXPECT_NE(description.Style(description.fRuns[1].fStyle)->stSize, 18);
    EXPECT_EQ(refsBack.fLinkId, 77u);
  }
}

// Kind 5 in a session is a reference list: written by its own writer and
// read back by the class that wrote it, or stepped over whole when skipped.
TProtoVersion* gSessionText = nullptr;
std::vector<std::unique_ptr<TPaneDoc>>* gSessionWindows = nullptr;

TEST_F(VerseListTest, AReferenceListComesBackFromASessionAsAReferenceList) {
  InstallSessionDocumentRecords();
  InstallTextWindowSessionRecords();
  InstallListWindows();
  std::vector<std::unique_ptr<TPaneDoc>> windows;
  gSessionWindows = &windows;
  gSessionText = fText.get();
  const TPaneDocHooks savedHooks = gPaneDocHooks;
  gPaneDocHooks.openText = [](const std::string&) { return gSessionText; };
  gPlaceRestoredTextWindow = [](TProtoVersion* text, TWorkspace*) -> TPaneDoc* {
    gSessionWindows->emplace_back(MakeTextWindow(nullptr, text));
    return gSessionWindows->back().get();
  };
  struct TCleanUp {
    TPaneDocHooks hooks;
    ~TCleanUp() {
      gPlaceRestoredTextWindow = nullptr;
      gMakeTextWindow = nullptr;
      gPaneDocHooks = hooks;
      gNewWindowHooks = TNewWindowHooks();
      gVerseCollectionHooks = TVerseCollectionHooks();
      gDocumentMessageHooks.showVerses = nullptr;
      gWorkspaceDocumentRecords = TWorkspaceDocumentRecords{};
      ClearSessionDocumentTables();
      gSessionWindows = nullptr;
    }
  } cleanUp{savedHooks};

  TTestReferenceDoc refs(fText.get());
  auto all = ListOf(fText.get(), V(1, 1, 1), V(2, 1, 4));
  refs.AddListUnits(*all, fText.get(), 5, 6, 1);
  refs.SetEntryBytes("Two verses", false);
  refs.fEntryText->fText->SetRangeStyle(0, 3, "Lato", 20, 1, 2, RGBColor{}, 0, 0, false, false, false, false);
  TByteBuffer bytes;
  int32_t end = 0;
  bool error = false;
  ASSERT_TRUE(gWorkspaceDocumentRecords.write);
  gWorkspaceDocumentRecords.write(&refs, bytes, end, false, error);
  ASSERT_FALSE(error);
  bytes.SetSize(end + 4);
  bytes.PutStrBytes(end, "next");

  const TSessionDocumentOpener* opener = GetSessionDocumentOpener(kTextWindowSessionCode);
  ASSERT_NE(opener, nullptr);
  for (ESessionOpenMode mode : {ESessionOpenMode::kOwnWindow, ESessionOpenMode::kSkip}) {
    TSessionOpenRequest request;
    request.fMode = mode;
    int32_t pos = 0;
    bool ok = false;
    TDocument* made = nullptr;
    ASSERT_TRUE((*opener)(kTextWindowSessionCode, bytes, pos, false, request, ok, made));
    EXPECT_EQ(pos, end);
    if (mode == ESessionOpenMode::kSkip) {
      EXPECT_EQ(made, nullptr);
      continue;
    }
    auto* back = dynamic_cast<TReferenceDoc*>(made);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->fCollection->fCount, 2);
    EXPECT_EQ(Items(*back), (std::vector<int64_t>{V(1, 1, 5), V(1, 1, 6)}));
    EXPECT_EQ(back->EntryBytes(), "Two verses");
    const TText& description = *back->fEntryText->fText;
    ASSERT_FALSE(description.fRuns.empty());
    EXPECT_EQ(description.Style(description.fRuns[0].fStyle)->stSize, 20);
  }
}

TEST_F(VerseListTest, OldAndDamagedSavedStates) {
  // Save version 2: the link identifier in the 32-bit field at offset 8.
  TVerseDocRec rec;
  rec.fOldPosition = -3;
  rec.fLinkID = 99;
  auto state = [&](int32_t version, int16_t displayVersion) {
    int32_t size = 0;
    rec.WriteToBufferVersion(nullptr, version, size, false);
    TByteBuffer b(size);
    int32_t pos = 0;
    rec.WriteToBufferVersion(&b, version, pos, false);
    if (version > 3) b.PutInt16(60, displayVersion, false);
    std::string bytes(4, '\0');
    bytes[0] = static_cast<char>(version);
    bytes += std::string(reinterpret_cast<const char*>(b.GetData()), static_cast<size_t>(size));
    bytes += std::string(8, '\0');  // an empty collection
    return bytes;
  };
  {
    TListTestFile file(false, state(2, 0));
    TTestVersesDoc doc(fText.get());
    bool error = false;
    ASSERT_TRUE(doc.ReadDocState(file.fFile, error));
    EXPECT_EQ(static_cast<int64_t>(doc.fLinkId), -3);
  }
  struct Case {
    const char* what;
    int32_t version;
    int16_t displayVersion;
  };
  const Case refused[] = {{"a newer save version", 5, 2}, {"an unknown display version", 4, 9}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    TListTestFile file(false, state(c.version, c.displayVersion));
    TTestVersesDoc doc(fText.get());
    bool error = false;
    EXPECT_FALSE(doc.ReadDocState(file.fFile, error));
    EXPECT_TRUE(error);
  }
  // Cut short anywhere: refused without reading past the end.
  const std::string whole = state(4, 2);
  for (size_t cut : {size_t{2}, size_t{30}, size_t{70}, whole.size() - 4}) {
    SCOPED_TRACE(cut);
    TListTestFile file(false, whole.substr(0, cut));
    TTestVersesDoc doc(fText.get());
    bool error = false;
    EXPECT_FALSE(doc.ReadDocState(file.fFile, error));
  }
}

}  // namespace

namespace {

TEST_F(VerseListTest, BookmarksOfTheTextJoinTheReferenceList) {
  TObjectArray* saved = gBookmarks;
  gBookmarks = new TObjectArray();
  auto mark = [](const std::string& module, int32_t index) {
    TDictionary* bookmark = nullptr;
    NewDictionary(bookmark);
    SetDictionaryString(bookmark, kBookmarkModuleNameKey, module);
    SetDictionaryLongInt(bookmark, kBookmarkIndexKey, index);
    gBookmarks->Add(bookmark);
  };
  mark(fText->GetModuleName(), V(2, 1, 3));
  mark("OTHER", V(1, 1, 9));
  mark(fText->GetModuleName(), V(1, 1, 5));
  TTestReferenceDoc doc(fText.get());
  doc.AddModuleBookmarks(fText.get());
  EXPECT_EQ(Items(doc), (std::vector<int64_t>{V(1, 1, 5), V(2, 1, 3)}));
  FreePrefDictArray(gBookmarks);
  gBookmarks = saved;
}

}  // namespace

namespace {

TEST_F(VerseListTest, TheLinksOfANoteInTheSelectionAreCollected) {
  TNoteTextInfoRec note;
  const std::string chars = "See Genesis 1:1 and 16, not Exodus 1:4";
  note.chars.assign(chars.begin(), chars.end());
  // The last link claims to run far past the note's characters.
  note.hyperlinks = {{4, 15, 0, 1}, {20, 22, 0, 1}, {28, 900, 0, 1}};
  TTestVersesDoc doc(fText.get());
  bool changed = false;
  // The selection ends before the Exodus link.
  doc.AddNoteReferences(note, 0, 24, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Items(doc), (std::vector<int64_t>{V(1, 1, 1), V(1, 1, 16)}));
  // Its text stops at the note's end.
  TTestVersesDoc rest(fText.get());
  rest.AddNoteReferences(note, 25, 1000, changed);
  EXPECT_EQ(Items(rest), (std::vector<int64_t>{V(2, 1, 4)}));
}

}  // namespace
