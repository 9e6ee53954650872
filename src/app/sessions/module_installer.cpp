#include "app/sessions/module_installer.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/sessions/module_install.h"
#include "foundation/debug_log.h"
#include "platform/files/file.h"
#include "settings/records/display_rec.h"

namespace fs = std::filesystem;

TModuleInstaller::TModuleInstaller(TDocument* owner, bool firstOption, bool secondOption)
    : fOwner(owner), fOptions{firstOption, secondOption} {}

bool TModuleInstaller::InstallFile(int16_t kind, const std::string& path) {
  fProblem.clear();
  WriteDebugLog("installing " + fs::path(path).filename().string());
  const std::u16string upath = UStrFromNativePath(path);
  TContentFileFacts facts;
  std::unique_ptr<TVersionInfoRec> header;
  if (!ReadContentFileFacts(upath, facts, header)) {
    fProblem = "the file is no module";
    return false;
  }
  const EModuleDestination want = kind == kInstallKindTool   ? EModuleDestination::kTools
                                  : kind == kInstallKindText ? EModuleDestination::kTexts
                                                             : EModuleDestination::kNone;
  if (want == EModuleDestination::kNone || ModuleDestination(facts) != want) {
    fProblem = "the file is not a module of that kind";
    return false;
  }
  if (!InstallModuleFile(upath, facts, fProblem)) return false;
  // Placed: the library's copy is the module now.
  std::u16string folder;
  if (gModuleInstallHooks.folderOf != nullptr) folder = gModuleInstallHooks.folderOf(want);
  std::error_code ec;
  const fs::path installed = fs::path(NativePath(folder)) / fs::path(path).filename();
  if (!folder.empty() && !fs::equivalent(installed, path, ec) && fs::exists(installed, ec)) fs::remove(path, ec);
  return true;
}
