#include "search/tab/search_tab_tool_windows.h"

#include <memory>

#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/records/tutorial_events.h"
#include "modules/text/proto_version.h"
#include "panes/core/pane_procedures.h"
#include "panes/core/proto_pane.h"
#include "windows/picture/picture_doc.h"
#include "windows/text/tool_table_doc.h"

void (*gToolTableFillHook)(TToolTableDoc* table, TProtoVersion* tool, TDocument* source, int32_t first,
                           int32_t last) = nullptr;

namespace {

void FillToolTable(TToolTableDoc& table, TProtoVersion* tool, TDocument* source, int32_t first, int32_t last) {
  if (gToolTableFillHook != nullptr) {
    gToolTableFillHook(&table, tool, source, first, last);
    return;
  }
  table.fToolName = tool->GetModuleName();
}

std::string ToolOfTable(TDocument* doc) {
  auto* table = dynamic_cast<TToolTableDoc*>(doc);
  return table != nullptr ? table->fToolName : std::string();
}

std::string ToolOfPicture(TDocument* doc) {
  auto* picture = dynamic_cast<TPictureDoc*>(doc);
  return picture != nullptr ? picture->fModuleName : std::string();
}

}  // namespace

TDocument* ReloadRecyclingWindows(int16_t kind, const std::string& moduleName, TWindow* onlyIn,
                                  const std::function<std::string(TDocument*)>& moduleOf,
                                  const std::function<void(TDocument*)>& reload) {
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  std::unique_ptr<TDocumentList> owned(all);
  TDocument* firstReloaded = nullptr;
  TDocument* forward = nullptr;
  for (int32_t n = 1; all != nullptr && n <= all->Count(); ++n) {
    TDocument* doc = all->GetDoc(n);
    if (doc == nullptr || doc->GetDocKind() != kind || !doc->IsRecycling()) continue;
    if (onlyIn != nullptr && doc->GetWindow() != onlyIn) continue;
    if (moduleOf(doc) != moduleName) continue;
    reload(doc);
    if (firstReloaded == nullptr) firstReloaded = doc;
    TWindow* window = doc->GetWindow();
    if (forward == nullptr && window != nullptr && window->IsVisible()) forward = doc;
  }
  if (forward != nullptr) forward->SelectInWindow();
  return firstReloaded;
}

TDocument* OpenToolTable(TProtoVersion* tool, TDocument* source, int32_t first, int32_t last) {
  if (tool == nullptr) return nullptr;
  TWindow* callerWindow = source != nullptr ? source->GetWindow() : nullptr;
  TWindow* onlyIn = callerWindow != nullptr && callerWindow->IsWorkspace() && SameWindowOnly() ? callerWindow : nullptr;
  TDocument* reloaded = ReloadRecyclingWindows(kToolTableWindowKind, tool->GetModuleName(), onlyIn, &ToolOfTable,
                                               [&](TDocument* doc) {
                                                 FillToolTable(*static_cast<TToolTableDoc*>(doc), tool, source,
                                                               first, last);
                                               });
  if (reloaded != nullptr) return reloaded;
  TToolTableDoc* table = TToolTableDoc::Open();
  if (table == nullptr) return nullptr;
  FillToolTable(*table, tool, source, first, last);
  table->ShowWindow();
  return table;
}

TDocument* OpenPictureWindow(TProtoPane* sourcePane, TProtoVersion* tool, TWindow* window, bool controlHeld,
                             const std::function<void(TPictureDoc&)>& show) {
  if (tool == nullptr && sourcePane != nullptr) GetPaneToolModule(sourcePane, tool);
  if (!controlHeld && tool != nullptr) {
    TDocument* reloaded =
        ReloadRecyclingWindows(kPictureWindowKind, tool->GetModuleName(), nullptr, &ToolOfPicture,
                               [&](TDocument* doc) { show(*static_cast<TPictureDoc*>(doc)); });
    if (reloaded != nullptr) return reloaded;
  }
  if (window == nullptr && sourcePane != nullptr) {
    if (auto* doc = dynamic_cast<TDocument*>(sourcePane->GetOwner())) window = doc->GetWindow();
  }
  TPictureDoc* picture = MakePlacedPictureDoc(window != nullptr ? AsWorkspace(window) : nullptr);
  if (picture == nullptr) return nullptr;
  // With Ctrl the user asked for a window of its own that the next picture leaves alone.
  if (controlHeld) picture->SetRecycling(false);
  show(*picture);
  picture->ShowWindow();
  return picture;
}
