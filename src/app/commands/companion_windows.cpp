#include "app/commands/companion_windows.h"

#include "documents/dialog_kinds/range_dialog.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/target_window.h"
#include "framework/modules/proto_module.h"
#include "modules/tools/loaded_modules.h"

TCompanionWindowHooks gCompanionWindowHooks;

namespace {

const TCompanionWindowHooks& CompanionHooks() { return gCompanionWindowHooks; }

constexpr int16_t kCompanionSearchTabKind = 1;

// The first zone of the window whose first tab holds a document of the kind.
TZone* ZoneWithFirstOfKind(TWindow* window, int16_t kind, TDocument*& document) {
  document = nullptr;
  if (window == nullptr || !window->IsWorkspace()) return nullptr;
  int32_t special = 0;
  const int32_t count = CountWorkspaceZones(window, special);
  for (int32_t n = 1; n <= count; ++n) {
    TZone* zone = GetWorkspaceZone(window, n);
    TDocument* first = zone != nullptr ? GetZoneDocument(zone, 1) : nullptr;
    if (first != nullptr && first->GetDocKind() == kind) {
      document = first;
      return zone;
    }
  }
  return nullptr;
}

// A zone goes when its window has others, else the whole window.
void CloseZoneOrWindow(TWindow* window, TZone* zone) {
  int32_t special = 0;
  if (CountWorkspaceZones(window, special) > 1) {
    CloseZone(AsWorkspace(window), zone, false);
  } else {
    window->CloseDocument(nullptr, false, false);
  }
}

TWindow* FloatingDetails(TApplication* app) {
  for (int32_t i = 1; i <= app->fFloatingWindows.GetCount(); ++i) {
    TWindow* window = app->fFloatingWindows.GetWindow(i);
    if (!TWindowList::IsUsableWindow(window, &app->fFloatingWindows, true)) continue;
    TDocument* document = GetWindowDocument(window);
    if (document != nullptr && document->GetDocKind() == kInstantDetailsDocKind) return window;
  }
  return nullptr;
}

void TogglePalette(TDocument* (*open)(), void (*make)(bool), bool flag) {
  if (TDocument* palette = open != nullptr ? open() : nullptr) {
    palette->Close();
  } else if (make != nullptr) {
    make(flag);
  }
}

}  // namespace

bool FindLibraryZone(TApplication* app, TWindow*& window, TZone*& zone, TDocument*& library) {
  window = app != nullptr ? app->fWindows.GetFrontWorkspace(false) : nullptr;
  zone = ZoneWithFirstOfKind(window, kLibraryDocKind, library);
  if (zone == nullptr) window = nullptr;
  return zone != nullptr;
}

void ToggleLibraryWindow(TApplication* app, bool force) {
  if (app == nullptr) return;
  TWindow* window = nullptr;
  TZone* zone = nullptr;
  TDocument* library = nullptr;
  TDocument* mainDocument = app->fMainWindow != nullptr ? GetWindowDocument(app->fMainWindow) : nullptr;
  const bool inMain = mainDocument != nullptr && mainDocument->GetDocKind() == kLibraryDocKind;
  const bool inZone = !inMain && FindLibraryZone(app, window, zone, library);
  if (force || (!inMain && !inZone)) {
    if (CompanionHooks().makeLibraryDocument != nullptr) CompanionHooks().makeLibraryDocument();
    // The next turn shows it again in a new zone; a request already waiting
    // is not made twice.
    if (!app->fOpenInNewWindow) {
      app->fOpenInNewWindow = true;
      app->fRequestLibraryWindow[0] = true;
      app->fRequestLibraryWindow[1] = true;
    }
    return;
  }
  if (inMain) {
    // The popover goes, and its library with it in a later turn.
    app->fMainWindow->HideWindow();
    RetireCurrentPopover();
  } else if (library->CanClose()) {
    CloseZoneOrWindow(window, zone);
  }
}

void ToggleInstantDetailsWindow(TApplication* app, bool force) {
  if (app == nullptr) return;
  TWindow* window = FloatingDetails(app);
  TZone* zone = nullptr;
  TDocument* details = window != nullptr ? GetWindowDocument(window) : nullptr;
  if (window == nullptr) {
    window = app->fWindows.GetFrontWorkspace(false);
    zone = ZoneWithFirstOfKind(window, kInstantDetailsDocKind, details);
    if (zone == nullptr) window = nullptr;
  }
  if (window == nullptr || force) {
    if (CompanionHooks().showInstantDetails != nullptr) CompanionHooks().showInstantDetails();
    return;
  }
  if (CompanionHooks().detailsPinned != nullptr && CompanionHooks().detailsPinned(details)) {
    window->HideWindow();
  } else if (zone == nullptr) {
    window->CloseDocument(nullptr, false, false);
  } else {
    CloseZoneOrWindow(window, zone);
  }
}

void ToggleKeyCharPalette(bool flag) {
  TogglePalette(CompanionHooks().keyCharPalette, CompanionHooks().makeKeyCharPalette, flag);
}

void ToggleHilitePalette(bool flag) {
  TogglePalette(CompanionHooks().hilitePalette, CompanionHooks().makeHilitePalette, flag);
}

void ShowRangeDialog(TDocument* target) {
  TObj* module = target != nullptr && target->GetDocKind() == kCompanionSearchTabKind ? target->GetVersion() : nullptr;
  if (module == nullptr && CompanionHooks().firstTextModule != nullptr) module = CompanionHooks().firstTextModule();
  if (module == nullptr) {
    TLoadedModulesList* texts = GetLoadedModulesList(kLoadedTexts);
    module = texts != nullptr && texts->GetCount() > 0 ? texts->GetModule(1) : nullptr;
  }
  TRangeDialog::Open(module, 1);
}
