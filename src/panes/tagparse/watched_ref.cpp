#include "panes/tagparse/watched_ref.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Objects -> the references naming them. ~TObj reports an object only while
// its count of naming records is above 0, so each watch takes one count.
std::mutex& WatchLock() {
  static auto* lock = new std::mutex();
  return *lock;
}

std::unordered_map<TObj*, std::vector<TWatchedRefBase*>>& Watches() {
  static auto* watches = new std::unordered_map<TObj*, std::vector<TWatchedRefBase*>>();
  return *watches;
}

std::atomic<TObjDestroyedHook> gPreviousHook{nullptr};

void ChainedDestroyed(TObj* obj) {
  TWatchedRefBase::ObjectDestroyed(obj);
  if (TObjDestroyedHook previous = gPreviousHook.load()) previous(obj);
}

}  // namespace

void TWatchedRefBase::Set(TObj* obj) {
  if (obj == fObj) return;
  std::lock_guard<std::mutex> guard(WatchLock());
  if (fObj != nullptr) {
    auto it = Watches().find(fObj);
    if (it != Watches().end()) {
      auto& refs = it->second;
      auto at = std::find(refs.begin(), refs.end(), this);
      if (at != refs.end()) {
        refs.erase(at);
        fObj->fQueueRefs.fetch_sub(1);
      }
      if (refs.empty()) Watches().erase(it);
    }
  }
  fObj = obj;
  if (obj != nullptr && obj != gObjectTrue) {
    obj->fQueueRefs.fetch_add(1);
    Watches()[obj].push_back(this);
  }
}

void TWatchedRefBase::ObjectDestroyed(TObj* obj) {
  std::lock_guard<std::mutex> guard(WatchLock());
  auto it = Watches().find(obj);
  if (it == Watches().end()) return;
  for (TWatchedRefBase* ref : it->second) {
    ref->fObj = nullptr;
    obj->fQueueRefs.fetch_sub(1);
  }
  Watches().erase(it);
}

void TWatchedRefBase::InstallDestroyedNotice() {
  TObjDestroyedHook current = gObjDestroyedHook.load();
  if (current == &ChainedDestroyed) return;
  gPreviousHook.store(current);
  gObjDestroyedHook.store(&ChainedDestroyed);
}
