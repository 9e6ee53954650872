#pragma once
// Block reads from a module file at the calling thread's position. Every read
// checks its byte count against what is left of the file (64-bit arithmetic)
// before anything is allocated, and does nothing once err is set.

#include <cstdint>

class TFile;
class TByteBuffer;
class TIntArray;

// Reads count bytes into buffer (sized to count). A negative count, one past
// 2 GB or one the file does not hold sets err.
void ReadModuleBlock(TFile* file, TByteBuffer& buffer, int64_t count, bool& err);
// The same at an explicit file position (the thread's position is left alone).
void ReadModuleBlockAt(TFile* file, TByteBuffer& buffer, int64_t pos, int64_t count, bool& err);
// One 32-bit value in the file's byte order; 0 when err is or becomes set.
int32_t ReadModuleInt32(TFile* file, bool& err);
// The same at an explicit file position.
int32_t ReadModuleInt32At(TFile* file, int64_t pos, bool& err);
// count 16-bit values in the file's byte order appended to array (cleared
// first); a negative count sets err.
void ReadModuleInt16Array(TFile* file, TIntArray& array, int64_t count, bool& err);
