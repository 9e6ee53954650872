#include "foundation/number_format.h"

#include <gtest/gtest.h>

#include <climits>

#include "foundation/char_array.h"

namespace {

TEST(NumberFormatTest, Integers) {
  EXPECT_EQ(NumToStr(0), "0");
  EXPECT_EQ(NumToStr(-42), "-42");
  EXPECT_EQ(NumToStr(INT32_MIN), "-2147483648");
  EXPECT_EQ(NumToUStr(123), u"123");
  std::string s;
  Int64ToStr(INT64_MIN, s);
  EXPECT_EQ(s, "-9223372036854775808");
  std::u16string u;
  Int64ToUStr(u, 5000000000LL);
  EXPECT_EQ(u, u"5000000000");
  Int64ToUStrWidth(6, u, -12);
  EXPECT_EQ(u, u"   -12");
  Int64ToUStrWidth(2, u, 12345);
  EXPECT_EQ(u, u"12345");
  NumToUStrPadded(7, u);
  EXPECT_EQ(u, u"   7");
  NumToUStrPadded(12345, u);
  EXPECT_EQ(u, u"12345");
  BoolToStr(true, s);
  EXPECT_EQ(s, "TRUE");
  BoolToUStr(false, u);
  EXPECT_EQ(u, u"FALSE");
}

TEST(NumberFormatTest, ThousandsSeparator) {
  struct Case {
    int32_t n;
    uint8_t sep;
    const char* want;
  };
  const Case cases[] = {
      {1234567, ',', "1,234,567"}, {999, ',', "999"}, {0, ',', "0"},      {1000, ',', "1,000"},
      {1234567, 0, "1234567"},     {100000, '.', "100.000"}, {-1234, ',', "-1,234"},
      {-123, ',', "-123"},         {INT32_MIN, ',', "-2,147,483,648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(NumToStrWithSeparator(c.n, c.sep), c.want);
  }
}

TEST(NumberFormatTest, FixedPoint) {
  struct Case {
    int32_t decimals;
    bool strip;
    double x;
    const char* want;
  };
  const Case cases[] = {
      {2, false, 3.14159, "3.14"}, {2, false, 0.05, "0.05"},   {0, false, 2.6, "3."},
      {2, true, 3.0, "3.0"},       {3, true, 0.25, "0.25"},    {2, false, -0.001, "0.00"},
      {2, false, -1.5, "-1.50"},   {2, false, 0.125, "0.12"},  {0, true, 3.0, "3."},
      {3, true, 3.25, "3.25"},     {1, false, -0.06, "-0.1"},  {2, false, 1234.5, "1234.50"},
      {9, false, 0.5, "0.500000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.decimals << " " << c.x);
    EXPECT_EQ(FloatToFixedStr(c.decimals, c.strip, c.x), c.want);
    std::string s = "junk";
    FloatToFixedStrNew(c.decimals, c.strip, s, c.x);
    EXPECT_EQ(s, c.want);
    std::u16string u;
    FloatToFixedUStr(c.decimals, c.strip, u, c.x);
    EXPECT_EQ(u, std::u16string(c.want, c.want + std::char_traits<char>::length(c.want)));
  }
}

TEST(NumberFormatTest, BytesToUStrBigEndian) {
  std::u16string u = u"junk";
  BytesToUStrBE(TCharArray(std::string("\x41\x00\x42", 3)), u);
  EXPECT_EQ(u, u"\u0041\u0042");
  BytesToUStrBE(TCharArray(std::string("\x4E\x2D\x00\x61", 4)), u);
  EXPECT_EQ(u, u"\u4E2Da");
  BytesToUStrBE(TCharArray(0), u);
  EXPECT_EQ(u, u"");
}

}  // namespace
