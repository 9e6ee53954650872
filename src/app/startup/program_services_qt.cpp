#include "app/startup/program_services_qt.h"

#include "app/startup/startup_steps.h"
#include "documents/core/document_hooks.h"
#include "documents/printing/document_printing.h"
#include "framework/target/desktop_services_qt.h"
#include "framework/target/target_application_qt.h"
#include "framework/target/toolbar_qt.h"

void InstallProgramToolkitHooks() {
  InstallTargetQtHooks();
  InstallQtToolbar();
  InstallQtDocumentLayerHooks();
  InstallQtPrintDialogHost();
}

void RemoveProgramToolkitHooks() { RemoveTargetQtHooks(); }

void InstallProgramQtServices() {
  gProgramServices.start = &StartDesktopServices;
  gProgramServices.stop = &EndDesktopServices;
}
