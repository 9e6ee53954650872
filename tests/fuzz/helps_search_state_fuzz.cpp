// Feeds arbitrary bytes to the reader of a tool search window's saved state,
// in both byte orders, as a restored window reads it: the state, then the
// pane records and article ranges after it. A refused state sets the error
// and leaves the file where it began; a state taken stays inside the bytes,
// holds at most four rows, and written again reads back to the same bytes.
// Build with -fsanitize=fuzzer,address,undefined (QVN_BUILD_FUZZ); run by hand:
//   ./helps_search_state_fuzz -max_len=4096 corpus/helps_search_state_fuzz/

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/scratch_file.h"
#include "settings/texts/tool_display_rec.h"
#include "windows/tools/helps_search_state.h"

namespace {

std::string WrittenState(const THelpsSavedState& state, bool swap) {
  TScratchFile scratch("helps-state-fuzz", swap);
  if (scratch.fFile == nullptr) return std::string();
  bool error = false;
  WriteHelpsSearchState(scratch.fFile, state.fRec, state.fDisplay.get(),
                        state.fHistory.get(), state.fRows, error);
  if (error) __builtin_trap();
  TByteBuffer bytes;
  int32_t pos = 0;
  if (!scratch.CopyTo(bytes, pos)) return std::string();
  return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize()));
}

bool ReadState(const std::string& bytes, bool swap, THelpsSavedState& state) {
  TScratchFile scratch("helps-state-fuzz", swap);
  TByteBuffer buffer(static_cast<int32_t>(bytes.size()));
  if (!bytes.empty()) std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
  if (scratch.fFile == nullptr || !scratch.Fill(buffer, 0)) return false;
  bool ok = false, error = false;
  ReadHelpsSearchState(scratch.fFile, state, ok, error);
  return ok && !error;
}

void ReadAll(const uint8_t* data, size_t size, bool swap) {
  TScratchFile scratch("helps-state-fuzz", swap);
  if (scratch.fFile == nullptr) return;
  TByteBuffer bytes(static_cast<int32_t>(size));
  if (size > 0) std::memcpy(bytes.GetData(), data, size);
  if (!scratch.Fill(bytes, 0)) return;
  TFile* file = scratch.fFile;
  THelpsSavedState state;
  bool ok = false;
  bool error = false;
  ReadHelpsSearchState(file, state, ok, error);
  const int64_t at = file->GetThreadPosition();
  if (error) {
    if (at != 0) __builtin_trap();
    return;
  }
  if (!ok) {
    if (at != 4) __builtin_trap();
    return;
  }
  if (at > static_cast<int64_t>(size) || state.fRows.size() > static_cast<size_t>(kHelpsStateMaxRows))
    __builtin_trap();
  int64_t end = 0;
  const bool tail = CheckHelpsStateTail(file, state.fRec.fPaneCount, state.fRec.fRangeCount, error, &end);
  if (file->GetThreadPosition() != at || tail == error) __builtin_trap();
  if (tail && (end < at || end > static_cast<int64_t>(size))) __builtin_trap();
  // Histories keep their own form; the rest must survive a second writing.
  if (state.fHistory != nullptr) return;
  const std::string once = WrittenState(state, swap);
  THelpsSavedState again;
  if (!ReadState(once, swap, again) || WrittenState(again, swap) != once) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadAll(data, size, true);
  ReadAll(data, size, false);
  return 0;
}
