#pragma once
// Plain text files line by line through a 4096-byte buffer (reading), or
// written in one pass through the same size of buffer. Bytes only: the
// caller decides the encoding.

#include <cstdint>
#include <string>

#include "foundation/obj.h"

class TFile;

constexpr int32_t kTextBufferSize = 4096;
constexpr int32_t kMaxTextLine = 255;

class TReadText : public TObj {
 public:
  // Opens the file (not owned; closed by the destructor) and takes its size.
  explicit TReadText(TFile* file);
  ~TReadText() override;

  // The next byte, 0 at the end of the file.
  uint8_t ReadTextChar();
  // Up to 255 bytes; CR, LF or 0 ends a line and is not stored. endOfFile
  // when the line ended at a 0 (the end of the file).
  void ReadTextLine(std::string& line, bool& endOfFile);

  TFile* fFile = nullptr;
  int32_t fFileSize = 0;
  int32_t fFilePos = 0;
  int32_t fBufPos = 0;
  int32_t fBufFill = 0;
  bool fError = false;
  std::string fBuffer;
};

class TWriteText : public TObj {
 public:
  // Empties the file (opening it as needed).
  explicit TWriteText(TFile* file);
  ~TWriteText() override;

  // Strings longer than the buffer are written in buffer-sized pieces.
  void WriteTextString(const std::string& text);
  void WriteTextChar(uint8_t byte);
  void FlushText();

  TFile* fFile = nullptr;
  int32_t fCount = 0;
  bool fError = false;
  std::string fBuffer;
};
