#pragma once
// The cloud sync's messages to the application: the start (the progress
// dialog and the user-tool files), the status, the end, the installed user
// content and the reload after a sync, which goes through the temporary
// session. The dialog, the task manager and the content belong to later
// layers and are reached through their hooks.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/obj.h"

class TDictionary;
class TDocument;

struct TSyncHooks {
  // The sync dialog: made in a mode with a sync type, switched, handed a
  // dictionary (status, or the end of the sync).
  TDocument* (*makeDialog)(int16_t mode, int32_t syncType) = nullptr;
  void (*setDialogMode)(TDocument* dialog, int16_t mode) = nullptr;
  void (*dialogReceives)(TDocument* dialog, TDictionary* values) = nullptr;
  // Closing (false) or re-opening (true) the files of the loaded user tools.
  void (*userToolFiles)(bool reopen) = nullptr;
  // The paths of the installed notes files (10) or user tools (11).
  bool (*installedUserContent)(int32_t type, std::vector<std::u16string>& paths) = nullptr;
  bool (*syncAvailable)() = nullptr;
  // The deletions the sync queued; the lists reloaded after a reset.
  void (*runQueuedDeletions)() = nullptr;
  void (*reloadAfterReset)() = nullptr;
  void (*reloadHighlights)() = nullptr;
  void (*reloadBookmarks)() = nullptr;
  void (*reloadPlaces)() = nullptr;
  // The sync-type choice when no type is preferred.
  void (*selectSyncType)() = nullptr;
  // The session file the sync brought (empty when none).
  std::u16string (*syncedSessionPath)() = nullptr;
  // Opens a new search window when the reload left no window.
  void (*newSearchWindow)() = nullptr;
};
extern TSyncHooks gSyncHooks;

// The dialog the application keeps while a sync runs (nil when none).
extern TDocument* gSyncDialog;

// The caches a sync reset releases.
constexpr int32_t kSyncResetCacheMask = 1 + 2 + 4 + 64 + 128;
// Sync dialog modes.
constexpr int16_t kSyncProgressMode = 2;

TActionResult HandleSyncMessage(EActionType kind, const TActionArgs& args, TDictionary* params, TDictionary*& answer,
                                bool& handled);
