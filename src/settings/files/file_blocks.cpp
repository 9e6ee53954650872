#include "settings/files/file_blocks.h"

#include <algorithm>
#include <cstring>

#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "settings/files/binary_settings_file.h"

int32_t CopyFileBlock(int64_t sourcePosition, int64_t count, TFile* source, TFile* destination,
                      bool& error) {
  if (error) return 0;
  if (source == nullptr || destination == nullptr || count < 0 || sourcePosition < -1) {
    error = true;
    return 0;
  }
  TByteBuffer buffer(static_cast<int32_t>(std::min<int64_t>(count, kFileBlockSize)));
  int32_t rounds = 0;
  int64_t position = sourcePosition;
  int64_t remaining = count;
  bool last = false;
  while (!last && !error) {
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(remaining, kFileBlockSize));
    last = remaining <= kFileBlockSize;
    ++rounds;
    if (n > 0) {
      ReadTFileToBuffer(source, buffer, position, n, true, error);
      // The field routines set the flag afresh: never write after a failed read.
      if (!error) WriteTFileFromBuffer(destination, buffer, -1, n, true, error);
    }
    if (position >= 0) position += n;
    remaining -= n;
  }
  return rounds;
}

void WriteLongsAt(TFile* file, const TLongIntArray* array, int64_t position, int32_t byteCount,
                  bool alert, bool& error) {
  if (error) return;
  if (file == nullptr || array == nullptr || byteCount < 4 || byteCount / 4 > array->Count()) {
    error = true;
    return;
  }
  TByteBuffer buffer(byteCount);
  for (int32_t i = 0; i < byteCount / 4; ++i) buffer.PutInt32(i * 4, array->Get(i + 1), false);
  WriteTFileFromBuffer(file, buffer, position, byteCount, alert, error);
}

void WriteLongIntArray(TFile* file, int32_t count, const TLongIntArray* array, bool& error, bool alert) {
  if (count <= 0 || error) return;
  if (array == nullptr || count > array->Count()) {
    error = true;
    return;
  }
  WriteLongIntArrayToFile(file, array, -1, alert, count * 4, error);
}
