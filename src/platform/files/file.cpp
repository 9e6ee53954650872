#include "platform/files/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "platform/files/platform_services.h"

std::atomic<TFileLogProc> gFileLogHook{nullptr};
std::atomic<TFileErrorAlertProc> gFileErrorAlertHook{nullptr};

namespace {

thread_local int16_t tLastFileError = 0;

// A run of accesses to one file from a foreign thread warns once.
std::mutex gLastWarnedLock;
std::u16string gLastWarnedName;

std::string CurrentThreadName() { return GetThreadName(0); }

}  // namespace

std::string NativePath(const std::u16string& path) { return UStrToAnsi(path); }

std::u16string UStrFromNativePath(const std::string& path) { return AnsiToUStr(path); }

int16_t GetLastFileError() { return tLastFileError; }
void SetLastFileError(int16_t code) { tLastFileError = code; }

int16_t FileErrorFromErrno(int err) {
  if (err == 0) return kFileNoErr;
  if (err == ENOENT || err == ENOTDIR) return kFileNotFoundErr;
  return static_cast<int16_t>(err);
}

void FileLog(const std::string& line) {
  WriteDebugLog(line);
  if (TFileLogProc proc = gFileLogHook.load()) proc(line);
}

void ShowFileErrorAlertHooked(int16_t code, const std::u16string& name) {
  if (TFileErrorAlertProc proc = gFileErrorAlertHook.load()) proc(code, name);
}

std::u16string TFileFullPath(const TFile* file) {
  if (file == nullptr) return std::u16string();
  if (file->fIsFolder) return file->fFolderPath;
  return file->fFolderPath + u"/" + file->fName;
}

void GetTFilePathUTF8(const TFile* file, std::string& path) {
  path = NativePath(TFileFullPath(file));
}

// ---- TFile ----

TFile::TFile() = default;

TFile::~TFile() { SetHandle(kFileNoHandle); }

int64_t TFile::ThreadPositionLocked() const {
  const std::thread::id self = std::this_thread::get_id();
  for (const auto& entry : fThreadPositions) {
    if (entry.first == self) return entry.second;
  }
  return 0;
}

void TFile::SetThreadPositionLocked(int64_t position) {
  const std::thread::id self = std::this_thread::get_id();
  if (fLastThread != self) {
    fLastThread = self;
    fLastThreadName = CurrentThreadName();
  }
  for (auto& entry : fThreadPositions) {
    if (entry.first == self) {
      entry.second = position;
      return;
    }
  }
  fThreadPositions.emplace_back(self, position);
}

int64_t TFile::GetThreadPosition() const {
  std::lock_guard<std::mutex> guard(fLock);
  return ThreadPositionLocked();
}

void TFile::SetThreadPosition(int64_t position) {
  std::lock_guard<std::mutex> guard(fLock);
  SetThreadPositionLocked(position);
}

bool TFile::HasHandle() const {
  std::lock_guard<std::mutex> guard(fLock);
  return fHandle != kFileNoHandle;
}

int TFile::GetHandle() {
  std::string warning;
  int handle;
  {
    std::lock_guard<std::mutex> guard(fLock);
    handle = fHandle;
    if (handle == kFileNoHandle) return kFileNoHandle;
    const std::thread::id self = std::this_thread::get_id();
    const bool foreign = fLastThread != self && fLastThread != std::thread::id();
    const std::string lastName = fLastThreadName;
    const int64_t own = ThreadPositionLocked();
    // Transfers go by explicit offsets; callers that use the descriptor
    // directly expect the system pointer at this thread's place.
    if (lseek(handle, own, SEEK_SET) >= 0) {
      SetThreadPositionLocked(own);
      return handle;
    }
    if (!foreign) return handle;
    warning = "File \"" + NativePath(TFileFullPath(this)) + "\" was created in thread \"" +
              lastName + "\" but is being accessed from thread \"" + CurrentThreadName() +
              "\". \r\n" + GetCallStackText(3, 1, "\r\n");
  }
  std::lock_guard<std::mutex> guard(gLastWarnedLock);
  if (gLastWarnedName != fName) {
    gLastWarnedName = fName;
    FileLog(warning);
  }
  return handle;
}

void TFile::SetHandle(int handle) {
  std::lock_guard<std::mutex> guard(fLock);
  if (fHandle != kFileNoHandle && fHandle != handle) {
    if (handle != kFileNoHandle) {
      FileLog("A new file handle is being assigned when an old one was still present. " +
              NativePath(TFileFullPath(this)));
    }
    if (close(fHandle) != 0) FileLog(std::string("CloseHandle Exception: ") + std::strerror(errno));
  }
  fHandle = handle;
  if (handle != kFileNoHandle) {
    fLastThread = std::this_thread::get_id();
    fLastThreadName = CurrentThreadName();
  } else {
    fLastThread = std::thread::id();
    fLastThreadName.clear();
  }
}

bool TFile::SetPositionLocked(int64_t position) {
  if (fHandle == kFileNoHandle) return false;
  if (position < -1) {
    FileLog("TFile.SetPositionOK was passed a negative position. " +
            NativePath(TFileFullPath(this)) + "\r\n" + GetCallStackText(5, 1, "\r\n"));
    return false;
  }
  if (position == -1) {
    if (fLastThread == std::this_thread::get_id()) return true;
    position = ThreadPositionLocked();
  }
  SetThreadPositionLocked(position);
  return true;
}

bool TFile::SetPositionOK(int64_t position) {
  std::lock_guard<std::mutex> guard(fLock);
  return SetPositionLocked(position);
}

namespace {

// The end of a positioned read or write: a failure is recorded, logged and,
// when asked, shown.
bool TransferDone(const TFile* file, int16_t code, const char* routine, bool showAlert) {
  if (code == kFileNoErr) return true;
  SetLastFileError(code);
  FileLog(std::string(routine) + " failed: " + NativePath(TFileFullPath(file)));
  if (showAlert) ShowFileErrorAlertHooked(code, TFileFullPath(file));
  return false;
}

}  // namespace

int16_t TFile::TransferLocked(char* buffer, int64_t position, int64_t count, bool write,
                             int64_t& done) {
  done = 0;
  if (count < 0 || (count > 0 && buffer == nullptr)) return static_cast<int16_t>(EINVAL);
  if (!SetPositionLocked(position)) {
    return fHandle == kFileNoHandle ? static_cast<int16_t>(EBADF) : static_cast<int16_t>(EINVAL);
  }
  const int64_t at = ThreadPositionLocked();
  int16_t code = kFileNoErr;
  while (done < count) {
    const size_t size = static_cast<size_t>(count - done);
    const ssize_t n = write ? pwrite(fHandle, buffer + done, size, at + done)
                            : pread(fHandle, buffer + done, size, at + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      code = FileErrorFromErrno(errno);
      break;
    }
    if (n == 0) {
      // A write that moves nothing would never finish.
      if (write) code = static_cast<int16_t>(EIO);
      break;
    }
    done += n;
  }
  SetThreadPositionLocked(at + done);
  return code;
}

bool TFile::PosReadUpToOK(void* buffer, int64_t position, int64_t count, int64_t* got,
                          bool showAlert) {
  int16_t code;
  {
    std::lock_guard<std::mutex> guard(fLock);
    code = TransferLocked(static_cast<char*>(buffer), position, count, false, *got);
  }
  return TransferDone(this, code, "TFile.PosReadToBuffOK", showAlert);
}

bool TFile::PosReadToBuffOK(void* buffer, int64_t position, int64_t count, bool showAlert) {
  int64_t got = 0;
  if (!PosReadUpToOK(buffer, position, count, &got, showAlert)) return false;
  if (got < count) {
    // What the caller's buffer held before must not pass for file data.
    std::memset(static_cast<char*>(buffer) + got, 0, static_cast<size_t>(count - got));
    SetLastFileError(kFileEndOfFileErr);
    if (showAlert) ShowFileErrorAlertHooked(kFileEndOfFileErr, TFileFullPath(this));
    return false;
  }
  return true;
}

bool TFile::PosWriteFromBuffOK(const void* buffer, int64_t position, int64_t count,
                               bool showAlert) {
  int16_t code;
  {
    std::lock_guard<std::mutex> guard(fLock);
    int64_t done = 0;
    // The buffer is only read: the transfer writes it to the file.
    code = TransferLocked(static_cast<char*>(const_cast<void*>(buffer)), position, count, true,
                          done);
  }
  return TransferDone(this, code, "TFile.PosWriteFromBuffOK", showAlert);
}

// ---- Opening and closing ----

void DisposeTFile(TFile*& file) {
  if (file != nullptr) {
    delete file;
    file = nullptr;
  }
}

void OpenFileWithOptions(TFile* file, uint32_t options, bool& error) {
  int16_t code = kFileNoErr;
  if (file == nullptr) {
    error = true;
    return;
  }
  if (file->fIsFolder) {
    error = true;
    code = kFileIsFolderErr;
  }
  const std::string path = NativePath(file->fFolderPath + u"/" + file->fName);
  if (!error) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
      code = kFileNotFoundErr;
      error = true;
    }
  }
  if (!error && !file->HasHandle()) {
    file->fFlags = 0;
    const bool readOnly = (options & kOpenReadOnly) != 0;
    int fd = open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0 && !readOnly && (errno == EACCES || errno == EROFS || errno == EPERM ||
                                errno == ETXTBSY)) {
      fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) file->fFlags = kTFileFlagReadOnly;
    }
    if (fd < 0) {
      code = FileErrorFromErrno(errno);
      error = true;
      FileLog("OpenFileWithOptions failed: " + path);
    } else {
      file->SetHandle(fd);
    }
  } else if (!error) {
    // Still the same descriptor: a read-only one stays marked as such.
    file->fFlags &= kTFileFlagReadOnly;
  }
  if (!error) return;
  SetLastFileError(code);
  if ((options & kOpenShowAlert) == 0) return;
  if ((options & kOpenLogOnly) != 0) {
    FileLog("OpenFileWithOptions: " + path);
    return;
  }
  if (file->fIsFolder) {
    ShowFileErrorAlertHooked(kFileIsFolderErr, file->fName);
  } else if (code != kFileNotFoundErr && (options & kOpenNoOpenAlert) == 0) {
    ShowFileErrorAlertHooked(code, file->fName);
  }
}

void OpenTFile(TFile* file, bool& error) {
  if (file == nullptr) {
    error = true;
    return;
  }
  if (!file->HasHandle()) OpenFileWithOptions(file, 0, error);
}

void OpenTFileReadOnly(TFile* file, bool& error) {
  if (file == nullptr) {
    error = true;
    return;
  }
  if (!file->HasHandle()) OpenFileWithOptions(file, kOpenReadOnly, error);
}

void FlushTFile(TFile* file) {
  if (file == nullptr) return;
  int handle = file->GetHandle();
  if (handle != kFileNoHandle) fsync(handle);
}

void CloseTFile(TFile* file, bool flush) {
  if (file == nullptr) return;
  if (flush) FlushTFile(file);
  file->SetHandle(kFileNoHandle);
}

bool IsTFileOpen(const TFile* file) { return file != nullptr && file->HasHandle(); }
bool IsTFileNew(const TFile* file) {
  return file != nullptr && (file->fFlags & kTFileFlagNew) != 0;
}
bool IsTFileWritable(const TFile* file) {
  return file != nullptr && (file->fFlags & kTFileFlagReadOnly) == 0;
}
bool GetTFileSwap(const TFile* file) { return file != nullptr && file->fSwap; }
void SetTFileSwap(TFile* file, bool swap) {
  if (file != nullptr) file->fSwap = swap;
}

// ---- Position and size ----

void SetTFilePos(TFile* file, int16_t mode, bool& error, int64_t offset) {
  if (file == nullptr) {
    error = true;
    return;
  }
  int64_t target = 0;
  switch (mode) {
    case 0:
      target = offset;
      break;
    case 1:
      target = file->GetThreadPosition() + offset;
      break;
    case 2: {
      struct stat st;
      int handle = file->GetHandle();
      target = (handle != kFileNoHandle && fstat(handle, &st) == 0)
                   ? static_cast<int64_t>(st.st_size) + offset
                   : offset;
      break;
    }
    default:
      target = 0;
      break;
  }
  // -1 would read as "this thread's own position".
  if (target < 0) {
    FileLog("SetTFilePos before the start of " + NativePath(TFileFullPath(file)));
    error = true;
    return;
  }
  if (!file->SetPositionOK(target)) error = true;
}

bool SeekTFile(TFile* file, int16_t mode) {
  bool error = false;
  SetTFilePos(file, mode, error, 0);
  return !error;
}

int64_t GetTFilePos(TFile* file, bool& error) {
  if (file == nullptr) {
    error = true;
    return 0;
  }
  return file->GetThreadPosition();
}

void SetFileSize(TFile* file, bool showAlert, bool& error, int64_t size) {
  if (file == nullptr) {
    error = true;
    return;
  }
  bool failed = false;
  if (!file->HasHandle()) OpenTFile(file, failed);
  int16_t code = kFileNoErr;
  int handle = file->GetHandle();
  if (handle == kFileNoHandle) {
    failed = true;
    code = GetLastFileError() != 0 ? GetLastFileError() : static_cast<int16_t>(EBADF);
  } else if (size < 0 || !file->SetPositionOK(size)) {
    failed = true;
    code = static_cast<int16_t>(EINVAL);
  } else if (ftruncate(handle, size) != 0) {
    failed = true;
    code = FileErrorFromErrno(errno);
  }
  if (!failed) return;
  error = true;
  SetLastFileError(code);
  FileLog("SetFileSize failed: " + NativePath(TFileFullPath(file)));
  if (showAlert) ShowFileErrorAlertHooked(code, file->fName);
}

int64_t GetFolderTotalSize(const std::u16string& folderPath, bool& error) {
  const std::string path = NativePath(folderPath);
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) {
    error = true;
    return 0;
  }
  int64_t total = 0;
  while (struct dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    const std::string child = path + "/" + entry->d_name;
    struct stat st;
    // Links are not followed, so a link back up the tree cannot loop.
    if (lstat(child.c_str(), &st) != 0) {
      error = true;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      total += GetFolderTotalSize(UStrFromNativePath(child), error);
    } else if (S_ISREG(st.st_mode)) {
      total += st.st_size;
    }
  }
  closedir(dir);
  return total;
}

int64_t GetTFileSize(TFile* file, bool& error) {
  if (file == nullptr) {
    error = true;
    return -1;
  }
  if (file->fIsFolder) {
    bool failed = false;
    int64_t total = GetFolderTotalSize(file->fFolderPath, failed);
    if (failed && total == 0) {
      error = true;
      return -1;
    }
    return total;
  }
  if (IsModuleBundleName(NativePath(file->fName))) {
    // A bundle named as a file is measured as the folder it is.
    bool failed = false;
    int64_t total = GetFolderTotalSize(file->fFolderPath + u"/" + file->fName, failed);
    if (failed && total == 0) {
      error = true;
      return -1;
    }
    return total;
  }
  struct stat st;
  int handle = file->GetHandle();
  int rc = handle != kFileNoHandle ? fstat(handle, &st)
                                   : stat(NativePath(TFileFullPath(file)).c_str(), &st);
  if (rc != 0 || S_ISDIR(st.st_mode)) {
    SetLastFileError(rc != 0 ? FileErrorFromErrno(errno) : kFileNotFoundErr);
    error = true;
    return -1;
  }
  return static_cast<int64_t>(st.st_size);
}
