#include "app/wiring/full_screen_services.h"

#include "app/commands/full_screen.h"
#include "documents/entry/entry_doc.h"
#include "framework/target/toolbar.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_layout.h"
#include "windows/picture/proto_pict_doc.h"

namespace {

bool FullScreenToolbarShown(TWindow* window) { return IsWorkspaceToolbarVisible(window); }

// The slide show hides the toolbar for its own time only: the user's choice
// for new windows stays as it was.
void ShowFullScreenToolbar(TWindow* window, bool shown) {
  if (HasWorkspaceToolbar(window) && IsWorkspaceToolbarVisible(window) != shown)
    ToggleWorkspaceToolbar(window, false);
}

int16_t EntryDocumentContentTop(TDocument* document) {
  auto* entry = dynamic_cast<TEntryDoc*>(document);
  return entry != nullptr ? entry->GetContentTop() : 0;
}

int16_t PictureDocumentContentTop(TDocument* document) {
  auto* picture = dynamic_cast<TProtoPictDoc*>(document);
  if (picture == nullptr) return 0;
  Rect r;
  picture->GetContentRect(r);
  return r.top;
}

// Items 93 and 94 follow the single-window mode, which the show's enlarged
// windows set.
void UpdateGoToBarForSlideShow(TDocument* document, bool) {
  UpdateItems93And94(dynamic_cast<TProtoPaneDoc*>(document));
}

}  // namespace

void InstallFullScreenServices() {
  gFullScreenHooks.toolbarShown = &FullScreenToolbarShown;
  gFullScreenHooks.showToolbar = &ShowFullScreenToolbar;
  gFullScreenHooks.entryContentTop = &EntryDocumentContentTop;
  gFullScreenHooks.pictureContentTop = &PictureDocumentContentTop;
  gFullScreenHooks.updateGoToBar = &UpdateGoToBarForSlideShow;
}

void RemoveFullScreenServices() {
  gFullScreenHooks.toolbarShown = nullptr;
  gFullScreenHooks.showToolbar = nullptr;
  gFullScreenHooks.entryContentTop = nullptr;
  gFullScreenHooks.pictureContentTop = nullptr;
  gFullScreenHooks.updateGoToBar = nullptr;
}
