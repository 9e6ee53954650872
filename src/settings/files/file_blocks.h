#pragma once
// Block copies and 32-bit value writes for writers that rebuild a file
// through a temporary file: unchanged stretches of the old file are copied,
// tables of 32-bit values written in one go.

#include <cstdint>

class TFile;
class TLongIntArray;

// Largest block held in memory by CopyFileBlock.
inline constexpr int32_t kFileBlockSize = 100000;

// Copies count bytes from the source position to the destination's current
// position, kFileBlockSize bytes at a time. Answers the number of rounds.
int32_t CopyFileBlock(int64_t sourcePosition, int64_t count, TFile* source, TFile* destination,
                      bool& error);
// The first byteCount / 4 values as they lie in memory (no swapping), padded
// with zero bytes to byteCount. A nil array, a byte count below 4 or one past
// the array's values is an error and writes nothing.
void WriteLongsAt(TFile* file, const TLongIntArray* array, int64_t position, int32_t byteCount,
                  bool alert, bool& error);
// The first count values at the file's current position in the file's byte
// order; nothing for a count of 0 or less. A writer that reports its own
// failure passes alert false.
void WriteLongIntArray(TFile* file, int32_t count, const TLongIntArray* array, bool& error, bool alert = true);
