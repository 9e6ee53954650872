// Module menus, zone pop-ups and the Library open an item by its kind code,
// and so do the timeline command and the links to grammatical databases;
// the notes files of the library list are opened once the program runs. A
// favourite workspace that is not open comes from its stored file.

#include <string>

#include "app/commands/menu_command.h"
#include "app/core/app_core.h"
#include "app/core/proto_prog.h"
#include "app/messages/document_messages.h"
#include "app/messages/query_messages.h"
#include "app/sessions/document_files.h"
#include "app/sessions/session_save.h"
#include "app/wiring/library_data_pane.h"
#include "app/wiring/lower_layer_services.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/file_dialogs.h"
#include "library/library_opening.h"
#include "platform/files/file.h"
#include "platform/files/file_names.h"
#include "platform/services/alert_utils.h"

namespace {

void OpenItemOfKind(int16_t kind, const std::u16string& name) {
  TDocument* document = nullptr;
  OpenLibraryItemByKind(kind, name, document);
}

void OpenTimeline() {
  bool error = false;
  NewTimelineWindow(true, error);
}

TObj* SearchWindowWithDataPane(const std::string& dataFile) { return OpenTextWithDataPane(dataFile); }

bool OpenNamedWorkspace(const std::u16string& name) {
  bool opened = false;
  OpenWorkspaceByName(name, opened);
  return opened;
}

// The open dialog offering every Quorvandel file kind, titled "Where is …?".
constexpr int32_t kLocateWorkspaceMode = 2;
constexpr int16_t kLocateTitleIndex = 59;

bool LocateWorkspaceFile(const std::u16string& name, TFile*& file) {
  std::u16string wanted = name;
  if (!AskForNamedFile(wanted, name, kSessionFileType, 0, kLocateWorkspaceMode, kLocateTitleIndex,
                       kNamedFileTitleList, file))
    return false;
  // The dialog hands the file over open; the session reader opens it itself.
  CloseTFile(file, false);
  return true;
}

bool ReopenWorkspaceFile(TFile* file) {
  TProtoProg* prog = TheProtoProg();
  if (prog == nullptr) return false;
  const int32_t before = prog->fWindows.GetCount();
  if (prog->ReopenSessionDocuments(file, true, false, true)) {
    std::u16string title;
    if (TWindow* front = prog->fWindows.GetFrontWindow(); front != nullptr) front->GetPlainTitle(title);
    WriteDebugLogU(u"Workspace file reopened: " + AnsiToUStr(std::to_string(prog->fWindows.GetCount() - before)) +
                   u" new windows, in front " + title);
    return true;
  }
  ShowListCautionAlert(kUnopenableAlertList, kUnopenableAlert, GetTFileName(file));
  return false;
}

bool OpenStoredWorkspace(const std::u16string& name) {
  TStoredWorkspaceSteps steps;
  steps.locate = &LocateWorkspaceFile;
  steps.reopen = &ReopenWorkspaceFile;
  return OpenStoredWorkspaceFile(name, steps);
}

void (*gCacheMaker)() = nullptr;

// The library lists are read by now; the library cache is made after the
// notes files had their check.
void LoadNotesThenMakeCache() {
  LoadUserNotesFiles(true);
  if (gCacheMaker != nullptr) gCacheMaker();
}

}  // namespace

void InstallLibraryItemServices() {
  gMenuCommandHooks.openLibraryItemOfKind = &OpenItemOfKind;
  gAppLayerHooks.openWorkspaceByName = &OpenNamedWorkspace;
  gMenuCommandHooks.newTimelineWindow = &OpenTimeline;
  gDocumentMessageHooks.newTimelineWindow = &OpenTimeline;
  gQueryMessageHooks.searchDocumentForDatabase = &SearchWindowWithDataPane;
  gLibraryOpeningHooks.openTextWithDataPane = &OpenTextOfDataFile;
  gLibraryOpeningHooks.openStoredWorkspace = &OpenStoredWorkspace;
  if (gAppLayerHooks.makeLibraryCache != &LoadNotesThenMakeCache) {
    gCacheMaker = gAppLayerHooks.makeLibraryCache;
    gAppLayerHooks.makeLibraryCache = &LoadNotesThenMakeCache;
  }
}

void RemoveLibraryItemServices() {
  if (gMenuCommandHooks.openLibraryItemOfKind == &OpenItemOfKind) gMenuCommandHooks.openLibraryItemOfKind = nullptr;
  if (gAppLayerHooks.openWorkspaceByName == &OpenNamedWorkspace) gAppLayerHooks.openWorkspaceByName = nullptr;
  if (gMenuCommandHooks.newTimelineWindow == &OpenTimeline) gMenuCommandHooks.newTimelineWindow = nullptr;
  if (gDocumentMessageHooks.newTimelineWindow == &OpenTimeline) gDocumentMessageHooks.newTimelineWindow = nullptr;
  if (gQueryMessageHooks.searchDocumentForDatabase == &SearchWindowWithDataPane)
    gQueryMessageHooks.searchDocumentForDatabase = nullptr;
  if (gLibraryOpeningHooks.openTextWithDataPane == &OpenTextOfDataFile)
    gLibraryOpeningHooks.openTextWithDataPane = nullptr;
  if (gLibraryOpeningHooks.openStoredWorkspace == &OpenStoredWorkspace) gLibraryOpeningHooks.openStoredWorkspace = nullptr;
  if (gAppLayerHooks.makeLibraryCache == &LoadNotesThenMakeCache) {
    gAppLayerHooks.makeLibraryCache = gCacheMaker;
    gCacheMaker = nullptr;
  }
}
