#pragma once
// The settings the export tests change go back to their defaults before and
// after each test: the settings cache outlives a test's temporary folder.

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"

class TExportSettingsScope {
 public:
  TExportSettingsScope() { Reset(); }
  ~TExportSettingsScope() { Reset(); }
  TExportSettingsScope(const TExportSettingsScope&) = delete;
  TExportSettingsScope& operator=(const TExportSettingsScope&) = delete;

 private:
  static void Reset() {
    for (const SettingRec* rec :
         {&kSettingExportUnicode, &kSettingGreekExportConvert, &kSettingHebrewExportConvert,
          &kSettingNewStripHebrewExport, &kSettingStripGreekExport, &kSettingReverseHebrewClip,
          &kSettingPreserveOriginalGreekDiacriticals, &kSettingCitToolScaleFontSize,
          &kSettingCitToolTheScaledFontSize, &kSettingSuppressDragDrop})
      RemoveSetting(rec->fKey, rec->fLocation);
  }
};
