#include "framework/records/document_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"

namespace {

// The permission bits a newly made file would get (0666 less the process's
// file-creation mask); 0600 when the mask cannot be read. The mask is read
// rather than set, since setting it would race with other threads.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      const unsigned long mask = std::strtoul(line.c_str() + 6, nullptr, 8);
      return static_cast<mode_t>(0666 & ~mask);
    }
  }
  return 0600;
}

void Fail(const TFile* file, int err, bool& error) {
  const int16_t code = FileErrorFromErrno(err);
  SetLastFileError(code);
  ShowFileErrorAlertHooked(code, file->fName);
  error = true;
}

}  // namespace

void SaveThroughTemporaryFile(TFile* file, const TFileContentWriter& write, bool& error) {
  if (error) return;
  if (file == nullptr || file->fIsFolder) {
    error = true;
    return;
  }
  std::u16string targetPath;
  GetTFilePath(file, targetPath);
  const std::string target = NativePath(targetPath);

  // Same folder, so the final rename never crosses file systems.
  std::string temp = target + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    Fail(file, errno, error);
    return;
  }
  struct stat st;
  fchmod(fd, stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode());
  ::close(fd);

  TFile tempFile;
  InitTFile(&tempFile, UStrFromNativePath(temp));
  tempFile.fFileType = file->fFileType;
  tempFile.fSwap = file->fSwap;
  OpenTFile(&tempFile, error);
  if (!error) {
    SetTFilePos(&tempFile, 0, error, 0);
    if (!error) write(&tempFile, error);
  }
  if (IsTFileOpen(&tempFile)) {
    if (!error) {
      // Flushed to the disk before it takes the target's place.
      const int handle = tempFile.GetHandle();
      if (handle >= 0 && fsync(handle) != 0) Fail(file, errno, error);
    }
    CloseTFile(&tempFile, !error);
  }
  if (!error && rename(temp.c_str(), target.c_str()) != 0) Fail(file, errno, error);
  if (error) unlink(temp.c_str());
}
