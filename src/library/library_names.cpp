#include "library/library_names.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "framework/services/alert_routing.h"
#include "framework/services/module_titles.h"
#include "platform/text/string_utils.h"

namespace fs = std::filesystem;

namespace {

constexpr char kRefusedCharacters[] = "*/:<>?\\|";
constexpr char kNotesExtension[] = "zazorovo";
constexpr char kLegacyNotesExtension[] = "qvn4";
constexpr char kUserToolExtension[] = "amytool";
constexpr char kLegacyUserToolExtension[] = "qvn7";
constexpr char kWorkspaceExtension[] = "quorva";

void Refuse(int16_t alert, const std::string& name) { ShowAlertMac(kLibraryNameAlerts, alert, name); }

bool HoldsLoosely(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (EqualStrLoose(n, name)) return true;
  return false;
}

bool EndsWithExactly(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string WithExtension(const std::string& name, const std::string& extension) {
  return EndsWithExactly(name, extension) ? name : name + "." + extension;
}

// A folder of that name somewhere below root.
bool FolderNameOnDisk(const std::string& root, const std::string& name) {
  std::error_code ec;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Below the root only: the root's own path may hold any name.
    const std::string path = "/" + it->path().lexically_relative(root).string() + (it->is_directory(ec) ? "/" : "");
    if (path.find("/" + name + "/") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

bool CheckNameLength(const std::string& name, bool longName) {
  if (name.empty()) return false;
  const size_t limit = longName ? kLongNameLimit : kShortNameLimit;
  if (name.size() <= limit) return true;
  Refuse(kNameTooLongAlert, name);
  return false;
}

bool CheckNameCharacters(const std::string& name) {
  const bool control =
      std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  if (name.find_first_of(kRefusedCharacters) == std::string::npos && !control && name != "." && name != "..")
    return true;
  Refuse(kNameCharactersAlert, name);
  return false;
}

bool CheckFolderName(const std::string& newName, const TFolderNameCheck& check) {
  if (check.inUserGroups) {
    if (std::find(check.groupFolderNames.begin(), check.groupFolderNames.end(), newName) !=
        check.groupFolderNames.end()) {
      Refuse(kUserGroupTakenAlert, newName);
      return false;
    }
    return true;
  }
  // A folder may not hide a module of its list, by name or by shown title.
  bool taken = HoldsLoosely(check.moduleNames, newName);
  std::string moduleName;
  if (!taken && check.displayNameKind != 0 && GetModuleDisplayName(newName, check.displayNameKind, moduleName) &&
      moduleName != newName)
    taken = HoldsLoosely(check.moduleNames, moduleName);
  if (taken) {
    Refuse(kFolderHidesModuleAlert, newName);
    return false;
  }
  if (check.diskFolder.empty()) return true;
  if (check.papers && !check.ownSubfolder.empty() && EqualStrLoose(newName, check.ownSubfolder)) {
    Refuse(kPapersOwnFolderAlert, newName);
    return false;
  }
  if (FolderNameOnDisk(check.diskFolder, newName)) {
    Refuse(kFolderNameOnDiskAlert, newName);
    return false;
  }
  return true;
}

bool CheckUserFileName(const std::string& newName, const std::vector<std::string>& otherNames) {
  if (!HoldsLoosely(otherNames, newName)) return true;
  Refuse(kUserFileTakenAlert, newName);
  return false;
}

std::string UserNotesFileName(const std::string& existingFile, const std::string& newName) {
  return WithExtension(newName, EndsWithExactly(existingFile, kNotesExtension) ? kNotesExtension
                                                                                : kLegacyNotesExtension);
}

std::string UserToolFileName(const std::string& existingFile, const std::string& newName) {
  return WithExtension(newName, EndsWithExactly(existingFile, kLegacyUserToolExtension) ? kLegacyUserToolExtension
                                                                                        : kUserToolExtension);
}

std::string WorkspaceFileName(const std::string& newName) { return WithExtension(newName, kWorkspaceExtension); }

bool RenameUserFileOnDisk(const std::string& oldPath, const std::string& newFileName, std::string& newPath) {
  std::error_code ec;
  const fs::path from(oldPath);
  const fs::path to = from.parent_path() / newFileName;
  newPath = to.string();
  if (!fs::is_regular_file(from, ec)) {
    WriteDebugLog("Renaming a user file: \"" + oldPath + "\" is not there");
    return false;
  }
  if (to == from) return true;
  // Never over another file; the same file under another case is the one
  // being renamed.
  if (fs::exists(to, ec) && !fs::equivalent(from, to, ec)) {
    WriteDebugLog("Renaming a user file: \"" + newPath + "\" exists already");
    return false;
  }
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    WriteDebugLog("Renaming a user file: \"" + oldPath + "\" could not be renamed: " + std::strerror(errno));
    return false;
  }
  return true;
}
