#include "framework/jobs/thread_jobs.h"

#include <cmath>
#include <exception>
#include <mutex>
#include <vector>

#include "foundation/action_queue.h"
#include "foundation/debug_log.h"
#include "framework/documents/hybrid.h"
#include "framework/modules/proto_module.h"

namespace {

// The list of live managers and its lock. The lock exists for the whole run;
// the list only between CreateThreadManagerList and FreeThreadManagerList.
std::mutex gManagersLock;
TObjectArray* gManagers = nullptr;

// Workers started without a manager: nobody else would join them.
std::mutex gOwnerlessLock;
std::vector<std::unique_ptr<TNamedThread>> gOwnerless;

void FreeModuleList(TObjectArray*& list) {
  if (list == nullptr) return;
  list->FreeAll();
  delete list;
  list = nullptr;
}

}  // namespace

// ---- TThreadData ------------------------------------------------------------------------

void TThreadData::SetProgress(float value) {
  fProgress.store(value);
  if (!(value < 0.0f)) return;  // NaN counts as not negative
  TProtoThreadManager* manager = fManager;
  if (manager == nullptr) return;
  const bool fromWorker = manager->fThreadID.load() == GetCurrentThreadID();
  manager->fFinished.store(true);
  if (!fromWorker) return;
  // The worker no longer runs the job, so look-ups from this thread stop
  // finding the manager. The manager still joins the thread when it goes.
  manager->fThreadID.store(0);
  if (gActionQueue != nullptr) {
    gActionQueue->QueueMethod(MakeMethod(manager, &TProtoThreadManager::PollProgress), true);
  }
}

// ---- TProtoThreadManager ----------------------------------------------------------------

TProtoThreadManager::TProtoThreadManager() {
  std::lock_guard<std::mutex> guard(gManagersLock);
  if (gManagers != nullptr) gManagers->Add(this);
}

TProtoThreadManager::~TProtoThreadManager() {
  *fAlive = false;
  // A running job is asked to stop and the worker joined: it must not outlive
  // the record it writes or the modules it uses.
  if (fThreadData != nullptr && !fThreadData->HasEnded()) fThreadData->SetStopRequested(true);
  if (fThread != nullptr) {
    fThread->RequestStop();
    fThread->Join();
    fThread.reset();
  }
  fThreadID.store(0);
  if (fThreadData != nullptr && fThreadData->fClient != nullptr) fThreadData->fClient->ReloadModules();
  FreeModuleList(fModuleCache);
  FreeModuleList(fNotesCache);
  {
    std::lock_guard<std::mutex> guard(gManagersLock);
    if (gManagers != nullptr) gManagers->Remove(this);
  }
  delete fThreadData;
  fThreadData = nullptr;
}

void TProtoThreadManager::PollProgress() {
  if (fPolling) return;
  fPolling = true;
  // CheckProgress may free the manager.
  std::shared_ptr<bool> alive = fAlive;
  CheckProgress();
  if (*alive) fPolling = false;
}

void TProtoThreadManager::WaitForEnd() {
  if (fThread != nullptr) fThread->Join();
}

void TProtoThreadManager::SetThreadData(TThreadData* data) {
  if (fThreadData != nullptr && fThreadData != data) delete fThreadData;
  fThreadData = data;
  if (data != nullptr) data->fManager = this;
}

// ---- Starting ----------------------------------------------------------------------------

void StartNamedThread(TJobProc proc, TThreadData* data, const std::string& name,
                      TProtoThreadManager* manager) {
  auto run = [proc, data, manager](void*) -> int32_t {
    if (manager != nullptr) manager->fThreadID.store(GetCurrentThreadID());
    try {
      proc(data);
    } catch (...) {
      // The job ended after all; the run time's hook reports the failure.
      WriteDebugLog("A job ended by an exception: " + ExceptionMessage(std::current_exception()));
      if (data != nullptr && !data->HasEnded()) data->SetProgress(-1.0f);
      throw;
    }
    return 0;
  };
  std::unique_ptr<TNamedThread> thread = BeginNamedThread(run, nullptr, name);
  if (manager != nullptr) {
    manager->fThread = std::move(thread);
    return;
  }
  std::lock_guard<std::mutex> guard(gOwnerlessLock);
  gOwnerless.push_back(std::move(thread));
}

// ---- The list of live managers ----------------------------------------------------------

void CreateThreadManagerList() {
  std::lock_guard<std::mutex> guard(gManagersLock);
  if (gManagers == nullptr) gManagers = new TObjectArray();
}

void FreeThreadManagerList() {
  {
    std::lock_guard<std::mutex> guard(gManagersLock);
    delete gManagers;  // the managers themselves belong to their runners
    gManagers = nullptr;
  }
  std::vector<std::unique_ptr<TNamedThread>> ownerless;
  {
    std::lock_guard<std::mutex> guard(gOwnerlessLock);
    ownerless.swap(gOwnerless);
  }
  ownerless.clear();  // each handle asks its worker to stop and joins it
}

int32_t LiveThreadManagerCount() {
  std::lock_guard<std::mutex> guard(gManagersLock);
  return gManagers == nullptr ? 0 : gManagers->Count();
}

TProtoThreadManager* FirstThreadManager() {
  std::lock_guard<std::mutex> guard(gManagersLock);
  if (gManagers == nullptr || gManagers->Count() == 0) return nullptr;
  return static_cast<TProtoThreadManager*>(gManagers->Get(1));
}

TProtoThreadManager* FindCurrentThreadManager() {
  if (IsMainThread()) return nullptr;
  const TThreadID self = GetCurrentThreadID();
  std::lock_guard<std::mutex> guard(gManagersLock);
  if (gManagers == nullptr) return nullptr;
  for (TObj* obj : *gManagers) {
    auto* manager = static_cast<TProtoThreadManager*>(obj);
    if (!manager->IsFinished() && manager->fThreadID.load() == self) return manager;
  }
  return nullptr;
}

bool AddToThreadCache(TProtoThreadManager* manager, int32_t moduleKind, TProtoModule* module) {
  if (manager == nullptr || module == nullptr) return false;
  if (manager->fThreadID.load() != GetCurrentThreadID()) {
    WriteDebugLog("Module \"" + module->fModuleName + "\" was not handed to a thread manager from thread \"" +
                  GetThreadName(0) + "\", which is not that manager's running worker.");
    return false;
  }
  TObjectArray*& list = moduleKind == kUserNotesModuleKind ? manager->fNotesCache : manager->fModuleCache;
  if (list == nullptr) list = new TObjectArray();
  list->Add(module);
  return true;
}
