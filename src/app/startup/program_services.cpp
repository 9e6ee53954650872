// The lower layers' services that wait for the application object, and the
// units' start-up and shut-down lines.

#include "app/core/instant_details.h"
#include "app/startup/startup_steps.h"
#include "foundation/debug_log.h"
#include "framework/application/application.h"
#include "framework/jobs/framework_unit.h"

namespace {
bool gServicesStarted = false;
}  // namespace

void StartProgramServices() {
  if (gServicesStarted) return;
  gServicesStarted = true;
  InstallDocumentViewHooks();
  if (gProgramServices.start != nullptr) gProgramServices.start();
}

void StopProgramServices() {
  if (!gServicesStarted) return;
  gServicesStarted = false;
  if (gProgramServices.stop != nullptr) gProgramServices.stop();
}

void AppUnitsStartUp() {
  ProgramUnitsStartUp();
  FrameworkUnitStartUp();
  WriteTickDeltaLog("p910 INITIALIZATION");
  WriteTickDeltaLog("p999 INITIALIZATION");
}

void AppUnitsShutDown() {
  WriteTickDeltaLog("p910 FINALIZATION");
  FrameworkUnitShutDown();
  ProgramUnitsShutDown();
}
