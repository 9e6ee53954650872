// The application, file, edit, help, daily-reading and search-all field menus.

#include <string>

#include "app/commands/menu_handlers.h"
#include "app/menus/passage_report.h"
#include "app/core/proto_prog.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "documents/workspace/workspace.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/search_all.h"
#include "platform/files/file.h"
#include "platform/files/folders.h"
#include "platform/services/clipboard.h"
#include "platform/services/program_links.h"
#include "platform/services/program_services.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "settings/files/general_settings.h"

bool gDebugLogWasOff = false;

namespace {

const TMenuCommandHooks& FileMenuHooks() { return gMenuCommandHooks; }

bool ToolbarFieldFocused(const TMenuCommand& c) {
  return FileMenuHooks().toolbarSearchFocused != nullptr && FileMenuHooks().toolbarSearchFocused(c.window);
}

// A window showing an attached sheet comes to the front and the command stops.
bool SheetWindowBroughtForward(const TMenuCommand& c) {
  for (int32_t i = 1; i <= c.app->fWindows.GetCount(); ++i) {
    TWindow* w = c.app->fWindows.GetWindow(i);
    if (w != nullptr && w->HasModalChild()) {
      w->Select();
      return true;
    }
  }
  return false;
}

void BeginTerminateNow() {
  if (TApplication* app = TheApplication()) app->BeginTerminate();
}

void OpenHelpPage(int16_t index) {
  std::u16string page;
  GetListString(10616, index, page);
  OpenLink(page);
}

constexpr int16_t kSearchAllGroupForItem[10] = {0, 1, 2, 3, 4, 1, 5, 6, 1, 7};

}  // namespace

void DoApplicationMenu(const TMenuCommand& c) {
  switch (c.item) {
    case 1: CallHook(FileMenuHooks().showAboutBox, true); break;
    case 2: {
      if (c.document == nullptr) break;
      CallHook(FileMenuHooks().showDocumentInfo, c.document);
      break;
    }
    case 4:
    case 5:
      if (c.item == 4 && IsControlKeyDown() && IsAltKeyDown()) {
        gDebugLogWasOff = !IsDebugLogOn();
        TurnOnOptionalDebugInfo();
      }
      CallHook(FileMenuHooks().openOnlineAccessWindow, static_cast<int16_t>(c.item == 4 ? 1 : 0), true);
      break;
    case 6: c.app->CheckForApplicationUpdate(); break;
    case 7:
      if (FileMenuHooks().serviceDiscoveryAvailable != nullptr && FileMenuHooks().serviceDiscoveryAvailable()) {
        CallHook(FileMenuHooks().openSyncWindow);
      }
      break;
    case 9: c.app->StartCloudSync(); break;
    default: break;
  }
}

void DoFileMenu(const TMenuCommand& c) {
  TWindow* window = c.window;
  TDocument* doc = c.document;
  switch (c.item) {
    case 2: {
      const bool was = c.app->fOpenInNewWindow;
      c.app->fOpenInNewWindow = true;
      c.app->NewSearchWindow();
      c.app->fOpenInNewWindow = was;
      break;
    }
    case 4:
      if (window != nullptr) window->DuplicateDocument();
      break;
    case 5:
      if (window != nullptr) window->DuplicateAsTab();
      break;
    case 7: CallHook(FileMenuHooks().askAndOpenDocumentFiles); break;
    case 11: CallHook(FileMenuHooks().closeWindowCommand, window); break;
    case 12: {
      if (window == nullptr) break;
      if (auto* workspace = dynamic_cast<TWorkspace*>(window); workspace != nullptr && workspace->fMagnified) {
        c.app->ZoomPane(nullptr);
      }
      if (!window->IsWorkspace()) break;
      TDocument* front = GetWindowDocument(window);
      if (front != nullptr && front->IsModelessWindow()) window->CloseDocument(front, true, IsAltKeyDown());
      break;
    }
    case 13:
      if (doc != nullptr) doc->SetSourceDoc(nullptr, IsAltKeyDown());
      break;
    case 14:
      if (!SheetWindowBroughtForward(c)) CallHook(FileMenuHooks().closeAllWindows);
      break;
    case 16:
      c.SetHandled();
      if (window == nullptr) break;
      if (TDocument* own = GetWindowDocument(window); own != nullptr && own->FlushEdits()) break;
      CallHook(FileMenuHooks().saveWindowCommand, window);
      break;
    case 17:
    case 18:
      c.SetHandled();
      if (window != nullptr) CallHook(FileMenuHooks().saveWindowAsCommand, window, doc, c.item == 18);
      break;
    case 19:
      c.SetHandled();
      if (!SheetWindowBroughtForward(c)) CallHook(FileMenuHooks().saveSessionAs);
      break;
    case 20:
      c.SetHandled();
      if (doc != nullptr) doc->DoSaveAs(1);
      break;
    case 22:
      if (doc != nullptr) CallHook(FileMenuHooks().pageSetupCommand, doc);
      break;
    case 23: CallHook(FileMenuHooks().showPrintDialog, doc); break;
    case 24:
    case 25:
      if (doc != nullptr) doc->DoPrint(c.item == 25);
      break;
    case 27:
      c.SetHandled();
      if (FileMenuHooks().sendUsageReportThen != nullptr) {
        FileMenuHooks().sendUsageReportThen(&BeginTerminateNow);
      } else {
        c.app->BeginTerminate();
      }
      break;
    default: break;
  }
}

void DoEditMenu(const TMenuCommand& c) {
  TDocument* doc = c.document;
  if (c.item >= 4 && c.item <= 9 && ToolbarFieldFocused(c)) return;
  if (c.item == 8) c.SetHandled();
  if (c.item == 12) {
    c.app->HandleActionResponseNoArgs(knOpenPreferencesToDITL);
    return;
  }
  if (doc == nullptr) return;
  switch (c.item) {
    case 1: doc->DoUndo(); break;
    case 2: doc->DoRedo(); break;
    case 4:
      if (ClearAndGetCurrentClipboardOK()) doc->DoCut(0);
      break;
    case 5:
      if (ClearAndGetCurrentClipboardOK()) {
        doc->DoCopy(0);
        CallHook(FileMenuHooks().addModuleClipboardData, doc);
      }
      break;
    case 6:
    case 7: {
      TNativeWindow* clipboardWindow = nullptr;
      if (CanUseClipboardOK(clipboardWindow)) doc->DoPaste(0, c.item == 7);
      break;
    }
    case 8: doc->DoClear(); break;
    case 9: doc->DoSelectAll(); break;
    default: break;
  }
}

void DoHelpMenu(const TMenuCommand& c) {
  int16_t item = c.item;
  const bool introInstalled =
      FileMenuHooks().introductoryToolInstalled != nullptr && FileMenuHooks().introductoryToolInstalled();
  if (!introInstalled && item > 6) ++item;
  switch (item) {
    case 1: {
      std::u16string address;
      GetListString(10617, 8, address);
      OpenURLInPreferredBrowser(address);
      break;
    }
    case 3: OpenLink(GetHelpURL(1)); break;
    case 4: {
      std::u16string page;
      GetListString(10616, 1, page);
      TFile* folder = nullptr;
      if (GetSupportFilesFolderOK(folder) && folder != nullptr) page = u"file://" + TFileFullPath(folder) + u"/" + page;
      delete folder;
      OpenLink(page);
      break;
    }
    case 7: CallHook(FileMenuHooks().openIntroductoryTool); break;
    case 9:
    case 10:
    case 11: OpenHelpPage(static_cast<int16_t>(item - 7)); break;
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: OpenHelpPage(static_cast<int16_t>(item - 8)); break;
    case 19: CallHook(FileMenuHooks().showSetupAssistant); break;
    case 20: ReportPassage(c.document, 20); break;
    case 22:
    case 23: {
      TMenuCommand about = c;
      about.menu = 128;
      about.item = static_cast<int16_t>(item - 21);
      DoApplicationMenu(about);
      break;
    }
    default: break;
  }
}

void DoDailyReadingMenu(const TMenuCommand& c) {
  CallHook(FileMenuHooks().openDailyReading, c.item <= 2 ? 0 : c.item - 2);
}

void DoSearchAllFieldMenu(const TMenuCommand& c) {
  if (c.item >= 1 && c.item <= 9) {
    gSearchAllState.fScope = kSearchAllGroupForItem[c.item];
  } else if (c.item >= 10) {
    // The setting keeps its own range: a number outside it stores the default.
    const SettingRec& key = kSettingToolbarSearchAllField;
    const int64_t value = key.IntInRange(c.item) ? c.item : key.fIntDefault;
    SetIntSetting(key, value);
  }
  SaveGeneralSettings(true);
  CallHook(FileMenuHooks().refreshToolbarItem, std::string("com.brackwyn.toolbar.searchall"));
  if (c.item == 15) CallHook(FileMenuHooks().customResearchGroupDialog);
}
