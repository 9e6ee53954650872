#include "search/subsearch/sub_search_job.h"

#include <cmath>
#include <exception>
#include <memory>

#include "foundation/debug_log.h"
#include "search/search_context.h"

void TSubSearchJob::Finish(ESubSearchEnd end, int16_t errorIndex, const std::string& insert) {
  if (fEnd.load() != ESubSearchEnd::kRunning) return;
  fErrorIndex = errorIndex;
  fErrorInsert = insert;
  fEnd.store(end);
  SetProgress(-1.0f);
}

void ShowSearchProgress(TSubSearchWaitUI& ui, bool& dialogOpen, uint32_t startTicks, TSubSearchJob* job,
                        bool& cancelled) {
  if (!dialogOpen && ui.Ticks() - startTicks > kSubSearchDialogDelay) {
    ui.OpenProgress();
    dialogOpen = true;
  }
  if (!dialogOpen || cancelled) return;
  const float progress = job->GetProgress();
  const int32_t done = progress < 0.0f ? 100 : static_cast<int32_t>(std::lround(progress * 100.0f));
  if (!ui.ShowProgress(done)) {
    cancelled = true;
    job->SetStopRequested(true);
  }
}

namespace {

// Every way out of the worker ends the job: a procedure that returns without
// saying, or throws, has failed (or was cancelled when a stop was asked).
void RunJobProc(TThreadData* data) {
  auto* job = static_cast<TSubSearchJob*>(data);
  try {
    if (job->fProc != nullptr) job->fProc(job);
  } catch (const std::exception& e) {
    WriteDebugLog(std::string("A sub-search failed: ") + e.what());
  } catch (...) {
    WriteDebugLog("A sub-search failed by an unknown exception");
  }
  job->Finish(job->IsStopRequested() ? ESubSearchEnd::kCancelled : ESubSearchEnd::kFailed);
}

}  // namespace

ESubSearchEnd RunSubSearchJob(TSubSearchProc proc, TSubSearchJob* job, const std::string& name, TSearchRun& run,
                              TSubSearchWaitUI& ui, int16_t& errorIndex, std::string& insert,
                              const std::function<void(TSubSearchJob* job)>& collect) {
  errorIndex = 0;
  insert.clear();
  if (job == nullptr) return ESubSearchEnd::kFailed;
  job->fProc = proc;
  auto manager = std::make_unique<TProtoThreadManager>();
  manager->SetThreadData(job);
  StartNamedThread(RunJobProc, job, name, manager.get());
  bool dialogOpen = false;
  bool cancelled = false;
  bool ownerClosed = false;
  const uint32_t start = ui.Ticks();
  while (!manager->IsFinished() && !job->HasEnded()) {
    // A closed owner stops the job; the worker is still waited for and joined.
    if (!ownerClosed && ui.OwnerClosed()) {
      ownerClosed = true;
      cancelled = true;
      job->SetStopRequested(true);
    }
    ShowSearchProgress(ui, dialogOpen, start, job, cancelled);
    ui.PumpFor(kSubSearchPollTicks);
  }
  if (dialogOpen) ui.CloseProgress();
  ESubSearchEnd end = job->GetEnd();
  if (end == ESubSearchEnd::kRunning) end = ESubSearchEnd::kFailed;
  // A cancel from the dialog wins over what the worker made of it.
  if (cancelled && end != ESubSearchEnd::kDone) end = ESubSearchEnd::kCancelled;
  // Nothing may be handed to a tab or window that went during the wait.
  if (ownerClosed || ui.OwnerClosed()) end = ESubSearchEnd::kCancelled;
  errorIndex = job->fErrorIndex;
  insert = job->fErrorInsert;
  if (collect) {
    manager->WaitForEnd();
    collect(job);
  }
  manager.reset();  // joins the worker and frees the job
  if (end == ESubSearchEnd::kCancelled) run.Fail(ESearchFailure::kCancelled);
  if (end == ESubSearchEnd::kFailed) run.Fail(ESearchFailure::kSearchError);
  return end;
}
