#include "app/my_prog.h"
#include "controls/control_windows_qt.h"
#include "controls/web/web_view_control.h"
#include "foundation/program_entry_qt.h"
#include "framework/application/application.h"
#include "framework/application/application_qt.h"
#include "platform/drawing/graphics_factories_qt.h"

namespace {

TApplicationToolkit gFrameworkToolkit;

// The framework's toolkit start-up, then the native controls that sit above it.
void ProgramToolkitStartUp() {
  if (gFrameworkToolkit.startUp != nullptr) gFrameworkToolkit.startUp();
  InstallControlWindows();
  InstallWebControls();
}

void ProgramToolkitShutDown() {
  RemoveControlWindows();
  if (gFrameworkToolkit.shutDown != nullptr) gFrameworkToolkit.shutDown();
}

void AfterApplicationFreed() {
  UnregisterPrivateFontLoader();
  CheckKillContentInstaller();
}

}  // namespace

int main(int argc, char** argv) {
  InstallApplicationQtHooks();
  gFrameworkToolkit = gApplicationToolkit;
  gApplicationToolkit.startUp = &ProgramToolkitStartUp;
  gApplicationToolkit.shutDown = &ProgramToolkitShutDown;
  TProgramParts parts;
  parts.fUnitsStartUp = &ProgramUnitsStartUp;
  parts.fCreateApplication = &CreateMyProg;
  parts.fAfterApplicationFreed = &AfterApplicationFreed;
  parts.fUnitsShutDown = &ProgramUnitsShutDown;
  return RunProgram(argc, argv, parts);
}
