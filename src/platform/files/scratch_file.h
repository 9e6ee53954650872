#pragma once
// An anonymous in-memory file between a byte buffer and the file routines a
// document reads and writes its records with, so a record nested in a
// session's buffer goes through the same code as one on disk.

#include <cstdint>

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
