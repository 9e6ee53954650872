#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/action_queue.h"

namespace {

class TBenchTarget : public TObj {
 public:
  void Tick() { ++fTicks; }
  int fTicks = 0;
};

// Queue n calls on n objects, then run them all: the idle-turn pattern.
void BM_QueueAndRun(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<TBenchTarget>> objs;
  for (int i = 0; i < n; ++i) objs.push_back(std::make_unique<TBenchTarget>());
  TActionQueue queue;
  for (auto _ : state) {
    for (auto& o : objs) queue.QueueMethod(MakeMethod(o.get(), &TBenchTarget::Tick), true);
    queue.RunQueued(n);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_QueueAndRun)->Arg(100)->Arg(1000)->Arg(10000);

// Objects destroyed while their calls wait in a long queue.
void BM_DestroyQueuedObjects(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TActionQueue queue;
  for (auto _ : state) {
    std::vector<TBenchTarget*> objs;
    for (int i = 0; i < n; ++i) {
      objs.push_back(new TBenchTarget());
      queue.QueueAction(knUpdate, {objs.back()});
    }
    for (TBenchTarget* o : objs) delete o;
    queue.RunQueued(n);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DestroyQueuedObjects)->Arg(100)->Arg(1000);

}  // namespace
