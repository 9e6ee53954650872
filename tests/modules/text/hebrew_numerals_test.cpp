#include "modules/text/hebrew_numerals.h"

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "support/temp_path_override.h"

namespace {

TEST(HebrewNumeralsTest, Numerals) {
  const struct {
    int32_t n;
    const char* text;
  } cases[] = {{0, ""},     {-4, ""},     {1, "a"},     {9, "f"},      {10, "y"},
               {15, "fw"},  {16, "fz"},   {17, "yz"},   {20, "k"},     {90, "x"},
               {99, "xf"},  {100, "q"},   {115, "qfw"}, {119, "qyf"},  {150, "qn"},
               {176, "qow"}, {80, "p"}, {199, "qxf"}, {250, "qn"}};
  for (const auto& c : cases) {
    std::string text = "old";
    HebrewNumeral(c.n, text);
    EXPECT_EQ(text, c.text) << c.n;
  }
}

TEST(HebrewNumeralsTest, ReferenceLabels) {
  TTempPathOverride temp;
  const struct {
    const char* label;
    bool withSeparator;
    bool european;
    const char* result;
  } cases[] = {{"12:3", true, false, "yb.3"},        {"12:3", true, true, "yb3"},
               {"119:176", true, false, "qyf.671"},  {"12:3", false, false, "yb3"},
               {"3.16", true, false, "g.61"},        {"3,16", true, false, "g.61"},
               {"Psalm", true, false, "mlasP"},      {"x:12", true, false, ".21"},
               {"", true, false, ""}};
  for (const auto& c : cases) {
    SetBoolSetting(kSettingUseEuropeanVerseNotation, c.european, true);
    std::string label = c.label;
    HebrewReferenceLabel(label, c.withSeparator);
    EXPECT_EQ(label, c.result) << c.label;
  }
  SetBoolSetting(kSettingUseEuropeanVerseNotation, false, true);
}

TEST(HebrewNumeralsTest, ReversedParts) {
  const struct {
    const char* label;
    const char* result;
  } cases[] = {{"12:34", "21:43"}, {"Psalm", "mlasP"}, {"1:2.3", "1:3.2"}, {":", ":"}, {"", ""}};
  for (const auto& c : cases) {
    std::string label = c.label;
    ReverseReferenceParts(label);
    EXPECT_EQ(label, c.result) << c.label;
  }
}

}  // namespace
