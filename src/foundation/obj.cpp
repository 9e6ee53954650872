#include "foundation/obj.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

std::u16string Widen(const std::string& s) {
  // Debug descriptions are ASCII (addresses and class names).
  return std::u16string(s.begin(), s.end());
}

class TObjectTrue final : public TObj {
 public:
  std::string ClassName() const override { return "TObject"; }
};

}  // namespace

TObj* gObjectTrue = new TObjectTrue();
std::atomic<TObjDestroyedHook> gObjDestroyedHook{nullptr};

TObj::~TObj() {
  if (fQueueRefs.load(std::memory_order_acquire) > 0) {
    if (TObjDestroyedHook hook = gObjDestroyedHook.load()) hook(this);
  }
}

TActionResult TObj::HandleActionResponse(EActionType kind, const TActionArgs&) {
  if (kind == knFree) delete this;
  return 0;
}

TActionResult TObj::HandleActionResponseNoArgs(EActionType kind) {
  return HandleActionResponse(kind, TActionArgs{});
}

TActionResult TObj::HandleActionResponseWithObject(EActionType kind, TObj* obj) {
  TActionArgs args;
  if (obj != nullptr) args.emplace_back(obj);
  return HandleActionResponse(kind, args);
}

std::string TObj::ClassName() const {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string n = status == 0 && demangled != nullptr ? demangled : typeid(*this).name();
  std::free(demangled);
  // Debug text names the class only, without its namespaces.
  size_t colon = n.rfind("::");
  return colon == std::string::npos ? n : n.substr(colon + 2);
}

std::u16string TObj::ToUString(const std::u16string& prefix) const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llX ",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(this)));
  return prefix + Widen(buf) + Widen(ClassName());
}

std::u16string TObj::ToUStringNoPrefix() const { return ToUString(u""); }

std::u16string ObjectToUString(const TObj* obj, const std::u16string& prefix) {
  if (obj == nullptr) return prefix + u"NIL";
  if (obj == gObjectTrue) return prefix + u"gObjectTrue";
  try {
    return obj->ToUString(prefix);
  } catch (const std::exception& e) {
    return prefix + u"Exception while getting TObject description: " + Widen(e.what());
  }
}
