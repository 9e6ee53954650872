// Services the lower layers ask of the program's settings and windows: the
// Unicode script fonts, night mode for notes, the language of a named module,
// the workspace save dialog and context-menu choices that wait for the turn.

#include <mutex>
#include <string>
#include <vector>

#include "app/core/app_core.h"
#include "app/core/proto_prog.h"
#include "app/sessions/session_reopen.h"
#include "app/wiring/lower_layer_services.h"
#include "documents/entry/entry_menus.h"
#include "documents/export/rtf_writer.h"
#include "documents/views/text_view_controller.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "framework/target/file_dialogs.h"
#include "framework/target/interface_language.h"
#include "framework/target/target_window.h"
#include "framework/target/toolbar.h"
#include "modules/notes/note_text.h"
#include "modules/text/references/reference_texts.h"
#include "modules/usertools/scripture_markup.h"
#include "modules/wordmaps/module_tag_tables.h"
#include "modules/wordmaps/word_map_list.h"
#include "platform/files/file.h"
#include "platform/text/search_operators.h"
#include "settings/appearance/appearance_settings_file.h"
#include "settings/files/general_settings.h"
#include "settings/records/display_rec.h"
#include "text/layout/text_object.h"
#include "text/user/key_typing.h"

namespace {

// The appearance file is read once; text drawing asks for the fonts often.
std::mutex gFontsLock;
bool gFontsRead = false;
std::string gScriptFonts[5];

void ReadScriptFonts() {
  if (gFontsRead) return;
  TAppearanceSettingsFile appearance;
  appearance.GetUnicodeScriptFonts(gScriptFonts[0], gScriptFonts[1], gScriptFonts[2], gScriptFonts[3],
                                   gScriptFonts[4]);
  gFontsRead = true;
}

bool UnicodeFonts(std::string fonts[5]) {
  std::lock_guard<std::mutex> lock(gFontsLock);
  ReadScriptFonts();
  for (int i = 0; i < 5; ++i) {
    if (gScriptFonts[i].empty()) return false;
    fonts[i] = gScriptFonts[i];
  }
  return true;
}

void ExportScriptFonts(TExportScriptFonts& fonts) {
  TAppearanceSettingsFile appearance;
  bool missing = false;
  fonts.useForExport = appearance.HasKey(kUseUnicodeFontsForExportKey) &&
                       appearance.GetBoolean(kUseUnicodeFontsForExportKey, missing) && !missing;
  appearance.GetExportScriptFonts(fonts.greek, fonts.hebrew, fonts.syriac, fonts.arabic, fonts.uncial);
}

bool NotesNightMode() { return GetBoolSetting(kSettingIsNightMode); }

// A word of a search entry that names an installed text (exact name).
bool IsInstalledTextModule(const std::string& name) {
  const TSortedStringArray* names = GetModuleNameList(kTextModuleKind);
  int32_t index = 0;
  return names != nullptr && names->FindIndex(UStrToMacRoman(AnsiToUStr(name)), index);
}

// Both of the open dialogs' default folders are the user-files folder.
std::u16string DefaultOpenFolder(int which) {
  return AnsiToUStr(which == 1 ? gDataFolders.fUserFiles : gDataFolders.fUserFilesCopy);
}

bool WindowSearchFieldHasFocus(TWindow* window) {
  TToolbarObj* toolbar = WorkspaceToolbar(window);
  return toolbar != nullptr && toolbar->Peer() != nullptr && toolbar->Peer()->SearchFieldHasFocus();
}

// Installed texts first, then tools.
bool InstalledModuleLanguage(const std::string& moduleName, int16_t& language) {
  const std::string name = UStrToMacRoman(AnsiToUStr(moduleName));
  for (int32_t kind : {kTextModuleKind, kToolModuleKind}) {
    const TSortedStringArray* names = GetModuleNameList(kind);
    const TVInfoArray* infos = GetVersionInfoList(kind);
    int32_t index = 0;
    if (names == nullptr || infos == nullptr || !names->FindIndex(name, index)) continue;
    if (const TVersionTypeRec* info = infos->GetInfo(index)) {
      language = info->fVLang;
      return true;
    }
  }
  return false;
}

TFile* AskForWorkspaceFile(TTargetWindow* window, const std::u16string& proposedName, int16_t titleList,
                           int16_t titleIndex) {
  bool newFile = false;
  TFile* file = nullptr;
  if (!AskForSaveFile(window != nullptr, window, "", UStrToMacRoman(proposedName), kWorkspaceFileType, titleList,
                      titleIndex, newFile, file))
    return nullptr;
  return file;
}

// A context-menu choice becomes the program's pending command; the turn or
// the code that posted it runs it.
void PendingCommand(const TPendingCommand& command) {
  TProtoProg* app = TheProtoProg();
  if (app == nullptr || !command.set) return;
  app->PostCommandEvent(command.menu, command.item, 0, command.bytes, command.text);
}

}  // namespace

namespace {

// A Boolean preference by its stored key; false for a key the program lacks.
bool BooleanSettingByKey(const std::u16string& key) {
  const SettingRec* setting = FindSettingRec(UStrToAnsi(key));
  return setting != nullptr && GetBoolSetting(*setting);
}

// An installed word map is loaded again at the next start.
void StoreWordMapList(const std::vector<std::string>& names) {
  if (gDefaultRec == nullptr) return;
  gDefaultRec->fWordMapFiles->Clear();
  for (const std::string& name : names) gDefaultRec->fWordMapFiles->Add(name);
  SaveGeneralSettings(true);
}

}  // namespace

void InstallProgramSettingsServices() {
  {
    std::lock_guard<std::mutex> lock(gFontsLock);
    gFontsRead = false;
  }
  gTextUnicodeFonts = &UnicodeFonts;
  gExportScriptFontsHook = &ExportScriptFonts;
  gNotesNightModeHook = &NotesNightMode;
  gModuleLanguageHook = &InstalledModuleLanguage;
  gTargetWindowHooks.askForWorkspaceFile = &AskForWorkspaceFile;
  gPendingCommandHook = &PendingCommand;
  gIsInstalledTextModuleHook = &IsInstalledTextModule;
  gDefaultOpenFolderHook = &DefaultOpenFolder;
  gWindowEntryFocusHook = &WindowSearchFieldHasFocus;
  gReopeningSessionHook = &IsReopeningSession;
  gUserActivityHook = &CountUsageMinute;
  SetTagTableSettingHook(&BooleanSettingByKey);
  SetWordMapListSavedHook(&StoreWordMapList);
  SetLegacyBrowserMarkup(GetBoolSetting(kSettingWebEUseLegacyBrowser));
  // The interface language's book names, read once the string lists are in.
  ReloadStandardBookLists();
}

void RemoveProgramSettingsServices() {
  gTextUnicodeFonts = nullptr;
  gExportScriptFontsHook = nullptr;
  gNotesNightModeHook = nullptr;
  gModuleLanguageHook = nullptr;
  gTargetWindowHooks.askForWorkspaceFile = nullptr;
  gPendingCommandHook = nullptr;
  gIsInstalledTextModuleHook = nullptr;
  gDefaultOpenFolderHook = nullptr;
  gWindowEntryFocusHook = nullptr;
  gReopeningSessionHook = nullptr;
  gUserActivityHook = nullptr;
  SetTagTableSettingHook(nullptr);
  SetWordMapListSavedHook(nullptr);
  SetLegacyBrowserMarkup(false);
}
