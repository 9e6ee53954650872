#pragma once
// A borrowed reference that turns nil when the object it names is destroyed.
// The tag parse manager keeps the document, pane and module of its cached
// verse and the objects it showed last across mouse moves; a freed object
// whose address is reused must not pass as the same one.

#include "foundation/obj.h"

class TWatchedRefBase {
 public:
  TWatchedRefBase() = default;
  TWatchedRefBase(const TWatchedRefBase&) = delete;
  TWatchedRefBase& operator=(const TWatchedRefBase&) = delete;
  ~TWatchedRefBase() { Set(nullptr); }

  TObj* GetObj() const { return fObj; }
  void Set(TObj* obj);

  // Chains the destruction notice of TObj so that watched references hear of
  // it. Idempotent; installed by the tag parse manager's installer.
  static void InstallDestroyedNotice();
  // Called from the chained notice (and by tests).
  static void ObjectDestroyed(TObj* obj);

 private:
  TObj* fObj = nullptr;
};

template <class T>
class TWatchedRef : public TWatchedRefBase {
 public:
  TWatchedRef() = default;
  TWatchedRef& operator=(T* obj) {
    Set(obj);
    return *this;
  }
  TWatchedRef& operator=(std::nullptr_t) {
    Set(nullptr);
    return *this;
  }
  operator T*() const { return static_cast<T*>(GetObj()); }
  T* get() const { return static_cast<T*>(GetObj()); }
  T* operator->() const { return get(); }
};
