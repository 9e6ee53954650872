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
#include <vector>

#include "framework/jobs/thread_jobs.h"
#include "panes/graphic/info_sections.h"

class TGraphicPane;
class TInfoDataRec;
class TObjectArray;
class TInfoPaneWorker;

// One entry of a library list as the job sees it: copied on the main thread
// when the job starts, so the worker never reads the program's lists.
struct TInfoLibraryEntry {
  std::string name;  // MacRoman
  std::u16string title;
  bool module = false;
  bool folder = false;
  int16_t level = 0;
  int16_t corpus = 0;
  int16_t language = 0;
};

// Everything the job reads of the pane, its document and the settings,
// fixed on the main thread before the job starts.
struct TInfoJobInputs {
  // The document's verse list: whether it has verses, and the reference at
  // the pane's index (raised to 1).
  bool hasVerse = false;
  int32_t verse = 0;
  std::string textName;
  int16_t corpus = 0;
  std::u16string verseLabel;
  // Per section: its type-module list (names as built), and its row limit.
  std::array<std::vector<std::string>, kInfoSectionCount> typeLists{};
  std::array<int32_t, kInfoSectionCount> limits{};
  std::vector<std::string> ownTools;
  std::string crossRefTool;
  std::string defaultLink;
  std::string secondDefaultLink;
  int16_t wordListSort = 1;
  int16_t wordListType = 1;
  bool europeanNotation = false;
  std::vector<TInfoLibraryEntry> texts, tools, parallels;
  // Translated texts the fillers need (MacRoman unless noted).
  std::array<std::string, 3> folderNames{};  // sections 1, 2, 4
  std::vector<std::u16string> topicCategories;  // list 430 #1..22, translated
  std::vector<std::string> storedCategories;    // the same entries, untranslated
  std::u16string placesHeading;                 // list 1900 #10
  std::u16string eventsHeading;                 // list 1900 #11
  std::u16string notFoundNote;                  // list 400 #80
};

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
  // The rows of a section so far (section 1..11).
  std::vector<TInfoDataRec*>& Rows(int16_t section) { return fSections[section - 1]; }

  // The pane the rows belong to; fixed for the job's life (the pane's worker
  // is joined before the pane goes).
  TGraphicPane* fOwnerPane = nullptr;
  int16_t fFirstSection = 0;
  // Set by the worker when the job is queued; a result whose generation is
  // no longer the worker's is dropped.
  int32_t fGeneration = 0;
  // Inputs, fixed before the job starts.
  int32_t fVerse = 0;
  int32_t fIndex = 1;
  std::string fPaneName;
  TInfoJobInputs fIn;

  // Results: written by the worker, read on the main thread only after the
  // job reported its end.
  std::array<std::vector<TInfoDataRec*>, kInfoSectionCount> fSections{};  // owned
  // The modules that gave rows to each section.
  std::array<std::vector<std::string>, kInfoSectionCount> fContributing{};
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
  // What the fillers keep from one job to the next (the word list's verse
  // lists); owned, freed on the worker.
  TObj* keep = nullptr;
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

class TThreadManagerInfoPane;

// The pane's worker: one thread (started through the thread manager, so
// modules open on it), its jobs run in turn, results handed over on the main
// thread through the take procedure. Starting a job never waits for the one
// before: that one is told to stop and its results are dropped when it ends.
class TInfoPaneWorker {
 public:
  // take: called on the main thread with a finished job that was not cancelled.
  using TTake = void (*)(TGraphicPane* pane, TInfoPaneThreadData& job);
  TInfoPaneWorker(TGraphicPane* pane, std::string threadName, TTake take);
  // Cancels a running job, lets the worker free its cache on its own thread
  // and joins it.
  ~TInfoPaneWorker();
  TInfoPaneWorker(const TInfoPaneWorker&) = delete;
  TInfoPaneWorker& operator=(const TInfoPaneWorker&) = delete;

  // Tells a running job to stop (without waiting), drops a queued one and
  // queues this one. A job for one section that follows a job for other
  // sections not yet handed over refreshes all of them. Takes the record.
  void Start(TInfoPaneThreadData* job);
  // Tells the running job to stop and drops its results; returns at once.
  void Cancel();
  // Main thread: hands the newest finished job's results to the pane unless
  // it was cancelled or replaced, and frees finished jobs. True when the
  // newest job was finished off.
  bool CheckProgress();
  // A job started and not yet finished off.
  bool IsRunning() const { return fCurrent != nullptr; }
  // The newest job (nil when idle); it may be running: read only its inputs.
  TInfoPaneThreadData* Job() const { return fCurrent; }
  const std::string& ThreadName() const { return fThreadName; }
  // How many jobs the worker has begun (for tests and the log).
  int32_t JobsRun() const;
  // Whether the worker is between jobs with nothing queued (for tests).
  bool IsIdle() const;

 private:
  friend class TThreadManagerInfoPane;
  static void Loop(TThreadData* data);
  void Run();
  void StopTimer();

  TGraphicPane* fPane;
  std::string fThreadName;
  TTake fTake;
  TInfoPaneThreadData* fCurrent = nullptr;  // main thread: the newest job
  int32_t fGeneration = 0;                  // main thread
  void* fTimer = nullptr;
  std::unique_ptr<TThreadManagerInfoPane> fManager;

  mutable std::mutex fLock;
  std::condition_variable fWake;
  // Under the lock: the job waiting for the worker, the one it runs, and
  // those it has finished; all owned here.
  TInfoPaneThreadData* fQueued = nullptr;
  TInfoPaneThreadData* fRunning = nullptr;
  std::vector<TInfoPaneThreadData*> fDone;
  bool fQuit = false;
  int32_t fJobsRun = 0;
};
