#pragma once
// The program's application object.

#include "app/core/proto_prog.h"

class TObjectArray;
class TStyleElem;

class TMyProg : public TProtoProg {
 public:
  TMyProg();
  ~TMyProg() override;

  // ---- Start-up ----
  // The general preferences record, the interface language, the file-name
  // list, the desktop start-up, then the settings files (or, with Alt held,
  // the safe-mode dialog first).
  void Init() override;
  // Folders and the general settings file; false ends the start-up.
  bool OpenSettingFilesOK();
  // Pop-up menu 2550, then the settings-file objects or the setup assistant.
  void ContinueInitialization() override;
  // The display and library settings files, then the main start-up step.
  void FinishSettingFilesInit() override;
  // Settings written by older versions brought up to date (v: the previous
  // highest program version).
  void UpgradeSettings(int32_t v);
  // Library files an older version listed without their extension get it.
  void RenameLegacyFileNames(int32_t v);
  // The main start-up step; deferred when the event-loop turn runs it.
  void BeginProgram(bool deferred);
  void BeginProgram() override { BeginProgram(false); }
  // The lists of installed modules and user files.
  void InitVersionInfo();
  // Installs files an installer or the user left in the data folder.
  void CheckFileInstall();
  // Runs queued actions, then the default start-up when the main step is done.
  void FinishApplicationInit() override;
  bool IsProgramStarted() override { return fModuleListsReady; }
  bool BeginProgramFinished() const override { return fProgramRunning; }
  bool SafeModeDialogOpen() const override;

  // ---- Event-loop turn ----
  void DoIdle() override;
  void DoPendingRequests(const QuorvaEvent& event) override;
  // A tool window asked for its user tool to be archived at the next turn.
  TDocument* fRequestArchiveWindow = nullptr;
  void DoCommandEvent(const QuorvaEvent& event) override;

  // ---- Shut-down ----
  // May refuse (an open sheet, cancelled unsaved work); object: a web task
  // that asked for the quit, stopped and released first.
  void BeginTerminate(TObj* object);
  void BeginTerminate() override { BeginTerminate(nullptr); }
  void Terminate() override;

  // ---- Instant details, cross highlights and the pencil ----
  void RefreshInstantDetails() override;
  void ForceInstantDetailsUpdate() override;
  void ClearCrossHighlights() override;
  void ClearCrossHighlightsOnMainThread() override;

  std::string ClassName() const override;

  // Owned: the style element and the two document lists of the menus.
  TStyleElem* fStyleElem = nullptr;
  bool fStyleElemFlag = false;
  TObjectArray* fTabLinkDocuments = nullptr;
  TObjectArray* fReferenceWindows = nullptr;
  // True when Alt was held at launch.
  bool fSafeModeRequested = false;
  // The main start-up step ran (it runs once).
  bool fBeginProgramRan = false;
};

// The safe-mode dialog while it is open (nullptr otherwise).
extern TObj* gSafeModeDialog;

// The entry's factory of the application object.
TEntryApplication* CreateMyProg();
