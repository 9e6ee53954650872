#include "app/sessions/session_hooks.h"

#include "app/commands/menu_command.h"
#include "app/core/app_core.h"
#include "app/core/proto_prog.h"
#include "app/menus/menu_refresh.h"
#include "app/messages/app_dialogs.h"
#include "app/messages/format_commands.h"
#include "app/messages/front_text_info.h"
#include "app/sessions/document_files.h"
#include "app/sessions/session_records.h"
#include "app/sessions/session_reopen.h"
#include "app/sessions/slide_show_partner.h"
#include "app/sessions/window_arrangement.h"
#include "app/sessions/window_closing.h"
#include "documents/core/target_document.h"
#include "documents/dialog_kinds/naming_dialogs.h"
#include "documents/printing/document_printing.h"
#include "documents/workspace/zone.h"
#include "documents/zones/workspace_records.h"
#include "foundation/text_convert.h"
#include "framework/target/target_window.h"
#include "framework/target/toolbar.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"

namespace {

TProtoProg* Prog() { return dynamic_cast<TProtoProg*>(TheApplication()); }

}  // namespace

void InstallSessionCommandHooks() {
  if (!gWorkspaceDocumentRecords.read || !gWorkspaceDocumentRecords.write) InstallSessionDocumentRecords();
  gFavoriteWorkspacePathsHook = &FavoriteWorkspacePaths;
  TMenuCommandHooks& h = gMenuCommandHooks;
  h.reopenSessionFile = [](const std::u16string& path) {
    TProtoProg* prog = Prog();
    TFile* file = nullptr;
    int16_t err = 0;
    if (prog != nullptr && GetFileFromFullPathOK(path, err, file)) prog->ReopenSessionDocuments(file, false, false);
    DisposeTFile(file);
  };
  h.askAndOpenDocumentFiles = &AskAndOpenDocumentFiles;
  InstallSlideShowPartnerHooks();
  h.saveSessionAs = [] {
    if (TProtoProg* prog = Prog()) prog->SaveSessionAs();
  };
  h.closeAllWindows = [] {
    TProtoProg* prog = Prog();
    if (prog == nullptr) return;
    CloseAllWindows(prog->fWindows, nullptr, true, true, [prog] { return prog->SaveSessionAs(); });
  };
  h.frontTextInfo = [](bool& tagsApply, int16_t& language, std::string& moduleName) {
    TProtoProg* prog = Prog();
    bool blocked = true;
    GetFrontTextInfo(prog != nullptr ? prog->fWindows.GetFrontDocument() : nullptr, blocked, tagsApply, moduleName,
                     language);
    return !blocked;
  };
  h.showAboutBox = &ShowAboutBox;
  h.saveWorkspaceAs = [](TWindow* window) { SaveWorkspaceAs(nullptr, window, false); };
  h.tileWindows = &TileWindows;
  h.cascadeWindows = &CascadeWindows;
  h.toggleWindowToolbar = [](TWindow* window) { ToggleWorkspaceToolbar(window, true); };
  h.customizeWindowToolbar = &CustomizeWorkspaceToolbar;
  gMenuRefreshHooks.hasToolbar = [](TWindow* window, bool& visible) {
    visible = IsWorkspaceToolbarVisible(window);
    return HasWorkspaceToolbar(window);
  };
  gMenuRefreshHooks.preferencesWritable = [] { return gPreferencesWritable; };
  h.showHiddenWindows = &ShowHiddenWindows;
  h.hideWindowCommand = &HideWindow;
  h.closeWindowCommand = &CloseWindowCommand;
  // A window with a file of its own is written to it, another asks for one.
  h.saveWindowCommand = [](TWindow* window) { SaveWindowChanges(dynamic_cast<TTargetWindow*>(window), false); };
  h.saveWindowAsCommand = [](TWindow* window, TDocument*, bool ownName) {
    SaveWindowAs(dynamic_cast<TTargetWindow*>(window), false, true, ownName);
  };
  h.pageSetupCommand = [](TDocument* document) { DoPageSetup(dynamic_cast<TTargetDocument*>(document)); };
  // With a window its title is renamed, else the document (a paper's name
  // becomes its file name).
  h.renameDialog = [](TDocument* document, TWindow* window, bool paper) {
    TWindowNameDlg::Open(document, window, window != nullptr, false, paper);
  };
  h.applyFontCommand = [](TDocument* document, const std::u16string& font) {
    ApplyFontCommand(UStrToMacRoman(font), document);
  };
  h.applySizeCommand = [](TDocument* document, int32_t points) { ApplyPointSize(points, document); };
  h.applyColorCommand = [](TDocument* document, int32_t code) { ApplyColorCommand(code, document); };
  h.applyJustificationCommand = [](TDocument* document, int16_t value) { ApplyJustificationValue(value, document); };
}
