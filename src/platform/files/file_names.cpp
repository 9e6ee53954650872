#include "platform/files/file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/platform_services.h"

namespace {

bool StatPath(const std::u16string& path, struct stat& st) {
  return !path.empty() && stat(NativePath(path).c_str(), &st) == 0;
}

std::u16string NamePathTrimmed(std::u16string path) {
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  return path;
}

std::u16string JoinPath(const std::u16string& folder, const std::u16string& name) {
  if (!folder.empty() && folder.back() == u'/') {
    return folder + (!name.empty() && name.front() == u'/' ? name.substr(1) : name);
  }
  return folder + u"/" + name;
}

double AbsoluteFromTimespec(const struct timespec& ts) {
  return static_cast<double>(ts.tv_sec) - kUnixToAbsoluteSeconds +
         static_cast<double>(ts.tv_nsec) / 1e9;
}

struct timespec TimespecFromAbsolute(double date) {
  const double unix = date + kUnixToAbsoluteSeconds;
  struct timespec ts;
  ts.tv_sec = static_cast<time_t>(std::floor(unix));
  ts.tv_nsec = static_cast<long>((unix - std::floor(unix)) * 1e9);
  if (ts.tv_nsec >= 1000000000L) ts.tv_nsec = 999999999L;
  return ts;
}

// Walks up from the path while the file system stays the same.
std::u16string MountRootOf(const std::u16string& path) {
  std::string p = NativePath(path);
  if (p.empty() || p[0] != '/') return u"/";
  struct stat st;
  while (p.size() > 1 && stat(p.c_str(), &st) != 0) {
    size_t slash = p.find_last_of('/', p.size() - 2);
    p = slash == 0 || slash == std::string::npos ? "/" : p.substr(0, slash);
  }
  if (stat(p.c_str(), &st) != 0) return u"/";
  while (p.size() > 1) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    size_t slash = p.find_last_of('/');
    std::string up = slash == 0 || slash == std::string::npos ? "/" : p.substr(0, slash);
    struct stat upSt;
    if (stat(up.c_str(), &upSt) != 0 || upSt.st_dev != st.st_dev) break;
    p = up;
  }
  if (p.back() != '/') p += '/';
  return UStrFromNativePath(p);
}

}  // namespace

// ---- Names ----

std::u16string ExtensionOfName(const std::u16string& name) {
  size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos || dot == 0) return std::u16string();
  // A dot in the last or next-to-last place: one-character extensions do not count.
  if (dot + 2 >= name.size()) return std::u16string();
  if (name[dot + 1] == u' ') return std::u16string();
  if (name.find(u'/', dot) != std::u16string::npos) return std::u16string();
  return name.substr(dot + 1);
}

std::u16string NameWithoutExt(const std::u16string& name) {
  if (ExtensionOfName(name).empty()) return name;
  return name.substr(0, name.rfind(u'.'));
}

std::u16string GetTFileName(const TFile* file) {
  if (file == nullptr) return std::u16string();
  if (!file->fIsFolder) return file->fName;
  std::u16string path = NamePathTrimmed(file->fFolderPath);
  size_t slash = path.rfind(u'/');
  if (path == u"/") return path;
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::string GetTFileNameUTF8(const TFile* file) { return UStrToAnsi(GetTFileName(file)); }

std::u16string GetTFileNameNoExt(const TFile* file) { return NameWithoutExt(GetTFileName(file)); }

std::string GetTFileNameNoExtMac(const TFile* file) {
  return UStrToMacRoman(GetTFileNameNoExt(file));
}

std::u16string GetTFileExt(const TFile* file) { return ExtensionOfName(GetTFileName(file)); }

std::string GetTFileExtMac(const TFile* file) { return UStrToMacRoman(GetTFileExt(file)); }

bool GetTFilePath(const TFile* file, std::u16string& path, bool) {
  path.clear();
  if (file == nullptr) return false;
  if (file->fIsFolder || file->fName == file->fFolderPath) {
    path = file->fFolderPath;
  } else {
    path = file->fFolderPath + u"/" + file->fName;
  }
  return true;
}

bool GetTFilePathOK(const TFile* file, std::u16string& path, bool flag) {
  return GetTFilePath(file, path, flag);
}

bool GetTFilePathMac(const TFile* file, std::string& path, bool flag) {
  std::u16string u;
  bool ok = GetTFilePath(file, u, flag);
  path = UStrToMacRoman(u);
  return ok;
}

bool GetTFileRelativePath(const TFile* base, TFile*& other, std::u16string& path) {
  path.clear();
  std::u16string basePath;
  std::u16string otherPath;
  if (base == nullptr || other == nullptr) return false;
  GetTFilePath(base, basePath);
  GetTFilePath(other, otherPath);
  // A folder made for a named subfolder keeps only its parent's part; an
  // object whose base is its own path keeps its whole path.
  const size_t cut = base->fBaseFolderPath.size() + 1;
  if (base->fBaseFolderPath != basePath && cut <= basePath.size()) {
    basePath.resize(basePath.size() - cut);
  }
  if (!basePath.empty() && otherPath.compare(0, basePath.size(), basePath) == 0) {
    otherPath.erase(0, basePath.size());
  }
  path = otherPath;
  return true;
}

bool GetTFileRelativePathMac(const TFile* base, TFile*& other, std::string& path) {
  std::u16string u;
  bool ok = GetTFileRelativePath(base, other, u);
  path = UStrToMacRoman(u);
  return ok;
}

bool GetTFileType(TFile* file, uint32_t& code) {
  code = 0;
  if (file == nullptr) return false;
  GetFileTypeFromName(GetTFileNameUTF8(file), code);
  file->fFileType = code;
  return true;
}

std::u16string MacPathToWindowsPath(const std::u16string& path) {
  std::u16string rest = path;
  size_t slash = rest.find(u'/');
  if (slash != std::u16string::npos) rest = rest.substr(slash + 1);
  ReplaceAllUStr(u":", u"/", rest);
  if (slash != std::u16string::npos && (rest.empty() || rest.front() != u'/')) rest = u"/" + rest;
  return rest;
}

std::string MacPathToWindowsPathMac(const std::string& path) {
  return UStrToMacRoman(MacPathToWindowsPath(MacRomanToUStr(path)));
}

// ---- Existence ----

bool PathIsFolder(const std::u16string& path) {
  struct stat st;
  return StatPath(path, st) && S_ISDIR(st.st_mode);
}

bool PathIsFile(const std::u16string& path) {
  struct stat st;
  return StatPath(path, st) && !S_ISDIR(st.st_mode);
}

bool FileExistsInFileSystem(const TFile* file) {
  if (file == nullptr) return false;
  if (file->fIsFolder) return PathIsFolder(file->fFolderPath);
  return PathIsFile(file->fFolderPath + u"/" + file->fName);
}

bool FolderIsEmpty(const TFile* folder) {
  if (folder == nullptr) return false;
  DIR* dir = opendir(NativePath(folder->fFolderPath).c_str());
  if (dir == nullptr) return false;
  bool empty = true;
  while (struct dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      empty = false;
      break;
    }
  }
  closedir(dir);
  return empty;
}

bool ItemExistsInFolder(const std::u16string& name, const TFile* folder) {
  if (folder == nullptr) return true;
  if (!IsSafeRelativePath(name)) return false;
  struct stat st;
  return StatPath(JoinPath(folder->fFolderPath, name), st);
}

bool ItemExistsInFolderMac(const std::string& name, const TFile* folder) {
  return ItemExistsInFolder(MacRomanToUStr(name), folder);
}

bool FileExistsInFolder(const std::u16string& name, const TFile* folder) {
  if (folder == nullptr || !IsSafeRelativePath(name)) return false;
  return PathIsFile(JoinPath(folder->fFolderPath, name));
}

bool FileExistsInFolderMac(const std::string& name, const TFile* folder) {
  return FileExistsInFolder(MacRomanToUStr(name), folder);
}

bool IsTFileInFolder(const TFile* file, const TFile* folder) {
  if (file == nullptr || folder == nullptr) return false;
  std::u16string full = NamePathTrimmed(TFileFullPath(file));
  size_t slash = full.rfind(u'/');
  std::u16string parent = slash == std::u16string::npos ? std::u16string() : full.substr(0, slash);
  if (parent.empty() && slash == 0) parent = u"/";
  return NamePathTrimmed(parent) == NamePathTrimmed(folder->fFolderPath);
}

bool IsTFileAcceptable(const TFile*) { return true; }

int16_t TFilePairStubOK(TFile*, TFile*) { return -1; }

bool IsSafeItemName(const std::u16string& name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  return name.find(u'/') == std::u16string::npos && name.find(u'\0') == std::u16string::npos;
}

bool IsSafeRelativePath(const std::u16string& path) {
  if (path.empty() || path.front() == u'/') return false;
  if (path.find(u'\0') != std::u16string::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(u'/', start);
    if (end == std::u16string::npos) end = path.size();
    if (path.compare(start, end - start, u"..") == 0) return false;
    start = end + 1;
  }
  return true;
}

// ---- Drives and volumes ----

bool IsDriveLetterPath(const std::u16string& path) {
  if (path.size() < 3) return false;
  const char16_t c = path[0];
  const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  return letter && path[1] == u':' && (path[2] == u'\\' || path[2] == u'/');
}

void GetDriveRootOfPath(const std::u16string& path, std::u16string& root) {
  if (IsDriveLetterPath(path)) {
    root = path.substr(0, 3);
    return;
  }
  if (path.size() > 2 && (path.compare(0, 2, u"\\\\") == 0 || path.compare(0, 2, u"//") == 0)) {
    const char16_t sep = path[0];
    size_t end = path.find(sep, 2);
    root = end == std::u16string::npos ? path + sep : path.substr(0, end + 1);
    return;
  }
  root = MountRootOf(path);
}

void GetTFileDriveMac(const TFile* file, std::string& drive) {
  std::u16string root;
  GetDriveRootOfPath(TFileFullPath(file), root);
  if (root.size() > 1 && (root.back() == u'/' || root.back() == u'\\')) root.pop_back();
  drive = UStrToMacRoman(root);
}

bool TFilesOnSameVolume(const TFile* first, const TFile* second) {
  if (!FileExistsInFileSystem(first) || !FileExistsInFileSystem(second)) return false;
  struct stat a;
  struct stat b;
  return StatPath(first->fFolderPath, a) && StatPath(second->fFolderPath, b) && a.st_dev == b.st_dev;
}

// ---- Dates ----

bool GetTFileModifyDateOK(const TFile* file, double& date) {
  date = 0;
  if (file == nullptr) return true;
  std::u16string path = (file->fFolderPath.empty() || file->fFolderPath == file->fName)
                            ? file->fName
                            : (file->fIsFolder ? file->fFolderPath : TFileFullPath(file));
  struct stat st;
  if (StatPath(NamePathTrimmed(path), st)) date = AbsoluteFromTimespec(st.st_mtim);
  return true;
}

bool SetTFileModifyDateOK(TFile* file, double date) {
  if (file == nullptr) return false;
  const std::string path = NativePath(NamePathTrimmed(TFileFullPath(file)));
  struct timespec times[2];
  times[0].tv_nsec = UTIME_OMIT;
  times[0].tv_sec = 0;
  times[1] = TimespecFromAbsolute(date);
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    const int16_t code = FileErrorFromErrno(errno);
    SetLastFileError(code);
    ShowFileErrorAlertHooked(code, file->fFolderPath);
    return false;
  }
  return true;
}

bool GetTFileCreationDateOK(TFile* file, double& date) {
  date = 0;
  if (file == nullptr) return false;
  struct statx sx;
  const std::string path = NativePath(NamePathTrimmed(TFileFullPath(file)));
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &sx) != 0 || (sx.stx_mask & STATX_BTIME) == 0) {
    return false;
  }
  struct timespec ts;
  ts.tv_sec = sx.stx_btime.tv_sec;
  ts.tv_nsec = sx.stx_btime.tv_nsec;
  date = AbsoluteFromTimespec(ts);
  return true;
}

bool SetTFileCreationDateOK(TFile* file, double) {
  if (file == nullptr) return false;
  SetLastFileError(static_cast<int16_t>(ENOTSUP));
  ShowFileErrorAlertHooked(static_cast<int16_t>(ENOTSUP), file->fFolderPath);
  return false;
}
