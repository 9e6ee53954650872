#include "foundation/text_sizes_colours.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/settings_cache.h"

namespace fs = std::filesystem;

namespace {

RGBColor HexColor(uint32_t rgb) {
  return RGBColor{uint16_t(((rgb >> 16) & 0xFF) * 257), uint16_t(((rgb >> 8) & 0xFF) * 257),
                  uint16_t((rgb & 0xFF) * 257)};
}

bool Same(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST(TextSizes, LadderBothWays) {
  struct StepCase {
    int32_t step, size;
  };
  const StepCase steps[] = {{-3, 12}, {0, 12}, {1, 9}, {6, 14}, {7, 16}, {13, 36}, {18, 84}, {19, 96}, {40, 96}};
  for (const StepCase& c : steps) {
    SCOPED_TRACE(c.step);
    int32_t size = 0;
    GetFontSizeForStep(c.step, size);
    EXPECT_EQ(size, c.size);
  }
  const StepCase sizes[] = {{1, 0},   {1, 9},   {2, 10}, {7, 15},  {8, 19},  {9, 20},  {12, 33},
                            {13, 34}, {13, 39}, {14, 40}, {15, 45}, {15, 54}, {16, 55}, {18, 90},
                            {19, 91}, {19, 100}};
  for (const StepCase& c : sizes) {
    SCOPED_TRACE(c.size);
    int32_t step = 0;
    GetStepForFontSize(c.size, step);
    EXPECT_EQ(step, c.step);
  }
  // Every ladder size maps back to its own step.
  for (int32_t step = 1; step <= kFontSizeSteps; ++step) {
    int32_t size = 0, back = 0;
    GetFontSizeForStep(step, size);
    GetStepForFontSize(size, back);
    EXPECT_EQ(back, step);
  }

  const int32_t snaps[][2] = {{8, 9}, {13, 12}, {15, 14}, {17, 16}, {19, 18}, {20, 21}, {22, 21}, {23, 24}, {11, 11}, {25, 25}};
  for (const auto& s : snaps) {
    int32_t size = s[0];
    SnapToMenuFontSize(size);
    EXPECT_EQ(size, s[1]) << s[0];
  }
}

TEST(TextSizes, ScriptSizesZoomAndLines) {
  int32_t l = 0, g = 0, h = 0, a = 0;
  GetScriptFontSizes(1, l, g, h, a);
  EXPECT_EQ((std::vector<int32_t>{l, g, h, a}), (std::vector<int32_t>{8, 10, 16, 18}));
  GetScriptFontSizes(7, l, g, h, a);
  EXPECT_EQ((std::vector<int32_t>{l, g, h, a}), (std::vector<int32_t>{21, 30, 42, 48}));
  GetScriptFontSizes(0, l, g, h, a);
  EXPECT_EQ((std::vector<int32_t>{l, g, h, a}), (std::vector<int32_t>{14, 18, 24, 30}));
  GetLatinFontSizeForLevel(3, l);
  EXPECT_EQ(l, 12);

  const struct {
    int32_t step;
    double factor;
  } zooms[] = {{1, 2.0}, {5, 1.0}, {9, 0.5}, {10, 0.5}, {12, 0.5 * 0.83 * 0.83}, {0, 2.0}, {-2, 2.0 * 1.2 * 1.2}};
  for (const auto& z : zooms) {
    double f = 0;
    GetZoomStepFactor(z.step, f);
    EXPECT_NEAR(f, z.factor, 1e-12) << z.step;
  }
  int32_t w = 0;
  LineWidthForCode(5, w);
  EXPECT_EQ(w, 6);
  LineWidthForCode(6, w);
  EXPECT_EQ(w, 8);
  LineWidthForCode(3, w);
  EXPECT_EQ(w, 3);

  EXPECT_TRUE(IsProgramFontName("Orthane"));
  EXPECT_FALSE(IsProgramFontName("Orthane Bold"));
  EXPECT_TRUE(IsProgramFontName("sa ta"));
  EXPECT_FALSE(IsProgramFontName(""));
}

TEST(ColourCodes, CodesMenuItemsTintsAndHex) {
  RGBColor c;
  GetColorCodeRGB(3, c);
  EXPECT_TRUE(Same(c, HexColor(0xFF2500)));
  for (int32_t code : {0, 23, -1}) {
    GetColorCodeRGB(code, c);
    EXPECT_TRUE(Same(c, RGBColor{})) << code;
  }
  std::string s;
  GetColorCodeHex(22, s);
  EXPECT_EQ(s, "157DFB");

  // Every colour code goes to its menu item and back; item 22 is no colour.
  for (int32_t code = 1; code <= 22; ++code) EXPECT_EQ(MenuItemToColorCode(ColorCodeToMenuItem(code)), code);
  EXPECT_EQ(MenuItemToColorCode(22), 1);
  EXPECT_EQ(MenuItemToColorCode(24), 1);
  EXPECT_EQ(ColorCodeToMenuItem(99), 1);
  EXPECT_EQ(ColorCodeToMenuItem(21), 23);

  GetBkgrTintRGB(3, c);
  EXPECT_TRUE(Same(c, HexColor(0xE8E4D9)));
  GetBkgrTintRGB(9, c);
  EXPECT_TRUE(Same(c, HexColor(0xFFFFFF)));

  RGBColorToHex(RGBColor{0xFFFF, 0x0101, 0x00FF}, s);
  EXPECT_EQ(s, "FF0100");
  std::u16string u;
  RGBColorToHexU(HexColor(0xABCDEF), u);
  EXPECT_EQ(u, u"ABCDEF");

  const struct {
    const char* text;
    RGBColor want;
  } hexes[] = {{"#12345", RGBColor{}},
               {"0x00FF80", RGBColor{0, 0xFFFF, 0x8080}},
               {"12zz56", RGBColor{0x1212, 0, 0x5656}},
               {"#a0b0c0", HexColor(0xA0B0C0)},
               {"xA0B0C0", HexColor(0xA0B0C0)},
               {"", RGBColor{}}};
  for (const auto& h : hexes) {
    HexToRGBColor(h.text, c);
    EXPECT_TRUE(Same(c, h.want)) << h.text;
  }
  HexToRGBColorU(u"0x102030", c);
  EXPECT_TRUE(Same(c, HexColor(0x102030)));
}

class ThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fDir = fs::temp_directory_path() / ("qvn-theme-" + std::to_string(::getpid()));
    fs::remove_all(fDir);
    fs::create_directories(fDir);
    SetSettingsPathResolver([this](ESettingsLocation loc) {
      return loc == slAppThemes ? fThemes : (fDir / SettingsFileName(loc)).string();
    });
  }
  void TearDown() override {
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
    ResetThemeColors();
    fs::remove_all(fDir);
  }
  fs::path fDir;
  std::string fThemes = QVN_RESOURCES_DIR "/appthemes.apref";
};

TEST_F(ThemeTest, ShippedThemesLoadAndNightModeUsesDark) {
  RGBColor c;
  GetThemeBkgrColor(11, true, c);
  EXPECT_TRUE(Same(c, RGBColor{0x9958, 0x9958, 0x9958}));  // built in until a theme loads
  GetThemeBkgrColor(13, true, c);
  EXPECT_TRUE(Same(c, RGBColor{}));

  // Every shipped theme has all twenty colours.
  const std::vector<std::string> names = GetSettingsCache(slAppThemes)->MemberNames();
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names.front(), "Canyon");
  for (const std::string& name : names) {
    TJsonValue theme;
    ASSERT_TRUE(FindSettingValue(slAppThemes, name, theme, jtObject)) << name;
    for (int32_t i = 0; i < kThemeColorCount; ++i) {
      EXPECT_TRUE(theme.contains(ThemeColorKey(i))) << name << " " << ThemeColorKey(i);
    }
  }

  LoadThemeColors();  // "Canyon"
  GetThemeBkgrColor(7, true, c);
  EXPECT_TRUE(Same(c, HexColor(0xE68530)));

  SetBoolSetting(kSettingIsNightMode, true);
  std::string name;
  SetStrSetting(kSettingAppThemeName, "Glacier");
  GetThemeName(name);
  EXPECT_EQ(name, "Dark");
  LoadThemeColors();
  GetThemeBkgrColor(12, true, c);
  EXPECT_TRUE(Same(c, HexColor(0xFFFFFF)));
  int32_t code = 0;
  GetDefaultColorCode(1, 7, false, code);
  EXPECT_EQ(code, 13);  // white text by default at night
}

TEST_F(ThemeTest, MissingKeysTakeDefaultTextMissingThemeChangesNothing) {
  fThemes = (fDir / "themes.apref").string();
  std::ofstream(fThemes) << R"({"Canyon":{"whitebkgrcolor":"0x010203","lightbkgrgray":7}})";
  SetStrSetting(kSettingAppThemeName, "Nowhere");
  LoadThemeColors();
  RGBColor c;
  GetThemeBkgrColor(1, true, c);
  EXPECT_TRUE(Same(c, HexColor(0xFFFFFF)));

  SetStrSetting(kSettingAppThemeName, "Canyon");
  LoadThemeColors();
  GetThemeBkgrColor(1, false, c);
  EXPECT_TRUE(Same(c, HexColor(0x010203)));
  GetThemeBkgrColor(7, true, c);
  EXPECT_TRUE(Same(c, HexColor(0x6882FF)));  // absent: its default text
  GetThemeBkgrColor(10, false, c);
  EXPECT_TRUE(Same(c, HexColor(0xD9D9D9)));  // not a string: its default text

  const struct {
    int32_t kind, index;
    bool flag;
    int32_t code;
  } defaults[] = {{2, 1, false, 5}, {1, 1, true, 5}, {1, 1, false, 1}, {2, 7, false, 1},
                  {3, 7, false, 3}, {3, 2, false, 1}, {2, 11, false, 3}};
  for (const auto& d : defaults) {
    int32_t code = 0;
    GetDefaultColorCode(d.kind, d.index, d.flag, code);
    EXPECT_EQ(code, d.code) << d.kind << "/" << d.index;
  }
}

}  // namespace
