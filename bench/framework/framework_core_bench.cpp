// The framework's hot paths: command-key lookup, finding a control by name in
// a large model, and long undo histories with merging.

#include <benchmark/benchmark.h>

#include <string>

#include "framework/application/command_keys.h"
#include "framework/documents/control.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/undo.h"
#include "platform/data/dialog_items.h"

namespace {

void BM_CommandKeyLookup(benchmark::State& state) {
  int32_t sum = 0;
  for (auto _ : state) {
    for (int32_t c = 0; c < 256; ++c) sum += CommandKeyCode(c, (c & 1) != 0, (c & 2) != 0, (c & 4) != 0);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_CommandKeyLookup);

// Items named "item N", half of them nested one level inside a group control.
class TNamedItems : public TQuorvaHybrid {
 public:
  TNamedItems() : TQuorvaHybrid(static_cast<TQuorvaModel*>(nullptr)) {}
  TControlItemInfo* GetItemInfo(int16_t item) override {
    auto* info = new TControlItemInfo();
    info->fName = "item " + std::to_string(item);
    return info;
  }
};

void BM_FindControlByName(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  TNamedItems model;
  TQuorvaView* view = model.GetView();
  TControl* group = nullptr;
  for (int32_t i = 1; i <= n; ++i) {
    TQuorvaView* parent = (i % 2 == 0 && group != nullptr) ? group : view;
    auto* control = new TControl(parent, i, static_cast<int16_t>(i), Rect{});
    if (parent == view) group = control;
  }
  const std::string last = "item " + std::to_string(n);
  for (auto _ : state) benchmark::DoNotOptimize(model.FindControlByName(last, nullptr));
  state.SetComplexityN(n);
}
BENCHMARK(BM_FindControlByName)->Arg(500)->Arg(1000)->Arg(2000)->Complexity(benchmark::oN);

// Typing entries merge into an open typing entry; every tenth step is a cut.
class TTypingUndo : public TUndo {
 public:
  explicit TTypingUndo(char code) : TUndo(nullptr, code) {}
  bool CanMerge() override { return fCommandCode == 'T'; }
  bool CanMergeWith(TUndo* prior) override { return prior->fCommandCode == 'T'; }
};

void BM_UndoStepsWithMerging(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TUndoManager history;
    for (int32_t i = 0; i < n; ++i) {
      history.Add(new TTypingUndo(i % 10 == 0 ? 'X' : 'T'));
      history.MergeLast();
      if (i % 1000 == 999) {
        history.Undo();
        history.Redo();
      }
    }
    benchmark::DoNotOptimize(history.Count());
    history.Clear();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_UndoStepsWithMerging)->Arg(2500)->Arg(5000)->Arg(10000)->Complexity(benchmark::oN);

// Without merging every step stays: the history grows to n entries.
class TSeparateUndo : public TUndo {
 public:
  TSeparateUndo() : TUndo(nullptr, 'X') {}
};

void BM_UndoStepsWithoutMerging(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    TUndoManager history;
    for (int32_t i = 0; i < n; ++i) {
      history.Add(new TSeparateUndo());
      history.MergeLast();
    }
    benchmark::DoNotOptimize(history.Count());
    history.Clear();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_UndoStepsWithoutMerging)->Arg(2500)->Arg(5000)->Arg(10000)->Complexity(benchmark::oN);

}  // namespace
