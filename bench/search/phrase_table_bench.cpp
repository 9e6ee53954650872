// The phrase table of the inter-text phrase command over the verses of a
// search result: about 25 words a verse, Zipf-like word numbers, the phrases
// cut, sorted and made unique, then carried into another text's numbers.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "foundation/typed_arrays.h"
#include "search/phrases/phrase_commands.h"

namespace {

std::vector<std::vector<int32_t>> ResultVerses(int32_t count) {
  std::mt19937 random(42);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<std::vector<int32_t>> verses(static_cast<size_t>(count));
  for (auto& verse : verses) {
    verse.resize(25);
    // Word n about as often as 1/n among 12,000 words.
    for (auto& w : verse) w = static_cast<int32_t>(std::exp(u(random) * std::log(12000.0))) + 1;
  }
  return verses;
}

void BM_PhraseTable(benchmark::State& state) {
  const auto verses = ResultVerses(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    TPhraseCollector collector(4, {1, 2, 3, 4}, {});
    for (const auto& verse : verses) collector.AddVerse(verse);
    TLongIntArray phrases;
    benchmark::DoNotOptimize(collector.Finish(phrases));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PhraseTable)->Arg(1250)->Arg(2500)->Arg(5000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

void BM_PhraseCarryOver(benchmark::State& state) {
  const auto verses = ResultVerses(5000);
  TPhraseCollector collector(4, {}, {});
  for (const auto& verse : verses) collector.AddVerse(verse);
  TLongIntArray source;
  collector.Finish(source);
  for (auto _ : state) {
    TLongIntArray phrases;
    for (int32_t i = 1; i <= source.Count(); ++i) phrases.Add(source.Get(i));
    benchmark::DoNotOptimize(CarryPhrasesOver(phrases, 4, 1, [](int32_t w) { return w % 97 == 0 ? 0 : 13000 - w; }));
  }
}
BENCHMARK(BM_PhraseCarryOver)->Unit(benchmark::kMillisecond);

}  // namespace
