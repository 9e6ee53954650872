// Module menus, zone pop-ups and the Library open an item by its kind code,
// and so do the timeline command and the links to grammatical databases;
// the notes files of the library list are opened once the program runs.

#include <string>

#include "app/commands/menu_command.h"
#include "app/core/app_core.h"
#include "app/messages/document_messages.h"
#include "app/messages/query_messages.h"
#include "app/wiring/library_data_pane.h"
#include "app/wiring/lower_layer_services.h"
#include "framework/documents/document.h"
#include "library/library_opening.h"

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
  if (gAppLayerHooks.makeLibraryCache == &LoadNotesThenMakeCache) {
    gAppLayerHooks.makeLibraryCache = gCacheMaker;
    gCacheMaker = nullptr;
  }
}
