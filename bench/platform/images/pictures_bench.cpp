// Pixel work of pictures on a large bitmap: converting a clipboard block and
// inverting for night mode are one pass each over the pixels.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/images/pictures.h"

namespace {

void BM_ClipboardBlockToPixels(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4, 0x80);
  std::string dib;
  BuildDIBV5(side, side, pixels.data(), dib);
  std::vector<uint8_t> out;
  int32_t width = 0, height = 0;
  std::string error;
  for (auto _ : state) {
    DIBToPBGRA(reinterpret_cast<const uint8_t*>(dib.data()), dib.size(), out, width, height, error);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
}
BENCHMARK(BM_ClipboardBlockToPixels)->Arg(256)->Arg(2048);

void BM_InvertPixels(benchmark::State& state) {
  const int32_t side = static_cast<int32_t>(state.range(0));
  std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4, 0xC0);
  for (auto _ : state) {
    InvertPixelBytes(pixels.data(), side * 4, side, side, 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
}
BENCHMARK(BM_InvertPixels)->Arg(256)->Arg(2048);

}  // namespace
