// Cancelling the info pane's running job: the job reads a module block for
// every row of eleven sections of 100 rows, and the cancel must come back
// within about one such read (the job looks at the cancel flag between
// rows), not after the rest of a section. Counters, in microseconds: the
// cancel itself (it does not wait for the job), how long the job ran on
// after the cancel, and the time of one read.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "panes/graphic/info_rows.h"
#include "panes/graphic/info_worker.h"

namespace {

constexpr int32_t kRowsPerSection = 100;
constexpr size_t kBlockSize = 256 * 1024;

std::string gModulePath;
std::atomic<int32_t> gRowsMade{0};
// When the job saw the cancel flag (steady-clock nanoseconds).
std::atomic<int64_t> gStoppedAt{0};

int64_t NowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One "module read": the block a row's verse comes from.
void ReadBlock(std::vector<char>& buffer) {
  std::ifstream in(gModulePath, std::ios::binary);
  in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  benchmark::DoNotOptimize(buffer.data());
}

bool ReadingJob(TInfoPaneThreadData& job, TInfoWorkerContext&) {
  std::vector<char> buffer(kBlockSize);
  for (int16_t section = 1; section <= kInfoSectionCount; ++section) {
    for (int32_t i = 0; i < kRowsPerSection; ++i) {
      if (job.Cancelled()) {
        gStoppedAt.store(NowNanos());
        return false;
      }
      ReadBlock(buffer);
      auto* row = new TCrossRefRec(nullptr);
      row->fLevel = 1;
      row->fRefText = "Gen 1:" + std::to_string(i + 1);
      job.AddRow(section, row);
      gRowsMade.fetch_add(1);
    }
  }
  return true;
}

void MakeModuleFile() {
  gModulePath = (std::filesystem::temp_directory_path() / ("qvn_info_bench_" + std::to_string(::getpid()))).string();
  std::ofstream out(gModulePath, std::ios::binary);
  std::string block(kBlockSize, 'x');
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

void BM_CancelRunningInfoJob(benchmark::State& state) {
  MakeModuleFile();
  SetInfoJobProcedure(&ReadingJob);
  double readMicros = 0;
  {
    std::vector<char> buffer(kBlockSize);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) ReadBlock(buffer);
    readMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 50;
  }
  TInfoPaneWorker worker(nullptr, "UpdateAllInfo Bench", nullptr);
  double cancelMicros = 0;
  double stopMicros = 0;
  int64_t cancels = 0;
  for (auto _ : state) {
    state.PauseTiming();
    gRowsMade.store(0);
    worker.Start(new TInfoPaneThreadData(nullptr, 0));
    // Cancel in the middle of a section.
    while (gRowsMade.load() < kRowsPerSection / 2) std::this_thread::yield();
    state.ResumeTiming();
    const int64_t start = NowNanos();
    worker.Cancel();
    cancelMicros += static_cast<double>(NowNanos() - start) / 1000.0;
    // The cancel does not wait; the job stops on its own at its next check.
    state.PauseTiming();
    while (!worker.IsIdle()) std::this_thread::yield();
    state.ResumeTiming();
    stopMicros += static_cast<double>(gStoppedAt.load() - start) / 1000.0;
    ++cancels;
  }
  SetInfoJobProcedure(nullptr);
  std::remove(gModulePath.c_str());
  state.counters["cancel_us"] = cancels > 0 ? cancelMicros / static_cast<double>(cancels) : 0;
  // How long the job ran on after the cancel: at most about one read.
  state.counters["stop_us"] = cancels > 0 ? stopMicros / static_cast<double>(cancels) : 0;
  state.counters["read_us"] = readMicros;
}
BENCHMARK(BM_CancelRunningInfoJob)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
