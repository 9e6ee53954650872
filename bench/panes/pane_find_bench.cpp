// A find that fails in a pane text over a generated module: the search goes
// no more than one pane height past the loaded rows and keeps a few rows in
// its copy, so its cost must not grow with the module's size (1,000 units
// against 31,000).

#include <benchmark/benchmark.h>

#include "panes/text/pane_text_find.h"
// A pane text of generated units with fixed metrics.
#include "../../tests/panes/text/unit_group_fixture.h"

namespace {

void BM_FailedFindInPaneText(benchmark::State& state) {
  const auto units = static_cast<int32_t>(state.range(0));
  panetexttest::UnitTextFixture f(units, 600, units / 2);
  f.Select(units / 2 + 3, 0);
  TPaneFindStats stats;
  for (auto _ : state) {
    const bool found = FindInPaneText(&f.group, &f.document, "absent word", false, 0, &stats);
    benchmark::DoNotOptimize(found);
  }
  state.counters["units loaded"] = stats.unitsLoaded;
  state.counters["most rows"] = stats.mostRows;
}
BENCHMARK(BM_FailedFindInPaneText)->Arg(1000)->Arg(31000);

}  // namespace
