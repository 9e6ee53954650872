#include "modules/wordmaps/lemma_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/modules/proto_module.h"
#include "modules/text/companion_modules.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "modules/text/version.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

TEST(HebrewSuffixGlossTest, PersonGenderAndNumberChooseTheGloss) {
  struct Case {
    const char* tag;
    const char* gloss;
  } cases[] = {
      {"SUF 3 m s", "his, him; its, it"}, {"SUF 3 f s", "her; its, it"}, {"SUF 3 m p", "their, them"},
      {"SUF 1 c s", "my, me"},           {"SUF 1 c p", "our, us"},     {"SUF 2 m s", "your, you"},
      {"SUF d", "to"},                   {"SUF 4 m s", ""},            {"SUF", ""},
      {"ART 3 m s", ""},
  };
  for (const Case& c : cases) {
    std::string tag = c.tag, gloss = "old";
    GetHebrewSuffixGloss(tag, gloss);
    EXPECT_EQ(gloss, c.gloss) << c.tag;
  }
  std::string tag = "SUF 3 m s", gloss;
  GetHebrewSuffixGloss(tag, gloss);
  EXPECT_EQ(tag, "s");  // the tag's words are consumed
}

TEST(LemmaPrefixTest, LanguagePrefixAndKeyNumberForms) {
  struct Case {
    const char* typed;
    const char* word;
    int16_t language;
    bool plain;
  } cases[] = {
      {"G  Logos ", "logos", 2, true}, {"h dabar", "dabar", 3, true}, {"h123", "h123", 0, false},
      {"G3056", "g3056", 0, false},    {"Logos", "logos", 0, true},   {"g", "g", 0, true},
  };
  for (const Case& c : cases) {
    std::string word = c.typed;
    int16_t language = -1;
    bool plain = false;
    SplitLanguagePrefix(word, language, plain);
    EXPECT_EQ(word, c.word) << c.typed;
    EXPECT_EQ(language, c.language) << c.typed;
    EXPECT_EQ(plain, c.plain) << c.typed;
  }
}

TEST(LemmaPrefixTest, RangesAndApostrophes) {
  int32_t first = 0, last = 0;
  GetLemmaRange(2, 10, 25, last, first);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 10);
  GetLemmaRange(3, 10, 25, last, first);
  EXPECT_EQ(first, 11);
  EXPECT_EQ(last, 25);
  GetLemmaRange(0, 10, 25, last, first);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 25);
  std::string word = "a'b\xD4" "c\xD5";
  StripApostrophes(word);
  EXPECT_EQ(word, "abc");
}

// A gloss module: flag bit 0 Greek/Hebrew lemma lists, bit 1 Unicode ones.
std::unique_ptr<TGloss> MakeGloss(const TTempPathOverride& temp, int32_t language, int32_t flags,
                                  const std::vector<std::string>& lemmas, const std::vector<std::string>& glosses) {
  TModuleWriter w;
  TModuleFrontSpec front;
  front.flags = flags;
  front.language = language;
  front.writeInfo = false;
  WriteModuleFront(w, front);
  WriteWordList(w, lemmas);
  WriteWordList(w, glosses);
  const std::string path = temp.Path() + "Test.agloss";
  if (!w.WriteFile(path)) return nullptr;
  bool err = false;
  auto gloss = std::make_unique<TGloss>(OpenModuleTestFile(path), err);
  return err ? nullptr : std::move(gloss);
}

struct TGlossCase {
  const char* lemma;
  const char* tag;
  int16_t language;
  bool homographs;
  const char* gloss;
};

void ExpectGlosses(TGloss* gloss, const std::vector<TGlossCase>& cases, bool noSemiticRetry = false) {
  for (const TGlossCase& c : cases) {
    SCOPED_TRACE(std::string(c.lemma) + " / " + c.tag + " / " + std::to_string(c.language));
    std::u16string result = u"old";
    GetGloss(gloss, c.lemma, c.tag, false, noSemiticRetry, false, c.homographs, nullptr, c.language, result);
    EXPECT_EQ(UStrToAnsi(result), c.gloss);
  }
}

TEST(GlossTest, GreekLemmasBracketsArticleAndHomographs) {
  TTempPathOverride temp;
  auto gloss = MakeGloss(temp, 2, 1, {"agaph", "Logos", "logos", "o"}, {"love", "Reason", "word", "the"});
  ASSERT_NE(gloss, nullptr);
  ExpectGlosses(gloss.get(), {
                                 {"logos", "", 2, false, "word"},  // the entry stored exactly so
                                 {"Logos", "", 2, false, "Reason"},
                                 {"logos (2)", "", 2, false, "word"},  // the bracketed part goes
                                 {"  agaph ", "", 2, false, "love"},
                                 {"kurios", "ART-NSM", 2, false, "the"},  // the article's own gloss
                                 {"kurios", "N-NSM", 2, false, ""},
                                 {"", "", 2, false, ""},
                                 {"lo\\gos", "", 2, false, ""},  // a backslash: no gloss
                                 {"logos", "", 2, true, "Reason; word"},  // every homograph
                             });
  std::u16string result;
  GetGloss(nullptr, "logos", "", false, false, false, false, nullptr, 2, result);
  EXPECT_TRUE(result.empty());
}

TEST(GlossTest, SemiticLemmasRetryNormalisedButNeverCapitalised) {
  TTempPathOverride temp;
  auto hebrew = MakeGloss(temp, 3, 1, {"mlk"}, {"king"});
  ASSERT_NE(hebrew, nullptr);
  ExpectGlosses(hebrew.get(), {
                                  {"mlK", "", 3, false, "king"},  // found once normalised
                                  {"1( mlk", "", 3, false, "king"},  // legacy text: from after the bracket
                                  {"mlK", "", 6, false, ""},  // no retry for Syriac
                                  {"zzz", "SUF 1 c p", 3, false, "our, us"},  // a suffix without a lemma
                                  {"", "SUF 3 m s", 3, true, "his, him; its, it"},
                              });
  ExpectGlosses(hebrew.get(), {{"mlK", "", 3, false, ""}}, true);

  // A plain lemma list: a lower-case Greek lemma finds its capitalised entry.
  auto plain = MakeGloss(temp, 2, 0, {"Logos"}, {"Word"});
  ASSERT_NE(plain, nullptr);
  ExpectGlosses(plain.get(), {{"logos", "", 2, false, "Word"}, {"logos", "", 6, false, ""}});
}

TEST(GlossTest, GermanPartOfOneDatabaseIsHidden) {
  TTempPathOverride temp;
  auto gloss = MakeGloss(temp, 3, 1, {"mlk"}, {"king [German: K\x9Anig]"});
  ASSERT_NE(gloss, nullptr);
  TProtoModule database, other;
  database.SetModuleName(kGermanGlossModuleCode);
  other.SetModuleName("ESV");
  struct Case {
    TProtoModule* text;
    bool hide;
    std::u16string gloss;
  };
  const Case cases[] = {{&database, true, u"king"},
                        {&database, false, u"king [German: K\u00F6nig]"},
                        {&other, true, u"king [German: K\u00F6nig]"},
                        {nullptr, true, u"king [German: K\u00F6nig]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hide);
    SetBoolSetting(kSettingHideGermanGloss, c.hide, true);
    std::u16string result;
    GetGloss(gloss.get(), "mlk", "", false, false, false, false, c.text, 3, result);
    EXPECT_EQ(result, c.gloss);
  }
  SetBoolSetting(kSettingHideGermanGloss, true, true);
}

// An in-memory word list of the given words, in the given order.
std::unique_ptr<TWordList> MakeList(const std::vector<std::string>& words, int16_t language = 1) {
  bool err = false;
  auto list = std::make_unique<TWordList>(nullptr, language, nullptr, false, false, false, false, err);
  for (const std::string& word : words) list->InsertWord(word, list->GetCount() + 1);
  return list;
}

// Three Greek lemmas and two Hebrew ones with their key numbers.
struct LemmaKeyTest : ::testing::Test {
  void SetUp() override {
    std::vector<std::string> keys = {"G3056", "G2316", "G26", "H1697", "H430"};
    keyTexts = MakeList(keys);
    std::sort(keys.begin(), keys.end());  // G2316 G26 G3056 H1697 H430: keys 1..5
    mainWords = MakeList(keys);
    greek = MakeList({"lovgo\xA7", "qeov\xA7", "ajgavph"}, 2);
    hebrew = MakeList({"dAbAr", "Eloh"}, 3);
    combined = MakeList({"Logos", "the'os", "agaph", "dabar", "elohim"});
    lists = {mainWords.get(), keyTexts.get(), greek.get(), hebrew.get(), combined.get()};
  }
  std::unique_ptr<TWordList> keyTexts, mainWords, greek, hebrew, combined;
  TLemmaKeyLists lists;
};

TEST_F(LemmaKeyTest, TypedLemmasMatchTheirFormsOrTransliterations) {
  std::string text;
  TransliterateLemma("ajgavph", text, false);
  EXPECT_EQ(text, "agape");
  TransliterateLemma("dAbAr", text, true);
  EXPECT_EQ(text, "davar");

  struct Case {
    int32_t index;
    const char* typed;
    bool found;
  };
  const Case cases[] = {
      {1, "logos", true},   // lower-cased
      {2, "theos", true},   // apostrophe gone
      {3, "agape", true},   // the Greek lemma transliterated
      {4, "davar", true},   // the Hebrew lemma (after the Greek ones) transliterated
      {3, "agapx", false},
      {1, "lx", false},     // first two letters differ: no transliteration
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string candidate;
    combined->GetWord(c.index, false, true, candidate);
    bool found = !c.found;
    MatchWordInList(c.index, greek.get(), hebrew.get(), found, candidate, c.typed);
    EXPECT_EQ(found, c.found);
  }
}

TEST_F(LemmaKeyTest, KeysOfTypedLemmasGoToTheGroup) {
  struct Case {
    const char* typed;
    bool found;
    std::vector<int32_t> hits;
  };
  const Case cases[] = {
      {"Logos", true, {3}},
      {"h davar", true, {4}},
      {"g davar", false, {}},      // Greek lemmas only
      {"h123", false, {}},         // a key-number form
      {"elo", true, {5}},          // no whole match: the lemma it begins
      {"zz", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TWdGroup group;
    bool found = !c.found;
    int32_t key = -1;
    LookUpLemmaKey(lists, &group, c.typed, found, key);
    EXPECT_EQ(found, c.found);
    std::vector<int32_t> hits;
    for (int32_t n = 1; n <= group.fHits.Count(); ++n) hits.push_back(group.fHits.Get(n));
    EXPECT_EQ(hits, c.hits);
  }
}

TEST_F(LemmaKeyTest, PrefixLookUpFallsBackToShorterPrefixes) {
  struct Case {
    const char* typed;
    bool whole;
    int32_t key;
  };
  const Case cases[] = {
      {"lo", true, 3},       // Logos
      {"logx", false, 3},    // "log" begins Logos
      {"h el", true, 5},     // elohim
      {"zz", false, 3},      // nothing: the first lemma of the range
      {"h zz", false, 4},    // the first Hebrew lemma
      {"g3056", false, 0},   // a key-number form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    int32_t key = -1;
    EXPECT_EQ(LookUpLemmaKeyByPrefix(lists, c.typed, key), c.whole);
    EXPECT_EQ(key, c.key);
  }
}

TEST(LemmaKeyLimits, AtMostSixteenMatchingLemmasGiveKeys) {
  std::vector<std::string> keys, forms;
  for (int n = 1; n <= 20; ++n) {
    keys.push_back("G" + std::to_string(1000 + n));
    forms.push_back("logos");
  }
  auto keyTexts = MakeList(keys);
  auto mainWords = MakeList(keys);  // already sorted
  auto greek = MakeList(forms, 2);
  auto hebrew = MakeList({});
  auto combined = MakeList(forms);
  const TLemmaKeyLists lists{mainWords.get(), keyTexts.get(), greek.get(), hebrew.get(), combined.get()};
  TWdGroup group;
  bool found = false;
  int32_t key = 0;
  LookUpLemmaKey(lists, &group, "logos", found, key);
  EXPECT_TRUE(found);
  ASSERT_EQ(group.fHits.Count(), 16);
  EXPECT_EQ(group.fHits.Get(16), 16);
  // Without a group nothing is added or found; incomplete lists find nothing.
  LookUpLemmaKey(lists, nullptr, "logos", found, key);
  EXPECT_FALSE(found);
  LookUpLemmaKey(TLemmaKeyLists{}, &group, "logos", found, key);
  EXPECT_FALSE(found);
}

TEST(LemmaKeyOfText, TheTextsKeyListsAreRead) {
  TTempPathOverride temp;
  TTextModuleSpec spec;
  spec.moduleName = "KJVS";
  spec.tags = {"G746", "H1254"};  // the main word list: keys 1 and 2
  spec.tagCodes = {1, 2, 0, 1, 2, 0};
  spec.keys = {"G746", "H1254"};
  spec.greekKeyWords = {"ajrchv"};
  spec.hebrewKeyWords = {"bArA"};
  spec.combinedKeyWords = {"arche", "bara"};
  const std::string path = temp.Path() + "KJVS.qvt";
  ASSERT_TRUE(WriteTextModule(spec).WriteFile(path));
  bool err = true;
  auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  ASSERT_FALSE(err);
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(LemmaKeyListsOf(*text).Complete());
  TWdGroup group;
  bool found = false;
  int32_t key = 0;
  LookUpLemmaKey(*text, &group, "h bara", found, key);
  EXPECT_TRUE(found);
  EXPECT_EQ(key, 2);
  EXPECT_TRUE(LookUpLemmaKeyByPrefix(*text, "ar", key));
  EXPECT_EQ(key, 1);
}

}  // namespace
