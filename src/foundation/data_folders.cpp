#include "foundation/data_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "foundation/debug_log.h"
#include "foundation/threads.h"

namespace fs = std::filesystem;

std::string gPathOverride;
bool gCheckSingleInstance = true;
std::string gCommandLineArgument;
bool gDebugLogRequested = false;
bool gPathOverrideGiven = false;

TSupportFilesLocationReader gReadSupportFilesLocationHook = nullptr;
TSupportFilesLocationEraser gDeleteSupportFilesLocationHook = nullptr;
TStringSettingReader gUserFilesFolderSettingHook = nullptr;
TStartUpStep gImportOldGeneralSettingsHook = nullptr;
TStartUpStep gReleaseSettingsCachesHook = nullptr;

namespace {

constexpr const char* kAppName = "Quorvandel";

// Cached folder texts; folders may be asked for from any thread.
std::mutex gFolderLock;
std::string gUserPrefsFolder;
std::string gCachesFolder;
std::string gAppSupportFolder;
std::string gUserFilesFolder;
std::string gResourcesFolder;
std::string gSavedSystemTemp;

std::string WithDelimiter(std::string path) {
  if (path.empty() || path.back() != kPathDelimiter) path += kPathDelimiter;
  return path;
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

void CreateFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
}

std::string EnvFolder(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::string(v) : std::string();
}

std::string SystemTempFolder() {
  for (const char* name : {"TMPDIR", "TEMP", "TMP"}) {
    std::string v = EnvFolder(name);
    if (!v.empty()) return WithDelimiter(v);
  }
  return "/tmp/";
}

}  // namespace

// ---- Command line ----------------------------------------------------------------

void ParseCommandLine(const std::vector<std::string>& args) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-n") {
      gCheckSingleInstance = false;
    } else if (a == "-p") {
      // The next argument is the folder, whatever it looks like.
      gPathOverrideGiven = true;
      gPathOverride = i + 1 < args.size() ? args[i + 1] : std::string();
      gPathOverride = WithDelimiter(gPathOverride);
      ++i;
    } else if (a == "-log") {
      gDebugLogRequested = true;
    } else {
      gCommandLineArgument = a;
    }
  }
}

void ParseCommandLine(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  ParseCommandLine(args);
}

// ---- Path override ---------------------------------------------------------------

std::string GetHomeFolderPath() {
  std::string home = EnvFolder("HOME");
  if (home.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
      home = pw->pw_dir;
    }
  }
  if (home.empty()) home = "/";
  return WithDelimiter(home);
}

std::string ExpandTilde(const std::string& path) {
  if (path.empty() || path[0] != '~') return path;
  std::string rest = path.substr(1);
  while (!rest.empty() && rest[0] == kPathDelimiter) rest.erase(0, 1);
  return GetHomeFolderPath() + rest;
}

namespace {

void ApplyOverride(const std::string& folder) {
  std::string over = folder.empty() ? std::string() : WithDelimiter(ExpandTilde(folder));
  {
    std::lock_guard<std::mutex> guard(gFolderLock);
    gUserPrefsFolder.clear();
    gCachesFolder.clear();
    gAppSupportFolder.clear();
    gUserFilesFolder.clear();
    if (gSavedSystemTemp.empty()) gSavedSystemTemp = SystemTempFolder();
  }
  gPathOverride = over;
  if (over.empty()) return;
  for (const char* sub :
       {"Temp", "Caches", "Quorvandel", "Quorvandel Preferences", "Quorvandel Files"}) {
    CreateFolder(over + sub);
  }
}

}  // namespace

void SetUpPathOverride() {
  std::string over = gPathOverride;
  if (!gPathOverrideGiven) {
    std::ifstream in("path-override");
    std::string line;
    if (in && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      over = line;
    }
  }
  ApplyOverride(over);
}

void SetPathOverride(const std::string& folder) { ApplyOverride(folder); }

void ResetFolderCaches() {
  std::lock_guard<std::mutex> guard(gFolderLock);
  gUserPrefsFolder.clear();
  gCachesFolder.clear();
  gAppSupportFolder.clear();
  gUserFilesFolder.clear();
}

// ---- Folders ---------------------------------------------------------------------

std::string GetProgramFolderPath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return WithDelimiter(fs::current_path(ec).string());
  return WithDelimiter(exe.parent_path().string());
}

std::string GetResourcesFolderPath() {
  std::lock_guard<std::mutex> guard(gFolderLock);
  if (gResourcesFolder.empty()) gResourcesFolder = GetProgramFolderPath() + "Resources/";
  return gResourcesFolder;
}

std::string GetUserConfigFolderPath() {
  // The per-user data folder of the desktop's base-directory rules.
  std::string base = EnvFolder("XDG_DATA_HOME");
  base = base.empty() ? GetHomeFolderPath() + ".local/share/" : WithDelimiter(base);
  return base + kAppName + kPathDelimiter;
}

std::string GetCommonConfigFolderPath() {
  return std::string("/usr/local/share/") + kAppName + kPathDelimiter;
}

namespace {

// Created and cached on first use.
std::string CachedCreated(std::string& cache, const std::string& path) {
  std::lock_guard<std::mutex> guard(gFolderLock);
  if (cache.empty()) {
    CreateFolder(path);
    cache = path;
  }
  return cache;
}

// Cached only once the folder exists, so a later call looks again.
std::string CachedIfExists(std::string& cache, const std::string& path) {
  std::lock_guard<std::mutex> guard(gFolderLock);
  if (!cache.empty()) return cache;
  if (FolderExists(path)) cache = path;
  return path;
}

}  // namespace

std::string GetUserPreferencesFolderPath() {
  const std::string base = gPathOverride.empty() ? GetUserConfigFolderPath() : gPathOverride;
  return CachedCreated(gUserPrefsFolder, base + "Quorvandel Preferences/");
}

std::string GetCachesFolderPath() {
  const std::string base = gPathOverride.empty() ? GetUserConfigFolderPath() : gPathOverride;
  return CachedCreated(gCachesFolder, base + "Caches/");
}

std::string GetAutosavedPreferencesFolderPath() {
  return GetCachesFolderPath() + "Autosaved Preferences/";
}

std::string GetSupportFilesLocation() {
  std::string value;
  if (gReadSupportFilesLocationHook != nullptr && gReadSupportFilesLocationHook(value) &&
      !value.empty()) {
    if (FolderExists(value)) return WithDelimiter(value);
    if (gDeleteSupportFilesLocationHook != nullptr) gDeleteSupportFilesLocationHook();
  }
  return GetCommonConfigFolderPath();
}

std::string GetQuorvandelAppSupportFolderPath() {
  if (!gPathOverride.empty()) {
    return CachedCreated(gAppSupportFolder, gPathOverride + "Quorvandel/");
  }
  {
    std::lock_guard<std::mutex> guard(gFolderLock);
    if (!gAppSupportFolder.empty()) return gAppSupportFolder;
  }
  return CachedIfExists(gAppSupportFolder, GetSupportFilesLocation());
}

std::string GetTextModulesFolderPath() {
  return GetQuorvandelAppSupportFolderPath() + "Modules/Texts/";
}

std::string GetToolModulesFolderPath() {
  return GetQuorvandelAppSupportFolderPath() + "Modules/Tools/";
}

std::string GetSharedPreferencesFolderPath() {
  return GetQuorvandelAppSupportFolderPath() + "Quorvandel Preferences/";
}

std::string GetDocumentsFolderPath() {
  if (!gPathOverride.empty()) return gPathOverride;
  return GetHomeFolderPath() + "Documents/";
}

std::string GetQuorvandelFilesFolderPath() {
  if (!gPathOverride.empty()) {
    return CachedCreated(gUserFilesFolder, gPathOverride + "Quorvandel Files/");
  }
  {
    std::lock_guard<std::mutex> guard(gFolderLock);
    if (!gUserFilesFolder.empty()) return gUserFilesFolder;
  }
  std::string setting =
      gUserFilesFolderSettingHook != nullptr ? gUserFilesFolderSettingHook() : std::string();
  const std::string path = setting.empty() ? GetDocumentsFolderPath() + "Quorvandel Files/"
                                           : WithDelimiter(setting);
  return CachedIfExists(gUserFilesFolder, path);
}

std::string GetTempDir(bool globalFolder) {
  if (gPathOverride.empty()) return SystemTempFolder();
  if (globalFolder) {
    std::lock_guard<std::mutex> guard(gFolderLock);
    return gSavedSystemTemp.empty() ? SystemTempFolder() : gSavedSystemTemp;
  }
  return gPathOverride + "Temp/";
}

bool GetOverrideDomainFolder(int folderType, std::string& path) {
  if (gPathOverride.empty()) return false;
  switch (folderType) {
    case 0:
    case 1:
    case 2:
    case 5:
      path = gPathOverride;
      return true;
    case 3:
      path = gPathOverride + "Temp";
      return true;
    case 4:
      path = gPathOverride + "Caches";
      return true;
    default:
      return false;
  }
}

// ---- Program links ------------------------------------------------------------------

namespace {

// The maker's two web hosts with the link path.
constexpr const char* kWebLinkForms[] = {"brackwyn.com/link/", "quorvandel.com/link/"};

}  // namespace

bool IsProgramLink(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower.size() > 9 && lower.compare(0, 9, "quorva://") == 0) return true;
  // The scheme, an optional "www." and the exact host: a lookalike host with
  // something before the name is not ours.
  size_t at = 0;
  if (lower.compare(0, 8, "https://") == 0) {
    at = 8;
  } else if (lower.compare(0, 7, "http://") == 0) {
    at = 7;
  } else {
    return false;
  }
  if (lower.compare(at, 4, "www.") == 0) at += 4;
  for (const char* formText : kWebLinkForms) {
    const std::string form = formText;
    if (lower.size() > at + form.size() && lower.compare(at, form.size(), form) == 0) return true;
  }
  return false;
}

// ---- Foundation start-up and shut-down -------------------------------------------------

void FoundationStartUp(int argc, char** argv) {
  RecordLaunchTime();
  ParseCommandLine(argc, argv);
  SetUpPathOverride();
  RedirectStandardOutput();
  (void)GetResourcesFolderPath();
  if (gDebugLogRequested) TurnOnOptionalDebugInfo();
  WriteTickDeltaLog("p002 INITIALIZATION");
  if (gImportOldGeneralSettingsHook != nullptr) gImportOldGeneralSettingsHook();

  TraceValues({"gPathOverride = \"" + gPathOverride + "\""}, " ");
  TraceLine(GetTempDir(false));
  TraceLine(GetResourcesFolderPath());
  TraceLine(GetUserPreferencesFolderPath());
  TraceLine(GetCachesFolderPath());
  TraceLine(GetQuorvandelAppSupportFolderPath());
  TraceLine(GetSharedPreferencesFolderPath());
  TraceLine(GetDocumentsFolderPath());
  TraceLine(GetQuorvandelFilesFolderPath());
}

void FoundationShutDown() {
  if (gReleaseSettingsCachesHook != nullptr) gReleaseSettingsCachesHook();
  FinishDebugLog();
  CloseStandardOutput();
}
