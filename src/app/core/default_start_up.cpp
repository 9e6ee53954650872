// What the user sees first: the windows of the last run, a favourite
// workspace, a new search window or today's reading.

#include <exception>
#include <filesystem>

#include "app/core/app_core.h"
#include "app/core/proto_prog.h"
#include "documents/workspace/workspace.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/application_timers.h"
#include "framework/target/registry_values.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/native_window.h"

namespace fs = std::filesystem;

extern TObj* gSafeModeDialog;

namespace {

// Documents of the program's own that never count as what the user opened.
bool IsProgramOwnKind(int16_t kind) {
  return kind == 54 || kind == 59 || kind == 80 || kind == 81;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Reopen(const std::string& path) { return ReopenSessionAt(path); }

bool AnyWindowShown(TProtoProg& app, bool countHidden) {
  for (int32_t i = 1; i <= app.fWindows.GetCount(); ++i) {
    TWindow* w = app.fWindows.GetWindow(i);
    if (w != nullptr && !w->fClosing && (countHidden || w->IsVisible())) return true;
  }
  return false;
}

bool FrontIsWorkspace(TProtoProg& app) {
  TWindow* front = app.fWindows.GetFrontWindow();
  return front != nullptr && front->IsWorkspace();
}

}  // namespace

bool TProtoProg::HasRealDocument() {
  TDocumentList* documents = CollectDocuments(&fWindows, nullptr);
  bool found = false;
  for (int32_t i = 1; documents != nullptr && i <= documents->Count() && !found; ++i) {
    TDocument* d = documents->GetDoc(i);
    if (d == nullptr || IsProgramOwnKind(d->GetDocKind()) || d == gSafeModeDialog) continue;
    if (gAppLayerHooks.isProgramOwnDocument != nullptr && gAppLayerHooks.isProgramOwnDocument(d)) continue;
    found = true;
  }
  delete documents;
  return found;
}

// The favourite workspace; while its modules (or the library) are missing, an
// empty workspace window of that name, so that start-up never shows nothing.
void OpenFavouriteWorkspace() {
  const std::u16string name = AnsiToUStr(GetStrSetting(kSettingDefaultFavoriteWorkspace));
  if (gAppLayerHooks.openWorkspaceByName != nullptr && gAppLayerHooks.openWorkspaceByName(name)) return;
  // Without a window system (a program run for its services only) there is
  // nothing to show.
  if (NativeWindowSystem() == nullptr) return;
  WriteDebugLogU(u"Favourite workspace opened empty: " + name);
  auto* workspace = new TWorkspace();
  workspace->SetTitle(name.empty() ? u"Workspace" : name, true);
  workspace->SetSize(1000, 700, false, false);
  workspace->ResizeContent(false);
  workspace->ShowWindow(true);
  workspace->Select();
}

void TProtoProg::DoDefaultStartup(bool force) {
  WriteTickDeltaLog("TProtoProg.DoDefaultStartup BEGIN");
  fInDefaultStartup = true;
  bool done = !force && HasRealDocument();

  if (!done && GetCrashCheck() != 0 && gAppLayerHooks.offerBackupRestore != nullptr) {
    done = gAppLayerHooks.offerBackupRestore();
  }

  const std::string temporary = TemporarySessionPath();
  if (!done && FileExists(temporary)) {
    WriteDebugLog(
        "Found \"Temporary session.quorva\" so that will be opened instead of respecting "
        "LoadInt(kSettingDefaultStartupMode).");
    SetLastSessionOpening();
    bool opened = false;
    try {
      opened = Reopen(temporary);
    } catch (const std::exception& e) {
      WriteDebugLog(std::string("Exception while opening \"Temporary session.quorva\": ") + e.what());
      opened = false;
    }
    ClearLastSessionOpening();
    if (opened) {
      std::error_code ec;
      fs::remove(temporary, ec);
    } else {
      MoveSessionFileAside(temporary);
    }
    done = opened;
  }

  if (!done) {
    switch (GetIntSetting(kSettingDefaultStartupMode)) {
      case 1: NewSearchWindow(); break;
      case 4:
        if (gAppLayerHooks.openDailyReading != nullptr) gAppLayerHooks.openDailyReading();
        break;
      case 5: OpenFavouriteWorkspace(); break;
      default: {
        const std::string startup = StartupSessionPath();
        bool opened = false;
        if (!FileExists(startup)) {
          ClearLastSessionOpening();
        } else if (!IsLastSessionOpenClear()) {
          WriteDebugLog(
              "The previous instance of Quorvandel began opening \"Startup session.quorva\" but did not finish, "
              "indicating a likely crash while trying to load this file.");
          MoveSessionFileAside(startup);
          ClearLastSessionOpening();
        } else {
          SetLastSessionOpening();
          opened = Reopen(startup);
          // Only a start that never came back from the reopening is a crash; a
          // session that reported an error is kept for the next start to try.
          ClearLastSessionOpening();
          if (!opened) WriteDebugLog("\"Startup session.quorva\" could not be opened; it is kept.");
        }
        if (!opened || !AnyWindowShown(*this, true)) OpenFavouriteWorkspace();
        break;
      }
    }
    // An empty favourite workspace is what the user asked for: it counts.
    bool succeeded = AnyWindowShown(*this, false) && (HasRealDocument() || FrontIsWorkspace(*this));
    if (!succeeded && (fRequestInstantDetails || fRequestLibraryWindow[0])) succeeded = AnyWindowShown(*this, true);
    if (!succeeded) {
      NewSearchWindow();
      ShowListAlertCore(0, 7500, 185, 0, u"", u"");
    }
  }

  SetCrashCheck();
  fInDefaultStartup = false;
  if (GetIntSetting(kSettingSyncRegularity) == 2 && gAppLayerHooks.cloudSyncConfigured != nullptr &&
      gAppLayerHooks.cloudSyncConfigured()) {
    StartApplicationTimer(kSyncMinuteTimer);
  }
  WriteTickDeltaLog("TProtoProg.DoDefaultStartup END");
}
