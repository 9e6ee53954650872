// The consecutive-slot match of a tool search: three slots over a tool of
// many articles, the middle one the all-words pattern, each list walked once.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "search/tools/tool_slot_match.h"

namespace {

// About one position in eight of articles of 400 words.
TToolSlotList RandomPositions(int32_t articles, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> pick(0, 7);
  TToolSlotList list;
  for (int64_t a = 1; a <= articles; ++a)
    for (int64_t w = 1; w <= 400; ++w)
      if (pick(random) == 0) list.fPositions.push_back(a * 1000 + w);
  return list;
}

void BM_ConsecutiveSlots(benchmark::State& state) {
  const auto articles = static_cast<int32_t>(state.range(0));
  const TToolSlotList first = RandomPositions(articles, 1);
  const TToolSlotList third = RandomPositions(articles, 2);
  for (auto _ : state) {
    std::vector<TToolSlotList> slots = {first, TToolSlotList{{}, true}, third};
    MatchConsecutiveSlots(slots, 1000);
    benchmark::DoNotOptimize(UniteSlotPositions(slots));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConsecutiveSlots)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
