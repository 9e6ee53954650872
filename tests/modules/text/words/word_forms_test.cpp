#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/text/companion_modules.h"
#include "modules/text/language_rules.h"
#include "modules/text/word_list.h"
#include "modules/text/words/word_forms.h"
#include "text/scripts/greek_export.h"

namespace {

std::unique_ptr<TWordList> MemoryList(int16_t language, const std::vector<std::string>& words) {
  bool err = false;
  auto list = std::make_unique<TWordList>(nullptr, language, nullptr, false, false, false, false, err);
  for (const std::string& w : words) list->InsertWord(w, list->GetCount() + 1);
  return list;
}

// A root module held in memory: forms (sorted) and the root of each form.
std::unique_ptr<TRoot> Roots(int16_t language, const std::vector<std::string>& forms,
                             const std::vector<std::string>& roots) {
  bool err = false;
  auto module = std::make_unique<TRoot>(nullptr, err);
  module->fLanguage = language;
  module->fLists[0] = MemoryList(language, forms);
  module->fLists[1] = MemoryList(language, roots);
  return module;
}

std::string WithRoot(TRoot* roots, int16_t language, std::string word, bool tab, bool rootFirst) {
  AppendRoot(roots, language, word, tab, rootFirst);
  return word;
}

TEST(WordFormsTest, RootsAreAddedOnlyWhenTheyDiffer) {
  auto greek = Roots(kLangGreek, {"agapaw", "logos"}, {"agap\t", "logos"});
  EXPECT_EQ(WithRoot(greek.get(), kLangGreek, "agapaw", false, false), "agapaw (agap)");
  EXPECT_EQ(WithRoot(greek.get(), kLangGreek, "agapaw", true, false), "agapaw\t(agap)");
  EXPECT_EQ(WithRoot(greek.get(), kLangGreek, "logos", false, false), "logos");
  EXPECT_EQ(WithRoot(greek.get(), kLangGreek, "theos", false, false), "theos");

  auto hebrew = Roots(kLangHebrew, {"dbr", "mlk"}, {"dbr", "mlK"});
  EXPECT_EQ(WithRoot(hebrew.get(), kLangHebrew, "mlk", false, false), ")mlK( mlk");
  EXPECT_EQ(WithRoot(hebrew.get(), kLangHebrew, "mlk", true, true), "mlk\t)mlK(");
  // Other languages, and a root module that is not open, leave the word.
  EXPECT_EQ(WithRoot(hebrew.get(), kLangPlain, "mlk", false, false), "mlk");
  EXPECT_EQ(WithRoot(nullptr, kLangGreek, "agapaw", false, false), "agapaw");
  SetRootModuleGetter([](int16_t) -> TRoot* { return nullptr; });
  std::string word = "agapaw";
  AppendRoot(kLangGreek, word, false, false);
  EXPECT_EQ(word, "agapaw");
  SetRootModuleGetter(nullptr);
}

TEST(WordFormsTest, RoughBreathingWalksToTheFront) {
  struct Case {
    const char* in;
    size_t position;
    const char* want;
  };
  const Case cases[] = {{"Aoh", 2, "Hao"}, {"oh", 1, "ho"}, {"oih", 2, "hoi"},
                        {"a oh", 3, "a ho"}, {"h", 0, "h"}, {"a Aoh", 4, "a Hao"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    MoveRoughBreathing(text, c.position);
    EXPECT_EQ(text, c.want);
  }
}

// A byte of the Greek font that transliterates to a rough breathing alone.
uint8_t RoughBreathingByte() {
  for (int b = 0x80; b < 0x100; ++b) {
    uint8_t ch = static_cast<uint8_t>(b), second = 0;
    GreekTransliterateChar(ch, second, 'o', 0, true, true);
    if (ch == 'h' && second == 0) return static_cast<uint8_t>(b);
  }
  return 0;
}

TEST(WordFormsTest, GreekWordsTransliterated) {
  const uint8_t rough = RoughBreathingByte();
  ASSERT_NE(rough, 0);
  struct Case {
    std::string in;
    const char* want;
  };
  const Case cases[] = {
      {"logos", "logos"},
      {std::string("oi") + static_cast<char>(rough), "hoi"},
      {std::string("Oi") + static_cast<char>(rough), "Hoi"},
      // A capital's two-letter transliteration is written in capitals.
      {"Qeos", "THeos"},
      {"cristos", "christos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    std::string word = c.in;
    TransliterateWord(word, kLangGreek, false, false);
    EXPECT_EQ(word, c.want);
  }
}

TEST(WordFormsTest, HebrewLetterMarksAndFinalGutturals) {
  // A letter mark after a vowel sign is moved in front of the sign first.
  static std::string seen;
  SetHebrewWordPreparer([](std::string& word, bool) {
    seen = word;
    return true;  // the preparation gave the result
  });
  std::string word = std::string("b") + "A" + static_cast<char>(0xAE) + "r";
  TransliterateWord(word, kLangHebrew, false, false);
  EXPECT_EQ(word, std::string("b") + static_cast<char>(0xAE) + "A" + "r");
  EXPECT_EQ(seen, std::string("bA") + static_cast<char>(0xAE) + "r");
  SetHebrewWordPreparer(nullptr);

  // The guttural with the final vowel sign alone keeps its order; after
  // other letters the vowel is read first (het is "h" with a dot below).
  struct Case {
    const char* in;
    std::string want;
  };
  const Case cases[] = {{"jA", "h\xBD" "a"}, {"rwjA", "rwah\xBD"}, {"rwhA", "rwah"}, {"hA", "ha"}, {"rwj", "rwh\xBD"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string word = c.in;
    TransliterateWord(word, kLangHebrew, false, false);
    EXPECT_EQ(word, c.want);
  }
}

TEST(WordFormsTest, ArabicWordsToLegacyBytes) {
  std::string word;
  ArabicToLegacyBytes(word);
  EXPECT_EQ(word, "");
  word = "abc";  // no legacy Arabic form: dropped
  ArabicToLegacyBytes(word);
  EXPECT_EQ(word, "");
  word = "\xD8\xA8" "a" "\xD8\xA8";  // beh, a Latin letter, beh
  ArabicToLegacyBytes(word);
  EXPECT_EQ(word.size(), 2u);
}

}  // namespace
