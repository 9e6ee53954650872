#pragma once
// Worker-thread jobs. A job is a record (TThreadData or a subclass: inputs,
// progress, result) and a manager (TProtoThreadManager or a subclass) that owns
// the record and the worker, is polled on the main thread and cleans up.
//
// The worker writes the progress (0 to 1 while it runs, negative once it has
// ended) and polls the stop request; the main thread writes the stop request.
// Freeing a manager whose job still runs asks the worker to stop and joins it,
// so the record always outlives the thread that writes it.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/threads.h"
#include "foundation/typed_arrays.h"

class TProtoModule;
class TProtoThreadManager;
class TQuorvaHybrid;

class TThreadData : public TObj {
 public:
  TThreadData() = default;

  // A negative value reports the end: the manager's fFinished is set, and when
  // the worker reports it, the manager no longer knows the thread as its
  // running worker and the main thread is asked to poll the manager. NaN is
  // not negative.
  void SetProgress(float value);
  float GetProgress() const { return fProgress.load(); }
  void SetStopRequested(bool flag) { fStopRequested.store(flag); }
  bool IsStopRequested() const { return fStopRequested.load(); }
  bool HasEnded() const { return fProgress.load() < 0.0f; }

  std::string ClassName() const override { return "TThreadData"; }

  int32_t fProgressKind = 0;
  std::atomic<float> fProgress{0.0f};
  TProtoThreadManager* fManager = nullptr;
  // Told when the job is cleaned up; a model that goes first clears it.
  TQuorvaHybrid* fClient = nullptr;
  std::atomic<bool> fStopRequested{false};
};

class TProtoThreadManager : public TObj {
 public:
  // Registers in the list of live managers.
  TProtoThreadManager();
  // Stops and joins a running worker, lets the client model re-fetch its
  // modules (ReloadModules) before the worker's modules go,
  // releases the modules opened on the worker, unregisters, frees the record.
  ~TProtoThreadManager() override;

  // Polled on the main thread; the base does nothing. Subclasses read the
  // progress, update their display and free the manager once the job ended.
  virtual void CheckProgress() {}
  // CheckProgress guarded against re-entry (a poll that arrives while one runs
  // is dropped). The polling timer and the worker's end report call this.
  void PollProgress();

  // For a caller that needs the result at once: waits on the main thread until
  // the worker has ended (the job must end by itself or by a stop request).
  void WaitForEnd();
  // Takes the record over and links both ways.
  void SetThreadData(TThreadData* data);
  bool IsFinished() const { return fFinished.load(); }
  // Whether a worker thread is attached (until the manager goes).
  bool HasThread() const { return fThread != nullptr; }

  std::string ClassName() const override { return "TProtoThreadManager"; }

  // The worker's id while it runs; 0 once it reported its end.
  std::atomic<TThreadID> fThreadID{0};
  std::unique_ptr<TNamedThread> fThread;
  TThreadData* fThreadData = nullptr;
  intptr_t fTimerID = 0;
  // Modules opened on the worker (all kinds but user notes) and user-notes
  // modules; created on first use, owned.
  TObjectArray* fModuleCache = nullptr;
  TObjectArray* fNotesCache = nullptr;
  std::atomic<bool> fFinished{false};

 private:
  bool fPolling = false;
  // Cleared by the destructor, so a poll whose CheckProgress freed the manager
  // touches nothing after it.
  std::shared_ptr<bool> fAlive = std::make_shared<bool>(true);
};

// The thread procedure of a job: runs on the worker with the job record.
using TJobProc = void (*)(TThreadData* data);

// Starts a worker named name (through BeginNamedThread) that runs proc(data).
// With a manager, the worker is the manager's and its id is stored before the
// procedure starts. A procedure that raises is taken as ended (progress -1).
void StartNamedThread(TJobProc proc, TThreadData* data, const std::string& name,
                      TProtoThreadManager* manager);

// The list of live managers: made by the application core at start-up, freed
// at shut-down. Without it managers are not registered and
// FindCurrentThreadManager answers nil.
void CreateThreadManagerList();
void FreeThreadManagerList();
int32_t LiveThreadManagerCount();
// The oldest live manager, read under the list's lock; nil without one. Jobs
// that take turns run while their manager is first.
TProtoThreadManager* FirstThreadManager();

// The manager of the calling worker thread while its job runs; nil on the main
// thread, without the list, or for a thread no running job owns.
TProtoThreadManager* FindCurrentThreadManager();

// Module kind of user notes; they go to the notes list.
constexpr int32_t kUserNotesModuleKind = 5;

// Puts a module opened on the manager's worker into the worker's own lists
// instead of the shared ones. Only the worker itself may do so: a call from
// any other thread is refused (logged, false) and the caller keeps the module.
bool AddToThreadCache(TProtoThreadManager* manager, int32_t moduleKind, TProtoModule* module);
