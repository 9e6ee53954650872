#pragma once
// Keyed caches that own what they hold: the open modules by name and the
// pictures (stock icons, module icons) by a text key. Caches carry no locks and
// are used on the main thread.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "foundation/record.h"

class TProtoModule;
class TQuorvaPic;

// The module-cache key of a name: ASCII capitals lower-cased, a blank "_",
// digits, "-", "_" and small letters kept, accented letters folded to a, e, i,
// n, o or u, everything else dropped. The name is MacRoman; a name in UTF-8 is
// read as such first, so the same title finds the same key either way.
void MakeModuleKey(const std::string& name, std::string& key);
std::string MakeModuleKey(const std::string& name);

using TCacheKeyProc = void (*)(const std::string& name, std::string& key);

class TObjCache : public TObj {
 public:
  TObjCache() = default;
  explicit TObjCache(TCacheKeyProc keyProc) : fKeyProc(keyProc) {}
  // Frees every object it holds.
  ~TObjCache() override;

  // The object under the (normalised) key, or nil.
  bool Lookup(const std::string& key, TCachedObj*& object) const;
  TCachedObj* Lookup(const std::string& key) const;
  // Takes the object over under the key. A different object held there before
  // is freed; the same object again changes nothing. Nil does nothing.
  void Add(const std::string& key, TCachedObj* object);
  // The object leaves the cache without being freed; the caller owns it again.
  // False when the cache does not hold it.
  bool Release(TCachedObj* object);
  int32_t Count() const { return static_cast<int32_t>(fObjects.size()); }

  // knClearData with one cached object drops its entry (its destructor sends
  // this); nothing is freed.
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;

 protected:
  std::string NormaliseKey(const std::string& key) const;

  std::unordered_map<std::string, TCachedObj*> fObjects;
  TCacheKeyProc fKeyProc = nullptr;
};

// The open modules, keyed by MakeModuleKey of their names. Only modules made
// on the calling thread may enter: a module made on a worker belongs to that
// worker's thread manager and is never handed over to the shared cache.
class TModuleCache : public TObjCache {
 public:
  TModuleCache() : TObjCache(&MakeModuleKey) {}
  // False (logged, nothing taken) for a module made on another thread; the
  // caller keeps it.
  bool AddModule(const std::string& name, TProtoModule* module);
  TProtoModule* FindModule(const std::string& name) const;
};

// Stock icons and module pictures by a text key (see module_icons.h).
class TQuorvaPicCache : public TObjCache {
 public:
  TQuorvaPicCache() = default;

  // The stock picture of an icon in a set, held under "ID-<set>-<id>"; nil for
  // an id of 0 or less.
  TQuorvaPic* GetIcon(int16_t iconId, bool nightModeInverting, int16_t iconSet);
  // The module's own picture or the stock icon of its type (module_icons.cpp).
  TQuorvaPic* GetModuleIcon(int16_t moduleType, int16_t subKind, const std::string& moduleName);
};
