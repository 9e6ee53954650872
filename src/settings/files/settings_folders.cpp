#include "settings/files/settings_folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"
#include "platform/files/file_ops.h"
#include "platform/files/folders.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"
#include "settings/files/log_file.h"

namespace fs = std::filesystem;

bool CreateEmptyFileIfMissing(const std::string& path, bool& created) {
  created = false;
  std::error_code ec;
  if (fs::exists(path, ec)) return true;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return true;  // another writer made it meanwhile
    WriteDebugLog("File could not be created: " + path + ": " + std::strerror(errno));
    return false;
  }
  ::close(fd);
  created = true;
  return true;
}

bool SettingsFilePathInFolder(const std::string& name, const TFile* folder, std::string& path) {
  TFile* file = nullptr;
  int16_t err = 0;
  const std::u16string uname = AnsiToUStr(name);
  if (name.empty() || name.front() == '.' || !IsSafeItemName(uname) ||
      !CreateFileInFolderOK(uname, folder, err, file) || file == nullptr) {
    if (file != nullptr) DisposeTFile(file);
    WriteDebugLog("Settings file " + name + " could not be made, error " + std::to_string(err));
    return false;
  }
  GetTFilePathUTF8(file, path);
  DisposeTFile(file);
  return true;
}

// ---- Preference folders -----------------------------------------------------------

namespace {

std::mutex gPrefsRootLock;
std::u16string gPrefsRoot;

std::u16string JoinPath(const std::u16string& folder, const std::u16string& name) {
  if (folder.empty() || folder.back() == u'/') return folder + name;
  return folder + u"/" + name;
}

std::u16string FolderUPathOf(const TFile* folder) {
  std::u16string path;
  GetTFilePath(folder, path);
  return path;
}

// A name from a string list names one item inside its folder, never a path.
bool ListNameOK(const std::u16string& name) { return !name.empty() && IsSafeItemName(name); }

// The folder of the name inside parent, created when missing.
void GetFolderIn(const std::u16string& parent, const std::u16string& name, TFile*& folder,
                 bool& created, bool& error) {
  folder = nullptr;
  created = false;
  if (error) return;
  if (!ListNameOK(name) || parent.empty()) {
    WriteDebugLog("Preference folder name refused: " + UStrToAnsi(name));
    error = true;
    return;
  }
  const std::u16string path = JoinPath(parent, name);
  std::error_code ec;
  if (!fs::is_directory(NativePath(path), ec)) {
    created = CreateDirBW(path);
    if (!fs::is_directory(NativePath(path), ec)) {
      const int err = errno;
      if (err != ENOENT && access(NativePath(parent).c_str(), W_OK) == 0) {
        ShowTFileErrorAlert(FileErrorFromErrno(err), name);
      }
      WriteDebugLog("Preference folder could not be made: " + NativePath(path));
      error = true;
      return;
    }
  }
  int16_t code = 0;
  if (!GetFileFromFullPathOK(path + u"/", code, folder) || folder == nullptr) {
    if (folder != nullptr) DisposeTFile(folder);
    error = true;
  }
}

std::u16string ListText(int16_t list, int16_t index) {
  std::u16string text;
  GetListString(list, index, text);
  return text;
}

}  // namespace

void SetPrefsRootFolder(const std::u16string& path) {
  std::lock_guard<std::mutex> lock(gPrefsRootLock);
  gPrefsRoot = path;
}

std::u16string GetPrefsRootFolder() {
  {
    std::lock_guard<std::mutex> lock(gPrefsRootLock);
    if (!gPrefsRoot.empty()) return gPrefsRoot;
  }
  TFile* support = nullptr;
  std::u16string path;
  if (GetSupportFilesFolderOK(support)) path = FolderUPathOf(support);
  if (support != nullptr) DisposeTFile(support);
  return path;
}

void GetPrefsSubfolder(const std::u16string& name, TFile*& folder, bool& error) {
  bool created = false;
  GetFolderIn(GetPrefsRootFolder(), name, folder, created, error);
}

void GetPrefsSubfolderMac(const std::string& name, TFile*& folder, bool& error) {
  GetPrefsSubfolder(MacRomanToUStr(name), folder, error);
}

void GetGeneralPrefsFolder(TFile*& folder, bool& created, bool& writable, bool& error) {
  writable = false;
  GetFolderIn(GetPrefsRootFolder(), ListText(kSettingsFileNamesList, 1), folder, created, error);
  if (!error && folder != nullptr) {
    writable = access(NativePath(FolderUPathOf(folder)).c_str(), W_OK) == 0;
  }
}

void SetupPrefsFolders(const std::u16string& root, const std::u16string& name, TFile*& prefsFolder,
                       bool& error, TFile*& second, TFile*& first) {
  prefsFolder = second = first = nullptr;
  SetPrefsRootFolder(root);
  bool created = false;
  GetFolderIn(root, name, prefsFolder, created, error);
  if (error) return;
  const std::u16string prefsPath = FolderUPathOf(prefsFolder);
  GetFolderIn(prefsPath, ListText(kSettingsFolderNamesList, 2), first, created, error);
  GetFolderIn(prefsPath, ListText(kSettingsFolderNamesList, 3), second, created, error);
}

void CreateSupportFolderTree(const std::u16string& root, bool extra, bool& error) {
  TFile* prefs = nullptr;
  TFile* second = nullptr;
  TFile* first = nullptr;
  SetupPrefsFolders(root, ListText(kSettingsFileNamesList, 20), prefs, error, second, first);
  DisposeTFile(second);
  DisposeTFile(first);
  bool created = false;
  if (extra && !error && prefs != nullptr) {
    const std::u16string prefsPath = FolderUPathOf(prefs);
    for (int16_t index : {21, 22, 23}) {
      TFile* folder = nullptr;
      GetFolderIn(prefsPath, ListText(kSettingsFileNamesList, index), folder, created, error);
      DisposeTFile(folder);
    }
  }
  if (prefs != nullptr) DisposeTFile(prefs);
  const std::pair<int16_t, int16_t> inRoot[] = {
      {400, 101}, {kSettingsFolderNamesList, 4}, {kSettingsFolderNamesList, 9}};
  for (const auto& [list, index] : inRoot) {
    TFile* folder = nullptr;
    GetFolderIn(root, ListText(list, index), folder, created, error);
    DisposeTFile(folder);
  }
}

// ---- Settings-file copying ------------------------------------------------------------

int16_t RenameToOldFile(const std::string& name, const TFile* folder, bool& error) {
  if (error) return 0;
  const std::u16string uname = MacRomanToUStr(name);
  if (!ListNameOK(uname)) {
    error = true;
    return 0;
  }
  const std::string base = NativePath(FolderUPathOf(folder));
  const fs::path source = fs::path(base) / NativePath(uname);
  std::error_code ec;
  if (!fs::exists(source, ec)) return kFileNotFoundErr;
  fs::path target;
  for (int n = 0; n <= 99; ++n) {
    target = fs::path(base) / (NativePath(uname) + (n == 0 ? "" : std::to_string(n)) + ".old");
    if (!fs::exists(target, ec)) break;
  }
  // With every name taken the last one (99) is replaced.
  fs::rename(source, target, ec);
  if (ec) {
    WriteDebugLog("Settings file could not be renamed to " + target.string() + ": " + ec.message());
    error = true;
    return FileErrorFromErrno(ec.value());
  }
  return kFileNotFoundErr;
}

namespace {

bool ExistsIn(const TFile* folder, const std::string& name) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(NativePath(FolderUPathOf(folder))) / name, ec);
}

TFile* FileIn(const TFile* folder, const std::string& name) {
  TFile* file = nullptr;
  int16_t code = 0;
  if (!CreateFileInFolderOK(AnsiToUStr(name), folder, code, file) && file != nullptr) {
    DisposeTFile(file);
  }
  return file;
}

}  // namespace

bool CopySettingsFilesOK(TLogFile* log, int16_t first, int16_t last, bool& error, bool replace,
                         const TFile* destination, const TFile* source) {
  for (int16_t i = first; i <= last && !error; ++i) {
    bool found = false;
    std::string plain;
    GetListStringUTF8(kSettingsFileNamesList, i, found, plain);
    if (!found || !ListNameOK(AnsiToUStr(plain))) continue;
    if (i == 2) plain += ".apref";
    const std::string destName = (i == 2 || i == 19) ? plain : plain + ".qvn1";
    const uint32_t fileType = i == 2 ? 10 : i == 19 ? 14 : 11;
    std::string target = destName;
    if (!ExistsIn(destination, target) && ExistsIn(destination, plain)) target = plain;
    bool present = ExistsIn(destination, target);
    if (present && replace) {
      const int16_t code = RenameToOldFile(AnsiToMacRoman(target), destination, error);
      if (error) break;
      present = code != kFileNotFoundErr;
    }
    if (present && !replace) continue;
    if (!ExistsIn(source, plain)) continue;  // nothing to copy is no error
    TFile* from = FileIn(source, plain);
    TFile* to = FileIn(destination, target);
    if (from == nullptr || to == nullptr || !CopyFileContentsOK(from, to, fileType)) {
      error = true;
    } else if (log != nullptr) {
      bool logError = false;
      LogFileCopy(log, replace ? 3 : 2, from, logError, false, to);
    }
    DisposeTFile(from);
    DisposeTFile(to);
  }
  if (log != nullptr) log->Close();
  return !error;
}

// ---- Whole files ---------------------------------------------------------------------

void ReadWholeFile(TFile* file, std::unique_ptr<TByteBuffer>& buffer, int64_t& size, bool& error) {
  buffer.reset();
  size = 0;
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  const bool wasOpen = IsTFileOpen(file);
  if (!wasOpen) OpenTFileReadOnly(file, error);
  if (!error) size = GetTFileSize(file, error);
  if (!error && size > INT32_MAX) error = true;
  if (!error) {
    buffer = std::make_unique<TByteBuffer>(static_cast<int32_t>(size));
    if (size > 0 && !file->PosReadToBuffOK(buffer->GetData(), 0, size, true)) error = true;
  }
  if (!wasOpen) CloseTFile(file, false);
  if (error) {
    buffer.reset();
    size = 0;
  }
}

bool CopyFileContentsOK(TFile* source, TFile* destination, uint32_t) {
  if (source == nullptr || destination == nullptr) return false;
  std::unique_ptr<TByteBuffer> content;
  int64_t size = 0;
  bool error = false;
  ReadWholeFile(source, content, size, error);
  if (error) return false;
  bool created = false;
  std::string path;
  GetTFilePathUTF8(destination, path);
  if (!CreateEmptyFileIfMissing(path, created)) return false;
  const bool wasOpen = IsTFileOpen(destination);
  if (!wasOpen) OpenTFile(destination, error);
  if (!error && !IsTFileWritable(destination)) error = true;
  if (!error && size > 0 &&
      !destination->PosWriteFromBuffOK(content->GetData(), 0, size, true)) {
    error = true;
  }
  // A longer old file must not keep its tail.
  if (!error) SetFileSize(destination, true, error, size);
  CloseTFile(destination, true);
  return !error;
}

bool CopyFileWithDatesOK(TFile* source, TFile* destination, uint32_t fileType) {
  if (!CopyFileContentsOK(source, destination, fileType)) return false;
  double modified = 0;
  double createdAt = 0;
  if (GetTFileModifyDateOK(source, modified)) SetTFileModifyDateOK(destination, modified);
  if (GetTFileCreationDateOK(source, createdAt)) SetTFileCreationDateOK(destination, createdAt);
  return true;
}

void DeleteFileInFolder(const std::u16string& name, const TFile* folder, bool& error) {
  if (error) return;
  if (!ListNameOK(name)) {
    error = true;
    return;
  }
  if (!FileExistsInFolder(name, folder)) return;
  TFile* file = nullptr;
  int16_t code = 0;
  CreateFileInFolderOK(name, folder, code, file);
  if (file == nullptr) {
    error = true;
    return;
  }
  DeleteTFile(file, true, error);
  DisposeTFile(file);
}

void DeleteFileInFolderMac(const std::string& name, const TFile* folder, bool& error) {
  DeleteFileInFolder(MacRomanToUStr(name), folder, error);
}

bool OpenFileInFolderUOK(const std::u16string& name, const TFile* folder, int16_t& code,
                         TFile*& file) {
  file = nullptr;
  code = 0;
  if (!ListNameOK(name)) {
    code = kFileNotFoundErr;
    return false;
  }
  if (!CreateFileInFolderOK(name, folder, code, file) || file == nullptr) {
    if (file != nullptr) DisposeTFile(file);
    if (code == 0) code = kFileNotFoundErr;
    return false;
  }
  bool error = !FileExistsInFolder(name, folder);
  if (error) {
    code = kFileNotFoundErr;
  } else {
    OpenTFileReadOnly(file, error);
    if (error) code = GetLastFileError();
  }
  // A file that is not there or cannot be opened is no file for the caller.
  if (error) DisposeTFile(file);
  return !error;
}

bool OpenFileInFolderOK(const std::string& name, const TFile* folder, int16_t& code,
                        TFile*& file) {
  return OpenFileInFolderUOK(MacRomanToUStr(name), folder, code, file);
}

// ---- Names ---------------------------------------------------------------------------

std::string StripExtensionMac(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::u16string StripExtension(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? name : name.substr(0, dot);
}

bool IsInModulePackageFolder(const TFile* file) {
  if (file == nullptr) return false;
  std::u16string folder = file->fFolderPath;
  while (!folder.empty() && folder.back() == u'/') folder.pop_back();
  return folder.ends_with(u"atext") || folder.ends_with(u"atool");
}

bool IsSpecialModuleName(const std::string& name) {
  for (int16_t index : {16, 17}) {
    std::string special;
    GetListStringMac(10400, index, special);
    if (!special.empty() && name == special) return true;
  }
  return false;
}
