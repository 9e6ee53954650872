#include "platform/files/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "foundation/data_folders.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_ops.h"
#include "platform/text/string_lists.h"

namespace {

std::u16string DropTrailingSlash(std::u16string path) {
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  return path;
}

std::u16string WithSlash(const std::u16string& path) {
  return !path.empty() && path.back() == u'/' ? path : path + u"/";
}

std::u16string EnvFolder(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? DropTrailingSlash(UStrFromNativePath(value))
                                             : std::u16string();
}

std::u16string HomeFolder() { return DropTrailingSlash(UStrFromNativePath(GetHomeFolderPath())); }

// The user's data folder of the desktop's base-directory rules.
std::u16string UserDataHome() {
  std::u16string data = EnvFolder("XDG_DATA_HOME");
  return data.empty() ? HomeFolder() + u"/.local/share" : data;
}

std::u16string SupportFilesLocation() {
  std::string value;
  if (gReadSupportFilesLocationHook != nullptr && gReadSupportFilesLocationHook(value) &&
      !value.empty()) {
    return DropTrailingSlash(UStrFromNativePath(value));
  }
  return std::u16string();
}

// Creates the missing folders on the way to path, each with CreateDirBW.
bool MakeFolderChain(const std::u16string& path) {
  if (PathIsFolder(path)) return true;
  const std::u16string trimmed = DropTrailingSlash(path);
  size_t slash = trimmed.rfind(u'/');
  if (slash != std::u16string::npos && slash > 0 && !MakeFolderChain(trimmed.substr(0, slash))) {
    return false;
  }
  return CreateDirBW(trimmed) || PathIsFolder(trimmed);
}

// A folder of ours: a real folder (not a link) owned by this user.
bool IsOwnFolder(const std::u16string& path) {
  struct stat st;
  return lstat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

TFile* MakeFolderObject(const std::u16string& path) {
  auto* folder = new TFile();
  folder->fIsFolder = true;
  InitTFile(folder, DropTrailingSlash(path));
  return folder;
}

bool UtcDayOfModify(const std::string& path, int& year, int& month, int& day) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  struct tm parts;
  if (gmtime_r(&st.st_mtim.tv_sec, &parts) == nullptr) return false;
  year = parts.tm_year;
  month = parts.tm_mon;
  day = parts.tm_mday;
  return true;
}

}  // namespace

std::u16string SharedAppDataFolderPath() {
  if (!gPathOverride.empty()) return DropTrailingSlash(UStrFromNativePath(gPathOverride));
  return UserDataHome();
}

std::u16string DataFolderName() {
  bool found = false;
  std::string text;
  GetListStringUTF8(kDataFolderNameList, 1, found, text);
  // A name that is not a single folder name falls back to our own.
  std::u16string name = found ? AnsiToUStr(text) : std::u16string();
  if (!IsSafeItemName(name)) name = AnsiToUStr(kDefaultDataFolderName);
  return name;
}

bool CreateDirBW(const std::u16string& path) {
  // The shared data folder once gave every user full access; here every
  // folder gets the user's normal permissions (never writable by others).
  const std::string native = NativePath(DropTrailingSlash(path));
  if (mkdir(native.c_str(), 0755) == 0) return true;
  SetLastFileError(FileErrorFromErrno(errno));
  if (errno != EEXIST) FileLog("NOT bDirCreated B " + native);
  return false;
}

bool CreateTempOnSameDrive(const TFile* refFile, const std::u16string& root, std::u16string& path) {
  if (refFile == nullptr) return false;
  const std::u16string refFolder = DropTrailingSlash(refFile->fFolderPath);
  const bool inShared = refFolder.find(kSharedFilesFolderName, 1) != std::u16string::npos;
  std::u16string prefix = WithSlash(root);
  std::u16string candidate;
  for (;;) {
    candidate = prefix + u"temp";
    if (IsOwnFolder(candidate)) break;
    if (!PathIsFolder(candidate) && mkdir(NativePath(candidate).c_str(), 0700) == 0) break;
    // On to the next folder on the way down, never the reference's own folder.
    if (refFolder.compare(0, prefix.size(), prefix) != 0 || prefix.size() >= refFolder.size()) break;
    size_t next = refFolder.find(u'/', prefix.size());
    if (next == std::u16string::npos) break;
    prefix = refFolder.substr(0, next + 1);
  }
  if (!IsOwnFolder(candidate)) {
    const bool made = inShared ? CreateDirBW(candidate)
                               : mkdir(NativePath(candidate).c_str(), 0700) == 0;
    if (!made && errno == EACCES) FileLog("## CreateTempOnSameDrive error Access denied");
    if (!IsOwnFolder(candidate)) return false;
  }
  path = candidate;
  return true;
}

void GetDomainTypeFolder(const TFile* refFile, bool, int16_t folderType, TFile*& folder,
                         bool& error) {
  folder = nullptr;
  error = false;
  std::string overridePath;
  if (GetOverrideDomainFolder(folderType, overridePath)) {
    folder = MakeFolderObject(UStrFromNativePath(overridePath));
    return;
  }
  std::u16string path;
  switch (folderType) {
    case kDocumentsFolderType:
      path = EnvFolder("XDG_DOCUMENTS_DIR");
      if (path.empty()) path = DropTrailingSlash(UStrFromNativePath(GetDocumentsFolderPath()));
      break;
    case kSupportFilesFolderType:
    case kSharedDataFolderType:
      path = SupportFilesLocation();
      if (path.empty()) path = SharedAppDataFolderPath();
      break;
    case kLocalDataFolderType:
      path = UserDataHome() + u"/" + DataFolderName();
      if (!PathIsFolder(path) && !MakeFolderChain(path)) {
        error = true;
        ShowFileErrorAlertHooked(GetLastFileError(), path);
        return;
      }
      break;
    case kTempFolderType: {
      const std::u16string temp = DropTrailingSlash(UStrFromNativePath(GetTempDir(false)));
      std::u16string refRoot;
      std::u16string tempRoot;
      if (refFile != nullptr) {
        GetDriveRootOfPath(refFile->fFolderPath, refRoot);
        GetDriveRootOfPath(temp, tempRoot);
      }
      if (refFile != nullptr && refRoot != tempRoot) {
        if (!CreateTempOnSameDrive(refFile, refRoot, path)) {
          error = true;
          return;
        }
      } else {
        path = temp.empty() ? u"/tmp" : temp;
        if (!PathIsFolder(path) && !CreateDirBW(path)) {
          error = true;
          ShowFileErrorAlertHooked(static_cast<int16_t>(EACCES), path);
          return;
        }
      }
      break;
    }
    case kDesktopFolderType:
      path = EnvFolder("XDG_DESKTOP_DIR");
      if (path.empty()) path = HomeFolder() + u"/Desktop";
      break;
    case kFontsFolderType:
      path = UserDataHome() + u"/fonts";
      break;
    default:  // caches exist only under the path override
      error = true;
      FileLog("GetDomainTypeFolder folderType " + std::to_string(folderType));
      return;
  }
  folder = MakeFolderObject(path);
}

bool GetSupportFilesFolderOK(TFile*& folder) {
  std::u16string path = SupportFilesLocation();
  if (path.empty()) path = SharedAppDataFolderPath();
  if (path.empty()) return false;
  DisposeTFile(folder);
  folder = MakeFolderObject(path);
  return true;
}

bool GetNamedFolderInFolderMac(int16_t index, const std::string& prefix, const TFile* folder,
                               TFile*& result, bool& failed) {
  std::string name;
  GetListStringMac(kNamedFoldersList, index, name);
  if (!IsSafeItemName(MacRomanToUStr(name))) {
    failed = true;
    return false;
  }
  const std::string base = prefix.empty() ? name : prefix + "/" + name;
  int16_t err = 0;
  const bool ok = CreateFolderInFolderMacOK(name, base, folder, err, result);
  if (!ok) failed = true;
  return ok;
}

bool CopyCleanupUtility(const std::u16string& source, const std::u16string& sharedFolder) {
  const std::string from = NativePath(source);
  struct stat st;
  if (stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || sharedFolder.empty()) return false;
  const std::u16string folder = DropTrailingSlash(sharedFolder) + u"/" + kCleanupFolderName;
  if (!PathIsFolder(folder) && !MakeFolderChain(folder)) return false;
  const std::string target = NativePath(folder + u"/" + kCleanupProgramName);
  int sy, sm, sd, ty, tm, td;
  bool wanted = true;
  if (UtcDayOfModify(from, sy, sm, sd) && UtcDayOfModify(target, ty, tm, td)) {
    wanted = ty < sy || (ty == sy && (tm < sm || (tm == sm && td < sd)));
  }
  if (!wanted) return false;
  if (!CopyFileByTempOK(from, target, 0755)) {
    FileLog("CheckAndMoveCleanupUtility copy failed");
    return false;
  }
  return true;
}

void CheckAndMoveCleanupUtility() {
  // The program's own copy, never one that happens to lie in the current folder.
  CopyCleanupUtility(UStrFromNativePath(GetProgramFolderPath()) + kCleanupProgramName,
                     SharedAppDataFolderPath());
}
