// A Bible-sized Unicode word list in the order the user-Bible import gives
// it (ignoring case, equal keys in byte order), with many words that differ
// only in case: exact forms, all case forms and prefix patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "platform/text/text_services.h"

namespace {

using CaseWords = std::vector<std::string>;

std::string SyllableWord(int n) {
  static const char* const kSyllables[] = {"ba", "la", "ve", "ri", "tha", "mo", "an", "se", "du", "ke", "lu", "ne"};
  std::string w;
  for (int k = 0; k < 4 || n > 0; ++k) {
    w += kSyllables[n % 12];
    n /= 12;
  }
  return w;
}

// About 13,700 distinct words: one form of each stem, a capitalised form of
// every eighth, an upper-case form of every fortieth, accented forms here and
// there, and the love/lord family that the tests below count on.
CaseWords CaseVocabulary() {
  CaseWords words = {"love", "Love", "loved", "Loved", "lovely", "Lovely", "LOVELY", "loves", "lover",
                 "Lord", "LORD", "lord", "lórd", "Lórd", "cafe", "caf\xC3\xA9", "Caf\xC3\xA9", "lo", "Lo"};
  for (int n = 0; n < 11800; ++n) {
    const std::string w = SyllableWord(n);
    words.push_back(w);
    if (n % 8 == 0) words.push_back(static_cast<char>(w[0] - 32) + w.substr(1));
    if (n % 40 == 0) {
      std::string upper = w;
      for (char& c : upper) c = static_cast<char>(c - 32);
      words.push_back(upper);
    }
    if (n % 97 == 0) words.push_back(w + "\xC3\xA9");
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// The reader's order: normalised words compared ignoring case, ties by bytes.
std::unique_ptr<TUnicodeWordList> SortedList(CaseWords words) {
  bool err = false;
  auto list = std::make_unique<TUnicodeWordList>(nullptr, nullptr, false, err);
  std::vector<std::string> keys;
  for (const std::string& w : words) {
    std::string key = w;
    list->NormalizeTypedWord(key, false);
    keys.push_back(key);
  }
  std::vector<size_t> order(words.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int32_t c = CompareStrLanguage(keys[a], keys[b], 1, true, false);
    return c != 0 ? c < 0 : words[a] < words[b];
  });
  for (size_t n : order) list->InsertWord(words[n], list->GetCount() + 1);
  return list;
}

CaseWords HitWords(TProtoWordList& list, const TWdGroup& group) {
  CaseWords words;
  for (int32_t hit : group.fHits) words.emplace_back(list.WordView(hit));
  std::sort(words.begin(), words.end());
  return words;
}

class UnicodeWordCaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gList = SortedList(CaseVocabulary()).release(); }
  static void TearDownTestSuite() {
    delete gList;
    gList = nullptr;
  }
  static TUnicodeWordList* gList;
};

TUnicodeWordList* UnicodeWordCaseTest::gList = nullptr;

TEST_F(UnicodeWordCaseTest, EveryWordIsFoundExactlyAtItsOwnPlace) {
  TUnicodeWordList& list = *gList;
  ASSERT_GT(list.GetCount(), 13000);
  int32_t misplaced = 0;
  for (int32_t n = 1; n <= list.GetCount(); ++n) {
    const std::string word(list.WordView(n));
    int32_t index = 0;
    if (!list.FindExactWord(word, index) || index != n) {
      if (++misplaced <= 5) ADD_FAILURE() << word << " at " << n << " found at " << index;
    }
  }
  EXPECT_EQ(misplaced, 0);
}

TEST_F(UnicodeWordCaseTest, ExactFormsAndAllCaseForms) {
  TUnicodeWordList& list = *gList;
  struct Case {
    const char* typed;
    const char* exact;  // nullptr: no stored form is exactly the word
    CaseWords anyCase;      // what the term finds ignoring case
  };
  const Case cases[] = {
      {"love", "love", {"Love", "love"}},
      {"Love", "Love", {"Love", "love"}},
      {"LOVE", nullptr, {"Love", "love"}},
      {"lovely", "lovely", {"LOVELY", "Lovely", "lovely"}},
      {"LORD", "LORD", {"LORD", "Lord", "lord"}},
      {"lord,", "lord", {"LORD", "Lord", "lord"}},  // punctuation is not part of the form
      {"caf\xC3\xA9", "caf\xC3\xA9", {"Caf\xC3\xA9", "caf\xC3\xA9"}},
      {"cafe", "cafe", {"cafe"}},
      {"lovx", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    int32_t index = 0;
    const bool found = list.FindExactWord(c.typed, index);
    EXPECT_EQ(found, c.exact != nullptr);
    if (found && c.exact != nullptr) EXPECT_EQ(list.WordView(index), c.exact);

    TWdGroup group;
    std::string term = c.typed;
    bool termFound = false;
    list.FindTerm(false, term, &group, index, termFound);
    EXPECT_EQ(termFound, !c.anyCase.empty());
    CaseWords want = c.anyCase;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(HitWords(list, group), want);
  }
}

TEST_F(UnicodeWordCaseTest, PrefixPatternsFindEveryWordWithThePrefixAsTyped) {
  TUnicodeWordList& list = *gList;
  struct Case {
    const char* pattern;
    CaseWords want;  // empty: checked against every word of the list only
  };
  const Case cases[] = {
      {"lov*", {"love", "loved", "lovely", "lover", "loves"}},
      {"Lov*", {"Love", "Loved", "Lovely"}},
      {"LOV*", {"LOVELY"}},
      {"Lo?d", {"Lord"}},
      {"l?rd", {"lord", "l\xC3\xB3rd"}},
      {"lov*-lovel*", {"love", "loved", "lover", "loves"}},
      {"Caf*", {"Caf\xC3\xA9"}},
      {"ba*", {}},
      {"Du*", {}},
      {"THA*", {}},
      {"lo*", {}},
      {"ve?a*", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    TWdGroup group;
    int32_t index = 0;
    bool found = false, err = false;
    list.SearchPattern(false, false, c.pattern, &group, index, found, err);
    EXPECT_FALSE(err);
    const CaseWords got = HitWords(list, group);
    if (!c.want.empty()) {
      CaseWords want = c.want;
      std::sort(want.begin(), want.end());
      EXPECT_EQ(got, want);
    }
    // Whatever the narrowed range, it must give what matching every word gives.
    const std::string pattern = c.pattern;
    const size_t dash = pattern.find('-');
    const std::string main = pattern.substr(0, dash);
    const auto prefixLength = static_cast<int32_t>(std::min(main.find_first_of("*?"), main.size()));
    CaseWords all;
    for (int32_t n = 1; n <= list.GetCount(); ++n) {
      bool match = false;
      list.MatchWordPattern(false, n, prefixLength, main, match);
      if (match && dash != std::string::npos) {
        const std::string exclusion = pattern.substr(dash + 1);
        bool excluded = false;
        list.MatchWordPattern(false, n, static_cast<int32_t>(exclusion.find_first_of("*?")), exclusion, excluded);
        match = !excluded;
      }
      if (match) all.emplace_back(list.WordView(n));
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(got, all);
    EXPECT_EQ(found, !got.empty());
    EXPECT_GT(all.size(), 0u);
  }
}

}  // namespace
