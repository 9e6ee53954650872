#include "foundation/text_convert.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <string>

namespace {

std::string MacRomanBytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

TEST(TextConvertTest, TableIsMacOSRomanWithOhmSign) {
  // Compare with ICU's Mac OS Roman converter; only 0xBD is ours to differ.
  UErrorCode status = U_ZERO_ERROR;
  UConverter* conv = ucnv_open("macintosh", &status);
  ASSERT_TRUE(U_SUCCESS(status));
  for (int b = 0; b < 256; ++b) {
    char in = static_cast<char>(b);
    UChar out[4] = {};
    status = U_ZERO_ERROR;
    int32_t n = ucnv_toUChars(conv, out, 4, &in, 1, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    ASSERT_EQ(n, 1);
    SCOPED_TRACE(b);
    EXPECT_EQ(kMacRomanToUnicode[b], out[0]);
  }
  ucnv_close(conv);
}

TEST(TextConvertTest, EveryHighByteRoundTrips) {
  // One table serves decoding and encoding, so omega, the ligatures and
  // the Apple logo come back as the bytes they came from.
  std::string all;
  for (int b = 1; b < 256; ++b) {
    if (b != 0x7F) all.push_back(static_cast<char>(b));
  }
  EXPECT_EQ(UStrToMacRoman(MacRomanToUStr(all)), all);
  EXPECT_EQ(AnsiToMacRoman(MacRomanToUTF8(all)), all);
  EXPECT_EQ(UStrToAnsi(MacRomanToUStr(all)), MacRomanToUTF8(all));
}

TEST(TextConvertTest, UStrToMacRomanCases) {
  struct Case {
    std::u16string in;
    std::string want;
  };
  const Case cases[] = {
      {u"", ""},
      {u"\u00E9", MacRomanBytes({0x8E})},
      {u"\u03A9", MacRomanBytes({0xBD})},
      {u"\u2126", MacRomanBytes({0xBD})},  // the ohm sign is kept as omega, not dropped
      {u"\uFB01\uFB02", MacRomanBytes({0xDE, 0xDF})},
      {u"\uF8FF", MacRomanBytes({0xF0})},
      {u"\u20AC", MacRomanBytes({0xDB})},
      {u"\u0158e\u010D", "Rec"},
      {u"\u00FD\u0159\u0161\u016F\u017D", "yrsuZ"},
      // 0, DEL, surrogates and unknown units are dropped.
      {std::u16string(u"a\0b", 3), "ab"},
      {u"a\u007Fb", "ab"},
      {u"x\U0001F600y", "xy"},
      {u"\u4E2D", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UStrToAnsi(c.in));
    EXPECT_EQ(UStrToMacRoman(c.in), c.want);
    EXPECT_EQ(AnsiToMacRoman(UStrToAnsi(c.in)), c.want);
  }
}

TEST(TextConvertTest, MacRomanDecoding) {
  EXPECT_EQ(MacRomanToUStr(MacRomanBytes({0xBD, 0x8E, 0x41})), u"\u03A9\u00E9A");
  EXPECT_EQ(MacRomanToUStr(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
  EXPECT_EQ(MacRomanToUTF8(MacRomanBytes({0x8E, 0xDB, 0x41})), "\u00E9\u20AC" "A");
  EXPECT_EQ(MacRomanToUStr(""), u"");
  EXPECT_EQ(MacRomanToUTF8(""), "");
}

TEST(TextConvertTest, Utf8AndUtf16) {
  const std::u16string text = u"Gen 1:1 \u00E9\u4E2D\U0001F600";
  EXPECT_EQ(AnsiToUStr(UStrToAnsi(text)), text);
  EXPECT_EQ(UStrToAnsi(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(AnsiToUStr(""), u"");
  EXPECT_EQ(UStrToAnsi(u""), "");
  // Malformed input never reads past the end and yields U+FFFD.
  EXPECT_EQ(AnsiToUStr("a\xC3"), u"a\uFFFD");
  EXPECT_EQ(AnsiToUStr("\xE0\x80\x80"), u"\uFFFD\uFFFD\uFFFD");  // overlong
  EXPECT_EQ(AnsiToUStr("\xED\xA0\x80x"), u"\uFFFD\uFFFD\uFFFDx");  // encoded surrogate
  EXPECT_EQ(UStrToAnsi(u"\xD800x"), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(TextConvertTest, SingleCharacterLookups) {
  uint8_t b = 0;
  EXPECT_TRUE(UnicharToMacRoman(u'\u2126', b));
  EXPECT_EQ(b, 0xBD);
  EXPECT_TRUE(UnicharToMacRoman(u'A', b));
  EXPECT_EQ(b, 'A');
  b = 7;
  EXPECT_FALSE(UnicharToMacRoman(u'\u4E2D', b));
  EXPECT_EQ(b, 7);
  EXPECT_EQ(MacRomanToUnichar(0xDE), u'\uFB01');
}

}  // namespace
