#include "app/messages/sync_messages.h"

#include "app/core/proto_prog.h"
#include "app/messages/sync_content.h"
#include "app/sessions/session_commands.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "framework/documents/document.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_ops.h"

TSyncHooks gSyncHooks;
TDocument* gSyncDialog = nullptr;

namespace {

const std::u16string kProgressDoc = u"sync.quorva.progressDoc TDocument";

bool Flag(TDictionary* params, const std::u16string& key) {
  bool value = false;
  return GetDictionaryBooleanOK(params, key, value) && value;
}

void UserToolFiles(bool reopen) {
  if (gSyncHooks.userToolFiles != nullptr) gSyncHooks.userToolFiles(reopen);
}

TActionResult SyncStart(TDictionary* params, TDictionary*& answer) {
  WriteDebugLog("Begin Quorvandel Sync");
  bool showUI = false;
  if (params == nullptr || !GetDictionaryBooleanOK(params, u"sync.quorva.showUI BOOLEAN", showUI)) return 0;
  int32_t syncType = 0;
  GetDictionaryLongIntOK(params, u"sync.quorva.syncType LONGINT", syncType);
  if (gSyncDialog == nullptr) {
    if (gSyncHooks.makeDialog != nullptr) gSyncDialog = gSyncHooks.makeDialog(kSyncProgressMode, syncType);
  } else if (gSyncHooks.setDialogMode != nullptr) {
    gSyncHooks.setDialogMode(gSyncDialog, kSyncProgressMode);
  }
  UserToolFiles(false);
  answer = new TDictionary();
  SetDictionaryPointer(answer, kProgressDoc, gSyncDialog);
  return 0;
}

void ToDialog(TDictionary* params) {
  bool missing = true;
  auto* dialog = params != nullptr ? static_cast<TDocument*>(GetDictionaryPointer(params, kProgressDoc, missing)) : nullptr;
  if (!missing && dialog != nullptr && gSyncHooks.dialogReceives != nullptr) gSyncHooks.dialogReceives(dialog, params);
}

TActionResult InstalledUserContent(TDictionary* params, TDictionary*& answer) {
  if (params == nullptr) return 0;
  WriteDebugLog("Getting currently installed content for Quorvandel Sync");
  int32_t type = 0;
  if (!GetDictionaryLongIntOK(params, u"usercontent.type LONGINT", type) || (type != 10 && type != 11)) return 0;
  std::vector<std::u16string> paths;
  if (gSyncHooks.installedUserContent == nullptr || !gSyncHooks.installedUserContent(type, paths)) return 0;
  auto* array = new TUStrArray();
  for (const std::u16string& p : paths) array->Add(p);
  answer = new TDictionary();
  SetDictionaryUStrArrayRef(answer, u"sync.quorva.installedUserContentPaths TUStrArray", array);
  WriteDebugLogU((type == 10 ? u"Found user notes: " : u"Found user tools: ") + array->ToUString(u""));
  return 0;
}

void ReloadContent(TDictionary* params) {
  TProtoProg* prog = dynamic_cast<TProtoProg*>(TheApplication());
  if (params != nullptr && prog != nullptr) {
    WriteDebugLog("Finished Quorvandel Sync");
    const bool reset = Flag(params, u"sync.quorva.reload.needreset BOOLEAN");
    const bool loadSession = Flag(params, u"sync.quorva.reload.needloadsession BOOLEAN");
    TFile* temporary = nullptr;
    bool cancelled = false;
    if (reset || loadSession) {
      bool missing = true;
      auto* progress = static_cast<TDocument*>(GetDictionaryPointer(params, kProgressDoc, missing));
      temporary = prog->SaveTemporarySessionKeeping(missing ? nullptr : progress, cancelled);
      if (gSyncHooks.runQueuedDeletions != nullptr) gSyncHooks.runQueuedDeletions();
    }
    if (reset) {
      WriteDebugLog("Reloading session and module lists");
      if (gReleaseModuleCachesHook != nullptr) gReleaseModuleCachesHook(kSyncResetCacheMask);
      if (gSyncHooks.reloadBookmarks != nullptr) gSyncHooks.reloadBookmarks();
      if (gSyncHooks.reloadPlaces != nullptr) gSyncHooks.reloadPlaces();
    }
    if (Flag(params, u"sync.quorva.updateHilites BOOLEAN") && gSyncHooks.reloadHighlights != nullptr) {
      WriteDebugLog("Reloading highlight files");
      gSyncHooks.reloadHighlights();
    }
    if (Flag(params, u"sync.quorva.updateBookmarks BOOLEAN") && gSyncHooks.reloadBookmarks != nullptr) {
      WriteDebugLog("Reloading Bookmarks");
      gSyncHooks.reloadBookmarks();
    }
    if (Flag(params, u"sync.quorva.updateMyPlaces BOOLEAN") && gSyncHooks.reloadPlaces != nullptr) {
      WriteDebugLog("Reloading My Places");
      gSyncHooks.reloadPlaces();
    }
    if (reset && gSyncHooks.reloadAfterReset != nullptr) gSyncHooks.reloadAfterReset();
    // The windows saved before the reload come back, unless the session the
    // sync brought takes their place.
    if (temporary != nullptr && !loadSession) {
      prog->ReopenSessionDocuments(temporary, false, false);
      DeleteTFileQuietOK(temporary);
    }
    DisposeTFile(temporary);
    if (loadSession && gSyncHooks.syncedSessionPath != nullptr) {
      const std::u16string path = gSyncHooks.syncedSessionPath();
      TFile* synced = nullptr;
      int16_t err = 0;
      if (!path.empty() && GetFileFromFullPathOK(path, err, synced)) prog->ReopenSessionDocuments(synced, false, false);
      DisposeTFile(synced);
    }
    if (prog->fWindows.Count() == 0 && loadSession && gSyncHooks.newSearchWindow != nullptr)
      gSyncHooks.newSearchWindow();
  }
  UserToolFiles(true);
}

void ToolbarSyncButton() {
  TProtoProg* prog = dynamic_cast<TProtoProg*>(TheApplication());
  if (prog == nullptr) return;
  int32_t preferred = GetIntSetting(kSettingPreferredSyncType);
  if (gSyncHooks.syncAvailable == nullptr || !gSyncHooks.syncAvailable()) preferred = 2;
  if (preferred == 1) {
    prog->DoMenuCommand(128, 9);
  } else if (preferred == 2) {
    prog->DoMenuCommand(128, 7);
  } else if (gSyncHooks.selectSyncType != nullptr) {
    gSyncHooks.selectSyncType();
  }
}

}  // namespace

TActionResult HandleSyncMessage(EActionType kind, const TActionArgs&, TDictionary* params, TDictionary*& answer,
                                bool& handled) {
  handled = true;
  switch (kind) {
    case knQuorvaSyncStart:
      return SyncStart(params, answer);
    case knQuorvaSyncUpdateStatus:
    case knQuorvaSyncCanceled:
    case knQuorvaSyncComplete:
      ToDialog(params);
      return 0;
    case knQuorvaSyncGetInstalledUserContent:
      return InstalledUserContent(params, answer);
    case knQuorvaSyncReloadContent:
      ReloadContent(params);
      return 0;
    case knToolbarSyncButton:
      ToolbarSyncButton();
      return 0;
    default:
      return HandleSyncContentMessage(kind, params, answer, handled);
  }
}
