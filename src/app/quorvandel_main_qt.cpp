#include "app/my_prog.h"
#include "foundation/program_entry_qt.h"
#include "framework/application.h"
#include "framework/application_qt.h"

int main(int argc, char** argv) {
  InstallApplicationQtHooks();
  TProgramParts parts;
  parts.fCreateApplication = &CreateMyProg;
  parts.fAfterApplicationFreed = &CheckKillContentInstaller;
  return RunProgram(argc, argv, parts);
}
