// Phoneme strings of Greek and Hebrew legacy words.

#include <gtest/gtest.h>

#include "../text_test_utils.h"
#include "text/speech/phonemes.h"

using namespace textest;

TEST(PhonemesTest, GreekWords) {
  struct Case {
    std::string word;
    bool isLast;
    std::string want;
  };
  const Case cases[] = {
      {Bytes({'l', 'o', 47, 'g', 'o', 167}), true, "_l1AA>gAAs"},
      {Bytes({'l', 'o', 47, 'g', 'o', 167}), false, "_l1AA>gAAs<<<<<%"},
      {"ei", true, "_EY"},
      {"au", true, "_OW"},
      {"gg", true, "_Ng"},
      {"za", true, "_zAA"},
      {"aza", true, "_AAdzAA"},
      {Bytes({'a', 0xF0, 'n', 'q', 'r', 'w', 'p', 'o', 47, 's'}), true, "_>>hAAnT=<rOWp1AAs"},
      {Bytes({'A', 0xC0, 'b', 'b', 'a', 47}), true, "_1AAbb2AA"},  // later stresses are 2
      {"Cei", true, "_>>>hEY"},
      {Bytes({'e', 0xA2, 'n', ';'}), true, "_1>>hEHn?"},
  };
  for (const Case& c : cases) {
    std::string word = c.word;
    GreekPhonemes(word, c.isLast);
    EXPECT_EQ(word, c.want) << ::testing::PrintToString(ByteList(c.word));
  }
}

TEST(PhonemesTest, HebrewWords) {
  struct Case {
    std::string word;
    bool isLast;
    std::string want;
  };
  const Case cases[] = {
      {"yVhOwDh", true, "_AAdOWn1AYy"},
      {"lyVhOwDh", true, "_1<<lAAdOWn1AYy"},
      {"yVhOwIh", false, "_EHlOWhIYm<<<<<%"},
      {"bjA", true, "_>v1AA>h"},
      {"bDkVmDh", true, "_>v<OW>h=>m<AA"},
      {"b;VrEavIyt", true, "_b<<EH<<r<IHS<IYy1>t"},
      {Bytes({'d', 'D', 0x97, 'b', 'D', 'r'}), true, "_>d<AA1>v<OW<<r"},
      {"b_d", true, "_>v<<<<<%1>d"},
  };
  for (const Case& c : cases) {
    std::string word = c.word;
    bool linking = true, pausal = true;
    HebrewPhonemes(word, linking, pausal, c.isLast);
    EXPECT_EQ(word, c.want) << ::testing::PrintToString(ByteList(c.word));
  }
}

TEST(PhonemesTest, HebrewWordFlags) {
  struct Case {
    std::string word;
    bool linking, pausal;
  };
  const Case cases[] = {
      {"wyAmr", true, false},
      {Bytes({'k', ';', 'I', 'y'}), true, false},
      {Bytes({'k', ';', 'I', 'y', 'm'}), false, false},
      {Bytes({'b', 151, 'A'}), false, true},
      {Bytes({'b', 89}), false, true},
  };
  for (const Case& c : cases) {
    std::string word = c.word;
    bool linking = !c.linking, pausal = !c.pausal;
    HebrewPhonemes(word, linking, pausal, true);
    EXPECT_EQ(linking, c.linking) << c.word;
    EXPECT_EQ(pausal, c.pausal) << c.word;
  }
}
