#include "framework/records/document_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_names.h"

namespace {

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
  if (stat(target.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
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
