#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "modules/text/language_rules.h"
#include "modules/text/word_group.h"
#include "modules/text/word_list.h"

namespace {

// An English list filled in memory, in sorted order.
std::unique_ptr<TWordList> EnglishList(const std::vector<std::string>& words) {
  bool err = false;
  auto list = std::make_unique<TWordList>(nullptr, 1, nullptr, false, false, false, false, err);
  for (const std::string& w : words) list->InsertWord(w, list->GetCount() + 1);
  return list;
}

std::vector<std::string> Search(TProtoWordList& list, const std::string& pattern, bool* errOut = nullptr,
                                bool* allOut = nullptr) {
  TWdGroup group;
  int32_t index = 0;
  bool found = false, err = false;
  list.SearchPattern(false, false, pattern, &group, index, found, err);
  if (errOut != nullptr) *errOut = err;
  if (allOut != nullptr) *allOut = group.fMatchesAll;
  std::vector<std::string> words;
  for (int32_t hit : group.fHits) words.emplace_back(list.WordView(hit));
  EXPECT_EQ(found, !words.empty() || group.fMatchesAll) << pattern;
  return words;
}

using WordList = std::vector<std::string>;

TEST(WordPatternTest, WildcardsPrefixesAndClasses) {
  auto list = EnglishList({"bad", "bat", "bed", "bet", "bid", "bit", "boat", "bud", "tab", "zoo", "zoom"});
  struct Case {
    const char* pattern;
    WordList want;
  };
  const Case cases[] = {
      {"b?d", {"bad", "bed", "bid", "bud"}},
      {"b*t", {"bat", "bet", "bit", "boat"}},
      {"bo*", {"boat"}},
      {"*oo*", {"zoo", "zoom"}},
      {"z*", {"zoo", "zoom"}},  // the last letter's prefix runs to the end
      {"b?(ae)d", {"bad", "bed"}},
      {"b?(a-e)t", {"bat", "bet"}},
      {"b?(-aeiou)*", {}},
      {"?(-b)*", {"tab", "zoo", "zoom"}},
      {"b?(-ai)?", {"bed", "bet", "bud"}},
      {"??", {}},
      {"bed", {"bed"}},  // no wildcard: the exact term
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(Search(*list, c.pattern), c.want);
  }
}

TEST(WordPatternTest, BackReferencesAndExclusions) {
  auto list = EnglishList({"abba", "abca", "anna", "bob", "boob", "ebbe", "otto", "sees"});
  struct Case {
    const char* pattern;
    WordList want;
  };
  const Case cases[] = {
      {"?*?(=1)", {"abba", "abca", "anna", "bob", "boob", "ebbe", "otto", "sees"}},
      {"??" "?(=2)?", {"abba", "anna", "boob", "ebbe", "otto", "sees"}},
      {"??" "?(=-2)?", {"abca"}},
      {"a*-ab*", {"anna"}},
      {"*-a*-b*", {"ebbe", "otto", "sees"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(Search(*list, c.pattern), c.want);
  }
}

TEST(WordPatternTest, MisplacedHyphenAndUnclosedClassAreErrors) {
  auto list = EnglishList({"able", "about"});
  for (const char* pattern : {"a-b*", "ab?(cd", "?(", "a*?(x-"}) {
    SCOPED_TRACE(pattern);
    bool err = false;
    EXPECT_TRUE(Search(*list, pattern, &err).empty());
    EXPECT_TRUE(err);
  }
}

TEST(WordPatternTest, LexicalStarAloneMatchesEverything) {
  bool err = false;
  TGkHebWordList list(nullptr, 2, nullptr, false, false, false, false, err);
  list.InsertWord("logos", 1);
  bool all = false;
  Search(list, "*", &err, &all);
  EXPECT_FALSE(err);
  EXPECT_TRUE(all);
}

// A Greek or Hebrew list as a module stores it: in the alphabet's letter order,
// which differs from byte order (Greek theta "q" comes before pi "p").
std::unique_ptr<TGkHebWordList> LetterOrderList(int16_t language, std::vector<std::string> words) {
  auto key = [language](std::string w) {
    for (char& c : w) {
      auto ch = static_cast<uint8_t>(c);
      ToOrderLetter(language, ch);
      c = static_cast<char>(ch);
    }
    return w;
  };
  std::sort(words.begin(), words.end(), [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
  bool err = false;
  auto list = std::make_unique<TGkHebWordList>(nullptr, language, nullptr, false, false, false, false, err);
  for (const std::string& w : words) list->InsertWord(w, list->GetCount() + 1);
  return list;
}

TEST(WordPatternTest, GreekAndHebrewPrefixesFollowTheLetterOrder) {
  auto greek = LetterOrderList(2, {"agaqos", "agapa", "agaph", "agapw", "aggelos", "agw", "logos", "zwh"});
  auto hebrew = LetterOrderList(3, {"ahb", "ahbh", "ahbt", "ahl", "dbr", "dbry", "dwd", "twrh"});
  struct Case {
    TGkHebWordList* list;
    const char* pattern;
    WordList want;
  };
  const Case cases[] = {
      {greek.get(), "agap*", {"agapa", "agaph", "agapw"}},
      {greek.get(), "aga*", {"agaqos", "agapa", "agaph", "agapw"}},
      {greek.get(), "agapw*", {"agapw"}},  // omega, the last letter: the range runs to the end
      {greek.get(), "ag?", {"agw"}},
      {greek.get(), "z*", {"zwh"}},
      {greek.get(), "*os", {"agaqos", "aggelos", "logos"}},
      {hebrew.get(), "ahb*", {"ahb", "ahbh", "ahbt"}},
      {hebrew.get(), "dbr*", {"dbr", "dbry"}},
      {hebrew.get(), "t*", {"twrh"}},  // tav, the last letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(Search(*c.list, c.pattern), c.want);
  }
}

TEST(WordPatternTest, PatternWithoutWildcardsIsTheTerm) {
  auto list = EnglishList({"god", "gods", "good"});
  TWdGroup viaPattern, viaTerm;
  int32_t index = 0;
  bool found = false, err = false;
  list->SearchPattern(false, false, "God's", &viaPattern, index, found, err);
  std::string term = "gods";
  list->FindTerm(false, term, &viaTerm, index, found);
  EXPECT_EQ(std::vector<int32_t>(viaPattern.fHits.begin(), viaPattern.fHits.end()),
            std::vector<int32_t>(viaTerm.fHits.begin(), viaTerm.fHits.end()));
  EXPECT_EQ(viaPattern.GetHitCount(), 1);
}

TEST(WordPatternTest, UnicodeQuestionMarkTakesAWholeCharacter) {
  bool err = false;
  TUnicodeWordList list(nullptr, nullptr, false, err);
  list.InsertWord("caf\xC3\xA9", 1);
  list.InsertWord("cafe", 1);
  EXPECT_EQ(Search(list, "caf?"), (WordList{"cafe", "caf\xC3\xA9"}));
}

TEST(WordPatternTest, ManyStarsStayFast) {
  // A pattern that makes naive backtracking explode.
  const std::string word(60, 'a');
  auto list = EnglishList({word, word + "b"});
  std::string pattern;
  for (int i = 0; i < 20; ++i) pattern += "a*";
  pattern += "c";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Search(*list, pattern).empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace
