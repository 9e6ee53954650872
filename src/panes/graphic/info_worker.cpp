#include "panes/graphic/info_worker.h"

#include <atomic>
#include <exception>

#include "foundation/debug_log.h"
#include "foundation/threads.h"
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

TInfoPaneWorker::TInfoPaneWorker(TGraphicPane* pane, std::string threadName, TTake take)
    : fPane(pane), fThreadName(std::move(threadName)), fTake(take) {
  fThread = std::thread([this] { Run(); });
}

TInfoPaneWorker::~TInfoPaneWorker() {
  Cancel();
  {
    std::lock_guard<std::mutex> guard(fLock);
    fQuit = true;
  }
  fWake.notify_all();
  if (fThread.joinable()) fThread.join();
}

int32_t TInfoPaneWorker::JobsRun() const {
  std::lock_guard<std::mutex> guard(fLock);
  return fJobsRun;
}

void TInfoPaneWorker::Start(TInfoPaneThreadData* job) {
  Cancel();
  if (job == nullptr) return;
  fJob.reset(job);
  {
    std::lock_guard<std::mutex> guard(fLock);
    fQueued = job;
    fJobEnded = false;
  }
  fWake.notify_all();
  TInfoPollTimer timer;
  {
    std::lock_guard<std::mutex> guard(gPollTimerLock);
    timer = gPollTimer;
  }
  if (timer.start != nullptr && fTimer == nullptr) fTimer = timer.start(this);
}

void TInfoPaneWorker::Cancel() {
  if (fJob == nullptr) return;
  fJob->SetStopRequested(true);
  {
    std::unique_lock<std::mutex> guard(fLock);
    fEnded.wait(guard, [this] { return fJobEnded; });
  }
  fJob->fOwnerPane = nullptr;
  fJob.reset();
  StopTimer();
}

bool TInfoPaneWorker::CheckProgress() {
  if (fJob == nullptr) return false;
  {
    std::lock_guard<std::mutex> guard(fLock);
    if (!fJobEnded) return false;
  }
  std::unique_ptr<TInfoPaneThreadData> job = std::move(fJob);
  StopTimer();
  if (!job->Cancelled() && fTake != nullptr) fTake(fPane, *job);
  job->fOwnerPane = nullptr;
  return true;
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

void TInfoPaneWorker::Run() {
  RegisterThreadName(fThreadName);
  // The cache belongs to this thread: modules are opened, used and freed here.
  TInfoWorkerContext context;
  context.moduleCache = new TObjectArray();
  for (;;) {
    TInfoPaneThreadData* job = nullptr;
    {
      std::unique_lock<std::mutex> guard(fLock);
      fWake.wait(guard, [this] { return fQuit || fQueued != nullptr; });
      if (fQueued == nullptr) break;
      job = fQueued;
      fQueued = nullptr;
      ++fJobsRun;
    }
    bool ok = false;
    if (!job->Cancelled()) {
      try {
        ok = GetInfoJobProcedure()(*job, context);
      } catch (const std::exception& e) {
        WriteDebugLog(std::string("UpdateAllInfoData failed: ") + e.what());
        ok = false;
      } catch (...) {
        ok = false;
      }
    }
    job->fOK = ok;
    WriteDebugLog(std::string("UpdateAllInfoData isOK=") + (ok ? "true" : "false"));
    job->SetProgress(-1.0f);
    {
      std::lock_guard<std::mutex> guard(fLock);
      fJobEnded = true;
    }
    fEnded.notify_all();
  }
  context.moduleCache->FreeAll();
  delete context.moduleCache;
  UnregisterThreadName(GetCurrentThreadID());
}
