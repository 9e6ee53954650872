// RIS export of 1,000 modules with two entries each into one buffer: the
// buffer grows geometrically, so the export stays linear in its output.

#include <benchmark/benchmark.h>

#include <string>

#include "windows/tools/bibliography.h"

namespace {

constexpr int kModules = 1000;

std::string ModuleName(int n) { return "MOD" + std::to_string(n); }

void BM_ExportThousandModules(benchmark::State& state) {
  std::string entries = "1\t" + std::to_string(kModules * 2);
  for (int n = 0; n < kModules; ++n) {
    for (int volume = 1; volume <= 2; ++volume) {
      entries += "\r" + ModuleName(n) + "\tJOURNAL\t<author>Smith, Ann; Doe, John\t<title>Volume " +
                 std::to_string(volume) + "\t<series title>Studies\t<publisher>Press\t<year>1990";
    }
  }
  TBibliography bibliography(false);
  bibliography.SetTexts(entries, "");
  // Every module name is looked up once before, as the library does when it
  // lists them, so the timing is of the export alone.
  std::u16string names[kModules];
  for (int n = 0; n < kModules; ++n) {
    const std::string name = ModuleName(n);
    names[n] = std::u16string(name.begin(), name.end());
    std::string out;
    int32_t position = 0;
    bibliography.ExportModuleRIS(names[n], out, position, nullptr);
  }
  for (auto _ : state) {
    std::string out;
    int32_t position = 0;
    for (const std::u16string& name : names) bibliography.ExportModuleRIS(name, out, position, nullptr);
    benchmark::DoNotOptimize(out.data());
    state.counters["bytes"] = static_cast<double>(out.size());
  }
  state.SetItemsProcessed(state.iterations() * kModules);
}
BENCHMARK(BM_ExportThousandModules)->Unit(benchmark::kMillisecond);

}  // namespace
