// Feeds arbitrary bytes to the reader of a hit graph's kept plots, in both
// byte orders. Whatever the bytes, the graph ends with 1 to 7 plots, no plot
// holds fewer points than its count says, and a block taken whole written
// again reads back the same. Build with -fsanitize=fuzzer,address,undefined
// (QVN_BUILD_FUZZ); run by hand:
//   ./graph_block_fuzz -max_len=8192 corpus/graph_block_fuzz/

#include <cstdint>
#include <cstring>

#include "platform/data/byte_buffer.h"
#include "platform/files/scratch_file.h"
#include "search/analytics/graph/graph_points.h"

namespace {

bool ReadBlock(const TByteBuffer& bytes, bool swap, TGraphPoints& points) {
  TScratchFile scratch("graph-block-fuzz", swap);
  if (scratch.fFile == nullptr || !scratch.Fill(bytes, 0)) return false;
  bool error = false;
  points.ReadSuperimposed(scratch.fFile, error);
  return !error;
}

void ReadOne(const TByteBuffer& bytes, bool swap) {
  TGraphPoints points(kGraphAlongText, nullptr);
  const bool whole = ReadBlock(bytes, swap, points);
  if (points.fNumPlots < 1 || points.fNumPlots > kGraphMaxPlots) __builtin_trap();
  for (int32_t i = 1; i <= kGraphMaxPlots; ++i) {
    const TPtsGroupRec* plot = points.Plot(i);
    if (plot == nullptr || plot->fNumPoints < 0 || plot->fNumPoints > plot->fPoints->Count()) __builtin_trap();
  }
  if (!whole) return;

  TByteBuffer again;
  int32_t end = 0;
  bool error = false;
  WriteScratchRecord("graph-block-fuzz", swap, again, end, error,
                     [&](TFile* file, bool& failed) { points.WriteSuperimposed(file, failed); });
  if (error) __builtin_trap();
  again.SetSize(end);
  TGraphPoints back(kGraphAlongText, nullptr);
  if (!ReadBlock(again, swap, back) || back.fNumPlots != points.fNumPlots ||
      back.fModuleName != points.fModuleName || back.fRangeName != points.fRangeName)
    __builtin_trap();
  for (int32_t i = 1; i <= points.fNumPlots; ++i) {
    const TPtsGroupRec* a = points.Plot(i);
    const TPtsGroupRec* b = back.Plot(i);
    if (a->fNumPoints != b->fNumPoints || a->fTitle != b->fTitle || a->fBarWidth != b->fBarWidth) __builtin_trap();
    for (int32_t p = 1; p <= a->fNumPoints; ++p)
      if (a->fPoints->GetValue(p) != b->fPoints->GetValue(p)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  TByteBuffer bytes(static_cast<int32_t>(size));
  if (size > 0) std::memcpy(bytes.GetData(), data, size);
  for (bool swap : {false, true}) ReadOne(bytes, swap);
  return 0;
}
