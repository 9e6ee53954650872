// Controls: a user text's drag carries the documents layer's drag formats;
// a press in a text field makes its pane or zone the active one.

#include "app/wiring/lower_layer_services.h"
#include "controls/user_text_controls.h"
#include "documents/core/target_document.h"
#include "documents/drag/text_drag.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "framework/documents/control.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/owner_control.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"

namespace {

// Drops land only in documents of the target layer, which own the undo of the
// insertion; other documents take nothing.
void InsertDroppedText(TDocument* document, TUserText* text, const std::string& chars, Point p, int32_t length,
                       const std::u16string* extra, TStyleInfoArray* runs, bool styled, bool sameWindow,
                       bool move) {
  auto* target = dynamic_cast<TTargetDocument*>(document);
  if (target == nullptr || text == nullptr) return;
  InsertDragUserText(target, text, chars, p, length, extra, runs, styled, sameWindow, move);
}

bool ViewHolds(TQuorvaView* holder, TQuorvaView* view) {
  for (; view != nullptr; view = view->GetParent())
    if (view == holder) return true;
  return false;
}

// The pane whose view holds the control becomes its document's current
// pane, and the zone holding the document the window's active zone with
// the document in front: the keys and menus that follow act on what the
// user pressed in, not on the zone that was active before.
void ActivateControlZone(TControl* control) {
  if (control == nullptr || control->IsDestroying()) return;
  auto* window = dynamic_cast<TWindow*>(control->GetWindow());
  TDocument* document = control->fOwnerDoc;
  if (window == nullptr || window->fClosing || document == nullptr) return;
  if (auto* panes = dynamic_cast<TProtoPaneDoc*>(document); panes != nullptr && panes->GetPaneCount() >= 2) {
    for (int32_t n = 1; n <= panes->GetPaneCount(); ++n) {
      TProtoPane* pane = panes->GetPane(n);
      if (pane == nullptr || !ViewHolds(pane->GetView(), control)) continue;
      if (pane != panes->GetCurrentPane()) panes->SetCurrentPane(pane);
      break;
    }
  }
  auto* workspace = dynamic_cast<TWorkspace*>(window);
  TZone* zone = nullptr;
  if (workspace == nullptr || !FindZoneOfDocument(workspace, document, zone) || zone == nullptr || zone->IsSpecial())
    return;
  if (workspace->ActiveZone() == zone && GetWindowDocument(workspace) == document) return;
  workspace->SelectDocument(document, true, false);
}

}  // namespace

void InstallControlServices() {
  gAddTextDragDataHook = &AddTextDragData;
  gInsertDragUserTextHook = &InsertDroppedText;
  gOwnerControlHooks.activateControlZone = &ActivateControlZone;
}

void RemoveControlServices() {
  gAddTextDragDataHook = nullptr;
  gInsertDragUserTextHook = nullptr;
  gOwnerControlHooks.activateControlZone = nullptr;
}
