#include "platform/text/size_texts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

TEST(SizeTextsTest, WholeNumbers) {
  struct Case {
    const char* text;
    bool digitsOnly;
    int32_t value;
    bool error;
  };
  const Case cases[] = {
      {" 1 2 ", false, 12, false},  {"--5", false, 0, false},  {"-5", false, -5, false},
      {"+5", false, 5, false},      {"5-", false, 0, true},    {"+5", true, 0, true},
      {"12a", false, 0, true},      {"", false, 0, false},     {"   ", true, 0, false},
      {"007", true, 7, false},      {"99999999999", false, 0, false},
      {"2147483647", true, 2147483647, false}, {"1.5", false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t value = -1;
    bool error = !c.error;
    ParseWholeNumber(c.text, value, error, c.digitsOnly);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(error, c.error);
  }
}

TEST(SizeTextsTest, DecimalNumbers) {
  struct Case {
    const char* text;
    double value;
    bool error;
  };
  const Case cases[] = {
      {"1.25E2", 125, false}, {"-0.5", -0.5, false},   {"1.2.3", 0, true},
      {"1e-2", 0.01, false},  {"E5", 0, true},         {".", 0, true},
      {"-", 0, true},         {"", 0, false},          {"0", 0, false},
      {".0", 0, false},       {"3", 3, false},         {"2.5e+1", 25, false},
      {"1E", 1, false},       {"1Ex", 0, true},        {"- 2 .5", -2.5, false},
      // Parts longer than 32 bits keep their digits.
      {"3.14159265358979", 3.14159265358979, false},
      {"12345678901.5", 12345678901.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -1;
    bool error = !c.error;
    ParseDecimalNumber(c.text, value, error);
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(error, c.error);
  }
}

TEST(SizeTextsTest, HugeExponentsEndAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  double value = 0;
  bool error = true;
  ParseDecimalNumber("1E2000000000", value, error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(std::isinf(value));
  ParseDecimalNumber("1E-2000000000", value, error);
  EXPECT_EQ(value, 0);
  ParseDecimalNumber("0E2000000000", value, error);
  EXPECT_EQ(value, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(SizeTextsTest, SimpleDecimals) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {{"1.5", 1.5}, {"-2.25", -2.25}, {"7", 7}, {"x", 0}, {"3.x", 3}, {"-0.5", -0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -1;
    ParseSimpleDecimal(c.text, value);
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

TEST(SizeTextsTest, KilobyteSizes) {
  struct Case {
    bool binary;
    uint64_t size;
    const char* text;
  };
  const Case cases[] = {
      {true, 0, "-"},           {true, 1, "1 KB"},           {true, 399, "399 KB"},
      {true, 400, "0.4 MB"},    {true, 102399, "100.0 MB"},  {true, 102400, "100 MB"},
      {true, 102911, "100 MB"}, {true, 102912, "101 MB"},    {true, 819199, "800 MB"},
      {true, 819200, "0.8 GB"}, {false, 1500, "1.5 MB"},     {false, 100000, "100 MB"},
      {false, 800000, "0.8 GB"}, {false, 12000000, "12.0 GB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::string text;
    if (c.binary) {
      FormatKilobytesBinary(text, c.size);
    } else {
      FormatKilobytesDecimal(text, c.size);
    }
    EXPECT_EQ(text, c.text);
    std::string same;
    FormatKilobytes(c.binary, same, c.size);
    EXPECT_EQ(same, text);
  }
}

TEST(SizeTextsTest, BitsAndHexadecimal) {
  std::u16string bits;
  BitsToText(4, bits, 5, 0);
  EXPECT_EQ(bits, u"0101");
  BitsToText(0, bits, 5, 0);
  EXPECT_EQ(bits, u"");
  BitsToText(-2, bits, 5, 0);
  EXPECT_EQ(bits, u"");
  BitsToText(34, bits, 1, 2);
  EXPECT_EQ(bits, u"10" + std::u16string(31, u'0') + u"1");
  // Places beyond the 64 bits of the mask are zeros.
  BitsToText(66, bits, 0xFFFFFFFF, 0xFFFFFFFF);
  EXPECT_EQ(bits, u"00" + std::u16string(64, u'1'));

  struct Case {
    const char* text;
    int64_t value;
  };
  const Case cases[] = {{"ff", 255},  {"FF", 255},          {"f-f", 3855},
                        {"", 0},      {"10", 16},           {"7fffffffffffffff", INT64_MAX},
                        {"ffffffffffffffff", -1}, {"1ffffffffffffffff", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HexToInt64(c.text), c.value);
  }
}
