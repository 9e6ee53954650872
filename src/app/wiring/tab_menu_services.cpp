#include "app/wiring/tab_menu_services.h"

#include <set>

#include "app/commands/menu_command.h"
#include "app/core/link_zone.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/workspace_drag.h"
#include "documents/workspace/zone.h"
#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "framework/documents/window.h"

namespace {

constexpr int16_t kTabMenuSearchAllKind = 15;

TZone* CurrentZoneOf(TWindow* window) {
  TWorkspace* workspace = AsWorkspace(window);
  return workspace != nullptr ? workspace->ActiveZone() : nullptr;
}

// A copy of the tab, made by the document itself: in the zone at position,
// or with no zone in a new window whose zone has the given kind. Nil when the
// document cannot be copied.
TDocument* CopyTab(TDocument* document, TZone* target, int32_t position, int32_t zoneKind) {
  TApplication* app = TheApplication();
  if (app == nullptr || document == nullptr || !document->CanDuplicate()) return nullptr;
  if (target != nullptr) return DuplicateIntoZone(document, target, position);
  std::set<TWindow*> before;
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) before.insert(app->fWindows.GetWindow(i));
  const bool wasNewWindow = app->fOpenInNewWindow;
  const int32_t wasKind = app->fNextZoneKind;
  app->fOpenInNewWindow = true;
  app->fNextZoneKind = zoneKind;
  document->Duplicate();
  app->fOpenInNewWindow = wasNewWindow;
  app->fNextZoneKind = wasKind;
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) {
    TWindow* w = app->fWindows.GetWindow(i);
    if (w == nullptr || before.count(w) > 0 || !w->IsWorkspace()) continue;
    TDocument* copy = GetWindowDocument(w);
    if (copy != nullptr && copy != document) return copy;
  }
  return nullptr;
}

// The copy takes the original's state and name, then runs its main action
// unless what it shows came with the state.
void TakeOver(TDocument* copy, TDocument* original, bool front) {
  int32_t scroll = 0;
  copy->AdoptStateFrom(original, scroll);
  copy->SetName(original->GetName());
  if (copy->fContentChanged || copy->GetDocKind() == kTabMenuSearchAllKind) return;
  bool done = false;
  copy->DoOKButton(false, front, done);
  if (done && scroll > 0 && copy->IsProtoPaneDoc()) copy->ScrollToPosition(scroll, true, false, false, false);
}

void PassLinkOn(TZone* from, TZone* to) {
  auto* source = dynamic_cast<TLinkZone*>(from);
  auto* target = dynamic_cast<TLinkZone*>(to);
  if (source != nullptr && target != nullptr)
    target->SetLinkRecord(source->fLinkRecord, source->fLinkOwner, source->fLinkId);
}

void ShowInFront(TDocument* copy) {
  TWindow* w = copy != nullptr ? copy->GetWindow() : nullptr;
  if (w == nullptr) return;
  w->Show();
  w->SelectDocument(copy, true, true);
  w->Select();
}

void SelectAdjacentTab(TWindow* window, bool next) {
  if (window != nullptr) window->SelectNextDocument(!next, false, false);
}

void MoveTabToNewWindow(TWindow* window) {
  TZone* zone = CurrentZoneOf(window);
  if (zone == nullptr || zone->IsSpecial()) return;
  TDocument* document = zone->GetDocument(zone->GetFrontTab());
  if (document == nullptr) return;
  TDocument* copy = CopyTab(document, nullptr, 1, zone->GetZoneKind());
  if (copy == nullptr) return;
  PassLinkOn(zone, GetDocumentZone(copy));
  TakeOver(copy, document, true);
  window->CloseDocument(document, false, false);
  ShowInFront(copy);
}

// The next (or previous) zone of the workspace that is not the library's or
// the instant details', after the last the first.
void SelectNextZone(TWindow* window, bool backward) {
  TWorkspace* workspace = AsWorkspace(window);
  if (workspace == nullptr) return;
  TQuorvaHybrid* content = workspace->GetRootModel();
  const int32_t count = GetSubModelCount(content);
  int32_t at = 0;
  for (int32_t i = 1; i <= count; ++i) {
    if (AsZone(GetSubModel(content, i)) == workspace->ActiveZone()) at = i;
  }
  for (int32_t step = 1; step < count; ++step) {
    const int32_t offset = backward ? count - step : step;
    TZone* zone = AsZone(GetSubModel(content, (at - 1 + offset) % count + 1));
    if (zone == nullptr || zone->IsSpecial() || zone->CountDocuments() == 0) continue;
    SelectZoneFront(zone, true, true);
    return;
  }
}

// Every tab of the current zone is copied into one new window; the old zone
// goes only once every copy stands there.
void MoveZoneToNewWindow(TWindow* window) {
  TWorkspace* workspace = AsWorkspace(window);
  TZone* zone = CurrentZoneOf(window);
  if (zone == nullptr || zone->IsSpecial() || CountNormalZones(workspace) < 2) return;
  const int32_t count = zone->CountDocuments();
  const int32_t front = zone->GetFrontTab();
  if (count == 0) return;
  for (int32_t i = 1; i <= count; ++i) {
    if (!zone->GetDocument(i)->CanDuplicate()) return;
  }
  TDocument* first = CopyTab(zone->GetDocument(1), nullptr, 1, zone->GetZoneKind());
  TZone* placed = GetDocumentZone(first);
  if (placed == nullptr) return;
  PassLinkOn(zone, placed);
  for (int32_t i = 2; i <= count && placed->CountDocuments() == i - 1; ++i) CopyTab(zone->GetDocument(i), placed, i, 0);
  TWindow* made = first->GetWindow();
  if (placed->CountDocuments() < count) {
    // Not every tab could be copied: the zone stays where it was.
    if (made != nullptr) made->CloseDocument(nullptr, false, false);
    return;
  }
  for (int32_t i = 1; i <= count; ++i) TakeOver(placed->GetDocument(i), zone->GetDocument(i), i == front);
  CloseZone(workspace, zone, false);
  ShowInFront(placed->GetDocument(front));
}

void ToggleSingleZone(TWindow* window) {
  if (TWorkspace* workspace = AsWorkspace(window)) ToggleMagnify(workspace, false);
}

}  // namespace

void InstallTabMenuServices() {
  TMenuCommandHooks& h = gMenuCommandHooks;
  h.selectAdjacentTab = &SelectAdjacentTab;
  h.moveTabToNewWindow = &MoveTabToNewWindow;
  h.selectNextZone = &SelectNextZone;
  h.moveZoneToNewWindow = &MoveZoneToNewWindow;
  h.toggleSingleZone = &ToggleSingleZone;
}

void RemoveTabMenuServices() {
  TMenuCommandHooks& h = gMenuCommandHooks;
  h.selectAdjacentTab = nullptr;
  h.moveTabToNewWindow = nullptr;
  h.selectNextZone = nullptr;
  h.moveZoneToNewWindow = nullptr;
  h.toggleSingleZone = nullptr;
}
