#include "windows/tools/tool_window_doc.h"

#include "windows/tools/helps_main_doc_view.h"

#include "app/core/registries.h"
#include "documents/workspace/workspace.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "framework/modules/module_icons.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/core/proto_pane.h"
#include "panes/navigation/goto_doc_view.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "platform/text/string_lists.h"

TToolWindowDoc::TToolWindowDoc(TQuorvaModel* owner, int16_t kind, THelpsVersion* tool)
    : THelpsMainDoc(owner, kind, tool, 1, 1, 0, true) {
  // The window shows the whole tool until it searches.
  if (fRefList != nullptr) fRefList->Clear(true);
  FinishGoToDocCreation(tool);
  // The go-to bar offers its language button for the tool.
  ResetGoToBar(false);
  // The entry writes in its field's script from the start.
  UpdateEntryLanguage(true);
  if (TQuorvaView* view = GetView()) view->SetupControls();
}

void TToolWindowDoc::DisplayResults(bool flag) {
  // Until the window searches, every mode shows the whole tool; the panes
  // are drawn again in the new mode.
  for (int32_t n = 1; n <= GetPaneCount(); ++n)
    if (TProtoPane* pane = GetPane(n))
      if (TQuorvaView* view = pane->GetView()) view->Invalidate();
  if (TQuorvaView* view = GetView()) view->Invalidate();
  WriteDebugLog("Tool window display mode " + std::to_string(fDisplayMode));
}

int32_t TToolWindowDoc::GetHitRef(int32_t n) {
  if (fRefList == nullptr || n < 1 || n > fRefList->GetCount()) return 0;
  return static_cast<int32_t>(fRefList->GetRef(n, false));
}

int32_t TToolWindowDoc::GetHitRefCount() { return fRefList != nullptr ? fRefList->GetCount() : 0; }

TToolWindowDoc* TToolWindowDoc::Open(THelpsVersion* tool, TWorkspace* into, int16_t kind, bool show) {
  if (tool == nullptr) return nullptr;
  TWorkspace* workspace = into;
  if (workspace == nullptr && TheApplication() != nullptr)
    workspace = AsWorkspace(TheApplication()->fWindows.GetFrontWindow());
  if (workspace == nullptr) workspace = NewWorkspaceForDocument();
  if (workspace == nullptr) return nullptr;
  auto* doc = new TToolWindowDoc(workspace->GetRootModel(), kind, tool);
  if (!workspace->AddDocument(doc)) {
    delete doc;
    return nullptr;
  }
  int32_t index = 0;
  if (const TSortedStringArray* names = GetModuleNameList(kind == kEntryUserModule ? 4 : 2)) {
    for (int32_t n = 1; n <= names->Count() && index == 0; ++n)
      if (names->Get(n) == tool->GetModuleName()) index = n;
  }
  TProtoPane* pane = nullptr;
  bool ok = false;
  if (index > 0) doc->AddPaneByIndex(index, kToolPane, pane, false, false, ok);
  doc->PlaceEntryField();
  doc->CalcContentRect();
  if (auto* view = dynamic_cast<TProtoPaneDocView*>(doc->GetView())) view->ArrangeItems();
  doc->LayOutEntryArea();
  doc->ScrollToPosition(1, true, false, false, true);
  if (show) {
    doc->ShowWindow();
    doc->SelectInWindow();
    doc->FocusItem(kEntryFieldItem, 1);
  }
  WriteDebugLog("Tool window opened on " + tool->GetModuleName());
  return doc;
}

void InstallToolWindowViews() { InstallHelpsMainDocViews(); }
