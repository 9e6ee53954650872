#include "settings/appearance/appearance_settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/text_sizes_colours.h"
#include "platform/data/dictionary.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/system_font.h"
#include "settings/appearance/reading_mode_info.h"
#include "settings/files/settings_files_fixture.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/pane_display_rec.h"

namespace {

// A font system that has exactly the given families.
class TListedFontsBackend : public TFontBackend {
 public:
  bool FindFont(std::string& family, const std::string&, bool& isPrivate, bool, bool, int32_t& weight,
                bool& isItalic) override {
    isPrivate = false;
    weight = 400;
    isItalic = false;
    return true;
  }
  std::string FaceName(const std::string&, int32_t, bool, bool) override { return "Regular"; }
  std::vector<std::string> FamilyNames(bool) override { return fFamilies; }
  std::vector<std::string> FaceNames(const std::string&) override { return {"Regular"}; }
  bool IsPrivateFamily(const std::string&) override { return false; }
  std::string SystemFontFamily() override { return "Sysfont"; }
  std::unique_ptr<TFontFace> CreateFace(const std::string&, int32_t, bool, bool, float, bool) override {
    return nullptr;
  }
  std::vector<std::string> fFamilies;
};

bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// Stored colours keep 8 bits a channel.
bool SameStored(const TColorSet& a, const TColorSet& b) {
  for (auto member : {&TColorSet::text, &TColorSet::pane, &TColorSet::hyper}) {
    const RGBColor& x = a.*member;
    const RGBColor& y = b.*member;
    if (x.red / 257 != y.red / 257 || x.green / 257 != y.green / 257 || x.blue / 257 != y.blue / 257) return false;
  }
  return true;
}

RGBColor Tint(int32_t n) {
  RGBColor c;
  GetBkgrTintRGB(n, c);
  return c;
}

RGBColor Code(int32_t n) {
  RGBColor c;
  GetColorCodeRGB(n, c);
  return c;
}

class AppearanceTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    fPrevious = GetFontBackend();
    SetFontBackend(&fFonts);
  }
  void TearDown() override {
    SetFontBackend(fPrevious);
    SettingsFilesTest::TearDown();
  }
  std::string fPath = Path("Appearance.apref");
  TListedFontsBackend fFonts;
  TFontBackend* fPrevious = nullptr;
};

#define INFO(name) u"com.brackwyn.settings.appearance.infopane.display." name

TEST_F(AppearanceTest, FirstStartWritesThePresetInfoPaneDisplay) {
  fFonts.fFamilies = {"Segoe UI"};  // no "Segoe UI Light"
  TAppearanceSettingsFile file(fPath);
  ASSERT_TRUE(std::filesystem::exists(fPath));
  bool error = false;
  TDictionaryPtr dict = file.GetObj(kInfoPaneDisplayKey, 0, error);
  ASSERT_FALSE(error);
  ASSERT_NE(dict, nullptr);

  TPaneDisplayRec pane;
  int16_t size = 0;
  bool covers = false;
  std::string crossRef;
  ReadInfoPaneDisplay(dict.get(), pane, size, covers, crossRef);
  EXPECT_EQ(pane.font, "ZuvevEV-400/UZE");
  EXPECT_EQ(pane.hyperstyle, 4);
  EXPECT_EQ(crossRef, kDefaultCrossRefTool);
  TPaneDisplayRec defaults;
  EXPECT_TRUE(SameStored(pane.dayColors, defaults.dayColors));
  EXPECT_TRUE(SameStored(pane.nightColors, defaults.nightColors));
  EXPECT_EQ(file.GetLongInt(kSettingsRevNumKey, 0, error), 0);
}

TEST_F(AppearanceTest, InfoPaneDisplayRoundTripsAndAppliesLegacyCodes) {
  TPaneDisplayRec pane;
  pane.font = "GeorgiaPS-400/FMT";
  pane.defaulthypername = "Lexicon";
  pane.size = 14;
  pane.hyperstyle = 2;
  pane.dayColors.pane = RGBColor{0x1111, 0x2222, 0x3333};
  pane.nightColors.text = RGBColor{0xAAAA, 0xBBBB, 0xCCCC};
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  WriteInfoPaneDisplay(pane, 7, "Refs", dict, false);

  TPaneDisplayRec back;
  int16_t size = 0;
  bool covers = true;
  std::string crossRef;
  ReadInfoPaneDisplay(dict, back, size, covers, crossRef);
  EXPECT_EQ(back.font, "GeorgiaPS-400/FMT");
  EXPECT_EQ(back.defaulthypername, "Lexicon");
  EXPECT_EQ(back.size, 14);
  EXPECT_EQ(back.hyperstyle, 2);
  EXPECT_TRUE(SameStored(back.dayColors, pane.dayColors));
  EXPECT_TRUE(SameStored(back.nightColors, pane.nightColors));
  EXPECT_EQ(size, 7);
  EXPECT_FALSE(covers);
  EXPECT_EQ(crossRef, "Refs");

  // Legacy code keys: 21 is no colour; a pane tint of 10 is no tint and must
  // not replace the custom pane colour; other codes override.
  struct Case {
    const char* name;
    int32_t textCode;
    int32_t paneCode;
    RGBColor wantText;
    RGBColor wantPane;
  };
  const Case cases[] = {
      {"none", 21, 10, pane.dayColors.text, pane.dayColors.pane},
      {"codes", 5, 3, Code(5), Tint(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDictionaryLongInt(dict, INFO("textColor"), c.textCode);
    SetDictionaryLongInt(dict, INFO("paneColor"), c.paneCode);
    TPaneDisplayRec legacy;
    ReadInfoPaneDisplay(dict, legacy, size, covers, crossRef);
    EXPECT_TRUE(Same(legacy.dayColors.text, c.wantText));
    EXPECT_TRUE(Same(legacy.dayColors.pane, c.wantPane));
  }

  // Missing separate values take their defaults.
  TDictionary* empty = nullptr;
  NewDictionary(empty);
  ReadInfoPaneDisplay(empty, back, size, covers, crossRef);
  EXPECT_EQ(size, 5);
  EXPECT_TRUE(covers);
  EXPECT_EQ(crossRef, "");
  EXPECT_EQ(back.font, "GeorgiaPS-400/FMT");  // untouched
  FreeDictionary(empty);
  FreeDictionary(dict);
}

TEST_F(AppearanceTest, ResearchGraphDefaultsRoundTripWithPlotColours) {
  TGraphicsDisplayRec graphics;
  graphics.nwdsdensity = 250;
  graphics.titlesize = 9;
  graphics.fontname = "Arial";
  graphics.theclass = 70000;
  graphics.showgrid = false;
  graphics.showpercentage = true;
  graphics.plotcolor->Clear();
  for (int16_t v : {4, 8, 15}) graphics.plotcolor->Add(v);
  TDictionary* dict = nullptr;
  NewDictionary(dict);
  WriteResearchGraphDefaults(graphics, dict);
  EXPECT_EQ(dict->Count(), 24);

  TGraphicsDisplayRec back;
  ReadResearchGraphDefaults(dict, back);
  EXPECT_EQ(back.nwdsdensity, 250);
  EXPECT_EQ(back.titlesize, 9);
  EXPECT_EQ(back.fontname, "Arial");
  EXPECT_EQ(back.theclass, 70000);
  EXPECT_FALSE(back.showgrid);
  EXPECT_TRUE(back.showpercentage);
  ASSERT_EQ(back.plotcolor->Count(), 3);
  EXPECT_EQ(back.plotcolor->Get(3), 15);
  FreeDictionary(dict);
}

TEST_F(AppearanceTest, ScriptFontsAreChosenOnceFromTheInstalledFonts) {
  fFonts.fFamilies = {"Cardo", "SBLBibLit"};
  TAppearanceSettingsFile file(fPath);
  std::string greek, hebrew, syriac, arabic, uncial;
  file.GetUnicodeScriptFonts(greek, hebrew, syriac, arabic, uncial);
  EXPECT_EQ(greek, "CardoPS-400/FMT");
  EXPECT_EQ(hebrew, "CardoPS-400/FMT");
  EXPECT_EQ(syriac, "QuorvandelPS-400/FMT");
  EXPECT_EQ(arabic, "QuorvandelPS-400/FMT");
  EXPECT_EQ(uncial, "QuorvandelPS-400/FMT");

  // Stored: a fresh object reads the same choices after other fonts appear.
  fFonts.fFamilies = {"Quorvandel", "SBLGreek"};
  TAppearanceSettingsFile reread(fPath);
  reread.GetUnicodeScriptFonts(greek, hebrew, syriac, arabic, uncial);
  EXPECT_EQ(greek, "CardoPS-400/FMT");
}

TEST_F(AppearanceTest, ExportFontsFollowTheExportSwitch) {
  TAppearanceSettingsFile file(fPath);
  std::string before = ReadWholeFile(fPath);
  std::string greek, hebrew, syriac, arabic, uncial;
  file.GetExportScriptFonts(greek, hebrew, syriac, arabic, uncial);
  for (const std::string* font : {&greek, &hebrew, &syriac, &arabic, &uncial}) EXPECT_EQ(*font, "Quorvandel");
  EXPECT_EQ(ReadWholeFile(fPath), before);

  fFonts.fFamilies = {"Cardo"};
  file.SetBoolean(kUseUnicodeFontsForExportKey, true, true);
  file.GetExportScriptFonts(greek, hebrew, syriac, arabic, uncial);
  EXPECT_EQ(greek, "CardoPS-400/FMT");
  EXPECT_EQ(syriac, "QuorvandelPS-400/FMT");
}

TEST(ReadingModeSaveInfoTest, HolderOwnsOnlyItsDisplayCopy) {
  auto kept = std::make_unique<TObj>();
  {
    TReadingModeSaveInfo info;
    info.savedObject = kept.get();
    TDictionary* diff = nullptr;
    TPaneDisplayRec fresh;
    EXPECT_FALSE(info.savedDisplay->DiffersFrom(&fresh, diff));
    EXPECT_EQ(diff, nullptr);
    EXPECT_EQ(info.savedValue, 0);
    EXPECT_EQ(info.savedRect.right, 0);
    EXPECT_FALSE(info.savedFlag1 || info.savedFlag2);
  }
  // Still alive: the holder never frees the saved object.
  EXPECT_EQ(kept->ToUString(u"").empty(), false);
}

}  // namespace
