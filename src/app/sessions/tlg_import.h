#pragma once
// Finding one work in a TLG corpus file. Citations are runs of bytes of 128
// or more; the file is looked at in blocks of 8192 bytes, reading only each
// block's first bytes and then the two blocks around the work's edges in
// full. The decoding of a citation run belongs to the module layer.

#include <cstdint>
#include <functional>
#include <string>

constexpr int32_t kTLGBlockSize = 8192;
// A progress dialog shows from this many blocks on, updated every 20th.
constexpr int32_t kTLGProgressBlocks = 41;

struct TTLGCitation {
  // The work's number, compared as a decimal number.
  int32_t fWork = 0;
  // The citation of the work, compared ignoring case and diacritics.
  std::u16string fText;
};

struct TTLGSource {
  int64_t fSize = 0;
  // Reads count bytes at pos (fewer at the end of the file); false on error.
  std::function<bool(int64_t pos, int32_t count, std::string& bytes)> read;
  // Decodes a citation run; false when it is none.
  std::function<bool(const std::string& run, TTLGCitation& citation)> decode;
  // Percent of blocks done; false when the user cancelled.
  std::function<bool(int32_t percent)> progress;
};

// The byte range [start, end) of the wanted work. False when it is not in
// the file or the search was cancelled or could not read.
bool LocateTLGWork(const TTLGSource& source, const TTLGCitation& wanted, int64_t& start, int64_t& end);

// The memory an import needs, in megabytes with two decimals cut, not
// rounded: 1500000 bytes is "1.50", 50000 is "0.05".
std::string FormatCutMegabytes(int64_t bytes);
