// Feeds arbitrary bytes to the reader of a tool window's pane records, in
// both byte orders, as a restored window reads them: record after record
// until the bytes run out or one is refused. A refusal sets the error; a
// record taken moves the file forward within its end, and written again it
// must read back to the same bytes. Build with -fsanitize=fuzzer,address,undefined
// (QVN_BUILD_FUZZ); run by hand:
//   ./tool_pane_records_fuzz -max_len=4096 corpus/tool_pane_records_fuzz/

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"
#include "settings/texts/tool_display_rec.h"
#include "windows/tools/tool_pane_records.h"

namespace {

std::vector<uint8_t> Flattened(TRecord& record, bool swap) {
  TByteBuffer buffer(record.GetFlattenedSize());
  int32_t pos = 0;
  record.WriteToBuffer(&buffer, pos, swap);
  return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

void CheckRoundTrip(TToolPaneRead& read, bool swap) {
  TRecord* records[] = {&read.fPane, read.fPane.fPaneKind == kStoredNotesPaneKind
                                         ? static_cast<TRecord*>(&read.fNotes)
                                         : static_cast<TRecord*>(read.fDisplay.get())};
  for (TRecord* record : records) {
    const std::vector<uint8_t> once = Flattened(*record, swap);
    TByteBuffer buffer(static_cast<int32_t>(once.size()));
    std::memcpy(buffer.GetData(), once.data(), once.size());
    int32_t pos = 0;
    record->ReadFromBuffer(&buffer, pos, swap);
    if (pos != static_cast<int32_t>(once.size()) || Flattened(*record, swap) != once) __builtin_trap();
  }
}

void ReadAll(const uint8_t* data, size_t size, bool swap) {
  TScratchFile scratch("tool-pane-fuzz", swap);
  if (scratch.fFile == nullptr) return;
  TByteBuffer bytes(static_cast<int32_t>(size));
  if (size > 0) std::memcpy(bytes.GetData(), data, size);
  if (!scratch.Fill(bytes, 0)) return;
  TToolPaneRead read;
  bool error = false;
  while (!error) {
    const int64_t before = scratch.fFile->GetThreadPosition();
    if (!ReadToolPaneRecord(scratch.fFile, swap, read, error)) {
      if (!error) __builtin_trap();
      break;
    }
    const int64_t after = scratch.fFile->GetThreadPosition();
    if (after <= before || after > static_cast<int64_t>(size)) __builtin_trap();
    CheckRoundTrip(read, swap);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadAll(data, size, true);
  ReadAll(data, size, false);
  return 0;
}
