#include "foundation/utf8_chars.h"

#include <gtest/gtest.h>

#include "foundation/char_array.h"

namespace {

TEST(UTF8CharsTest, LeadByteLengths) {
  struct Case { uint8_t lead; int32_t length; int32_t sequence; };
  const Case cases[] = {{0x41, 1, 1}, {0x7F, 1, 1}, {0x80, 1, -1}, {0xBF, 1, -1},
                        {0xC3, 2, 2}, {0xE2, 3, 3}, {0xF0, 4, 4},  {0xF8, 5, 0},
                        {0xFC, 6, 0}, {0xFE, 1, 0}, {0xFF, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lead));
    EXPECT_EQ(UTF8CharLength(c.lead), c.length);
    EXPECT_EQ(UTF8SequenceLength(c.lead), c.sequence);
  }
}

TEST(UTF8CharsTest, PunctuationClasses) {
  struct Case { const char* ch; bool punct; };
  const Case cases[] = {
      {"-", true},          {"_", false},           {"\t", true},          {"a", false},
      {"\xC2\xA0", true},   {"\xC2\xBF", true},     {"\xC2\xBC", false},   {"\xD5\x9A", true},
      {"\xE2\x80\x94", true}, {"\xE2\x81\x9F", true}, {"\xE2\x81\xA0", false}, {"\xE3\x80\x82", true},
      {"\xEF\xBC\x8C", true}, {"\xEF\xBC\x90", false}, {"\xF0\x9F\x98\x80", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ch);
    EXPECT_EQ(IsUTF8PunctuationChar(c.ch), c.punct);
  }
  EXPECT_TRUE(IsPunctuationCodeUnit(u'\u2014'));
  EXPECT_TRUE(IsPunctuationCodeUnit(u'\u3002'));
  EXPECT_TRUE(IsPunctuationCodeUnit(u'\u00B6'));
  // The UTF-16 class differs from the UTF-8 one for these ASCII marks.
  EXPECT_FALSE(IsPunctuationCodeUnit(u'-'));
  EXPECT_FALSE(IsPunctuationCodeUnit(u'&'));
  EXPECT_FALSE(IsPunctuationCodeUnit(u'A'));
}

TEST(UTF8CharsTest, CJKNeedsAWholeSequence) {
  const std::string han = "a\xE4\xB8\xAD";  // U+4E2D
  EXPECT_TRUE(IsCJKCharAt(han, 2));
  EXPECT_FALSE(IsCJKCharAt(han, 1));
  // The last two bytes start a 3-byte sequence: not enough bytes.
  EXPECT_FALSE(IsCJKCharAt("ab\xE4\xB8", 3));
  EXPECT_FALSE(IsCJKCharAt(han, 0));
  const uint8_t hiragana[] = {0xE3, 0x82, 0x9F};
  const uint8_t katakana[] = {0xE3, 0x82, 0xA0};
  const uint8_t radical[] = {0xE2, 0xBA, 0x80};
  EXPECT_TRUE(IsCJKLeadAt(hiragana));
  EXPECT_FALSE(IsCJKLeadAt(katakana));
  EXPECT_TRUE(IsCJKLeadAt(radical));
}

TEST(UTF8CharsTest, CodeUnitToUTF8) {
  std::string s;
  bool used = true;
  CodeUnitToUTF8(u'A', 0, s, used);
  EXPECT_EQ(s, "A");
  EXPECT_FALSE(used);
  CodeUnitToUTF8(u'\u00E9', 0, s, used);
  EXPECT_EQ(s, "\xC3\xA9");
  CodeUnitToUTF8(u'\u4E2D', 0, s, used);
  EXPECT_EQ(s, "\xE4\xB8\xAD");
  CodeUnitToUTF8(0xD83D, 0xDE00, s, used);
  EXPECT_EQ(s, "\xF0\x9F\x98\x80");
  EXPECT_TRUE(used);
  CodeUnitToUTF8(0xD83D, u'A', s, used);
  EXPECT_EQ(s, "");
  EXPECT_FALSE(used);
  // A low surrogate first is not a pair.
  CodeUnitToUTF8(0xDE00, 0xDE00, s, used);
  EXPECT_EQ(s, "");
  EXPECT_FALSE(used);
}

TEST(UTF8CharsTest, ValidPrefixes) {
  struct Case { std::string bytes; int32_t valid; };
  const Case cases[] = {
      {"", 0},
      {"plain ascii text longer than eight", 34},
      {"\xE0\x80\x80", 0},                  // overlong
      {"\xC1\xBF", 0},                      // overlong two-byte
      {"\xED\xA0\x80", 0},                  // surrogate
      {"A\xC3", 1},                         // cut by the end
      {"abcdefgh\xC3\xA9xyz", 13},
      {"\xF4\x90\x80\x80", 0},              // past U+10FFFF
      {"\xF0\x9F\x98\x80!", 5},
      {"abcdefghijk\x80", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ValidUTF8PrefixLength(c.bytes), c.valid);
    EXPECT_EQ(IsValidUTF8(c.bytes), c.valid == static_cast<int32_t>(c.bytes.size()));
  }
  EXPECT_TRUE(IsASCIIText(""));
  EXPECT_TRUE(IsASCIIText("abc"));
  EXPECT_FALSE(IsASCIIText("ab\xC3\xA9"));
}

TEST(UTF8CharsTest, DashesBecomeHyphens) {
  std::string s = "a\xE2\x80\x93" "b\xE2\x80\x94" "c\xE2\x80\x95";
  DashesToHyphens(s);
  EXPECT_EQ(s, "a-b-c\xE2\x80\x95");
}

TEST(UTF8CharsTest, SteppingOverMultiByteCharacters) {
  // a, e-acute (2), CJK (3), b
  const TCharArray bytes(std::string("a\xC3\xA9\xE4\xB8\xAD" "b"));
  const int32_t limit = bytes.GetSize();
  int32_t pos = 0;
  const int32_t forward[] = {1, 3, 6, 7, 7};
  for (int32_t want : forward) {
    StepUTF8Pos(pos, limit, bytes, false);
    EXPECT_EQ(pos, want);
  }
  const int32_t backward[] = {6, 3, 1, 0, 0};
  for (int32_t want : backward) {
    StepUTF8Pos(pos, limit, bytes, true);
    EXPECT_EQ(pos, want);
  }
  EXPECT_EQ(UTF8CharStart(5, bytes), 3);
  EXPECT_EQ(UTF8CharStart(2, bytes), 1);

  const std::string s = "a\xC3\xA9\xE4\xB8\xAD" "b";
  int32_t spos = 7;  // after the CJK character (1-based)
  StepUTF8PosInStr(spos, static_cast<int32_t>(s.size()), s, true);
  EXPECT_EQ(spos, 4);
  StepUTF8PosInStr(spos, static_cast<int32_t>(s.size()), s, false);
  EXPECT_EQ(spos, 7);
  spos = 1;
  StepUTF8PosInStr(spos, 7, s, true);
  EXPECT_EQ(spos, 1);

  int32_t p = 3;
  EXPECT_EQ(StepCharPos(p, limit, bytes, true, false), 2);
  p = limit;
  EXPECT_EQ(StepCharPos(p, limit, bytes, false, false), limit);
  p = 1;
  AdvanceCharPos(p, bytes, true);
  EXPECT_EQ(p, 3);
  RetreatCharPos(p, limit, bytes, true);
  EXPECT_EQ(p, 1);
  p = 0;
  RetreatCharPos(p, limit, bytes, true);
  EXPECT_EQ(p, -1);
}

TEST(UTF8CharsTest, FindByteStepping) {
  const TCharArray bytes(std::string("ab\xE2\x80\x94x/yz/"));
  const int32_t limit = bytes.GetSize();
  EXPECT_EQ(FindByteStepping(0, '/', limit, bytes, false, true, true), 6);
  // Without examining the start the search begins one character on.
  EXPECT_EQ(FindByteStepping(6, '/', limit, bytes, false, true, false), 9);
  EXPECT_EQ(FindByteStepping(0, 'q', limit, bytes, false, true, true), limit);
  EXPECT_EQ(FindByteStepping(9, '/', limit, bytes, true, true, false), 6);
  EXPECT_EQ(FindByteStepping(5, 'q', limit, bytes, true, true, true), 0);
  // Continuation bytes are never landed on in UTF-8 mode, but are in byte mode.
  EXPECT_EQ(FindByteStepping(0, 0x94, limit, bytes, false, true, true), limit);
  EXPECT_EQ(FindByteStepping(0, 0x94, limit, bytes, false, false, true), 4);
}

TEST(UTF8CharsTest, CountAndCopyCharacters) {
  EXPECT_EQ(UTF8CharCount("abc"), 3);
  EXPECT_EQ(UTF8CharCount("\xE4\xB8\xAD"), 1);
  EXPECT_EQ(UTF8CharCount(""), 0);
  EXPECT_EQ(UTF8CharCount("a\xC3\xA9z"), 3);
  std::string out;
  UTF8Copy("abc", 3, out);
  EXPECT_EQ(out, "abc");
  UTF8Copy("a\xC3\xA9z", 2, out);
  EXPECT_EQ(out, "a\xC3\xA9");
  UTF8Copy("ab", 5, out);
  EXPECT_EQ(out, "ab");
  // A lead byte cut by the end copies only what is there.
  UTF8Copy("a\xE4", 2, out);
  EXPECT_EQ(out, "a\xE4");
  UTF8Copy("abc", 0, out);
  EXPECT_EQ(out, "");
}

TEST(UTF8CharsTest, BreakCharacters) {
  const TCharArray utf8(std::string("a \xC2\xA0_\xE2\x80\x94"));
  EXPECT_FALSE(IsBreakCharAt(0, utf8, true));
  EXPECT_TRUE(IsBreakCharAt(1, utf8, true));
  EXPECT_TRUE(IsBreakCharAt(2, utf8, true));
  EXPECT_FALSE(IsBreakCharAt(4, utf8, true));
  EXPECT_TRUE(IsBreakCharAt(5, utf8, true));
  // MacRoman: tab, no-break space CA, en dash D0, curly quote D2 break; "_" does not.
  const TCharArray mac(std::string("\t\xCA\xD0\xD2_a"));
  EXPECT_TRUE(IsBreakCharAt(0, mac, false));
  EXPECT_TRUE(IsBreakCharAt(1, mac, false));
  EXPECT_TRUE(IsBreakCharAt(2, mac, false));
  EXPECT_TRUE(IsBreakCharAt(3, mac, false));
  EXPECT_FALSE(IsBreakCharAt(4, mac, false));
  EXPECT_FALSE(IsBreakCharAt(5, mac, false));
}

}  // namespace
