#include <memory>
#include <mutex>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "modules/interlinear/interlinear_lookup.h"
#include "modules/pericopes/text_notes_tool.h"
#include "modules/text/references/name_rules.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/module_files.h"
#include "modules/wordmaps/thread_callbacks.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"

namespace {

constexpr double kMainThreadRetrySeconds = 30.0;

// The main thread's last attempt; workers try whenever they have no module.
std::mutex gAttemptLock;
double gLastMainAttempt = 0.0;
bool gMainAttempted = false;

TFile* OpenInterlinearDataFile() {
  int16_t code = 0;
  TFile* file = nullptr;
  const std::string path =
      GetToolModulesFolderPath() + kInterlinearModuleName + kInterlinearFileExtension;
  if (!GetFileFromFullPathMacOK(path, code, file) || code != 0 || file == nullptr) {
    if (file != nullptr) DisposeTFile(file);
    return nullptr;
  }
  bool error = false;
  OpenTFileReadOnly(file, error);
  if (error) {
    DisposeTFile(file);
    return nullptr;
  }
  return file;
}

TFile* OpenInstalledToolFile() {
  if (!IsToolInstalled(kInterlinearToolName)) return nullptr;
  int32_t index = 0;
  bool notFound = false;
  std::u16string path;
  GetModuleFolderPath(2, kInterlinearToolName, index, notFound, path);
  if (notFound) return nullptr;
  bool error = false;
  TFile* file = nullptr;
  LocateModuleFileOK(2, MacRomanToUStr(kInterlinearToolName), path, error, file, true, index);
  if (error) {
    if (file != nullptr) DisposeTFile(file);
    return nullptr;
  }
  return file;
}

}  // namespace

void ForgetInterlinearOpenAttempt() {
  std::lock_guard<std::mutex> lock(gAttemptLock);
  gMainAttempted = false;
}

THelpsVersion* OpenThreadInterlinearModule() {
  if (auto* held = dynamic_cast<THelpsVersion*>(GetThreadInterlinearModule())) return held;
  if (IsMainThread()) {
    std::lock_guard<std::mutex> lock(gAttemptLock);
    const double now = GetAbsoluteTime();
    if (gMainAttempted && now - gLastMainAttempt <= kMainThreadRetrySeconds) return nullptr;
    gMainAttempted = true;
    gLastMainAttempt = now;
  }
  TFile* file = OpenInterlinearDataFile();
  if (file == nullptr) file = OpenInstalledToolFile();
  if (file == nullptr) return nullptr;
  bool err = false;
  std::unique_ptr<THelpsVersion> module = THelpsVersion::Create(file, err, false, 0);
  if (err || !module) {
    WriteDebugLog("The interlinear module could not be opened");
    return nullptr;
  }
  THelpsVersion* opened = module.get();
  SetThreadInterlinearModule(module.release());
  return opened;
}

bool IsInterlinearToolInstalled() {
  if (!IsToolInstalled(kInterlinearToolName)) return false;
  OpenThreadInterlinearModule();
  return true;
}

bool IsInterlinearAvailable(const std::string& textName) {
  return IsOldTestamentSourceName(textName) && OpenThreadInterlinearModule() != nullptr;
}
