// A search tab over one of two installed texts: inter-text items typed in
// its entry or held by a construct's clause search the other text on a
// worker, and the texts a word map pairs with the tab's text are linked to
// the hit words in the statistics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "search_tab_fixture.h"
#include "foundation/data_folders.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/strings_file.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "modules/wordmaps/word_map_list.h"
#include "panes/browse/word_stat_arrays.h"
#include "platform/text/search_operators.h"
#include "search/construct/gram_columns.h"
#include "search/construct_search/parse_gram_doc.h"
#include "search/intertext/hit_word_links.h"
#include "search/intertext/inter_text_search.h"
#include "search/search_fixtures.h"
#include "search/subsearch/quiet_wait.h"
#include "search/subsearch/hidden_search.h"
#include "search/subsearch/hidden_text_search.h"
#include "search/tab/condition_row_services.h"
#include "search/tab/search_doc.h"
#include "search/tab/search_tab_windows.h"
#include "search/tab/stat_info.h"
#include "support/gram_test_doc.h"
#include "support/temp_path_override.h"
#include "support/word_map_writer.h"
#include "text/user/error_record.h"
#include "windows/search/entry_routines.h"
#include "windows/search/word_stats.h"

using namespace panetest;

namespace {

std::map<std::string, TVersion*> gTexts;
std::vector<std::string> gHiddenAsked;
std::vector<int16_t> gHiddenModes;
TDocument* gConstruct = nullptr;

TVersion* OpenByName(const std::string& name) {
  auto it = gTexts.find(name);
  return it == gTexts.end() ? nullptr : it->second;
}

using gramtest::TWordClause;

// The hidden search of the other text, noting the option mode it is given.
class TNotingHiddenSearch : public THiddenTextSearchDoc {
 public:
  using THiddenTextSearchDoc::THiddenTextSearchDoc;
  void SetSearchOptions(int32_t searchType, int16_t rangeChoice, int16_t optionMode) override {
    gHiddenModes.push_back(optionMode);
    THiddenTextSearchDoc::SetSearchOptions(searchType, rangeChoice, optionMode);
  }
};

class SearchTabOtherTextsTest : public SearchTabTest {
 protected:
  void SetUp() override {
    SearchTabTest::SetUp();
    fText = OpenSpec(SpellingTaggedSpec(EnglishVerses().verses), fFolder.Path(), "this.qvt");
    TTextModuleSpec other = SpellingTaggedSpec(OtherEnglishVerses());
    other.moduleName = "ASVT";
    fOther = OpenSpec(other, fFolder.Path(), "other.qvt");
    ASSERT_NE(fText, nullptr);
    ASSERT_NE(fOther, nullptr);
    ASSERT_EQ(fText->fModuleName, "KJVT");
    gTexts = {{"KJVT", fText.get()}, {"ASVT", fOther.get()}};
    fNames.Add("ASVT");
    fNames.Add("KJVT");
    SetModuleNameList(kTextModuleKind, &fNames);
    SetInterTextOpenHook(OpenByName);
    gHiddenAsked.clear();
    gHiddenModes.clear();
    SetHiddenSearchDocFactory([](const std::string& module, int32_t) -> std::unique_ptr<THiddenSearchDoc> {
      gHiddenAsked.push_back(module);
      TVersion* text = OpenByName(module);
      if (text == nullptr) return nullptr;
      return std::make_unique<TNotingHiddenSearch>(text, OpenByName);
    });
    gSearchTabHooks.newSubSearchWait = []() -> std::unique_ptr<TSubSearchWaitUI> {
      return std::make_unique<TQuietWait>();
    };
    InstallSearchTabWindowHooks();
    gFindDocumentByName = [](const std::u16string& name, const TDocument*, bool) -> TDocument* {
      return name == MacRomanToUStr("Construct 1") ? gConstruct : nullptr;
    };
    std::filesystem::create_directories(GetTextModulesFolderPath());
    FreeWordMaps();
    SetWordMapFileList({});
    fTab = std::make_unique<TSearchDoc>(fText.get(), false, false, true);
    fTab->fSearchType = kSearchWords;
  }
  void TearDown() override {
    fTab.reset();
    FreeWordMaps();
    SetWordMapFileList({});
    RemoveSearchTabWindowHooks();
    gFindDocumentByName = nullptr;
    gConstruct = nullptr;
    gSearchTabHooks = TSearchTabHooks();
    SetHiddenSearchDocFactory(nullptr);
    SetInterTextOpenHook(nullptr);
    SetModuleNameList(kTextModuleKind, nullptr);
    gTexts.clear();
    fText.reset();
    fOther.reset();
    SearchTabTest::TearDown();
  }
  // Runs the entry as the user's Return does: the verses (1-based) shown, or
  // {-error} when the run failed.
  V Run(const std::string& entry) {
    fTab->SetEntryBytes(entry, false);
    fTab->fError->Reset(nullptr, 0, false);
    if (!fTab->RunEntry(false)) return {-fTab->fError->fIndex};
    V out;
    for (int32_t n = 1; fTab->fResultList != nullptr && n <= fTab->fResultList->GetCount(); ++n)
      out.push_back(static_cast<int32_t>(fTab->fResultList->RefAt(n)) + 32767);
    return out;
  }
  // A construct window "Construct 1": a clause item (text "god") whose inner
  // construct holds one word item.
  std::unique_ptr<TParseGramDoc> ClauseConstruct(const std::string& innerWord) {
    auto construct = std::make_unique<TParseGramDoc>(kGramSimple, nullptr, nullptr, false, false, true);
    construct->SetName(MacRomanToUStr("Construct 1"));
    auto* clause = new TWordClause(construct.get(), 502, 1, 40, Rect{0, 0, 100, 348});
    construct->fElements->EnsureColumns(construct.get(), 1);
    construct->fElements->GetColumnList(1)->InsertItem(clause, nullptr, 1, 1);
    gramtest::AddPlain(construct.get(), 1, kWordGramFirst, clause, true)->SetText(innerWord);
    gConstruct = construct.get();
    return construct;
  }
  // The first word statistics of the tab's first term.
  const TStatWords* FirstWordStatistics() const {
    if (fTab->fStatInfo == nullptr || fTab->fStatInfo->fTerms.empty()) return nullptr;
    const auto& stats = fTab->fStatInfo->fTerms[0]->fStatistics;
    return stats.empty() ? nullptr : stats[0].get();
  }
  static int32_t CodeAt(const TVersion& text, int32_t verse, int32_t word, int32_t part) {
    TLongIntArray words;
    bool error = false;
    int32_t count = 0;
    text.fTextList->ReadEntryWords(verse - 32767, true, error, count, words, part);
    return error || word > words.Count() ? -1 : words.Get(word);
  }

  TTempPathOverride fPaths;
  TTempFolder fFolder;
  TSortedStringArray fNames;
  std::unique_ptr<TVersion> fText;
  std::unique_ptr<TVersion> fOther;
  std::unique_ptr<TSearchDoc> fTab;
  gramtest::TGramHooksScope fGramHooks;
};

TEST_F(SearchTabOtherTextsTest, AnInterTextItemTypedInTheTabKeepsTheVersesWhoseCounterpartHits) {
  // "god" stands in verses 1, 3, 5, 7 and 8 here; the other text has none in verse 3.
  EXPECT_EQ(Run("[ASVT god]"), (V{1, 5, 7, 8}));
  EXPECT_EQ(gHiddenAsked, (std::vector<std::string>{"ASVT"}));
  EXPECT_EQ(fTab->fLastFailure, ESearchFailure::kNone);
  // Negated, it keeps the words that are no counterpart of a hit.
  EXPECT_EQ(Run("god@-[ASVT god]"), (V{3}));
  // An other text that cannot be searched fails the run and keeps the result shown.
  gTexts.erase("ASVT");
  EXPECT_LT(Run("[ASVT god]")[0], 0);
  EXPECT_EQ(fTab->fLastFailure, ESearchFailure::kSearchError);
}

TEST_F(SearchTabOtherTextsTest, AnInterTextItemInsideAConstructsClauseSearchesTheOtherText) {
  std::unique_ptr<TParseGramDoc> construct = ClauseConstruct("[ASVT god]");
  // The clause's own word decides the verses; its inner item runs its other
  // text's search before the words are scanned.
  EXPECT_EQ(Run("[SEARCH Construct 1]"), (V{1, 3, 5, 7, 8})) << fTab->fError->fIndex;
  EXPECT_EQ(gHiddenAsked, (std::vector<std::string>{"ASVT"}));
  // An inner item whose text cannot be searched is an error, not an item left out.
  gHiddenAsked.clear();
  gTexts.erase("ASVT");
  EXPECT_LT(Run("[SEARCH Construct 1]")[0], 0);
  EXPECT_EQ(gHiddenAsked, (std::vector<std::string>{"ASVT"}));
  EXPECT_EQ(fTab->fLastFailure, ESearchFailure::kSearchError);

  // Held by a clause of a negated column the item is searched all the same.
  gTexts["ASVT"] = fOther.get();
  gHiddenAsked.clear();
  auto negatedClause = std::make_unique<TParseGramDoc>(kGramSimple, nullptr, nullptr, false, false, true);
  negatedClause->SetName(MacRomanToUStr("Construct 1"));
  gramtest::AddPlain(negatedClause.get(), 1, kWordGramFirst, nullptr, true)->SetText("and");
  auto* clause = new TWordClause(negatedClause.get(), 502, 1, 40, Rect{0, 0, 100, 348});
  clause->fNegated = true;
  negatedClause->fElements->EnsureColumns(negatedClause.get(), 2);
  negatedClause->fElements->GetColumnList(2)->InsertItem(clause, nullptr, 2, 1);
  gramtest::AddPlain(negatedClause.get(), 1, kWordGramFirst, clause, true)->SetText("[ASVT god]");
  gConstruct = negatedClause.get();
  EXPECT_GT(Run("[SEARCH Construct 1]").size(), 0u) << fTab->fError->fIndex;
  EXPECT_EQ(gHiddenAsked, (std::vector<std::string>{"ASVT"}));
}

TEST_F(SearchTabOtherTextsTest, TheTextsAWordMapPairsWithTheTabsTextAreLinkedToItsHitWords) {
  EXPECT_TRUE(fTab->EngineDoc().GetMappedTexts().empty()) << "no word map installed";
  // The mapped text comes first: the map counts verses in its numbering.
  // Verse 1: the other text's "god" (word 4) is paired with "heaven" (word 7).
  TWordMapSpec spec;
  const std::vector<int32_t> columns(10, 1);
  spec.texts = {{"ASVT", {{1, {0, 0, 0, 4, 0, 0, 0, 0, 0, 0}, columns}}, {}},
                {"KJVT", {{1, {0, 0, 0, 0, 0, 0, 4, 0, 0, 0}, columns}}, {}}};
  ASSERT_TRUE(WriteWordMapFile(spec).WriteFile(GetTextModulesFolderPath() + "aligned.awmap"));
  // A second map over the same pair names the partner once; the text itself is never its own partner.
  ASSERT_TRUE(WriteWordMapFile(spec).WriteFile(GetTextModulesFolderPath() + "again.awmap"));
  ASSERT_TRUE(LoadWordMapFile("aligned.awmap"));
  ASSERT_TRUE(LoadWordMapFile("again.awmap"));
  EXPECT_EQ(fTab->EngineDoc().GetMappedTexts(), (std::vector<std::string>{"ASVT"}));

  ASSERT_EQ(Run("heaven"), (V{1}));
  const TStatWords* stats = FirstWordStatistics();
  ASSERT_NE(stats, nullptr);
  const int32_t element = kFirstMappedElement;
  EXPECT_EQ(stats->fElementLabels[static_cast<size_t>(element)], u"ASVT");
  ASSERT_EQ(stats->GetWordCount(), 1);
  TWdStatInfo info;
  stats->fWords->GetInfo(1, info);
  ASSERT_NE(info.groupWdsB, nullptr);
  ASSERT_GE(info.groupWdsB->GetItemCount(), element);
  EXPECT_EQ(info.groupWdsB->GetValue(1, element), CodeAt(*fOther, 1, 4, 0)) << "the other text's \"god\"";
  EXPECT_EQ(info.groupWdsB->GetValue(2, element), 0);
  FreeWdStatGroupArrays(info);
}

TEST_F(SearchTabOtherTextsTest, ANegatedColumnHoldingAnInterTextItemRefusesTheCounterpartsOfTheOtherTextsHits) {
  struct Case {
    const char* first;
    const char* negated;  // a word that must not follow it in the verse
    V verses;
  };
  const Case cases[] = {
      // Every "god" of verse 7 is followed by "is"; verse 8 ends with a "god".
      {"god", "is", {1, 3, 5, 8}},
      {"god", "[ASVT is]", {1, 3, 5, 8}},
      // "god" follows "and" in verses 3, 5 and 8; the other text says "and he" in verse 3.
      {"and", "god", {1, 2, 4}},
      {"and", "[ASVT god]", {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " -" + c.negated);
    auto construct = std::make_unique<TParseGramDoc>(kGramSimple, nullptr, nullptr, false, false, true);
    construct->SetName(MacRomanToUStr("Construct 1"));
    gramtest::AddPlain(construct.get(), 1, kWordGramFirst, nullptr, true)->SetText(c.first);
    TGramObject* negated = gramtest::AddPlain(construct.get(), 2, kWordGramFirst, nullptr, true);
    negated->SetText(c.negated);
    negated->fNegated = true;
    gConstruct = construct.get();
    EXPECT_EQ(Run("[SEARCH Construct 1]"), c.verses) << fTab->fError->fIndex;
  }
}

TEST_F(SearchTabOtherTextsTest, TheOtherTextIsSearchedWithTheTabsOptionMode) {
  SetOptionModeShown(fTab.get(), 2);
  ASSERT_EQ(fTab->fFieldType, 2);
  EXPECT_EQ(fTab->EngineDoc().GetOptionMode(), 2);
  EXPECT_EQ(Run("[ASVT god]"), (V{1, 5, 7, 8}));
  EXPECT_EQ(gHiddenModes, (std::vector<int16_t>{2})) << "chapter by chapter there too";
}

}  // namespace
