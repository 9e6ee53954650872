#include "framework/target/registry_values.h"

#include "framework/target/desktop_fixture.h"
#include "framework/target/help_menu.h"
#include "framework/target/updates.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"

namespace {

using RegistryValuesTest = DesktopTest;

TEST_F(RegistryValuesTest, SessionAndCrashMarkersReadAbsentAsClear) {
  EXPECT_TRUE(IsLastSessionOpenClear());
  EXPECT_EQ(GetCrashCheck(), 0);
  SetLastSessionOpening();
  SetCrashCheck();
  EXPECT_FALSE(IsLastSessionOpenClear());
  EXPECT_EQ(GetCrashCheck(), 1);
  ClearLastSessionOpening();
  ClearCrashCheck();
  EXPECT_TRUE(IsLastSessionOpenClear());
  EXPECT_EQ(GetCrashCheck(), 0);
  // A value that is no number counts as 0.
  SetRegistryStr(kRegOpeningLastSession, "x1");
  EXPECT_TRUE(IsLastSessionOpenClear());
}

TEST_F(RegistryValuesTest, FontRevisionFiveRemovesTheInstallItem) {
  struct Case { const char* stored; int32_t want; };
  const Case cases[] = {{nullptr, 12}, {"4", 12}, {"5", 11}, {"17", 11}, {"abc", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored == nullptr ? "absent" : c.stored);
    if (c.stored != nullptr) SetRegistryStr(kRegFontRevInstalled, c.stored);
    else DeleteRegistryStr(kRegFontRevInstalled);
    TMenu* menu = NewPopupMenu(kFontInstallMenu, "");
    for (int i = 1; i <= 12; ++i) AppendMenuItem(menu, u"item " + std::u16string(1, u'a' + i));
    ApplyFontRevision();
    EXPECT_EQ(menu->CountItems(), c.want);
    FreeMenu(menu);
  }
}

TEST_F(RegistryValuesTest, OfficeHebrewOnlyForInstalledVersions) {
  const std::string base = "Software\\Microsoft\\Office\\";
  for (int v : {12, 14}) {
    WriteRegistryStringA(kRegCurrentUser, base + std::to_string(v) + ".0\\Common\\LanguageResources",
                         "InstallLanguage", "1033");
  }
  WriteRegistryStringA(kRegCurrentUser, base + "14.0\\Common\\LanguageResources\\EnabledLanguages",
                       "1037", "Off");
  EnableOfficeHebrew();
  for (int v = 9; v <= 15; ++v) {
    SCOPED_TRACE(v);
    std::string value;
    const bool present = ReadRegistryStringA(
        kRegCurrentUser, base + std::to_string(v) + ".0\\Common\\LanguageResources\\EnabledLanguages",
        "1037", value);
    EXPECT_EQ(present, v == 12 || v == 14);
    if (present) {
      EXPECT_EQ(value, "ExplicitOn");
    }
  }
}

TEST_F(RegistryValuesTest, UpdateIntervalsRoundTripAndStrangeOnesShowAsHourly) {
  const int32_t seconds[] = {3600, 3600, 86400, 604800, 2592000, 3600};
  for (int16_t code = 0; code <= 5; ++code) EXPECT_EQ(UpdateIntervalSeconds(code), seconds[code]);
  ConfigureUpdateLibrary(3, true);
  int16_t code = 0;
  bool automatic = false, third = true;
  GetUpdateSettings(code, automatic, third);
  EXPECT_EQ(code, 3);
  EXPECT_TRUE(automatic);
  EXPECT_FALSE(third);
  // Set from outside.
  WriteRegistryStringA(kRegCurrentUser, kUpdateSettingsKey, "UpdateInterval", "7200");
  WriteRegistryStringA(kRegCurrentUser, kUpdateSettingsKey, "CheckForUpdates", "0");
  GetUpdateSettings(code, automatic, third);
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(automatic);
}

class HelpMenuTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    for (int16_t i = 3; i <= 20; ++i) fLists.fTexts[{kHelpEntriesList, i}] = "help " + std::to_string(i);
    fLists.fTexts[{kHelpExtraList, 1}] = "extra 1";
    fLists.fTexts[{kHelpExtraList, 2}] = "extra 2";
  }
  void TearDown() override {
    while (MenuRegistry()->Count() > 0) {
      TMenu* menu = MenuRegistry()->GetMenu(1);
      FreeMenu(menu);
    }
    DesktopTest::TearDown();
  }
  static std::u16string Text(TMenu* menu, int16_t position) {
    const TNativeMenuItem* item = menu->fTheHMenu->ItemAt(position - 1);
    return item != nullptr ? item->fText : u"<none>";
  }
};

TEST_F(HelpMenuTest, LayoutWithAndWithoutGettingStarted) {
  NewPopupMenu(kHelpTopicsSubmenu, "");
  for (bool flag : {true, false}) {
    SCOPED_TRACE(flag);
    TMenu* menu = NewPopupMenu(kHelpMenu, "");
    BuildHelpMenu(menu, flag);
    const int16_t shift = flag ? 0 : -1;
    ASSERT_EQ(menu->CountItems(), 21 + shift);
    EXPECT_FALSE(IsMenuItemEnabled(menu, 4));
    EXPECT_EQ(Text(menu, 4), u"help 6");
    if (flag) {
      EXPECT_EQ(Text(menu, 5), u"  help 7");
    }
    const int16_t entry8 = static_cast<int16_t>(6 + shift);
    EXPECT_EQ(Text(menu, entry8), u"  help 8");
    EXPECT_EQ(Text(menu, entry8 + 3), u"  help 11");
    EXPECT_EQ(Text(menu, entry8 + 4), u"help 12");
    TMenu* sub = nullptr;
    EXPECT_TRUE(GetItemSubmenu(menu, entry8, sub));
    EXPECT_TRUE(menu->fTheHMenu->ItemAt(19 + shift - 1)->fSeparator);
    EXPECT_EQ(Text(menu, 21 + shift), u"extra 2");
    FreeMenu(menu);
  }
  EXPECT_EQ(HelpMenuPositionForNumber(1), 20);
  EXPECT_EQ(HelpMenuPositionForNumber(2), 21);
  EXPECT_EQ(HelpMenuPositionForNumber(9), 7);
}

}  // namespace
