// One turn of the event loop every 100 ms: queued actions, the deferred
// start-up step, the quit request, one deferred request and command events.

#include "app/core/app_core.h"
#include "app/core/idle_turn.h"
#include "app/my_prog.h"
#include "controls/icon_controls.h"
#include "foundation/action_queue.h"
#include "foundation/debug_log.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "platform/text/text_services.h"
#include "platform/windows/window_registry.h"

namespace {

bool RunsFromTheTurn(int16_t code, int16_t first) {
  return code == -1010 || (code >= -1008 && code <= -1001) || code == -37 || (code == 190 && first == 3);
}

}  // namespace

bool IsTurnCommandEvent(int16_t code, int16_t first) { return RunsFromTheTurn(code, first); }

void TProtoProg::PostCommandEvent(int16_t code, int16_t first, int16_t second, const std::string& text,
                                  const std::u16string& utext, int32_t value) {
  fCommandGroup = code;
  fCommandCode = first;
  fCommandValue = second;
  fCommandText = text;
  fCommandUText = utext;
  fCommandLongs[0] = value;
}

void TMyProg::DoIdle() {
  QuorvaEvent event;
  InitEventRecord(event);
  ++fTurnCount;
  if (fTurnCount == 1) WriteTickDeltaLog("TMyProg.DoIdle first turn");
  if (gActionQueue != nullptr) gActionQueue->RunQueued(gActionQueue->Count());
  InvalidateChasingArrows();
  if (fBeginProgramRequest) {
    fBeginProgramRequest = false;
    if (!fProgramRunning) BeginProgram(true);
    return;
  }
  TTargetApplication::DoIdle();
  if (fQuitRequest) {
    fQuitRequest = false;
    // Through the questions that may still stop it, like every other quit.
    BeginTerminate(nullptr);
    return;
  }
  if (gAppLayerHooks.libraryWindowIdle != nullptr) gAppLayerHooks.libraryWindowIdle();
  InitEventRecordWithModifiers(event);
  DoPendingRequests(event);
  if (gModalDialogCount >= 0) return;
  if (fCommandGroup != 0 && RunsFromTheTurn(fCommandGroup, fCommandCode)) DoCommandEvent(event);
}

void TMyProg::DoPendingRequests(const QuorvaEvent& event) {
  const TAppLayerHooks& h = gAppLayerHooks;
  if (fRequestInstantDetails) {
    fRequestInstantDetails = false;
    if (h.showInstantDetails != nullptr) h.showInstantDetails();
    return;
  }
  if (fRequestKeyCharPalette[0]) {
    fRequestKeyCharPalette[0] = false;
    if (h.toggleKeyCharPalette != nullptr) h.toggleKeyCharPalette(fRequestKeyCharPalette[1]);
    return;
  }
  if (fRequestHilitePalette[0]) {
    fRequestHilitePalette[0] = false;
    if (h.toggleHilitePalette != nullptr) h.toggleHilitePalette(fRequestHilitePalette[1]);
    return;
  }
  if (fRequestLibraryWindow[0]) {
    fRequestLibraryWindow[0] = false;
    fRequestLibraryWindow[1] = false;
    if (h.toggleLibraryWindow != nullptr) h.toggleLibraryWindow(true);
    return;
  }
  if (fRequestObject != nullptr) {
    TObj* object = fRequestObject;
    fRequestObject = nullptr;
    if (h.runStoredPaneAction != nullptr) h.runStoredPaneAction(object);
    return;
  }
  if (fRequestArchiveWindow != nullptr) {
    TDocument* window = fRequestArchiveWindow;
    fRequestArchiveWindow = nullptr;
    if (h.archiveUserTool != nullptr) h.archiveUserTool(window);
    return;
  }
  if (fRequestTutorialStep) {
    fRequestTutorialStep = false;
    if (h.refreshTutorialWindow != nullptr) h.refreshTutorialWindow();
    return;
  }
  if (h.detailsFollowUp != nullptr) h.detailsFollowUp(event.control, event.alt, event.shift, event.windowsKey);
}

TDocument* GetCommandDocument(TWindow* window) {
  if (gAppLayerHooks.pinnedCommandDocument != nullptr) {
    if (TDocument* pinned = gAppLayerHooks.pinnedCommandDocument()) return pinned;
  }
  if (window == nullptr) return nullptr;
  if (window->IsWorkspace()) return dynamic_cast<TDocument*>(window->GetCurrentModel());
  return GetWindowDocument(window);
}

void TMyProg::DoCommandEvent(const QuorvaEvent& event) {
  const bool alt = event.alt;
  const bool shift = event.shift;
  const int16_t code = fCommandGroup;
  const int16_t first = fCommandCode;
  const int16_t second = fCommandValue;
  const std::string text = fCommandText;
  const std::u16string utext = fCommandUText;
  PostCommandEvent(0);

  bool success = true;
  const bool internal = code < 0 && code != -1009 && code != -36;
  if (internal) {
    if (gAppLayerHooks.runCommandEvent != nullptr) {
      gAppLayerHooks.runCommandEvent(code, first, second, text, utext, alt, shift, success);
    }
  } else {
    // A menu number (and the two codes no table names) goes to the menus.
    RebuildMenus(code);
    fRunningCommandEvent = true;
    DoMenuCommand(code, first);
    fRunningCommandEvent = false;
  }
  RefreshInstantDetails();
  if (!success) ErrorBeep();
}
