// The analysis windows of a search on screen: opened from the block a search
// window saved them in, moved to a copy of the search, and linked again to
// their search after a session is read back.

#include <memory>
#include <utility>

#include "app/core/document_links.h"
#include "app/core/link_zone.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "documents/zones/workspace_records.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/application/window_list.h"
#include "framework/documents/document.h"
#include "framework/target/target_window.h"
#include "platform/windows/window.h"
#include "platform/services/alert_utils.h"
#include "search/analytics/concord_doc.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_window_open.h"
#include "search/analytics/graph/graph_window_record.h"
#include "search/analytics/link_doc.h"
#include "search/analytics/linked_analyses.h"
#include "search/analytics/linked_search_windows.h"
#include "search/analytics/stat_doc.h"
#include "search/analytics/word_freq_doc.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"
#include "windows/tools/helps_search_doc.h"

namespace {

bool RectEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The document list of info that holds documents of the same list as kind.
void ListsOf(TStatInfo* info, TDocumentList* lists[4]) {
  lists[0] = info->fAnalysisWindows.get();
  lists[1] = info->fGraphWindows.get();
  lists[2] = info->fWordFreqWindows.get();
  lists[3] = info->fConcordWindows.get();
}

}  // namespace

TLinkedAnalysisWindows::TLinkedAnalysisWindows(TStatInfo* info) : fInfo(info) {}

TLinkedAnalysisWindows::~TLinkedAnalysisWindows() {
  // A block cut inside a workspace leaves what was opened there on screen.
  if (fWorkspace != nullptr) EndWorkspace(0);
}

void TLinkedAnalysisWindows::BeginWorkspace(const TWorkspaceSaveRec& window, const TWorkspaceExtraSaveRec* extra) {
  if (fWorkspace != nullptr) EndWorkspace(0);
  fWorkspace = NewWorkspaceForDocument();
  fZone = nullptr;
  if (fWorkspace == nullptr) return;
  std::u16string title = extra != nullptr ? extra->fName : std::u16string();
  if (title.empty()) title = MacRomanToUStr(window.theTitle);
  if (!title.empty()) fWorkspace->SetTitle(title, true);
  if (!RectEmpty(window.theSizeRect)) SetWindowNormalRect(fWorkspace, window.theSizeRect);
  ++fOpened;
  WriteDebugLog("Linked analyses: workspace window made");
}

void TLinkedAnalysisWindows::EndWorkspace(int32_t frontIndex) {
  TWorkspace* workspace = fWorkspace;
  TZone* zone = fZone;
  fWorkspace = nullptr;
  fZone = nullptr;
  if (workspace == nullptr) return;
  if (zone != nullptr) {
    TDocument* front = zone->GetDocument(frontIndex);
    if (front == nullptr) front = zone->GetDocument(1);
    if (front != nullptr) SelectZoneTab(zone, front, true, true);
  }
  workspace->ResizeContent(false);
  workspace->ArrangeControls();
  workspace->Show();
}

void TLinkedAnalysisWindows::DropWorkspace() {
  TWorkspace* workspace = fWorkspace;
  fWorkspace = nullptr;
  fZone = nullptr;
  if (workspace != nullptr) workspace->CloseDocument(nullptr, false, false);
}

void TLinkedAnalysisWindows::NewerWorkspace() {
  ShowListCautionAlertDetailMac(7500, 117, 118, AnsiToMacRoman(fFileName));
}

TWorkspace* TLinkedAnalysisWindows::Target(const Rect& rect) {
  if (fWorkspace != nullptr) return fWorkspace;
  TWorkspace* workspace = NewWorkspaceForDocument();
  if (workspace != nullptr && !RectEmpty(rect)) SetWindowNormalRect(workspace, rect);
  return workspace;
}

void TLinkedAnalysisWindows::Show(TDocument* doc) {
  if (doc == nullptr) return;
  ++fOpened;
  // Inside a workspace the window shows once the workspace is complete.
  if (fWorkspace != nullptr) {
    if (fZone == nullptr) {
      fZone = GetDocumentZone(doc);
      if (auto* link = dynamic_cast<TLinkZone*>(fZone); link != nullptr && gLinkAnalysisHooks.attachLinkZone != nullptr)
        gLinkAnalysisHooks.attachLinkZone(fInfo->fOwner, link);
    }
    return;
  }
  doc->ShowWindow();
}

void TLinkedAnalysisWindows::OpenAnalysis(int32_t code, const TRecord& settings, std::unique_ptr<TGraphPoints> kept,
                                          const Rect& rect) {
  if (fInfo == nullptr) return;
  TWorkspace* workspace = Target(rect);
  if (workspace == nullptr) return;
  TApplication* app = TheApplication();
  // The first analysis of a workspace makes its link zone; the others join it.
  if (app != nullptr && fWorkspace != nullptr) {
    app->fNextTargetZone = fZone;
    app->fNextTabIndex = fZone != nullptr ? fZone->CountDocuments() + 1 : 0;
    app->fNextZoneKind = LinkZoneKind(fInfo->fOwner != nullptr ? fInfo->fOwner->GetDocKind() : 0);
  }
  TDocument* made = nullptr;
  switch (code) {
    case kLinkedStatCode:
      made = TStatDoc::Open(fInfo, dynamic_cast<const TStatisticsDisplayRec*>(&settings), false, workspace);
      break;
    case kLinkedConcordCode:
      made = TConcordDoc::Open(fInfo, dynamic_cast<const TConcordDisplayRec*>(&settings), false, workspace);
      break;
    case kLinkedWordFreqCode:
      made = TWdFreqDoc::Open(fInfo, dynamic_cast<const TWdFreqDisplayRec*>(&settings), false, workspace);
      break;
    case kLinkedGraphCode: {
      TGraphWindowRecord record;
      std::unique_ptr<TRecord> clone(settings.Clone());
      record.display.reset(dynamic_cast<TGraphicsDisplayRec*>(clone.release()));
      if (record.display == nullptr) break;
      record.kept = std::move(kept);
      auto* doc = new TNewGraphDoc(workspace->GetRootModel(), record.display->thetype, fInfo, &record);
      if (PlaceGraphWindow(doc, workspace)) {
        ShowGraphView(doc);
        made = doc;
      }
      break;
    }
    default: break;
  }
  if (app != nullptr && fWorkspace != nullptr) {
    app->fNextTargetZone = nullptr;
    app->fNextTabIndex = 0;
    app->fNextZoneKind = kOrdinaryZoneKind;
  }
  if (made == nullptr) {
    // The new window of a window that failed to open would stand empty.
    if (fWorkspace == nullptr && GetSubModelCount(workspace->GetRootModel()) == 0)
      workspace->CloseDocument(nullptr, false, false);
    return;
  }
  WriteDebugLog("Linked analysis window opened: " + std::to_string(code));
  Show(made);
}

void RelinkAnalysis(TDocument* analysis, TStatInfo* info) {
  if (info == nullptr) return;
  if (auto* doc = dynamic_cast<TLinkDoc*>(analysis)) {
    if (doc->fStatInfo == info) return;
    doc->UnlinkFromSearch();
    doc->LinkToSearch(info);
    return;
  }
  if (auto* graph = dynamic_cast<TNewGraphDoc*>(analysis)) {
    graph->LinkToSearch(info);
    WriteDebugLog("Graph window follows its search again");
  }
}

void MoveLinkedAnalyses(TStatInfo* from, TStatInfo* to) {
  if (from == nullptr || to == nullptr || from == to) return;
  TDocumentList* source[4];
  TDocumentList* target[4];
  ListsOf(from, source);
  ListsOf(to, target);
  for (int n = 0; n < 4; ++n) {
    if (source[n] == nullptr || target[n] == nullptr || source[n]->Count() == 0) continue;
    target[n]->Clear();
    // Each window leaves the old list as it joins the new one.
    std::vector<TDocument*> moving;
    for (int32_t i = 1; i <= source[n]->Count(); ++i) moving.push_back(source[n]->Get(i));
    for (TDocument* doc : moving) RelinkAnalysis(doc, to);
    source[n]->Clear();
  }
  // The zones that held the old search's analyses hold the new one's.
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  for (int32_t i = 1; i <= app->fWindows.GetCount(); ++i) {
    TWindow* window = app->fWindows.GetWindow(i);
    if (window == nullptr || !window->IsWorkspace()) continue;
    for (int32_t n = 1; TZone* zone = GetWorkspaceZone(window, n); ++n) {
      auto* link = dynamic_cast<TLinkZone*>(zone);
      if (link != nullptr && link->GetZoneKind() > kOrdinaryZoneKind && link->fLinkRecord == from)
        link->SetLinkRecord(to, to->fOwner, to->fLinkId);
    }
  }
  WriteDebugLog("Linked analyses moved to the copied search");
}

namespace {

// A tab read only to be stepped over has no window: its block is read
// through and opens nothing.
class TSkippedLinkedAnalyses : public TLinkedAnalysisOpener {
 public:
  void BeginWorkspace(const TWorkspaceSaveRec&, const TWorkspaceExtraSaveRec*) override {}
  void EndWorkspace(int32_t) override {}
  void DropWorkspace() override {}
  void NewerWorkspace() override {}
  void OpenAnalysis(int32_t, const TRecord&, std::unique_ptr<TGraphPoints>, const Rect&) override {}
};

}  // namespace

void ReadSearchLinkedAnalyses(TDocument* search, TStatInfo* info, TFile* file, bool concordance, bool& accepted,
                              bool& error) {
  if (search == nullptr || search->GetWindow() == nullptr || info == nullptr) {
    TSkippedLinkedAnalyses skipped;
    ReadLinkedAnalyses(file, concordance, accepted, error, skipped);
    return;
  }
  TApplication* app = TheApplication();
  TWindow* front = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
  {
    TLinkedAnalysisWindows windows(info);
    windows.fFileName = UStrToAnsi(search->GetName());
    ReadLinkedAnalyses(file, concordance, accepted, error, windows);
    if (windows.fOpened > 0) WriteDebugLog("Linked analyses read: " + std::to_string(windows.fOpened) + " windows");
  }
  // The session goes on reading into the window it was reading into.
  if (front != nullptr && IsLiveWindowObject(front)) front->Select();
}


