#pragma once
// The wait of a sub-search that shows no progress and is never cancelled:
// the caller only yields while the worker runs.

#include <cstdint>
#include <thread>

#include "search/subsearch/sub_search_job.h"

class TQuietWait : public TSubSearchWaitUI {
 public:
  uint32_t Ticks() override { return 0; }
  void PumpFor(uint32_t) override { std::this_thread::yield(); }
  void OpenProgress() override {}
  bool ShowProgress(int32_t) override { return true; }
  void CloseProgress() override {}
};
