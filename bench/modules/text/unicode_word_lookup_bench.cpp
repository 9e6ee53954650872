// A Bible-sized Unicode word list (about 13,700 words, many of them in two or
// three case forms) in the import's order: every word looked up in its exact
// form, and prefix patterns over the case-blind order.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "modules/text/word_group.h"
#include "modules/text/word_list.h"
#include "platform/text/text_services.h"

namespace {

std::string BenchSyllableWord(int n) {
  static const char* const kParts[] = {"ba", "la", "ve", "ri", "tha", "mo", "an", "se", "du", "ke", "lo", "ne"};
  std::string w;
  for (int k = 0; k < 4 || n > 0; ++k) {
    w += kParts[n % 12];
    n /= 12;
  }
  return w;
}

TUnicodeWordList& CaseList() {
  static std::unique_ptr<TUnicodeWordList> list = [] {
    std::vector<std::string> words;
    for (int n = 0; n < 11800; ++n) {
      const std::string w = BenchSyllableWord(n);
      words.push_back(w);
      if (n % 8 == 0) words.push_back(static_cast<char>(w[0] - 32) + w.substr(1));
      if (n % 40 == 0) {
        std::string upper = w;
        for (char& c : upper) c = static_cast<char>(c - 32);
        words.push_back(upper);
      }
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    std::vector<size_t> order(words.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      const int32_t c = CompareStrLanguage(words[a], words[b], 1, true, false);
      return c != 0 ? c < 0 : words[a] < words[b];
    });
    bool err = false;
    auto made = std::make_unique<TUnicodeWordList>(nullptr, nullptr, false, err);
    for (size_t n : order) made->InsertWord(words[n], made->GetCount() + 1);
    return made;
  }();
  return *list;
}

void BM_FindEveryExactWord(benchmark::State& state) {
  TUnicodeWordList& list = CaseList();
  std::vector<std::string> words;
  for (int32_t n = 1; n <= list.GetCount(); ++n) words.emplace_back(list.WordView(n));
  for (auto _ : state) {
    int32_t index = 0, found = 0;
    for (const std::string& w : words) found += list.FindExactWord(w, index) ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}
BENCHMARK(BM_FindEveryExactWord)->Unit(benchmark::kMillisecond);

void BM_PrefixPatterns(benchmark::State& state) {
  TUnicodeWordList& list = CaseList();
  const char* const patterns[] = {"lo*", "Lo*", "bala*", "THA*", "ve?a*", "mo*-mos*"};
  for (auto _ : state) {
    int32_t hits = 0;
    for (const char* p : patterns) {
      TWdGroup group;
      int32_t index = 0;
      bool found = false, err = false;
      list.SearchPattern(false, false, p, &group, index, found, err);
      hits += group.GetHitCount();
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_PrefixPatterns)->Unit(benchmark::kMillisecond);

}  // namespace
