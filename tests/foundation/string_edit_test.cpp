#include "foundation/string_edit.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(StringEditTest, MacRomanCaseMapping) {
  std::string s = "ABC xyz \x80\x83\xE7\xCE\xD9\xF4";
  LowerCaseMacRoman(s);
  EXPECT_EQ(s, "abc xyz \x8A\x8E\x87\xCF\xD8\x9D");
  // Every pair maps back to its capital.
  const uint8_t pairs[][2] = {{0x80, 0x8A}, {0x86, 0x9F}, {0xAE, 0xBE}, {0xCB, 0x88},
                              {0xE5, 0x89}, {0xEF, 0x99}, {0xF1, 0x98}, {'Q', 'q'}};
  for (const auto& pair : pairs) {
    uint8_t ch = pair[1];
    bool changed = false;
    UpperCaseMacRomanChar(ch, changed);
    EXPECT_EQ(ch, pair[0]);
    EXPECT_TRUE(changed);
  }
  uint8_t digit = '7';
  bool changed = true;
  UpperCaseMacRomanChar(digit, changed);
  EXPECT_EQ(digit, '7');
  EXPECT_FALSE(changed);

  std::string ascii = "AbC\x80";
  LowerCaseASCII(ascii);
  EXPECT_EQ(ascii, "abc\x80");
  std::string dst;
  ReplaceChar('/', ':', "a/b/c", dst);
  EXPECT_EQ(dst, "a:b:c");
}

TEST(StringEditTest, MakeIdentifier) {
  struct Case { const char* in; const char* want; };
  const Case cases[] = {
      {"Genesis & Exodus", "genesis_exodus"},
      {"Caf\x8E-Noir", "cafe-noir"},
      {"NA27 (2012)", "na27_2012"},
      {"\x80\x85\x86 \x84\x92", "aou_ni"},
      {"a&b", "ab"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string out = "old";
    MakeIdentifier(c.in, out);
    EXPECT_EQ(out, c.want);
  }
}

TEST(StringEditTest, TrimmingAndCutting) {
  std::string s = "   ";
  EXPECT_EQ(TrimSpaces(s), 0);
  EXPECT_EQ(s, "");
  s = " \tword\t ";
  EXPECT_EQ(TrimSpaces(s), 6);
  EXPECT_EQ(s, "\tword\t");
  std::u16string u = u"  wide ";
  EXPECT_EQ(TrimSpacesU(u), 4);
  EXPECT_EQ(u, u"wide");

  const TCharSet digits = MakeCharSet("0123456789");
  s = "12ab34";
  TrimLeftSet(s, digits);
  EXPECT_EQ(s, "ab34");
  TrimRightSet(s, digits);
  EXPECT_EQ(s, "ab");
  s = "9x9";
  TrimSet(s, digits);
  EXPECT_EQ(s, "x");
  s = "999";
  TrimSet(s, digits);
  EXPECT_EQ(s, "");

  s = "a-b-c";
  RemoveAllChar('-', s);
  EXPECT_EQ(s, "abc");
  s = "name.ext.bak";
  TruncateAtChar('.', s);
  EXPECT_EQ(s, "name");
  TruncateAtChar('#', s);
  EXPECT_EQ(s, "name");

  std::string before, after;
  SplitAtChar('=', "key=value=more", before, after);
  EXPECT_EQ(before, "key");
  EXPECT_EQ(after, "value=more");
  SplitAtChar('=', "novalue", before, after);
  EXPECT_EQ(before, "novalue");
  EXPECT_EQ(after, "");
  // The same string as input and output.
  std::string same = "a:b";
  SplitAtChar(':', same, same, after);
  EXPECT_EQ(same, "a");
  EXPECT_EQ(after, "b");
}

TEST(StringEditTest, KeepBetweenMarkers) {
  struct Case { const char* in; const char* want; };
  const Case cases[] = {
      {"<b>text</b>", "text"},
      {"x<b>one</b>y<b>two</b>z", "one</b>y<b>two"},
      {"<b>no end", "<b>no end"},
      {"no start</b>", "no start</b>"},
      {"</b>reversed<b>", "</b>reversed<b>"},
      {"<b></b>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string s = c.in;
    KeepBetweenMarkers(s, "<b>", "</b>");
    EXPECT_EQ(s, c.want);
  }
}

TEST(StringEditTest, SearchingFromTheEnd) {
  EXPECT_EQ(LastPos("ab", "xabyab"), 5);
  EXPECT_EQ(LastPos("zz", "ab"), 0);
  EXPECT_EQ(LastPos("", "abcde"), 6);
  EXPECT_EQ(LastPos("abc", "ab"), 0);
  EXPECT_EQ(LastPos("aa", "aaa"), 2);
  EXPECT_EQ(LastPosU(u"\\", u"a\\b\\c"), 4);
  EXPECT_EQ(LastPosU(u"q", u"abc"), 0);
}

TEST(StringEditTest, MatchingAtAPosition) {
  EXPECT_TRUE(MatchAt("cd", "abcd", 3));
  EXPECT_FALSE(MatchAt("cd", "abcd", 2));
  EXPECT_FALSE(MatchAt("cde", "abcd", 3));
  EXPECT_FALSE(MatchAt("", "abcd", 1));
  EXPECT_FALSE(MatchAt("a", "abcd", 0));
  EXPECT_FALSE(MatchAt("a", "abcd", 9));
  EXPECT_TRUE(MatchAtU(u"\u00E9", u"caf\u00E9", 4));
  EXPECT_FALSE(MatchAtU(u"e", u"caf\u00E9", 4));

  struct Case { const char* s; const char* suffix; bool ignoreCase; bool want; };
  const Case cases[] = {
      {"Quiz", "iz", false, true},  {"QUIZ", "iz", false, false}, {"QUIZ", "iz", true, true},
      {"a_b", "A B", true, true},   {"a b", "A_B", true, true},   {"a_b", "A B", false, false},
      {"ab", "", false, false},     {"ab", "xab", true, false},   {"ab", "ab", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.s) + "|" + c.suffix);
    EXPECT_EQ(EndsWithStr(c.s, c.suffix, c.ignoreCase), c.want);
  }
  // The loose map folds case of ASCII letters only.
  EXPECT_EQ(LooseMatchMap()['q'], 'Q');
  EXPECT_EQ(LooseMatchMap()[0x8A], 0x8A);
}

TEST(StringEditTest, CharacterSetsAndCounts) {
  EXPECT_TRUE(ContainsAnyChar("xyz", "abcz", false));
  EXPECT_FALSE(ContainsAnyChar("xyz", "abc", false));
  EXPECT_FALSE(ContainsAnyChar("", "abc", false));
  // As bytes, e-acute shares its lead byte with a-grave; as UTF-8 it does not.
  EXPECT_TRUE(ContainsAnyChar("\xC3\xA9", "\xC3\xA0", false));
  EXPECT_FALSE(ContainsAnyChar("\xC3\xA9", "\xC3\xA0", true));
  EXPECT_TRUE(ContainsAnyChar("x\xC3\xA9", "caf\xC3\xA9", true));

  const TCharSet digits = MakeCharSet("0123456789");
  EXPECT_EQ(CountCharsInSet("ab123c", digits, 3), 3);
  EXPECT_EQ(CountCharsInSet("ab123c", digits, 1), 0);
  EXPECT_EQ(CountCharsInSet("ab123c", digits, 7), 0);
  EXPECT_EQ(CountCharsInSet("ab123c", digits, 0), 0);
  EXPECT_EQ(CountCharsNotInSet("ab123c", digits, 1), 2);
  EXPECT_EQ(CountCharsNotInSet("ab123c", digits, 6), 1);
  EXPECT_EQ(CountCharsNotInSet("ab123c", digits, 7), 0);
}

TEST(StringEditTest, BuildingTexts) {
  std::u16string s = u"one two one";
  ReplaceFirstU(u"one", u"1", s);
  EXPECT_EQ(s, u"1 two one");
  ReplaceFirstU(u"three", u"3", s);
  EXPECT_EQ(s, u"1 two one");
  ReplaceFirstU(u"", u"x", s);
  EXPECT_EQ(s, u"1 two one");

  std::u16string result;
  AppendQueryPairU(u"a=1", u"b", u"x y", result);
  EXPECT_EQ(result, u"a=1&b=x y");

  std::vector<uint8_t> bytes;
  HexPairsToBytes("00ff7Fa0", bytes, 4);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0xFF, 0x7F, 0xA0}));
  // Non-digits read as 0; digits past the end too.
  HexPairsToBytes("zz1", bytes, 3);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0x10, 0x00}));
}

TEST(StringEditTest, RandomStringsUseTheWholeAlphabet) {
  const char* alphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::set<char> seen;
  std::set<size_t> lastLetterAt;
  for (int i = 0; i < 2000; ++i) {
    std::string s;
    RandomString(6, alphabet, s);
    ASSERT_EQ(s.size(), 6u);
    for (size_t k = 0; k < s.size(); ++k) {
      seen.insert(s[k]);
      if (s[k] == 'z') lastLetterAt.insert(k);
    }
  }
  EXPECT_EQ(seen.size(), 36u);
  EXPECT_EQ(lastLetterAt.size(), 6u);
  std::string s = "old";
  RandomString(4, "", s);
  EXPECT_EQ(s, "");
  RandomString(0, alphabet, s);
  EXPECT_EQ(s, "");
}

}  // namespace
