// The three conversions of a tool search's hits over 100,000 sorted hits:
// each must be one pass, so the time grows with the hits, not their square.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "windows/tools/tool_hit_forms.h"

namespace {

constexpr int32_t kArticles = 20000;
constexpr int32_t kUnitsPerArticle = 5;
constexpr int32_t kWordsPerUnit = 40;
constexpr int64_t kStride = 100000;

TToolHitTables BenchTables() {
  TToolHitTables t;
  t.stride = kStride;
  t.articleCount = kArticles;
  t.unitCount = kArticles * kUnitsPerArticle;
  t.articleLevel = 0;
  t.articleStart = [](int32_t a) { return (a - 1) * kUnitsPerArticle + 1; };
  t.unitEnd = [](int32_t j) { return j * kWordsPerUnit; };
  t.level = [](int32_t a) { return (a - 1) % 4; };
  return t;
}

std::vector<int64_t> SortedHits(int32_t count) {
  std::vector<int64_t> hits;
  hits.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const int64_t article = 1 + (int64_t{i} * kArticles) / count;
    hits.push_back(article * kStride + 1 + (i % (kUnitsPerArticle * kWordsPerUnit)));
  }
  std::sort(hits.begin(), hits.end());
  return hits;
}

void BM_ArticleHitsToUnits(benchmark::State& state) {
  const TToolHitTables t = BenchTables();
  const std::vector<int64_t> hits = SortedHits(static_cast<int32_t>(state.range(0)));
  std::vector<int64_t> out;
  for (auto _ : state) {
    ConvertArticleHitsToUnits(t, hits, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ArticleHitsToUnits)->Arg(25000)->Arg(100000)->Complexity(benchmark::oN);

void BM_ArticleHitsToSections(benchmark::State& state) {
  const TToolHitTables t = BenchTables();
  const std::vector<int64_t> hits = SortedHits(static_cast<int32_t>(state.range(0)));
  std::vector<int64_t> out;
  for (auto _ : state) {
    ConvertArticleHitsToSections(t, hits, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ArticleHitsToSections)->Arg(25000)->Arg(100000)->Complexity(benchmark::oN);

void BM_SectionHitsToUnits(benchmark::State& state) {
  const TToolHitTables t = BenchTables();
  std::vector<int64_t> sections;
  ConvertArticleHitsToSections(t, SortedHits(static_cast<int32_t>(state.range(0))), sections);
  for (auto _ : state) {
    std::vector<int64_t> hits = sections;
    ConvertSectionHitsToUnitForm(t, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SectionHitsToUnits)->Arg(25000)->Arg(100000)->Complexity(benchmark::oN);

}  // namespace
