// The search tab over a small English text: a run installs its verses, hit
// words and hit count; a failed, cancelled or empty run leaves them; the
// offers and alerts after a run; sub-searches; saved ranges; the hits a pane
// marks in a verse; the start type.

#include "search/tab/condition_row_services.h"
#include "search/tab/search_doc.h"

#include <gtest/gtest.h>

#include <cctype>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "search_tab_fixture.h"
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
#include "app/menus/display_menus.h"
#include "panes/core/pane_menu_facts.h"
#include "panes/core/pane_text_elements.h"
#include "panes/textwindow/pane_doc.h"
#include "platform/data/dictionary.h"
#include "platform/text/search_operators.h"
#include "search/parse_unit.h"
#include "search/search_fixtures.h"
#include "search/construct/gram_connectors.h"
#include "search/construct_search/construct_search.h"
#include "search/construct_search/parse_gram_doc.h"
#include "search/phrases/phrase_commands.h"
#include "framework/modules/module_icons.h"
#include "search/tab/search_print.h"
#include "app/commands/selection_search.h"
#include "search/tab/pane_selection_search.h"
#include "text/user/text_chars.h"
#include "search/tab/search_tab_items.h"
#include "search/tab/toc_popover_doc.h"
#include "panes/document/pane_commands.h"
#include "text/user/text_group.h"
#include "settings/records/display_rec.h"
#include "foundation/string_arrays.h"
#include "search/tab/search_tab_ranges.h"
#include "search/tab/search_tab_windows.h"
#include "documents/dialog_kinds/range_dialog.h"
#include "search/tab/stat_info.h"
#include "foundation/text_convert.h"
#include "text/user/error_record.h"
#include "windows/search/entry_routines.h"
#include "windows/search/hit_list.h"
#include "support/gram_test_doc.h"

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

class SearchDocTest : public SearchTabTest {
 protected:
  void SetUp() override {
    SearchTabTest::SetUp();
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
    SearchTabTest::TearDown();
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

  TTempPathOverride fSettings;
  TTempFolder fFolder;
  std::unique_ptr<TVersion> fText;
  std::vector<std::unique_ptr<TSearchDoc>> fDocs;
};

TEST_F(SearchDocTest, ARunInstallsTheHitVersesHitWordsAndCount) {
  // The setting is process-wide: later tests get the one found here back.
  const int64_t keptSyntax = GetIntSetting(kSettingHebrewSyntaxDatabase);
  struct Restore {
    int64_t value;
    ~Restore() { SetIntSetting(kSettingHebrewSyntaxDatabase, value, true); }
  } restore{keptSyntax};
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

TEST_F(SearchDocTest, AUsersCancelSaysNothingAndAUsersFailedRunShowsItsError) {
  TSearchDoc* doc = MakeTab();
  gEntryDocHooks.showAlert = [](int16_t list, int16_t index, int16_t, const std::string& insert) {
    gShown.push_back({list, index, 0, insert});
  };
  // A plain phrase that would otherwise bring the flex offer.
  doc->fCancelRequest = true;
  EXPECT_FALSE(Run(doc, "love", true));
  doc->fCancelRequest = false;
  EXPECT_TRUE(gShown.empty()) << "a cancel is no empty result";
  EXPECT_EQ(gBeeps, 0);
  // The words behind the index are gone: the module's error, not the offer.
  fText->fTextList.reset();
  EXPECT_FALSE(Run(doc, "love", true));
  gEntryDocHooks.showAlert = nullptr;
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_EQ(gShown[0].list, kSearchErrorList);
  EXPECT_EQ(gShown[0].index, kModuleReadErrorIndex);
  EXPECT_EQ(gShown[0].insert, fText->GetModuleName());
}

TEST_F(SearchDocTest, TheUsersReturnOnATabReportsAnEmptyRun) {
  // Through the whole Return path: a search tab is no quiet document.
  TSearchDoc* doc = MakeTab();
  EXPECT_FALSE(doc->fQuiet);
  doc->SetEntryBytes("love names", false);
  bool ok = false;
  doc->DoOKButton(false, true, ok);
  ASSERT_EQ(gShown.size(), 1u) << "the empty run was only beeped";
  EXPECT_EQ(gShown[0].list, kFlexOfferList);
  EXPECT_EQ(gShown[0].index, kFlexOfferIndex);
}

TEST_F(SearchDocTest, AWordTypedIntoAVerseTabIsOfferedAsAWordsSearch) {
  struct Case {
    const char* what;
    const char* entry;
    int16_t button;
    int32_t wantType;
    std::vector<int32_t> wantVerses;
    int16_t wantStatement;  // 0: no alert after the answer
  };
  const Case cases[] = {
      {"yes: the words are searched", "love", 1, kSearchWords, {7, 8}, 0},
      {"no: the reference's error as a statement", "love", 2, kSearchVerses, {}, kNoBookStatedIndex},
      {"yes, but no verse has the word either", "names love", 1, kSearchVerses, {}, kNoBookStatedIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSearchDoc* doc = MakeTab(kSearchVerses);
    gShown.clear();
    doc->SetEntryBytes(c.entry, false);
    bool ok = false;
    doc->DoOKButton(false, true, ok);
    ASSERT_EQ(gShown.size(), 1u) << "a word in a verse tab said nothing";
    EXPECT_EQ(gShown[0].list, kWordsInsteadList);
    // A lone word names no book at all.
    EXPECT_EQ(gShown[0].index, kNoBookIndex);
    EXPECT_EQ(gShown[0].buttons, kFlexOfferButtons);
    // The insert names the word as the references saw it (capitalised).
    std::string insert = gShown[0].insert;
    for (char& ch : insert) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(insert.rfind(std::string(c.entry).substr(0, 4), 0), 0u) << gShown[0].insert;
    EXPECT_EQ(doc->fSearchType, kSearchVerses) << "nothing changes before the answer";

    int16_t statement = 0;
    gEntryDocHooks.showAlert = [](int16_t list, int16_t index, int16_t, const std::string&) {
      gShown.push_back({list, index, 0, std::string()});
    };
    gShown.clear();
    doc->AlertResult(kWordsInsteadList, kNoBookIndex, 0, nullptr, c.button);
    gEntryDocHooks.showAlert = nullptr;
    for (const TShownAlert& shown : gShown)
      if (shown.list == kWordsInsteadList) statement = shown.index;
    EXPECT_EQ(statement, c.wantStatement);
    EXPECT_EQ(doc->fSearchType, c.wantType);
    if (!c.wantVerses.empty()) {
      EXPECT_EQ(Verses(doc), c.wantVerses);
      EXPECT_FALSE(doc->IsEntryModified());
    }
  }
  // A run the user did not start only beeps.
  TSearchDoc* doc = MakeTab(kSearchVerses);
  gShown.clear();
  const int beeps = gBeeps;
  EXPECT_FALSE(Run(doc, "love", false));
  EXPECT_TRUE(gShown.empty());
  EXPECT_EQ(gBeeps, beeps + 1);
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
  SetOptionModeShown(doc, 2);
  std::string range, option;
  ASSERT_TRUE(SearchPrintHeaderTexts(*doc, range, option));
  EXPECT_EQ(range, "(empty)") << "range index 1 prints the list's first name";
  EXPECT_EQ(option, "Ignore Accents") << "the option mode's own name";
  doc->SetRangeIndex(2);
  SetOptionModeShown(doc, 8);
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
  // A pane that does not show the verses before a unit bars no hit of theirs there.
  auto unitBarsOf = [&](int32_t verse, int32_t shownBefore) {
    TBoldHit bars;
    doc->GetUnitBars(nullptr, verse - 32767, shownBefore, &bars);
    return bars.GetCount();
  };
  EXPECT_EQ(unitBarsOf(b, 0), 1) << "only the hit that starts in verse b";
  EXPECT_EQ(unitBarsOf(c, 1), 0) << "the hit from verse a, with verse a not shown";
  EXPECT_EQ(unitBarsOf(c, 2), 1);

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
TDocument* gOtherNamed = nullptr;

class SearchTabWindowsTest : public SearchDocTest {
 protected:
  void SetUp() override {
    SearchDocTest::SetUp();
    InstallSearchTabWindowHooks();
    gFindDocumentByName = [](const std::u16string& name, const TDocument*, bool) -> TDocument* {
      if (name == MacRomanToUStr("A")) return gTabA;
      if (name == MacRomanToUStr("B")) return gTabB;
      if (name == MacRomanToUStr("Other")) return gOtherNamed;
      return nullptr;
    };
    gTabA = MakeTab();
    gTabB = MakeTab();
  }
  void TearDown() override {
    RemoveSearchTabWindowHooks();
    gFindDocumentByName = nullptr;
    gTabA = gTabB = nullptr;
    gOtherNamed = nullptr;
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
  SetOptionModeShown(gTabA, 1);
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

TEST_F(SearchTabWindowsTest, TheSearchCommandTakesTheNamedTabsTreeAndRefusesItselfAndVerseTabs) {
  gTabA->SetEntryBytes("love", false);
  ASSERT_TRUE(Run(gTabB, "[SEARCH A]"));
  EXPECT_EQ(Verses(gTabB), (V{7, 8}));

  // Naming itself, or a tab that holds a list of verses, is refused by the named tab.
  TSearchDoc* verses = MakeTab(kSearchVerses);
  verses->SetEntryBytes("Gen 1:1", false);
  gOtherNamed = verses;
  struct Case {
    const char* entry;
    int16_t alert;
  } cases[] = {{"[SEARCH B]", kNamesItselfIndex}, {"[SEARCH Other]", kVersesTabNamedIndex}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    gShown.clear();
    EXPECT_FALSE(Run(gTabB, c.entry));
    ASSERT_EQ(gShown.size(), 1u);
    EXPECT_EQ(gShown[0].index, c.alert);
    EXPECT_EQ(Verses(gTabB), (V{7, 8})) << "the previous result stays";
  }
}

TEST_F(SearchTabWindowsTest, VerseAndReferenceListsAreFoundByNameForTheCommands) {
  ASSERT_TRUE(Run(gTabA, "love"));
  for (const int16_t kind : {kEntryVerseList, kEntryReference}) {
    SCOPED_TRACE(kind);
    TPaneDoc list(nullptr, kind, fText.get());
    list.fCurrentList->Assign(*gTabA->fResultList);
    gOtherNamed = &list;
    TPhraseWindow* window = FindPhraseWindow(&gTabB->EngineDoc(), "Other");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsSearchTab());
    EXPECT_TRUE(window->IsSearchWindow());
    EXPECT_EQ(window->Text(), fText.get());
    EXPECT_EQ(window->ResultVerses().size(), 2u);
    // A list stands for its verses in a search.
    ASSERT_TRUE(Run(gTabB, "[SEARCH Other]"));
    EXPECT_EQ(Verses(gTabB), (V{7, 8}));
    // It has no found words to give.
    EXPECT_FALSE(Run(gTabB, "[WORDS Other]"));
    EXPECT_EQ(gTabB->fError->fIndex, 133);
    gOtherNamed = nullptr;
  }
  TPaneDoc browser(nullptr, kEntryTextBrowser, fText.get());
  gOtherNamed = &browser;
  EXPECT_EQ(FindPhraseWindow(&gTabB->EngineDoc(), "Other"), nullptr) << "other windows are no search windows";
}

TEST_F(SearchTabWindowsTest, AConstructTargetCarriesTheTextsTaggingSyntaxKindAndFlexFlag) {
  TConstructTarget target;
  ASSERT_TRUE(gConstructTargetHook(gTabA, target));
  EXPECT_FALSE(target.fSecondTagging);
  EXPECT_EQ(target.fTextSyntaxKind, 0);
  EXPECT_TRUE(target.fType3Flag) << "an untagged English text takes flex searches";
  fText->fTagged = true;
  fText->fHasPart6 = true;
  ASSERT_TRUE(gConstructTargetHook(gTabA, target));
  EXPECT_TRUE(target.fSecondTagging);
  EXPECT_FALSE(target.fType3Flag);
  fText->fTagged = false;
  fText->fHasPart6 = false;
}

TEST_F(SearchDocTest, AnEntryOverTheLengthLimitIsRefusedBeforeParsing) {
  TSearchDoc* doc = MakeTab();
  EXPECT_FALSE(doc->RunSearch(true, std::string(40000, 'a'), nullptr));
  EXPECT_EQ(doc->fError->fIndex, kEntryTooLongIndex);
  // Typed under the limit, the flex search's joining operators carry it over.
  TSearchDoc* flex = MakeTab(kSearchFlex);
  std::string words;
  while (words.size() < 30000) words += "god ";
  EXPECT_FALSE(flex->RunSearch(true, words, nullptr));
  EXPECT_EQ(flex->fError->fIndex, kEntryTooLongIndex);
  EXPECT_EQ(flex->fResultList, nullptr);
}

// A construct window "Construct 1": "and" then "god" at most four words apart.
TParseGramDoc* gConstructWindow = nullptr;

TEST_F(SearchTabWindowsTest, ATabWhoseEntryNamesAConstructWindowSearchesItsLinkedWords) {
  gramtest::TGramHooksScope hooks;
  TParseGramDoc construct(kGramSimple, nullptr, nullptr, false, false, true);
  construct.SetName(MacRomanToUStr("Construct 1"));
  gramtest::AddPlain(&construct, 1, kWordGramFirst, nullptr, true)->SetText("and");
  gramtest::AddPlain(&construct, 2, kWordGramFirst, nullptr, true)->SetText("god");
  auto* within = new TWithinGram(&construct, Point{0, 0}, 1, 2, nullptr, true, true);
  within->SetText("4");
  construct.fConnectors->AppendItem(within);
  gConstructWindow = &construct;
  gFindDocumentByName = [](const std::u16string& name, const TDocument*, bool) -> TDocument* {
    return name == MacRomanToUStr("Construct 1") ? gConstructWindow : nullptr;
  };
  // "and god" in verse 3, four words apart in verse 8, five in verse 5.
  ASSERT_TRUE(Run(gTabA, "[SEARCH Construct 1]"));
  EXPECT_EQ(Verses(gTabA), (V{3, 8}));
  // Read both ways within three: "and god" of verse 3 and "god is love and" of verse 8.
  construct.fBothDirections = true;
  within->SetText("3");
  ASSERT_TRUE(Run(gTabA, "[SEARCH Construct 1]"));
  EXPECT_EQ(Verses(gTabA), (V{3, 8}));
  within->SetText("5");
  ASSERT_TRUE(Run(gTabA, "[SEARCH Construct 1]"));
  EXPECT_EQ(Verses(gTabA), (V{1, 3, 5, 8}));
  // A distance no three words can keep fails the tab's run.
  gramtest::AddPlain(&construct, 3, kWordGramFirst, nullptr, true)->SetText("the");
  within->fLastColumn = 3;
  within->SetText("1");
  EXPECT_FALSE(Run(gTabA, "[SEARCH Construct 1]"));
  gConstructWindow = nullptr;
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

namespace {

// Sentence 1 spans verses 1-2, sentence 2 verse 3, sentence 3 verses 4-6, sentence 4 verses 7-9.
TEST_F(SearchDocTest, HitVersesBecomeTheSentencesHoldingThem) {
  auto rel = [](int32_t n) { return static_cast<int16_t>(n - 32767); };
  // A word stream held in memory, as a user Bible's is.
  auto inMemory = [this](const TTextListMemory& memory) {
    return std::make_unique<TTextList>(fText.get(), static_cast<int32_t>(memory.codes.size()),
                                       static_cast<int32_t>(memory.verseStarts.size()),
                                       static_cast<int32_t>(memory.sentenceStarts.size()),
                                       [memory](TTextListMemory& into) {
                                         into = memory;
                                         return true;
                                       });
  };
  const auto held = inMemory({std::vector<int32_t>(18, 1), {0, 2, 4, 6, 8, 10, 12, 14, 16}, {0, 4, 6, 12},
                              {{rel(1), rel(2)}, {rel(3), rel(3)}, {rel(4), rel(6)}, {rel(7), rel(9)}}});
  TTextList& list = *held;
  TRefList verses(fText.get()), units(fText.get());
  verses.SetItems({rel(2), rel(3), rel(5), rel(6), rel(9)});
  ASSERT_TRUE(VersesToSentenceUnits(list, verses, units));
  std::vector<int64_t> got;
  for (int32_t n = 1; n <= units.GetCount(); ++n) got.push_back(units.RefAt(n) + 32767);
  EXPECT_EQ(got, (std::vector<int64_t>{1, 2, 3, 4}));

  // Back in the panes the sentences show every verse they span.
  ASSERT_TRUE(list.SentencesToVerses(units));
  EXPECT_EQ(units.GetCount(), 9);

  // A text without sentences cannot give them: the run fails rather than show verses as sentences.
  const auto plainHeld = inMemory({std::vector<int32_t>(4, 1), {0, 2}, {}, {}});
  TTextList& plain = *plainHeld;
  TRefList none(fText.get());
  verses.SetItems({rel(1)});
  EXPECT_FALSE(VersesToSentenceUnits(plain, verses, none));
}

}  // namespace

namespace {

std::vector<int16_t> gRangeDialogsAsked;

TEST_F(SearchDocTest, TheSearchTypePopupListsFlexFirstForFlexTextsAndMapsBothWays) {
  // English untagged text: flex, words, verses, pericopes.
  const struct {
    int16_t entry;
    int32_t type;
  } flex[] = {{1, kSearchFlex}, {2, kSearchWords}, {3, kSearchVerses}, {4, kSearchPericopes}};
  for (const auto& c : flex) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(PopupEntryToSearchType(fText.get(), c.entry), c.type);
    EXPECT_EQ(SearchTypeToPopupEntry(fText.get(), c.type), c.entry);
  }
  EXPECT_EQ(FillSearchTypeNames(fText.get()), (std::vector<std::string>{"Flex Search", "Words", "Verses"}));
  // A Greek text has no flex search: words, verses, pericopes, and nothing checked for flex.
  fText->fLang = 2;
  EXPECT_EQ(PopupEntryToSearchType(fText.get(), 1), kSearchWords);
  EXPECT_EQ(PopupEntryToSearchType(fText.get(), 3), kSearchPericopes);
  EXPECT_EQ(SearchTypeToPopupEntry(fText.get(), kSearchFlex), 0);
  EXPECT_EQ(SearchTypeToPopupEntry(fText.get(), kSearchVerses), 2);
  EXPECT_EQ(FillSearchTypeNames(fText.get()), (std::vector<std::string>{"Words", "Verses"}));
  fText->fLang = 1;

  TSearchDoc* doc = MakeTab();
  HandleSearchTabItem(*doc, kSearchTypePopupItem, 3);
  EXPECT_EQ(doc->fSearchType, kSearchVerses);
}

TEST_F(SearchDocTest, TheContentsButtonOpensTheTabsTableOfContents) {
  static TSearchDoc* opened = nullptr;
  const TOpenTocPopoverHook saved = gOpenTocPopoverHook;
  gOpenTocPopoverHook = [](TSearchDoc* doc) { opened = doc; };
  TSearchDoc* doc = MakeTab();
  HandleSearchTabItem(*doc, kTocButtonItem, 0);
  EXPECT_EQ(opened, doc);
  gOpenTocPopoverHook = saved;
}

TEST_F(SearchDocTest, RangesByNameAndPastTheSavedOnesTheRangeDialog) {
  gRangeDialogsAsked.clear();
  gOpenRangeDialogHook = [](TSearchDoc*, int16_t range) { gRangeDialogsAsked.push_back(range); };
  TSearchDoc* doc = MakeTab();
  gRangeDefinition = "Exodus 1:1-4";
  const struct {
    const char* name;
    int16_t want;
  } names[] = {{"Law", 2}, {"law", 2}, {"Prophets", 1}, {"", 1}};
  for (const auto& c : names) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RangeIndexOfName(c.name), c.want);
  }
  SetRangeByName(*doc, "LAW");
  EXPECT_EQ(GetRangeIndex(*doc), 2);
  std::string name;
  EXPECT_TRUE(GetRangeName(*doc, name));
  EXPECT_EQ(name, "Law");
  ASSERT_EQ(doc->fRows.Count(), 1) << "a range row shows the range";
  EXPECT_EQ(doc->fRows.Row(1).kind, kRangeRow);
  SetRangeByName(*doc, "Prophets");
  EXPECT_EQ(GetRangeIndex(*doc), 1) << "an unknown name is the whole text";

  // The entry after the saved ranges asks for the dialog; the row keeps its range, the entry stays unmodified.
  doc->SetRangeIndex(2);
  doc->SetEntryModifiedMark(false);
  HandleSearchTabItem(*doc, kRowChoiceItem + 1, 3);
  EXPECT_EQ(GetRangeIndex(*doc), 2);
  EXPECT_EQ(doc->fRows.Row(1).choice, 2);
  EXPECT_FALSE(doc->IsEntryModified());
  doc->SetRangeIndex(7);
  EXPECT_EQ(gRangeDialogsAsked, (std::vector<int16_t>{2, 1}));
  EXPECT_EQ(gRangeDialogTab, doc);

  // A range saved in the dialog becomes the range of the tab that opened it.
  doc->SetRangeIndex(1);
  SearchRangesChanged(2);
  EXPECT_EQ(GetRangeIndex(*doc), 2);
  EXPECT_TRUE(doc->IsEntryModified());
  // Choosing a saved range in the row is a change of the entry.
  doc->SetEntryModifiedMark(false);
  HandleSearchTabItem(*doc, kRowChoiceItem + 1, 1);
  EXPECT_EQ(GetRangeIndex(*doc), 1);
  EXPECT_TRUE(doc->IsEntryModified());

  SetThirdOptionValue(*doc, 2);
  EXPECT_EQ(doc->fThirdOption, 2);
  HandleSearchTabItem(*doc, kRowCloseItem + 1, 0);
  gOpenRangeDialogHook = nullptr;
}

TEST_F(SearchDocTest, AContextChangeKeepsTheReaderAtTheHitOrItsNeighbour) {
  TSearchDoc* doc = MakeTab();
  // Without a hit shown only the value changes.
  HandleSearchTabItem(*doc, kContextSliderItem, 3);
  EXPECT_EQ(doc->fContext, 3);
  HandleSearchTabItem(*doc, kContextSliderItem, 8);
  ASSERT_TRUE(Run(doc, "god"));
  ASSERT_EQ(Verses(doc), (V{1, 3, 5, 7, 8}));
  ASSERT_TRUE(doc->fCurrentList->fEntireModule) << "context 8 shows the whole text";

  const struct {
    int32_t verse;
    int32_t wantIndex;
  } cases[] = {{5, 3}, {4, 2}};  // a hit stays; a verse without one lands on the hit before it
  for (const auto& c : cases) {
    SCOPED_TRACE(c.verse);
    HandleSearchTabItem(*doc, kContextSliderItem, 8);
    doc->ScrollToPosition(c.verse, true, false, false, true);
    HandleSearchTabItem(*doc, kContextSliderItem, 1);
    EXPECT_EQ(doc->fContext, 1);
    EXPECT_EQ(doc->fCurrentList->GetCount(), 5);
    EXPECT_EQ(doc->GetCurrentVerse(), c.wantIndex);
  }
}

TEST_F(SearchDocTest, SentenceModesFallBackToVersesOnATextWithoutSentences) {
  TSearchDoc* doc = MakeTab();
  for (const int16_t mode : {3, 4, 5}) {
    SCOPED_TRACE(mode);
    SetOptionModeShown(doc, mode);
    ASSERT_TRUE(Run(doc, "god"));
    EXPECT_EQ(doc->fFieldType, 1);
    EXPECT_TRUE(doc->fUsesVerseTable);
    EXPECT_EQ(Verses(doc), (V{1, 3, 5, 7, 8}));
  }
}

TEST(SearchTabLanguages, ASelectionSuitsModulesOfItsLanguageOrGroup) {
  TSortedStringArray names;
  names.Add("GNT");
  names.Add("KJV");
  names.Add("LXX");
  names.Add("WLC");
  TVInfoArray infos;
  // In name order: Greek, English, mixed Greek (10), Hebrew Unicode.
  for (const auto& [lang, display] : std::vector<std::pair<int16_t, int16_t>>{{2, 0}, {1, 0}, {10, 0}, {3, 4}}) {
    infos.Add(new TVersionTypeRec(0, lang, 0, 0, display));
  }
  SetModuleNameList(kTextModuleKind, &names);
  SetVersionInfoList(kTextModuleKind, &infos);
  const struct {
    int16_t language;
    bool unicode;
    const char* module;
    bool want;
  } cases[] = {{2, false, "GNT", true},  {2, false, "LXX", true},  {10, false, "LXX", true},
               {1, false, "GNT", false}, {3, false, "WLC", true},  {1, false, "KJV", true},
               {1, true, "KJV", false},  {1, true, "WLC", true},   {1, false, "NONE", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " " + std::to_string(c.language));
    EXPECT_EQ(ModuleSuitsLanguage(c.language, c.unicode, c.module), c.want);
  }
  SetModuleNameList(kTextModuleKind, nullptr);
  SetVersionInfoList(kTextModuleKind, nullptr);
  for (int32_t n = 1; n <= infos.Count(); ++n) delete infos.Get(n);
}

}  // namespace

namespace {

// A list window whose one text pane shows every verse of a key-numbered text.
class SelectionSearchTest : public SearchDocTest {
 protected:
  void SetUp() override {
    SearchDocTest::SetUp();
    TVerseWords words = EnglishVerses();
    words.keys.assign(words.verses.size(), {});
    words.keys[6] = {"G0026", "", "G2316"};
    words.keys[7] = {"G2316", "", "G0026", "", "G0026"};  // god is love and love
    fKeyed = OpenSpec(MakeWordsSpec(words), fFolder.Path(), "keyed.qvt");
    ASSERT_NE(fKeyed, nullptr);
    fDoc = std::make_unique<TPaneDoc>(nullptr, kEntryVerseList, fKeyed.get());
    fPane = new TTestPane(fDoc.get(), kTextPane);
    AppendSubModel(fDoc.get(), fPane);
    fPane->fModule = fKeyed.get();
    fPane->fPaneText = new TUserTextGrp();
    fDoc->fCurrentPane = fPane;
    InstallSelectionSearchHook();
  }
  void TearDown() override {
    RemoveSelectionSearchHook();
    fDoc.reset();
    fKeyed.reset();
    SearchDocTest::TearDown();
  }
  // Selects characters [start, end) of verse 8 ("god is love and love is of god"), or across to verse 9.
  void Select(int32_t start, int32_t end, int32_t lastVerse = 8) {
    TUserTextGrp* text = fPane->fPaneText;
    text->fSelStartVerse = 8;
    text->fSelStartOffset = start;
    text->fSelEndVerse = lastVerse;
    text->fSelEndOffset = end;
  }

  std::unique_ptr<TVersion> fKeyed;
  std::unique_ptr<TPaneDoc> fDoc;
  TProtoPane* fPane = nullptr;
};

TEST_F(SelectionSearchTest, TheSelectedWordsOfAVerseBecomeKeyNumberSearches) {
  struct Case {
    int32_t start, end;
    bool command;
    const char* want;
  } cases[] = {
      {7, 20, true, "[KEY G0026] [KEY G0026]"},  // "love and love": the word without a key is passed
      {7, 20, false, "(26, 26)"},
      {0, 3, false, "2316"},                      // one word: its number alone
      {0, 3, true, "[KEY G2316]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    Select(c.start, c.end);
    std::string text;
    bool hebrew = true;
    ASSERT_TRUE(SelectedWordsSearchText(fDoc.get(), true, c.command, text, hebrew));
    EXPECT_EQ(text, c.want);
    EXPECT_FALSE(hebrew);
  }
  // The pane commands reach it through their hook.
  Select(7, 11);
  std::string text;
  ASSERT_NE(gPaneCommandHooks.selectionSearchText, nullptr);
  EXPECT_TRUE(gPaneCommandHooks.selectionSearchText(fDoc.get(), nullptr, true, false, text));
  EXPECT_EQ(text, "[KEY G0026]");
  // The application core's key searches of a tool get the stored keys.
  Select(7, 20);
  TTextChars buffer(false, false);
  bool hebrew = true;
  ASSERT_TRUE(gSelectionHooks.selectedKey(fDoc.get(), buffer, hebrew));
  EXPECT_EQ(buffer.GetText(), "G0026");
  EXPECT_FALSE(hebrew);
  ASSERT_TRUE(gSelectionHooks.buildSearchText(fDoc.get(), buffer, 0, true, 0, 0, false));
  EXPECT_EQ(buffer.GetText(), "G0026 G0026");
  EXPECT_FALSE(buffer.fUserFlag1);
}

TEST_F(SelectionSearchTest, ASelectionOverTwoVersesIsRefused) {
  Select(7, 3, 9);
  std::string text;
  bool hebrew = false;
  EXPECT_FALSE(SelectedWordsSearchText(fDoc.get(), true, true, text, hebrew));
  ASSERT_EQ(fAlerts.fShown.size(), 1u);
  EXPECT_NE(fAlerts.fShown[0].fText.find(u"one verse only to search"), std::u16string::npos);
  EXPECT_TRUE(text.empty());
  // An untagged text has no lemmas to give.
  Select(7, 11);
  EXPECT_FALSE(BuildSelectionSearchText(fDoc.get(), fText.get(), false, false, text));
}

}  // namespace

namespace {

TEST_F(SearchDocTest, AnAmplifiedTabTakesTheEntryAndTheSourceTabsModeAndRangeWhenTheyFit) {
  gRangeDefinition = "Exodus 1:1-4";
  TSearchDoc* source = MakeTab();
  SetOptionModeShown(source, 2);
  source->SetRangeIndex(2);
  struct Case {
    const char* name;
    int16_t sourceMode;
    bool flex, keepMode, noRange;
    int16_t optionMode;
    int32_t wantType;
    int16_t wantMode, wantRange;
  } cases[] = {
      {"the source's mode and range", 2, false, false, false, 1, kSearchWords, 2, 2},
      {"flex", 2, true, false, false, 1, kSearchFlex, 2, 2},
      {"a sentence mode the text cannot take", 4, false, false, false, 1, kSearchWords, 1, 2},
      {"the given mode kept", 2, false, true, false, 6, kSearchWords, 6, 2},
      {"no range wanted", 2, false, false, true, 1, kSearchWords, 2, 1},
      {"a list of verses", 2, false, false, false, 8, kSearchVerses, 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source->fFieldType = c.sourceMode;
    TSearchDoc* tab = MakeTab();
    tab->SetEntryModifiedMark(false);
    tab->AmplifyFrom(source, "love", c.flex, c.keepMode, c.noRange, c.optionMode);
    EXPECT_EQ(tab->EntryBytes(), "love");
    EXPECT_EQ(tab->fSearchType, c.wantType);
    EXPECT_EQ(tab->fFieldType, c.wantMode);
    EXPECT_EQ(tab->fResultFieldType, c.wantMode);
    EXPECT_EQ(tab->fRangeChoice, c.wantRange);
    EXPECT_TRUE(tab->IsEntryModified());
  }
  // A range that no longer reads in this text is not taken; nor is anything from a window that is no tab.
  gRangeDefinition = "Nowhere 9";
  TSearchDoc* tab = MakeTab();
  tab->AmplifyFrom(source, "love", false, false, false, 1);
  EXPECT_EQ(tab->fRangeChoice, 1);
  gRangeDefinition = "Exodus 1:1-4";
  TPaneDoc list(nullptr, kEntryVerseList, fText.get());
  tab = MakeTab();
  tab->AmplifyFrom(&list, "god", false, false, false, 1);
  EXPECT_EQ(tab->fFieldType, 1);
  EXPECT_EQ(tab->fRangeChoice, 1);
  ASSERT_TRUE(tab->RunEntry(false));
  EXPECT_EQ(Verses(tab), (V{1, 3, 5, 7, 8}));
}

TEST_F(SearchDocTest, ASearchForATextStartsOverTheWholeText) {
  gRangeDefinition = "Exodus 1:1-4";
  TSearchDoc* tab = MakeTab();
  tab->SetRangeIndex(2);
  tab->SearchForText(nullptr, "Gen 1:1", 8, false, false);
  EXPECT_EQ(tab->fSearchType, kSearchVerses);
  EXPECT_EQ(tab->fFieldType, 1) << "a list of verses runs in the first mode";
  EXPECT_EQ(tab->fResultFieldType, 8);
  EXPECT_EQ(tab->fRangeChoice, 1);
  tab->SearchForText(nullptr, "god", 0, false, true);
  EXPECT_EQ(tab->fSearchType, kSearchFlex);
  EXPECT_EQ(tab->fFieldType, 1);
  ASSERT_TRUE(tab->RunEntry(false));
  EXPECT_EQ(Verses(tab), (V{1, 3, 5, 7, 8}));
}

}  // namespace
TEST_F(SearchDocTest, TheActivityDictionaryNamesTheTextEntryPlaceAndLink) {
  TSearchDoc* doc = MakeTab();
  ASSERT_TRUE(Run(doc, "love"));
  std::u16string type;
  doc->GetActivityType(type);
  EXPECT_EQ(type, u"com.brackwyn.quorva.searchtab");
  gSearchTabHooks.programLink = [](TSearchDoc*) -> std::u16string { return u"quorva://search/love"; };
  TDictionary* info = doc->GetActivityInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Count(), 4);
  std::string value;
  ASSERT_TRUE(GetDictionaryStringOK(info, u"com.brackwyn.quorva.useractivity.version", value));
  EXPECT_EQ(value, fText->GetModuleName());
  ASSERT_TRUE(GetDictionaryStringOK(info, u"com.brackwyn.quorva.useractivity.search", value));
  EXPECT_EQ(value, "love");
  ASSERT_TRUE(GetDictionaryStringOK(info, u"com.brackwyn.quorva.useractivity.scroll", value));
  std::u16string link;
  ASSERT_TRUE(GetDictionaryUnicodeStringOK(info, u"com.brackwyn.quorva.useractivity.url", link));
  EXPECT_EQ(link, u"quorva://search/love");
  FreeDictionary(info);
  // Without a link maker the link is empty, the key still there.
  gSearchTabHooks.programLink = nullptr;
  info = doc->GetActivityInfo();
  ASSERT_TRUE(GetDictionaryUnicodeStringOK(info, u"com.brackwyn.quorva.useractivity.url", link));
  EXPECT_TRUE(link.empty());
  FreeDictionary(info);
}

TEST_F(SelectionSearchTest, TheMenusLearnTheCurrentPaneAndWhereTheKeyboardIs) {
  InstallPaneMenuFacts();
  TPaneMenuFacts facts = PaneMenuFactsOf(fDoc.get());
  EXPECT_TRUE(facts.hasCurrentPane);
  EXPECT_FALSE(facts.paneGraphic);
  EXPECT_FALSE(facts.paneHorizontal);
  // The keyboard in the pane's text, then in the entry.
  fDoc->fMainText = fPane->fPaneText;
  facts = PaneMenuFactsOf(fDoc.get());
  EXPECT_TRUE(facts.currentTextIsPane);
  EXPECT_FALSE(facts.entryFocus);
  if (fDoc->fEntryText != nullptr) {
    fDoc->fMainText = fDoc->fEntryText.get();
    facts = PaneMenuFactsOf(fDoc.get());
    EXPECT_TRUE(facts.entryFocus);
    EXPECT_FALSE(facts.currentTextIsPane);
  }
  fDoc->fMainText = nullptr;
  // No current pane: nothing of a pane is claimed.
  fDoc->fCurrentPane = nullptr;
  facts = PaneMenuFactsOf(fDoc.get());
  EXPECT_FALSE(facts.hasCurrentPane);
  fDoc->fCurrentPane = fPane;
}
