#include "app/my_prog.h"
#include "foundation/program_entry_qt.h"
#include "framework/application/application.h"
#include "framework/application/application_qt.h"
#include "platform/drawing/graphics_factories_qt.h"

namespace {

void AfterApplicationFreed() {
  UnregisterPrivateFontLoader();
  CheckKillContentInstaller();
}

}  // namespace

int main(int argc, char** argv) {
  InstallApplicationQtHooks();
  TProgramParts parts;
  parts.fUnitsStartUp = &ProgramUnitsStartUp;
  parts.fCreateApplication = &CreateMyProg;
  parts.fAfterApplicationFreed = &AfterApplicationFreed;
  parts.fUnitsShutDown = &ProgramUnitsShutDown;
  return RunProgram(argc, argv, parts);
}
