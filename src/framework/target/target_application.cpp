#include "framework/target/target_application.h"

#include <cstdint>
#include <filesystem>

#include "foundation/action_queue.h"
#include "foundation/crash_log.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/target/application_timers.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "framework/records/window_queries.h"
#include "framework/target/command_dispatch.h"
#include "framework/target/white_label.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/target/key_translation.h"
#include "framework/target/menu_bar.h"
#include "framework/target/link_scheme.h"
#include "framework/target/modal_gate.h"
#include "framework/target/window_classes.h"
#include "platform/services/alerts.h"
#include "platform/windows/native_window.h"
#include "platform/windows/window.h"

TNativeWindow* gHiddenMainWindow = nullptr;
TNativeWindow* gCurrentFrameWindow = nullptr;
bool gStartupFailed = false;
TTargetHooks gTargetHooks;

namespace {

constexpr int16_t kSlideShowPaletteID = 104;

// Command keys every window shares.
constexpr int32_t kCommandMinimize = 13;
constexpr int32_t kCommandCloseWindow = 17;
constexpr int32_t kCommandShowLinkPartner = 54;
constexpr int32_t kCommandCloseFloating = 57;

int TimerSlot(int16_t kind) {
  switch (kind) {
    case kIdleTimer: return 0;
    case kSlideShowTimer: return 1;
    case kFadeDelayTimer: return 2;
    case kPaletteFadeDelayTimer: return 3;
    case kAutoSaveTimer: return 4;
    case kSyncMinuteTimer: return 5;
    case kUpdateCheckTimer: return 6;
    case kMyPlacesTimer: return 7;
    case kNotificationHoldTimer: return 8;
    case kNotificationFadeTimer: return 9;
    case kFadeStepTimer: return 10;
    case kPaletteFadeStepTimer: return 11;
    default: return -1;
  }
}

bool LooksLikeProgramLink(const std::u16string& text) {
  static const std::u16string kScheme = u"quorvandel:";
  if (text.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c != kScheme[i]) return false;
  }
  return true;
}

}  // namespace

TTargetApplication* TheTargetApplication() { return dynamic_cast<TTargetApplication*>(gApplication); }

int16_t WheelDeltaPerLine(int32_t lines) {
  if (lines <= 0) return 0;
  return static_cast<int16_t>(120 / lines);
}

TTargetApplication::TTargetApplication() = default;

TTargetApplication::~TTargetApplication() {
  if (fInitDone) {
    // Kinds 1, 3, 4, 5 and 6, in that order; the others end with the main window.
    for (int16_t kind : {kIdleTimer, kSlideShowTimer, kFadeDelayTimer, kPaletteFadeDelayTimer,
                         kAutoSaveTimer}) {
      StopApplicationTimer(kind);
    }
  }
  if (gHiddenMainWindow != nullptr && IsNativeWindow(gHiddenMainWindow)) gHiddenMainWindow->Destroy();
  gHiddenMainWindow = nullptr;
  if (gMainWindow != nullptr && !IsNativeWindow(gMainWindow)) gMainWindow = nullptr;
  gCurrentFrameWindow = nullptr;
}

uint32_t& TTargetApplication::TimerHandle(int16_t kind) {
  const int slot = TimerSlot(kind);
  if (slot < 0) {
    fNoHandle = 0;
    return fNoHandle;
  }
  return fTimerHandles[slot];
}

void TTargetApplication::Init() {
  WriteTickDeltaLog("TTargetApplication.Init BEGIN");
  fToolbarCount = 0;
  fActivated = false;
  fActivatedOnce = false;
  fPresentationMode = false;
  TApplication::Init();
  ReadWhiteLabelBranding();
  gModalWindowStacks.Clear();
  ResetKeyboardState();
  for (uint32_t& handle : fTimerHandles) handle = 0;
  gSlideShowRunning = false;
  // Font smoothing and every other desktop-wide setting stay as the user has
  // them: the program reads system settings, it never writes them.
  fWheelScrollLines = gTargetHooks.wheelScrollLines != nullptr ? gTargetHooks.wheelScrollLines() : 3;
  fWheelDeltaPerLine = WheelDeltaPerLine(fWheelScrollLines);
  GetMenus();
  if (!StartWindowLayer()) return;
  fCommandGroup = fCommandCode = fCommandValue = 0;
  fCommandText.clear();
  fCommandLongs[0] = fCommandLongs[1] = 0;
  fCommandFlag = false;
  fRangeDialog = nullptr;
  fSecondObject = nullptr;
  fScrollPassOn = false;
  fTimedDocument = false;
  fInitDone = true;
  WriteTickDeltaLog("TTargetApplication.Init END");
}

bool TTargetApplication::StartWindowLayer() {
  if (!RegisterWindowClasses(gTargetHooks.failingWindowClass)) {
    TAlertBoxSpec box;
    box.fText = u"Register App Name failed";
    box.fIcon = kAlertIconWarning;
    box.fButtons.push_back(TAlertButtonSpec{kAlertOK, u"OK"});
    box.fDefaultButton = kAlertOK;
    HookedMessageBox(0, nullptr, box);
    gStartupFailed = true;
    return false;
  }
  gHiddenMainWindow = CreateMainWindow();
  if (gHiddenMainWindow == nullptr) {
    // Only this program's own loop ends; other programs are never told to quit.
    WriteDebugLog("The main window could not be made");
    gStartupFailed = true;
    gStopMessageLoop = true;
  } else {
    gMainWindow = gHiddenMainWindow;
  }
  return true;
}

void TTargetApplication::FinishApplicationInit() {
  StartApplicationTimer(kIdleTimer);
  if (gCurrentFrameWindow != nullptr && IsNativeWindow(gCurrentFrameWindow)) {
    gCurrentFrameWindow->SetFocus();
    gCurrentFrameWindow->Invalidate(nullptr, false);
  }
}

void TTargetApplication::BeginProgram() {
  AttachFormatSubmenus();
  // Links a second start hands over open here from now on.
  InstallLinkHandOverReceiver();
  StartApplicationTimer(kAutoSaveTimer);
  StartApplicationTimer(kMyPlacesTimer);
  if (!fStartupArgument.empty()) {
    const std::u16string argument = fStartupArgument;
    fStartupArgument.clear();
    OpenStartupArgument(argument);
    fAppInitFinished = fWindows.GetFrontWindow() != nullptr;
  }
  if (gCurrentFrameWindow != nullptr && IsNativeWindow(gCurrentFrameWindow)) {
    gCurrentFrameWindow->Show(true, false);
  }
  fBeginProgramDone = true;
}

void TTargetApplication::OpenStartupArgument(const std::u16string& text) {
  if (LooksLikeProgramLink(text) || IsProgramLink(UStrToAnsi(text))) {
    // The link action takes the link as one 8-bit text; any other argument is ignored.
    const TActionArgs args{UStrToAnsi(text)};
    if (gActionQueue != nullptr) {
      gActionQueue->QueueActionWithArgs(knProcessURL, {this}, args);
    } else {
      HandleActionResponse(knProcessURL, args);
    }
    return;
  }
  std::error_code error;
  if (!text.empty() && std::filesystem::is_regular_file(std::filesystem::path(text), error)) {
    OpenDocumentFile(text);
  }
}

void TTargetApplication::DoIdle() {
  if (fBeginProgramDone && !fAppInitFinished) {
    fAppInitFinished = true;
    FinishApplicationInit();
  }
  // The front window as listed, minimised or not.
  TWindow* front = fWindows.GetCount() > 0 ? fWindows.GetWindow(1) : nullptr;
  if (front != nullptr && !front->fClosing && !fInactive) {
    if (front->IsMinimized()) {
      // The first visible, not minimised window behind it comes forward.
      for (int32_t i = fWindows.IndexOf(front) + 1; i <= fWindows.GetCount(); ++i) {
        TWindow* w = fWindows.GetWindow(i);
        if (w != nullptr && w->IsVisible() && !w->IsMinimized()) {
          w->Select();
          break;
        }
      }
    } else if (TNativeWindowSystem* system = NativeWindowSystem()) {
      TNativeWindow* top = system->TopWindow();
      TNativeWindow* own = front->GetNativeWindow();
      const bool displaced = top != own || (own != nullptr && !own->IsEnabled());
      if (top != nullptr && displaced && IsOwnWindowClass(top)) {
        if (auto* w = dynamic_cast<TWindow*>(WindowObjectFromHandle(top, true));
            w != nullptr && w->GetNativeWindow() != nullptr) {
          w->Select();
        }
      }
    }
  }
  if (fClosingWindows.GetCount() > 0) fClosingWindows.FreeFirst();
  // Follows the desktop between light and dark when the user asked for it.
  if (gDarkModeSwitchProc != nullptr && gTargetHooks.systemDarkMode != nullptr &&
      GetBoolSetting(kSettingMatchSystemDarkMode) &&
      gTargetHooks.systemDarkMode() != GetBoolSetting(kSettingIsNightMode)) {
    gDarkModeSwitchProc();
  }
}

void TTargetApplication::HandleAppActivate() {
  if (fSettingsReady) {
    TWindow* front = fWindows.GetFrontWindow();
    // A print job keeps the palettes away from its dialog.
    if ((front == nullptr || !front->fModal) && !gPrintingInProgress) ShowFloatingWindows(true, true);
    // An owned window can be left hidden behind its owner by the desktop.
    TNativeWindow* native = front != nullptr ? front->GetNativeWindow() : nullptr;
    if (native != nullptr && front->GetOwnerHandle() != nullptr) {
      if (fWindows.GetCount() > 1 || front->IsDialog()) {
        native->Show(true, false);
      } else {
        native->ShowMaximized();
      }
    }
    fActivatedOnce = true;
  }
  fActivated = true;
}

void TTargetApplication::HandleAppDeactivate() {
  ClearCrossHighlightsOnMainThread();
  fActivated = false;
}

void TTargetApplication::StartFade(int16_t target, bool flag) {
  StartFadeDirection(target, flag ? 1 : 3);
}

void TTargetApplication::StartFadeDirection(int16_t target, int16_t direction) {
  if (target == kInstantDetailsWindowID) {
    if (direction == fInstantDetailsFadeMode) return;
    switch (fInstantDetailsFadeState) {
      case 1: StopApplicationTimer(kFadeDelayTimer); break;
      case 3:
        fInstantDetailsFadeMode = direction;
        StartApplicationTimer(kFadeDelayTimer);
        break;
      default: break;
    }
    return;
  }
  if (target != kSlideShowPaletteID || direction == 1) return;
  fSlideShowFadeMode = 3;
  // A running fade finishes at once; a step that never ends it must not hang us.
  for (int guard = 0; fSlideShowFadeState != 3 && guard < 1000; ++guard) {
    FadeStepFor(kSlideShowPaletteID);
  }
  if (direction == 2) {
    fSlideShowFadeMode = 1;
    StartApplicationTimer(kPaletteFadeDelayTimer);
  } else {
    StopApplicationTimer(kPaletteFadeDelayTimer);
  }
}

void TTargetApplication::AdjustCursor() {
  QuorvaEvent event;
  InitEventRecordWithModifiers(event);
  event.where = fMousePosition;
  for (int32_t i = 1; i <= fFloatingWindows.GetCount(); ++i) {
    if (TWindow* w = fFloatingWindows.GetWindow(i)) w->DoModifierKeys(event);
  }
  TApplication::AdjustCursor();
}

void TTargetApplication::ShowFloatingWindows(bool show, bool force) {
  if (!IsMainThread()) return;
  bool firstShown = true;
  for (int32_t i = 1; i <= fFloatingWindows.GetCount(); ++i) {
    TWindow* w = fFloatingWindows.GetWindow(i);
    TNativeWindow* native = w != nullptr ? w->GetNativeWindow() : nullptr;
    if (!IsNativeWindow(native) || native->IsVisible() == show) continue;
    // Only a forced change may touch the running tutorial's window.
    if (!force && w == gRunningTutorialWindow.load()) continue;
    if (show && w->fClosing) continue;
    native->Show(show, false);
    if (!show) continue;
    if (firstShown) {
      native->SetPos(EZOrder::kTop, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoActivate);
      firstShown = false;
    }
    if (GetWindowDocument(w) != nullptr) native->Invalidate(nullptr, false);
  }
}

bool TTargetApplication::DoCommandKey(int32_t code) {
  // The transient pop-up window, while there is one, takes the keys first.
  TWindow* front = fWindows.GetFrontWindow();
  TWindow* target = fMainWindow != nullptr && !fClosingWindows.Contains(fMainWindow) ? fMainWindow : front;
  if (fPresentationMode && code == kCommandShowLinkPartner) {
    ShowLinkPartner(GetWindowDocument(target));
    return true;
  }
  switch (code) {
    case kCommandMinimize: {
      if (target == nullptr || target->GetNativeWindow() == nullptr) return false;
      const bool wasVisible = target->GetNativeWindow()->IsVisible();
      target->GetNativeWindow()->ShowMinimized();
      return wasVisible;
    }
    case kCommandCloseWindow:
      if (front == nullptr || !front->CanClose()) return false;
      front->CloseDocument(nullptr, false, false);
      return true;
    case kCommandCloseFloating:
      if (TWindow* floating = fFloatingWindows.GetFrontWindow()) {
        floating->CloseDocument(nullptr, false, false);
      }
      return true;
    default: break;
  }
  // Every other command key is the front document's: its menu commands
  // decide, so the document's own shortcuts work from the keyboard.
  TDocument* document = GetWindowDocument(target);
  return document != nullptr && code > 0 && code <= INT16_MAX &&
         document->DoMenuCommand(static_cast<int16_t>(code));
}

void TTargetApplication::ClearWorkspaceWindow(TWindow* window) {
  if (window == nullptr || !window->CanClose()) return;
  window->CloseDocument(nullptr, false, false);
}

void TTargetApplication::Terminate() {
  TApplication::Terminate();
  // Ends this program's own message loop; other programs are never told to quit.
  if (gTargetHooks.quitMessageLoop != nullptr) gTargetHooks.quitMessageLoop(18);
}

void TTargetApplication::MarkSyncNeeded(int32_t kinds) {
  if (kinds & 1) fSyncWanted[0] = true;
  if (kinds & 4) fSyncWanted[1] = true;
  if (kinds & 8) fSyncWanted[2] = true;
  if (kinds & 2) fSyncWanted[3] = true;
}

bool TTargetApplication::SyncMinuteTick() {
  ++fSyncMinuteCount;
  bool due = fSyncWanted[0];
  if (!due && fSyncMinuteCount % 2 == 0) due = fSyncWanted[1];
  if (!due && fSyncMinuteCount % 5 == 0) {
    due = fSyncWanted[2] || fSyncWanted[3] || fSyncWanted[4] || fSyncWanted[5];
  }
  if (!due) due = fSyncMinuteCount >= 10;
  if (due) {
    fSyncMinuteCount = 0;
    for (bool& wanted : fSyncWanted) wanted = false;
    StartCloudSync();
  }
  return due;
}
