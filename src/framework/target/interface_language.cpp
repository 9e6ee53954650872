#include "framework/target/interface_language.h"

#include <dirent.h>

#include <filesystem>

#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/strings_file.h"
#include "platform/data/registry.h"
#include "platform/files/folders.h"
#include "platform/text/string_lists.h"

namespace fs = std::filesystem;

int16_t gFolderNameList = kNamedFoldersList;
TDataFolderSet gDataFolders;
TSupportFolderUI gSupportFolderUI;
TPrivateFontHooks gPrivateFontHooks;

namespace {

constexpr const char* kSupportedLanguages[] = {"de", "en", "es", "fr",  "it",
                                               "zh-Hans", "pt", "ko", "ja", "cs"};
// The list and entry the old preferences folder is renamed to on a reset.
constexpr int16_t kResetNamesList = 10400;
constexpr int16_t kResetPreferencesEntry = 31;
constexpr int16_t kSettingsFilesEntry = 19;
constexpr int16_t kSubFolderEntries[] = {70, 25, 26, 27, 68, 69, 47, 48};
constexpr int16_t kLibrarySubFolderEntry = 52;

std::vector<std::string> gPrivateFonts;
// The user-files folder as chosen or found (the global support path).
std::string gSupportPath;

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A folder name from the folder-name list: one plain item, else empty.
std::string FolderNameEntry(int16_t list, int16_t entry) {
  std::u16string name;
  GetListString(list, entry, name);
  if (name.empty() || name == u"." || name == u".." || name.find(u'/') != std::u16string::npos) {
    return "";
  }
  return UStrToAnsi(name);
}

// parent/<name of entry>, made when missing; empty on failure.
std::string MakeNamedFolder(const std::string& parent, int16_t entry) {
  const std::string name = FolderNameEntry(gFolderNameList, entry);
  if (name.empty() || parent.empty()) return "";
  const std::string path = parent + "/" + name;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec || !fs::is_directory(path, ec)) return "";
  return path;
}

bool FolderOpens(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return false;
  ::closedir(dir);
  return true;
}

void SupportAlert(int16_t index, int16_t detail, const std::string& insert) {
  if (gSupportFolderUI.alert != nullptr) gSupportFolderUI.alert(index, detail, insert);
}

bool MakeCacheFolder(int16_t entry, std::string& folder) {
  std::string caches = GetCachesFolderPath();
  while (caches.size() > 1 && caches.back() == '/') caches.pop_back();
  const std::string made = MakeNamedFolder(caches, entry);
  if (made.empty()) return false;
  folder = made;
  return true;
}

}  // namespace

// ---- Interface language ------------------------------------------------------------

bool IsSupportedLanguage(const std::string& code) {
  for (const char* supported : kSupportedLanguages) {
    if (EqualStrLoose(code, supported)) return true;
  }
  return false;
}

void GetLocalizationLang(std::string& code) {
  code.clear();
  std::string stored;
  if (!GetRegistryStr(kRegLocalizationLang, stored)) return;
  if (stored.size() > 99) stored.resize(99);  // read through a 100-byte buffer
  if (IsSupportedLanguage(stored)) code = stored;
}

void SetLocalizationLang(const std::string& code) {
  SetRegistryStr(kRegLocalizationLang, IsSupportedLanguage(code) ? code : std::string());
}

void GetInterfaceLanguage(std::string& code) {
  GetLocalizationLang(code);
  if (!code.empty()) return;
  uint32_t thread = 0, system = 0, user = 0;
  GetLocaleIDs(thread, system, user);
  GetLanguageCodeForLocale(user, code);
}

bool IsLocalizedInterface() {
  std::string code;
  GetInterfaceLanguage(code);
  return !EqualStrLoose(code, "en");
}

void GetEULAPath(std::string& path) {
  path.clear();
  std::string code;
  GetInterfaceLanguage(code);
  const std::string candidate = ResourceFilePath(code, "EULA.html");
  std::error_code ec;
  if (!candidate.empty() && fs::is_regular_file(candidate, ec)) path = candidate;
}

void LoadStringTables() {
  std::string code;
  GetInterfaceLanguage(code);
  StartStringResources(code);
}

// ---- Private fonts -----------------------------------------------------------------

void RegisterFontInSystem(const std::string& fileName, const std::string& folder, bool rebuild) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += fileName;
  const std::string extension = fs::path(fileName).extension().string();
  if (extension != ".ttf" && extension != ".otf") return;
  const std::string folded = LowerAscii(path);
  bool listed = false;
  for (const std::string& known : gPrivateFonts) listed = listed || LowerAscii(known) == folded;
  if (!listed) gPrivateFonts.push_back(path);
  if (gPrivateFontHooks.add != nullptr && !gPrivateFontHooks.add(path)) {
    WriteDebugLog("RegisterFontInSystem: the font file was not taken: " + path);
  }
  if (rebuild && gPrivateFontHooks.rebuild != nullptr) gPrivateFontHooks.rebuild();
}

void RemovePrivateFonts() {
  if (gPrivateFontHooks.remove != nullptr) {
    for (const std::string& path : gPrivateFonts) gPrivateFontHooks.remove(path);
  }
  gPrivateFonts.clear();
  gPrivateFonts.shrink_to_fit();
}

const std::vector<std::string>& PrivateFontList() { return gPrivateFonts; }

std::string ProgramFontsFolder() {
  std::u16string folderName;
  GetListString(kDataFolderNameList, 16, folderName);
  if (folderName.empty() || folderName.find(u'/') != std::u16string::npos || folderName == u"..") {
    folderName = u"fonts";
  }
  std::string resources = GetStringsResourcesFolder();
  if (!resources.empty() && resources.back() != '/') resources += '/';
  return resources + UStrToAnsi(folderName);
}

bool PlatformFontsAvailable() { return true; }
void PlatformRegisterFontList(void* fontList, bool flag) {}
void PlatformFontsChanged(bool flag) {}

// ---- Data folders ------------------------------------------------------------------

std::string TDataFolderSet::Folder(int16_t entry) const {
  if (entry == kUserFilesFolderEntry) return fUserFiles;
  if (entry == kBackupsFolderEntry) return fBackups;
  for (const auto& [number, path] : fSubFolders) {
    if (number == entry) return path;
  }
  return "";
}

bool ChooseSupportFolder(std::string& folder) {
  std::string chosen;
  for (;;) {
    if (gSupportFolderUI.chooseFolder == nullptr) return false;  // no dialog to ask with
    if (!gSupportFolderUI.chooseFolder(chosen)) {
      SupportAlert(160, 0, "");
      continue;
    }
    while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
    if (fs::path(chosen).filename() == UStrToAnsi(kSharedFilesFolderName)) {
      SupportAlert(184, 0, "");
      continue;
    }
    break;
  }
  const std::string made = MakeNamedFolder(chosen, kUserFilesFolderEntry);
  if (made.empty()) return false;
  folder = made;
  SetUStrSetting(kSettingQuorvandelUserFilesFolderPathName, AnsiToUStr(made));
  gSupportPath = made;
  return true;
}

void LocateSupportFolder(bool unused, std::string& folder, bool& error) {
  std::string documents = GetDocumentsFolderPath();
  std::error_code ec;
  fs::create_directories(documents, ec);
  while (documents.size() > 1 && documents.back() == '/') documents.pop_back();
  if (documents.empty() || !fs::is_directory(documents, ec)) {
    error = true;
    return;
  }
  const std::string stored = UStrToAnsi(GetUStrSetting(kSettingQuorvandelUserFilesFolderPathName));
  if (!stored.empty()) {
    if (stored[0] == '/' && fs::is_directory(stored, ec) && FolderOpens(stored)) {
      folder = stored;
      gSupportPath = stored;
      return;
    }
    SupportAlert(163, 164, stored);
    if (!ChooseSupportFolder(folder)) error = true;
    return;
  }
  if (fs::is_directory(documents + "/" + UStrToAnsi(kSharedFilesFolderName), ec)) {
    folder = MakeNamedFolder(documents, kUserFilesFolderEntry);
    if (folder.empty()) error = true;
    else gSupportPath = folder;
    return;
  }
  if (!ChooseSupportFolder(folder)) error = true;
}

void SetUpSupportFolders(bool moveSettings, bool unused, bool& error, bool resetPreferences) {
  error = false;
  std::string userFiles;
  LocateSupportFolder(unused, userFiles, error);
  TDataFolderSet made;
  if (!error) {
    made.fUserFiles = userFiles;
    made.fUserFilesCopy = userFiles;
    for (int16_t entry : kSubFolderEntries) {
      const std::string path = MakeNamedFolder(userFiles, entry);
      if (path.empty()) {
        error = true;
        break;
      }
      made.fSubFolders.emplace_back(entry, path);
    }
  }
  if (!error) {
    const std::string library = MakeNamedFolder(made.Folder(kLibraryFolderEntry), kLibrarySubFolderEntry);
    if (library.empty()) error = true;
    else made.fSubFolders.emplace_back(kLibrarySubFolderEntry, library);
  }
  if (!error && !GetBackupsFolder(made.fBackups)) error = true;
  if (!error && moveSettings) {
    const std::string previous = gDataFolders.Folder(kPreferencesFolderEntry);
    const std::string next = made.Folder(kPreferencesFolderEntry);
    const std::string fileName = FolderNameEntry(gFolderNameList, kSettingsFilesEntry);
    std::error_code ec;
    if (!previous.empty() && previous != next && !fileName.empty() &&
        fs::is_regular_file(previous + "/" + fileName, ec)) {
      fs::copy_file(previous + "/" + fileName, next + "/" + fileName,
                    fs::copy_options::overwrite_existing, ec);
      if (ec) error = true;
    }
  }
  if (error) return;  // the previous folders stay
  if (resetPreferences) {
    const std::string preferences = made.Folder(kPreferencesFolderEntry);
    std::u16string asideName;
    GetListString(kResetNamesList, kResetPreferencesEntry, asideName);
    const std::string aside = UStrToAnsi(asideName);
    if (!aside.empty() && aside.find('/') == std::string::npos && aside != "." && aside != "..") {
      std::error_code ec;
      const std::string base = fs::path(preferences).parent_path().string() + "/" + aside;
      // An older set-aside copy stays: this one takes the next free name.
      std::string target = base;
      for (int n = 2; fs::exists(fs::symlink_status(target, ec)) && n < 1000; ++n) {
        target = base + " " + std::to_string(n);
      }
      fs::rename(preferences, target, ec);
      if (!ec) fs::create_directories(preferences, ec);
      if (ec) WriteDebugLog("The preferences could not be set aside: " + ec.message());
    }
  }
  gDataFolders = std::move(made);
}

bool GetBackupsFolder(std::string& folder) { return MakeCacheFolder(kBackupsFolderEntry, folder); }
bool GetPaperCacheFolder(std::string& folder) { return MakeCacheFolder(kPaperCacheFolderEntry, folder); }
