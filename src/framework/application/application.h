#pragma once
// The application object's base: the operations the program entry drives, each
// answering neutrally here so the application core overrides what it uses.

#include <cstdint>
#include <string>

#include "foundation/program_entry.h"

class TIconToolkit;

// The toolkit's share of the application's start-up and shut-down. The program's
// entry installs it (InstallApplicationQtHooks); without it the application runs
// its portable services only: no windows on screen, no fonts, no cursors.
struct TApplicationToolkit {
  // Drawing back end, program fonts, windows, input, menus and alert boxes on the
  // toolkit; runs first in Init.
  void (*startUp)() = nullptr;
  // Undoes startUp; runs last when the application object goes.
  void (*shutDown)() = nullptr;
  // What the icon cache loads pictures and makes icons with.
  TIconToolkit* (*iconToolkit)() = nullptr;
};
extern TApplicationToolkit gApplicationToolkit;

class TApplication : public TEntryApplication {
 public:
  TApplication();
  ~TApplication() override;

  // Start-up of the framework's own services (toolkit, string lists, the lower
  // layers' hooks, icon cache, accelerator list, cursors, interface fonts); the
  // application core adds its own. The destructor releases them in reverse order.
  void Init() override;
  void FinishApplicationInit() override;
  void StartIdleAndFocusMainWindow() override;
  void RebuildMenus(int16_t menu) override;
  void ClearDynamicMenus() override;
  void FillSessionBackupMenu() override;
  void AdjustCursor() override;
  // Goes straight on to Terminate; the application core first asks about open work.
  void BeginTerminate() override;
  // Ends the message loop.
  virtual void Terminate();
  bool BeginProgramFinished() const override;
  bool SafeModeDialogOpen() const override;
  // A menu choice: the menu's number and the item's 1-based position.
  virtual void DoMenuCommand(int32_t menuNumber, int32_t position);

  std::string ClassName() const override;

 private:
  void StartServices();
  void StopServices();
  bool fServicesStarted = false;
};

// The units below the application object: the platform layer's unit start-up and
// the file-type tables. The entry runs them right after the foundation's start-up
// and stops them, in reverse order, right before the foundation's shut-down.
void ProgramUnitsStartUp();
void ProgramUnitsShutDown();

// The application object as the framework's class (nullptr when there is none).
TApplication* TheApplication();

// The build description: build name, "App version:", "App build:", the system and
// the processor, each line ended by CR LF. Installed as the foundation's build name.
std::string GetBuildDescription();
// Nothing to stop in this build.
void CheckKillContentInstaller();
