#pragma once
// The info pane gathers its sections' rows on a worker so that reading modules
// for the verse never blocks the window. Each pane owns one worker thread that
// runs its jobs one after another; the modules a job opens stay in that
// thread's cache and are freed on it before it is joined. A job keeps every
// result (rows and the pane-level texts) in its own record; the pane copies
// them on the main thread once the job has ended and was not cancelled.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/jobs/thread_jobs.h"
#include "panes/graphic/info_sections.h"

class TGraphicPane;
class TInfoDataRec;
class TObjectArray;
class TInfoPaneWorker;

// A job for the pane: its first section (0: all eleven), its inputs and, once
// it has ended, everything the pane takes from it.
class TInfoPaneThreadData : public TThreadData {
 public:
  TInfoPaneThreadData(TGraphicPane* pane, int16_t firstSection);
  ~TInfoPaneThreadData() override;
  std::string ClassName() const override { return "TInfoPaneThreadData"; }

  bool Refreshes(int16_t section) const { return fFirstSection == 0 || fFirstSection == section; }
  bool Cancelled() const { return IsStopRequested(); }
  // Adds a row (taken over) to a section 1..11; refused for a section the job
  // does not refresh.
  bool AddRow(int16_t section, TInfoDataRec* row);

  // Cleared by the pane when it abandons the job; read by the job only.
  TGraphicPane* fOwnerPane = nullptr;
  int16_t fFirstSection = 0;
  // Inputs, fixed before the job starts.
  int32_t fVerse = 0;
  std::string fPaneName;

  // Results: written by the worker, read on the main thread only after the
  // job reported its end.
  std::array<std::vector<TInfoDataRec*>, kInfoSectionCount> fSections{};  // owned
  std::u16string fTitleLabel;
  std::u16string fSecondTitle;
  bool fHeadingFromText = false;
  // Section 1 takes its alternative title.
  bool fAlternativeFirstTitle = false;
  std::vector<std::string> fModulesInUse;
  int32_t fCurrentIndex = 1;
  // Set for a refresh of all sections whose position is a verse.
  bool fResetVertOffset = false;
  int32_t fVertOffset = 0;
  bool fOK = false;
};

// What a job has on the worker: the worker's own module cache, created on the
// worker and freed there.
struct TInfoWorkerContext {
  TObjectArray* moduleCache = nullptr;
};

// The job body: fills the record's sections and results, checks the cancel
// flag between rows, answers its result flag. The worker sets the progress.
using TInfoJobProc = bool (*)(TInfoPaneThreadData& job, TInfoWorkerContext& context);
// The body that fills the sections is installed by the part that reads the
// modules; until then a job fills nothing and succeeds.
void SetInfoJobProcedure(TInfoJobProc proc);
TInfoJobProc GetInfoJobProcedure();

// Converts a title label to Unicode; safe on any thread (no application
// round trip). Bytes are taken as UTF-8, invalid sequences as Latin-1.
std::u16string InfoTitleToUnicode(const std::string& label);

// The main-thread poll: started when a job starts, stopped when the pane has
// taken it. The toolkit side installs a 10-ms timer; without it the owner
// polls by calling TInfoPaneWorker::CheckProgress itself.
struct TInfoPollTimer {
  void* (*start)(TInfoPaneWorker* worker) = nullptr;
  void (*stop)(void* timer) = nullptr;
};
void SetInfoPollTimer(const TInfoPollTimer& timer);

// The pane's worker: one thread, at most one job, results handed over on the
// main thread through the take procedure.
class TInfoPaneWorker {
 public:
  // take: called on the main thread with a finished job that was not cancelled.
  using TTake = void (*)(TGraphicPane* pane, TInfoPaneThreadData& job);
  TInfoPaneWorker(TGraphicPane* pane, std::string threadName, TTake take);
  // Cancels a running job, frees the cache on the worker and joins it.
  ~TInfoPaneWorker();
  TInfoPaneWorker(const TInfoPaneWorker&) = delete;
  TInfoPaneWorker& operator=(const TInfoPaneWorker&) = delete;

  // Cancels a running job (waiting for its end, dropping its results) and
  // starts this one. Takes the record.
  void Start(TInfoPaneThreadData* job);
  // Sets the running job's cancel flag and waits until it has ended; its
  // results are dropped. Nothing when no job runs.
  void Cancel();
  // Main thread: once the job has ended, hands its results to the pane unless
  // it was cancelled and frees it. True when a job was finished off.
  bool CheckProgress();
  bool IsRunning() const { return fJob != nullptr; }
  // The running job (nil when idle); for the owner's inspection.
  TInfoPaneThreadData* Job() const { return fJob.get(); }
  const std::string& ThreadName() const { return fThreadName; }
  // How many jobs the worker has begun (for tests and the log).
  int32_t JobsRun() const;

 private:
  void Run();
  void StopTimer();

  TGraphicPane* fPane;
  std::string fThreadName;
  TTake fTake;
  std::unique_ptr<TInfoPaneThreadData> fJob;  // the main thread's handle
  void* fTimer = nullptr;

  mutable std::mutex fLock;
  std::condition_variable fWake;
  std::condition_variable fEnded;
  TInfoPaneThreadData* fQueued = nullptr;  // handed to the worker under the lock
  bool fJobEnded = true;
  bool fQuit = false;
  int32_t fJobsRun = 0;
  std::thread fThread;
};
