// Loading and searching the large translation tables (word lists of tens of
// thousands of entries) and the numbered lists.

#include <benchmark/benchmark.h>

#include <string>

#include "framework/strings_file.h"

namespace {

std::string TableText(int entries) {
  std::string text;
  text.reserve(static_cast<size_t>(entries) * 40);
  // Keys arrive in no particular order, as in the shipped files.
  for (int i = 0; i < entries; ++i) {
    const int k = (i * 7919) % entries;
    text += "\"word" + std::to_string(k) + "\" = \"translation " + std::to_string(k) + "\";\n";
  }
  return text;
}

void BM_LoadTranslationTable(benchmark::State& state) {
  const std::string text = TableText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TStrings table;
    table.LoadStringsFromBytes(text);
    benchmark::DoNotOptimize(table.fKeys.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadTranslationTable)->Arg(1000)->Arg(50000);

void BM_Localize(benchmark::State& state) {
  TStrings table;
  table.LoadStringsFromBytes(TableText(50000));
  std::u16string out;
  bool found = false;
  int i = 0;
  for (auto _ : state) {
    const std::string key = "word" + std::to_string(i++ % 50000);
    table.Localize(std::u16string(key.begin(), key.end()), out, found);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_Localize);

void BM_LoadStringLists(benchmark::State& state) {
  std::string text;
  for (int list = 7000; list < 7100; ++list) {
    for (int index = 1; index <= 100; ++index) {
      text += "\"" + std::to_string(list) + "_" + std::to_string(index) + "\" = \"Message " +
              std::to_string(index) + " about %@ in list " + std::to_string(list) + "\";\n";
    }
  }
  for (auto _ : state) {
    TStrResource res;
    res.LoadFromBytes(text);
    benchmark::DoNotOptimize(res.fTotalLength);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_LoadStringLists);

}  // namespace
