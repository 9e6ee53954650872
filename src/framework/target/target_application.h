#pragma once
// The desktop layer of the one application object: the start-up and shut-down
// steps that touch the window system, the idle turn, activation, fades, the
// application timers' handles and the command keys every window shares. Most
// of its own operations are empty and filled in by the application core.

#include <cstdint>
#include <string>

#include "framework/application/application.h"

class TFile;
class TNativeWindow;

// The hidden main window (class "Qvn14Window"): owns the menu bar's model and
// the application timers; never shown.
extern TNativeWindow* gHiddenMainWindow;
// The top-level window a window procedure last made current.
extern TNativeWindow* gCurrentFrameWindow;

// What the toolkit side lends the desktop layer.
struct TTargetHooks {
  // The system's lines per wheel notch.
  int32_t (*wheelScrollLines)() = nullptr;
  // Ends this program's message loop with an exit code.
  void (*quitMessageLoop)(int exitCode) = nullptr;
  // Whether the desktop shows its dark appearance now.
  bool (*systemDarkMode)() = nullptr;
  // Tests: a window class that fails to come up.
  const char* failingWindowClass = nullptr;
};
extern TTargetHooks gTargetHooks;

// What start-up found wrong enough to stop the message loop at its first turn.
extern bool gStartupFailed;

class TTargetApplication : public TApplication {
 public:
  TTargetApplication();
  ~TTargetApplication() override;

  void Init() override;
  void FinishApplicationInit() override;
  void BeginProgram() override;
  bool DoCommandKey(int32_t code) override;
  // flag true: fade out (direction 1); false: fade in (direction 3).
  void StartFade(int16_t target, bool flag) override;
  void AdjustCursor() override;
  // Main thread only: shows or hides the floating windows in list order, the
  // first shown on top; a closing window is never shown.
  void ShowFloatingWindows(bool show, bool force) override;
  void Terminate() override;
  void MarkSyncNeeded(int32_t kinds) override;
  // Checks for a program update now, with its user interface (updates.cpp).
  void CheckForApplicationUpdate() override;

  // ---- new operations ----
  virtual void ClearCrossHighlightsOnMainThread() {}
  // One turn of the idle timer.
  virtual void DoIdle();
  // The program became the active application.
  virtual void HandleAppActivate();
  virtual void OpenDocumentFile(const std::u16string& file) {}
  virtual void ImportUserTextFile() {}
  // Merges the user tool at sourceIndex into the one at targetIndex (1-based
  // in the user-tool list); a file given is deleted once merged.
  virtual void MergeUserTexts(int32_t sourceIndex, int32_t targetIndex, TFile* file) {}
  virtual void ImportUserToolFile(int16_t kind, const std::u16string& fileName) {}
  virtual void WriteWindowDocuments() {}
  // Whether the name of a file of that type, chosen in a dialog that takes
  // the accepted types, is one the program knows already (excluded: never).
  virtual void HandleChosenFile(int32_t fileType, const std::u16string& name, bool& known,
                                const int32_t* acceptedTypes, int16_t acceptedCount,
                                const std::u16string& excludedName) {
    known = true;
  }
  virtual void SaveWorkspaceAs() {}
  // One step of a fade: 101 the instant-details window, 104 the slide-show palette.
  virtual void FadeStepFor(int16_t target) {}

  // The fade with a direction: 1 fade out, 2 (palette) fade out after a
  // delay, any other value fade in.
  void StartFadeDirection(int16_t target, int16_t direction);
  void HandleAppDeactivate();
  // Window classes and the hidden main window; false when the start-up must
  // stop (a class could not be set up, which the user is told).
  bool StartWindowLayer();
  // Empties a workspace window, or closes any other window.
  void ClearWorkspaceWindow(TWindow* window);
  // Opens the document or link handed over on the command line.
  void OpenStartupArgument(const std::u16string& text);
  // The sync-minute step of the sync timer: true when a sync was started.
  bool SyncMinuteTick();

  std::string ClassName() const override { return "TTargetApplication"; }

  // ---- fields ----
  // One handle per timer kind (see application_timers.h), 0 while not running.
  uint32_t& TimerHandle(int16_t kind);
  // Current command record: menu and toolbar code fill it, then DoCommandEvent.
  int16_t fCommandGroup = 0;
  int16_t fCommandCode = 0;
  int16_t fCommandValue = 0;
  std::string fCommandText;
  int32_t fCommandLongs[2] = {0, 0};
  bool fCommandFlag = false;
  TObj* fRangeDialog = nullptr;
  TObj* fSecondObject = nullptr;
  int32_t fOpenDialogMode = 0;
  int16_t fToolbarCount = 0;
  int32_t fWheelScrollLines = 3;
  int16_t fWheelDeltaPerLine = 40;
  bool fScrollPassOn = false;
  bool fTimedDocument = false;
  bool fActivated = false;
  bool fActivatedOnce = false;
  bool fPresentationMode = false;
  bool fBeginProgramDone = false;
  bool fAppInitFinished = false;
  // The sync-minute record: a minute counter and six sync-wanted flags.
  int16_t fSyncMinuteCount = 0;
  bool fSyncWanted[6] = {false, false, false, false, false, false};
  // The start-up argument waiting to be opened.
  std::u16string fStartupArgument;

 private:
  static constexpr int kTimerSlots = 15;
  uint32_t fTimerHandles[kTimerSlots] = {};
  uint32_t fNoHandle = 0;
  bool fInitDone = false;
};

// The application object as the desktop layer (nil when there is none).
TTargetApplication* TheTargetApplication();

// Wheel lines per notch to the wheel delta per line (120 per notch; 0 lines: 0).
int16_t WheelDeltaPerLine(int32_t lines);
