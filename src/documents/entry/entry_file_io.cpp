#include "documents/entry/entry_file_io.h"

#include "foundation/record.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

void ReadEntryBlock(TFile* file, int32_t count, TByteBuffer& buffer, bool& error) {
  if (error) return;
  if (count < 0 || !TFileHoldsBytes(file, -1, count)) {
    error = true;
    return;
  }
  buffer.SetSize(count);
  if (count == 0) return;
  bool failed = false;
  ReadTFileToBuffer(file, buffer, -1, count, false, failed);
  if (failed) error = true;
}

void WriteEntryBlock(TFile* file, const TByteBuffer& buffer, bool& error) {
  if (error || buffer.GetSize() == 0) return;
  bool failed = false;
  WriteTFileFromBuffer(file, buffer, -1, buffer.GetSize(), false, failed);
  if (failed) error = true;
}

void WriteEntryRecord(TFile* file, const TRecord& record, int32_t size, bool& error) {
  TByteBuffer buffer(size);
  int32_t pos = 0;
  record.WriteToBuffer(&buffer, pos, GetTFileSwap(file));
  WriteEntryBlock(file, buffer, error);
}

void ReadEntryRecord(TFile* file, TRecord& record, int32_t size, bool& error) {
  TByteBuffer buffer;
  ReadEntryBlock(file, size, buffer, error);
  if (error) return;
  int32_t pos = 0;
  record.ReadFromBuffer(&buffer, pos, GetTFileSwap(file));
}
