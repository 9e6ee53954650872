#include "app/wiring/library_window_wiring.h"

#include <string>
#include <vector>

#include "app/commands/companion_windows.h"
#include "app/core/app_core.h"
#include "app/core/idle_turn.h"
#include "app/sessions/session_reopen.h"
#include "app/sessions/window_closing.h"
#include "app/startup/startup_steps.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/target/toolbar.h"
#include "library/library_cache.h"
#include "library/library_commands.h"
#include "library/library_hidden.h"
#include "library/library_nodes.h"
#include "library/library_sections.h"
#include "library/library_user_files.h"
#include "library/library_window.h"

namespace {

void CollectItems(const TOrganizeNode* node, std::vector<TLibraryCacheItem>& items) {
  for (int32_t i = 1; i <= node->Count(); ++i) {
    const TOrganizeNode* child = node->Get(i);
    if (child->IsFolder()) {
      CollectItems(child, items);
    } else if (!child->IsDivider()) {
      TLibraryCacheItem item;
      item.section = child->fSection;
      item.name = UStrToMacRoman(child->fTheName);
      item.moduleKind = child->fSection == kTextsSection ? 1 : child->fSection == kToolsSection ? 2 : 0;
      items.push_back(std::move(item));
    }
  }
}

// The module rows of sections 2 to 6, read from a library without a window.
std::vector<TLibraryCacheItem> LibraryCacheItems() {
  std::vector<TLibraryCacheItem> items;
  TLibraryTree reader;
  reader.FollowProgramSources();
  reader.ReloadLibrary(0);
  for (int32_t section = kTextsSection; section <= kUserFilesSection; ++section)
    if (const TOrganizeNode* root = reader.SectionRoot(section)) CollectItems(root, items);
  return items;
}

// The show request comes again in the next turn; a library the front
// workspace already shows is brought forward instead of made twice.
void ShowLibraryWindow() {
  // The popover library is the application's current popover window.
  TApplication* app = TheApplication();
  if (app != nullptr && app->fMainWindow != nullptr) {
    TDocument* shown = GetWindowDocument(app->fMainWindow);
    if (shown != nullptr && shown->GetDocKind() == kLibraryDocKind) return;
  }
  TWindow* window = nullptr;
  TZone* zone = nullptr;
  TDocument* library = nullptr;
  if (FindLibraryZone(TheApplication(), window, zone, library)) {
    library->SelectInWindow();
    return;
  }
  MakeLibraryWindow();
}

// The six library settings files, in the order start-up made them.
THiddenLibraryFiles HiddenLibraryFiles() {
  THiddenLibraryFiles files{};
  for (int i = 0; i < kHiddenLibraryFileCount; ++i) files[i] = gStartupSettingsFiles[i];
  return files;
}

using TRunCommandEvent = decltype(TAppLayerHooks::runCommandEvent);
// The command events other layers answer.
TRunCommandEvent gRunOtherLibraryCommandEvent = nullptr;

// The Library the command came from: the front window's current document,
// else the Library of the front workspace.
TOrganizeDoc* CommandLibrary() {
  TApplication* app = TheApplication();
  if (app == nullptr) return nullptr;
  TDocument* doc = GetCommandDocument(app->fWindows.GetFrontWindow());
  if (doc == nullptr || doc->GetDocKind() != kLibraryDocKind) {
    TWindow* window = nullptr;
    TZone* zone = nullptr;
    doc = nullptr;
    if (!FindLibraryZone(app, window, zone, doc)) return nullptr;
  }
  return dynamic_cast<TOrganizeDoc*>(doc);
}

// The action menu's and the row menu's choices come back as a command event.
bool RunLibraryCommandEvent(int16_t code, int16_t first, int16_t second, const std::string& text,
                            const std::u16string& utext, bool alt, bool shift, bool& success) {
  if (code == kLibraryCommandEventCode) {
    if (TOrganizeDoc* library = CommandLibrary()) library->DoLibraryCommand(first);
    return true;
  }
  return gRunOtherLibraryCommandEvent != nullptr &&
         gRunOtherLibraryCommandEvent(code, first, second, text, utext, alt, shift, success);
}

}  // namespace

void InstallLibraryWindowHooks() {
  gToolbarStateProcs.libraryShown = &LibraryShownFor;
  gLibraryHiddenHooks.create = [] { CreateHiddenLibrary(HiddenLibraryFiles()); };
  gLibraryHiddenHooks.release = [] { ReleaseHiddenLibrary(HiddenLibraryFiles()); };
  InstallLibraryWindowClass();
  gCompanionWindowHooks.makeLibraryDocument = &ShowLibraryWindow;
  gSessionWindowHooks.showLibraryWindow = [] { MakeLibraryWindow(); };
  gLibraryCacheItemsProc = &LibraryCacheItems;
  // A workspace saved under a name joins the favourites.
  gAddWorkspaceToLibraryHook = &AddWorkspaceFavorite;
  if (gAppLayerHooks.runCommandEvent != &RunLibraryCommandEvent) {
    gRunOtherLibraryCommandEvent = gAppLayerHooks.runCommandEvent;
    gAppLayerHooks.runCommandEvent = &RunLibraryCommandEvent;
  }
}
