// Dragging the text browser's thumb over 60 texts, one unit at a time and
// back. Measuring a row means building it, so each text's height is measured
// once per size through the row-height cache; the counter shows it.

#include <benchmark/benchmark.h>

#include "windows/browser/text_browser_rows.h"
#include "windows/browser/text_browser_scroll.h"

namespace {

// Stands in for laying out a row: the work a real measurement costs.
int32_t MeasureStandIn(int32_t text, int32_t) {
  int32_t h = 18;
  for (int i = 0; i < 2000; ++i) h = (h * 31 + text + i) % 997;
  return 63 + h % 120;
}

void BM_ThumbScrollOverTexts(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  int64_t measured = 0;
  for (auto _ : state) {
    TRowHeightCache cache(MeasureStandIn);
    auto height = [&](int32_t t) { return cache.Get(t, count, 0); };
    int64_t pixels = 0;
    const int32_t last = (count - 1) * kBrowserUnitsPerText;
    for (int32_t v = 0; v < last; ++v) {
      int32_t pending = 0;
      pixels += BrowserThumbDelta(v, v + 1, height, pending);
    }
    for (int32_t v = last; v > 0; --v) {
      int32_t pending = 0;
      pixels += BrowserThumbDelta(v, v - 1, height, pending);
    }
    benchmark::DoNotOptimize(pixels);
    measured = cache.Measurements();
  }
  state.counters["rows_measured"] = static_cast<double>(measured);
}
BENCHMARK(BM_ThumbScrollOverTexts)->Arg(60);

// The same drag through the row list, which makes and drops rows as texts
// scroll in and out of a 400-pixel clip area.
void BM_ThumbScrollRows(benchmark::State& state) {
  const int32_t count = static_cast<int32_t>(state.range(0));
  int64_t measured = 0;
  for (auto _ : state) {
    TRowHeightCache cache(MeasureStandIn);
    TBrowserRowList rows(cache, count, 400);
    rows.Fill();
    const int32_t last = (count - 1) * kBrowserUnitsPerText;
    for (int32_t v = 1; v <= last; ++v) rows.DragThumb(v);
    for (int32_t v = last - 1; v >= 0; --v) rows.DragThumb(v);
    benchmark::DoNotOptimize(rows.fTopIndex);
    measured = cache.Measurements();
  }
  state.counters["rows_measured"] = static_cast<double>(measured);
}
BENCHMARK(BM_ThumbScrollRows)->Arg(60);

}  // namespace
