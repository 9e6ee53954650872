// The main start-up step: the lists every later unit reads, the delivered
// content, the first windows and the program-running flag.

#include "app/core/app_core.h"
#include "app/my_prog.h"
#include "app/startup/delivered_content.h"
#include "app/startup/startup_steps.h"
#include "app/startup/version_info_lists.h"
#include "app/wiring/library_lists.h"
#include "app/wiring/program_settings_lists.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/services/word_forms.h"
#include "framework/target/application_timers.h"
#include "framework/target/interface_language.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/files/pref_file.h"

namespace {

constexpr int32_t kFontRevision = 5;
constexpr int32_t kBundledContentRevision = 4;

const SettingRec kSettingSyncDefaultsApplied = MakeBoolSetting("syncdefaultsapplied", slLocal, false);

// The module count of a library settings file; false when it cannot be read.
bool ModuleCount(TNewSettingsFile* file, const char* label, int32_t& count) {
  count = 0;
  if (file == nullptr) return false;
  bool error = false;
  count = file->GetLongInt(u"com.brackwyn.settings.numDataTypes", 0, error);
  WriteDebugLog(std::string(label) + "   " + std::to_string(count));
  return !error;
}

bool SameLanguage(std::string a, std::string b) {
  for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return a == b;
}

}  // namespace

void ApplySyncDefaultsOnce() {
  // A one-time move to manual sync: later choices of the user stay.
  if (GetBoolSetting(kSettingSyncDefaultsApplied)) return;
  SetIntSetting(kSettingSyncRegularity, 1, true);
  SetBoolSetting(kSettingResolveSyncConflictsAutomatically, true, true);
  SetBoolSetting(kSettingSyncCurrentSession, false, true);
  SetBoolSetting(kSettingSyncDefaultsApplied, true);
}

void UpdateDefaultLanguageNames() {
  std::string current;
  GetInterfaceLanguage(current);
  if (current.empty()) current = "en";
  std::string previous = GetStrSetting(kSettingPrevLocalization);
  if (previous.empty()) previous = "en";
  if (SameLanguage(current, previous)) return;
  if (gAppLayerHooks.renameDefaultNames != nullptr) gAppLayerHooks.renameDefaultNames(previous, current);
  SetStrSetting(kSettingPrevLocalization, current);
}

void TMyProg::BeginProgram(bool deferred) {
  if (fBeginProgramRan) return;
  fBeginProgramRan = true;
  WriteTickDeltaLog("TMyProg.BeginProgram BEGIN");
  if (!fSettingsFilesCreated) FinishSettingFilesInit();
  if (gAppFinished) WriteDebugLog("gAppFinished = TRUE");

  WriteTickDeltaLog("TMyProg.BeginProgram UpdateDefaultLanguageNames");
  UpdateDefaultLanguageNames();
  WriteTickDeltaLog("TMyProg.BeginProgram InitVersionInfo");
  InitVersionInfo();
  // Searches widen English words by the irregular forms of this table.
  LoadWordFormTable();
  WriteTickDeltaLog("TMyProg.BeginProgram ProcessGlossFiles");
  if (gAppLayerHooks.processGlossFiles != nullptr) gAppLayerHooks.processGlossFiles(gPreferencesWritable);
  WriteTickDeltaLog("TMyProg.BeginProgram RemoveRedundantSyntaxFiles");
  RemoveRedundantSyntaxFiles();

  if (GetIntSetting(kSettingInstalledFontRevNum) < kFontRevision) {
    InstallProgramFonts();
    SetIntSetting(kSettingInstalledFontRevNum, kFontRevision);
  } else {
    RegisterProgramFonts(false);
  }
  if (gPreferencesWritable) {
    if (fFirstRun) InstallDeliveredModuleLists();
    if (fFirstRun || GetIntSetting(kSettingInstalledBundledContentRevNum) < kBundledContentRevision) {
      InstallDefaultModules();
      InstallDefaultWorkspaces();
      SetIntSetting(kSettingInstalledBundledContentRevNum, kBundledContentRevision);
    }
  }

  WriteTickDeltaLog("TMyProg.BeginProgram UpdateAllTagPtrs");
  if (gAppLayerHooks.updateAllTagPtrs != nullptr) gAppLayerHooks.updateAllTagPtrs();
  WriteTickDeltaLog("TMyProg.BeginProgram InitBibliography");
  if (gAppLayerHooks.makeBibliography != nullptr) gAppLayerHooks.makeBibliography();

  int32_t count = 0;
  bool hasModules = ModuleCount(TextLibrarySettings(), "BeginProgram numTextModules:", count) && count > 0;
  if (!hasModules) hasModules = ModuleCount(ToolLibrarySettings(), "BeginProgram numToolModules:", count) && count > 0;
  if (!hasModules) {
    hasModules = ModuleCount(ParallelLibrarySettings(), "BeginProgram numParallelModules:", count) && count > 0;
  }

  if (gPreviousHighestVersion > 0) UpgradeSettings(gPreviousHighestVersion);
  ApplySyncDefaultsOnce();

  const bool withDefaultStartup = hasModules && !fFirstRun;
  if (withDefaultStartup) {
    if (!GetBoolSetting(kSettingSuppressSplashScreen) && gAppLayerHooks.showAboutBox != nullptr) {
      gAppLayerHooks.showAboutBox();
    }
    if (fDefaultStartupPending && !gDefaultStartupDone) {
      gDefaultStartupDone = true;
      DoDefaultStartup(deferred);
    }
    if (fStartupFilePending) {
      fStartupFilePending = false;
      const std::u16string file = fStartupFile;
      fStartupFile.clear();
      OpenDocumentFile(file);
    }
    WriteDebugLog("BeginProgram - doDefault complete");
  }

  WriteTickDeltaLog("TMyProg.BeginProgram InitFloatingWindows");
  if (GetBoolSetting(kSettingInstantDetailsIsFloating) && gAppLayerHooks.toggleInstantDetailsWindow != nullptr) {
    gAppLayerHooks.toggleInstantDetailsWindow(true);
  }
  if (GetBoolSetting(kSettingHasFloatingHilite) && gAppLayerHooks.toggleHilitePalette != nullptr) {
    gAppLayerHooks.toggleHilitePalette(true);
  }
  fLastKeyCharFont = static_cast<int16_t>(GetIntSetting(kSettingLastKeyCharFont));

  int16_t assistantMode = -1;
  if (withDefaultStartup) {
    if (gAppLayerHooks.setupAssistantOpen != nullptr && gAppLayerHooks.setupAssistantOpen(assistantMode) &&
        assistantMode == 0 && gAppLayerHooks.advanceSetupAssistant != nullptr) {
      gAppLayerHooks.advanceSetupAssistant();
    }
  } else if (gAppLayerHooks.openOnlineAccessWindow != nullptr) {
    gAppLayerHooks.openOnlineAccessWindow(1);
  }
  if (gPreferencesWritable && GetBoolSetting(kSettingAutomaticUpdate)) StartApplicationTimer(kUpdateCheckTimer);
  TTargetApplication::BeginProgram();
  if (gAppLayerHooks.makeLibraryCache != nullptr) gAppLayerHooks.makeLibraryCache();
  fProgramRunning = true;
  WriteTickDeltaLog("TMyProg.BeginProgram END");
}

void TMyProg::InitVersionInfo() {
  bool listError = false;
  LoadProgramLibraryLists(listError);
  if (listError) WriteDebugLog("TMyProg.InitVersionInfo: a library list could not be read");
  LoadCoreStringLists();
  {
    // The files of the preferences folder start-up opened (the program's
    // default folder when none was).
    TFile* prefs = nullptr;
    int16_t err = 0;
    if (!gPreferencesFolderPath.empty() && !GetFileFromFullPathMacOK(gPreferencesFolderPath, err, prefs)) {
      DisposeTFile(prefs);
      prefs = nullptr;
    }
    LoadRecentModules(prefs);
    LoadSearchRanges(prefs);
    bool settingsError = false;
    LoadProgramSettingsLists(prefs, settingsError);
    if (settingsError) WriteDebugLog("TMyProg.InitVersionInfo: a preference list could not be read");
    DisposeTFile(prefs);
  }
  {
    // The syntax settings file is the seventh start-up file.
    TNewSettingsFile* syntax = gStartupSettingsFiles[6];
    if (syntax != nullptr) ProgramSettingsLists().syntaxDatabases = ReadSyntaxDatabaseNames(*syntax);
  }
  MakeStartupPopupMenus();
  // The lists of the higher layers (menus' reference lists, stacks, papers,
  // library lists, user notes...) come from their own units.
  if (gAppLayerHooks.loadHigherLists != nullptr) gAppLayerHooks.loadHigherLists();
  CheckFileInstall();
  fModuleListsReady = true;
}
