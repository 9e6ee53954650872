#include "platform/files/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/data_folders.h"
#include "foundation/text_convert.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/folders.h"

extern char** environ;

namespace {

std::u16string OpsPathTrimmed(std::u16string path) {
  while (path.size() > 1 && path.back() == u'/') path.pop_back();
  return path;
}

std::u16string LastPart(const std::u16string& path) {
  const std::u16string trimmed = OpsPathTrimmed(path);
  size_t slash = trimmed.rfind(u'/');
  return slash == std::u16string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::u16string FolderPartOf(const std::u16string& path) {
  const std::u16string trimmed = OpsPathTrimmed(path);
  size_t slash = trimmed.rfind(u'/');
  if (slash == std::u16string::npos) return std::u16string();
  return slash == 0 ? u"/" : trimmed.substr(0, slash);
}

// The item an object stands for: a file's folder path and name, or a folder's path.
std::u16string ItemPath(const TFile* file) {
  if (!file->fIsFolder && file->fName != file->fFolderPath) {
    return file->fFolderPath + u"/" + file->fName;
  }
  return OpsPathTrimmed(file->fFolderPath);
}

bool LExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Deletes one entry that is not a folder (a file or a link) or a whole folder
// without following links. Returns 0 or an error code.
int16_t DeleteTree(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return FileErrorFromErrno(errno);
  if (!S_ISDIR(st.st_mode)) {
    if (unlink(path.c_str()) != 0) return FileErrorFromErrno(errno);
    return 0;
  }
  int16_t result = 0;
  bool fileFailed = false;
  if (DIR* dir = opendir(path.c_str())) {
    std::vector<std::string> names;
    while (struct dirent* entry = readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        names.emplace_back(entry->d_name);
      }
    }
    closedir(dir);
    for (const std::string& name : names) {
      const std::string child = path + "/" + name;
      struct stat cst;
      if (lstat(child.c_str(), &cst) != 0) continue;
      if (S_ISDIR(cst.st_mode)) {
        DeleteTree(child);  // what is left shows when this folder is removed
      } else if (unlink(child.c_str()) != 0) {
        result = FileErrorFromErrno(errno);
        fileFailed = true;
      }
    }
  }
  if (!fileFailed && rmdir(path.c_str()) != 0) result = FileErrorFromErrno(errno);
  return result;
}

// Copies a file, a link (as a link) or a folder tree into target; existing
// files are replaced, existing folders merged.
bool CopyTree(const std::string& source, const std::string& target) {
  struct stat st;
  if (lstat(source.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode)) {
    std::vector<char> buf(static_cast<size_t>(st.st_size) + 1 + 4096);
    ssize_t n = readlink(source.c_str(), buf.data(), buf.size() - 1);
    if (n < 0) return false;
    unlink(target.c_str());
    return symlink(std::string(buf.data(), static_cast<size_t>(n)).c_str(), target.c_str()) == 0;
  }
  if (S_ISREG(st.st_mode)) return CopyFileByTempOK(source, target, st.st_mode & 0777);
  if (!S_ISDIR(st.st_mode)) return false;
  struct stat tst;
  if (lstat(target.c_str(), &tst) == 0) {
    if (!S_ISDIR(tst.st_mode)) return false;
  } else if (mkdir(target.c_str(), (st.st_mode & 0777) | S_IRWXU) != 0) {
    return false;
  }
  DIR* dir = opendir(source.c_str());
  if (dir == nullptr) return false;
  bool ok = true;
  while (struct dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    ok = CopyTree(source + "/" + entry->d_name, target + "/" + entry->d_name) && ok;
  }
  closedir(dir);
  return ok;
}

// Moves source to target (a full path); across file systems by copy and delete.
bool MoveItem(const std::string& source, const std::string& target, bool replace) {
  if (!replace && LExists(target)) {
    SetLastFileError(static_cast<int16_t>(EEXIST));
    return false;
  }
  if (rename(source.c_str(), target.c_str()) == 0) return true;
  int err = errno;
  if (err == ENOTEMPTY || err == EEXIST || err == EISDIR || err == ENOTDIR) {
    // A folder onto an existing folder merges; anything else replaces.
    struct stat sst;
    struct stat tst;
    if (lstat(source.c_str(), &sst) == 0 && lstat(target.c_str(), &tst) == 0 &&
        S_ISDIR(sst.st_mode) && S_ISDIR(tst.st_mode)) {
      if (CopyTree(source, target) && DeleteTree(source) == 0) return true;
      SetLastFileError(static_cast<int16_t>(EIO));
      return false;
    }
    if (DeleteTree(target) == 0 && rename(source.c_str(), target.c_str()) == 0) return true;
    err = errno;
  }
  if (err == EXDEV) {
    if (CopyTree(source, target) && DeleteTree(source) == 0) return true;
    SetLastFileError(static_cast<int16_t>(EIO));
    return false;
  }
  SetLastFileError(FileErrorFromErrno(err));
  return false;
}

std::string TrashFolder() {
  if (!gPathOverride.empty()) return gPathOverride + "Trash";
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return std::string(data) + "/Trash";
  return GetHomeFolderPath() + ".local/share/Trash";
}

std::string UrlEscapePath(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Runs a program without a shell and waits for it; true when it ended with 0.
bool RunProgramOK(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string FileURIOfPath(const std::string& path) { return "file://" + UrlEscapePath(path); }

std::vector<std::string> ShowItemsArgv(const std::string& tool, const std::string& itemPath) {
  // The escaped URI holds no quote, comma or blank, so it can stand inside
  // the tools' own argument syntax as it is.
  const std::string uri = FileURIOfPath(itemPath);
  if (tool == "gdbus") {
    return {"gdbus",
            "call",
            "--session",
            "--timeout",
            "5",
            "--dest",
            "org.freedesktop.FileManager1",
            "--object-path",
            "/org/freedesktop/FileManager1",
            "--method",
            "org.freedesktop.FileManager1.ShowItems",
            "['" + uri + "']",
            ""};
  }
  return {"dbus-send",
          "--session",
          "--print-reply",
          "--reply-timeout=5000",
          "--dest=org.freedesktop.FileManager1",
          "/org/freedesktop/FileManager1",
          "org.freedesktop.FileManager1.ShowItems",
          "array:string:" + uri,
          "string:"};
}

TRunProgramProc gRevealRunHook = &RunProgramOK;

void DefaultReveal(const std::u16string& folderPath, const std::u16string& itemPath) {
  if (gRevealRunHook == nullptr) return;
  // A file manager that offers the freedesktop interface selects the item;
  // otherwise the folder opens as it is.
  if (!itemPath.empty()) {
    const std::string item = NativePath(itemPath);
    for (const char* tool : {"gdbus", "dbus-send"}) {
      if (gRevealRunHook(ShowItemsArgv(tool, item))) return;
    }
  }
  // xdg-open hands over to the file manager and ends at once.
  gRevealRunHook({"xdg-open", NativePath(folderPath)});
}

TRevealFileProc gRevealFileHook = &DefaultReveal;

bool CopyFileByTempOK(const std::string& source, const std::string& target, uint32_t mode) {
  int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    SetLastFileError(FileErrorFromErrno(errno));
    return false;
  }
  std::string temp = target + ".XXXXXX";
  int out = mkstemp(temp.data());
  if (out < 0) {
    SetLastFileError(FileErrorFromErrno(errno));
    close(in);
    return false;
  }
  bool ok = true;
  char buf[65536];
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(out, buf + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  if (!ok) SetLastFileError(FileErrorFromErrno(errno));
  close(in);
  ok = ok && fchmod(out, static_cast<mode_t>(mode & 0777)) == 0 && fsync(out) == 0;
  ok = close(out) == 0 && ok;
  if (ok && rename(temp.c_str(), target.c_str()) != 0) {
    SetLastFileError(FileErrorFromErrno(errno));
    ok = false;
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}

void DeleteTFile(TFile* file, bool showAlert, bool& error) {
  if (file == nullptr) return;
  int16_t code = 0;
  if (file->HasHandle()) {
    FileLog("DeleteTFile refused for an open file: " + NativePath(TFileFullPath(file)));
    code = kFileBusyErr;
  } else if (file->fIsFolder) {
    code = DeleteFolderAndContent(file->fFolderPath);
  } else {
    const std::string path = NativePath(file->fFolderPath + u"/" + file->fName);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
      code = FileErrorFromErrno(errno);
    } else if (S_ISDIR(st.st_mode)) {
      code = static_cast<int16_t>(EISDIR);
    } else if (unlink(path.c_str()) != 0) {
      code = FileErrorFromErrno(errno);
    }
  }
  if (code == 0) return;
  error = true;
  SetLastFileError(code);
  if (showAlert) ShowFileErrorAlertHooked(code, GetTFileName(file));
}

bool DeleteTFileQuietOK(TFile* file) {
  bool error = false;
  DeleteTFile(file, false, error);
  return file != nullptr && !error;
}

int16_t DeleteFolderAndContent(const std::u16string& path) {
  const std::string native = NativePath(OpsPathTrimmed(path));
  struct stat st;
  if (lstat(native.c_str(), &st) != 0) return FileErrorFromErrno(errno);
  if (!S_ISDIR(st.st_mode)) return static_cast<int16_t>(ENOTDIR);
  int16_t code = DeleteTree(native);
  if (code != 0) FileLog("DeleteFolderAndContent " + native);
  return code;
}

void RemoveFolderWithNameInFolder(const std::string& name, const TFile* folder) {
  const std::u16string uname = MacRomanToUStr(name);
  if (folder == nullptr || !IsSafeItemName(uname)) return;
  const std::u16string path = OpsPathTrimmed(folder->fFolderPath) + u"/" + uname;
  if (PathIsFolder(path) && DeleteFolderAndContent(path) != 0) {
    FileLog("RemoveFolderWithNameInFolder " + NativePath(path));
  }
}

bool RecycleTFileOK(TFile*& file) {
  if (file == nullptr) return false;
  const std::string source = NativePath(ItemPath(file));
  if (!LExists(source)) return false;
  const std::string trash = TrashFolder();
  const std::string files = trash + "/files";
  const std::string info = trash + "/info";
  for (const std::string& folder : {trash, files, info}) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  const std::string base = NativePath(LastPart(ItemPath(file)));
  // The info file is made first and exclusively, which reserves the name.
  std::string name = base;
  int fd = -1;
  for (int n = 1; n < 10000 && fd < 0; ++n) {
    fd = open((info + "/" + name + ".trashinfo").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
              0600);
    if (fd < 0 && errno != EEXIST) return false;
    if (fd < 0) name = base + "." + std::to_string(n);
  }
  if (fd < 0) return false;
  char when[32];
  time_t now = time(nullptr);
  struct tm parts;
  localtime_r(&now, &parts);
  strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &parts);
  const std::string text =
      "[Trash Info]\nPath=" + UrlEscapePath(source) + "\nDeletionDate=" + when + "\n";
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (!written || rename(source.c_str(), (files + "/" + name).c_str()) != 0) {
    SetLastFileError(FileErrorFromErrno(errno));
    unlink((info + "/" + name + ".trashinfo").c_str());
    return false;
  }
  return true;
}

bool DoTheMove(const std::u16string& source, const std::u16string& destFolder, bool acceptExisting) {
  const std::string target =
      NativePath(OpsPathTrimmed(destFolder) + u"/" + LastPart(source));
  const std::string from = NativePath(OpsPathTrimmed(source));
  if (from == target) return true;
  if (MoveItem(from, target, acceptExisting)) return true;
  FileLog("DoTheMove " + from + " -> " + target);
  return false;
}

bool MoveFileToFolderOK(TFile* file, const TFile* folder, bool acceptExisting) {
  if (file == nullptr || folder == nullptr) return false;
  const std::u16string source = ItemPath(file);
  const std::u16string dest = OpsPathTrimmed(folder->fFolderPath);
  struct stat st;
  const bool sourceThere = file->fIsFolder ? PathIsFolder(source)
                                           : stat(NativePath(source).c_str(), &st) == 0;
  if (!sourceThere || !PathIsFolder(dest)) {
    FileLog("MoveFileToFolderOK No file No Directory");
    return false;
  }
  if (!DoTheMove(source, dest, acceptExisting)) return false;
  if (file->fIsFolder) {
    const std::u16string moved = dest + u"/" + LastPart(source);
    file->fFolderPath = moved;
    file->fName = moved;
    file->fParentPath = dest;
  } else {
    file->fFolderPath = dest;
    file->fParentPath = FolderPartOf(dest);
  }
  return true;
}

bool MoveFileIntoFolderOK(TFile* file, const TFile* folder) {
  return MoveFileToFolderOK(file, folder, false);
}

bool MoveTFileKeepNewerOK(TFile*& file, const TFile* folder) {
  // A same-named item must make the move fail, so the newer of the two can be chosen.
  if (MoveFileToFolderOK(file, folder, false)) return true;
  if (file == nullptr || folder == nullptr) return false;
  TFile* existing = nullptr;
  int16_t err = 0;
  CreateFileInFolderOK(GetTFileName(file), folder, err, existing);
  if (existing == nullptr || !FileExistsInFileSystem(existing)) {
    DisposeTFile(existing);
    return false;
  }
  double movingDate = 0;
  double existingDate = 0;
  GetTFileModifyDateOK(file, movingDate);
  GetTFileModifyDateOK(existing, existingDate);
  if (movingDate > existingDate) {
    DeleteTFileQuietOK(existing);
    DisposeTFile(existing);
    return MoveFileToFolderOK(file, folder, true);
  }
  DeleteTFileQuietOK(file);
  DisposeTFile(file);
  file = existing;
  return true;
}

bool MoveTFileReplacingOK(TFile*& file, const TFile* folder) {
  if (file == nullptr || folder == nullptr) return false;
  const std::u16string name = LastPart(ItemPath(file));
  const std::u16string target = OpsPathTrimmed(folder->fFolderPath) + u"/" + name;
  if (target != ItemPath(file)) {
    const bool there = file->fIsFolder ? LExists(NativePath(target)) : PathIsFile(target);
    if (there) DeleteTree(NativePath(target));
  }
  return MoveFileToFolderOK(file, folder, true);
}

bool RenameFileOK(TFile* file, const std::u16string& newName) {
  if (file == nullptr || GetTFileName(file).empty()) return false;
  if (!IsSafeItemName(newName)) {
    ShowFileErrorAlertHooked(static_cast<int16_t>(EINVAL), newName);
    return false;
  }
  std::u16string source;
  std::u16string target;
  if (!file->fIsFolder && file->fName != file->fFolderPath) {
    source = file->fFolderPath + u"/" + file->fName;
    target = file->fFolderPath + u"/" + newName;
  } else {
    source = OpsPathTrimmed(file->fFolderPath);
    target = OpsPathTrimmed(FolderPartOf(source)) + u"/" + newName;
  }
  const std::string from = NativePath(source);
  const std::string to = NativePath(target);
  int16_t code = 0;
  if (!LExists(from)) {
    code = kFileNotFoundErr;
  } else if (from != to && LExists(to)) {
    code = static_cast<int16_t>(EEXIST);
  } else if (rename(from.c_str(), to.c_str()) != 0) {
    code = FileErrorFromErrno(errno);
  }
  if (code != 0) {
    SetLastFileError(code);
    ShowFileErrorAlertHooked(code, newName);
    FileLog("RenameFileOK  FROM " + from + " TO " + to);
    return false;
  }
  if (file->fIsFolder || file->fName == file->fFolderPath) {
    file->fName = target;
    file->fFolderPath = target;
  } else {
    file->fName = newName;
  }
  return true;
}

bool RenameFileMacOK(TFile* file, const std::string& newName) {
  return RenameFileOK(file, MacRomanToUStr(newName));
}

bool ExchangeThroughTempOK(const std::string& a, const std::string& b, TItemMoveProc move) {
  std::string temp = a + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    SetLastFileError(FileErrorFromErrno(errno));
    return false;
  }
  close(fd);
  if (!move(a, temp, true)) {
    // Only the empty placeholder may go, and only while the first file is in place.
    if (LExists(a)) unlink(temp.c_str());
    return false;
  }
  if (move(b, a, false) && move(temp, b, false)) return true;
  const int16_t code = GetLastFileError();
  // Put back what moved: the second file first when it already left its place.
  const bool secondBack = LExists(b) || move(a, b, false);
  const bool firstBack = secondBack && move(temp, a, false);
  if (!firstBack) {
    // The temporary file may hold the first file's only copy: it stays.
    FileLog("ExchangeFilesOK could not put back " + a + (secondBack ? "" : " and " + b) +
            "; its content is kept at " + temp);
  }
  SetLastFileError(code);
  return false;
}

bool ExchangeFilesOK(TFile* first, TFile* second) {
  if (first == nullptr || second == nullptr) return false;
  const std::string a = NativePath(ItemPath(first));
  const std::string b = NativePath(ItemPath(second));
  CloseTFile(first, true);
  const bool secondThere = LExists(b);
  if (secondThere) CloseTFile(second, true);
  bool ok;
  if (!secondThere) {
    ok = MoveItem(a, b, false);
  } else if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) {
    ok = true;
  } else {
    ok = ExchangeThroughTempOK(a, b, &MoveItem);
  }
  if (!ok) {
    FileLog("ExchangeFilesOK " + a + " " + b);
    ShowFileErrorAlertHooked(GetLastFileError() != 0 ? GetLastFileError() : static_cast<int16_t>(EIO),
                             GetTFileName(first));
  }
  return ok;
}

bool CopyTFileToFolderOK(const TFile* file, const TFile* folder) {
  std::u16string source;
  std::u16string dest;
  if (!GetTFilePath(file, source) || !GetTFilePath(folder, dest)) return false;
  if (!LExists(NativePath(source)) || !PathIsFolder(dest)) return false;
  dest = OpsPathTrimmed(dest);
  if (file->fIsFolder || file->fName == file->fFolderPath) {
    const std::u16string target = dest + u"/" + LastPart(source);
    if (!PathIsFolder(target)) CreateDirBW(target);
    return CopyFolderContentsOK(target, source, false);
  }
  return CopyTree(NativePath(source), NativePath(dest + u"/" + LastPart(source)));
}

bool CopyFolderContentsOK(const std::u16string& destPath, const std::u16string& sourcePath,
                          bool makeSubfolder) {
  std::u16string dest = OpsPathTrimmed(destPath);
  if (makeSubfolder) {
    dest += u"/" + DataFolderName();
    if (!PathIsFolder(dest)) CreateDirBW(dest);
  }
  if (!PathIsFolder(dest)) return false;
  const std::string source = NativePath(OpsPathTrimmed(sourcePath));
  DIR* dir = opendir(source.c_str());
  if (dir == nullptr) return false;
  bool ok = true;
  const std::string target = NativePath(dest);
  while (struct dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    ok = CopyTree(source + "/" + entry->d_name, target + "/" + entry->d_name) && ok;
  }
  closedir(dir);
  return ok;
}

void RevealTFileInExplorer(const TFile* file) {
  if (file == nullptr || gRevealFileHook == nullptr) return;
  const std::u16string folder = OpsPathTrimmed(file->fFolderPath);
  gRevealFileHook(folder, file->fIsFolder ? std::u16string() : folder + u"/" + file->fName);
}

void GrantEveryoneAccess(const std::u16string& path) {
  const std::string native = NativePath(path);
  struct stat st;
  if (lstat(native.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return;
  mode_t mode = st.st_mode & 07777;
  mode |= S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;  // read for all; the owner may write
  if (S_ISDIR(st.st_mode) || (mode & S_IXUSR) != 0) mode |= S_IXUSR | S_IXGRP | S_IXOTH;
  mode &= ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
  chmod(native.c_str(), mode);
}

void GrantEveryoneAccessToTFile(const TFile* file) {
  if (file == nullptr || file->fIsFolder) return;
  GrantEveryoneAccess(file->fFolderPath + u"/" + file->fName);
}

bool FilesHaveSameContents(const std::string& a, const std::string& b) {
  std::error_code ec;
  const auto sizeA = std::filesystem::file_size(a, ec);
  if (ec) return false;
  const auto sizeB = std::filesystem::file_size(b, ec);
  if (ec || sizeA != sizeB) return false;
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  if (!x || !y) return false;
  return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(y));
}
