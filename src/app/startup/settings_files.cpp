// The folders and settings files start-up opens, and the one-time upgrade of
// settings written by older versions.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/menu_command.h"
#include "app/core/app_core.h"
#include "app/my_prog.h"
#include "app/startup/startup_steps.h"
#include "foundation/string_arrays.h"
#include "foundation/action_queue.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/lookup_tables.h"
#include "foundation/program_entry.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/services/alert_routing.h"
#include "framework/target/interface_language.h"
#include "modules/entry/user_notes_entry.h"
#include "modules/tools/module_files.h"
#include "modules/wordmaps/word_map_list.h"
#include "platform/files/file.h"
#include "platform/files/file_ops.h"
#include "platform/files/file_make.h"
#include "platform/services/alert_utils.h"
#include "platform/services/alerts.h"
#include "platform/data/dictionary.h"
#include "settings/files/binary_settings_file.h"
#include "settings/files/general_settings.h"
#include "settings/files/log_file.h"
#include "settings/files/settings_folders.h"
#include "settings/lists/old_settings_files.h"
#include "settings/lists/search_ranges.h"
#include "settings/records/folder_rec.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/display_rec.h"
#include "settings/records/highlight_settings_file.h"
#include "settings/records/library_lists.h"
#include "settings/records/syntax_module_headers.h"
#include "platform/text/string_lists.h"
#include "settings/texts/notes_settings.h"
#include "settings/texts/parallel_settings.h"
#include "settings/texts/syntax_settings_file.h"
#include "settings/texts/text_settings.h"
#include "settings/texts/tool_settings.h"

TProgramServices gProgramServices;
TNewSettingsFile* gStartupSettingsFiles[kStartupSettingsFileCount] = {};
TGeneralSettingsFile* gSupportGeneralSettings = nullptr;
TGeneralSettingsFile* gGeneralSettings = nullptr;
TLogFile* gSupportLog = nullptr;

namespace fs = std::filesystem;

namespace {

constexpr int16_t kStartupAlerts = 400;
constexpr int16_t kSettingsAlerts = 7500;
constexpr int16_t kLogFileEntry = 28;

TFile* FolderAtMacPath(const std::string& path) {
  TFile* folder = nullptr;
  int16_t err = 0;
  if (!GetFileFromFullPathMacOK(path, err, folder)) {
    DisposeTFile(folder);
    return nullptr;
  }
  return folder;
}

void Alert(int16_t list, int16_t index, int16_t detail) {
  ShowListAlertCore(0, list, index, detail, u"", u"");
}

std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

std::string ListTextUTF8(int16_t list, int16_t index) {
  std::string text;
  bool found = false;
  GetListStringUTF8(list, index, found, text);
  return found ? text : std::string();
}

template <class Old>
TOldSettingsFileMaker OldMaker() {
  return [](const std::string& path, bool& error) -> std::unique_ptr<TSettingsFile> {
    return std::make_unique<Old>(path, error);
  };
}

// The library folders the modules are found in; the highlights folder is set
// aside for this session when safe mode asked for an empty one.
bool SetUpLibraryFolders() {
  std::error_code ec;
  for (const std::string& folder : {GetTextModulesFolderPath(), GetToolModulesFolderPath()}) {
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return false;
  }
  return true;
}

const SettingRec* Rec(const char* key) {
  const SettingRec* rec = FindSettingRec(key);
  if (rec == nullptr) WriteDebugLog(std::string("UpgradeSettings: no setting named ") + key);
  return rec;
}

void SetBool(const char* key, bool value, bool noSave = true) {
  if (const SettingRec* rec = Rec(key)) SetBoolSetting(*rec, value, noSave);
}

void SetInt(const char* key, int64_t value) {
  if (const SettingRec* rec = Rec(key)) SetIntSetting(*rec, value, true);
}

// Moves or, across devices, copies and then removes the source.
void MoveFile(const fs::path& from, const fs::path& to, std::error_code& err) {
  fs::rename(from, to, err);
  if (err != std::errc::cross_device_link) return;
  err.clear();
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, err);
  if (!err) fs::remove(from, err);
}

constexpr int16_t kLegacyNamesList = 10450;

// Edits every entry (each module's and the default) of a display kind of the
// file; answers whether any changed. The file is not saved here.
bool EditDisplayEntries(TNewSettingsFile* file, const std::u16string& kindKey,
                        const std::function<bool(TDictionary* entry)>& edit) {
  if (file == nullptr) return false;
  bool error = false;
  TDictionaryPtr kind = file->GetObj(kindKey, 0, error);
  if (error || !kind) return false;
  bool changed = false;
  for (auto& entry : kind->fMap) {
    TDictionary* sub = nullptr;
    if (GetDictionarySubDictionaryOK(kind.get(), entry.first, sub) && sub != nullptr && edit(sub)) changed = true;
  }
  if (changed) file->SetObj(kindKey, 0, false, std::move(kind));
  return changed;
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) || (ec && fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec));
}

}  // namespace

namespace {

bool EndsWith(const std::u16string& text, const std::u16string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A file of an older version listed without its extension: it exists under
// the listed path (inside the base folder, not inside a bundle) and nothing
// holds the extended name yet.
bool LegacyFileNeedsExtension(const std::string& baseFolder, const std::u16string& path, const std::string& extension,
                              fs::path& from, fs::path& to) {
  if (EndsWith(path, AnsiToUStr(extension))) return false;
  // Stored paths may use the older "\\" separator.
  const std::u16string native = StoredToNativePath(path);
  if (!IsContainedRelativePath(native)) return false;
  from = fs::path(baseFolder) / UStrToAnsi(native);
  std::error_code ec;
  if (!fs::is_regular_file(from, ec) || from.parent_path().has_extension()) return false;
  to = fs::path(from).concat(extension);
  return !fs::exists(to, ec);
}

}  // namespace

int32_t RenameLegacyLibraryFiles(TLibrarySettingsFile& file, const std::string& extension,
                                 const std::string& baseFolder, const std::function<bool()>& ask) {
  bool countError = false;
  const int32_t count = file.GetLongInt(kSettingsNumDataTypesKey, 0, countError);
  if (countError || count <= 0) return 0;
  int32_t renamed = 0;
  bool asked = false;
  for (int32_t i = 1; i <= count; ++i) {
    bool error = false;
    std::u16string path;
    GetLibraryEntryPath(file, i, error, path);
    fs::path from, to;
    if (error || !LegacyFileNeedsExtension(baseFolder, path, extension, from, to)) continue;
    if (!asked) {
      asked = true;
      if (ask && !ask()) return 0;
    }
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) continue;
    SetLibraryEntryPath(file, path + AnsiToUStr(extension), i, error, false);
    ++renamed;
  }
  return renamed;
}

int32_t RenameLegacyWorkspaceFiles(TWorkspaceFavsFile& file, const std::string& dataFolder) {
  TUStrArray* names = nullptr;
  TUStrArray* paths = nullptr;
  TFolderArray* folders = nullptr;
  file.LoadFavorites(names, paths, folders);
  std::unique_ptr<TUStrArray> ownedNames(names), ownedPaths(paths);
  std::unique_ptr<TFolderArray> ownedFolders(folders);
  int32_t renamed = 0;
  for (int32_t i = 1; paths != nullptr && i <= paths->Count(); ++i) {
    const std::u16string path = paths->Get(i);
    fs::path from, to;
    if (!LegacyFileNeedsExtension(dataFolder, path, ".quorva", from, to)) continue;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) continue;
    paths->Put(path + u".quorva", i);
    ++renamed;
  }
  if (renamed > 0 && names != nullptr && folders != nullptr) file.SaveFavorites(*names, *paths, *folders);
  if (folders != nullptr) folders->FreeAll();
  return renamed;
}

bool SupportFilesRelocated(const std::string& supportFolder, const std::string& expectedName) {
  fs::path folder(supportFolder);
  if (!folder.has_filename()) folder = folder.parent_path();
  const std::string name = folder.filename().string();
  if (name.empty() || expectedName.empty()) return false;
  return !EqualStrLoose(AnsiToMacRoman(name), AnsiToMacRoman(expectedName));
}

int32_t CopyPartnerPictures(const std::string& resourcesFolder, const std::string& targetFolder,
                            const std::vector<std::string>& names) {
  int32_t copied = 0;
  std::error_code ec;
  for (const std::string& name : names) {
    // Only plain names: the list must not reach outside either folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") continue;
    std::vector<std::string> files{name};
    const size_t dot = name.rfind('.');
    if (name.size() >= 3 && name.compare(name.size() - 3, 3, "png") == 0 && dot != std::string::npos) {
      for (const char* scale : {"@2x", "@3x"}) files.push_back(name.substr(0, dot) + scale + name.substr(dot));
    }
    for (const std::string& file : files) {
      const fs::path from = fs::path(resourcesFolder) / file;
      const fs::path to = fs::path(targetFolder) / file;
      if (!fs::is_regular_file(from, ec)) continue;
      if (FilesHaveSameContents(from.string(), to.string())) continue;
      fs::create_directories(targetFolder, ec);
      if (CopyFileByTempOK(from.string(), to.string(), 0644)) ++copied;
    }
  }
  return copied;
}

int32_t RelocateUserLibraryFiles(TLibrarySettingsFile& file, const std::string& dataFolder,
                                 const std::string& parentFolder, const std::u16string& subfolder, TLogFile* log) {
  bool countError = false;
  const int32_t count = file.GetLongInt(kSettingsNumDataTypesKey, 0, countError);
  if (countError || count <= 0 || subfolder.empty()) return 0;
  const fs::path target = fs::path(parentFolder) / UStrToAnsi(subfolder);
  std::error_code ec;
  const fs::path targetCanonical = fs::weakly_canonical(target, ec);
  auto logLine = [&](const std::u16string& line) {
    bool logError = false;
    if (log != nullptr) log->AppendLine(line, false, logError);
  };
  int32_t moved = 0;
  for (int32_t i = 1; i <= count; ++i) {
    bool error = false;
    std::u16string path;
    GetLibraryEntryPath(file, i, error, path);
    if (error || !IsContainedRelativePath(path)) continue;
    const fs::path from = fs::path(dataFolder) / UStrToAnsi(path);
    if (!fs::is_regular_file(from, ec)) {
      logLine(u"Missing: " + path);
      continue;
    }
    if (fs::weakly_canonical(from, ec).parent_path() == targetCanonical) continue;
    fs::create_directories(target, ec);
    const fs::path to = target / from.filename();
    // A file of that name already there is the user's: it stays.
    if (!fs::exists(to, ec)) {
      if (!CopyFileByTempOK(from.string(), to.string(), 0644)) {
        logLine(u"Not copied: " + path);
        continue;
      }
      logLine(u"Copied: " + path + u" -> " + AnsiToUStr(to.string()));
    }
    SetLibraryEntryPath(file, subfolder + u"/" + AnsiToUStr(from.filename().string()), i, error, false);
    if (!error) ++moved;
  }
  if (moved > 0) file.Save();
  return moved;
}

void MigrateSettingsFiles(const TFile* support, const TFile* prefs, bool prefsExisted) {
  if (support == nullptr || prefs == nullptr || SameFolder(FolderPathOf(support), FolderPathOf(prefs))) return;
  std::string logName;
  GetListStringMac(kSettingsFileNamesList, kLogFileEntry, logName);
  bool logError = false;
  std::unique_ptr<TLogFile> log;
  if (!logName.empty()) log = std::make_unique<TLogFile>(prefs, logError, logName);
  bool error = false;
  // Files of an older layout are copied beside today's, never over them.
  if (prefsExisted) {
    CopySettingsFilesOK(log.get(), 3, 5, error, false, prefs, support);
    CopySettingsFilesOK(log.get(), 6, 9, error, false, prefs, support);
  } else {
    CopySettingsFilesOK(log.get(), 2, 17, error, false, prefs, support);
    // The user's own tools and notes move beside the new settings.
    const std::u16string settings = ListText(kSettingsFileNamesList, 20);
    const std::string parent = FolderPathOf(support);
    if (!settings.empty() && !gDataFolderPath.empty()) {
      bool failed = false;
      TToolLibrarySettingsFile tools(61, failed, prefs, 17, OldMaker<TOldToolSettingsFile>());
      if (!failed) {
        RelocateUserLibraryFiles(tools, gDataFolderPath, parent,
                                 settings + u"/" + ListText(kSettingsFileNamesList, 22), log.get());
      }
      failed = false;
      TUserNoteLibrarySettingsFile notes(66, prefs, failed, 16);
      if (!failed) {
        RelocateUserLibraryFiles(notes, gDataFolderPath, parent,
                                 settings + u"/" + ListText(kSettingsFileNamesList, 21), log.get());
      }
    }
  }
  if (error) WriteDebugLog("Some settings files of an older layout could not be copied");
}

bool MoveLegacySettingsFile(const std::string& dataFolder, const std::string& prefsFolder,
                            const std::string& oldName, const std::string& newName, TLogFile* log,
                            std::error_code& err) {
  err.clear();
  if (oldName.empty() || newName.empty()) return false;
  const fs::path legacy = fs::path(dataFolder) / oldName;
  const fs::path target = fs::path(prefsFolder) / newName;
  std::error_code ec;
  if (fs::equivalent(legacy, target, ec)) return false;
  if (!fs::is_regular_file(legacy, ec)) {
    if (ec && ec != std::errc::no_such_file_or_directory) err = ec;
    return false;
  }
  const fs::path kept = fs::path(target).concat(".old");
  const bool hadTarget = fs::exists(target, ec);
  if (hadTarget) {
    fs::remove(kept, ec);
    fs::rename(target, kept, err);
    if (err) return false;
  }
  MoveFile(legacy, target, err);
  if (err) {
    // The settings the user had stay in place.
    std::error_code back;
    if (hadTarget) fs::rename(kept, target, back);
    return false;
  }
  if (log != nullptr) {
    bool logError = false;
    log->AppendLineMac("Moved " + legacy.string() + " to " + target.string(), false, logError);
  }
  return true;
}

void MoveLegacySettingsFiles(const std::string& dataFolder, const std::string& prefsFolder, TLogFile* log) {
  for (int16_t entry = 6; entry <= 9; ++entry) {
    std::string oldName;
    GetListStringMac(kLegacyNamesList, entry, oldName);
    std::error_code err;
    MoveLegacySettingsFile(dataFolder, prefsFolder, oldName, BinarySettingsFileName(entry), log, err);
    if (err) {
      ShowFileErrorAlert(FileErrorCodeFromErrno(err.value()), AnsiToUStr(oldName));
      break;
    }
  }
  if (log != nullptr) log->Close();
}

TNewSettingsFile* TextSettings() { return gStartupSettingsFiles[0]; }
TNewSettingsFile* TextLibrarySettings() { return gStartupSettingsFiles[1]; }
TNewSettingsFile* ToolSettings() { return gStartupSettingsFiles[2]; }
TNewSettingsFile* ToolLibrarySettings() { return gStartupSettingsFiles[3]; }
TNewSettingsFile* ParallelLibrarySettings() { return gStartupSettingsFiles[5]; }

bool TMyProg::OpenSettingFilesOK() {
  WriteTickDeltaLog("TMyProg.OpenSettingFilesOK BEGIN");
  bool error = false;
  std::error_code ec;

  gDataFolderPath = WithSlash(GetQuorvandelAppSupportFolderPath());
  if (!gDataFolderPath.empty()) fs::create_directories(gDataFolderPath, ec);
  WriteDebugLog("quorvaAppSupportFolder is: " + gDataFolderPath);
  if (gDataFolderPath.empty() || !fs::is_directory(gDataFolderPath, ec)) {
    if (ec == std::errc::permission_denied) Alert(kSettingsAlerts, 156, 157);
    Alert(kStartupAlerts, 136, 137);
    RequestStartUpAbort();
    error = true;
  }

  TFile* support = nullptr;
  if (!error) {
    bool created = false;
    bool writable = false;
    GetGeneralPrefsFolder(support, created, writable, error);
    if (error || support == nullptr || !writable) {
      Alert(kSettingsAlerts, 156, 157);
      error = true;
    } else {
      gSupportFolderPath = FolderPathOf(support);
      bool treeError = false;
      CreateSupportFolderTree(GetPrefsRootFolder(), true, treeError);
      if (treeError) WriteDebugLog("The settings folders could not all be made");
      std::string logName;
      GetListStringMac(kSettingsFileNamesList, kLogFileEntry, logName);
      bool logError = false;
      if (!logName.empty()) gSupportLog = new TLogFile(support, logError, logName);
    }
  }

  if (!error) {
    bool generalError = false;
    gSupportGeneralSettings = new TGeneralSettingsFile(support, generalError);
    if (generalError) {
      Alert(kSettingsAlerts, 189, 190);
      error = true;
    }
  }

  if (!error) {
    gPreferencesWritable = gPrefsWritable = access(gSupportFolderPath.c_str(), W_OK) == 0;
    gPreferencesFolderPath = WithSlash(GetUserPreferencesFolderPath());
    // A folder made just now is empty.
    const bool prefsExisted = !fs::is_empty(gPreferencesFolderPath, ec) && !ec;
    WriteDebugLog("gUserPreferencesFolder is: " + gPreferencesFolderPath);
    fFirstRun = gSupportGeneralSettings->IsNewFile();
    TFile* prefs = FolderAtMacPath(gPreferencesFolderPath);
    if (prefs != nullptr) MigrateSettingsFiles(support, prefs, prefsExisted);
    bool prefsError = prefs == nullptr;
    if (!prefsError) gGeneralSettings = new TGeneralSettingsFile(prefs, prefsError);
    if (!prefsError) {
      // The user-files folder (asked for when the settings name none and the
      // documents folder has none) with its notes, tools and paper folders.
      bool foldersError = false;
      SetUpSupportFolders(false, false, foldersError);
      if (foldersError) WriteDebugLog("The user-files folder could not be set up");
    }
    if (!prefsError) fLibraryFoldersReady = SetUpLibraryFolders();
    DisposeTFile(prefs);
    // Saves cut off by a crash or a kill left their temporary files behind.
    for (const std::string& folder : {gPreferencesFolderPath, gSupportFolderPath,
                                      fs::path(SettingsFilePath(slMiscellaneous)).parent_path().string(),
                                      UserNotesFolderPath()})
      if (!folder.empty()) RemoveStaleTempFiles(folder);
  }
  DisposeTFile(support);

  if (!error && !gWhiteLabelEditionName.empty()) {
    // A partner edition shows the partner's pictures from the support files.
    std::vector<std::string> names;
    for (int16_t entry : {1, 2}) names.push_back(UStrToAnsi(ListText(kPartnerPicturesList, entry)));
    const std::u16string folder = ListText(kSettingsFileNamesList, kPartnerPicturesFolderEntry);
    if (!folder.empty()) {
      CopyPartnerPictures(GetResourcesFolderPath(), WithSlash(GetSupportFilesLocation()) + UStrToAnsi(folder), names);
    }
  }
  if (!gAppFinished) gAppFinished = error;
  WriteTickDeltaLog(std::string("TMyProg.OpenSettingFilesOK END: hasError=") + (error ? "TRUE" : "FALSE"));
  return !error;
}

void TMyProg::FinishSettingFilesInit() {
  WriteTickDeltaLog("TMyProg.FinishSettingFilesInit BEGIN");
  bool error = gGeneralSettings == nullptr;
  if (!gDataFolderPath.empty() && !gPreferencesFolderPath.empty()) {
    MoveLegacySettingsFiles(gDataFolderPath, gPreferencesFolderPath, gSupportLog);
  }

  if (!error) {
    if (!fFirstRun && gGeneralSettings->IsNewFile()) fFirstRun = true;
    if (std::unique_ptr<TDefaultRec> rec = ReadGeneralSettings(*gGeneralSettings)) {
      delete gDefaultRec;
      gDefaultRec = rec.release();
    }
    SetProgramGeneralSettings(gGeneralSettings, gDefaultRec);
    // The word maps to load are the ones installed in earlier runs.
    std::vector<std::string> wordMaps;
    for (int32_t n = 1; gDefaultRec != nullptr && n <= gDefaultRec->fWordMapFiles->Count(); ++n)
      wordMaps.push_back(gDefaultRec->fWordMapFiles->Get(n));
    SetWordMapFileList(wordMaps);
    if (fFirstRun) fRelocated = SupportFilesRelocated(gSupportFolderPath, ListTextUTF8(10400, 12));
    if (!fFirstRun && !GetBoolSetting(kSettingExportUnicode)) SetBoolSetting(kSettingExportUnicode, true);
  }

  if (gSafeModeOptions.regularSyncOff && GetIntSetting(kSettingSyncRegularity) == 2) {
    SetIntSetting(kSettingSyncRegularity, 1);
  }
  if (gSafeModeOptions.updateCheckOff && GetBoolSetting(kSettingAutomaticUpdate)) {
    SetBoolSetting(kSettingAutomaticUpdate, false);
  }

  const int32_t version = ProgramVersionNumber();
  const int64_t highest = GetIntSetting(kSettingHighestProgramVersion);
  if (highest < version) {
    gPreviousHighestVersion = static_cast<int32_t>(highest);
    SetIntSetting(kSettingHighestProgramVersion, version);
  }

  if (!error) {
    TFile* prefs = FolderAtMacPath(gPreferencesFolderPath);
    error = prefs == nullptr;
    bool failed = false;
    int made = 0;
    auto add = [&](TNewSettingsFile* file) {
      gStartupSettingsFiles[made++] = file;
      if (failed) error = true;
      return !error;
    };
    // Each one is made only while the ones before it opened.
    (void)(!error && add(new TTextSettingsFile(58, prefs, failed, 3)) &&
           add(new TTextLibrarySettingsFile(57, failed, prefs, 3, OldMaker<TOldTextSettingsFile>())) &&
           add(new TToolSettingsFile(60, prefs, failed, 4)) &&
           add(new TToolLibrarySettingsFile(59, failed, prefs, 4, OldMaker<TOldToolSettingsFile>())) &&
           add(new TParallelSettingsFile(64, prefs, failed, 5)) &&
           add(new TParallelLibrarySettingsFile(63, failed, prefs, 5, OldMaker<TOldParallelSettingsFile>())) &&
           add(new TSyntaxSettingsFile(65, prefs, failed, 31)) &&
           add(new TAlignmentPaneSettingsFile(54, prefs, failed, 54)));
    DisposeTFile(prefs);
  }

  if (!error) {
    // The folders the settings and module layers find their files in.
    const std::string highlights = ListTextUTF8(kSettingsFileNamesList, 25);
    if (!highlights.empty()) gHighlightFilesFolder = AnsiToUStr(gDataFolderPath + highlights);
    const std::string syntax = ListTextUTF8(400, 101);
    if (!syntax.empty()) gSyntaxModulesFolder = AnsiToUStr(gDataFolderPath + syntax);
    fSettingsFilesCreated = true;
    fSettingsReady = true;
    fPenKind = 1;
    fHighlightRow = static_cast<int16_t>(GetIntSetting(kSettingHilitePenColor));
    fPenWidth = static_cast<int16_t>(GetIntSetting(kSettingHilitePenSize));
    BeginProgram(false);
  }

  if (!gAppFinished) gAppFinished = error;
  if (!gAppFinished && gActionQueue != nullptr) gActionQueue->RunQueued(100);
  WriteDebugLogU(std::u16string(u"TMyProg.FinishSettingFilesInit END: hasError=") + (error ? u"TRUE" : u"FALSE"));
}

void ReleaseStartupSettingsFiles() {
  SetProgramGeneralSettings(nullptr, nullptr);
  for (int i = kStartupSettingsFileCount - 1; i >= 0; --i) {
    delete gStartupSettingsFiles[i];
    gStartupSettingsFiles[i] = nullptr;
  }
  delete gSupportLog;
  gSupportLog = nullptr;
  delete gGeneralSettings;
  gGeneralSettings = nullptr;
  delete gSupportGeneralSettings;
  gSupportGeneralSettings = nullptr;
  gSupportFolderPath.clear();
  gPreferencesFolderPath.clear();
  gDataFolderPath.clear();
}

bool UpgradeDisplaySettings(int32_t v, TNewSettingsFile* text, TNewSettingsFile* tool) {
  bool changed = false;
  auto graphicsStyle = [](TDictionary* entry) {
    SetDictionaryLongInt(entry, u"graphics.thestyle", 3);
    SetDictionaryBoolean(entry, u"graphics.showgrid", true);
    return true;
  };
  if (v < 10000) {
    changed |= EditDisplayEntries(text, u"text.graphicsdisplay", graphicsStyle);
    changed |= EditDisplayEntries(text, u"text.analysisdisplay", [](TDictionary* entry) {
      SetDictionaryLongInt(entry, u"stat.size", 3);
      return true;
    });
    changed |= EditDisplayEntries(tool, u"tool.graphicsdisplay", graphicsStyle);
  }
  if (v < 12000) {
    // Every graph gets its own fresh copy of the seven default plot colours.
    auto plotColors = [](TDictionary* entry) {
      std::vector<int32_t> colors;
      for (int32_t c = 1; c <= TGraphicsDisplayRec::kPlotColors; ++c) colors.push_back(c);
      PutLongIntArrayKey(entry, u"graphics.plotcolor", colors);
      return true;
    };
    changed |= EditDisplayEntries(text, u"text.graphicsdisplay", plotColors);
    changed |= EditDisplayEntries(tool, u"tool.graphicsdisplay", plotColors);
  }
  if (v < 13100) {
    // Graph classes were renumbered: 2 became 6 and 1 became 2.
    changed |= EditDisplayEntries(text, u"text.graphicsdisplay", [](TDictionary* entry) {
      int32_t graphClass = 0;
      if (!GetDictionaryLongIntOK(entry, u"graphics.theclass", graphClass)) return false;
      if (graphClass == 2) {
        SetDictionaryLongInt(entry, u"graphics.theclass", 6);
      } else if (graphClass == 1) {
        SetDictionaryLongInt(entry, u"graphics.theclass", 2);
      } else {
        return false;
      }
      return true;
    });
  }
  return changed;
}

void TMyProg::RenameLegacyFileNames(int32_t v) {
  WriteDebugLog("Legacy file names after version " + std::to_string(v) + ", data folder " + gDataFolderPath);
  if (v < 10300) {
    // One question for every user file of both lists, asked at the first one.
    int answer = 0;
    AddUserFileExtensions([this, &answer] {
      if (answer == 0) {
        fDefaultStartupPending = true;
        answer = AskQuestionW(153, 2, 3, u"", u"") == 1 ? 1 : 2;
      }
      return answer == 1;
    });
    AddWorkspaceExtensions();
  }
  if (v < 10302) AddLegacyModuleExtensions();
}

void TMyProg::UpgradeSettings(int32_t v) {
  if (v <= 0) return;
  bool ran = false;
  const bool textChanged = UpgradeDisplaySettings(v, TextSettings(), nullptr);
  const bool toolChanged = UpgradeDisplaySettings(v, nullptr, ToolSettings());
  if (textChanged && TextSettings() != nullptr) TextSettings()->Save();
  if (toolChanged && ToolSettings() != nullptr) ToolSettings()->Save();
  if (v < 10000) {
    ran = true;
    for (const char* key : {"usewhitepicturebackground", "defaultflexsearch", "addautocontext",
                            "usemaxpanetextwidth", "usereadingdefaulttextsettings", "usereadingdefaulttextsize"}) {
      SetBool(key, true, false);
    }
    if (const SettingRec* rec = Rec("panetextwidthinches")) SetDoubleSetting(*rec, 8.0, true);
    SetInt("readingdefaulttextsize", 8);
  }
  if (v < 11000) {
    ran = true;
    SetBool("usewordprocessorref", false);
    if (const SettingRec* rec = Rec("phrasedefaultdepth")) SetIntSetting(*rec, rec->fIntDefault, true);
    for (const char* key : {"syncusernotes", "syncusertools", "synchighlights", "syncstacks", "syncpapers",
                            "syncbookmarks", "syncmyplaces", "synccurrentsession"}) {
      SetBool(key, true);
    }
  }
  if (v < 11005) {
    ran = true;
    // Old versions stored 100 + the step, outside today's range: read it raw.
    TJsonValue stored;
    int64_t old = 0;
    if (FindSettingValue(kSettingSmoothScrolling.fLocation, kSettingSmoothScrolling.fKey, stored, jtNumber) &&
        stored.is_number_integer()) {
      old = stored.get<int64_t>();
    }
    SetIntSetting(kSettingSmoothScrolling, old == 102 ? 2 : old == 104 ? 4 : 3, true);
  }
  if (v < 12000) {
    ran = true;
    SetBool("citincludelocationurl", true);
    SetBool("cittoolincludelocationurl", true);
    SetInt("librarysearchmode", 1);
    if (const SettingRec* rec = Rec("usernotesfont")) SetStrSetting(*rec, "LatoPS-400/FMT", true);
  }
  if (v < 13103) {
    ran = true;
    const SettingRec* single = Rec("citshowsingleblock");
    const SettingRec* content = Rec("citcontentref");
    if (single != nullptr && content != nullptr && GetBoolSetting(*single)) {
      const int64_t ref = GetIntSetting(*content);
      if (ref == 1 || ref == 3) SetBoolSetting(*single, false, true);
    }
  }
  if (v < 13302 && v >= 13200) {
    ran = true;
    for (TNewSettingsFile* file : {ToolSettings(), TextSettings(), gStartupSettingsFiles[4]}) {
      if (file == nullptr) continue;
      file->RemoveKey(u"tool.versioninfo", false);
      file->RemoveKey(u"text.versioninfo", false);
      file->RemoveKey(u"parallel.versioninfo", true);
    }
  }
  if (v < 10302) RenameLegacyFileNames(v);
  if (ran && !SaveAllSettingsCaches()) WriteDebugLog("UpgradeSettings: the settings were not all saved");
}
