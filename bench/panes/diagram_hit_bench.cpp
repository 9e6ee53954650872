// Hit testing a large diagram: 10,000 boxes in a grid, the paths built once
// and then only the stale ones rebuilt.

#include <benchmark/benchmark.h>

#include "panes/diagram/diagram_objects.h"
#include "panes/diagram/diagram_records.h"

namespace {

constexpr int kObjects = 10000;

struct Grid {
  TObjectList list{nullptr, nullptr, nullptr, 0};
  Grid() {
    for (int i = 0; i < kObjects; ++i) {
      TObjectInfoRec info;
      info.fTypeCode = kBoxObject;
      const auto col = static_cast<int16_t>((i % 100) * 40);
      const auto row = static_cast<int16_t>((i / 100) * 40);
      info.fRect = Rect{row, col, static_cast<int16_t>(row + 30), static_cast<int16_t>(col + 30)};
      TDiagramObject* box = CreateDiagramObject(kBoxObject);
      box->Init(nullptr, nullptr, nullptr, info, false);
      list.Add(box);
    }
    RebuildObjectPaths(list);
  }
  ~Grid() { list.FreeObjects(); }
};

// A click that misses every object visits them all.
void BM_HitTestMissAll(benchmark::State& state) {
  Grid grid;
  bool handle = false;
  TDiagramObject* innermost = nullptr;
  TDiagramObject* top = nullptr;
  for (auto _ : state) {
    benchmark::DoNotOptimize(grid.list.HitTest(0, nullptr, handle, false, innermost, top, Point{15, 15}));
  }
}
BENCHMARK(BM_HitTestMissAll);

// One object moved: only its path is built again.
void BM_RebuildOneStalePath(benchmark::State& state) {
  Grid grid;
  TDiagramObject* moved = GetDiagramObject(grid.list.fObjects, kObjects / 2);
  for (auto _ : state) {
    moved->MarkPathStale();
    RebuildObjectPaths(grid.list);
  }
}
BENCHMARK(BM_RebuildOneStalePath);

}  // namespace
