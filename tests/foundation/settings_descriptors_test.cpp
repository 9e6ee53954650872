#include "foundation/setting_descriptors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(SettingDescriptors, ImportTablesHoldEveryLocationsSettingsInOrder) {
  struct Case {
    ESettingsLocation loc;
    size_t count;
    const SettingRec* first;
    const SettingRec* last;
  };
  const Case cases[] = {
      {slAppThemes, 0, nullptr, nullptr},
      {slLocal, 74, &kSettingInstalledBundledContentRevNum, &kSettingWordStudyLanguageOpen},
      {slMiscellaneous, 20, &kSettingDefaultStartupMode, &kSettingParallelDefaultName},
      {slPrint, 18, &kSettingPrintSpacing, &kSettingPrintAllBlackText},
      {slAmplify, 13, &kSettingDefaultEnglishTool, &kSettingClickOpenTextTabTooManyVerses},
      {slAppearance, 15, &kSettingBrowserFontSize, &kSettingUseLegacyToolbarStyle},
      {slWorkspaces, 6, &kSettingMaxNumZones, &kSettingAddInstantDetailsToNewWorkspace},
      {slExport, 18, &kSettingInterlinearTableW, &kSettingExportAsQuorva},
      {slGreekHebrew, 18, &kSettingUseIsraeliKeyboard, &kSettingAutoSwitchAnalyticsClass},
      {slCompare, 12, &kSettingDiffWordType, &kSettingKeyInterlinearSource},
      {slInstantDetails, 22, &kSettingSuppressSourceHiliting, &kSettingDoInstantDetailsFade},
      {slCitation, 23, &kSettingCitMkContent1, &kSettingCitIncludeLocationUrl},
      {slBibliography, 10, &kSettingCitMkBiblioContent1, &kSettingCitPutToolDetailsAsFootnote},
      {slSearchTab, 19, &kSettingRangeNum, &kSettingShowBookBarGraph},
      {slSpeech, 8, &kSettingSpeechDefaultName, &kSettingSpeechArabicRateMultiplier},
      {slUserFiles, 10, &kSettingUserNotesFont, &kSettingHideAddNotePencil},
      {slResearch, 11, &kSettingDefaultDevotionalTool, &kSettingResearchLiteralSearch},
      {slHoverPick, 12, &kSettingHoverPickNoLexiconLookup, &kSettingHoverPickVsRefOpen},
      {slBrowser, 16, &kSettingWebHomePage, &kSettingBrowserExportInterleaveVerses},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loc);
    const auto table = ArrayOfSettings(c.loc);
    ASSERT_EQ(table.size(), c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(table.front(), c.first);
    EXPECT_EQ(table.back(), c.last);
    for (const SettingRec* r : table) EXPECT_EQ(r->fLocation, c.loc) << r->fKey;
  }
  EXPECT_TRUE(ArrayOfSettings(static_cast<ESettingsLocation>(19)).empty());
  EXPECT_TRUE(ArrayOfSettings(static_cast<ESettingsLocation>(-1)).empty());

  // The four descriptors outside every import table.
  for (const SettingRec* r : {&kSettingSyncPreferences, &kSettingPreferredSyncType,
                              &kSettingDoNotOverrideKeyDictionaries, &kSettingAppThemeName}) {
    for (const SettingRec* inTable : ArrayOfSettings(r->fLocation)) EXPECT_NE(inTable, r);
  }
}

TEST(SettingDescriptors, KeysAreUniqueAndFoundByKey) {
  std::set<std::string> keys;
  for (const SettingRec* r : AllSettingRecs()) {
    EXPECT_TRUE(keys.insert(r->fKey).second) << r->fKey;
    EXPECT_EQ(FindSettingRec(r->fKey), r);
    if (r->fKind == skInt64) {
      EXPECT_TRUE(r->IntInRange(r->fIntDefault)) << r->fKey;
    }
    if (r->fKind == skDouble) {
      EXPECT_TRUE(r->DoubleInRange(r->fDoubleDefault)) << r->fKey;
    }
  }
  EXPECT_EQ(keys.size(), 329u);
  EXPECT_EQ(FindSettingRec("DefaultStartupMode"), nullptr);
  EXPECT_EQ(FindSettingRec("clickOpenTextBrowser"), &kSettingClickOpenTextBrowser);
}

TEST(SettingDescriptors, KindsDefaultsAndRanges) {
  EXPECT_EQ(kSettingDefaultStartupMode.fKind, skInt64);
  EXPECT_EQ(kSettingDefaultStartupMode.fIntDefault, 3);
  EXPECT_EQ(kSettingFieldTypeNum.fIntMin, -6);
  EXPECT_EQ(kSettingFieldTypeNum.fIntDefault, -1);
  EXPECT_EQ(kSettingLogCurrentMonth.fIntMax, 2147483647);
  EXPECT_EQ(kSettingPreferredSyncType.fIntMax, 2);
  EXPECT_EQ(kSettingLogMonthStart.fDoubleMax, kLargestDouble);
  EXPECT_DOUBLE_EQ(kSettingDefaultPaperZoom.fDoubleMin, 0.5);
  EXPECT_DOUBLE_EQ(kSettingSpeechRateMultiplier.fDoubleMin, 0.1);
  EXPECT_STREQ(kSettingDefaultFavoriteWorkspace.fStrDefault, "English Study");
  EXPECT_STREQ(kSettingUserNotesFont.fStrDefault, "LatoPS-400/FMT");
  EXPECT_STREQ(kSettingCitMkCitationRef2.fStrDefault, ")");
  EXPECT_STREQ(kSettingAppThemeName.fStrDefault, "Canyon");
  EXPECT_EQ(kSettingAppThemeName.fLocation, slAppearance);
  EXPECT_TRUE(kSettingSyncPreferences.fBoolDefault);
  EXPECT_EQ(kSettingIsNightMode.fKind, skBool);
  EXPECT_FALSE(kSettingIsNightMode.fBoolDefault);
  EXPECT_FALSE(kSettingTopMargin.DoubleInRange(std::numeric_limits<double>::quiet_NaN()));
}
