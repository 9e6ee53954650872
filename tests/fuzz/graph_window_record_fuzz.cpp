// Feeds arbitrary bytes to the reader of a hit-graph window's saved record
// (from its kind on), in both byte orders and with and without the window
// rectangle of older sessions. A refused record moves nothing; a record
// taken ends inside the bytes, holds 1 to 7 kept plots when it says it has
// them, and written again reads back to the same. Build with
// -fsanitize=fuzzer,address,undefined (QVN_BUILD_FUZZ); run by hand:
//   ./graph_window_record_fuzz -max_len=8192 corpus/graph_window_record_fuzz/

#include <cstdint>
#include <cstring>

#include "platform/data/byte_buffer.h"
#include "platform/files/scratch_file.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_window_record.h"
#include "settings/records/analysis_display_rec.h"

namespace {

void ReadOne(const TByteBuffer& bytes, bool swap, bool withRect) {
  int32_t pos = 0;
  TGraphWindowRecord record;
  if (!ReadGraphWindowRecord(bytes, pos, swap, withRect, record)) {
    if (pos != 0) __builtin_trap();
    return;
  }
  if (pos <= 0 || pos > bytes.GetSize() || record.display == nullptr) __builtin_trap();
  const bool kept = record.display->hassuperimposedplots;
  if (kept != (record.kept != nullptr)) __builtin_trap();
  if (kept && (record.kept->fNumPlots < 1 || record.kept->fNumPlots > kGraphMaxPlots)) __builtin_trap();

  TByteBuffer again;
  int32_t end = 0;
  bool error = false;
  WriteScratchRecord("graph-window-fuzz", swap, again, end, error, [&](TFile* file, bool& failed) {
    WriteGraphWindowRecord(file, *record.display, record.kept.get(), failed);
  });
  if (error) __builtin_trap();
  again.SetSize(end);
  int32_t back = 0;
  TGraphWindowRecord second;
  if (!ReadGraphWindowRecord(again, back, swap, false, second) || back != end) __builtin_trap();
  if (second.display->thetype != record.display->thetype || second.display->zoomnumber != record.display->zoomnumber ||
      second.display->offseth != record.display->offseth)
    __builtin_trap();
  if (kept && second.kept->fNumPlots != record.kept->fNumPlots) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  TByteBuffer bytes(static_cast<int32_t>(size));
  if (size > 0) std::memcpy(bytes.GetData(), data, size);
  for (bool swap : {false, true})
    for (bool withRect : {false, true}) ReadOne(bytes, swap, withRect);
  return 0;
}
