// Legacy-font text converted by the export settings: stripping, modes that
// fall back, transliteration fonts and sizes, and visual order.

#include <gtest/gtest.h>

#include "export_settings_scope.h"

#include <cctype>
#include <string>
#include <vector>

#include "documents/export/single_verse.h"
#include "text/scripts/greek_chars.h"
#include "text/scripts/hebrew_chars.h"
#include "text/scripts/uncial_chars.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "support/temp_path_override.h"

namespace {

void Style(TSingleVerse& v, int32_t start, int32_t stop, const std::string& font, int16_t size = 12,
           bool rev = false) {
  v.ApplyStyle(start, stop, font, size, 0, rev, false, RGBColor{0, 0, 0}, 0, 0, false, false, false);
}

class ExportConversionTest : public testing::Test {
 protected:
  void SetUp() override { SetBoolSetting(kSettingExportUnicode, false, true); }
  TTempPathOverride fPaths;
  TExportSettingsScope fSettings;
};

TEST_F(ExportConversionTest, UnicodeExportLeavesTheBytes) {
  SetBoolSetting(kSettingExportUnicode, true, true);
  TSingleVerse v;
  v.AppendString("abg");
  Style(v, 0, 3, "Corvessa");
  v.PrepareExport(300, true);
  v.ConvertForExport();
  EXPECT_EQ(v.Text(), "abg");
  EXPECT_EQ(v.fUnicode, u"\u03B1\u03B2\u03B3");
}

TEST_F(ExportConversionTest, HebrewStripLevelFourTurnsPunctuation) {
  SetIntSetting(kSettingNewStripHebrewExport, 4, true);
  TSingleVerse v;
  v.AppendString("ab:c v[x]");
  Style(v, 0, 9, "Tamberin", 12, true);
  v.fIsLeftJust = true;
  v.PrepareExport(300, true);
  v.fReverseHebrew = false;
  v.ConvertForExport();
  EXPECT_EQ(v.Text(), "ab C Cx");
}

TEST_F(ExportConversionTest, ModesWithoutTheirFontsFallBack) {
  SetIntSetting(kSettingGreekExportConvert, 3, true);
  SetIntSetting(kSettingHebrewExportConvert, 6, true);
  TSingleVerse v;
  v.AppendString("abc");
  Style(v, 0, 3, "Arial");
  v.PrepareExport(300, true);
  EXPECT_EQ(v.fGreekExportMode, 1);
  EXPECT_EQ(v.fHebrewExportMode, 1);
  TSingleVerse g;
  g.AppendString("abg");
  Style(g, 0, 3, "Corvessa");
  g.PrepareExport(300, true);
  EXPECT_EQ(g.fGreekExportMode, 3);
  g.ConvertForExport();
  EXPECT_EQ(g.Run(1)->stFontName, "TekniaGreek");
}

TEST_F(ExportConversionTest, TransliterationFontsAndSizes) {
  SetIntSetting(kSettingGreekExportConvert, 6, true);
  SetIntSetting(kSettingHebrewExportConvert, 6, true);
  SetBoolSetting(kSettingReverseHebrewClip, false, true);
  TSingleVerse v;
  v.AppendString("logos ");
  Style(v, 0, 6, "Corvessa", 24);
  v.AppendString("dbr");
  Style(v, 0, 3, "Tamberin", 24, true);
  v.AppendString(" x");
  Style(v, 0, 2, "Arial", 24);
  v.PrepareExport(300, true);
  v.ConvertForExport();
  ASSERT_EQ(v.RunCount(), 3);
  EXPECT_EQ(v.Run(1)->stFontName, "Olvanis");
  EXPECT_EQ(v.Run(1)->stSize, 24);
  EXPECT_EQ(v.Run(2)->stFontName, "Olvanis");
  EXPECT_EQ(v.Run(2)->stSize, 18);
  EXPECT_FALSE(v.Run(2)->stRev);
  EXPECT_EQ(v.Run(3)->stFontName, "Arial");
  // The Latin run keeps its bytes and its place at the end.
  EXPECT_EQ(v.Text().substr(static_cast<size_t>(v.Run(3)->stStartChar)), " x");
  EXPECT_EQ(v.Text().find('\0'), std::string::npos);
}

TEST_F(ExportConversionTest, LeftJustifiedRightToLeftRunsReverseBySegment) {
  TSingleVerse v;
  v.AppendString("xy ");
  Style(v, 0, 3, "Arial");
  v.AppendString("abc\tdef");
  Style(v, 0, 7, "Qubrith", 12, true);
  v.fIsLeftJust = true;
  v.ReverseRightToLeft();
  EXPECT_EQ(v.Text(), "xy cba\tfed");
}

TEST_F(ExportConversionTest, WrappedRightToLeftRunsComeInVisualOrder) {
  TSingleVerse v;
  v.AppendString("ab");
  Style(v, 0, 2, "Qubrith", 12, true);
  v.AppendString("cd");
  Style(v, 0, 2, "Fennari", 12, true);
  v.fIsLeftJust = false;
  v.fMaxLineWidth = 1000;
  v.ReverseRightToLeft();
  EXPECT_EQ(v.Text(), "dcba");
  ASSERT_EQ(v.RunCount(), 2);
  EXPECT_EQ(v.Run(1)->stFontName, "Fennari");
  EXPECT_EQ(v.Run(2)->stStartChar, 2);
}

}  // namespace

namespace {

// The first byte the test accepts, so the cases do not hard-code font tables.
char FirstByte(bool (*test)(uint8_t)) {
  for (int b = 0x21; b < 0x100; ++b)
    if (!std::isalnum(b) && test(static_cast<uint8_t>(b))) return static_cast<char>(b);
  ADD_FAILURE() << "no such byte";
  return '?';
}

TEST(ScriptMarksForSpeech, EachLanguageStripsOnlyItsOwnRuns) {
  const char greek = FirstByte(IsGreekMark);
  const char uncial = FirstByte(IsUncialMark);
  const char accent = FirstByte(IsHebrewAccent);
  const char vowel = FirstByte(IsHebrewVowel);
  struct Case {
    int16_t language;
    const char* font;
    std::string in;
    std::string want;
  };
  const Case cases[] = {
      {2, "Corvessa", std::string("l") + greek + "ogos", "logos"},
      {2, "Orthane", std::string("L") + uncial + "OGOS", "LOGOS"},
      {3, "Tamberin", std::string("d") + accent + "b" + vowel + "r", "dbr"},
      // Level 4 also drops the Syriac marks that level 3 keeps.
      {6, "Qubrith", "a#b$", "ab"},
      // Other languages' runs and Latin text stay as they are.
      {3, "Corvessa", std::string("l") + greek + "ogos", std::string("l") + greek + "ogos"},
      {2, "Tamberin", std::string("d") + accent + "br", std::string("d") + accent + "br"},
      {1, "Georgia", "a#b", "a#b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.language));
    TSingleVerse v;
    v.AppendString("x ");
    Style(v, 0, 2, "Arial");
    v.AppendString(c.in);
    Style(v, 0, static_cast<int32_t>(c.in.size()), c.font);
    v.SetMarkLevel(4);
    v.StripScriptMarks(c.language);
    EXPECT_EQ(v.Text(), "x " + c.want);
    EXPECT_EQ(v.RunCount(), 2);
  }
}

}  // namespace
