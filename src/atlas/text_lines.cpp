#include "atlas/text_lines.h"

#include <algorithm>

#include "platform/files/file.h"

TReadText::TReadText(TFile* file) : fFile(file), fBuffer(kTextBufferSize, '\0') {
  OpenFileWithOptions(fFile, kOpenShowAlert, fError);
  if (fError) return;
  const int64_t size = GetTFileSize(fFile, fError);
  // Larger files are read up to what the 32-bit position holds.
  fFileSize = static_cast<int32_t>(std::clamp<int64_t>(size, 0, INT32_MAX));
  SetTFilePos(fFile, 0, fError, 0);
}

TReadText::~TReadText() {
  if (fFile && IsTFileOpen(fFile)) CloseTFile(fFile, false);
}

uint8_t TReadText::ReadTextChar() {
  if (fBufPos >= fBufFill) {
    if (fFilePos >= fFileSize) return 0;
    fBufPos = 0;
    fBufFill = std::min(kTextBufferSize, fFileSize - fFilePos);
    int64_t got = 0;
    fError = !fFile->PosReadUpToOK(fBuffer.data(), fFilePos, fBufFill, &got, false);
    // A file cut short under us ends here rather than handing out stale bytes.
    if (fError || got < fBufFill) {
      fBufFill = static_cast<int32_t>(std::max<int64_t>(got, 0));
      fFileSize = fFilePos + fBufFill;
      if (fBufFill == 0) return 0;
    }
    fFilePos += fBufFill;
  }
  return static_cast<uint8_t>(fBuffer[fBufPos++]);
}

void TReadText::ReadTextLine(std::string& line, bool& endOfFile) {
  line.clear();
  endOfFile = false;
  for (;;) {
    const uint8_t c = ReadTextChar();
    if (c == 0) {
      endOfFile = true;
      return;
    }
    if (c == 10 || c == 13) return;
    line += static_cast<char>(c);
    if (static_cast<int32_t>(line.size()) >= kMaxTextLine) return;
  }
}

TWriteText::TWriteText(TFile* file) : fFile(file), fBuffer(kTextBufferSize, '\0') {
  if (!IsTFileOpen(fFile)) OpenTFile(fFile, fError);
  if (!fError) SetFileSize(fFile, true, fError, 0);
  if (!fError) SetTFilePos(fFile, 0, fError, 0);
}

TWriteText::~TWriteText() {
  if (fFile && IsTFileOpen(fFile)) {
    FlushText();
    CloseTFile(fFile, true);
  }
}

void TWriteText::WriteTextString(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const size_t piece = std::min(text.size() - done, static_cast<size_t>(kTextBufferSize - 1));
    if (fCount + static_cast<int32_t>(piece) >= kTextBufferSize) FlushText();
    fBuffer.replace(static_cast<size_t>(fCount), piece, text, done, piece);
    fCount += static_cast<int32_t>(piece);
    done += piece;
  }
}

void TWriteText::WriteTextChar(uint8_t byte) {
  if (fCount + 1 >= kTextBufferSize) FlushText();
  fBuffer[static_cast<size_t>(fCount++)] = static_cast<char>(byte);
}

void TWriteText::FlushText() {
  if (fCount <= 0) return;
  // Position -1 writes at the calling thread's position and advances it.
  fError = !fFile->PosWriteFromBuffOK(fBuffer.data(), -1, fCount, true);
  fCount = 0;
}
