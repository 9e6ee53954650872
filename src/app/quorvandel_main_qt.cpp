#include "app/my_prog.h"
#include "foundation/program_entry_qt.h"
#include "framework/application.h"

int main(int argc, char** argv) {
  TProgramParts parts;
  parts.fCreateApplication = &CreateMyProg;
  parts.fAfterApplicationFreed = &CheckKillContentInstaller;
  return RunProgram(argc, argv, parts);
}
