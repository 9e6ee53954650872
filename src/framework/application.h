#pragma once
// The application object's base: the operations the program entry drives, each
// answering neutrally here so the application core overrides what it uses.

#include <cstdint>
#include <string>

#include "foundation/program_entry.h"

class TApplication : public TEntryApplication {
 public:
  TApplication();
  ~TApplication() override;

  // Start-up of the framework's own services; the application core adds its own.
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

  std::string ClassName() const override;
};

// The application object as the framework's class (nullptr when there is none).
TApplication* TheApplication();

// The build description: build name, "App version:", "App build:", the system and
// the processor, each line ended by CR LF. Installed as the foundation's build name.
std::string GetBuildDescription();
// Nothing to stop in this build.
void CheckKillContentInstaller();
