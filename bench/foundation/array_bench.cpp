#include <benchmark/benchmark.h>

#include <string>

#include "foundation/pair_arrays.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"

namespace {

void BM_LongIntAppend(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TLongIntArray a;
    a.SetGrowBy(static_cast<uint32_t>(n));  // one reallocation, as bulk fillers do
    for (int32_t i = 0; i < n; ++i) a.Add(i);
    benchmark::DoNotOptimize(a.Count());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LongIntAppend)->Arg(1 << 10)->Arg(1 << 16);

// The default step: growth by a fixed step, so appends cost grows with n.
void BM_LongIntAppendDefaultStep(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TLongIntArray a;
    for (int32_t i = 0; i < n; ++i) a.Add(i);
    benchmark::DoNotOptimize(a.Count());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LongIntAppendDefaultStep)->Arg(1 << 10)->Arg(1 << 14);

void BM_LongIntGet(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  TLongIntArray a(static_cast<uint32_t>(n));
  for (int32_t i = 0; i < n; ++i) a.Add(i);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int32_t i = 0; i <= n + 1; ++i) sum += a.Get(i);  // includes the two out-of-range reads
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * (n + 2));
}
BENCHMARK(BM_LongIntGet)->Arg(1 << 16);

void BM_ObjectArrayAppendGet(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  TObj obj;
  for (auto _ : state) {
    TObjectArray a(static_cast<uint32_t>(n));
    for (int32_t i = 0; i < n; ++i) a.Add(&obj);
    TObj* last = nullptr;
    for (int32_t i = 1; i <= n; ++i) last = a.Get(i);
    benchmark::DoNotOptimize(last);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ObjectArrayAppendGet)->Arg(1 << 12);

void BM_StrArrayAppendGet(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TStrArray a(static_cast<uint32_t>(n));
    for (int32_t i = 0; i < n; ++i) a.Add("module name");
    size_t total = 0;
    std::string text;
    for (int32_t i = 1; i <= n; ++i) {
      a.Get(i, text);
      total += text.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StrArrayAppendGet)->Arg(1 << 12);

void BM_SortedStringArrayAdd(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TSortedStringArray a;
    for (int32_t i = 0; i < n; ++i) a.Add("key" + std::to_string((i * 7919) % n));
    int32_t index = 0;
    benchmark::DoNotOptimize(a.FindIndex("key1", index));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SortedStringArrayAdd)->Arg(1 << 10);

void BM_LongIntSort(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    TLongIntArray a(static_cast<uint32_t>(n));
    for (int32_t i = 0; i < n; ++i) a.Add((i * 7919) % n);
    state.ResumeTiming();
    a.SortAscending();
    benchmark::DoNotOptimize(a.Get(1));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LongIntSort)->Arg(1 << 10)->Arg(1 << 13);

void BM_PairAddRange(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TRangeArray a;
    for (int32_t i = 0; i < n; ++i) a.AddRange(i * 10, i * 10 + 5);
    benchmark::DoNotOptimize(a.GetPairCount());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PairAddRange)->Arg(1 << 10);

}  // namespace
