// Appending report entries: each entry's bytes, runs and links go to the
// end of the report store, so a report of n entries costs O(n).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "documents/export/single_verse.h"
#include "framework/services/help_records.h"
#include "search/analytics/long_text_display_list.h"

namespace {

// A statistics line: a word in the script font, a count in bold.
void ReportLine(int32_t n, TSingleVerse& verse) {
  verse.AppendStyledString("logos\t" + std::to_string(n) + "\t12.500", "LatoPS-400/FMT", false, false, 0, 14);
  verse.ApplyStyle(0, 5, "Corvessa", 18, 0, false, false, RGBColor{}, 0, 0, false, false, false);
  verse.ApplyStyle(6, 8, "LatoPS-400/FMT", 14, 1, false, false, RGBColor{}, 0, 0, false, false, false);
}

void BM_AppendReportEntries(benchmark::State& state) {
  const auto entries = static_cast<int32_t>(state.range(0));
  TSingleVerse line;
  ReportLine(12345, line);
  THyperArray links;
  links.Add(0, 5, 2001, 1, 0);
  for (auto _ : state) {
    TLongTextDisplayList list(true, true);
    for (int32_t n = 0; n < entries; ++n) list.AddEntry(line, false, (n & 1) != 0, &links);
    benchmark::DoNotOptimize(list.fTextTotal);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AppendReportEntries)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
