#pragma once
// An anonymous in-memory file between a byte buffer and the file routines a
// document reads and writes its records with, so a record nested in a
// session's buffer goes through the same code as one on disk.

#include <cstdint>
#include <functional>
#include <string>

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
  // Moves pos past what was read of the file, the record read through.
  void StepOver(int32_t& pos) const;

  TFile* fFile = nullptr;
};

// Reads a record's kind and the name it is about.
using TRecordHeadReader = void (*)(TFile* file, int32_t& kind, std::string& name, bool& error);

// Opens the buffer's record at pos in scratch and reads its head: false when
// the bytes can't be held or the head is damaged or not of code.
bool OpenScratchRecord(TScratchFile& scratch, const TByteBuffer& buffer, int32_t pos, int32_t code,
                       TRecordHeadReader readHead, std::string& name);

// Writes one record through the file routines into a scratch file named name
// and appends it to the buffer at pos; error when there is no such file or
// the record could not be written or copied.
void WriteScratchRecord(const char* name, bool swap, TByteBuffer& buffer, int32_t& pos, bool& error,
                        const std::function<void(TFile* file, bool& error)>& write);
