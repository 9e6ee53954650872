#include "foundation/lookup_tables.h"

#include <gtest/gtest.h>

#include "foundation/rgb_color.h"

TEST(LookupTablesTest, AlertButtonSets) {
  struct Case { int32_t code; int16_t a, b, c; };
  const Case cases[] = {{0, 0, 0, 0},   {43, 0, 0, 0},   {1, 33, 34, 0},  {17, 23, 22, 2},
                        {12, 33, 2, 34}, {33, 0, 0, 0},  {42, 52, 53, 0}, {37, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    int16_t a = -1, b = -1, d = -1;
    GetAlertButtonIndexes(c.code, a, b, d);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(d, c.c);
  }
}

TEST(LookupTablesTest, DataTypeCodesAndSmallMaps) {
  std::string code;
  GetDataTypeCode(4, code);
  EXPECT_EQ(code, "RTF ");
  GetDataTypeCode(23, code);
  EXPECT_EQ(code, "    ");
  GetDataTypeCode(0, code);
  EXPECT_EQ(code, "");
  GetDataTypeCode(28, code);
  EXPECT_EQ(code, "");

  EXPECT_EQ(MenuItemToCode13(2), 1);
  EXPECT_EQ(CodeToMenuItem13(1), 2);
  EXPECT_EQ(CodeToMenuItem13(0), 2);
  for (int16_t c = 1; c <= 13; c++) EXPECT_EQ(MenuItemToCode13(CodeToMenuItem13(c)), c);
  EXPECT_EQ(MenuItemToCode13(14), 1);
  EXPECT_EQ(CodeToMenuItemStd(9), 1);
  EXPECT_EQ(CodeToMenuItemStd(10), 10);

  for (int16_t choice = 1; choice <= 7; choice++) {
    EXPECT_EQ(LanguageCodeToSearchChoice(SearchChoiceToLanguageCode(choice)), choice);
    EXPECT_EQ(MenuItemToSearchChoice(SearchChoiceToMenuItem(choice)), choice);
  }
  int16_t group, index;
  GetSegmentIconRef(9, group, index);
  EXPECT_EQ(group, 300);
  EXPECT_EQ(index, 232);
  EXPECT_EQ(GetSwapUnitSize(3), 4);
  EXPECT_EQ(GetSwapUnitSize(6), 0);
}

TEST(LookupTablesTest, EasterDates) {
  struct Case { int16_t year, month, day; };
  const Case cases[] = {{2024, 3, 31}, {2025, 4, 20}, {2000, 4, 23}, {1818, 3, 22}, {2038, 4, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    int16_t m, d;
    EasterDate(c.year, m, d);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
  }
}

TEST(LookupTablesTest, DistanceAndText) {
  EXPECT_FLOAT_EQ(DistanceToSegment(5, 5, 0, 0, 10, 0), 5.0f);
  EXPECT_NEAR(DistanceToSegment(5, 5, 0, 0, 0, 0), 7.0711f, 1e-3);
  EXPECT_FLOAT_EQ(DistanceToSegment(13, 4, 0, 0, 10, 0), 5.0f);  // beyond the end

  Rect r;
  r.top = 1;
  r.left = 2;
  r.bottom = 30;
  r.right = 400;
  std::string s;
  RectToText(r, s);
  EXPECT_EQ(s, "T:      1, L:      2, B:     30, R:    400");
  ZeroRect(r);
  EXPECT_EQ(r.right, 0);

  GetDefaultSessionFileName(s);
  EXPECT_EQ(s, "");
  gWhiteLabelEditionName = "Study Edition";
  GetDefaultSessionFileName(s);
  EXPECT_EQ(s, "Study Edition.quorva");
  gWhiteLabelEditionName.clear();
}

TEST(LookupTablesTest, ColourConversions) {
  TColorRef c = RGBToColorRef(RGBColor{65535, 32768, 0});
  EXPECT_EQ(ColorRefRed(c), 255);
  EXPECT_EQ(ColorRefGreen(c), 128);
  EXPECT_EQ(ColorRefBlue(c), 0);
  RGBColor back = ColorRefToRGB(RGBToColorRef(RGBColor{0x8000, 0, 0xFFFF}));
  EXPECT_EQ(back.red, 0x8080);
  EXPECT_EQ(back.blue, 0xFFFF);
  EXPECT_EQ(MulDiv(10, 144, 96), 15);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}
