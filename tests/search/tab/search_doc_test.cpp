// The search tab over a small English text: a run installs its verses, hit
// words and hit count; a failed, cancelled or empty run leaves them; the
// offers and alerts after a run; sub-searches; saved ranges; the hits a pane
// marks in a verse; the start type.

#include "search/tab/search_doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../panes/core/pane_test_support.h"
#include "../../windows/lists/list_test_file.h"
#include "documents/entry/entry_doc.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/hybrid.h"
#include "framework/strings_file.h"
#include "modules/entry/module_entry.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "panes/browse/word_stat_arrays.h"
#include "panes/core/pane_text_elements.h"
#include "platform/text/search_operators.h"
#include "search/parse_unit.h"
#include "search/search_fixtures.h"
#include "search/construct_search/construct_search.h"
#include "search/construct_search/parse_gram_doc.h"
#include "search/phrases/phrase_commands.h"
#include "search/tab/search_print.h"
#include "search/tab/search_tab_ranges.h"
#include "search/tab/search_tab_windows.h"
#include "documents/dialog_kinds/range_dialog.h"
#include "search/tab/stat_info.h"
#include "foundation/text_convert.h"
#include "text/user/error_record.h"
#include "windows/search/entry_routines.h"
#include "windows/search/hit_list.h"

using namespace panetest;

namespace {

struct TShownAlert {
  int16_t list;
  int16_t index;
  int16_t buttons;
  std::string insert;
};
std::vector<TShownAlert> gShown;
int gBeeps = 0;
std::string gRangeDefinition;
std::string gRangeName = "Law";

class SearchDocTest : public PaneTest {
 protected:
  static void SetUpTestSuite() {
    SetStringsResourcesFolder(QVN_RESOURCES_DIR);
    sLocal = new TStrResource("MyLocalizable.strings");
    sInternal = new TStrResource("Internal.strings");
    SetStringsResourcesFolder("");
  }
  static void TearDownTestSuite() {
    delete sLocal;
    delete sInternal;
  }
  void SetUp() override {
    PaneTest::SetUp();
    gLocalizableStrResource = sLocal;
    gInternalStrResource = sInternal;
    LoadOperatorNames();
    gShown.clear();
    gBeeps = 0;
    gRangeDefinition.clear();
    gSearchTabHooks.showAlert = [](TSearchDoc*, int16_t list, int16_t index, int16_t buttons,
                                   const std::string& insert) { gShown.push_back({list, index, buttons, insert}); };
    gSearchTabHooks.beep = [] { ++gBeeps; };
    gSearchTabHooks.rangeDefinition = [](int16_t index, std::string& definition) {
      definition = gRangeDefinition;
      return index == 2 && !gRangeDefinition.empty();
    };
    gSearchTabHooks.rangeName = [](int16_t index, std::string& name) {
      name = gRangeName;
      return index == 2;
    };
    SetIntSetting(kSettingFieldTypeNum, 1, true);
    SetBoolSetting(kSettingDefaultFlexSearch, false, true);
    fText = OpenSpec(MakeWordsSpec(EnglishVerses()), fFolder.Path());
    ASSERT_NE(fText, nullptr);
    fText->fLongName = "King James Test";
  }
  void TearDown() override {
    fDocs.clear();
    fText.reset();
    gSearchTabHooks = TSearchTabHooks();
    gNamedRanges.clear();
    gChainMayReport = false;
    FreeOperatorNames();
    SetIntSetting(kSettingFieldTypeNum, -1, true);
    PaneTest::TearDown();
  }
  TSearchDoc* MakeTab(int32_t type = kSearchWords) {
    fDocs.push_back(std::make_unique<TSearchDoc>(fText.get(), false, false, true));
    TSearchDoc* doc = fDocs.back().get();
    doc->fSearchType = type;
    return doc;
  }
  // Runs the entry as the user's Return does.
  bool Run(TSearchDoc* doc, const std::string& entry, bool userRun = false) {
    doc->SetEntryBytes(entry, false);
    gChainMayReport = userRun;
    return doc->RunEntry(false);
  }
  // The 1-based verses of the result on display.
  static std::vector<int32_t> Verses(const TSearchDoc* doc) {
    std::vector<int32_t> out;
    if (doc->fResultList == nullptr) return out;
    for (int32_t n = 1; n <= doc->fResultList->GetCount(); ++n)
      out.push_back(static_cast<int32_t>(doc->fResultList->RefAt(n)) + 32767);
    return out;
  }

  static inline TStrResource* sLocal = nullptr;
  static inline TStrResource* sInternal = nullptr;
  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::vector<std::unique_ptr<TSearchDoc>> fDocs;
};

using V = std::vector<int32_t>;

TEST_F(SearchDocTest, ARunInstallsTheHitVersesHitWordsAndCount) {
  SetIntSetting(kSettingHebrewSyntaxDatabase, 4, true);
  TSearchDoc* doc = MakeTab();
  ASSERT_TRUE(Run(doc, "love   "));
  EXPECT_EQ(Verses(doc), (V{7, 8}));
  EXPECT_EQ(doc->fHitCountText, "3");
  EXPECT_EQ(doc->HitWordCount(), 3);
  EXPECT_EQ(doc->fSearchedModuleName, fText->GetModuleName());
  EXPECT_TRUE(doc->IsHitModule(fText.get()));
  EXPECT_EQ(GetIntSetting(kSettingHebrewSyntaxDatabase), 4) << "the run leaves the syntax database alone";
  // A result of option mode 8 (a plain verse list) shows no hits.
  doc->fResultFieldType = 8;
  EXPECT_FALSE(doc->IsHitModule(fText.get()));
}

TEST_F(SearchDocTest, TermRecordsCountTheTermsThatFoundHits) {
  TSearchDoc* doc = MakeTab();
  ASSERT_TRUE(Run(doc, "god <NOT> love"));
  ASSERT_EQ(doc->fStatInfo->TermCount(), 1) << "the excluded term gives no record";
  EXPECT_EQ(doc->fStatInfo->GetInfo(1)->fStartChar, 0);
  ASSERT_TRUE(Run(doc, "god <OR> names"));
  ASSERT_EQ(doc->fStatInfo->TermCount(), 2);
  EXPECT_LT(doc->fStatInfo->GetInfo(1)->fStartChar, doc->fStatInfo->GetInfo(2)->fStartChar) << "left first";
  EXPECT_EQ(doc->fHitCountText, std::to_string(doc->fStatInfo->TotalHitCount()));
  EXPECT_GT(doc->fStatInfo->fHitUnitCount, 0);
  // Two tabs never share a link id.
  TSearchDoc* other = MakeTab();
  EXPECT_NE(other->fStatInfo->fLinkId, doc->fStatInfo->fLinkId);
  doc->ResetHits();
  EXPECT_EQ(doc->fStatInfo->TermCount(), 0);
}

TEST_F(SearchDocTest, AFailedCancelledOrEmptyRunLeavesThePreviousResult) {
  TSearchDoc* doc = MakeTab();
  ASSERT_TRUE(Run(doc, "love"));
  struct Case {
    const char* entry;
    bool cancel;
    int16_t error;  // list 7000 index in the record, 0: none
  };
  const Case cases[] = {
      {"god <AND> names", false, 0},  // no verse has both
      {"(love", false, 3},            // unclosed parenthesis
      {"love <", false, 8},           // unclosed angle bracket
      {"god", true, 0},               // the user cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    doc->fCancelRequest = c.cancel;
    doc->fError->Reset(nullptr, 0, false);
    EXPECT_FALSE(Run(doc, c.entry));
    doc->fCancelRequest = false;
    EXPECT_EQ(Verses(doc), (V{7, 8}));
    EXPECT_EQ(doc->fHitCountText, "3");
    EXPECT_EQ(doc->HitWordCount(), 3);
    if (c.error != 0) {
      EXPECT_EQ(doc->fError->fListID, kSearchErrorList);
      EXPECT_EQ(doc->fError->fIndex, c.error);
    }
    EXPECT_EQ(doc->fCancelled, c.cancel);
  }
  EXPECT_TRUE(gShown.empty()) << "runs the user did not start raise nothing";
}

TEST_F(SearchDocTest, AnEmptyUserRunOffersFlexSearchForAPlainPhraseElseSaysNothingWasFound) {
  TSearchDoc* doc = MakeTab();
  // Two plain words that never stand together in an English text.
  EXPECT_FALSE(Run(doc, "love names", true));
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_EQ(gShown[0].list, kFlexOfferList);
  EXPECT_EQ(gShown[0].index, kFlexOfferIndex);
  EXPECT_EQ(gShown[0].insert, fText->GetModuleName());
  EXPECT_FALSE(gChainMayReport) << "the report flag is used up";
  // Button 1 runs the entry again as a flex search.
  doc->AlertResult(kFlexOfferList, kFlexOfferIndex, 0, nullptr, 1);
  EXPECT_EQ(doc->fSearchType, kSearchFlex);

  // Not a plain phrase: "nothing found" with the text's full title.
  TSearchDoc* other = MakeTab();
  gShown.clear();
  EXPECT_FALSE(Run(other, "god <AND> names", true));
  EXPECT_TRUE(gShown.empty());
  EXPECT_EQ(other->fError->fIndex, kNothingFoundIndex);
  EXPECT_EQ(other->fError->fInsert, "King James Test");
  // A run the user did not start only beeps.
  const int beeps = gBeeps;
  EXPECT_FALSE(Run(other, "love names", false));
  EXPECT_TRUE(gShown.empty());
  EXPECT_EQ(gBeeps, beeps + 1);
}

TEST_F(SearchDocTest, AFlexRunFindsTheVersesWithAllTheWordsInAnyForm) {
  TSearchDoc* doc = MakeTab(kSearchFlex);
  ASSERT_TRUE(Run(doc, "heaven earth"));
  EXPECT_EQ(Verses(doc), (V{1, 4})) << "\"heaven\" in verse 1, \"heavens\" in verse 4";
  EXPECT_EQ(doc->fHitCountText, "4");
  // The words search of the same entry asks for the phrase.
  TSearchDoc* words = MakeTab(kSearchWords);
  EXPECT_FALSE(Run(words, "heaven earth"));
}

TEST_F(SearchDocTest, SubSearchesRefuseTheTabItselfAndVerseTabs) {
  TSearchDoc* words = MakeTab();
  words->SetEntryBytes("love", false);
  TSearchDoc* verses = MakeTab(kSearchVerses);
  verses->SetEntryBytes("Gen 1:1", false);
  TSearchDoc* requester = MakeTab();
  bool failed = false;
  EXPECT_EQ(words->RunAsSubSearch(true, words, failed), nullptr);
  EXPECT_TRUE(failed);
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_EQ(gShown[0].index, kNamesItselfIndex);
  EXPECT_EQ(verses->RunAsSubSearch(true, requester, failed), nullptr);
  EXPECT_TRUE(failed);
  ASSERT_EQ(gShown.size(), 2u);
  EXPECT_EQ(gShown[1].index, kVersesTabNamedIndex);
  // A words tab hands its tree over; the requester owns it.
  std::unique_ptr<TObj> root(words->RunAsSubSearch(true, requester, failed));
  EXPECT_FALSE(failed);
  EXPECT_NE(dynamic_cast<TParseUnit*>(root.get()), nullptr);
  EXPECT_EQ(words->fSubSearchRoot, root.get());
  words->fSubSearchRoot = nullptr;
  EXPECT_EQ(words->fSearchType, kSearchWords);
}

TEST_F(SearchDocTest, ASavedRangeNarrowsTheRunAndOneThatNoLongerParsesIsOfferedForReset) {
  TSearchDoc* doc = MakeTab();
  gRangeDefinition = "Exodus 1:1-4";
  doc->SetRangeIndex(2);
  ASSERT_TRUE(Run(doc, "god"));
  EXPECT_EQ(Verses(doc), (V{7, 8}));
  int32_t count = 0;
  doc->CountRangeVerses(count);
  EXPECT_EQ(count, 4);
  EXPECT_TRUE(doc->VerseInRange(7 - 32767));
  EXPECT_FALSE(doc->VerseInRange(1 - 32767));
  EXPECT_TRUE(doc->SpanInRange(5 - 32767, 6 - 32767)) << "an overlap counts";

  gRangeDefinition = "Nowhere 9";
  EXPECT_FALSE(Run(doc, "god"));
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_EQ(gShown[0].list, kRangeAlertList);
  EXPECT_EQ(gShown[0].index, kRangeAlertIndex);
  EXPECT_EQ(gShown[0].buttons, kRangeAlertButtons);
  EXPECT_EQ(Verses(doc), (V{7, 8})) << "the failed run keeps the result";
  // Button 1 resets the range and runs again over the whole text.
  doc->AlertResult(kRangeAlertList, kRangeAlertIndex, 0, nullptr, 1);
  EXPECT_EQ(doc->fRangeChoice, 1);
  EXPECT_EQ(Verses(doc), (V{1, 3, 5, 7, 8}));
}

TEST_F(SearchDocTest, RangeIndexesAfterTheFirstAreTheUsersSavedRangesInOrder) {
  gNamedRanges = {{u"Start", u"Genesis 1:1"}, {u"Law \u2013 opening", u"Exodus 1:1-4"}};
  InstallSavedRangeHooks();
  struct Case {
    int16_t index;
    bool known;
    std::string name, definition;
  } cases[] = {{0, false, "", ""},
               {1, false, "", ""},
               {2, true, "Start", "Genesis 1:1"},
               {3, true, "Law \xD0 opening", "Exodus 1:1-4"},
               {4, false, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    std::string name = "stale", definition = "stale";
    EXPECT_EQ(gSearchTabHooks.rangeName(c.index, name), c.known);
    EXPECT_EQ(gSearchTabHooks.rangeDefinition(c.index, definition), c.known);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(definition, c.definition);
  }
  TSearchDoc* doc = MakeTab();
  doc->SetRangeIndex(3);
  ASSERT_TRUE(Run(doc, "god"));
  EXPECT_EQ(Verses(doc), (V{7, 8}));
  // A range deleted since the index was chosen fails the run and offers the reset.
  gNamedRanges.pop_back();
  EXPECT_FALSE(Run(doc, "god"));
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_EQ(gShown[0].index, kRangeAlertIndex);
}

TEST_F(SearchDocTest, APrintedSearchNamesItsRangeAndOptionModeAfterAGap) {
  EXPECT_EQ(SearchPrintOptionModeOffset(100, 40), 230) << "a short range name leaves a gap";
  EXPECT_EQ(SearchPrintOptionModeOffset(100, 130), 230);
  EXPECT_EQ(SearchPrintOptionModeOffset(100, 150), 250) << "a long one is followed directly";

  TSearchDoc* doc = MakeTab();
  doc->SetOptionMode(2);
  std::string range, option;
  ASSERT_TRUE(SearchPrintHeaderTexts(*doc, range, option));
  EXPECT_EQ(range, "(empty)") << "range index 1 prints the list's first name";
  EXPECT_EQ(option, "Ignore Accents") << "the option mode's own name";
  doc->SetRangeIndex(2);
  doc->SetOptionMode(8);
  ASSERT_TRUE(SearchPrintHeaderTexts(*doc, range, option));
  EXPECT_EQ(range, gRangeName);
  EXPECT_EQ(option, "");
  TSearchDoc* verses = MakeTab(kSearchVerses);
  EXPECT_FALSE(SearchPrintHeaderTexts(*verses, range, option)) << "a verse list prints no header text";
}

TEST_F(SearchDocTest, APaneMarksTheCharactersOfTheHitWordsOfAVerse) {
  TSearchDoc* doc = MakeTab();
  ASSERT_TRUE(Run(doc, "love"));
  // Verse 8 reads "god is love and love is of god".
  TBoldHit hits;
  doc->GetVerseHits(nullptr, 8 - 32767, nullptr, &hits, false);
  ASSERT_EQ(hits.GetCount(), 2);
  int32_t start1 = 0, end1 = 0, start2 = 0, end2 = 0;
  hits.GetHit(1, start1, end1);
  hits.GetHit(2, start2, end2);
  // The two "love"s: equal spans, nine characters apart (the display
  // list's offsets place them).
  EXPECT_GT(end1, start1);
  EXPECT_EQ(end2 - start2, end1 - start1);
  EXPECT_EQ(start2 - start1, 9);
  TBoldHit none;
  doc->GetVerseHits(nullptr, 1 - 32767, nullptr, &none, false);
  EXPECT_EQ(none.GetCount(), 0);
}

// A hit over several words gets a bar from its first word, cut at its
// verse's end; the next two verses get the words it still covers, from
// their first character. Plain hits are the marked words, never bars.
TEST_F(SearchDocTest, HitsOverSeveralWordsAreBarredIntoTheVersesAfterThem) {
  TSearchDoc* doc = MakeTab();
  ASSERT_TRUE(Run(doc, "love"));
  bool err = false;
  int32_t count = 0;
  const TLongIntArray* starts = fText->fTextList->GetTable(true, err, count);
  ASSERT_FALSE(err);
  ASSERT_GE(count, 9);
  // Verses a, b = a + 1, c = a + 2 and d = a + 3 of the text.
  constexpr int32_t a = 5, b = 6, c = 7, d = 8;
  auto firstWord = [&](int32_t verse) { return int64_t{starts->Get(verse)} + 1; };
  auto wordCount = [&](int32_t verse) { return starts->Get(verse + 1) - starts->Get(verse); };
  // The characters of words first..last of a verse, as the hit walk counts them.
  auto span = [&](int32_t verse, int32_t first, int32_t last) {
    TIntArray* ends = nullptr;
    bool readError = false;
    int32_t n = 0;
    fText->fDisplayList->ReadEntryBytes(ends, verse - 1, readError, n);
    std::unique_ptr<TIntArray> owned(ends);
    EXPECT_FALSE(readError);
    return std::pair<int32_t, int32_t>{first < 2 ? 0 : ends->Get(first - 1) - 1, ends->Get(last) - 1};
  };
  auto word = [](int32_t syntaxLength) {
    TWdStatInfo w;
    w.Word = 1;
    w.nullHitChar = 32;
    w.syntaxLength = syntaxLength;
    return w;
  };
  const int32_t wordsA = wordCount(a), wordsB = wordCount(b);
  ASSERT_GE(wordsA, 3);
  ASSERT_GE(wordsB, 4);
  THitList& list = *doc->fHitList;
  list.Reset(list.fModule, list.fDirectory);
  list.AddHitWord(word(0), firstWord(a));                   // a plain hit
  list.AddHitWord(word(4), firstWord(a) + wordsA - 2);      // two words in verse a, two in verse b
  list.AddHitWord(word(wordsB + 3), firstWord(a) + wordsA - 1);  // its last word and all of verse b, two in c
  list.AddHitWord(word(2), firstWord(b) + 2);               // words 3 and 4 of verse b

  using Spans = std::vector<std::pair<int32_t, int32_t>>;
  auto barsOf = [&](int32_t verse) {
    TBoldHit bars;
    doc->GetVerseBars(nullptr, verse - 32767, &bars);
    Spans out;
    for (int32_t n = 1; n <= bars.GetCount(); ++n) {
      int32_t s = 0, e = 0;
      bars.GetHit(n, s, e);
      out.emplace_back(s, e);
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(barsOf(a), (Spans{span(a, wordsA - 1, wordsA), span(a, wordsA, wordsA)}));
  Spans inB = {span(b, 1, 2), span(b, 1, wordsB), span(b, 3, 4)};
  std::sort(inB.begin(), inB.end());
  EXPECT_EQ(barsOf(b), inB);
  EXPECT_EQ(barsOf(c), (Spans{span(c, 1, 2)})) << "run in from two verses back";
  EXPECT_EQ(barsOf(d), Spans{}) << "three verses back is too far";

  // The walk of plain hits leaves the longer ones to the bars.
  TBoldHit marked;
  doc->GetVerseHits(nullptr, b - 32767, nullptr, &marked, false);
  EXPECT_EQ(marked.GetCount(), 0);
}

// Hits that carry a marker give it at the character before their word; the
// others give none.
TEST_F(SearchDocTest, MarkersStandBeforeTheWordsOfTheHitsThatCarryThem) {
  TSearchDoc* doc = MakeTab();
  ASSERT_TRUE(Run(doc, "love"));
  bool err = false;
  int32_t count = 0;
  const TLongIntArray* starts = fText->fTextList->GetTable(true, err, count);
  ASSERT_FALSE(err);
  constexpr int32_t verse = 8;
  const int64_t first = int64_t{starts->Get(verse)} + 1;
  TIntArray* ends = nullptr;
  int32_t n = 0;
  fText->fDisplayList->ReadEntryBytes(ends, verse - 1, err, n);
  std::unique_ptr<TIntArray> owned(ends);
  ASSERT_FALSE(err);
  ASSERT_GE(ends->Count(), 3);
  auto word = [](uint8_t marker) {
    TWdStatInfo w;
    w.Word = 1;
    w.nullHitChar = marker;
    return w;
  };
  THitList& list = *doc->fHitList;
  list.Reset(list.fModule, list.fDirectory);
  list.AddHitWord(word('0'), first);      // the verse's first word
  list.AddHitWord(word(32), first + 1);   // a plain hit
  list.AddHitWord(word('A'), first + 2);  // the third word
  list.AddHitWord(word('B'), first - 1);  // the verse before
  std::vector<TVerseMarker> markers;
  doc->GetVerseMarkers(nullptr, verse - 32767, markers);
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].position, 0);
  EXPECT_EQ(markers[0].marker, '0');
  EXPECT_EQ(markers[1].position, ends->Get(2) - 1) << "the blank before the third word";
  EXPECT_EQ(markers[1].marker, 'A');
  // A result of option mode 8 marks nothing: the panes ask for no hits.
  doc->fResultFieldType = 8;
  EXPECT_FALSE(doc->ShowsHitsInPane(nullptr));
}

// Installing a result, and applying the list again (a new context), builds
// the text panes' rows again so they mark the hits now on display; the
// panes beside the text keep theirs.
TEST_F(SearchDocTest, InstallingAResultRebuildsTheTextPanes) {
  class TCountingPane : public TTestPane {
   public:
    using TTestPane::TTestPane;
    void RebuildContents() override { ++fRebuilds; }
    int fRebuilds = 0;
  };
  TSearchDoc* doc = MakeTab();
  auto* text = new TCountingPane(doc, kTextPane);
  auto* beside = new TCountingPane(doc, kHorizToolPane);
  AppendSubModel(doc, text);
  AppendSubModel(doc, beside);
  ASSERT_TRUE(Run(doc, "love"));
  EXPECT_GE(text->fRebuilds, 1);
  EXPECT_EQ(beside->fRebuilds, 0);
  const int installed = text->fRebuilds;
  doc->ApplyRefList(doc->fCurrentList.get(), true);
  EXPECT_EQ(text->fRebuilds, installed + 1);
  doc->ApplyRefList(doc->fCurrentList.get(), false);
  EXPECT_EQ(text->fRebuilds, installed + 1) << "without the redisplay flag the panes stay";
  EXPECT_EQ(beside->fRebuilds, 0);
}

TEST_F(SearchDocTest, AnUnusableTextIsReportedAndTheRunFails) {
  TProtoModule* standIn = GetErrorModule(1, "GONE");
  auto* text = dynamic_cast<TVersion*>(standIn);
  ASSERT_NE(text, nullptr);
  auto doc = std::make_unique<TSearchDoc>(text, false, false, true);
  doc->fSearchType = kSearchWords;
  EXPECT_FALSE(doc->RunSearch(true, "love", nullptr)) << "no success without a search";
  EXPECT_EQ(doc->fError->fIndex, kModuleReadErrorIndex);
  EXPECT_EQ(doc->fLastFailure, ESearchFailure::kReadError);
}

// Other tabs by window name: "A" and "B" are the tabs the finder knows.
TSearchDoc* gTabA = nullptr;
TSearchDoc* gTabB = nullptr;

class SearchTabWindowsTest : public SearchDocTest {
 protected:
  void SetUp() override {
    SearchDocTest::SetUp();
    InstallSearchTabWindowHooks();
    gFindDocumentByName = [](const std::u16string& name, const TDocument*, bool) -> TDocument* {
      if (name == MacRomanToUStr("A")) return gTabA;
      if (name == MacRomanToUStr("B")) return gTabB;
      return nullptr;
    };
    gTabA = MakeTab();
    gTabB = MakeTab();
  }
  void TearDown() override {
    RemoveSearchTabWindowHooks();
    gFindDocumentByName = nullptr;
    gTabA = gTabB = nullptr;
    SearchDocTest::TearDown();
  }
};

TEST_F(SearchTabWindowsTest, TheWindowWordsCommandRunsTheNamedTabAndTakesItsFoundWords) {
  gTabA->SetEntryBytes("love", false);
  gTabA->MarkEntryModified();
  ASSERT_TRUE(Run(gTabB, "[WORDS A]"));
  EXPECT_EQ(Verses(gTabA), (V{7, 8})) << "the named tab ran its changed entry first";
  EXPECT_EQ(Verses(gTabB), (V{7, 8}));
  EXPECT_EQ(gTabA->fNestedRuns, 0);

  TPhraseWindow* window = PhraseWindowOf(gTabA);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window, PhraseWindowOf(gTabA)) << "one view per tab";
  EXPECT_TRUE(window->IsDocument(&gTabA->EngineDoc()));
  EXPECT_FALSE(window->IsDocument(&gTabB->EngineDoc()));
  EXPECT_EQ(window->ResultVerses().size(), 2u);
  int32_t love = 0;
  ASSERT_TRUE(fText->WordListOfKind(0)->FindExactWord("love", love));
  const std::vector<int32_t> found = window->FoundWords(kPhraseWordForms);
  EXPECT_FALSE(found.empty());
  for (int32_t word : found) EXPECT_EQ(word, love);

  struct Case {
    const char* entry;
    int16_t error;
  } cases[] = {{"[WORDS Nobody]", 74}, {"[WORDS B]", 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_FALSE(Run(gTabB, c.entry));
    EXPECT_EQ(gTabB->fError->fIndex, c.error);
  }
}

TEST_F(SearchTabWindowsTest, TabsNamingEachOtherStopInsteadOfRunningForever) {
  gTabA->SetEntryBytes("[WORDS B]", false);
  gTabA->MarkEntryModified();
  gTabB->SetEntryBytes("[WORDS A]", false);
  gTabB->MarkEntryModified();
  EXPECT_FALSE(gTabA->RunEntry(false));
  EXPECT_EQ(gTabA->fNestedRuns, 0);
  EXPECT_EQ(gTabB->fNestedRuns, 0);
}

TEST_F(SearchTabWindowsTest, AConstructRunFromATabGetsItsTextRunAndOptionMode) {
  gTabA->SetOptionMode(1);
  TConstructTarget target;
  ASSERT_NE(gConstructTargetHook, nullptr);
  ASSERT_TRUE(gConstructTargetHook(gTabA, target));
  EXPECT_EQ(target.fDoc, &gTabA->EngineDoc());
  EXPECT_EQ(target.fText, fText.get());
  EXPECT_EQ(target.fRun, nullptr) << "no run under way";
  EXPECT_EQ(target.fSearchType, kSearchWords);
  EXPECT_EQ(target.fOptionMode, 1);
  EXPECT_EQ(target.fTextName, fText->GetModuleName());
  EXPECT_FALSE(gConstructTargetHook(nullptr, target));
  gConstructOptionModeHook(gTabA, 2);
  EXPECT_EQ(gTabA->fFieldType, 2) << "an inner construct widens the tab's option mode";
}

TEST_F(SearchDocTest, AnEntryOverTheLengthLimitIsRefusedBeforeParsing) {
  TSearchDoc* doc = MakeTab();
  EXPECT_FALSE(doc->RunSearch(true, std::string(40000, 'a'), nullptr));
  EXPECT_EQ(doc->fError->fIndex, kEntryTooLongIndex);
}

TEST_F(SearchDocTest, ASavedTabComesBackWithItsTypeOptionsRangeAndName) {
  for (bool big : {false, true}) {
    SCOPED_TRACE(big);
    TSearchDoc* doc = MakeTab(kSearchFlex);
    doc->SetEntryBytes("love", false);
    doc->SetFieldType(2);
    doc->fContext = 3;
    doc->fThirdOption = 2;
    doc->fRangeChoice = 2;
    doc->fNamedAutomatically = false;
    TListTestFile file(big);
    bool error = false;
    doc->WriteEntryState(file.fFile, error);
    doc->WriteDocState(file.fFile, error);
    doc->WritePaneInfo(file.fFile, error);
    ASSERT_FALSE(error);
    file.Rewind();
    TSearchDoc* back = MakeTab(kSearchWords);
    EXPECT_TRUE(back->ReadDocState(file.fFile, "saved", error));
    EXPECT_FALSE(error);
    EXPECT_EQ(back->EntryBytes(), "love");
    EXPECT_EQ(back->fSearchType, kSearchFlex);
    EXPECT_EQ(back->fFieldType, 2);
    EXPECT_EQ(back->fContext, 3);
    EXPECT_EQ(back->fThirdOption, 2);
    EXPECT_EQ(back->fRangeChoice, 2);
    EXPECT_FALSE(back->fNamedAutomatically);
  }
  // A range name no saved range has any more gives the whole text.
  TSearchDoc* doc = MakeTab();
  doc->fRangeChoice = 2;
  TListTestFile file(false);
  bool error = false;
  doc->WriteEntryState(file.fFile, error);
  doc->WriteDocState(file.fFile, error);
  doc->WritePaneInfo(file.fFile, error);
  file.Rewind();
  gRangeName = "Prophets";
  TSearchDoc* back = MakeTab();
  EXPECT_TRUE(back->ReadDocState(file.fFile, "saved", error));
  EXPECT_EQ(back->fRangeChoice, 1);
  gRangeName = "Law";
}

TEST_F(SearchDocTest, ConditionRowsSetTheRangeOptionModeAndThirdOption) {
  TSearchDoc* doc = MakeTab();
  EXPECT_EQ(doc->fConditionCount, 0);
  doc->AddOrRemoveCondition(0, true, true, true);
  doc->AddOrRemoveCondition(0, true, true, true);
  EXPECT_EQ(doc->fConditionCount, 2);
  doc->SetConditionChoice(2, 6);  // the option-mode row: book scope
  EXPECT_EQ(doc->fFieldType, 6);
  EXPECT_EQ(doc->fUnitKind, 2);
  doc->AddOrRemoveCondition(2, false, true, true);
  EXPECT_EQ(doc->fFieldType, 1) << "without its row the mode is 1 again";
  EXPECT_EQ(doc->fConditionCount, 1);
}

TEST(SearchTabArrows, HitArrowsShowWithContext8AndAHitToGoTo) {
  EXPECT_TRUE(TSearchDoc::ShowsHitArrows(8, kSearchWords, 1));
  EXPECT_FALSE(TSearchDoc::ShowsHitArrows(8, kSearchVerses, 1));
  EXPECT_TRUE(TSearchDoc::ShowsHitArrows(8, kSearchVerses, 2));
  EXPECT_FALSE(TSearchDoc::ShowsHitArrows(8, kSearchFlex, 0));
  EXPECT_FALSE(TSearchDoc::ShowsHitArrows(3, kSearchWords, 5));
}

TEST_F(SearchDocTest, TheStartTypeFollowsTheSettingsAndTheText) {
  struct Case {
    int64_t fieldType;
    bool flexDefault;
    bool verses;
    int16_t language;
    int32_t want;
  };
  const Case cases[] = {
      {1, false, false, 1, kSearchWords}, {-1, false, false, 1, kSearchVerses}, {1, false, true, 1, kSearchVerses},
      {1, true, false, 1, kSearchFlex},   {1, true, false, 3, kSearchFlex},    {1, true, false, 2, kSearchWords},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fieldType << " " << c.flexDefault << " " << c.language);
    SetIntSetting(kSettingFieldTypeNum, c.fieldType, true);
    SetBoolSetting(kSettingDefaultFlexSearch, c.flexDefault, true);
    fText->fLang = c.language;
    EXPECT_EQ(TSearchDoc::InitialSearchType(fText.get(), c.verses), c.want);
  }
  fText->fLang = 1;
}

}  // namespace
