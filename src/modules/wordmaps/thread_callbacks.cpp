#include "modules/wordmaps/thread_callbacks.h"

#include <memory>

#include "foundation/debug_log.h"
#include "foundation/threads.h"
#include "framework/modules/proto_module.h"
#include "modules/wordmaps/word_map_list.h"

namespace {

thread_local std::unique_ptr<TProtoModule> tInterlinearModule;

}  // namespace

TProtoModule* GetThreadInterlinearModule() { return tInterlinearModule.get(); }

void SetThreadInterlinearModule(TProtoModule* module) { tInterlinearModule.reset(module); }

void DoQuorvaThreadInit() {
  // Anything left is this thread's own, so it is freed rather than dropped.
  tInterlinearModule.reset();
  WriteDebugLog("---DoQuorvaThreadInit--- " + GetThreadName(0));
}

void DoQuorvaThreadDispose() {
  tInterlinearModule.reset();
  WriteDebugLog("---DoQuorvaThreadDispose--- " + GetThreadName(0));
}

void ModuleUtilitiesStartUp() {
  WriteDebugLog("p220 INITIALIZATION");
  WordMapsStartUp();
  gThreadStartHook = DoQuorvaThreadInit;
  gThreadEndHook = DoQuorvaThreadDispose;
  tInterlinearModule.reset();
}

void ModuleUtilitiesShutDown() {
  FreeWordMaps();
  tInterlinearModule.reset();
  WriteDebugLog("p220 FINALIZATION");
}
