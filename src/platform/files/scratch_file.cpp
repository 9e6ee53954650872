#include "platform/files/scratch_file.h"

#include <sys/mman.h>

#include <climits>
#include <string>

#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"

TScratchFile::TScratchFile(const char* name, bool swap) {
  const int handle = memfd_create(name, MFD_CLOEXEC);
  if (handle < 0) return;
  fFile = new TFile();
  fFile->SetHandle(handle);
  SetTFileSwap(fFile, swap);
}

TScratchFile::~TScratchFile() { DisposeTFile(fFile); }

bool TScratchFile::Fill(const TByteBuffer& buffer, int32_t pos) {
  if (fFile == nullptr || pos < 0 || pos > buffer.GetSize()) return false;
  const int32_t count = buffer.GetSize() - pos;
  std::string bytes;
  if (count > 0) buffer.GetStrBytes(pos, count, bytes);
  if (count > 0 && !fFile->PosWriteFromBuffOK(bytes.data(), 0, count, false)) return false;
  return fFile->SetPositionOK(0);
}

bool TScratchFile::CopyTo(TByteBuffer& buffer, int32_t& pos) {
  bool error = fFile == nullptr;
  const int64_t size = error ? 0 : GetTFileSize(fFile, error);
  if (error || size < 0 || size > static_cast<int64_t>(INT32_MAX) - pos) return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  if (size > 0 && !fFile->PosReadToBuffOK(bytes.data(), 0, size, false)) return false;
  if (buffer.GetSize() < pos + static_cast<int32_t>(size)) buffer.SetSize(pos + static_cast<int32_t>(size));
  buffer.PutStrBytes(pos, bytes);
  pos += static_cast<int32_t>(size);
  return true;
}

void TScratchFile::StepOver(int32_t& pos) const { pos += static_cast<int32_t>(fFile->GetThreadPosition()); }

bool OpenScratchRecord(TScratchFile& scratch, const TByteBuffer& buffer, int32_t pos, int32_t code,
                       TRecordHeadReader readHead, std::string& name) {
  if (!scratch.Fill(buffer, pos)) return false;
  int32_t kind = 0;
  bool error = false;
  readHead(scratch.fFile, kind, name, error);
  return !error && kind == code;
}

void WriteScratchRecord(const char* name, bool swap, TByteBuffer& buffer, int32_t& pos, bool& error,
                        const std::function<void(TFile* file, bool& error)>& write) {
  TScratchFile scratch(name, swap);
  if (scratch.fFile == nullptr) {
    error = true;
    return;
  }
  write(scratch.fFile, error);
  if (!error && !scratch.CopyTo(buffer, pos)) error = true;
}
