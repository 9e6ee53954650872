// The hit arrows of a navigation window: one step from a place in the middle
// of a sorted hit list of up to 100,000 hits. The step finds its place by
// halving, so its cost grows with the logarithm of the list, not its size.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "panes/navigation/goto_steps.h"

namespace {

void BM_GoToHitStep(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  std::vector<int64_t> hits(static_cast<size_t>(count));
  for (int32_t n = 0; n < count; ++n) hits[static_cast<size_t>(n)] = 3 * static_cast<int64_t>(n) + 1;
  int64_t place = hits[static_cast<size_t>(count / 2)] + 1;
  bool previous = false;
  for (auto _ : state) {
    const int32_t index = StepHitIndex(hits.data(), count, place, previous, false);
    benchmark::DoNotOptimize(index);
    previous = !previous;
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_GoToHitStep)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oLogN);

}  // namespace
