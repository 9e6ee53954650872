#pragma once
// An anonymous in-memory file between a byte buffer and the file routines a
// document reads and writes its records with, so a record nested in a
// session's buffer goes through the same code as one on disk.

#include <cstdint>
#include <functional>

class TByteBuffer;
class TFile;

class TScratchFile {
 public:
  // name only labels the file for debugging; fFile stays nil when the
  // system gives no such file.
  TScratchFile(const char* name, bool swap);
  ~TScratchFile();
  TScratchFile(const TScratchFile&) = delete;
  TScratchFile& operator=(const TScratchFile&) = delete;

  // The buffer's bytes from pos on, the file left at its start.
  bool Fill(const TByteBuffer& buffer, int32_t pos);
  // Everything written, appended to the buffer at pos.
  bool CopyTo(TByteBuffer& buffer, int32_t& pos);

  TFile* fFile = nullptr;
};

// Writes one record through the file routines into a scratch file named name
// and appends it to the buffer at pos; error when there is no such file or
// the record could not be written or copied.
void WriteScratchRecord(const char* name, bool swap, TByteBuffer& buffer, int32_t& pos, bool& error,
                        const std::function<void(TFile* file, bool& error)>& write);
