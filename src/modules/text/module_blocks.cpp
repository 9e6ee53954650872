#include "modules/text/module_blocks.h"

#include <limits>

#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

void ReadModuleBlockAt(TFile* file, TByteBuffer& buffer, int64_t pos, int64_t count, bool& err) {
  if (err) return;
  if (file == nullptr || count < 0 || count > std::numeric_limits<int32_t>::max() || pos < -1 ||
      !TFileHoldsBytes(file, pos, count)) {
    err = true;
    SetLastFileError(kFileEndOfFileErr);
    return;
  }
  buffer.SetSize(static_cast<int32_t>(count));
  if (count == 0) return;
  ReadTFileToBuffer(file, buffer, pos, static_cast<int32_t>(count), false, err);
}

void ReadModuleBlock(TFile* file, TByteBuffer& buffer, int64_t count, bool& err) {
  ReadModuleBlockAt(file, buffer, -1, count, err);
}

int32_t ReadModuleInt32At(TFile* file, int64_t pos, bool& err) {
  TByteBuffer buffer;
  ReadModuleBlockAt(file, buffer, pos, 4, err);
  return err ? 0 : buffer.GetInt32(0, file->fSwap);
}

int32_t ReadModuleInt32(TFile* file, bool& err) { return ReadModuleInt32At(file, -1, err); }

void ReadModuleInt16Array(TFile* file, TIntArray& array, int64_t count, bool& err) {
  array.Clear();
  if (err) return;
  if (count > std::numeric_limits<int32_t>::max() / 2) {
    err = true;
    SetLastFileError(kFileEndOfFileErr);
    return;
  }
  TByteBuffer buffer;
  ReadModuleBlock(file, buffer, count * 2, err);
  if (err || count == 0) return;
  buffer.GetIntArray(0, 1, static_cast<int32_t>(count), file->fSwap, array);
}
