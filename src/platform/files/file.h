#pragma once
// The file object: names one file or folder on disk and reads and writes a
// file's bytes at positions kept apart for every thread that uses it.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/obj.h"

// File error codes (16-bit): 0 none, kFileNotFoundErr for a missing file or
// folder, otherwise the errno of the failed call.
constexpr int16_t kFileNoErr = 0;
constexpr int16_t kFileNotFoundErr = -43;
// A read that ran into the end of the file before the asked count.
constexpr int16_t kFileEndOfFileErr = -39;
// A folder object was asked to open as a file.
constexpr int16_t kFileIsFolderErr = 1006;
// A file that is open was asked to be deleted.
constexpr int16_t kFileBusyErr = 19;

// No open handle.
constexpr int kFileNoHandle = -1;

// Option bits of OpenFileWithOptions.
constexpr uint32_t kOpenShowAlert = 0x4;
constexpr uint32_t kOpenNoOpenAlert = 0x8;  // with kOpenShowAlert
constexpr uint32_t kOpenCreate = 0x20;      // GetNewFileFromRefFileOK only
constexpr uint32_t kOpenReadOnly = 0x100;
constexpr uint32_t kOpenLogOnly = 0x200;  // with kOpenShowAlert

// Flags of a file object.
constexpr uint32_t kTFileFlagNew = 1;
constexpr uint32_t kTFileFlagReadOnly = 2;

class TFile : public TObj {
 public:
  TFile();
  ~TFile() override;

  // Position last reached by the calling thread; 0 when it has none.
  int64_t GetThreadPosition() const;
  // Stores the calling thread's position and makes it the last thread.
  void SetThreadPosition(int64_t position);
  // The open descriptor, with the system pointer moved to the calling
  // thread's position when another thread moved it last; kFileNoHandle when closed.
  int GetHandle();
  // Installs a descriptor, closing a different one held before;
  // kFileNoHandle closes the file.
  void SetHandle(int handle);
  bool HasHandle() const;

  // position -1 means the calling thread's own position.
  bool SetPositionOK(int64_t position);
  // Reads exactly count bytes; a read cut short by the end of the file fails,
  // and the part of the buffer that was not read is zeroed.
  bool PosReadToBuffOK(void* buffer, int64_t position, int64_t count, bool showAlert);
  // Reads up to count bytes; *got receives how many were read.
  bool PosReadUpToOK(void* buffer, int64_t position, int64_t count, int64_t* got,
                     bool showAlert);
  bool PosWriteFromBuffOK(const void* buffer, int64_t position, int64_t count,
                          bool showAlert);

  uint32_t fFileType = 0;
  std::u16string fName;
  std::u16string fFolderPath;
  std::u16string fParentPath;
  bool fIsFolder = false;
  // Numbers in the file are big-endian and are swapped on this machine.
  bool fSwap = true;
  std::u16string fBaseFolderPath;
  uint32_t fFlags = 0;

 private:
  bool SetPositionLocked(int64_t position);
  // Moves count bytes between buffer and the file from position on (the lock
  // held); done := bytes moved. A read stops early at the end of the file.
  int16_t TransferLocked(char* buffer, int64_t position, int64_t count, bool write,
                         int64_t& done);
  void SetThreadPositionLocked(int64_t position);
  int64_t ThreadPositionLocked() const;

  mutable std::mutex fLock;
  std::vector<std::pair<std::thread::id, int64_t>> fThreadPositions;
  std::thread::id fLastThread;
  std::string fLastThreadName;
  int fHandle = kFileNoHandle;
};

// Frees the object held in file and clears the variable.
void DisposeTFile(TFile*& file);

void OpenFileWithOptions(TFile* file, uint32_t options, bool& error);
void OpenTFile(TFile* file, bool& error);
void OpenTFileReadOnly(TFile* file, bool& error);
void CloseTFile(TFile* file, bool flush);
void FlushTFile(TFile* file);
bool IsTFileOpen(const TFile* file);
bool IsTFileNew(const TFile* file);
bool IsTFileWritable(const TFile* file);
bool GetTFileSwap(const TFile* file);
void SetTFileSwap(TFile* file, bool swap);

// mode 0 from the start, 1 from the calling thread's position, 2 from the end.
void SetTFilePos(TFile* file, int16_t mode, bool& error, int64_t offset);
bool SeekTFile(TFile* file, int16_t mode);
int64_t GetTFilePos(TFile* file, bool& error);
void SetFileSize(TFile* file, bool showAlert, bool& error, int64_t size);
// Size in bytes; for a folder or a module bundle the total of its files.
int64_t GetTFileSize(TFile* file, bool& error);
int64_t GetFolderTotalSize(const std::u16string& folderPath, bool& error);
void GetTFilePathUTF8(const TFile* file, std::string& path);

// Full path of a file object: folder path and name joined with one "/".
std::u16string TFileFullPath(const TFile* file);

// Last file error code of the calling thread.
int16_t GetLastFileError();
void SetLastFileError(int16_t code);
// The file error code for an errno value (ENOENT and ENOTDIR give kFileNotFoundErr).
int16_t FileErrorFromErrno(int err);

// Path text between the program's UTF-16 names and the system's bytes.
std::string NativePath(const std::u16string& path);
std::u16string UStrFromNativePath(const std::string& path);

// Hooks to the debug log and the file-error alert; the alert and log layers
// install them at start-up (until then nothing is shown or written).
using TFileLogProc = void (*)(const std::string& line);
using TFileErrorAlertProc = void (*)(int16_t code, const std::u16string& name);
extern std::atomic<TFileLogProc> gFileLogHook;
extern std::atomic<TFileErrorAlertProc> gFileErrorAlertHook;
void FileLog(const std::string& line);
void ShowFileErrorAlertHooked(int16_t code, const std::u16string& name);
