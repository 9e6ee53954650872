#pragma once
// A search of another module run on a worker while the main thread waits:
// the job record, how it ends, and the wait that shows progress once the job
// takes long and passes a cancel on to it. The waiting side's display and
// event pumping come through TSubSearchWaitUI (the GUI's lives in
// sub_search_wait_qt; tests use a scripted one).

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/jobs/thread_jobs.h"

struct TSearchRun;

// How a job ended. A job that stopped without saying (it threw, or returned
// early) counts as failed, never as done.
enum class ESubSearchEnd : int32_t { kRunning = 0, kDone, kFailed, kCancelled };

class TSubSearchJob : public TThreadData {
 public:
  std::string ClassName() const override { return "TSubSearchJob"; }

  // Called once by the worker at its end; the result is read by the main
  // thread only after this. errorIndex: an error of list 7000 for a failure.
  void Finish(ESubSearchEnd end, int16_t errorIndex = 0, const std::string& insert = std::string());
  ESubSearchEnd GetEnd() const { return fEnd.load(); }

  int16_t fErrorIndex = 0;
  std::string fErrorInsert;
  // The worker's procedure, set by RunSubSearchJob.
  void (*fProc)(TSubSearchJob* job) = nullptr;

 private:
  std::atomic<ESubSearchEnd> fEnd{ESubSearchEnd::kRunning};
};

// What the wait needs of the main thread.
class TSubSearchWaitUI {
 public:
  virtual ~TSubSearchWaitUI() = default;
  // Ticks of 1/60 s.
  virtual uint32_t Ticks() = 0;
  // Lets the main thread handle its events for up to ticks, without sleeping it.
  virtual void PumpFor(uint32_t ticks) = 0;
  // The progress dialog (list 400, item 18).
  virtual void OpenProgress() = 0;
  // Shows done out of 100; false once the user cancelled.
  virtual bool ShowProgress(int32_t done) = 0;
  virtual void CloseProgress() = 0;
  // True once the tab or window that waits was closed meanwhile: the job is
  // stopped and the search ends as cancelled.
  virtual bool OwnerClosed() { return false; }
};

inline constexpr uint32_t kSubSearchDialogDelay = 90;  // ticks before the dialog opens
inline constexpr uint32_t kSubSearchPollTicks = 5;
// The progress dialog's message (string list 400).
inline constexpr int16_t kSubSearchProgressMessage = 18;

// One polling step: opens the dialog once the job ran past the delay, shows
// its progress and passes a cancel on to the job.
void ShowSearchProgress(TSubSearchWaitUI& ui, bool& dialogOpen, uint32_t startTicks, TSubSearchJob* job,
                        bool& cancelled);

// The worker's procedure for a sub-search job.
using TSubSearchProc = void (*)(TSubSearchJob* job);

// Runs proc on a worker named name and waits for it. The job is freed here,
// after collect (when given) took what the ended job holds.
// A failure posts nothing itself: the caller reports job errors, which the
// answer carries (errorIndex, insert). The run's error display is left as it
// was; a cancel marks the run cancelled, a failure as a search error.
ESubSearchEnd RunSubSearchJob(TSubSearchProc proc, TSubSearchJob* job, const std::string& name, TSearchRun& run,
                              TSubSearchWaitUI& ui, int16_t& errorIndex, std::string& insert,
                              const std::function<void(TSubSearchJob* job)>& collect = {});
