#include "foundation/string_access.h"

#include <gtest/gtest.h>

#include "foundation/text_convert.h"

namespace {

TEST(StringAccessTest, CharacterAccessOutsideIsZero) {
  const std::string s = "abc";
  EXPECT_EQ(CharAt(s, 1), 'a');
  EXPECT_EQ(CharAt(s, 3), 'c');
  EXPECT_EQ(CharAt(s, 0), 0);
  EXPECT_EQ(CharAt(s, 4), 0);
  EXPECT_EQ(CharAt("", 1), 0);
  EXPECT_EQ(CharAt(std::string("\xFF"), 1), 0xFF);
  EXPECT_EQ(WideCharAt(u"\u4E2Dx", 1), u'\u4E2D');
  EXPECT_EQ(WideCharAt(u"x", 2), 0);
  EXPECT_EQ(WideCharAt(u"x", -1), 0);

  std::string empty;
  std::string some = "x";
  EXPECT_EQ(StrPtrOrNil(empty), nullptr);
  EXPECT_EQ(StrPtrOrNil(some), some.data());
  std::u16string uempty;
  EXPECT_EQ(UStrPtrOrNil(uempty), nullptr);

  std::string t = "old";
  SetStrFromBuf(t, "abcdef", 3);
  EXPECT_EQ(t, "abc");
  SetStrFromBuf(t, "abcdef", -1);
  EXPECT_EQ(t, "");
  std::u16string u = u"old";
  SetUStrFromBuf(u, u"wxyz", 2);
  EXPECT_EQ(u, u"wx");
  SetUStrFromBuf(u, u"wxyz", 0);
  EXPECT_EQ(u, u"");
}

TEST(StringAccessTest, WideBuffers) {
  char16_t* buf = MyStrAlloc(0);
  ASSERT_NE(buf, nullptr);
  EXPECT_EQ(buf[0], 0);
  MyStrDispose(buf);
  buf = MyStrAlloc(5);
  ASSERT_NE(buf, nullptr);
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(buf[i], 0);
  MyStrDispose(buf);
  MyStrDispose(nullptr);
}

TEST(StringAccessTest, EqualStrCases) {
  struct Case {
    std::string a, b;
    bool ignoreCase, ignoreDiacritics, want;
  };
  const Case cases[] = {
      {"\x80", "a", true, true, true},    // A with diaeresis
      {"\xAE", "A", true, true, true},    // AE ligature
      {"\xA7", "ss", true, true, false},  // sharp s is one byte against two
      {"\x80", "A", false, true, true},
      {"\x80", "a", false, true, false},
      {"\x80", "A", true, false, false},
      {"abc", std::string("abc\0x", 5), false, false, true},  // stops at the zero
      {"", std::string("\0", 1), false, false, true},
      {"", "a", true, true, false},
      {"Gen", "GEN", true, false, true},
      {"Gen", "GEN", false, false, false},
      {"\x8E", "e", false, true, true},   // e acute
      {"\x8E", "\x83", true, true, true},  // e acute vs E acute
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MacRomanToUTF8(c.a) + " / " + MacRomanToUTF8(c.b));
    EXPECT_EQ(EqualStr(c.a, c.b, c.ignoreCase, c.ignoreDiacritics), c.want);
  }
  EXPECT_TRUE(EqualStrLoose("\x87", "A"));
}

TEST(StringAccessTest, CompareStrFlagsOrders) {
  EXPECT_EQ(CompareStrFlags("apple", "Banana", kCompareIgnoreCase), -1);
  EXPECT_EQ(CompareStrFlags("apple", "Banana", 0), 1);
  EXPECT_EQ(CompareStrFlags("Banana", "apple", 0), -1);
  EXPECT_EQ(CompareStrFlags("abc", "ABC", kCompareIgnoreCase | 0x100), 0);
  EXPECT_EQ(CompareStrFlags("ab", "abc", 0), -1);
  // Unsigned bytes: high MacRoman bytes sort after ASCII.
  EXPECT_EQ(CompareStrFlags("\x80", "z", 0), 1);
  EXPECT_EQ(CompareStrFlags("\x80", "B", kCompareIgnoreDiacritics), -1);
}

TEST(StringAccessTest, EqualUStrFoldsDiacritics) {
  EXPECT_TRUE(EqualUStr(u"\u00C9", u"E", false, true));
  EXPECT_FALSE(EqualUStr(u"\u00C9", u"E", false, false));
  EXPECT_TRUE(EqualUStr(u"e\u0301", u"e", false, true));
  EXPECT_TRUE(EqualUStr(u"caf\u00E9", u"CAFE", true, true));
  EXPECT_FALSE(EqualUStr(u"caf\u00E9", u"CAFE", false, true));
  EXPECT_TRUE(EqualUStrLoose(u"\u00C0bc", u"abc"));
  EXPECT_FALSE(EqualUStrLoose(u"abc", u"abd"));
  // Not in the fold list: equal only if the collation says so, and it does not.
  EXPECT_FALSE(EqualUStr(u"\u00CB", u"E", false, true));
  EXPECT_TRUE(EqualUStr(u"", u"", false, false));
}

TEST(StringAccessTest, CompareUStrFlagsUsesDictionaryOrder) {
  EXPECT_EQ(CompareUStrFlags(u"apple", u"Banana", 0), -1);
  EXPECT_EQ(CompareUStrFlags(u"Banana", u"apple", kCompareIgnoreCase), 1);
  EXPECT_EQ(CompareUStrFlags(u"abc", u"ABC", kCompareIgnoreCase), 0);
  EXPECT_NE(CompareUStrFlags(u"abc", u"ABC", 0), 0);
  // Diacritics are never folded here.
  EXPECT_NE(CompareUStrFlags(u"\u00E9", u"e", kCompareIgnoreCase), 0);
}

TEST(StringAccessTest, ConvertCodePage) {
  std::string s = "\x8E" "A";  // e acute, A in MacRoman
  EXPECT_TRUE(ConvertCodePage(s, kCodePageMacRoman, kCodePageUTF16));
  EXPECT_EQ(s, std::string("\xE9\x00\x41\x00", 4));
  EXPECT_TRUE(ConvertCodePage(s, kCodePageUTF16, kCodePageMacRoman));
  EXPECT_EQ(s, "\x8E" "A");

  std::string none;
  EXPECT_FALSE(ConvertCodePage(none, kCodePageMacRoman, kCodePageUTF16));
  EXPECT_EQ(none, "");

  std::string cjk = "\xE4\xB8\xAD" "a";  // UTF-8
  EXPECT_TRUE(ConvertCodePage(cjk, kCodePageUTF8, kCodePageMacRoman));
  EXPECT_EQ(cjk, "?a");

}

TEST(StringAccessTest, ConvertCodePageLatin) {
  std::string s = "\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD";  // e acute, euro, CJK in UTF-8
  EXPECT_TRUE(ConvertCodePage(s, kCodePageUTF8, kCodePageWindowsLatin1));
  EXPECT_EQ(s, "\xE9\x80?");
  EXPECT_TRUE(ConvertCodePage(s, kCodePageWindowsLatin1, kCodePageUTF8));
  EXPECT_EQ(s, "\xC3\xA9\xE2\x82\xAC?");
  std::string iso = "\xC3\xA9\xE2\x82\xAC";
  EXPECT_TRUE(ConvertCodePage(iso, kCodePageUTF8, kCodePageISOLatin1));
  EXPECT_EQ(iso, "\xE9?");
  // An unknown page leaves the text alone and says so.
  std::string keep = "abc";
  EXPECT_FALSE(ConvertCodePage(keep, 99999, kCodePageUTF8));
  EXPECT_EQ(keep, "abc");
  // Odd UTF-16 byte count: the last half unit is dropped.
  std::string odd("A\0B", 3);
  EXPECT_TRUE(ConvertCodePage(odd, kCodePageUTF16, kCodePageUTF8));
  EXPECT_EQ(odd, "A");
}

}  // namespace
