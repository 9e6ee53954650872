#include "framework/target/support_files.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/strings_file.h"
#include "framework/target/interface_language.h"
#include "framework/target/link_scheme.h"
#include "platform/data/registry.h"
#include "platform/files/folders.h"
#include "platform/services/alert_utils.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"

namespace fs = std::filesystem;

TSupportFilesUI gSupportFilesUI;

namespace {

std::string gCurrentSupportFolder;

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool ChooseFolderFor(int16_t list, int16_t index, std::string& path) {
  return gSupportFilesUI.fChooseFolder && gSupportFilesUI.fChooseFolder(list, index, path);
}
bool Confirm(int16_t list, int16_t index) {
  return gSupportFilesUI.fConfirm && gSupportFilesUI.fConfirm(list, index);
}
void Alert(int16_t list, int16_t index, const std::string& insert = "") {
  if (gSupportFilesUI.fAlert) gSupportFilesUI.fAlert(list, index, insert);
}

bool IsDirectoryNoLink(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  return !ec && fs::is_directory(status);
}

bool ItemExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Folders a support-files folder must never be, nor lie above.
bool IsProtectedFolder(const std::string& path) {
  if (path.empty() || path == "/") return true;
  const std::string home = NormalSupportPath(GetHomeFolderPath());
  return !home.empty() && SupportPathsOverlap(path, home) && path.size() <= home.size();
}

// The user's own files never go with an old support-files copy: neither the
// user-files folder nor the documents folder may lie inside it.
bool HoldsUserFiles(const std::string& path) {
  for (const std::string& folder : {gDataFolders.fUserFiles, GetDocumentsFolderPath()}) {
    const std::string normal = NormalSupportPath(folder);
    if (!normal.empty() && SupportPathsOverlap(path, normal) && normal.size() >= path.size()) return true;
  }
  return false;
}

bool CopyTree(const fs::path& from, const fs::path& to, const fs::path& sourceRoot) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return false;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path target = to / it->path().filename();
    const fs::file_status status = it->symlink_status(ec);
    if (ec) return false;
    if (fs::is_symlink(status)) {
      // A link is copied as a link only when it stays inside the source.
      const std::string resolved = NormalSupportPath(it->path().string());
      if (resolved.empty() || !SupportPathsOverlap(resolved, sourceRoot.string()) ||
          resolved.size() < sourceRoot.string().size()) {
        WriteDebugLog("CopySupportFiles: skipped a link that leaves the folder: " + it->path().string());
        continue;
      }
      fs::copy_symlink(it->path(), target, ec);
    } else if (fs::is_directory(status)) {
      if (!CopyTree(it->path(), target, sourceRoot)) return false;
    } else {
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) {
      WriteDebugLog("CopySupportFiles: " + it->path().string() + ": " + ec.message());
      return false;
    }
  }
  return !ec;
}

// Records the new location; the old folder is recorded for removal only once
// the new location is stored, so a failure never leaves the only copy marked.
bool RecordMove(const std::string& location, const std::string& oldFolder) {
  if (!SetRegistryStr(kRegSupportFilesLoc, location)) return false;
  if (!oldFolder.empty()) {
    WriteRegistryStringW(kRegCurrentUser, kProgramRegistryKeyU, u"oldSupportFilesloc",
                         AnsiToUStr(oldFolder));
  }
  return true;
}

// Removes the folder with its marker last, so that a removal that stops
// half-way leaves a folder the next try still knows as an old copy.
bool RemoveSupportFolder(const std::string& path) {
  const fs::path marker = fs::path(path) / SupportFilesMarkerName();
  std::error_code ec;
  bool removed = true;
  std::vector<fs::path> items;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) items.push_back(it->path());
  if (ec) removed = false;
  for (const fs::path& item : items) {
    if (item == marker) continue;
    std::error_code itemEc;
    fs::remove_all(item, itemEc);
    if (itemEc) {
      WriteDebugLog("Could not remove from the old support-files folder: " + item.string() + ": " + itemEc.message());
      removed = false;
    }
  }
  if (!removed) return false;
  fs::remove_all(marker, ec);
  if (!ec) fs::remove(path, ec);
  if (ec) WriteDebugLog("Could not remove the old support-files folder: " + ec.message());
  return !ec;
}

}  // namespace

std::string SupportFilesFolderName() { return UStrToAnsi(DataFolderName()); }

std::string SupportFilesMarkerName() {
  std::u16string name;
  GetListString(gFolderNameList, 1, name);
  // A marker name must be one plain item.
  if (name.empty() || name == u"." || name == u".." || name.find(u'/') != std::u16string::npos) {
    return kDefaultSupportMarkerName;
  }
  return UStrToAnsi(name);
}

std::string CurrentSupportFilesFolder() {
  if (!gCurrentSupportFolder.empty()) return gCurrentSupportFolder;
  std::string location;
  if (GetRegistryStr(kRegSupportFilesLoc, location) && !location.empty()) {
    return NormalSupportPath(WithoutTrailingSlash(location) + "/" + SupportFilesFolderName());
  }
  return NormalSupportPath(GetCommonConfigFolderPath());
}

void SetCurrentSupportFilesFolder(const std::string& path) { gCurrentSupportFolder = NormalSupportPath(path); }

std::string NormalSupportPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return "";
  std::error_code ec;
  fs::path normal = fs::weakly_canonical(fs::path(path), ec);
  if (ec) normal = fs::path(path).lexically_normal();
  return WithoutTrailingSlash(normal.string());
}

bool SupportPathsOverlap(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return true;
  const std::string& shorter = a.size() <= b.size() ? a : b;
  const std::string& longer = a.size() <= b.size() ? b : a;
  if (longer.compare(0, shorter.size(), shorter) != 0) return false;
  return longer.size() == shorter.size() || shorter == "/" || longer[shorter.size()] == '/';
}

bool HoldsSupportMarker(const std::string& folder) {
  return IsDirectoryNoLink(folder) && ItemExists(folder + "/" + SupportFilesMarkerName());
}

bool CopySupportFiles(const std::string& destination, const std::string& source, bool intoSubFolder) {
  const std::string from = NormalSupportPath(source);
  std::string to = NormalSupportPath(destination);
  if (from.empty() || to.empty() || !IsDirectoryNoLink(from)) return false;
  if (intoSubFolder) to = NormalSupportPath(to + "/" + SupportFilesFolderName());
  // A copy into itself or around itself would never end or would eat the source.
  if (SupportPathsOverlap(from, to)) {
    WriteDebugLog("CopySupportFiles: the folders overlap: " + from + " and " + to);
    return false;
  }
  return CopyTree(from, to, from);
}

void DoSelectModuleLocation() {
  std::error_code ec;
  const fs::path remembered = fs::current_path(ec);
  std::string chosenText;
  if (!ChooseFolderFor(kChooseFolderTitleList, 172, chosenText)) return;
  const std::string chosen = NormalSupportPath(chosenText);
  const std::string current = CurrentSupportFilesFolder();
  const std::string name = SupportFilesFolderName();
  if (chosen.empty() || current.empty()) {
    Alert(0, 0, chosenText);
    return;
  }
  std::string newFolder;
  std::string newLocation;
  std::string oldFolder;
  bool done = false;

  // The chosen folder is a support-files folder itself or lies inside one.
  const fs::path chosenPath(chosen);
  fs::path prefix;
  fs::path named;
  for (const fs::path& part : chosenPath) {
    prefix /= part;
    if (part == name) {
      named = prefix;
      break;
    }
  }
  if (!named.empty()) {
    const std::string candidate = named.string();
    if (HoldsSupportMarker(candidate)) {
      newFolder = candidate;
      newLocation = named.parent_path().string();
      done = true;
    } else if (SupportPathsOverlap(candidate, current)) {
      Alert(kSupportFilesAlertList, 12);
    } else if (Confirm(kSupportFilesQuestionList, 26)) {
      if (CopySupportFiles(candidate, current, false) && HoldsSupportMarker(candidate)) {
        newFolder = candidate;
        newLocation = named.parent_path().string();
        done = true;
      } else {
        Alert(0, 0, chosen);
      }
    }
  } else if (ItemExists(chosen + "/" + name)) {
    const std::string candidate = chosen + "/" + name;
    if (HoldsSupportMarker(candidate)) {
      newFolder = candidate;
      newLocation = chosen;
      done = true;
    } else {
      Alert(kSupportFilesAlertList, 12);
    }
  } else if (SupportPathsOverlap(chosen + "/" + name, current)) {
    // A new folder inside the current one, or around it.
    Alert(kSupportFilesAlertList, 12);
  } else if (Confirm(kSupportFilesQuestionList, 26)) {
    const std::string candidate = chosen + "/" + name;
    // Recorded only once the copy is there and holds the content.
    if (CopySupportFiles(chosen, current, true) && HoldsSupportMarker(candidate)) {
      newFolder = candidate;
      newLocation = chosen;
      oldFolder = current;
      done = true;
    } else {
      Alert(0, 0, chosen);
    }
  }

  if (!done) return;
  if (!RecordMove(newLocation, oldFolder)) {
    Alert(0, 0, newLocation);
    return;
  }
  SetCurrentSupportFilesFolder(newFolder);
  if (!remembered.empty()) fs::current_path(remembered, ec);
  Alert(kSupportFilesAlertList, 11);
}

bool DeletePendingOldSupportFiles() {
  std::u16string stored;
  if (!ReadRegistryStringW(kRegCurrentUser, kProgramRegistryKeyU, u"oldSupportFilesloc", stored)) {
    return false;
  }
  const std::string raw = WithoutTrailingSlash(UStrToAnsi(stored));
  const std::string path = NormalSupportPath(raw);
  const std::string current = CurrentSupportFilesFolder();
  // The stored text is only a hint: the folder must plainly be an old copy of
  // this program's support files before anything inside it goes.
  const bool plausible = !path.empty() && path == raw && IsDirectoryNoLink(path) &&
                         fs::path(path).filename() == SupportFilesFolderName() &&
                         HoldsSupportMarker(path) && !IsProtectedFolder(path) &&
                         !SupportPathsOverlap(path, current) && !HoldsUserFiles(path);
  if (!plausible) {
    // Asking again at the next quit would refuse it again: it is forgotten.
    WriteDebugLog("Kept the old support-files folder that was not plainly ours: " + raw);
    DeleteRegistryValueW(kRegCurrentUser, kProgramRegistryKeyU, u"oldSupportFilesloc");
    return false;
  }
  if (!RemoveSupportFolder(path)) return false;  // kept: the next quit tries again
  DeleteRegistryValueW(kRegCurrentUser, kProgramRegistryKeyU, u"oldSupportFilesloc");
  return true;
}

std::string UserFontsFolder() { return UserDataHomeFolder() + "fonts/"; }

void InstallFontRevision() {
  if (!Confirm(kSupportFilesQuestionList, 43)) return;
  const std::string target = UserFontsFolder();
  std::error_code ec;
  fs::create_directories(target, ec);
  if (ec) return;
  const std::string source = ProgramFontsFolder();
  if (!IsDirectoryNoLink(source)) return;
  bool copied = false;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (file.rfind("Quorvandel", 0) != 0 || it->path().extension() != ".ttf") continue;
    if (!it->is_regular_file(ec)) continue;
    fs::copy_file(it->path(), target + file, fs::copy_options::overwrite_existing, ec);
    if (ec) return;  // a failed copy records nothing and shows nothing
    copied = true;
  }
  if (ec || !copied) return;
  SetRegistryStr(kRegFontRevInstalled, std::to_string(GetIntSetting(kSettingInstalledFontRevNum)));
  Alert(kSupportFilesAlertList, 14);
}
