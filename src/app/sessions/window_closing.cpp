#include "app/sessions/window_closing.h"

#include "app/core/proto_prog.h"
#include "app/menus/lookup_menus.h"
#include "platform/menus/menus.h"

#include <vector>

#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "framework/target/target_window.h"
#include "platform/files/file.h"
#include "platform/services/alerts.h"
#include "platform/text/string_lists.h"

bool (*gIsSpecialWindowHook)(TWindow* window) = nullptr;

namespace {

constexpr int16_t kSaveSessionQuestionList = 160;
constexpr int16_t kSaveSessionQuestion = 3;
constexpr int16_t kCloseWorkspaceAlertList = 7500;
constexpr int16_t kNotAWorkspaceAlert = 77;
constexpr int16_t kNotAWorkspaceText = 78;

std::vector<TDocument*> AllDocuments() {
  std::vector<TDocument*> all;
  TDocumentList* list = nullptr;
  GetAllDocuments(list);
  if (list == nullptr) return all;
  for (int32_t i = 1; i <= list->Count(); ++i) all.push_back(list->GetDoc(i));
  delete list;
  return all;
}

void FreeClosedWindows() {
  TApplication* app = TheApplication();
  while (app != nullptr && app->fClosingWindows.Count() > 0) app->fClosingWindows.FreeFirst();
}

int16_t FrontKind(TWindow* window) {
  TDocument* front = GetWindowDocument(window);
  return front != nullptr ? front->GetDocKind() : 0;
}

}  // namespace

bool FindUnsavedWindows(bool keepSpecial, bool& cancelled) {
  cancelled = false;
  TApplication* app = TheApplication();
  if (app == nullptr) return false;
  bool restart = true;
  while (restart && !cancelled) {
    restart = false;
    for (TDocument* document : AllDocuments()) {
      TWindow* window = document->GetWindow();
      if (window == nullptr || !window->IsChanged()) continue;
      const int16_t kind = document->GetDocKind();
      bool agrees = true;
      if (kind == kMapDocKind) {
        agrees = document->CloseDependentsOK();
      } else if (kind == kNoteEditorKind || kind == kModuleEditorKind) {
        agrees = document->CanClose();
        if (agrees) {
          document->Close();
          FreeClosedWindows();
          restart = true;  // the document list changed
          break;
        }
      } else if (kind == kLibraryDocKind && !keepSpecial) {
        agrees = document->CanClose();
      }
      if (!agrees) {
        document->SelectInWindow();
        cancelled = true;
        break;
      }
    }
  }
  if (cancelled || !app->WantsSaveWarning()) return false;
  for (int32_t i = 1; i <= app->fWindows.Count(); ++i) {
    TWindow* window = app->fWindows.GetWindow(i);
    if (window == nullptr || !window->IsChanged()) continue;
    if (keepSpecial && FrontKind(window) == kLibraryDocKind) continue;
    return true;
  }
  return false;
}

void AskSaveSession(const std::function<bool()>& saveAs, bool& cancelled) {
  const int16_t answer = AskQuestionMac(kSaveSessionQuestionList, kSaveSessionQuestion, 0, "", "");
  if (answer == 1) {
    cancelled = !saveAs || !saveAs();
  } else {
    // No answer (the box could not be shown) is never taken as consent.
    cancelled = answer == 2 || answer == 0;
  }
}

bool CloseAllWindows(TWindowList& list, TDocument* keep, bool keepSpecial, bool ask,
                     const std::function<bool()>& saveAs) {
  if (ask) {
    bool cancelled = false;
    if (FindUnsavedWindows(keepSpecial, cancelled)) AskSaveSession(saveAs, cancelled);
    if (cancelled) return false;
  }
  for (int32_t i = list.Count(); i >= 1; --i) {
    TWindow* window = list.GetWindow(i);
    if (window == nullptr || window->fClosing) continue;
    TDocument* front = GetWindowDocument(window);
    if (keep != nullptr && front == keep) continue;
    if (keepSpecial && (FrontKind(window) == kLibraryDocKind ||
                        (gIsSpecialWindowHook != nullptr && gIsSpecialWindowHook(window))))
      continue;
    // The question was asked once for all: the window closes without one.
    window->fChanged = false;
    window->CloseDocument(nullptr, false, true);
    if (i > list.Count()) i = list.Count() + 1;
  }
  FreeClosedWindows();
  return true;
}

void CloseWindowCommand(TWindow* window) {
  if (window == nullptr || window->fClosing || !window->CanClose()) return;
  window->CloseDocument(nullptr, false, false);
}

void CloseEditorDocuments(bool saveFirst) {
  for (TDocument* document : AllDocuments()) {
    const int16_t kind = document->GetDocKind();
    if (kind != kNoteEditorKind && kind != kModuleEditorKind) continue;
    if (saveFirst && document->NeedsSaving()) document->SaveEdits(false);
    document->fCloseAtOnce = true;
    document->Close();
  }
  FreeClosedWindows();
}

void RefreshTextDocuments() {
  for (TDocument* document : AllDocuments()) {
    switch (document->GetDocKind()) {
      case 1: case 5: case 6: case 7: case 8: case 9: case 15: case 17: {
        Rect bounds;
        document->GetContentBounds(bounds);
        document->InvalRect(bounds);
        break;
      }
      default:
        break;
    }
  }
}

bool AskToSaveBeforeQuitting() {
  bool cancelled = false;
  if (FindUnsavedWindows(false, cancelled)) {
    auto* prog = dynamic_cast<TProtoProg*>(TheApplication());
    AskSaveSession([prog] { return prog != nullptr && prog->SaveSessionAs(); }, cancelled);
  }
  return !cancelled;
}

void (*gAddWorkspaceToLibraryHook)(const std::u16string& path) = nullptr;

void SaveWorkspaceAs(const std::u16string* path, TWindow* window, bool force) {
  TApplication* app = TheApplication();
  if (window == nullptr && app != nullptr) window = app->fWindows.GetFrontWindow();
  if (window == nullptr) return;
  if (!window->IsWorkspace()) {
    if (path != nullptr) return;
    std::u16string text;
    GetListString(kCloseWorkspaceAlertList, kNotAWorkspaceText, text);
    std::u16string title;
    TQuorvaWindow::GetTitle(window, true, title);
    ShowAlertW(kCloseWorkspaceAlertList, kNotAWorkspaceAlert, text + title);
    return;
  }
  if (path != nullptr) {
    if (gAddWorkspaceToLibraryHook != nullptr) gAddWorkspaceToLibraryHook(*path);
    return;
  }
  auto* target = dynamic_cast<TTargetWindow*>(window);
  if (target == nullptr) return;
  // A window with a file of its own (or forced) is written to it; another
  // asks for a file first, which it then keeps.
  const bool ownFile = GetWindowFile(target) != nullptr;
  const bool saved = ownFile || force ? window->SaveWindow(false) : SaveWindowAs(target, false, true, false);
  if (!saved) return;
  if (TFile* file = GetWindowFile(target); file != nullptr && gAddWorkspaceToLibraryHook != nullptr)
    gAddWorkspaceToLibraryHook(TFileFullPath(file));
}

TLibraryRefreshHooks gLibraryRefreshHooks;

void RefreshLibraryListsOfKind(int32_t kind) {
  if (gLibraryRefreshHooks.refreshLibraryWindow != nullptr) gLibraryRefreshHooks.refreshLibraryWindow(kind);
  if (kind == 0 || kind == 1) {
    if (gLibraryRefreshHooks.forgetTextData != nullptr) gLibraryRefreshHooks.forgetTextData();
    FillRecentModulesMenu(GetMenuByNumber(1115));
    FillRecentModulesMenu(GetMenuByNumber(1114));
  }
  if (gLibraryRefreshHooks.refreshWorkspaceLibraries != nullptr) gLibraryRefreshHooks.refreshWorkspaceLibraries(kind);
  if (TApplication* app = TheApplication()) app->ClearDynamicMenus();
}

void TProtoProg::RefreshLibraryLists(int32_t kind) { RefreshLibraryListsOfKind(kind); }
