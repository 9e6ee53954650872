// The search-window base over a real verse table: verse entries, the
// automatic context, the retries of a failed search, the literal switch of a
// tagged Hebrew text, the word list after a failed word, and references to
// other search windows inside an entry.

#include "windows/search/main_doc.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../modules/text/references/reference_fixture.h"
#include "../../panes/core/pane_test_support.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "modules/text/ref_list.h"
#include "support/temp_path_override.h"
#include "support/test_main_doc.h"
#include "text/user/error_record.h"
#include "windows/search/entry_routines.h"
#include "windows/search/word_list_dialog.h"

using namespace panetest;

namespace {

std::map<std::u16string, TDocument*> gWindowsByName;
TDocument* FindWindow(const std::u16string& name, const TDocument* excluded, bool wholeName) {
  for (auto& [n, doc] : gWindowsByName)
    if (doc != excluded && (wholeName ? n == name : n.rfind(name, 0) == 0)) return doc;
  return nullptr;
}

std::vector<TWordListDlg*> gOpenedLists;
void RecordWordList(TWordListDlg* dialog) { gOpenedLists.push_back(dialog); }

class MainDocTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    fText = std::make_unique<TReferenceTestText>(StandardFixtureBooks(), "MAIN");
    ASSERT_TRUE(fText->fLoadedOK);
    gFindDocumentByName = &FindWindow;
    gWordListDialogOpened = &RecordWordList;
  }
  void TearDown() override {
    for (TWordListDlg* dialog : gOpenedLists) delete dialog;
    gOpenedLists.clear();
    gWindowsByName.clear();
    gFindDocumentByName = nullptr;
    gWordListDialogOpened = nullptr;
    fDocs.clear();
    // The settings cache outlives the test.
    SetIntSetting(kSettingFieldTypeNum, -1, true);
    SetIntSetting(kSettingSearchContextNumber, 8, true);
    SetIntSetting(kSettingHebrewSwitchToLiteral, 2, true);
    PaneTest::TearDown();
  }
  TTestMainDoc* MakeDoc(const std::string& entry, int32_t searchType, const std::string& name = "") {
    fDocs.push_back(std::make_unique<TTestMainDoc>(fText.get()));
    TTestMainDoc* doc = fDocs.back().get();
    doc->fSearchType = searchType;
    doc->SetEntryBytes(entry, false);
    if (!name.empty()) gWindowsByName[AnsiToUStr(name)] = doc;
    return doc;
  }
  std::vector<int64_t> Items(TTestMainDoc* doc) {
    std::vector<int64_t> items;
    for (int32_t i = 1; i <= doc->fCurrentList->GetCount(); ++i) items.push_back(doc->fCurrentList->Item(i));
    return items;
  }
  int16_t V(int32_t book, int32_t chapter, int32_t verse) { return fText->V(book, chapter, verse); }

  TTempPathOverride fSettings;
  std::unique_ptr<TReferenceTestText> fText;
  std::vector<std::unique_ptr<TTestMainDoc>> fDocs;
};

TEST_F(MainDocTest, AVerseEntryShowsExactlyItsVersesOrTheWholeTextAtOneVerse) {
  struct Case {
    const char* entry;
    std::vector<std::vector<int32_t>> verses;  // book, chapter, verse
    int16_t context;
  };
  const Case cases[] = {
      {"Gen 1:1-3, 5", {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 1, 5}}, 1},
      {"=Gen 1:1-3, 5", {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 1, 5}}, 1},
      {"Gen 1:4f", {{1, 1, 4}, {1, 1, 5}}, 1},
      {"Gen 1:4; Exod 2:1", {{1, 1, 4}, {2, 2, 1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    TTestMainDoc* doc = MakeDoc(c.entry, 1);
    TProtoPane* pane = nullptr;
    doc->MakePane(kTextPane, pane);
    pane->fModule = fText.get();
    AppendSubModel(doc, pane);
    doc->fCurrentPane = pane;
    ASSERT_TRUE(doc->RunEntry(false));
    EXPECT_FALSE(doc->fSearchFailed);
    EXPECT_EQ(doc->fContext, c.context);
    std::vector<int64_t> want;
    for (const auto& v : c.verses) want.push_back(V(v[0], v[1], v[2]));
    EXPECT_EQ(Items(doc), want);
    // Every pane reads the window's list.
    ASSERT_GE(doc->GetPaneCount(), 1);
    for (int32_t n = 1; n <= doc->GetPaneCount(); ++n) {
      TProtoRefList* shown = nullptr;
      doc->GetPane(n)->GetRefList(shown);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->GetCount(), static_cast<int32_t>(want.size()));
    }
    EXPECT_FALSE(doc->fCurrentList->fEntireModule);
    EXPECT_TRUE(doc->fSearchedModuleName.empty());
  }

  // One verse: the whole text, its verse the hit to go to.
  TTestMainDoc* doc = MakeDoc("Gen 1:1", 1);
  doc->SetContext(1);
  ASSERT_TRUE(doc->RunEntry(false));
  EXPECT_EQ(doc->fContext, 8);
  EXPECT_TRUE(doc->fCurrentList->fEntireModule);
  EXPECT_TRUE(doc->ShowsVerseReference());
  EXPECT_EQ(doc->fHits, (std::vector<int64_t>{V(1, 1, 1) + kRefBase}));
}

TEST_F(MainDocTest, ABadReferenceFailsAndLeavesTheListAlone) {
  TTestMainDoc* doc = MakeDoc("Gen 1:1-3", 1);
  ASSERT_TRUE(doc->RunEntry(false));
  doc->SetEntryBytes("Nowhere 9:9", false);
  EXPECT_FALSE(doc->RunVerseEntry());
  EXPECT_EQ(Items(doc).size(), 3u);
}

TEST_F(MainDocTest, FieldTypesChooseUnitKindAndTable) {
  struct Case {
    int16_t fieldType, unitKind;
    bool verseTable;
  };
  const Case cases[] = {{0, 0, true}, {1, 0, true}, {2, 1, true}, {3, 0, false},
                        {4, 0, false}, {5, 1, false}, {6, 2, true}, {9, 0, true}};
  TTestMainDoc* doc = MakeDoc("", 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fieldType);
    doc->SetFieldType(c.fieldType);
    EXPECT_EQ(doc->fUnitKind, c.unitKind);
    EXPECT_EQ(doc->fUsesVerseTable, c.verseTable);
  }
  SetIntSetting(kSettingFieldTypeNum, -3, true);
  EXPECT_EQ(TTestMainDoc(fText.get()).fFieldType, 3);
}

TEST_F(MainDocTest, AWordSearchFillsTheHitListAndContextWidensEachHit) {
  SetIntSetting(kSettingSearchContextNumber, 4, true);
  TTestMainDoc* doc = MakeDoc("light", 2);
  doc->fPositions = {9, 3, 9, 14};
  ASSERT_TRUE(doc->RunEntry(false));
  EXPECT_EQ(doc->fContext, 4);
  ASSERT_EQ(doc->fSearches.size(), 1u);
  EXPECT_EQ(doc->fLastEntry, "light");
  ASSERT_EQ(doc->fHitList->fCount, 3);
  EXPECT_EQ(doc->fHitList->PositionAt(1), 3);
  EXPECT_EQ(doc->fHitList->PositionAt(3), 14);
  EXPECT_EQ(doc->fSearchedModuleName, "MAIN");

  // Panes of the searched text paint the hits; others, and results of
  // field type 8, do not.
  TReferenceTestText otherText(StandardFixtureBooks(), "OTHER");
  TTestMainDocPane mainPane(doc, kTextPane), otherPane(doc, kTextPane);
  mainPane.fModule = fText.get();
  otherPane.fModule = &otherText;
  EXPECT_TRUE(doc->ShowsHitsInPane(&mainPane));
  EXPECT_FALSE(doc->ShowsHitsInPane(&otherPane));
  doc->fResultFieldType = 8;
  EXPECT_FALSE(doc->ShowsHitsInPane(&mainPane));

  // The tab installs the hit verses; each is shown with three verses on
  // either side within its book, and the window scrolls to the first hit.
  doc->fCurrentList->Clear(false);
  doc->fCurrentList->SetItems({V(1, 2, 5)});
  doc->fScrolledTo.clear();
  doc->ApplyRefList(doc->fCurrentList.get(), true);
  doc->ScrollToFirstHit();
  EXPECT_EQ(doc->fCurrentList->GetCount(), 7);
  EXPECT_EQ(doc->fCurrentList->Item(4), V(1, 2, 5));
  EXPECT_EQ(doc->fScrolledTo, (std::vector<int32_t>{4}));
}

TEST_F(MainDocTest, AFailedGreekSearchIsTriedAsReferences) {
  fText->fLang = 2;
  TTestMainDoc* doc = MakeDoc("Gen 1:3", 2);
  doc->fFail = true;
  EXPECT_FALSE(doc->RunEntry(false));
  EXPECT_TRUE(doc->fSearchFailed);
  doc->ShowEntryError(false, false, 0);
  EXPECT_EQ(doc->fSearchType, 1);
  EXPECT_FALSE(doc->fSearchFailed);
  EXPECT_TRUE(doc->fCurrentList->fEntireModule);
  EXPECT_EQ(doc->fHits, (std::vector<int64_t>{V(1, 1, 3) + kRefBase}));
  EXPECT_TRUE(gOpenedLists.empty());

  // Not references either: the word search type comes back.
  TTestMainDoc* other = MakeDoc("logos", 2);
  other->fFail = true;
  other->RunEntry(false);
  other->ShowEntryError(false, false, 0);
  EXPECT_EQ(other->fSearchType, 2);
}

TEST_F(MainDocTest, ATaggedHebrewTextSwitchesToLiteralOncePerWindow) {
  fText->fLang = 3;
  fText->fFlags |= 1;
  SetIntSetting(kSettingHebrewSwitchToLiteral, 3, true);
  TTestMainDoc* doc = MakeDoc("shalom", 2);
  doc->fFail = true;
  doc->RunEntry(false);
  doc->ShowEntryError(false, false, 5);
  EXPECT_TRUE(doc->fLiteralOffered);
  ASSERT_EQ(doc->fSearches.size(), 2u);
  EXPECT_EQ(doc->fSearches[1].searchType, 3);

  // Back to words and failing again: no second switch in this window.
  doc->ChangeSearchType(2, false);
  doc->RunEntry(false);
  doc->ShowEntryError(false, false, 5);
  EXPECT_EQ(doc->fSearches.size(), 3u);
  EXPECT_EQ(doc->fSearchType, 2);

  // Another window offers it once more; setting 1 never switches.
  TTestMainDoc* second = MakeDoc("shalom", 2);
  second->fFail = true;
  SetIntSetting(kSettingHebrewSwitchToLiteral, 1, true);
  second->RunEntry(false);
  second->ShowEntryError(false, false, 5);
  EXPECT_EQ(second->fSearches.size(), 1u);
}

TEST_F(MainDocTest, AWordThatWasNotFoundOpensTheWordListWithItsModes) {
  struct Case {
    int32_t code;
    bool flag;
    bool opens, command = false, mode200 = false, plus = false, orMode = false;
  };
  const Case cases[] = {
      {-7, false, true, false, false, false, false},  {-59, false, true, true, false, false, false},
      {-201, false, true, false, true, false, false}, {-150, false, true, false, false, true, false},
      {-186, false, true, false, false, false, true}, {-10000, false, false},
      {-7, true, false},                              {7, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TTestMainDoc* doc = MakeDoc("alpah", 2);
    doc->fFail = true;
    doc->fFailCode = c.code;
    doc->fFailWord = "alpah";
    doc->RunEntry(false);
    gOpenedLists.clear();
    doc->ShowEntryError(c.flag, false, 9);
    ASSERT_EQ(gOpenedLists.size(), c.opens ? 1u : 0u);
    if (!c.opens) continue;
    TWordListDlg* dialog = gOpenedLists[0];
    EXPECT_EQ(dialog->fSearchWindow, doc);
    EXPECT_TRUE(dialog->fWordGiven);
    EXPECT_TRUE(dialog->fInsertIntoEntry);
    EXPECT_EQ(dialog->fCommandMode, c.command);
    EXPECT_EQ(dialog->fMode200, c.mode200);
    EXPECT_EQ(dialog->fPlusMode, c.plus);
    EXPECT_EQ(dialog->fOrMode, c.orMode);
    delete dialog;
    gOpenedLists.clear();
  }
}

TEST_F(MainDocTest, EntriesTakeTheEntryOfTheSearchWindowTheyName) {
  MakeDoc("grace", 1, "Hits");
  MakeDoc("love", 2, "Words");  // uses its module's language: not a reference list
  TTestMainDoc* doc = MakeDoc("", 1, "Me");
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"[L Hits] and peace", "grace and peace"}, {"  [l Hi]", "grace"}, {"[Lmark] love", "[Lmark] love"},
      {"[L Me] x", "[L Me] x"},                  {"[L Nobody] x", "[L Nobody] x"}, {"[L Words]", "[L Words]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string entry = c.in;
    EXPECT_TRUE(ExpandWindowReferences(doc, entry));
    EXPECT_EQ(entry, c.out);
  }
}

TEST_F(MainDocTest, WindowsThatNameEachOtherStopWithAnEntryError) {
  MakeDoc("[L C]", 1, "B");
  MakeDoc("[L B]", 1, "C");
  TTestMainDoc* doc = MakeDoc("[L B]", 1, "A");
  std::string entry = doc->EntryBytes();
  std::string name;
  EXPECT_FALSE(ExpandWindowReferences(doc, entry, &name));
  EXPECT_FALSE(name.empty());

  EXPECT_FALSE(doc->RunEntry(false));
  EXPECT_TRUE(doc->fSearchFailed);
  EXPECT_EQ(doc->fError->fListID, kSearchErrorList);
  EXPECT_EQ(doc->fError->fIndex, kWindowReferenceCycleIndex);
}

// The word list with its picked words given, as if the user chose them.
class TPickedWordList : public TWordListDlg {
 public:
  TPickedWordList(TTextViewController* window, std::string picked)
      : TWordListDlg(window, TWdPickListArgs{}, true, false), fPicked(std::move(picked)) {}
  std::string GetFieldText(int16_t item) override { return item == kPickPickedItem ? fPicked : std::string(); }
  bool IsEqualsHidden() override { return true; }
  std::string fPicked;
};

TEST_F(MainDocTest, OkPutsTheChosenWordsIntoTheEntryOfTheWindow) {
  struct Case {
    const char* picked;
    int16_t language;
    const char* entry;
  };
  const Case cases[] = {{"alpha, beta", 1, "(+alpha, +beta)"}, {"shalom, ruach", 3, ")+shalom, +ruach("}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picked);
    TTestMainDoc* doc = MakeDoc("", 2);
    TPickedWordList dialog(doc, c.picked);
    dialog.fPlusMode = true;
    dialog.listLanguage = c.language;
    EXPECT_TRUE(dialog.AcceptDialog());
    EXPECT_EQ(doc->EntryBytes(), c.entry);
  }
}

TEST_F(MainDocTest, AFailedRetryWithPlainFinalLettersShowsTheEntryAsTyped) {
  TTestMainDoc* doc = MakeDoc("logo\xA7", 2);
  doc->fError->Post(kSearchErrorList, 3, 0, 5, 0, "");
  doc->RetryWithFinalLetters(false, 2);
  EXPECT_EQ(doc->EntryBytes(), "logo\xA7");
  EXPECT_EQ(doc->fSearchType, 2);
  EXPECT_EQ(doc->fError->fIndex, 3);

  TTestMainDoc* verses = MakeDoc("Gen 1:2", 2);
  verses->RetryWithFinalLetters(false, 2);
  EXPECT_EQ(verses->fSearchType, 1);
  EXPECT_TRUE(verses->fCurrentList->fEntireModule);
}

TEST_F(MainDocTest, LinksNameTheEntryOrThePaneVerse) {
  TTestMainDoc* doc = MakeDoc("Gen 1:1-3", 1);
  ASSERT_TRUE(doc->RunEntry(false));
  int16_t kind = 0;
  bool usesEntry = false;
  std::string reference, module;
  doc->GetLinkInfo(false, kind, usesEntry, reference, module);
  EXPECT_TRUE(usesEntry);
  EXPECT_EQ(reference, "V");
  EXPECT_EQ(module, "MAIN");
  doc->fSearchType = 2;
  doc->GetLinkInfo(false, kind, usesEntry, reference, module);
  EXPECT_EQ(reference, "W");

  TProtoPane* pane = nullptr;
  doc->MakePane(kTextPane, pane);
  AppendSubModel(doc, pane);
  pane->fModule = fText.get();
  doc->fCurrentPane = pane;
  doc->GetLinkInfo(true, kind, usesEntry, reference, module);
  EXPECT_FALSE(usesEntry);
  EXPECT_EQ(module, "MAIN");
  EXPECT_EQ(reference.rfind("Gen", 0), 0u) << reference;
}

TProtoVersion* gNamedText = nullptr;
TProtoVersion* OpenNamedText(const std::string& name) {
  return gNamedText != nullptr && gNamedText->GetModuleName() == name ? gNamedText : nullptr;
}

TEST_F(MainDocTest, AWindowTakesAnotherMainTextByName) {
  TReferenceTestText other(StandardFixtureBooks(), "OTHER");
  other.fLang = 2;
  other.fLongName = "Other Text";
  gNamedText = &other;
  TPaneDocHooks saved = gPaneDocHooks;
  gPaneDocHooks.openText = &OpenNamedText;
  TTestMainDoc* doc = MakeDoc("logos", 2);
  EXPECT_FALSE(SetMainTextByName(doc, "MISSING"));
  EXPECT_EQ(doc->MainText(), fText.get());
  EXPECT_TRUE(SetMainTextByName(doc, "OTHER"));
  EXPECT_EQ(doc->MainText(), &other);
  EXPECT_EQ(doc->fEntryLanguage, 2);
  EXPECT_EQ(doc->fWindowName, "Other Text");
  EXPECT_EQ(doc->fUnitTable, other.fVsTable.get());
  gPaneDocHooks = saved;
  gNamedText = nullptr;
}

TEST(SearchSyntax, AnyOperatorCharacterCountsAndPassagesAreRecognised) {
  for (const char* s : {"a(b", "x)", "<", ">", "[", "]", "{", "}", "\"", "'", "=", "*", "+", ",", "-", ".", "?", "@"})
    EXPECT_TRUE(HasSearchSyntax(std::string("word ") + s)) << s;
  EXPECT_FALSE(HasSearchSyntax("shalom aleichem"));
  EXPECT_FALSE(HasSearchSyntax(""));

  struct Case {
    const char* entry;
    bool passage;
  };
  const Case cases[] = {{"Gen 1:1-3", true},  {"Gen 1:4f", true},    {"Gen 1:4ff", true}, {"Gen 1:4f, 9", true},
                        {"Gen 1:4", false},   {"Gen 1:4; 5", false}, {"Eph 4", false},    {"Gen 1:4fx", false},
                        {"Phil 2:5", false},  {"Gen 1:123456f", false}};
  for (const Case& c : cases) EXPECT_EQ(EntryNamesPassage(c.entry), c.passage) << c.entry;
}

TEST(FinalLetters, GreekSigmaAndHebrewFinalsBecomeTheirPlainForms) {
  std::string greek = "logo\xA7 ";
  EXPECT_TRUE(NormaliseFinalLetters(greek, 2));
  EXPECT_EQ(greek, "logos ");
  std::string hebrew = "SLWM KN";
  EXPECT_TRUE(NormaliseFinalLetters(hebrew, 3));
  EXPECT_EQ(hebrew, "SLWm kn");
  std::string english = "KM\xA7";
  EXPECT_FALSE(NormaliseFinalLetters(english, 1));
  EXPECT_EQ(english, "KM\xA7");
}

}  // namespace

namespace {

TEST_F(MainDocTest, TheApplicationAnswersTheWindowsQuestionsOnceInstalled) {
  TTestMainDoc* doc = MakeDoc("Genesis 1:1", 1);
  InstallMainDocHooks();
  ASSERT_NE(gMainDocHooks.shuttingDown, nullptr);
  EXPECT_FALSE(gMainDocHooks.shuttingDown());
  fApp.SetTerminating(true);
  EXPECT_TRUE(gMainDocHooks.shuttingDown());
  fApp.SetTerminating(false);
  // No window is in front: the window is not the front document.
  EXPECT_FALSE(gMainDocHooks.isFrontDocument(doc));
  RemoveMainDocHooks();
  EXPECT_EQ(gMainDocHooks.isFrontDocument, nullptr);
}

}  // namespace
