#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/settings_cache.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  keys.reserve(count);
  for (int i = 0; i < count; ++i) keys.push_back("setting" + std::to_string(i));
  return keys;
}

fs::path BenchFile() {
  const fs::path dir = fs::temp_directory_path() / ("qvn-settings-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / "bench.apref";
}

// Reading is a lookup in memory: no file access per read.
void BM_GetThousandKeys(benchmark::State& state) {
  const auto keys = Keys(1000);
  const fs::path file = BenchFile();
  {
    TSettingsCache cache(file.string());
    for (size_t i = 0; i < keys.size(); ++i) cache.SetInt64(keys[i], static_cast<int64_t>(i));
  }
  TSettingsCache cache(file.string());
  for (auto _ : state) {
    int64_t sum = 0;
    for (const std::string& key : keys) sum += cache.GetInt64(key, 0);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_GetThousandKeys);

// Setting in memory, alternating values so every set is a real change.
void BM_SetThousandKeys(benchmark::State& state) {
  const auto keys = Keys(1000);
  const fs::path file = BenchFile();
  TSettingsCache cache(file.string());
  int64_t round = 0;
  for (auto _ : state) {
    ++round;
    for (const std::string& key : keys) cache.SetInt64(key, round);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
  cache.SetSuspended(true);  // leave no file behind
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_SetThousandKeys);

// Setting equal values: compared and skipped, nothing to write.
void BM_SetEqualThousandKeys(benchmark::State& state) {
  const auto keys = Keys(1000);
  const fs::path file = BenchFile();
  TSettingsCache cache(file.string());
  for (const std::string& key : keys) cache.SetBool(key, true);
  for (auto _ : state) {
    for (const std::string& key : keys) cache.SetBool(key, true);
    benchmark::DoNotOptimize(cache.Save());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
  cache.SetSuspended(true);
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_SetEqualThousandKeys);

// One save of 1000 members through the temporary file.
void BM_SaveThousandKeys(benchmark::State& state) {
  const auto keys = Keys(1000);
  const fs::path file = BenchFile();
  TSettingsCache cache(file.string());
  int64_t round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++round;
    for (const std::string& key : keys) cache.SetInt64(key, round);
    state.ResumeTiming();
    benchmark::DoNotOptimize(cache.Save());
  }
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_SaveThousandKeys);

}  // namespace
