#pragma once
// The hit-graph window's worker jobs: the fill job searches the library's
// text modules a graph of a search across the library still lacks counts
// for, one after the other, and the click job searches for the clicked bar
// or wedge. Workers search in hidden documents and never touch the window:
// what they find goes into the job record, and the main thread moves it into
// the window when it polls (CheckProgress).

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "framework/jobs/thread_jobs.h"

class TNewGraphDoc;
class TSearchAllObj;

// Graph jobs polled every 100 ms; a job waiting its turn looks every 20 ticks.
inline constexpr int32_t kGraphJobPollMs = 100;
inline constexpr int32_t kGraphJobTurnWaitMs = 333;

// One module the fill job searches, or the click job's search.
struct TGraphJobSearch {
  TSearchAllObj* row = nullptr;  // identifies the row; only the main thread reads it
  std::string module;
  std::string text;
  // A search ran without error; otherwise the row counts as searched with
  // no hits.
  bool found = false;
  int32_t verses = 0;
  std::vector<int64_t> hits;
};

// On the main thread: one library item takes what its hidden search found
// (no hits when it did not run) and is marked done.
void CopySearchToLibraryItem(const TGraphJobSearch& search, TSearchAllObj& item);

class TNewGraphThreadData : public TThreadData {
 public:
  std::string ClassName() const override { return "TNewGraphThreadData"; }

  int32_t fClickedItem = 0;
  int32_t fTotal = 0;
  TNewGraphDoc* fDoc = nullptr;  // read on the main thread only
  bool fFromClick = false;

  // Inputs, copied on the main thread before the worker starts.
  int32_t fSearchType = 0;
  std::vector<TGraphJobSearch> fToSearch;
  // Searches done and not yet handed over; the worker appends, the main
  // thread takes them, both under fLock.
  std::mutex fLock;
  std::vector<TGraphJobSearch> fDone;
  std::atomic<bool> fResultsPending{false};
  // Searches the worker ran (for tests and the log).
  std::atomic<int32_t> fSearchesRun{0};
};

class TNewGraphThreadManager : public TProtoThreadManager {
 public:
  TNewGraphThreadManager();
  // Stops and joins the worker first, then hands over what it found and
  // brings the window up to date (unless the window is going).
  ~TNewGraphThreadManager() override;
  std::string ClassName() const override { return "TNewGraphThreadManager"; }

  void CheckProgress() override;
  // Item 20 in the band while the job runs; the controls it covers hide.
  void ShowProgress();
  void HideProgress();

  TNewGraphDoc* fDoc = nullptr;
  // The progress bar (item 20) while shown.
  bool fShowsProgress = false;
  int32_t fProgressValue = 0;

 private:
  TNewGraphThreadData* Job() const;
  // Moves the worker's finished searches into the window; true when any.
  bool TakeResults();
  void UpdateGraph(bool final);

  bool fKeepWasEnabled = false;
  bool fClearWasEnabled = false;
};

// The thread procedures.
void FillGraphPointsJob(TThreadData* data);
void ClickSearchJob(TThreadData* data);

// Starts the fill job of a graph of a search across the library: every text
// module of its results (in list order, up to the first other kind) not yet
// searched. With none to search the window is brought up to date at once.
// False when a job already runs or the window has no library results.
bool StartGraphFillJob(TNewGraphDoc& doc);
// Starts the search for bar or wedge `item` (1-based) of an item chart; the
// results become the window's when found. False while a job runs, or when
// the element has no searchable text.
bool StartGraphClickJob(TNewGraphDoc& doc, int32_t item);
// The window's poll of its job (also run by the job's 100 ms timer).
void CheckGraphJob(TNewGraphDoc& doc);
// The window goes: its job is stopped and joined and frees nothing of it.
void StopGraphJob(TNewGraphDoc& doc);
// The job's progress bar: whether shown and its value (0..100).
bool GraphJobProgressShown(const TNewGraphDoc& doc);
int32_t GraphJobProgressValue(const TNewGraphDoc& doc);
