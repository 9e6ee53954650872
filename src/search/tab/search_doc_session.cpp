#include "search/tab/search_doc_session.h"

#include <cstdint>
#include <memory>
#include <string>

#include "app/sessions/session_records.h"
#include "documents/workspace/workspace.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "panes/document/pane_doc_view.h"
#include "panes/navigation/goto_steps.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/scratch_file.h"
#include "search/search_context.h"
#include "search/tab/condition_row_controls.h"
#include "search/tab/search_doc.h"

namespace {

constexpr int32_t kSearchTabSessionCode = 1;
constexpr int32_t kVersionModuleKind = 1;

// The stored text, or its successor when it was renamed; when neither is
// installed, the stand-in of the stored name, so the tab and its search are
// kept. Only a tab that is made is logged.
TVersion* RecordText(const std::string& name, bool logged) {
  auto* text =
      dynamic_cast<TVersion*>(GetModuleType(kVersionModuleKind, name, kOpenMayLocate | kOpenErrorModule, true));
  if (text == nullptr || !logged) return text;
  if (text->GetModuleName() != name)
    WriteDebugLog("OpenSearchDocument substitute:" + name + " --> " + text->GetModuleName());
  else
    WriteDebugLog("OpenSearchDocument:" + name);
  return text;
}

TWorkspace* TargetWorkspace(TWorkspace* into) {
  if (into != nullptr) return into;
  TApplication* app = TheApplication();
  TWorkspace* front = app != nullptr ? AsWorkspace(app->fWindows.GetFrontWindow()) : nullptr;
  return front != nullptr ? front : NewWorkspaceForDocument();
}

// The entry above the panes, the panes below it, as a new tab lays them out.
void LayOut(TSearchDoc* tab) {
  tab->PlaceEntryField();
  tab->CalcContentRect();
  if (auto* view = dynamic_cast<TProtoPaneDocView*>(tab->GetView())) view->ArrangeItems();
  if (gConditionRowHooks.rowsChanged != nullptr) gConditionRowHooks.rowsChanged(tab);
  tab->ScrollToPosition(1, true, false, false, true);
}

bool OpenSearchTabRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap,
                         const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
  made = nullptr;
  ok = true;
  TScratchFile scratch("quorvandel-search-tab", swap);
  std::string name;
  if (!OpenScratchRecord(scratch, buffer, pos, code, &ReadNavigationRecordHead, name)) return false;
  TFile* file = scratch.fFile;
  bool error = false;
  TVersion* text = RecordText(name, request.fMode != ESessionOpenMode::kSkip);
  if (text == nullptr) return false;
  std::unique_ptr<TSearchDoc> skipped;
  TSearchDoc* tab = nullptr;
  if (request.fMode == ESessionOpenMode::kSkip) {
    // Read by the class that wrote it, so the record is stepped over whole.
    skipped = std::make_unique<TSearchDoc>(text, false, false, true);
    tab = skipped.get();
  } else {
    TWorkspace* into = TargetWorkspace(request.fInto);
    if (into == nullptr) return false;
    tab = NewSearchTab(text, false, false, true, into->GetRootModel());
    if (!into->AddDocument(tab)) {
      delete tab;
      return false;
    }
    made = tab;
  }
  ok = tab->ReadDocState(file, SessionFileTitle(request), error);
  if (error) return false;
  if (made != nullptr && ok) LayOut(tab);
  scratch.StepOver(pos);
  return true;
}

void WriteSearchTabRecord(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) {
  auto* tab = dynamic_cast<TSearchDoc*>(document);
  if (tab == nullptr) {
    error = true;
    return;
  }
  // The record begins with its code and the name of the tab's text.
  WriteScratchRecord("quorvandel-search-tab", swap, buffer, pos, error,
                     [tab](TFile* file, bool& failed) { tab->SaveToWorkspace(file, failed); });
}

}  // namespace

void InstallSearchTabSessionRecords() {
  SetSessionDocumentOpener(kSearchTabSessionCode, &OpenSearchTabRecord);
  SetSessionDocumentWriter(kSearchTabKind, &WriteSearchTabRecord);
}
