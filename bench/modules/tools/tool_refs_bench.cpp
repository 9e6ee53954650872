// A proximity search over a large tool: two word lists of 200,000 positions
// each across 20,000 articles combined by distance, then restricted to every
// other block of articles. Both walks must stay linear in the list sizes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "framework/modules/proto_module.h"
#include "modules/tools/tool_refs.h"

namespace {

constexpr int64_t kRefsPerArticle = 10000;
constexpr int32_t kRefsArticles = 20000;
constexpr int32_t kPositions = 200000;

std::vector<int64_t> MakePositions(uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> article(1, kRefsArticles);
  std::uniform_int_distribution<int32_t> offset(1, 400);
  std::set<int64_t> positions;
  while (static_cast<int32_t>(positions.size()) < kPositions) {
    positions.insert(article(random) * kRefsPerArticle + offset(random));
  }
  return {positions.begin(), positions.end()};
}

void BM_CombineByDistance(benchmark::State& state) {
  TProtoModule module;
  const std::vector<int64_t> words = MakePositions(7);
  const std::vector<int64_t> others = MakePositions(11);
  THelpsRefList other(&module);
  other.fToolValue = static_cast<int32_t>(kRefsPerArticle);
  other.SetItems(others);
  for (auto _ : state) {
    THelpsRefList list(&module);
    list.fToolValue = static_cast<int32_t>(kRefsPerArticle);
    list.SetItems(words);
    CombineRefLists(list, other, false, 10, 1, true, false, false);
    benchmark::DoNotOptimize(list.fCount);
  }
}
BENCHMARK(BM_CombineByDistance)->Unit(benchmark::kMillisecond);

void BM_RestrictToRanges(benchmark::State& state) {
  TProtoModule module;
  const std::vector<int64_t> words = MakePositions(13);
  TToolsRange ranges;
  for (int32_t a = 1; a <= kRefsArticles; a += 20) ranges.AddRange(a, a + 9);
  for (auto _ : state) {
    THelpsRefList list(&module);
    list.fToolValue = static_cast<int32_t>(kRefsPerArticle);
    list.SetItems(words);
    RestrictToRanges(list, ranges);
    benchmark::DoNotOptimize(list.fCount);
  }
}
BENCHMARK(BM_RestrictToRanges)->Unit(benchmark::kMillisecond);

}  // namespace
