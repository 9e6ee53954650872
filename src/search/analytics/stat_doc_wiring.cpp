#include "search/analytics/stat_doc_wiring.h"

#include "app/commands/link_zones.h"
#include "app/commands/menu_command.h"
#include "app/core/document_links.h"
#include "app/core/link_zone.h"
#include "app/core/proto_prog.h"
#include "app/messages/popup_menus.h"
#include "documents/workspace/workspace.h"
#include "documents/workspace/zone.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "modules/text/proto_version.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "app/core/registries.h"
#include "app/sessions/session_records.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/scratch_file.h"
#include "search/analytics/parse_doc.h"
#include "search/analytics/concord_doc.h"
#include "search/analytics/concord_doc_view.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_window_open.h"
#include "search/analytics/graph/graph_window_record.h"
#include "search/analytics/linked_analyses.h"
#include "search/analytics/linked_search_windows.h"
#include "search/analytics/stat_doc.h"
#include "search/analytics/stat_doc_view.h"
#include "search/analytics/word_freq_doc.h"
#include "search/tab/search_doc.h"
#include "search/tab/stat_info.h"
#include "settings/records/analysis_display_rec.h"
#include "windows/tools/helps_search_doc.h"

namespace {

constexpr int16_t kSearchTabKind = 1;
// The add-link menu's entry of the word statistics.
constexpr int32_t kStatisticsEntry = 6;
// What a search asks its link zone for: 2 is the statistics, 3 the concordance.
constexpr int16_t kStatisticsAnalysis = 2;
constexpr int16_t kConcordAnalysis = 3;
constexpr int16_t kWordFreqAnalysis = 4;
constexpr int16_t kGraphAnalysis = 1;
// A tool search's analytics button names the table by its menu entry.
constexpr int16_t kWordFreqEntry = 12;

TStatInfo* StatInfoOf(TDocument* search) {
  if (auto* tab = dynamic_cast<TSearchDoc*>(search)) return tab->fStatInfo.get();
  if (auto* tool = dynamic_cast<THelpsSearchDoc*>(search)) return tool->fStatInfo.get();
  return nullptr;
}

TDocument* MakeAnalysisWindow(TDocument* search, int16_t kind, int16_t graphKind, int32_t linkNumber) {
  (void)linkNumber;
  TStatInfo* info = StatInfoOf(search);
  if (info == nullptr) return nullptr;
  // A tool search's hits are only ever drawn along its articles.
  if (kind == kGraphAnalysis)
    return OpenGraphWindow(info, dynamic_cast<THelpsSearchDoc*>(search) != nullptr ? kGraphAlongText : graphKind);
  if (kind == kWordFreqAnalysis || kind == kWordFreqEntry) {
    // The table counts by book: a tool search has books only when its
    // articles are keyed to Bible verses.
    auto* tool = dynamic_cast<THelpsSearchDoc*>(search);
    if (dynamic_cast<TSearchDoc*>(search) == nullptr && (tool == nullptr || !tool->IsScriptureKeyed())) return nullptr;
    TWdFreqDoc* doc = TWdFreqDoc::Open(info, nullptr, false);
    if (doc != nullptr) WriteDebugLog("Word frequency window opened");
    return doc;
  }
  if (kind == kConcordAnalysis) {
    TConcordDoc* concord = TConcordDoc::Open(info, nullptr, false);
    if (concord != nullptr) WriteDebugLog("Concordance window opened");
    return concord;
  }
  if (kind != kStatisticsAnalysis) return nullptr;
  TStatDoc* doc = TStatDoc::Open(info, nullptr, false);
  if (doc != nullptr) WriteDebugLog("Statistics window opened");
  return doc;
}

// The tab's last word search ran on the text it shows now; a tool search
// window's results are always its tool's.
bool SearchedModuleCurrent(TDocument* search) {
  auto* tab = dynamic_cast<TSearchDoc*>(search);
  if (tab == nullptr) return search != nullptr && search->GetDocKind() == kToolSearchDocKind;
  TProtoVersion* text = tab->MainText();
  return text != nullptr && !tab->fSearchedModuleName.empty() && tab->fSearchedModuleName == text->GetModuleName();
}

// A restored analysis window of a re-attached zone follows its search again.
void RegisterRestoredAnalysis(TObj* linkSet, TDocument* analysis, TDocument* search) {
  (void)search;
  RelinkAnalysis(analysis, dynamic_cast<TStatInfo*>(linkSet));
}

// The record of an analysis window: its kind, then its settings.
void ReadAnalysisRecordHead(TFile* file, int32_t& kind, std::string& name, bool& error) {
  name.clear();
  kind = 0;
  if (error) return;
  if (file == nullptr || !TFileHoldsBytes(file, -1, 4)) {
    error = true;
    return;
  }
  ReadTFileInt32(file, kind, -1, false, GetTFileSwap(file), error);
}

// Reads an analysis record through into settings and moves pos past it;
// false when it is damaged or cut short (the session reports its file).
bool ReadAnalysisRecord(int32_t code, TRecord& settings, const TByteBuffer& buffer, int32_t& pos, bool swap) {
  TScratchFile scratch("quorvandel-analysis", swap);
  std::string name;
  if (!OpenScratchRecord(scratch, buffer, pos, code, &ReadAnalysisRecordHead, name)) return false;
  bool error = false;
  ReadTFileObject(scratch.fFile, &settings, -1, false, error);
  if (error) {
    WriteDebugLog("Analysis window record " + std::to_string(code) + " damaged");
    return false;
  }
  scratch.StepOver(pos);
  return true;
}

bool OpenStatRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap, const TSessionOpenRequest& request,
                    bool& ok, TDocument*& made) {
  made = nullptr;
  ok = true;
  TStatisticsDisplayRec settings(0);
  // A record cut short leaves the window closed.
  if (!ReadAnalysisRecord(code, settings, buffer, pos, swap)) return false;
  if (request.fMode == ESessionOpenMode::kSkip) return true;
  // Into the workspace being read, where its link zone waits for it; the
  // front window is some other one while a session opens.
  TStatDoc* doc = TStatDoc::Open(nullptr, &settings, true, request.fInto);
  if (doc == nullptr) return false;
  made = doc;
  WriteDebugLog("Statistics window restored");
  return true;
}

bool OpenWdFreqRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap, const TSessionOpenRequest& request,
                      bool& ok, TDocument*& made) {
  made = nullptr;
  ok = true;
  TWdFreqDisplayRec settings;
  if (!ReadAnalysisRecord(code, settings, buffer, pos, swap)) return false;
  if (request.fMode == ESessionOpenMode::kSkip) return true;
  TWdFreqDoc* doc = TWdFreqDoc::Open(nullptr, &settings, true, request.fInto);
  if (doc == nullptr) return false;
  made = doc;
  WriteDebugLog("Word frequency window restored");
  return true;
}

bool OpenConcordRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap, const TSessionOpenRequest& request,
                       bool& ok, TDocument*& made) {
  made = nullptr;
  ok = true;
  TConcordDisplayRec settings;
  if (!ReadAnalysisRecord(code, settings, buffer, pos, swap)) return false;
  if (request.fMode == ESessionOpenMode::kSkip) return true;
  TConcordDoc* doc = TConcordDoc::Open(nullptr, &settings, true, request.fInto);
  if (doc == nullptr) return false;
  made = doc;
  WriteDebugLog("Concordance window restored");
  return true;
}

void WriteAnalysisRecord(TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap, bool& error) {
  auto* doc = dynamic_cast<TLinkDoc*>(document);
  if (doc == nullptr) {
    error = true;
    return;
  }
  // The statistics, word-frequency and concordance windows keep their
  // settings; parsing windows keep their whole report. Text-difference
  // windows are left out.
  const bool parsing = dynamic_cast<TParseLinkDoc*>(doc) != nullptr;
  if (doc->GetSubKind() != kStatSubKind && doc->GetSubKind() != kWordFreqSubKind &&
      doc->GetSubKind() != kConcordSubKind && !parsing)
    return;
  WriteScratchRecord("quorvandel-analysis", swap, buffer, pos, error,
                     [doc](TFile* file, bool& failed) { doc->SaveToWorkspace(file, failed); });
}

TLinkZone* ZoneOfSearch(TDocument* search) {
  auto* prog = dynamic_cast<TProtoProg*>(TheApplication());
  if (prog == nullptr || search == nullptr) return nullptr;
  TWindow* window = nullptr;
  TQuorvaHybrid* zone = nullptr;
  prog->FindLinkZone(search, window, zone);
  return dynamic_cast<TLinkZone*>(zone);
}

// Searches whose analyses live in link zones; a tab listing verses has no
// words to analyse.
bool SearchHasLinkZones(TDocument* document) {
  if (document == nullptr || LinkZoneKind(document->GetDocKind()) == 0) return false;
  return document->GetDocKind() != kSearchTabKind || document->UsesModuleLanguage();
}

}  // namespace

TDocument* AnalysisSearchOf(TDocument* document) {
  auto* doc = dynamic_cast<TLinkDoc*>(document);
  return doc != nullptr ? doc->fSearchDoc : nullptr;
}

void RegisterStatDocView() {
  TQuorvaViewClass view;
  view.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TStatDocView(parent, model, bounds);
  };
  RegisterViewClass(kStatViewKind, view);
  TQuorvaViewClass concordance;
  concordance.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TConcordDocView(parent, model, bounds);
  };
  RegisterViewClass(kConcordViewKind, concordance);
  // An analysis window takes its view class from its document kind when it
  // is made; the view is made once the window holds it, when the analysis
  // it is can be told apart.
  TQuorvaViewClass analyses;
  analyses.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    if (dynamic_cast<TStatDoc*>(model) != nullptr) return new TStatDocView(parent, model, bounds);
    if (dynamic_cast<TConcordDoc*>(model) != nullptr) return new TConcordDocView(parent, model, bounds);
    return new TLinkDocView(parent, model, bounds);
  };
  RegisterViewClass(kLinkDocKind, analyses);
  RegisterGraphDocView();
}

void InstallAnalysisSessionRecords() {
  SetSessionDocumentOpener(kStatRecordKind, &OpenStatRecord);
  SetSessionDocumentOpener(kConcordRecordKind, &OpenConcordRecord);
  SetSessionDocumentOpener(kWordFreqRecordKind, &OpenWdFreqRecord);
  SetSessionDocumentWriter(kLinkDocKind, &WriteAnalysisRecord);
  SetSessionDocumentOpener(kGraphRecordKind, &OpenGraphSessionRecord);
  SetSessionDocumentWriter(kGraphDocKind, &WriteGraphWindowSessionRecord);
}

void InstallStatDocWindows() {
  RegisterStatDocView();
  gLinkAnalysisHooks.makeAnalysis = &MakeAnalysisWindow;
  gLinkAnalysisHooks.searchedModuleCurrent = &SearchedModuleCurrent;
  gLinkZoneHooks.registerAnalysis = &RegisterRestoredAnalysis;
  InstallLinkedSearchWindows();
  InstallAnalysisSessionRecords();
  InstallLinkZoneCommands();
}

// The analysis of entry `value` of the add-link menu, in the search's zone
// (made when it has none); value 0 opens the statistics.
void OpenLinkZoneOfKind(TDocument* search, int32_t value) {
  if (!SearchHasLinkZones(search)) return;
  if (value <= 0) value = kStatisticsEntry;
  if (TLinkZone* zone = ZoneOfSearch(search)) {
    zone->OpenAnalysis(value);
    return;
  }
  auto* prog = dynamic_cast<TProtoProg*>(TheApplication());
  int16_t openKind = 0;
  int16_t subkind = 0;
  if (prog == nullptr || !AddLinkOpenKind(search->GetDocKind(), value, openKind, subkind)) return;
  TQuorvaHybrid* zone = nullptr;
  if (!prog->OpenLinkZone(search, openKind, zone, subkind)) return;
  auto* made = dynamic_cast<TZone*>(zone);
  TDocument* front = made != nullptr ? made->GetDocument(made->CountDocuments()) : nullptr;
  if (front == nullptr) return;
  if (front->GetWindow() != nullptr) front->GetWindow()->SelectDocument(front, true, true);
  // The new zone has its place now: the window's items follow its bounds.
  if (TQuorvaView* view = front->GetView()) view->ArrangeControls();
  front->ScrollToPosition(1, true, false, false, true);
}

namespace {

void SelectLinked(TDocument* document) {
  if (document == nullptr || document->GetWindow() == nullptr) return;
  document->GetWindow()->SelectDocument(document, true, true);
  WriteDebugLog("Linked zone shown: " + UStrToAnsi(document->GetName()));
}

}  // namespace

void ShowLinkSourceOrZone(TDocument* document) {
  if (document == nullptr) return;
  if (TDocument* source = AnalysisSearchOf(document)) {
    SelectLinked(source);
    return;
  }
  if (!SearchHasLinkZones(document)) return;
  if (TLinkZone* zone = ZoneOfSearch(document)) {
    TDocument* front = zone->GetDocument(zone->GetFrontTab());
    if (front == nullptr) front = zone->GetDocument(1);
    if (front != nullptr && front->GetWindow() != nullptr) {
      SelectLinked(front);
      return;
    }
  }
  OpenLinkZoneOfKind(document, kStatisticsEntry);
}

void InstallLinkZoneCommands() {
  gMenuCommandHooks.openLinkZoneOfKind = &OpenLinkZoneOfKind;
  gMenuCommandHooks.hasLinkZones = &SearchHasLinkZones;
  gMenuCommandHooks.showLinkSourceOrZone = [](TWindow*, TDocument* document) { ShowLinkSourceOrZone(document); };
  gPopupMenuHooks.hasLinkZones = &SearchHasLinkZones;
}
