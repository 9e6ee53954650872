#pragma once
// Whole blocks and records read from and written to a file through its
// sticky error flag: once the flag is set nothing more moves. Counts are
// checked against the file's size before anything is allocated.

#include <cstdint>

class TByteBuffer;
class TFile;
class TRecord;

void ReadEntryBlock(TFile* file, int32_t count, TByteBuffer& buffer, bool& error);
void WriteEntryBlock(TFile* file, const TByteBuffer& buffer, bool& error);
void WriteEntryRecord(TFile* file, const TRecord& record, int32_t size, bool& error);
void ReadEntryRecord(TFile* file, TRecord& record, int32_t size, bool& error);
