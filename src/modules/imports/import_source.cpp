#include "modules/imports/import_source.h"

#include <algorithm>
#include <limits>

#include "modules/imports/import_text.h"
#include "platform/files/file.h"

namespace {

// Largest part read into memory at once.
constexpr int64_t kMaxImportBytes = std::numeric_limits<int32_t>::max();

bool ReadAt(TFile* file, int64_t position, int64_t count, std::string& out) {
  out.assign(static_cast<size_t>(count), '\0');
  return count == 0 || file->PosReadToBuffOK(out.data(), position, count, false);
}

bool IsContinuationByte(uint8_t b) { return b >= 0x80 && b <= 0xBF; }

}  // namespace

bool ImportPartRange(int32_t selector, int64_t fileSize, int64_t& start, int64_t& length) {
  start = 0;
  length = 0;
  if (fileSize < 0) return false;
  if (selector == 0) {
    length = fileSize;
  } else if (selector < 0) {
    start = -static_cast<int64_t>(selector);
    if (start > fileSize) return false;
    length = fileSize - start;
  } else {
    start = (static_cast<int64_t>(selector) - 1) * kImportChunkSize;
    if (start >= fileSize) return false;
    length = std::min(kImportChunkSize, fileSize - start);
  }
  return true;
}

int64_t AlignChunkBoundary(int64_t boundary, const std::string& bytesBefore, uint8_t atBoundary) {
  if (!IsContinuationByte(atBoundary)) return boundary;
  // Walk back over continuation bytes to the lead byte that starts them.
  int64_t back = 0;
  for (size_t i = bytesBefore.size(); i > 0; --i) {
    uint8_t b = static_cast<uint8_t>(bytesBefore[i - 1]);
    ++back;
    if (b >= 0xC0 && b <= 0xF7) return boundary - back;
    if (!IsContinuationByte(b)) break;
  }
  return boundary;  // not UTF-8 here: keep the byte count
}

void ReadLeadingIDBytes(TFile* file, std::string& text, bool& error) {
  text.clear();
  if (error) return;
  int64_t got = 0;
  std::string bytes(31, '\0');
  if (!file->PosReadUpToOK(bytes.data(), 0, 31, &got, false)) {
    error = true;
    return;
  }
  bytes.resize(static_cast<size_t>(got));
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (static_cast<uint8_t>(bytes[i]) < 128) {
      bytes.resize(i);
      break;
    }
  }
  text = bytes;
}

void ReadImportBytes(TFile* file, int16_t kind, int32_t selector, int64_t fileSize,
                     std::string& bytes, std::string& leadingIDBytes, bool& error) {
  bytes.clear();
  leadingIDBytes.clear();
  if (error) return;
  bool sizeError = false;
  int64_t actualSize = GetTFileSize(file, sizeError);
  int64_t start = 0;
  int64_t length = 0;
  if (sizeError || fileSize != actualSize || !ImportPartRange(selector, fileSize, start, length) ||
      length > kMaxImportBytes) {
    error = true;
    return;
  }
  if (kind == kImportByExtension && selector < 0) ReadLeadingIDBytes(file, leadingIDBytes, error);
  if (error || kind == kImportPDF) return;
  if (kind == kImportPlainText && selector > 0) {
    auto align = [&](int64_t boundary) {
      if (boundary <= 0 || boundary >= fileSize) return boundary;
      int64_t from = std::max<int64_t>(0, boundary - 3);
      std::string around;
      if (!ReadAt(file, from, boundary - from + 1, around)) {
        error = true;
        return boundary;
      }
      return AlignChunkBoundary(boundary, around.substr(0, around.size() - 1),
                                static_cast<uint8_t>(around.back()));
    };
    int64_t end = align(start + length);
    start = align(start);
    length = end - start;
    if (error) return;
  }
  if (!ReadAt(file, start, length, bytes)) {
    bytes.clear();
    error = true;
  }
}
