#include "app/core/app_core.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/proto_prog.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/program_entry.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"

#ifndef QVN_VERSION_TEXT
#define QVN_VERSION_TEXT "0.0.0"
#endif

bool gAppFinished = false;
bool gDefaultStartupDone = false;
TDefaultRec* gDefaultRec = nullptr;
bool gPreferencesWritable = false;
bool gPrefsWritable = false;
int32_t gPreviousHighestVersion = 0;
std::string gDataFolderPath;
std::string gSupportFolderPath;
std::string gPreferencesFolderPath;
TSafeModeOptions gSafeModeOptions;
TAppLayerHooks gAppLayerHooks;

void TProtoProg::NewSearchWindow() {
  if (gAppLayerHooks.newSearchWindow != nullptr) gAppLayerHooks.newSearchWindow();
}

void TProtoProg::NewTextBrowser() {
  if (gAppLayerHooks.newTextBrowser != nullptr) gAppLayerHooks.newTextBrowser();
}

namespace {

constexpr const char* kTemporarySessionFile = "Temporary session.quorva";
constexpr const char* kStartupSessionName = "Startup session.quorva";

std::string PreferencesFolder() {
  std::string folder = gPreferencesFolderPath.empty() ? GetUserPreferencesFolderPath() : gPreferencesFolderPath;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

int32_t ProgramVersionNumber() {
  // The version code (major x 10 + minor, 14.0 gives 140) x 100 + the build,
  // the scale the stored highest version and the upgrade steps use.
  const std::string text = QVN_VERSION_TEXT;
  int32_t major = 0, minor = 0, build = 0;
  char dot = 0;
  std::istringstream in(text);
  in >> major >> dot >> minor >> dot >> build;
  return (major * 10 + minor) * 100 + build;
}

TProtoProg* TheProtoProg() { return dynamic_cast<TProtoProg*>(gApplication); }

std::string TemporarySessionPath() { return PreferencesFolder() + kTemporarySessionFile; }

std::string StartupSessionPath() { return PreferencesFolder() + kStartupSessionName; }

bool MoveSessionFileAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path from(path);
  if (!fs::exists(from, ec)) return true;
  const fs::path to = from.parent_path() / (from.stem().string() + " (failed)" + from.extension().string());
  fs::rename(from, to, ec);
  if (!ec) {
    WriteDebugLog("Session file kept as " + to.string());
    return true;
  }
  // A file that cannot be kept must still not be opened again.
  WriteDebugLog("Session file could not be kept aside: " + ec.message());
  fs::remove(from, ec);
  return !fs::exists(from, ec);
}

namespace {

TFile* FileAt(const std::string& path) {
  TFile* file = nullptr;
  int16_t code = 0;
  if (!GetFileFromFullPathMacOK(path, code, file)) DisposeTFile(file);
  return file;
}

// The folder itself: a path without its closing slash would name a file of
// that name in the folder above.
TFile* FolderAt(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return FileAt(path);
}

}  // namespace

bool ReopenSessionAt(const std::string& path) {
  if (gAppLayerHooks.reopenSession != nullptr) return gAppLayerHooks.reopenSession(path);
  TProtoProg* app = TheProtoProg();
  TFile* file = app != nullptr ? FileAt(path) : nullptr;
  if (file == nullptr) return false;
  const bool opened = app->ReopenSessionDocuments(file, false, false);
  DisposeTFile(file);
  return opened;
}

bool SaveSessionAt(const std::string& path) {
  if (gAppLayerHooks.saveSession != nullptr) return gAppLayerHooks.saveSession(path);
  TProtoProg* app = TheProtoProg();
  const std::filesystem::path target(path);
  TFile* folder = app != nullptr ? FolderAt(target.parent_path().string()) : nullptr;
  if (folder == nullptr) return false;
  bool error = false;
  TFile* written = app->SaveSessionFileIn(AnsiToUStr(target.filename().string()), folder, error);
  DisposeTFile(written);
  DisposeTFile(folder);
  return !error;
}
