#include "app/sessions/module_install.h"

#include <filesystem>
#include <system_error>

#include "app/sessions/module_file_copy.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/services/alert_routing.h"
#include "modules/text/library_registration.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_types.h"
#include "settings/files/module_version_info.h"
#include "settings/records/display_rec.h"

TModuleInstallHooks gModuleInstallHooks;

namespace fs = std::filesystem;

namespace {

bool IsUserNotesType(int16_t type) { return type == 15 || type == 30; }

std::u16string BaseName(const std::u16string& path) {
  const std::u16string name = UStrFromNativePath(fs::path(NativePath(path)).filename().string());
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool Fail(std::string& problem, const std::string& text) {
  problem = text;
  WriteDebugLog("InstallModuleFile: " + text);
  return false;
}

}  // namespace

EModuleDestination ModuleDestination(const TContentFileFacts& facts) {
  if (facts.fKind == kModuleHeaderSyntax || facts.fKind == kModuleHeaderWordMap) return EModuleDestination::kData;
  switch (facts.fDocClass) {
    case 2:
    case 20:
      return EModuleDestination::kData;
    case 0:
    case 10:
      return EModuleDestination::kTexts;
    case 1:
    case 3:
    case 11:
      return EModuleDestination::kTools;
    case 4:
      return IsUserNotesType(facts.fUserFileType) ? EModuleDestination::kUserNotes : EModuleDestination::kUserTools;
    default:
      return EModuleDestination::kNone;
  }
}

bool IsModuleInstalled(const TContentFileFacts& facts, bool alert) {
  if (gModuleInstallHooks.isInstalled == nullptr) return false;
  if (!gModuleInstallHooks.isInstalled(facts.fDocClass, facts.fName)) return false;
  if (alert) ShowAlertMac(kInstalledModuleAlertList, kInstalledModuleAlert, facts.fName);
  return true;
}

bool InstallModuleFile(const std::u16string& path, const TContentFileFacts& facts, std::string& problem) {
  problem.clear();
  const EModuleDestination destination = ModuleDestination(facts);
  if (destination == EModuleDestination::kNone) return Fail(problem, "no library folder takes this file");
  const std::u16string folder =
      gModuleInstallHooks.folderOf != nullptr ? gModuleInstallHooks.folderOf(destination) : std::u16string();
  if (folder.empty()) return Fail(problem, "the library folder is not known");
  // A module kept in a folder of its own is installed as that folder.
  const bool folderModule = facts.fKind == 0 && (facts.fDocClass == 10 || facts.fDocClass == 11);
  const fs::path file(NativePath(path));
  const fs::path source = folderModule ? file.parent_path() : file;
  bool copied = false;
  if (!CopyModuleIntoFolderOK(UStrFromNativePath(source.string()), folder, copied))
    return Fail(problem, "the module could not be copied into the library");
  WriteDebugLog(std::string(copied ? "Installed " : "Registered ") + source.filename().string());
  // Stored relative to its folder.
  const fs::path relative = folderModule ? source.filename() / file.filename() : file.filename();
  const std::u16string stored = UStrFromNativePath(relative.string());
  const std::u16string installed = folder + stored;
  bool registered = false;
  if (facts.fKind == 0 && facts.fHeader != nullptr && facts.fDocClass != 4) {
    switch (destination) {
      case EModuleDestination::kTexts:
        registered = RegisterTextModule(*facts.fHeader, installed);
        break;
      case EModuleDestination::kTools:
        registered = facts.fDocClass == 3 ? RegisterParallelModule(*facts.fHeader, installed)
                                          : RegisterToolModule(*facts.fHeader, installed);
        break;
      default:
        registered = gModuleInstallHooks.registerOther != nullptr && gModuleInstallHooks.registerOther(facts, stored);
        break;
    }
  } else {
    registered = gModuleInstallHooks.registerOther != nullptr && gModuleInstallHooks.registerOther(facts, stored);
  }
  if (!registered) return Fail(problem, "the module could not be entered in the library's lists");
  if (facts.fKind == 0 && gModuleInstallHooks.refreshLibrary != nullptr) {
    constexpr int16_t kRefreshLists = 4;
    constexpr int16_t kModuleSection = 12;
    constexpr int16_t kUserFileSection = 17;
    if (facts.fDocClass == 1 || facts.fDocClass == 11)
      gModuleInstallHooks.refreshLibrary(kRefreshLists, facts.fName);
    else if (facts.fDocClass == 4 && !IsUserNotesType(facts.fUserFileType))
      gModuleInstallHooks.refreshLibrary(kUserFileSection, facts.fName);
    else if (facts.fDocClass != 2 && facts.fDocClass != 20)
      gModuleInstallHooks.refreshLibrary(kModuleSection, facts.fName);
  }
  return true;
}

bool ReadContentFileFacts(const std::u16string& path, TContentFileFacts& facts,
                          std::unique_ptr<TVersionInfoRec>& header) {
  facts = TContentFileFacts{};
  uint32_t type = 0;
  if (GetUFileTypeOK(path, type)) facts.fUserFileType = static_cast<int16_t>(type);
  TFile* file = nullptr;
  int16_t err = 0;
  if (!GetFileFromFullPathOK(path, err, file) || file == nullptr) {
    DisposeTFile(file);
    return false;
  }
  std::unique_ptr<TRecord> syntax;
  int16_t kind = 0;
  const bool ok = ReadModuleHeaderOK(file, true, header, kind, syntax);
  DisposeTFile(file);
  if (!ok) return false;
  facts.fKind = kind;
  if (header != nullptr) {
    facts.fDocClass = header->fDocClass;
    facts.fName = header->fDocName;
    facts.fHeader = header.get();
  }
  // User tools go by their file names.
  if (kind != 0 || facts.fDocClass == 4 || facts.fName.empty()) facts.fName = UStrToMacRoman(BaseName(path));
  return true;
}
