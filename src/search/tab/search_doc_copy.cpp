// A copy of a search tab: File > Duplicate Window, Duplicate as Tab and a tab
// moved into a window of its own make one on the same text with the same
// search set up; the caller runs it.

#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "foundation/debug_log.h"
#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "modules/text/proto_version.h"
#include "panes/document/pane_doc_view.h"
#include "search/tab/condition_row_controls.h"
#include "search/tab/condition_row_services.h"
#include "search/tab/condition_rows.h"
#include "search/tab/search_doc.h"
#include "settings/records/pane_display_rec.h"

namespace {

// The window the copy goes to: the workspace of the zone it is meant for,
// a new window when asked for one, else the front workspace.
TWorkspace* CopyWorkspace(TApplication* app) {
  if (app != nullptr && app->fNextTargetZone != nullptr)
    if (TZone* zone = AsZone(app->fNextTargetZone); zone != nullptr && zone->GetWorkspace() != nullptr)
      return zone->GetWorkspace();
  if (app != nullptr && !app->fOpenInNewWindow)
    if (TWorkspace* front = AsWorkspace(app->fWindows.GetFrontWindow())) return front;
  return NewWorkspaceForDocument();
}

}  // namespace

void TSearchDoc::Duplicate() { CopyTab(); }

void TSearchDoc::ReadExtraState(TFile* file, bool concordance, bool& accepted, bool& error) {
  (void)file;
  (void)concordance;
  (void)accepted;
  (void)error;
}

TSearchDoc* NewSearchTab(TProtoVersion* module, bool startWithContext1, bool versesFlag, bool restoring,
                         TQuorvaModel* owner) {
  if (gSearchTabHooks.newTab != nullptr) return gSearchTabHooks.newTab(module, startWithContext1, versesFlag, restoring, owner);
  return new TSearchDoc(module, startWithContext1, versesFlag, restoring, owner);
}

bool TSearchDoc::CopyTakesAnalyses() {
  const TApplication* app = TheApplication();
  return app != nullptr && ((app->fNextTargetZone != nullptr && !app->fDuplicatingWindow) || app->fOpenInNewWindow);
}

TSearchDoc* TSearchDoc::CopyTab() {
  TProtoVersion* text = MainText();
  TApplication* app = TheApplication();
  if (text == nullptr || app == nullptr) return nullptr;
  TWorkspace* workspace = CopyWorkspace(app);
  if (workspace == nullptr) return nullptr;
  TSearchDoc* copy = NewSearchTab(text, false, fSearchType == kSearchVerses, false, workspace->GetRootModel());
  if (!workspace->AddDocument(copy)) {
    delete copy;
    return nullptr;
  }
  copy->SetEntryBytes(EntryBytes(), false);
  copy->SetConditionCount(fConditionCount, false, false);
  copy->ChangeSearchType(fSearchType, true);
  copy->TakeOptionModeFrom(this, true, fFieldType, true);
  copy->fThirdOption = fThirdOption;
  copy->TakeRangeFrom(this, true, fFieldType);
  copy->UpdateEntryLanguage(true);
  copy->CopyPanesFrom(this);
  if (copy->fWindowDisplay != nullptr && fWindowDisplay != nullptr) copy->fWindowDisplay->Assign(*fWindowDisplay);
  if (!fNamedAutomatically) {
    copy->fNamedAutomatically = false;
    copy->SetName(GetName());
  } else {
    copy->UpdateWindowTitle();
  }
  // The entry above the panes, the panes below it, as a new tab lays them out.
  copy->PlaceEntryField();
  copy->CalcContentRect();
  if (auto* view = dynamic_cast<TProtoPaneDocView*>(copy->GetView())) view->ArrangeItems();
  ShowConditionRows(copy, false);
  if (gConditionRowHooks.rowsChanged != nullptr) gConditionRowHooks.rowsChanged(copy);
  copy->ScrollToPosition(1, true, false, false, true);
  copy->ShowWindow();
  WriteDebugLog("Search tab copied");
  return copy;
}
