#pragma once
// Deferred work: action records (a method call, or an action kind sent to a
// list of targets) and the queue the main thread runs from its idle turns.
//
// Records hold raw object pointers, but never dangle: every object a record
// names is counted in its fQueueRefs, and an object destroyed while named
// drops out (a method call on it or with it as argument is discarded; as a
// target it is removed from the list).

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/obj.h"

// A method of an object, without arguments or with one object argument.
using TMethodCode = void (TObj::*)();
using TMethodWithObjectCode = void (TObj::*)(TObj*);

struct TMethod {
  TObj* fObject = nullptr;
  TMethodCode fCode = nullptr;
};
struct TMethodWithObject {
  TObj* fObject = nullptr;
  TMethodWithObjectCode fCode = nullptr;
};

template <class T>
TMethod MakeMethod(T* obj, void (T::*code)()) {
  return TMethod{obj, static_cast<TMethodCode>(code)};
}
template <class T>
TMethodWithObject MakeMethodWithObject(T* obj, void (T::*code)(TObj*)) {
  return TMethodWithObject{obj, static_cast<TMethodWithObjectCode>(code)};
}

// Invocation types.
constexpr int16_t kInvokeMethod = 1;
constexpr int16_t kInvokeMethodWithObject = 3;
constexpr int16_t kInvokeAction = 4;

// The enumeration name of an action kind ("knFree"); the number for others.
std::string ActionTypeName(EActionType kind);

class TActionRec : public TObj {
 public:
  TActionRec();
  ~TActionRec() override;

  static TActionRec* CreateMethod(TMethod method);
  static TActionRec* CreateMethodWithObject(TMethodWithObject method, TObj* object);
  static TActionRec* CreateAction(EActionType kind, std::initializer_list<TObj*> targets);
  static TActionRec* CreateAction(EActionType kind, const std::vector<TObj*>& targets);
  static TActionRec* CreateActionWithArgs(EActionType kind, const std::vector<TObj*>& targets,
                                          const TActionArgs& args);

  // Runs the record; an exception from the invoked code is logged and swallowed.
  void Invoke();
  // Type 4 only: appends (duplicates allowed) / removes every occurrence.
  void AddTarget(TObj* object);
  void RemoveTargets(const std::vector<TObj*>& objects);

  int16_t InvocationType() const { return fInvType; }
  EActionType Kind() const { return static_cast<EActionType>(fKind); }
  // Snapshot of the targets (type 4).
  std::vector<TObj*> Targets() const;
  // False once an object the call needs was destroyed.
  bool IsLive() const;

  std::u16string ToUString(const std::u16string& prefix) const override;

  // Called by ~TObj through gObjDestroyedHook.
  static void ObjectDestroyed(TObj* obj);

 private:
  friend class TActionQueue;
  void Name(TObj* obj);
  void Unname(TObj* obj);
  void DetachLocked(TObj* obj);

  int16_t fInvType = 0;
  int32_t fKind = 0;
  TMethod fMethod;
  TMethodWithObject fMethodWithObject;
  TObj* fArgument = nullptr;
  std::vector<TObj*> fTargets;
  TActionArgs fArgs;
  bool fHasArgs = false;
  bool fDead = false;
  // Position of the target being invoked; removals before it shift it back.
  ptrdiff_t fCursor = -1;
  std::vector<uintptr_t> fCreationStack;
};

// Nil does nothing.
void InvokeActionRec(TActionRec* rec);

class TActionQueue : public TObj {
 public:
  explicit TActionQueue(int growthStep = 8);
  ~TActionQueue() override;

  // Takes ownership. Any thread.
  void Enqueue(TActionRec* rec);
  // Skipped unless forced when the last queued record calls the same code.
  void QueueMethod(TMethod method, bool force = false);
  void QueueMethodWithObject(TMethodWithObject method, TObj* object);
  void QueueAction(EActionType kind, const std::vector<TObj*>& targets);
  void QueueActionWithArgs(EActionType kind, const std::vector<TObj*>& targets,
                           const TActionArgs& args);

  // True while a record of this queue runs; then also logs the attempt.
  bool IsBusy();
  void ForgetTargets(const std::vector<TObj*>& objects);
  // Main thread only: runs the first record.
  void RunNext();
  // Main thread only: runs up to n records.
  void RunQueued(int n);

  // Records waiting (calls whose object is gone are dropped first).
  int Count();

 private:
  void DropDeadCalls();

  std::mutex fLock;
  std::deque<TActionRec*> fRecords;
  bool fBusy = false;
  uint64_t fSeenDeadGeneration = 0;
};

// The application's queue and the standing night-mode broadcast record.
extern TActionQueue* gActionQueue;
extern TActionRec* gNightModeAction;
