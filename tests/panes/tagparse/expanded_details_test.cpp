// Key-number details of a key-numbered text and the expanded details (hit
// counts and the lexicon article) over fixture panes, with the tool layer's
// services as recording doubles.

#include "details_fixture.h"

#include <map>

#include "foundation/pair_arrays.h"
#include "framework/services/help_records.h"

using tagparsetest::KeyedEnglishSpec;
using tagparsetest::WordDetailsTest;

namespace {

const std::vector<std::string> kExpandedEnglishVerses = {"in beginning god", "beginning in", "god"};

class KeyDetailsTest : public WordDetailsTest {
 protected:
  void SetUp() override {
    WordDetailsTest::SetUp();
    SetBoolSetting(kSettingShowInstantGloss, false, true);
    fPane = AddPane(OpenText(KeyedEnglishSpec()), kExpandedEnglishVerses);
  }
  TProtoPane* fPane = nullptr;
};

TEST_F(KeyDetailsTest, AKeyedWordShowsItsWordKeyAndLexicalForm) {
  // "beginning" (characters 5-13 of row 1).
  EXPECT_TRUE(Hover(fPane, 1, 7));
  int32_t type = 0;
  EXPECT_TRUE(GetDictionaryLongIntOK(fResults, kDetailsTypeKey, type));
  EXPECT_EQ(type, kDetailsKeyNumbers);
  std::string key;
  EXPECT_TRUE(GetDictionaryStringOK(fResults, kDetailsKeyNumberKey, key));
  EXPECT_EQ(key, "G0746");
  // The details are Unicode: the Greek lexical form comes out in Greek letters.
  const std::string want = "beginning  G0746  \u03b1\u03c1\u03c7\u03b7\u03b5  ";
  EXPECT_EQ(fDetails.Text().substr(0, want.size()), want);
}

TEST_F(KeyDetailsTest, TwoKeysOfOneWordGiveTwoBlocks) {
  EXPECT_TRUE(Hover(fPane, 1, 7));
  // The word's codes: an end marker, then its two keys.
  const std::vector<int32_t> codes = {-1, 2, 3};
  fManager.fTagCodes->Clear();
  for (int32_t c : codes) fManager.fTagCodes->Add(c);
  fManager.fWordCount = 3;
  SetBoolSetting(kSettingHideInstantEnglishWord, true, true);
  SetBoolSetting(kSettingHideInstantKeyTransliterate, true, true);
  SetBoolSetting(kSettingHideInstantKeyParsing, true, true);
  fDetails.Clear();
  ShowKeyNumberDetails(fManager, 1, &fDetails, fResults);
  EXPECT_EQ(fDetails.Text(), "G1722  \u03b5\u03bd   \rG2316  \u03c4\u03b7\u03b5\u03bf\u03c3  ");
}

TEST_F(KeyDetailsTest, TheHideFlagsDropWhatTheyName) {
  struct Case {
    const char* name;
    bool englishWord, keyword, lemma, translit, parsing;
    std::string want;
  };
  const Case cases[] = {
      {"lexical form, transliteration and source all hidden", false, false, true, true, true, "god  G2316  "},
      {"only the key", true, false, true, true, true, "G2316  "},
      {"only the lexical form", true, true, false, true, true, "\u03c4\u03b7\u03b5\u03bf\u03c3  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBoolSetting(kSettingHideInstantEnglishWord, c.englishWord, true);
    SetBoolSetting(kSettingHideInstantKeyword, c.keyword, true);
    SetBoolSetting(kSettingHideInstantKeyLemma, c.lemma, true);
    SetBoolSetting(kSettingHideInstantKeyTransliterate, c.translit, true);
    SetBoolSetting(kSettingHideInstantKeyParsing, c.parsing, true);
    EXPECT_TRUE(Hover(fPane, 1, 15, false, false, true));
    EXPECT_EQ(fDetails.Text(), c.want);
  }
}

TEST_F(KeyDetailsTest, ASpecialKeyShowsItsLabel) {
  // Gen 1:2 "beginning in": the first word carries the special key G9999.
  EXPECT_TRUE(Hover(fPane, 2, 4));
  EXPECT_NE(fDetails.Text().find("(no word of the original)"), std::string::npos) << fDetails.Text();
  EXPECT_EQ(fDetails.Text().find("G9999"), std::string::npos);
}

TEST_F(KeyDetailsTest, WordsPastTheVerseCodesShowNothing) {
  EXPECT_TRUE(Hover(fPane, 1, 7));
  // A damaged verse: fewer key codes than the words the display names.
  fManager.fTagCodes->Clear();
  fManager.fTagCodes->Add(1);
  for (int32_t word : {0, 2, 3, 99}) {
    SCOPED_TRACE(word);
    fDetails.Clear();
    ShowKeyNumberDetails(fManager, word, &fDetails, fResults);
    EXPECT_EQ(fDetails.Text(), "");
  }
}

// ---- expanded details ----

// A lexicon whose fields hold words in entries; each entry is one paragraph.
class TFakeLexicon : public TLexiconTool {
 public:
  std::string Name() const override { return fName; }
  TProtoVersion* Module() const override { return nullptr; }
  bool IsUnicode() const override { return false; }
  int16_t ToolsType() const override { return fToolsType; }
  int32_t PreferredField(int32_t n) const override { return n; }
  int32_t FieldCount() const override { return static_cast<int32_t>(fFields.size()); }
  std::string FieldName(int32_t field) const override { return fFields.at(field - 1).first; }
  int16_t FieldLanguage(int32_t) const override { return 2; }
  bool IsScriptureField(int32_t) const override { return false; }
  bool BookLevelIndex() const override { return false; }
  bool FindEntries(int32_t field, const std::string& text, std::vector<int32_t>& entries) override {
    fSearched.push_back(text);
    const auto& words = fFields.at(field - 1).second;
    auto it = words.find(text);
    if (it == words.end()) return false;
    entries = it->second;
    return true;
  }
  bool EntriesOfVerse(TProtoVersion*, int32_t, std::vector<int32_t>&) override { return false; }
  bool FindReference(const std::string& reference, std::vector<int32_t>& entries) override {
    fSearched.push_back(reference);
    entries = {7};
    return true;
  }
  std::string ReferenceText(TProtoVersion*, int32_t) override { return "Gen 1:1"; }
  int32_t FindAramaicField(int32_t, const std::string&) override { return 0; }
  int32_t ChooseBestEntry(const std::vector<int32_t>& entries, const std::string&, const std::string&) override {
    return entries.front();
  }
  bool EntryParagraphs(int32_t entry, int32_t& start, int32_t& end) override {
    start = entry * 10;
    end = entry * 10 + 2;
    return true;
  }

  std::string fName = "GreekLex";
  int16_t fToolsType = 0;
  std::vector<std::pair<std::string, std::map<std::string, std::vector<int32_t>>>> fFields;
  static inline std::vector<std::string> fSearched;
};

TFakeLexicon gLexicon;
std::vector<std::string> gArticles;

class ExpandedDetailsTest : public WordDetailsTest {
 protected:
  void SetUp() override {
    WordDetailsTest::SetUp();
    fSavedOps = gExpandedDetailsOps;
    gLexicon = TFakeLexicon();
    TFakeLexicon::fSearched.clear();
    gArticles.clear();
    gExpandedDetailsOps.openLexicon = [](const std::string& name) -> std::unique_ptr<TLexiconTool> {
      if (name != gLexicon.fName) return nullptr;
      return std::make_unique<TFakeLexicon>(gLexicon);
    };
    gExpandedDetailsOps.chooseLookupTool = [](TTagParseManager&, bool, bool, bool, int16_t& start, bool&,
                                              std::string& tool) {
      // One tool, then none.
      start = start == 0 ? 1 : -1;
      tool = gLexicon.fName;
      return start > 0;
    };
    gTagParseOps.appendToolEntry = [](TProtoVersion*, int32_t first, int32_t last, bool& ok, TDictionary*,
                                      TSingleVerse* details, bool, bool, bool, const std::string&) {
      gArticles.push_back(std::to_string(first) + "-" + std::to_string(last));
      details->AppendString("ARTICLE");
      ok = true;
    };
    fNames = new TStrArray();
    fRanges = new TLongPairArray();
    fLinks = new THyperArray();
    SetDictionaryObject(fResults, kDetailsModuleNameArrayKey, fNames);
    SetDictionaryObject(fResults, kDetailsModuleNameRangesKey, fRanges);
    SetDictionaryObject(fResults, kDetailsHyperArrayKey, fLinks);
    fText = OpenText(tagparsetest::TaggedGreekSpec());
    fPane = AddPane(fText, {"en arch hn o-logos", "logos", "hn"});
    // The verse is read by a first hover.
    SetDictionaryBoolean(fParams, kDetailsExpandedKey, false);
    bool updated = false;
    fManager.UpdatePaneDetails(fDoc.get(), fPane, Point{}, At(2, 3), fPane->GetPaneText(), fParams, &fDetails,
                               nullptr, updated);
    gExpandedDetailsOps.countWordHits = [](const std::string& word, int32_t kind, TProtoVersion*,
                                                         int32_t& target, int32_t& count) {
      target = 40 + kind;
      count = word == "logos" ? 5000 : word == "arch" ? 12 : 0;
      return count > 0;
    };
    fDetails.Clear();
  }
  void TearDown() override {
    gExpandedDetailsOps = fSavedOps;
    WordDetailsTest::TearDown();
  }

  TExpandedDetailsOps fSavedOps;
  TVersion* fText = nullptr;
  TProtoPane* fPane = nullptr;
  TStrArray* fNames = nullptr;
  TLongPairArray* fRanges = nullptr;
  THyperArray* fLinks = nullptr;
};

TEST_F(ExpandedDetailsTest, HitCountsWithTheirLinksThenTheArticle) {
  gLexicon.fFields = {{"Word", {{"logos", {3}}}}};
  // Gen 1:2 "logos", its one word.
  EXPECT_TRUE(ShowLexiconArticle(fManager, 1, fManager.fAbsVerse, false, false, false, &fDetails, fResults));
  EXPECT_EQ(fDetails.Text(), "logos (5000x)  logos (5000x)\r\rARTICLE");
  ASSERT_EQ(fLinks->GetCount(), 2);
  int32_t start = 0, stop = 0, type = 0, range = 0, target = 0;
  fLinks->GetRecord(1, start, stop, type, range, target);
  EXPECT_EQ(std::vector<int32_t>({start, stop, type, range, target}), std::vector<int32_t>({7, 12, 997, 0, 40}));
  fLinks->GetRecord(2, start, stop, type, range, target);
  EXPECT_EQ(std::vector<int32_t>({start, stop, type, range, target}), std::vector<int32_t>({22, 27, 997, 2, 41}));
  EXPECT_EQ(gArticles, (std::vector<std::string>{"30-32"}));
  ASSERT_EQ(fNames->Count(), 2);
  EXPECT_EQ(fNames->Get(1), "GNTT");
  EXPECT_EQ(fNames->Get(2), "GreekLex");
  std::string name;
  int32_t index = 0;
  EXPECT_TRUE(GetDictionaryStringOK(fResults, kDetailsModuleNameKey, name));
  EXPECT_TRUE(GetDictionaryLongIntOK(fResults, kDetailsAbsIndexKey, index));
  EXPECT_EQ(name, "GreekLex");
  EXPECT_EQ(index, 30);
}

TEST_F(ExpandedDetailsTest, LookupsThatFindNoArticle) {
  struct Case {
    const char* name;
    int16_t toolsType;
    std::map<std::string, std::vector<int32_t>> words;
    bool found;
    std::vector<std::string> searched;
  };
  const std::vector<int32_t> many(1001, 5);
  const Case cases[] = {
      {"a word ending in s is tried without it", 0, {{"logo", {4}}}, true, {"logos", "logo"}},
      {"found nowhere", 0, {}, false, {"logos", "logo"}},
      {"more than 1000 entries in a field-one tool", kFieldOneToolsType, {{"logos", many}}, false, {"logos"}},
      {"1000 entries are still an article", kFieldOneToolsType, {{"logos", std::vector<int32_t>(1000, 5)}}, true,
       {"logos"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gLexicon.fToolsType = c.toolsType;
    gLexicon.fFields = {{"Word", c.words}};
    TFakeLexicon::fSearched.clear();
    fDetails.Clear();
    TLexiconEntry entry;
    FindLexiconEntry(fManager, 1, fManager.fAbsVerse, false, false, false, entry);
    EXPECT_EQ(entry.found, c.found);
    EXPECT_EQ(TFakeLexicon::fSearched, c.searched);
  }
}

TEST_F(ExpandedDetailsTest, TheVerseNumberAreaLooksTheReferenceUp) {
  EXPECT_TRUE(ShowLexiconArticle(fManager, kVerseItselfWord, fManager.fAbsVerse, false, true, false, &fDetails,
                                 fResults));
  // No hit counts in reference mode, the last entry of the reference.
  EXPECT_EQ(fDetails.Text(), "ARTICLE");
  EXPECT_EQ(TFakeLexicon::fSearched, (std::vector<std::string>{"Gen 1:1"}));
  EXPECT_EQ(gArticles, (std::vector<std::string>{"70-72"}));
}

TEST(ExpandedDetailsNames, HebrewCounterpartAndKeyLookupText) {
  EXPECT_EQ(HebrewCounterpartName("Greek Lexicon of the NT"), "Hebrew Lexicon of the NT");
  EXPECT_EQ(HebrewCounterpartName("Greek Greek"), "Hebrew Greek");
  EXPECT_EQ(HebrewCounterpartName("Lexicon"), "");
  const std::pair<const char*, const char*> keys[] = {{"G0746", "746"}, {"H0000", "0"}, {"G3056", "3056"},
                                                      {"0025", "25"}, {"", ""}};
  for (const auto& [key, want] : keys) {
    SCOPED_TRACE(key);
    EXPECT_EQ(KeyLookupText(key), want);
  }
}

}  // namespace
