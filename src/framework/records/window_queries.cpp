#include "framework/records/window_queries.h"

#include <memory>

#include "foundation/threads.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"

std::atomic<TDocument*> gAlertDocument{nullptr};
std::atomic<bool> gPrintingInProgress{false};
std::atomic<TWindow*> gRunningTutorialWindow{nullptr};

namespace {

bool FirstSubModelIsKind(TQuorvaModel* model, int16_t kind) {
  if (model == nullptr || model->GetSubModels() == nullptr) return false;
  auto* document = dynamic_cast<TDocument*>(model->GetSubModels()->Get(1));
  return document != nullptr && document->GetDocKind() == kind;
}

}  // namespace

bool HoldsLibraryDocument(TQuorvaModel* model) { return FirstSubModelIsKind(model, kLibraryDocKind); }

bool HoldsInstantDetailsDocument(TQuorvaModel* model) {
  return FirstSubModelIsKind(model, kInstantDetailsDocKind);
}

bool HoldsLibraryOrInstantDetails(TQuorvaModel* model) {
  return HoldsLibraryDocument(model) || HoldsInstantDetailsDocument(model);
}

int32_t CountDocumentsOfClass(const std::type_info* cls) {
  TApplication* app = TheApplication();
  if (app == nullptr) return 0;
  std::unique_ptr<TDocumentList> documents(CollectDocuments(&app->fWindows, cls));
  return documents == nullptr ? 0 : documents->Count();
}

int32_t CountAllDocuments() { return CountDocumentsOfClass(nullptr); }

bool HasDocumentOfClass(const std::type_info* cls) { return CountDocumentsOfClass(cls) > 0; }

bool FindChangedEditor(bool bringToFront) {
  TApplication* app = TheApplication();
  if (app == nullptr) return false;
  std::unique_ptr<TDocumentList> documents(CollectDocuments(&app->fWindows, nullptr));
  if (documents == nullptr) return false;
  bool found = false;
  for (TDocument* document : *documents) {
    const int16_t kind = document->GetDocKind();
    if (kind != kEditorDocKind && kind != kSecondEditorDocKind) continue;
    TWindow* window = document->GetWindow();
    if (window == nullptr || !window->IsChanged()) continue;
    found = true;
    if (!bringToFront) break;
    window->Select();
  }
  return found;
}

void InvalidateAllWindows() {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  for (TWindow* window : app->fWindows) {
    if (window == nullptr) continue;
    Rect r;
    window->GetClientSizeRect(r);
    window->InvalidateRect(r);
  }
}

void HoldInstantDetails() {
  if (TApplication* app = TheApplication()) app->fInstantDetailsUpdate = true;
}

void QueueMainWindowForClosing(TWindow* window, bool force, bool& queued) {
  queued = false;
  TApplication* app = TheApplication();
  if (app == nullptr || app->fMainWindow == nullptr || !IsMainThread()) return;
  TWindow* mainWindow = app->fMainWindow;
  if (!(force || window != nullptr) || window == mainWindow) return;
  TDocument* alertDocument = gAlertDocument.load();
  if (alertDocument != nullptr && GetWindowDocument(mainWindow) == alertDocument) return;
  if (gPrintingInProgress.load()) return;
  if (gRunningTutorialWindow.load() != nullptr && window == gRunningTutorialWindow.load()) return;
  if (!app->fClosingWindows.Contains(mainWindow)) app->fClosingWindows.Add(mainWindow);
  queued = true;
}
