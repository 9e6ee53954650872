#include "app/sessions/tlg_import.h"

#include <algorithm>
#include <cmath>

#include "foundation/string_access.h"

namespace {

constexpr int32_t kHeadBytes = 31;

bool HighByte(char c) { return static_cast<uint8_t>(c) >= 128; }

class Locator {
 public:
  Locator(const TTLGSource& source, const TTLGCitation& wanted) : fSource(source), fWanted(wanted) {}

  bool Run(int64_t& start, int64_t& end) {
    const int64_t blocks = fSource.fSize / kTLGBlockSize;
    const bool showProgress = blocks >= kTLGProgressBlocks;
    start = -1;
    end = -1;
    for (int64_t b = 0; b < blocks && !fError && end < 0; ++b) {
      if (showProgress && b > 0 && b % 20 == 0 && fSource.progress &&
          !fSource.progress(static_cast<int32_t>(std::lround(100.0 * static_cast<double>(b) / blocks)))) {
        fError = true;
        break;
      }
      TTLGCitation head;
      if (!HeadCitation(b, head)) continue;
      const int64_t before = b > 0 ? b - 1 : b;
      if (start < 0 && head.fWork >= fWanted.fWork) {
        start = Scan(before, before * kTLGBlockSize, true);
        // The work may begin exactly at this block's start.
        if (start < 0 && !fError && Same(head)) start = b * kTLGBlockSize;
        // The first block past the wanted number without the work in front
        // of it: the work is not in the file.
        if (start < 0) break;
      }
      // The same block is examined again for the end, which lies after the
      // start even when both are in the block before.
      if (start >= 0 && head.fWork > fWanted.fWork) {
        end = Scan(before, std::max(start, before * kTLGBlockSize), false);
        if (end < 0 && !fError) end = (before + 1) * kTLGBlockSize;
      }
    }
    if (fError || start < 0) return false;
    if (end < 0) end = fSource.fSize;
    return true;
  }

 private:
  bool HeadCitation(int64_t block, TTLGCitation& citation) {
    std::string bytes;
    if (!fSource.read(block * kTLGBlockSize, kHeadBytes, bytes)) {
      fError = true;
      return false;
    }
    size_t n = 0;
    while (n < bytes.size() && HighByte(bytes[n])) ++n;
    return n > 0 && fSource.decode(bytes.substr(0, n), citation);
  }

  bool Same(const TTLGCitation& c) const { return EqualUStr(c.fText, fWanted.fText, true, true); }

  // The first run in the block, from the position on, that equals (or, for
  // the end, differs from) the wanted work; -1 when none does.
  int64_t Scan(int64_t block, int64_t from, bool equal) {
    const int64_t blockStart = block * kTLGBlockSize;
    std::string bytes;
    if (!fSource.read(blockStart, kTLGBlockSize, bytes)) {
      fError = true;
      return -1;
    }
    size_t at = static_cast<size_t>(std::clamp<int64_t>(from - blockStart, 0, kTLGBlockSize));
    while (at < bytes.size()) {
      if (!HighByte(bytes[at])) {
        ++at;
        continue;
      }
      size_t runEnd = at;
      while (runEnd < bytes.size() && HighByte(bytes[runEnd])) ++runEnd;
      TTLGCitation citation;
      if (runEnd - at >= 2 && fSource.decode(bytes.substr(at, runEnd - at), citation) && Same(citation) == equal)
        return blockStart + static_cast<int64_t>(at);
      at = runEnd;
    }
    return -1;
  }

  const TTLGSource& fSource;
  const TTLGCitation& fWanted;
  bool fError = false;
};

}  // namespace

bool LocateTLGWork(const TTLGSource& source, const TTLGCitation& wanted, int64_t& start, int64_t& end) {
  if (!source.read || !source.decode) return false;
  return Locator(source, wanted).Run(start, end);
}

std::string FormatCutMegabytes(int64_t bytes) {
  std::string digits = std::to_string(bytes < 0 ? 0 : bytes);
  if (digits.size() <= 6) return "0." + std::string(6 - digits.size(), '0').append(digits).substr(0, 2);
  const size_t whole = digits.size() - 6;
  return digits.substr(0, whole) + "." + digits.substr(whole, 2);
}
