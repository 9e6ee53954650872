#include <benchmark/benchmark.h>

#include <string>

#include "highlights/marks/tagged_diff.h"

namespace {

// n lemma words; every `every`-th differs between the two texts (0: all differ).
void MakeVerses(int n, int every, TTaggedVerse& a, TTaggedVerse& b) {
  int32_t end = 0;
  for (int k = 1; k <= n; ++k) {
    const std::string word = "lemma_" + std::to_string(k) + "_1";
    const bool differs = every == 0 || k % every == 0;
    a.words.push_back(word);
    b.words.push_back(differs ? "other_" + std::to_string(k) + "_2" : word);
    end += static_cast<int32_t>(word.size()) + 1;
    a.wordEnds.push_back(end);
  }
  a.language = b.language = 2;
  b.wordEnds = a.wordEnds;
}

// Normalising compare (homographs and Greek diacritics ignored), as the
// search documents ask for it on every shown verse.
void BM_CompareTaggedWords(benchmark::State& state) {
  TTaggedVerse a, b;
  MakeVerses(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), a, b);
  TDiffOptions options = TDiffOptions::Maximal();
  for (auto _ : state) {
    TDiffHiliteArray marks;
    CompareTaggedWords(a, b, options, marks);
    benchmark::DoNotOptimize(marks.Count());
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CompareTaggedWords)->ArgsProduct({{25, 100, 400}, {0, 5}});
