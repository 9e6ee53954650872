#include "framework/modules/obj_cache.h"

#include <variant>

#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "foundation/utf8_chars.h"
#include "framework/modules/proto_module.h"

void MakeModuleKey(const std::string& name, std::string& key) {
  std::string macRoman = name;
  if (!IsASCIIText(name) &&
      ValidUTF8PrefixLength(reinterpret_cast<const uint8_t*>(name.data()),
                            static_cast<int32_t>(name.size())) == static_cast<int32_t>(name.size())) {
    macRoman = AnsiToMacRoman(name);
  }
  std::string out;
  out.reserve(macRoman.size());
  for (char c : macRoman) {
    const uint8_t b = static_cast<uint8_t>(c);
    if (b == ' ') {
      out.push_back('_');
    } else if (b == '-' || b == '_' || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z')) {
      out.push_back(c);
    } else if (b >= 'A' && b <= 'Z') {
      out.push_back(static_cast<char>(b + 32));
    } else if (b >= 0x80) {
      uint8_t base = FoldMacRomanDiacritic(b);
      if (base >= 'A' && base <= 'Z') base = static_cast<uint8_t>(base + 32);
      switch (base) {
        case 'a': case 'e': case 'i': case 'n': case 'o': case 'u':
          out.push_back(static_cast<char>(base));
          break;
        default:
          break;
      }
    }
  }
  key = std::move(out);
}

std::string MakeModuleKey(const std::string& name) {
  std::string key;
  MakeModuleKey(name, key);
  return key;
}

// ---- TObjCache -------------------------------------------------------------------------

TObjCache::~TObjCache() {
  // Each object is told first that no cache owns it, so its destructor does not
  // reach back into the map being emptied.
  std::unordered_map<std::string, TCachedObj*> held;
  held.swap(fObjects);
  for (auto& [key, object] : held) {
    object->fOwningCache = nullptr;
    object->FreeIfNotCached();
  }
}

std::string TObjCache::NormaliseKey(const std::string& key) const {
  if (fKeyProc == nullptr) return key;
  std::string normal;
  fKeyProc(key, normal);
  return normal;
}

bool TObjCache::Lookup(const std::string& key, TCachedObj*& object) const {
  auto it = fObjects.find(NormaliseKey(key));
  object = it == fObjects.end() ? nullptr : it->second;
  return object != nullptr;
}

TCachedObj* TObjCache::Lookup(const std::string& key) const {
  TCachedObj* object = nullptr;
  Lookup(key, object);
  return object;
}

void TObjCache::Add(const std::string& key, TCachedObj* object) {
  if (object == nullptr) return;
  const std::string normal = NormaliseKey(key);
  // An object has one owner: another cache that holds it lets it go first.
  if (object->fOwningCache != nullptr && object->fOwningCache != this) {
    TObj* previous = object->fOwningCache;
    object->fOwningCache = nullptr;
    previous->HandleActionResponseWithObject(knClearData, object);
  }
  // An object held under another key moves: its old entry goes first.
  if (object->fOwningCache == this && object->fCacheKey != normal) {
    auto old = fObjects.find(object->fCacheKey);
    if (old != fObjects.end() && old->second == object) fObjects.erase(old);
  }
  object->fCacheKey = normal;
  object->fOwningCache = this;
  TCachedObj*& slot = fObjects[normal];
  if (slot != nullptr && slot != object) {
    TCachedObj* replaced = slot;
    slot = object;
    replaced->fOwningCache = nullptr;
    replaced->FreeIfNotCached();
    return;
  }
  slot = object;
}

bool TObjCache::Release(TCachedObj* object) {
  if (object == nullptr || object->fOwningCache != this) return false;
  auto it = fObjects.find(object->fCacheKey);
  if (it == fObjects.end() || it->second != object) return false;
  fObjects.erase(it);
  object->fOwningCache = nullptr;
  return true;
}

TActionResult TObjCache::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind != knClearData) return TObj::HandleActionResponse(kind, args);
  if (args.size() != 1 || !std::holds_alternative<TObj*>(args[0])) return 0;
  auto* object = dynamic_cast<TCachedObj*>(std::get<TObj*>(args[0]));
  if (object == nullptr) return 0;
  // Only the entry that holds this very object goes: a key may have been
  // taken over by a newer object meanwhile.
  auto it = fObjects.find(object->fCacheKey);
  if (it != fObjects.end() && it->second == object) fObjects.erase(it);
  return 0;
}

// ---- TModuleCache ----------------------------------------------------------------------

bool TModuleCache::AddModule(const std::string& name, TProtoModule* module) {
  if (module == nullptr) return false;
  if (module->fCreationThread != GetThreadSlot()) {
    WriteDebugLog("Module \"" + module->fModuleName + "\" made in thread \"" +
                  module->fCreationThreadName + "\" was not added to the module cache from thread \"" +
                  GetThreadName(0) + "\".");
    return false;
  }
  Add(name, module);
  return true;
}

TProtoModule* TModuleCache::FindModule(const std::string& name) const {
  return static_cast<TProtoModule*>(Lookup(name));
}
