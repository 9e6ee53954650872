#pragma once
// Typed fields of the program's data files, read and written at explicit
// positions (-1 = where the calling thread left off). Every routine sets err
// when its transfer failed and does nothing once err is set, so a run of reads
// or writes is checked once at its end.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TFile;
class TByteBuffer;
class TCharArray;
class TRecord;

// Field size of the module header name at the start of a content module.
constexpr int32_t kModuleHeaderNameSize = 256;

// True when count bytes from pos (-1 = the thread's position) lie inside the
// file; checked before anything is allocated for a count read from a file.
bool TFileHoldsBytes(TFile* file, int64_t pos, int64_t count);

void ReadTFileToBuffer(TFile* file, TByteBuffer& buffer, int64_t pos, int32_t count, bool alert,
                       bool& err);
void ReadTFileInt16(TFile* file, int16_t& value, int64_t pos, bool alert, bool& err);
void ReadTFileInt32(TFile* file, int32_t& value, int64_t pos, bool alert, bool swap, bool& err);
void ReadTFileLongPair(TFile* file, int32_t& first, int32_t& second, int64_t pos, bool alert,
                       bool swap, bool& err);
void ReadTFileShortRect(TFile* file, Rect& rect, int64_t pos, bool alert, bool& err);
// The array must already hold count bytes or more.
void ReadTFileToCharArray(TFile* file, TCharArray& array, int64_t pos, int32_t count, bool alert,
                          bool& err);
void ReadTFileStr(TFile* file, std::string& text, int64_t pos, int32_t count, bool alert,
                  bool& err);
// A counted field of fieldSize bytes; a length byte past the field is clipped.
void ReadTFilePString(TFile* file, std::string& text, int64_t pos, int32_t fieldSize, bool alert,
                      bool& err);
// A nil record sets err; a failed read leaves the record as it was.
void ReadTFileObject(TFile* file, TRecord* record, int64_t pos, bool alert, bool& err);
// The name at the start of a content module; a length byte of 0xFF marks a
// little-endian module and clears the file's swap flag.
void ReadTFileHeaderName(TFile* file, std::string& name, bool& err);
int32_t ReadNextTFileInt32(TFile* file, bool& err);
// Reads a 32-bit count, notes where the items start and steps over them; a
// block that would pass the end of the file sets err.
void SkipTFileCountedBlock(TFile* file, int16_t itemSize, int32_t& count, int64_t& start,
                           bool& err);

void WriteTFileFromBuffer(TFile* file, const TByteBuffer& buffer, int64_t pos, int32_t count,
                          bool alert, bool& err);
void WriteTFileInt16(TFile* file, int16_t value, int64_t pos, bool alert, bool swap, bool& err);
void WriteTFileInt32(TFile* file, int32_t value, int64_t pos, bool alert, bool swap, bool& err);
void WriteTFileFromCharArray(TFile* file, const TCharArray& array, int64_t pos, int32_t count,
                             bool alert, bool& err);
void WriteTFileObject(TFile* file, TRecord* record, int64_t pos, bool alert, bool& err);
void WriteTFileObjectSwap(TFile* file, TRecord* record, int64_t pos, bool alert, bool swap,
                          bool& err);
void WriteTFileStr(TFile* file, const std::string& text, int64_t pos, bool alert, bool& err);
void WriteTFilePString(TFile* file, const std::string& text, int64_t pos, int32_t fieldSize,
                       bool alert, bool& err);
// Code units in memory order, two bytes each.
void WriteTFileUStr(TFile* file, const std::u16string& text, int64_t pos, bool alert, bool& err);
void WriteNextTFileInt32(TFile* file, int32_t value, bool& err);
