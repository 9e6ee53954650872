// Find options and finding again without a find text.

#include "app/sessions/find_commands.h"

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/text/text_services.h"
#include "support/temp_path_override.h"

namespace {

int gFindCommandBeeps = 0;

TEST(FindCommands, OptionsFollowTheSettings) {
  TTempPathOverride paths;
  EXPECT_EQ(FindOptionsFromSettings(), kFindWholeWords | kFindIgnoreCase | kFindIgnoreDiacritics | kFindIgnoreSuperscripts);
  SetBoolSetting(kSettingSearchReplacePartialWord, true, true);
  SetBoolSetting(kSettingSearchReplaceIgnoreSuperscripts, false, true);
  EXPECT_EQ(FindOptionsFromSettings(), kFindIgnoreCase | kFindIgnoreDiacritics);
  FreeAllSettingsCaches();
}

TEST(FindCommands, AnEmptyFindTextOnlyBeeps) {
  gFindCommandBeeps = 0;
  const TErrorBeepHook saved = gErrorBeepHook;
  gErrorBeepHook = [] { ++gFindCommandBeeps; };
  gFindText.clear();
  FindAgain(false);
  EXPECT_EQ(gFindCommandBeeps, 1);
  // The palette's text wins over the stored one.
  gFindPaletteHooks.isOpen = [] { return true; };
  gFindPaletteHooks.searchText = [] { return std::u16string(); };
  gFindText = u"grace";
  FindAgain(true);
  EXPECT_EQ(gFindCommandBeeps, 2);
  gFindPaletteHooks = TFindPaletteHooks{};
  gErrorBeepHook = saved;
  gFindText.clear();
}

}  // namespace
