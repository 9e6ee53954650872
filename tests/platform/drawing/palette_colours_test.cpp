#include "platform/drawing/palette_colours.h"

#include <gtest/gtest.h>

#include "foundation/settings_cache.h"
#include "foundation/setting_descriptors.h"
#include "foundation/text_sizes_colours.h"
#include "platform/menus/menus.h"
#include "platform/data/registry.h"
#include "support/temp_path_override.h"

namespace {

RGBColor Grey(uint16_t v) { return RGBColor{v, v, v}; }

void ExpectColor(const RGBColor& c, uint16_t r, uint16_t g, uint16_t b) {
  EXPECT_EQ(c.red, r);
  EXPECT_EQ(c.green, g);
  EXPECT_EQ(c.blue, b);
}

TEST(PaletteColours, ExactCodeSearchesFindTheFirstMatchingCode) {
  int32_t code = -1;
  RGBColor c;
  GetColorCodeRGB(5, c);
  EXPECT_TRUE(FindColorCode(c, code));
  EXPECT_EQ(code, 5);
  // Codes 1 and 21 are both black: the first wins.
  EXPECT_TRUE(FindColorCode(Grey(0), code));
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(FindColorCode(Grey(0x1234), code));
  EXPECT_EQ(code, 0);

  EXPECT_TRUE(FindBackgroundTintCode(Grey(0xFFFF), code));
  EXPECT_EQ(code, 1);
  GetBkgrTintRGB(3, c);
  EXPECT_TRUE(FindBackgroundTintCode(c, code));
  EXPECT_EQ(code, 3);
  EXPECT_FALSE(FindBackgroundTintCode(Grey(0x1234), code));
  EXPECT_EQ(code, 0);
}

TEST(PaletteColours, NearestPaletteColour) {
  int32_t code = 0;
  RGBColor c;
  GetColorCodeRGB(5, c);
  FindNearestPaletteColor(c, code);
  EXPECT_EQ(code, 5);
  // Slightly off code 5's blue.
  c.blue = uint16_t(c.blue - 0x0300);
  FindNearestPaletteColor(c, code);
  EXPECT_EQ(code, 5);
  // Half-way between black (code 1) and 0000A0 (code 17): the lower code wins.
  FindNearestPaletteColor(RGBColor{0, 0, 0x50 * 257}, code);
  EXPECT_EQ(code, 1);
  FindNearestPaletteColor(RGBColor{0, 0, 0x51 * 257}, code);
  EXPECT_EQ(code, 17);
}

TEST(PaletteColours, LightenAndDarkenRoundAsStored) {
  struct Case {
    uint16_t in;
    float factor;
    bool lighten;
    uint16_t want;
  };
  const Case cases[] = {
      {0x0000, 2, true, 0x7FFF},   // 65535 - 32767.5 -> half to even 32768
      {0xFFFF, 2, false, 0x8000},  // 32767.5 -> half away from zero
      {0x1234, 1, true, 0x1234},   {0x1234, 1, false, 0x1234},
      {0x0001, 2, true, 0x8000},   // 65535 - 32767 exactly
      {0x0003, 2, false, 0x0002},  // 1.5 -> 2
      {0x8000, 4, false, 0x2000},  {0xFFFF, 3, true, 0xFFFF},
      // Factors below 1 would leave the channel range: held at the ends.
      {0x1000, 0.5f, true, 0x0000}, {0xF000, 0.5f, false, 0xFFFF},
      // A factor of 0 would divide by zero: the colour stays.
      {0x4321, 0, true, 0x4321},   {0x4321, 0, false, 0x4321},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in << (c.lighten ? " lighten " : " darken ") << c.factor);
    RGBColor color = Grey(c.in);
    if (c.lighten) {
      LightenRGBColor(color, c.factor);
    } else {
      DarkenRGBColor(color, c.factor);
    }
    ExpectColor(color, c.want, c.want, c.want);
  }
  RGBColor c;
  GetLightenedPaletteColor(1, c, 2);
  ExpectColor(c, 0x7FFF, 0x7FFF, 0x7FFF);
  GetDarkenedPaletteColor(13, c, 2);
  ExpectColor(c, 0x8000, 0x8000, 0x8000);
  GetLightenedDiagramColor(13, c, 5);
  ExpectColor(c, 0xFFFF, 0xFFFF, 0xFFFF);
  GetLightenedDiagramColor2(99, c, 1);
  ExpectColor(c, 0x2710, 0x2710, 0x2710);
  GetLightenedSwatchColor(13, c, 1);
  ExpectColor(c, 0xd34d, 0xdede, 0xfefe);
}

TEST(PaletteColours, MixAndClear) {
  RGBColor mixed;
  MixRGBColors(RGBColor{0xFFFF, 0x0001, 0x8000}, RGBColor{0xFFFF, 0x0000, 0x8001}, mixed);
  ExpectColor(mixed, 0xFFFF, 0x0000, 0x8000);
  ClearRGBColor(mixed);
  ExpectColor(mixed, 0, 0, 0);
}

TEST(PaletteColours, TablesAndTheirOtherColours) {
  struct Case {
    void (*table)(int32_t, RGBColor&);
    int32_t code;
    uint16_t r, g, b;
  };
  const Case cases[] = {
      {&GetDiagramColorRGB, 3, 0xe54c, 0x6565, 0x687e},
      {&GetDiagramColorRGB, 22, 0x1515, 0x7d7d, 0xfbfb},
      {&GetDiagramColorRGB, 1, 0x4e20, 0x4e20, 0x4e20},
      {&GetDiagramColorRGB, 21, 0x4e20, 0x4e20, 0x4e20},
      {&GetDiagramColor2RGB, 11, 0x6262, 0xd4d4, 0xffff},
      {&GetDiagramColor2RGB, 21, 0x2710, 0x2710, 0x2710},
      {&GetSwatchColorRGB, 2, 0xf8f8, 0xebeb, 0xbdbd},
      {&GetSwatchColorRGB, 1, 0xbebe, 0xc6c6, 0xc7c7},
      {&GetSwatchColorRGB, 14, 0xbebe, 0xc6c6, 0xc7c7},
      {&GetTimelineColorRGB, 6, 0x5e5e, 0x7373, 0xf0f0},
      {&GetTimelineColorRGB, 7, 0xe5e5, 0x1515, 0x4d4d},
      {&GetGraphColorRGB, 7, 0xa6a6, 0x2626, 0x6b6b},
      {&GetGraphColorRGB, 0, 0xe9e9, 0x2121, 0x4f4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    RGBColor color{1, 2, 3};
    c.table(c.code, color);
    ExpectColor(color, c.r, c.g, c.b);
  }
}

TEST(PaletteColours, MenuHooksGetTheTables) {
  gMenuColorProcs = TMenuColorProcs();
  InstallMenuColorProcs();
  EXPECT_EQ(gMenuColorProcs.swatch, &GetSwatchColorRGB);
  EXPECT_EQ(gMenuColorProcs.timeline, &GetTimelineColorRGB);
  EXPECT_EQ(gMenuColorProcs.graph, &GetGraphColorRGB);
}

bool gPickerCalled = false;
bool PickRed(TNativeWindow*, RGBColor& c) {
  gPickerCalled = true;
  c = RGBColor{0xFFFF, 0, 0};
  return true;
}
bool CancelAfterChanging(TNativeWindow*, RGBColor& c) {
  c = RGBColor{1, 1, 1};
  return false;
}

TEST(PaletteColours, ChoosingKeepsTheColourOnCancel) {
  TChooseColorProc saved = gChooseColorProc;
  RGBColor c = Grey(0x4000);
  gChooseColorProc = nullptr;
  EXPECT_FALSE(ChooseRGBColor(nullptr, c));
  ExpectColor(c, 0x4000, 0x4000, 0x4000);
  gChooseColorProc = &CancelAfterChanging;
  EXPECT_FALSE(ChooseRGBColor(nullptr, c));
  ExpectColor(c, 0x4000, 0x4000, 0x4000);
  gChooseColorProc = &PickRed;
  EXPECT_TRUE(ChooseRGBColor(nullptr, c));
  EXPECT_TRUE(gPickerCalled);
  ExpectColor(c, 0xFFFF, 0, 0);
  gChooseColorProc = saved;
}

int gBrushResets = 0;
void CountReset() { gBrushResets++; }

class PaletteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetRegistryFilePath(""); }
  void TearDown() override {
    SetBoolSetting(kSettingIsNightMode, false, true);
    SetRegistryFilePath("");
  }
  TTempPathOverride fOverride;
};

TEST_F(PaletteSettingsTest, WindowBackgroundFollowsNightMode) {
  RGBColor c;
  SetBoolSetting(kSettingIsNightMode, false, true);
  GetWindowBackgroundRGB(c);
  ExpectColor(c, 0xf0f0, 0xf0f0, 0xf0f0);
  SetBoolSetting(kSettingIsNightMode, true, true);
  GetWindowBackgroundRGB(c);
  ExpectColor(c, 0x322c, 0x322c, 0x322c);

  gResetWindowBackgroundBrushHook = &CountReset;
  ResetWindowBackgroundBrush(true, false);
  EXPECT_EQ(gBrushResets, 1);
  gResetWindowBackgroundBrushHook = nullptr;
  ResetWindowBackgroundBrush(false, false);  // no factory: nothing to forget
}

TEST_F(PaletteSettingsTest, SystemDarkThemeReadsTheLightThemeValue) {
  const char* key = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  EXPECT_FALSE(IsSystemDarkTheme());
  ASSERT_TRUE(WriteRegistryDwordW(kRegCurrentUser,
                                  u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                  u"AppsUseLightTheme", 0));
  uint32_t v = 7;
  ASSERT_TRUE(ReadRegistryDword(kRegCurrentUser, key, "AppsUseLightTheme", v));
  EXPECT_TRUE(IsSystemDarkTheme());
  ASSERT_TRUE(WriteRegistryDwordW(kRegCurrentUser,
                                  u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                  u"AppsUseLightTheme", 1));
  EXPECT_FALSE(IsSystemDarkTheme());
  EXPECT_TRUE(SystemHasAppTheme());
  EXPECT_FALSE(SystemHasThemeOption2());
}

}  // namespace
