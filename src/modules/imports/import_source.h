#pragma once
// Which bytes of a chosen file an import reads: the whole file, one chunk of a
// large plain text, or the rest of the file from an offset on (a TLG text
// continued from a chosen work, with the identification bytes that begin the
// file read apart).

#include <cstdint>
#include <string>

class TFile;

// Import kinds the callers pass.
enum : int16_t {
  kImportPDF = 1,
  kImportHTML = 2,
  kImportPlainText = 3,
  kImportByExtension = 4,
};

// Part selector 0: the whole file; n > 0: chunk n; -s: from byte s to the end.
// False (nothing to read) when the selected part lies outside the file.
bool ImportPartRange(int32_t selector, int64_t fileSize, int64_t& start, int64_t& length);

// A chunk boundary moved back onto the first byte of a UTF-8 character, so
// that neighbouring chunks neither split nor share one. bytesBefore holds the
// (up to 3) bytes before the boundary, atBoundary the byte at it.
int64_t AlignChunkBoundary(int64_t boundary, const std::string& bytesBefore, uint8_t atBoundary);

// The first 31 bytes of the file, cut before the first byte below 128.
void ReadLeadingIDBytes(TFile* file, std::string& text, bool& error);

// Reads the bytes the selector chooses (for plain text with chunk boundaries
// kept on whole characters). fileSize is checked against the file itself.
void ReadImportBytes(TFile* file, int16_t kind, int32_t selector, int64_t fileSize,
                     std::string& bytes, std::string& leadingIDBytes, bool& error);
