#pragma once
// The program's application object.

#include "app/core/proto_prog.h"

class TMyProg : public TProtoProg {
 public:
  // Safe mode when Alt is held, theme colours, then BeginProgram.
  void Init() override;
  // The default start-up (last session, default workspace or none).
  void FinishApplicationInit() override;
  // Passes the command-line argument to the main window (kept until it exists);
  // sets fBeginProgramFinished last.
  void BeginProgram();
  // Saves the settings and ends the message loop.
  void Terminate() override;
  bool BeginProgramFinished() const override { return fBeginProgramFinished; }
  bool SafeModeDialogOpen() const override;

  std::string ClassName() const override;

  bool fBeginProgramFinished = false;
  // True when Alt was held at launch.
  bool fSafeModeRequested = false;
};

// The safe-mode dialog while it is open (nullptr otherwise).
extern TObj* gSafeModeDialog;

// The entry's factory of the application object.
TEntryApplication* CreateMyProg();
