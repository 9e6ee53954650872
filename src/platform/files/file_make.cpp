#include "platform/files/file_make.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>

#include "foundation/data_folders.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "platform/files/folders.h"
#include "platform/files/platform_services.h"

namespace {

std::u16string MakePathTrimmed(std::u16string path) {
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  return path;
}

std::u16string JoinFolderAndName(const std::u16string& folder, const std::u16string& name) {
  if (folder.empty()) return u"/" + name;
  if (folder.back() == u'/') return folder + name;
  return folder + u"/" + name;
}

// The folder part of a path: before its last "/" (empty when that is the
// first character or there is none).
std::u16string RawFolderPartOf(const std::u16string& path) {
  size_t slash = path.rfind(u'/');
  if (slash == std::u16string::npos || slash == 0) return std::u16string();
  return path.substr(0, slash);
}

// A name without an extension (no "." after the last "/", or a "." followed by a blank).
bool NameLacksExtension(const std::u16string& path) {
  size_t slash = path.rfind(u'/');
  size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return true;
  return dot + 1 < path.size() && path[dot + 1] == u' ';
}

// The first entry (in name order, so the choice does not depend on the
// file system) named prefix + "." + something.
bool FindNameWithExtension(const std::u16string& folder, const std::u16string& prefix,
                           std::u16string& found) {
  DIR* dir = opendir(NativePath(folder.empty() ? u"/" : folder).c_str());
  if (dir == nullptr) return false;
  const std::string want = NativePath(prefix) + ".";
  std::string best;
  while (struct dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() > want.size() && name.compare(0, want.size(), want) == 0 &&
        (best.empty() || name < best)) {
      best = name;
    }
  }
  closedir(dir);
  if (best.empty()) return false;
  found = UStrFromNativePath(best);
  return true;
}

void ResetObject(TFile* file) {
  file->SetHandle(kFileNoHandle);
  file->fName.clear();
  file->fFolderPath.clear();
  file->fParentPath.clear();
  file->fBaseFolderPath.clear();
  file->fFlags = 0;
}

std::u16string ProgramFolder() { return MakePathTrimmed(UStrFromNativePath(GetProgramFolderPath())); }

// Legacy colon paths inside a folder: "Sub:Name" is "Sub/Name".
std::u16string ColonsToSlashes(const std::u16string& name) {
  std::u16string out = name;
  ReplaceAllUStr(u":", u"/", out);
  return out;
}

}  // namespace

void InitTFile(TFile* file, const std::u16string& fullPath) {
  if (file == nullptr) return;
  if (file->fIsFolder) {
    file->fName = fullPath;
    file->fFolderPath = fullPath;
    file->fBaseFolderPath = fullPath;
    file->fParentPath = RawFolderPartOf(fullPath);
  } else {
    size_t slash = fullPath.rfind(u'/');
    file->fName = slash == std::u16string::npos ? std::u16string() : fullPath.substr(slash + 1);
    file->fFolderPath = RawFolderPartOf(fullPath);
    file->fBaseFolderPath = file->fFolderPath;
    file->fParentPath = RawFolderPartOf(file->fFolderPath);
  }
  file->fSwap = true;
  file->fFlags = 0;
}

void ITFileParentURL(TFile* file, const std::u16string& path, const std::u16string&, int16_t& err,
                     bool isFolder) {
  err = kFileNoErr;
  if (file == nullptr) {
    err = 1;
    return;
  }
  file->fIsFolder = isFolder;
  std::u16string work = (!file->fFolderPath.empty() && file->fFolderPath != path)
                            ? JoinFolderAndName(file->fFolderPath, path)
                            : path;
  struct stat st;
  if (isFolder) {
    if (stat(NativePath(MakePathTrimmed(work)).c_str(), &st) != 0) err = kFileNotFoundErr;
  } else if (stat(NativePath(work).c_str(), &st) == 0) {
    // Found as given.
  } else if (NameLacksExtension(work)) {
    size_t slash = work.rfind(u'/');
    const std::u16string folder = slash == std::u16string::npos ? u"." : work.substr(0, slash);
    const std::u16string name = slash == std::u16string::npos ? work : work.substr(slash + 1);
    std::u16string found;
    if (!name.empty() && FindNameWithExtension(folder, name, found)) {
      work = (slash == std::u16string::npos ? std::u16string() : work.substr(0, slash + 1)) + found;
    } else {
      err = kFileNotFoundErr;
    }
  } else {
    err = kFileNotFoundErr;
  }
  InitTFile(file, work);
  if (err == kFileNoErr) {
    uint32_t code = 0;
    GetTFileType(file, code);
  }
}

bool CreateFileFromParentFolderOK(const std::u16string& fullPath, const std::u16string& parentPath,
                                  bool isFolder, int16_t& err, TFile*& file) {
  if (file == nullptr) {
    file = new (std::nothrow) TFile();
    if (file == nullptr) {
      err = 1;
      return false;
    }
  } else {
    ResetObject(file);
  }
  ITFileParentURL(file, fullPath, parentPath, err, isFolder);
  return file != nullptr;
}

bool CreateFileFromFileRefOK(const std::u16string& fullPath, bool, int16_t& err, TFile*& file) {
  err = kFileNoErr;
  if (file == nullptr) {
    file = new TFile();
  } else {
    ResetObject(file);
  }
  size_t slash = fullPath.rfind(u'/');
  file->fIsFolder = false;
  InitTFile(file, slash == std::u16string::npos ? std::u16string() : fullPath.substr(0, slash + 1));
  return true;
}

bool DuplicateTFileOK(const TFile* file, int16_t& err, TFile*& copy) {
  if (file == nullptr) {
    err = kFileNotFoundErr;
    return false;
  }
  std::u16string path;
  GetTFilePath(file, path);
  return CreateFileFromParentFolderOK(path, file->fParentPath, file->fIsFolder, err, copy);
}

void CopyTFileObject(const TFile* source, TFile*& dest) {
  if (source == nullptr) return;
  if (dest == nullptr) dest = new TFile();
  dest->fIsFolder = source->fIsFolder;
  std::u16string path;
  GetTFilePath(source, path);
  InitTFile(dest, path);
}

bool CreateFileFolderInFolderOK(const std::u16string& name, const std::u16string& baseName,
                                const TFile* folder, bool create, int16_t& err, TFile*& file) {
  err = kFileNoErr;
  if (folder == nullptr) {
    err = kFileNotFoundErr;
    return false;
  }
  if (!name.empty() && !IsSafeRelativePath(MakePathTrimmed(name))) {
    err = EINVAL;
    return false;
  }
  std::u16string path = folder->fFolderPath;
  if (!name.empty()) path = JoinFolderAndName(path, MakePathTrimmed(name)) + u"/";
  if (file == nullptr) {
    file = new TFile();
  } else {
    ResetObject(file);
  }
  file->fIsFolder = true;
  InitTFile(file, path);
  bool ok = true;
  if (!PathIsFolder(path)) {
    if (!create) {
      err = kFileNotFoundErr;
    } else if (CreateDirBW(path)) {
      file->fFlags |= kTFileFlagNew;
    } else {
      err = GetLastFileError() != kFileNoErr ? GetLastFileError() : kFileNotFoundErr;
      ok = false;
    }
  }
  file->fFolderPath = path;
  file->fBaseFolderPath = baseName;
  const std::u16string trimmed = MakePathTrimmed(path);
  size_t slash = trimmed.rfind(u'/');
  file->fParentPath = slash == std::u16string::npos ? std::u16string() : trimmed.substr(0, slash + 1);
  return ok;
}

bool CreateFolderInFolderOK(const std::u16string& name, const std::u16string& baseName,
                            const TFile* folder, int16_t& err, TFile*& file) {
  return CreateFileFolderInFolderOK(name, baseName, folder, true, err, file);
}

bool GetFileFromFullPathOK(const std::u16string& path, int16_t& err, TFile*& file) {
  std::u16string full = path;
  bool isFolder = false;
  if (full.size() > 1 && full.back() == u'/') {
    isFolder = true;
    full = MakePathTrimmed(full);
  }
  return CreateFileFromParentFolderOK(full, RawFolderPartOf(full), isFolder, err, file);
}

bool CreateFileInFolderOK(const std::u16string& name, const TFile* folder, int16_t& err,
                          TFile*& file) {
  err = kFileNoErr;
  bool ok = true;
  if (folder == nullptr) {
    const std::u16string path =
        name.find(u'/') != std::u16string::npos ? name : JoinFolderAndName(ProgramFolder(), name);
    file = new TFile();
    file->fIsFolder = PathIsFolder(path);
    InitTFile(file, file->fIsFolder ? MakePathTrimmed(path) : path);
  } else if (!name.empty() && (name.front() == u'/' || IsDriveLetterPath(name))) {
    ok = GetFileFromFullPathOK(name, err, file);
  } else if (!name.empty()) {
    // Names from modules and links must not climb out of the folder.
    if (!IsSafeRelativePath(MakePathTrimmed(name))) {
      err = EINVAL;
      FileLog("## CreateFileInFolderOK refused " + NativePath(name));
      return false;
    }
    const bool isFolder = name.back() == u'/' || IsModuleBundleUName(MakePathTrimmed(name));
    if (isFolder) {
      const std::u16string bare = MakePathTrimmed(name);
      ok = CreateFileFolderInFolderOK(bare, bare, folder, false, err, file);
    } else {
      const std::u16string& folderPath = folder->fFolderPath;
      std::u16string path;
      if (!folderPath.empty() && folderPath.back() == u'/') {
        path = folderPath + (name.front() == u'/' ? name.substr(1) : name);
      } else {
        path = JoinFolderAndName(folderPath, name);
      }
      ok = CreateFileFromParentFolderOK(path, folderPath, false, err, file);
    }
  }
  if (file == nullptr) {
    err = kFileNotFoundErr;
    ok = false;
  }
  if (!ok) FileLog("## CreateFileInFolderOK " + NativePath(name));
  return ok;
}

bool GetFileInFolderByPathOK(const std::u16string& relPath, const TFile* folder, TFile*& file) {
  if (folder == nullptr || !IsSafeRelativePath(relPath)) return false;
  file = new TFile();
  InitTFile(file, JoinFolderAndName(MakePathTrimmed(folder->fFolderPath), relPath));
  return FileExistsInFileSystem(file);
}

TFile* FolderObjectOfPath(const std::u16string& path) {
  if (path.empty()) return nullptr;
  TFile* folder = nullptr;
  int16_t err = 0;
  if (!GetFileFromFullPathOK(path.back() == u'/' ? path : path + u"/", err, folder)) {
    DisposeTFile(folder);
    return nullptr;
  }
  return folder;
}

void GetFolderFromPathMac(const std::string& path, TFile*& folder) {
  DisposeTFile(folder);
  const std::u16string upath = MakePathTrimmed(MacRomanToUStr(path));
  if (!PathIsFolder(upath)) CreateDirBW(upath);
  folder = new TFile();
  folder->fIsFolder = true;
  InitTFile(folder, upath);
}

bool GetFileOnNamedVolumeOK(const std::string& path, const std::string& volumeName, int16_t& err,
                            TFile*& file) {
  // Mounted volumes: the last part of each mount point is its name.
  std::ifstream mounts("/proc/self/mounts");
  std::string device, mountPoint, rest;
  std::string root;
  while (mounts >> device >> mountPoint && std::getline(mounts, rest)) {
    // Blanks in mount points are written as \040.
    std::string decoded;
    for (size_t i = 0; i < mountPoint.size(); ++i) {
      if (mountPoint[i] == '\\' && i + 3 < mountPoint.size()) {
        decoded += static_cast<char>(std::stoi(mountPoint.substr(i + 1, 3), nullptr, 8));
        i += 3;
      } else {
        decoded += mountPoint[i];
      }
    }
    size_t slash = decoded.rfind('/');
    const std::string label = slash == std::string::npos ? decoded : decoded.substr(slash + 1);
    if (!label.empty() && AnsiToMacRoman(label) == volumeName) {
      root = decoded;
      break;
    }
  }
  if (root.empty()) return false;
  std::string converted = path;
  ReplaceByteInStr(':', '/', converted);
  while (!converted.empty() && converted.front() == '/') converted.erase(0, 1);
  // The legacy path stays on its volume.
  if (!IsSafeRelativePath(MacRomanToUStr(converted)) && !converted.empty()) return false;
  if (root.back() != '/') root += '/';
  return GetFileFromFullPathMacOK(AnsiToMacRoman(root) + converted, err, file);
}

bool CreateExecutableFileOK(TFile*& file) {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) {
    DisposeTFile(file);
    return false;
  }
  int16_t err = 0;
  return GetFileFromFullPathOK(UStrFromNativePath(std::string(buf, static_cast<size_t>(n))), err,
                               file);
}

bool SetQuorvandelExeFolderOK(const std::u16string&, TFile*& folder) {
  if (folder == nullptr) folder = new TFile();
  folder->SetHandle(kFileNoHandle);
  folder->fIsFolder = true;
  InitTFile(folder, ProgramFolder());
  return true;
}

void GetAFolderInQuorvandelFolder(const std::string& name, TFile*& folder, bool& failed) {
  TFile* exeFolder = nullptr;
  SetQuorvandelExeFolderOK(u"", exeFolder);
  int16_t err = 0;
  failed = !CreateFolderInFolderMacOK(name, name, exeFolder, err, folder);
  DisposeTFile(exeFolder);
  if (err != kFileNoErr && err != kFileNotFoundErr && IsTFileWritable(folder)) {
    ShowFileErrorAlertHooked(err, MacRomanToUStr(name));
  }
}

bool GetResourcesFileOK(const std::string& name, const std::string& subfolder, bool isFolder,
                        int16_t& err, TFile*& file) {
  std::string itemName = name;
  std::string sub = subfolder;
  if (sub.empty() && isFolder && !itemName.empty()) {
    sub = itemName;
    itemName.clear();
  }
  err = kFileNoErr;
  TFile* resources = new TFile();
  resources->fIsFolder = true;
  InitTFile(resources, MakePathTrimmed(UStrFromNativePath(GetResourcesFolderPath())));
  bool ok;
  if (!sub.empty()) {
    TFile* subFolder = nullptr;
    ok = CreateFolderInFolderMacOK(sub, sub, resources, err, subFolder);
    if (ok) {
      if (isFolder) {
        if (itemName.empty()) {
          std::swap(file, subFolder);
        } else {
          const std::u16string u = MacRomanToUStr(itemName);
          ok = CreateFileFolderInFolderOK(u, u, subFolder, false, err, file);
        }
      } else {
        ok = CreateFileInFolderMacOK(itemName, subFolder, err, file);
      }
    }
    DisposeTFile(subFolder);
  } else {
    ok = CreateFileInFolderMacOK(itemName, resources, err, file);
  }
  DisposeTFile(resources);
  return ok;
}

void GetParentFolder(const TFile* file, TFile*& folder, bool& failed) {
  if (file == nullptr) {
    failed = true;
    return;
  }
  const std::u16string path = MakePathTrimmed(file->fIsFolder ? file->fParentPath : file->fFolderPath);
  if (path.empty() || !PathIsFolder(path)) {
    failed = true;
    return;
  }
  if (folder == nullptr) folder = new TFile();
  folder->SetHandle(kFileNoHandle);
  folder->fIsFolder = true;
  InitTFile(folder, path);
}

bool GetNewFileFromRefFileOK(const std::u16string& name, uint32_t fileType, TFile* folderOrFile,
                             uint32_t options, TFile*& file) {
  std::u16string fullName = name;
  if ((options & kOpenCreate) != 0) {
    struct TExt {
      uint32_t type;
      const char16_t* ext;
      const char16_t* alt;
    };
    static const TExt kExts[] = {{1, u"txt", nullptr},    {11, u"qvn1", u"apref"},
                                 {12, u"atext", nullptr}, {13, u"quorva", nullptr},
                                 {15, u"qvn4", u"zazorovo"}, {17, u"qvn7", nullptr},
                                 {31, u"qvn2", nullptr}};
    for (const TExt& e : kExts) {
      if (e.type != fileType) continue;
      const std::u16string ext = std::u16string(u".") + e.ext;
      const bool hasAlt = e.alt != nullptr && UStrEndsWith(name, std::u16string(u".") + e.alt, false);
      if (!UStrEndsWith(name, ext, false) && !hasAlt) fullName = name + ext;
    }
    int16_t err = 0;
    if (!CreateFileInFolderOK(name, folderOrFile, err, file) ||
        (err != kFileNoErr && err != kFileNotFoundErr)) {
      return false;
    }
  } else {
    if (folderOrFile == nullptr) return false;
    file = folderOrFile;
    fullName = file->fName;
  }
  if (file->fIsFolder) return false;
  const std::u16string folderPath = file->fFolderPath;
  if (PathIsFile(JoinFolderAndName(folderPath, file->fName)) || PathIsFile(JoinFolderAndName(folderPath, fullName))) {
    if (!PathIsFile(JoinFolderAndName(folderPath, file->fName))) file->fName = fullName;
    bool error = false;
    OpenFileWithOptions(file, options, error);
    if (!error) file->fFileType = fileType;
    return !error;
  }
  const std::string path = NativePath(JoinFolderAndName(folderPath, fullName));
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int16_t code = FileErrorFromErrno(errno);
    SetLastFileError(code);
    FileLog("GetNewFileFromRefFileOK could not create " + path);
    if ((options & kOpenLogOnly) == 0) ShowFileErrorAlertHooked(code, UStrFromNativePath(path));
    return false;
  }
  file->fName = fullName;
  file->SetHandle(fd);
  file->fFlags |= kTFileFlagNew;
  file->fFileType = fileType;
  return true;
}

int16_t RepointTFile(TFile* file, const std::u16string& name) {
  if (file == nullptr) return -1;
  if (!IsSafeItemName(name)) return static_cast<int16_t>(EINVAL);
  file->SetHandle(kFileNoHandle);
  int16_t err = 0;
  const std::u16string folder = file->fFolderPath;
  file->fFolderPath.clear();
  ITFileParentURL(file, JoinFolderAndName(folder, name), u"", err, false);
  return err;
}

int16_t RepointTFileMac(TFile* file, const std::string& name) {
  return RepointTFile(file, MacRomanToUStr(name));
}

int16_t GetUniqueFileName(const std::u16string& name, const TFile*, TFile*& file,
                          std::u16string& resultName) {
  size_t dot = name.rfind(u'.');
  const std::u16string base = dot == std::u16string::npos ? name : name.substr(0, dot);
  const std::u16string ext = dot == std::u16string::npos ? std::u16string() : name.substr(dot);
  resultName = name;
  if (file == nullptr) return 0;
  int16_t code = 0;
  for (int n = 0; n < 100; ++n) {
    resultName = n == 0 ? base + ext : base + UStrFromNativePath(std::to_string(n)) + ext;
    code = RepointTFile(file, resultName);
    if (code != 0) break;
  }
  return code;
}

int16_t GetUniqueFileNameMac(const std::string& name, const TFile* folder, TFile*& file,
                             std::string& resultName) {
  std::u16string result;
  int16_t code = GetUniqueFileName(MacRomanToUStr(name), folder, file, result);
  resultName = UStrToMacRoman(result);
  return code;
}

bool GetFreeDotNumberedNameOK(TFile*& file) {
  if (file == nullptr) return false;
  std::string base = GetTFileNameNoExtMac(file);
  const std::string extension = GetTFileExtMac(file);
  const std::string ext = extension.empty() ? std::string() : "." + extension;
  const size_t limit = (base.size() < 2 || base.size() > 32768) ? 1 : base.size() - 1;
  size_t truncations = 0;
  int16_t code = 0;
  // The counter is bounded too, so a folder full of candidates cannot hold us.
  for (int n = 1; code != kFileNotFoundErr && truncations < limit && n <= 100000; ++n) {
    std::string candidate = "." + std::to_string(n) + base;
    if (candidate.size() >= 31 && !base.empty()) {
      base.pop_back();
      ++truncations;
      candidate = "." + std::to_string(n) + base;
    }
    code = RepointTFileMac(file, candidate + ext);
  }
  return code == kFileNotFoundErr;
}

bool CreateFileInFolderMacOK(const std::string& name, const TFile* folder, int16_t& err,
                             TFile*& file) {
  std::u16string u = MacRomanToUStr(name);
  if (folder != nullptr && !(u.size() >= 3 && u[1] == u':' && u[2] == u'\\')) u = ColonsToSlashes(u);
  return CreateFileInFolderOK(u, folder, err, file);
}

bool CreateFolderInFolderMacOK(const std::string& name, const std::string& baseName,
                               const TFile* folder, int16_t& err, TFile*& file) {
  return CreateFileFolderInFolderOK(MacRomanToUStr(name), MacRomanToUStr(baseName), folder, true,
                                    err, file);
}

bool GetFileFromFullPathMacOK(const std::string& path, int16_t& err, TFile*& file) {
  return GetFileFromFullPathOK(MacRomanToUStr(path), err, file);
}

bool GetNewFileFromRefFileMacOK(const std::string& name, uint32_t fileType, TFile* folderOrFile,
                                uint32_t options, TFile*& file) {
  return GetNewFileFromRefFileOK(MacRomanToUStr(name), fileType, folderOrFile, options, file);
}
