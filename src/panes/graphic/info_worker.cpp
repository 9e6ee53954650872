#include "panes/graphic/info_worker.h"

#include <atomic>
#include <exception>

#include "foundation/debug_log.h"
#include "foundation/threads.h"
#include "framework/jobs/thread_jobs.h"
#include "foundation/typed_arrays.h"
#include "panes/graphic/info_rows.h"

namespace {

bool NoJob(TInfoPaneThreadData&, TInfoWorkerContext&) { return true; }

std::atomic<TInfoJobProc> gJobProc{&NoJob};
TInfoPollTimer gPollTimer;
std::mutex gPollTimerLock;

}  // namespace

// ---- the job record ----

TInfoPaneThreadData::TInfoPaneThreadData(TGraphicPane* pane, int16_t firstSection)
    : fOwnerPane(pane), fFirstSection(firstSection) {}

TInfoPaneThreadData::~TInfoPaneThreadData() {
  for (auto& rows : fSections)
    for (TInfoDataRec* row : rows) delete row;
}

bool TInfoPaneThreadData::AddRow(int16_t section, TInfoDataRec* row) {
  if (section < 1 || section > kInfoSectionCount || !Refreshes(section)) {
    delete row;
    return false;
  }
  fSections[section - 1].push_back(row);
  return true;
}

void SetInfoJobProcedure(TInfoJobProc proc) { gJobProc.store(proc != nullptr ? proc : &NoJob); }
TInfoJobProc GetInfoJobProcedure() { return gJobProc.load(); }

std::u16string InfoTitleToUnicode(const std::string& label) {
  std::u16string out;
  out.reserve(label.size());
  const auto* s = reinterpret_cast<const unsigned char*>(label.data());
  const size_t n = label.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool valid = extra >= 0 && i + static_cast<size_t>(extra) < n;
    for (int k = 1; valid && k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) valid = false;
      else cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (valid && extra > 0 && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
    if (!valid) {  // not UTF-8: the byte stands for itself
      out.push_back(static_cast<char16_t>(c));
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void SetInfoPollTimer(const TInfoPollTimer& timer) {
  std::lock_guard<std::mutex> guard(gPollTimerLock);
  gPollTimer = timer;
}

// ---- the worker ----

// The manager of a pane's worker: it makes the worker a thread the module
// entry knows (modules opened on it go to the worker's own lists), and its
// poll hands finished jobs over.
class TThreadManagerInfoPane : public TProtoThreadManager {
 public:
  explicit TThreadManagerInfoPane(TInfoPaneWorker* worker) : fWorker(worker) {}
  std::string ClassName() const override { return "TThreadManagerInfoPane"; }
  void CheckProgress() override {
    if (fWorker != nullptr) fWorker->CheckProgress();
  }
  TInfoPaneWorker* fWorker;
};

namespace {

// The record of the worker's loop, the manager's thread data for the
// worker's whole life.
class TInfoLoopData : public TThreadData {
 public:
  explicit TInfoLoopData(TInfoPaneWorker* worker) : fWorker(worker) {}
  std::string ClassName() const override { return "TInfoLoopData"; }
  TInfoPaneWorker* fWorker;
};

}  // namespace

TInfoPaneWorker::TInfoPaneWorker(TGraphicPane* pane, std::string threadName, TTake take)
    : fPane(pane), fThreadName(std::move(threadName)), fTake(take) {
  // The module entry finds a worker's own module lists through this list.
  CreateThreadManagerList();
  fManager = std::make_unique<TThreadManagerInfoPane>(this);
  auto* loop = new TInfoLoopData(this);
  fManager->SetThreadData(loop);
  StartNamedThread(&TInfoPaneWorker::Loop, loop, fThreadName, fManager.get());
}

TInfoPaneWorker::~TInfoPaneWorker() {
  {
    std::lock_guard<std::mutex> guard(fLock);
    fQuit = true;
    if (fRunning != nullptr) fRunning->SetStopRequested(true);
    delete fQueued;
    fQueued = nullptr;
  }
  fWake.notify_all();
  // Joins the worker, which has freed its cache on its own thread by then.
  fManager.reset();
  for (TInfoPaneThreadData* job : fDone) delete job;
  fDone.clear();
  fCurrent = nullptr;
  StopTimer();
}

int32_t TInfoPaneWorker::JobsRun() const {
  std::lock_guard<std::mutex> guard(fLock);
  return fJobsRun;
}

bool TInfoPaneWorker::IsIdle() const {
  std::lock_guard<std::mutex> guard(fLock);
  return fQueued == nullptr && fRunning == nullptr;
}

void TInfoPaneWorker::Start(TInfoPaneThreadData* job) {
  if (job == nullptr) {
    Cancel();
    return;
  }
  // Sections the unfinished job was to refresh must not be lost.
  if (fCurrent != nullptr && fCurrent->fFirstSection != job->fFirstSection) job->fFirstSection = 0;
  job->fGeneration = ++fGeneration;
  {
    std::lock_guard<std::mutex> guard(fLock);
    if (fRunning != nullptr) fRunning->SetStopRequested(true);
    delete fQueued;  // never started
    fQueued = job;
  }
  fCurrent = job;
  fWake.notify_all();
  TInfoPollTimer timer;
  {
    std::lock_guard<std::mutex> guard(gPollTimerLock);
    timer = gPollTimer;
  }
  if (timer.start != nullptr && fTimer == nullptr) fTimer = timer.start(this);
}

void TInfoPaneWorker::Cancel() {
  ++fGeneration;
  fCurrent = nullptr;
  {
    std::lock_guard<std::mutex> guard(fLock);
    if (fRunning != nullptr) fRunning->SetStopRequested(true);
    delete fQueued;
    fQueued = nullptr;
  }
  StopTimer();
}

bool TInfoPaneWorker::CheckProgress() {
  std::vector<TInfoPaneThreadData*> done;
  bool idle = false;
  {
    std::lock_guard<std::mutex> guard(fLock);
    done.swap(fDone);
    idle = fQueued == nullptr && fRunning == nullptr;
  }
  bool handed = false;
  for (TInfoPaneThreadData* job : done) {
    std::unique_ptr<TInfoPaneThreadData> owned(job);
    if (job != fCurrent || job->fGeneration != fGeneration) continue;  // replaced: dropped
    fCurrent = nullptr;
    handed = true;
    if (!job->Cancelled() && fTake != nullptr) fTake(fPane, *job);
  }
  if (idle) StopTimer();
  return handed;
}

void TInfoPaneWorker::StopTimer() {
  if (fTimer == nullptr) return;
  TInfoPollTimer timer;
  {
    std::lock_guard<std::mutex> guard(gPollTimerLock);
    timer = gPollTimer;
  }
  if (timer.stop != nullptr) timer.stop(fTimer);
  fTimer = nullptr;
}

void TInfoPaneWorker::Loop(TThreadData* data) {
  auto* loop = static_cast<TInfoLoopData*>(data);
  loop->fWorker->Run();
  loop->SetProgress(-1.0f);
}

void TInfoPaneWorker::Run() {
  // The cache belongs to this thread: modules are opened, used and freed here.
  TInfoWorkerContext context;
  context.moduleCache = new TObjectArray();
  for (;;) {
    TInfoPaneThreadData* job = nullptr;
    {
      std::unique_lock<std::mutex> guard(fLock);
      fWake.wait(guard, [this] { return fQuit || fQueued != nullptr; });
      if (fQuit) break;
      job = fQueued;
      fQueued = nullptr;
      fRunning = job;
      ++fJobsRun;
    }
    bool ok = false;
    bool ran = false;
    if (!job->Cancelled()) {
      ran = true;
      try {
        ok = GetInfoJobProcedure()(*job, context);
      } catch (const std::exception& e) {
        WriteDebugLog(std::string("UpdateAllInfoData failed: ") + e.what());
        ok = false;
      }
    }
    job->fOK = ok;
    if (ran) WriteDebugLog(std::string("UpdateAllInfoData isOK=") + (ok ? "TRUE" : "FALSE"));
    job->SetProgress(-1.0f);
    {
      std::lock_guard<std::mutex> guard(fLock);
      fRunning = nullptr;
      fDone.push_back(job);
    }
  }
  context.moduleCache->FreeAll();
  delete context.moduleCache;
  delete context.keep;
}
