#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "foundation/text_sizes_colours.h"
#include "platform/fonts/font_cache.h"
#include "settings/appearance/search_all_settings.h"
#include "settings/appearance/theme_presets.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/maps/file_bytes.h"
#include "settings/records/golden_bytes.h"
#include "settings/records/pane_display_rec.h"

namespace {

bool SameRGB(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

class ThemePresetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fPrevious = GetFontBackend();
    SetFontBackend(nullptr);  // nothing installed: the fallbacks apply
    InitTextThemeTable();
  }
  void TearDown() override { SetFontBackend(fPrevious); }
  TFontBackend* fPrevious = nullptr;
};

TEST_F(ThemePresetsTest, ApplyingAThemeSetsReferenceSizeStylesAndColours) {
  struct Case {
    int32_t theme;
    int16_t refsize;
    int8_t refstyle;
    int8_t hyperstyle;
  };
  const Case cases[] = {{10, 12, 1, 1}, {13, 13, 1, 1}, {1, 10, 1, 4}, {2, 11, 5, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theme);
    const TextThemeRec& theme = gTextThemes[c.theme - 1];
    EXPECT_EQ(theme.themeNumber, c.theme);
    TPaneDisplayRec display;
    display.size = 12;
    display.font = "Segoe UI LightPS-300/FMT";
    ApplyTextTheme(theme, display);
    EXPECT_EQ(display.refsize, c.refsize);
    EXPECT_EQ(display.refstyle, c.refstyle);
    EXPECT_EQ(display.hyperstyle, c.hyperstyle);
    EXPECT_EQ(display.hitsstyle, 1);
    EXPECT_EQ(display.refsuperscript, 1);
    EXPECT_EQ(display.font, theme.themeFont);
    EXPECT_TRUE(SameColorSet(display.nightColors, theme.nightColors));
  }
  EXPECT_EQ(gTextThemes[0].themeFont, "ZuvevEV-400/UZE");
  EXPECT_EQ(gTextThemes[7].themeFont, "GeorgiaPS-400/FMT");
  EXPECT_EQ(gTextThemes[10].themeRefFont, "ZuvevEV-400/UZE");
  EXPECT_EQ(gTextThemes[13].themeNumber, 0);
  EXPECT_EQ(gTextThemes[13].themeFont, "");
}

TEST_F(ThemePresetsTest, PresetColourTables) {
  RGBColor tint8, code18, code22;
  GetBkgrTintRGB(8, tint8);
  GetColorCodeRGB(18, code18);
  GetColorCodeRGB(22, code22);
  const TextThemeRec& seven = gTextThemes[6];
  EXPECT_TRUE(SameRGB(seven.dayColors.pane, tint8));
  EXPECT_TRUE(SameColorSet(seven.nightColors, seven.dayColors));

  // Theme 2: night copies the day set, then sets text and hits.
  const TextThemeRec& two = gTextThemes[1];
  EXPECT_TRUE(SameRGB(two.nightColors.ref, (RGBColor{0x5C5C, 0x8181, 0xD9D9})));
  EXPECT_TRUE(SameRGB(two.nightColors.text, (RGBColor{0xC2C2, 0xC2C2, 0xC2C2})));
  EXPECT_TRUE(SameRGB(two.nightColors.hits, code22));

  // Theme 1 keeps the default sets.
  TColorSet day, night;
  DefaultDayColors(day);
  DefaultNightColors(night);
  EXPECT_TRUE(SameColorSet(gTextThemes[0].dayColors, day));
  EXPECT_TRUE(SameColorSet(gTextThemes[0].nightColors, night));
  EXPECT_TRUE(SameRGB(gTextThemes[12].dayColors.hyper, code18));
}

TEST_F(ThemePresetsTest, ScriptFontsSurviveThemesAsTheirFamily) {
  struct Case {
    const char* font;
    int16_t code;
    const char* after;
  };
  const Case cases[] = {{"Arial", 1, "Arial"},
                        {"Orthane", 10, "Orthane"},
                        {"CorvessaPS-400/FMT", 2, "Corvessa"},
                        {"TobrennPS-700/FMT", 8, "Tobrenn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    std::string font = c.font;
    EXPECT_EQ(FontNameToFontCode(font), c.code);
    EXPECT_EQ(font, c.after);
  }

  TPaneDisplayRec display;
  display.font = "QubrithPS-400/FMT";
  display.reffont = "GeorgiaPS-400/FMT";
  ApplyTextTheme(gTextThemes[2], display);
  EXPECT_EQ(display.font, "Qubrith");
  EXPECT_EQ(display.reffont, "QuorvandelPS-400/FMT");

  // Storing takes the display back, fonts included when the theme's are not script fonts.
  TextThemeRec stored;
  InitTextTheme(stored);
  display.refsize = 9;
  display.size = 12;
  display.refsuperscript = 0;
  StoreTextTheme(stored, display);
  EXPECT_EQ(stored.refSizeDelta, -3);
  EXPECT_EQ(stored.themeRefSuperscript, 0);
  EXPECT_EQ(stored.themeFont, "Qubrith");
  EXPECT_EQ(stored.themeRefStyle, 5);
}


TEST(SearchAllSettingsRecTest, StoredCountLimitsTheNames) {
  TSearchAllSettingsRec set;
  set.setName = "Greek";
  for (const char* m : {"GNT", "LXX"}) set.setModules->Add(m);
  TGolden golden(1636, true);
  golden.PStr(0, "Greek").U32(32, 2).PStr(36, "GNT").PStr(68, "LXX");
  EXPECT_EQ(WriteRecord(set, true), golden.Get());

  struct Case {
    uint32_t count;
    int32_t want;
  };
  for (const Case& c : {Case{3, 3}, Case{80, 50}, Case{0xFFFFFFFF, 0}}) {
    SCOPED_TRACE(c.count);
    TGolden stored(1636, true);
    for (int i = 0; i < 50; ++i) stored.PStr(36 + 32 * i, "M" + std::to_string(i + 1));
    stored.U32(32, c.count);
    TSearchAllSettingsRec back;
    ReadRecord(back, stored.Get(), true);
    ASSERT_EQ(back.setModules->Count(), c.want);
    if (c.want > 0) EXPECT_EQ(back.setModules->Get(c.want), "M" + std::to_string(c.want));
  }
}

class SearchAllSettingsFileTest : public SettingsFilesTest {};

TEST_F(SearchAllSettingsFileTest, SetsAreReadInTheFilesByteOrder) {
  std::string path = Path("Search All.qvn1");
  bool error = false;
  { TSearchAllSettingsFile created(path, error); }
  ASSERT_FALSE(error);
  EXPECT_EQ(FileBytes(path), Bytes(8, 0));

  // A big-endian file of two sets made from the byte table.
  Bytes image = {0, 0, 0, 0, 0, 0, 0, 2};
  for (const char* name : {"Hebrew", "Greek"}) {
    TGolden set(1636, true);
    set.PStr(0, name).U32(32, 1).PStr(36, "BHS");
    image.insert(image.end(), set.Get().begin(), set.Get().end());
  }
  WriteBytes(path, std::string(image.begin(), image.end()));
  TSearchAllSettingsFile file(path, error);
  TSearchAllSettingsArray sets;
  file.ReadSets(sets, error);
  ASSERT_FALSE(error);
  ASSERT_EQ(sets.Count(), 2);
  EXPECT_EQ(sets.GetSet(2)->setName, "Greek");
  ASSERT_EQ(sets.GetSet(2)->setModules->Count(), 1);
  EXPECT_EQ(sets.GetSet(1)->setModules->Get(1), "BHS");
  EXPECT_EQ(sets.GetSet(3), nullptr);
  sets.FreeAll();

  // A count beyond the file reads the sets that are there and reports it.
  image[7] = 9;
  WriteBytes(path, std::string(image.begin(), image.end()));
  TSearchAllSettingsFile damaged(path, error);
  damaged.ReadSets(sets, error);
  EXPECT_TRUE(error);
  EXPECT_EQ(sets.Count(), 2);
  sets.FreeAll();
}

}  // namespace
