#include "settings/files/general_settings.h"

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "settings/files/settings_files_fixture.h"

namespace {

class GeneralSettingsTest : public SettingsFilesTest {
 protected:
  void SetUp() override {
    SettingsFilesTest::SetUp();
    SetSettingsPathResolver([this](ESettingsLocation loc) {
      return Path("cache-" + std::to_string(static_cast<int>(loc)) + ".apref");
    });
  }
  void TearDown() override {
    FreeAllSettingsCaches();
    SetSettingsPathResolver(nullptr);
    SetUsageClocks(nullptr, nullptr);
    SetUsageCountingStarted(false);
    SettingsFilesTest::TearDown();
  }
  std::string File() const { return Path("General.apref"); }
};

}  // namespace

TEST_F(GeneralSettingsTest, AnEmptyFileGivesTheDefaults) {
  bool error = false;
  TGeneralSettingsFile file(File(), error);
  EXPECT_FALSE(error);
  std::unique_ptr<TDefaultRec> rec = ReadGeneralSettings(file);
  EXPECT_EQ(rec->fLibraryWindowRect.top, 45);
  EXPECT_EQ(rec->fLibraryWindowRect.left, 0);
  EXPECT_EQ(rec->fLibraryWindowRect.bottom, 545);
  EXPECT_EQ(rec->fLibraryWindowRect.right, 200);
  EXPECT_EQ(rec->fHiliteMode, 1);
  EXPECT_EQ(rec->fSearchAllLanguage, 1);
  EXPECT_EQ(rec->fToolbarSearchAllLanguage, 1);
  EXPECT_EQ(rec->fUserRefFont, "ZuvevEV-400/UZE");
  EXPECT_EQ(rec->fGkTagOrder->Count(), 0);
}

TEST_F(GeneralSettingsTest, LanguageIndexesMapToTheirStoredCodes) {
  const int32_t codes[] = {1, 2, 3, 4, 6, 7, 9};
  for (int32_t index = 1; index <= 7; ++index) {
    EXPECT_EQ(SearchLanguageCodeOfIndex(index), codes[index - 1]);
    EXPECT_EQ(SearchLanguageIndexOfCode(codes[index - 1]), index);
  }
  for (int32_t odd : {0, 8, -1, 5}) EXPECT_EQ(SearchLanguageIndexOfCode(odd), 1) << odd;
  EXPECT_EQ(SearchLanguageCodeOfIndex(9), 1);
}

TEST_F(GeneralSettingsTest, EveryFieldSurvivesWriteAndReadAndBlocksHaveTheirLayout) {
  bool error = false;
  {
    TGeneralSettingsFile file(File(), error);
    TDefaultRec rec;
    rec.fSlideShowPalettePos = Point{0x0102, -2};
    rec.fUserToolsEditRect = Rect{1, 2, 3, 4};
    rec.fUserNotesEditRect = Rect{5, 6, 7, 8};
    rec.fUserRefFont = "Font-700/B\x8E";
    rec.fGkTagOrder->Add(3);
    rec.fHebTagOrder->Add(4);
    rec.fHiddenReadyLoadItems->Add("ready");
    rec.fHiddenUpdateItems->Add("update");
    rec.fInstantSize = Point{10, 20};
    rec.fInstantFloatingSize = Rect{11, 12, 13, 14};
    rec.fToolbarSearchAllLanguage = 5;
    rec.fToolbarSearchAllCustomGroup->Add("group");
    rec.fGreekDiagramColor->Add(7);
    rec.fHebrewDiagramColor->Add(8);
    rec.fLibraryWindowRect = Rect{1, 1, 2, 2};
    rec.fLibraryMyStuffOpenStatus->Add(1);
    rec.fHiliteMode = 3;
    rec.fHilitePenCustomColor = RGBColor{0xFFFF, 0x1234, 0};
    rec.fHilitePalettePos = Point{30, 31};
    rec.fHilitePaletteSize = Point{32, 33};
    rec.fKeyCharPalettePos = Point{34, 35};
    rec.fKeyCharCheckboxOff->Add(2);
    rec.fSearchAllLanguage = 7;
    rec.fRecentTutorials->Add("tour");
    rec.fWordMapFiles->Add("aligned.awmap");
    WriteGeneralSettings(file, rec, true);
  }
  const std::string text = ReadWholeFile(File());
  EXPECT_NE(text.find("\"com.brackwyn.settings.general.slideshowpalettepos\":{\"JSON.Data\":\"0201FEFF\"}"),
            std::string::npos);
  EXPECT_NE(text.find("\"com.brackwyn.settings.general.hilitepencustomcolor\":{\"JSON.Data\":\"FFFF34120000\"}"),
            std::string::npos);
  EXPECT_NE(text.find("\"com.brackwyn.settings.general.toolbarsearchalllanguage\":6"), std::string::npos);
  EXPECT_NE(text.find("\"com.brackwyn.settings.general.searchalllanguage\":9"), std::string::npos);

  TGeneralSettingsFile file(File(), error);
  std::unique_ptr<TDefaultRec> rec = ReadGeneralSettings(file);
  EXPECT_EQ(rec->fSlideShowPalettePos.v, 0x0102);
  EXPECT_EQ(rec->fSlideShowPalettePos.h, -2);
  EXPECT_EQ(rec->fUserToolsEditRect.right, 4);
  EXPECT_EQ(rec->fUserNotesEditRect.top, 5);
  EXPECT_EQ(rec->fUserRefFont, "Font-700/B\x8E");
  EXPECT_EQ(rec->fGkTagOrder->Get(1), 3);
  EXPECT_EQ(rec->fHebTagOrder->Get(1), 4);
  EXPECT_EQ(rec->fHiddenReadyLoadItems->Get(1), "ready");
  EXPECT_EQ(rec->fHiddenUpdateItems->Get(1), "update");
  EXPECT_EQ(rec->fInstantSize.h, 20);
  EXPECT_EQ(rec->fInstantFloatingSize.bottom, 13);
  EXPECT_EQ(rec->fToolbarSearchAllLanguage, 5);
  EXPECT_EQ(rec->fToolbarSearchAllCustomGroup->Get(1), "group");
  EXPECT_EQ(rec->fGreekDiagramColor->Get(1), 7);
  EXPECT_EQ(rec->fHebrewDiagramColor->Get(1), 8);
  EXPECT_EQ(rec->fLibraryWindowRect.bottom, 2);
  EXPECT_EQ(rec->fLibraryMyStuffOpenStatus->Get(1), 1);
  EXPECT_EQ(rec->fHiliteMode, 3);
  EXPECT_EQ(rec->fHilitePenCustomColor.red, 0xFFFF);
  EXPECT_EQ(rec->fHilitePenCustomColor.green, 0x1234);
  EXPECT_EQ(rec->fHilitePalettePos.v, 30);
  EXPECT_EQ(rec->fHilitePaletteSize.h, 33);
  EXPECT_EQ(rec->fKeyCharPalettePos.v, 34);
  EXPECT_EQ(rec->fKeyCharCheckboxOff->Get(1), 2);
  EXPECT_EQ(rec->fSearchAllLanguage, 7);
  EXPECT_EQ(rec->fRecentTutorials->Get(1), "tour");
  ASSERT_EQ(rec->fWordMapFiles->Count(), 1);
  EXPECT_EQ(rec->fWordMapFiles->Get(1), "aligned.awmap");
}

TEST_F(GeneralSettingsTest, BlocksOfTheWrongLengthAndWrongKindsKeepTheDefaults) {
  WriteBytes(File(),
             "[{\"com.brackwyn.settings.general.librarywindowrect\":{\"JSON.Data\":\"0102\"},"
             "\"com.brackwyn.settings.general.slideshowpalettepos\":{\"JSON.Data\":\"01020304050607080910\"},"
             "\"com.brackwyn.settings.general.hilitemode\":\"text\","
             "\"com.brackwyn.settings.general.gktagorder\":\"text\","
             "\"com.brackwyn.settings.general.searchalllanguage\":8}]");
  bool error = false;
  TGeneralSettingsFile file(File(), error);
  std::unique_ptr<TDefaultRec> rec = ReadGeneralSettings(file);
  EXPECT_EQ(rec->fLibraryWindowRect.bottom, 545);
  EXPECT_EQ(rec->fSlideShowPalettePos.v, 0);
  EXPECT_EQ(rec->fHiliteMode, 1);
  EXPECT_EQ(rec->fGkTagOrder->Count(), 0);
  EXPECT_EQ(rec->fSearchAllLanguage, 1);
  EXPECT_NE(DebugLog().find("librarywindowrect holds 2 bytes, ignored"), std::string::npos);
}

TEST_F(GeneralSettingsTest, OnlyTheSyncBlockIsHandedOutAsData) {
  bool error = false;
  TGeneralSettingsFile file(File(), error);
  const char sync[] = "<plist/>";
  file.SetData(kSyncInfoDataKey, sync, 8, false);
  auto data = file.GetData(kSyncInfoDataKey, error);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetSize(), 8);
  EXPECT_EQ(data->GetByte(1), 'p');
  file.SetData(u"com.brackwyn.settings.general.instantsize", sync, 4, false);
  EXPECT_EQ(file.GetData(u"com.brackwyn.settings.general.instantsize", error), nullptr);
}

TEST_F(GeneralSettingsTest, UsageMinutesCountOncePerMinuteAndShiftMonths) {
  int64_t ticks = 36000;  // on a minute boundary of the tick clock
  double now = 1000000000.0;
  SetUsageClocks([&] { return ticks; }, [&] { return now; });
  CountUsageMinute();
  EXPECT_EQ(GetIntSetting(kSettingLogCurrentMonth), 0) << "not counted before start-up ends";
  SetUsageCountingStarted(true);

  // First use ever: no shift, the month starts now.
  SetIntSetting(kSettingLogCurrentMonth, 5, true);
  CountUsageMinute();
  EXPECT_EQ(GetIntSetting(kSettingLogCurrentMonth), 6);
  EXPECT_EQ(GetDoubleSetting(kSettingLogMonthStart), now);
  EXPECT_EQ(GetIntSetting(kSettingLogMonth2), -1);

  ticks += 3599;  // less than a minute of the tick clock later
  CountUsageMinute();
  EXPECT_EQ(GetIntSetting(kSettingLogCurrentMonth), 6);
  ticks += 3600;
  CountUsageMinute();
  EXPECT_EQ(GetIntSetting(kSettingLogCurrentMonth), 7);

  // Thirty days on: the month moves into the history.
  SetIntSetting(kSettingLogMonth2, 40, true);
  now += 2592001.0;
  ticks += 3600;
  CountUsageMinute();
  EXPECT_EQ(GetIntSetting(kSettingLogCurrentMonth), 1);
  EXPECT_EQ(GetIntSetting(kSettingLogMonth2), 7);
  EXPECT_EQ(GetIntSetting(kSettingLogMonth3), 40);
  EXPECT_EQ(GetDoubleSetting(kSettingLogMonthStart), now);
}

TEST_F(GeneralSettingsTest, UsageFigure) {
  double now = 500000.0;
  SetUsageClocks(nullptr, [&] { return now; });
  SetIntSetting(kSettingLogCurrentMonth, 600, true);
  SetDoubleSetting(kSettingLogMonthStart, now - 1200 * 60, true);
  std::string text;
  GetUsageFigureText(text);
  EXPECT_EQ(text, "2500.00");

  SetIntSetting(kSettingLogCurrentMonth, 0, true);
  GetUsageFigureText(text);
  EXPECT_EQ(text, "4.17");  // 1 / 1200 of the time

  SetIntSetting(kSettingLogCurrentMonth, 5000, true);
  GetUsageFigureText(text);
  EXPECT_EQ(text, "5000.00");  // the ceiling

  SetIntSetting(kSettingLogCurrentMonth, 600, true);
  SetIntSetting(kSettingLogMonth2, 43200, true);
  GetUsageFigureText(text);
  EXPECT_EQ(text, "4932.43");  // (600 + 43200) / (1200 + 43200)
}

TEST_F(GeneralSettingsTest, DefaultSearchRangesAndModuleNames) {
  fLocal.fTexts[{610, 1}] = "Gospels,  Mt-Jn";
  fLocal.fTexts[{610, 2}] = "Torah";
  fLocal.fTexts[{610, 4}] = "never reached";
  TUStrArray names;
  TStrArray definitions;
  LoadDefaultSearchRanges(names, definitions);
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names.Get(1), u"Gospels");
  EXPECT_EQ(definitions.Get(1), "Mt-Jn");
  EXPECT_EQ(names.Get(2), u"Torah");
  EXPECT_EQ(definitions.Get(2), "Torah");

  struct Case {
    const char* name;
    bool usable;
  };
  const Case cases[] = {{"", false}, {"1234", false}, {"ESV\tX", false}, {"K2", true},
                        {"LXX", true}, {"\x8E\x8E", false}};
  for (const Case& c : cases) EXPECT_EQ(IsUsableModuleName(c.name), c.usable) << c.name;
}
