#include "app/startup/safe_mode_dialog.h"

#include <filesystem>
#include <string>

#include "app/core/app_core.h"
#include "app/my_prog.h"
#include "app/startup/startup_steps.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/target/registry_values.h"
#include "platform/files/file_ops.h"
#include "platform/text/string_lists.h"

namespace fs = std::filesystem;

TSafeModeDialogMaker gSafeModeDialogMaker = nullptr;

namespace {

constexpr int16_t kFileNames = 10451;

std::string Entry(int16_t list, int16_t index) {
  std::string text;
  bool found = false;
  GetListStringUTF8(list, index, found, text);
  return found ? text : std::string();
}

fs::path PrefsFolder() {
  return gPreferencesFolderPath.empty() ? fs::path(GetUserPreferencesFolderPath()) : fs::path(gPreferencesFolderPath);
}

// The name a file is kept under for this session only ("%@" stands for the name).
std::string SetAsideName(const std::string& name) {
  std::string pattern = Entry(10400, 31);
  if (pattern.find("%@") == std::string::npos) pattern = "%@ (set aside)";
  return pattern.replace(pattern.find("%@"), 2, name);
}

// Moves a settings file into the backup folder beside it; a name already taken
// there gets a number, and the moved file ends in ".qvn1".
void MoveToBackupFolder(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  const std::string backupName = Entry(kFileNames, 45).empty() ? "Settings Backups" : Entry(kFileNames, 45);
  const fs::path folder = file.parent_path() / backupName;
  fs::create_directories(folder, ec);
  std::string name = file.filename().string();
  if (name.size() < 5 || name.compare(name.size() - 5, 5, ".qvn1") != 0) name += ".qvn1";
  fs::path target = folder / name;
  for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) {
    target = folder / (file.stem().string() + " " + std::to_string(n) + ".qvn1");
  }
  fs::rename(file, target, ec);
}

void MoveSettingsEntry(int16_t entry) {
  const std::string name = Entry(kFileNames, entry);
  if (name.empty()) return;
  MoveToBackupFolder(PrefsFolder() / (name + ".apref"));
  MoveToBackupFolder(PrefsFolder() / name);
}

void RemoveFile(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
}

// The support folder as the safe-mode dialog finds it: entry 1 in the data folder.
fs::path SupportFolder() {
  const std::string data = gDataFolderPath.empty() ? GetQuorvandelAppSupportFolderPath() : gDataFolderPath;
  return fs::path(data) / Entry(kFileNames, 1);
}

// The ".qvn1" copy and the plain-named copy of a settings file an older
// version left beside today's file.
void RemoveLegacyCopies(const fs::path& folder, const std::string& name) {
  if (name.empty()) return;
  RemoveFile(folder / (name + ".qvn1"));
  if (name.size() < 6 || name.compare(name.size() - 6, 6, ".apref") != 0) RemoveFile(folder / name);
}

// A plain-named legacy binary file takes today's ".qvn1" name. keepNewer:
// when both are there the plain one is kept and the ".qvn1" copy goes to the
// backup folder; otherwise a plain copy of the same content is deleted.
void RenameLegacyBinary(const fs::path& folder, const std::string& name, bool keepPlain) {
  if (name.empty()) return;
  std::error_code ec;
  const fs::path plain = folder / name;
  const fs::path current = folder / (name + ".qvn1");
  if (!fs::is_regular_file(plain, ec)) return;
  if (fs::exists(current, ec)) {
    if (keepPlain) {
      MoveToBackupFolder(current);
    } else {
      if (FilesHaveSameContents(plain.string(), current.string())) RemoveFile(plain);
      return;
    }
  }
  if (!fs::exists(current, ec)) fs::rename(plain, current, ec);
}

void CleanUpLegacySettingsFiles() {
  const fs::path prefs = PrefsFolder();
  const fs::path support = SupportFolder();
  std::error_code ec;
  auto exists = [&](const fs::path& folder, int16_t entry) {
    const std::string name = Entry(kFileNames, entry);
    return !name.empty() && fs::exists(folder / (name + ".apref"), ec);
  };
  for (int16_t entry : {54, 38, 2, 33, 14}) {
    if (exists(prefs, entry)) RemoveLegacyCopies(prefs, Entry(kFileNames, entry));
  }
  if (exists(prefs, 30)) {
    RemoveLegacyCopies(prefs, Entry(kFileNames, 13));
    RemoveLegacyCopies(prefs, Entry(10400, 21));
  }
  const int16_t pairs[][2] = {{57, 3}, {59, 4}, {61, 17}, {63, 5}, {65, 31}, {66, 16}};
  for (const fs::path& folder : {prefs, support}) {
    for (const auto& pair : pairs) {
      if (exists(folder, pair[0])) RemoveLegacyCopies(folder, Entry(kFileNames, pair[1]));
    }
  }
  for (int16_t entry : {10, 11, 12}) RemoveLegacyCopies(prefs, Entry(kFileNames, entry));
  for (const fs::path& folder : {prefs, support}) {
    for (int16_t entry : {6, 9}) RenameLegacyBinary(folder, Entry(kFileNames, entry), false);
    for (int16_t entry : {7, 8}) RenameLegacyBinary(folder, Entry(kFileNames, entry), true);
  }
  for (int16_t entry : {15, 35, 30}) RenameLegacyBinary(prefs, Entry(kFileNames, entry), false);
  for (int16_t entry : {27, 30}) RenameLegacyBinary(prefs, Entry(10400, entry), false);
}

}  // namespace

TObj* OpenSafeModeDialog() { return gSafeModeDialogMaker != nullptr ? gSafeModeDialogMaker() : nullptr; }

void ApplySafeModeChoices(const std::set<int16_t>& ticked) {
  auto on = [&](int16_t item) { return ticked.count(item) != 0; };
  gSafeModeOptions.emptyHighlightsFolder = on(5);
  gSafeModeOptions.withoutNotesLibrary = on(6);
  gSafeModeOptions.regularSyncOff = on(14);
  gSafeModeOptions.updateCheckOff = on(15);
  if (on(16)) TurnOnOptionalDebugInfo();
  std::error_code ec;
  const fs::path prefs = PrefsFolder();
  if (on(6)) {
    const std::string library = Entry(kFileNames, 66);
    if (!library.empty() && fs::exists(prefs / (library + ".apref"), ec)) {
      fs::rename(prefs / (library + ".apref"), prefs / (SetAsideName(library) + ".apref"), ec);
    }
  }
  if (on(4)) {
    ClearCrashCheck();
    ClearLastSessionOpening();
    RemoveFile(StartupSessionPath());
  }
  if (on(9)) {
    MoveSettingsEntry(2);
    const std::string backup = SafeModeRemoveSettings();
    if (!backup.empty()) WriteDebugLog("Safe mode: the settings were saved to " + backup);
  }
  if (on(10)) {
    MoveSettingsEntry(58);
    MoveSettingsEntry(57);
  }
  if (on(11)) {
    MoveSettingsEntry(60);
    MoveSettingsEntry(59);
  }
  if (on(19)) {
    const std::string info = Entry(10400, 27);
    if (!info.empty()) RemoveFile(prefs / info);
    if (gAppLayerHooks.forgetVersionInfo != nullptr) gAppLayerHooks.forgetVersionInfo();
  }
  if (on(20)) {
    const std::string file = Entry(10400, 30);
    if (!file.empty()) RemoveFile(prefs / file);
  }
  if (on(21)) {
    for (const char* name : {"QuorvandelDownloads", "QuorvandelOldFiles", "QuorvandelFiles", "qvn_cache", "EBWebView"}) {
      fs::remove_all(fs::path(GetTempDir(false)) / name, ec);
    }
  }
  if (on(22)) CleanUpLegacySettingsFiles();
  if (on(26)) {
    if (const SettingRec* rec = FindSettingRec("hasmapsinstalled")) SetBoolSetting(*rec, false, true);
    if (const SettingRec* rec = FindSettingRec("maptooldefaultname")) SetStrSetting(*rec, "", true);
  }
  if (on(27)) {
    if (const SettingRec* rec = FindSettingRec("hastimesinstalled")) SetBoolSetting(*rec, false, true);
    if (const SettingRec* rec = FindSettingRec("timereportfontsize")) SetIntSetting(*rec, 4, true);
  }
  if (on(26) || on(27)) SaveAllSettingsCaches();
}

void PutBackSetAsideFiles() {
  std::error_code ec;
  const fs::path prefs = PrefsFolder();
  const std::string library = Entry(kFileNames, 66);
  if (library.empty()) return;
  const fs::path aside = prefs / (SetAsideName(library) + ".apref");
  const fs::path own = prefs / (library + ".apref");
  if (!fs::exists(aside, ec)) return;
  // The session's own (empty) library file gives way to the user's.
  fs::remove(own, ec);
  if (!fs::exists(own, ec)) fs::rename(aside, own, ec);
}

void ContinueAfterSafeMode() {
  gSafeModeDialog = nullptr;
  auto* prog = dynamic_cast<TMyProg*>(TheProtoProg());
  if (prog == nullptr) return;
  prog->fDefaultStartupPending = true;
  if (prog->OpenSettingFilesOK()) prog->ContinueInitialization();
}
