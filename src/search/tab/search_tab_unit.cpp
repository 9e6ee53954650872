// The search unit's start and end: its debug-log lines, the view of a search
// tab and the application's way to a new search window.

#include "app/core/app_core.h"
#include "app/core/proto_prog.h"
#include "app/commands/recent_modules_command.h"
#include "app/core/registries.h"
#include "app/menus/document_menus.h"
#include "app/sessions/document_files.h"
#include "app/sessions/module_install.h"
#include "documents/entry/entry_doc.h"
#include "foundation/debug_log.h"
#include "framework/jobs/thread_jobs.h"
#include "modules/entry/module_entry.h"
#include "modules/text/text_records.h"
#include "modules/text/version.h"
#include "panes/menu/pane_context_menu.h"
#include "modules/utilities/module_codes.h"
#include "panes/document/pane_doc_view.h"
#include "panes/textwindow/pane_report_parts.h"
#include "platform/services/alert_utils.h"
#include "platform/text/text_services.h"
#include "search/subsearch/pericope_title_tool.h"
#include "search/analytics/parse_doc.h"
#include "search/analytics/difference_doc.h"
#include "search/analytics/stat_doc_wiring.h"
#include "search/tab/link_zone_records.h"
#include "search/tab/search_doc.h"
#include "windows/tools/helps_search_doc.h"
#include "search/tab/search_doc_activity.h"
#include "search/tab/search_doc_session.h"
#include "search/tab/search_print.h"
#include "documents/dialog_kinds/range_dialog.h"
#include "search/tab/pane_selection_search.h"
#include "search/tab/search_tab_items.h"
#include "search/tab/search_tab_ranges.h"
#include "search/tab/search_tab_windows.h"
#include "search/tab/verse_citation_copy.h"

namespace {

// Said when there is no text to open a search tab on, with the way to import one.
constexpr int16_t kNoTextList = 401;
constexpr int16_t kNoTextMessage = 17;
constexpr int16_t kNoTextImportHint = 18;

// A new search tab on the default text, brought to the front.
void OpenNewSearchWindow() {
  TVersion* text = GetDefaultTextModule();
  if (text == nullptr) {
    std::string name;
    GetDefaultTextName(name);
    WriteDebugLog("New search window: no text to search (default text \"" + name + "\")");
    // The start-up says so itself when it finds nothing to show.
    auto* app = dynamic_cast<TProtoProg*>(TheApplication());
    if (app == nullptr || !app->fInDefaultStartup) {
      ShowListAlertDetailMac(kNoTextList, kNoTextMessage, kNoTextImportHint, std::string());
    }
    return;
  }
  TSearchDoc* doc = TSearchDoc::Open(text, false);
  if (doc == nullptr) {
    WriteDebugLog("New search window: no window for " + text->GetModuleName());
    return;
  }
  doc->SelectInWindow();
  // The user types the entry at once.
  doc->FocusItem(kEntryFieldItem, 1);
  WriteDebugLog("Search tab opened on " + text->GetModuleName());
}

// Tools are looked up by name as their windows do.
constexpr int16_t kToolDocClass = 1;
constexpr int32_t kToolWindowOpenFlags = 3;

// A text the user opened from its file shows in a new search window; tools
// and parallels open in windows of their own.
void OpenOpenedModuleWindow(const TContentFileFacts& facts) {
  if (facts.fDocClass == kToolDocClass) {
    THelpsSearchDoc::Open(GetToolModule(facts.fName, kToolWindowOpenFlags), nullptr, kEntryTool, true);
    return;
  }
  if (facts.fDocClass != 0 && facts.fDocClass != 10) return;
  TVersion* text = GetTextModule(facts.fName, 0);
  TSearchDoc* doc = text != nullptr ? TSearchDoc::Open(text, false) : nullptr;
  if (doc == nullptr) {
    WriteDebugLog("Opened module: no window for " + facts.fName);
    return;
  }
  doc->SelectInWindow();
  doc->FocusItem(kEntryFieldItem, 1);
  WriteDebugLog("Search tab opened on " + text->GetModuleName());
}

// A recent text opens in a search window; tools, parallels, maps and notes
// open in their own windows.
void OpenRecentTextModule(int16_t kind, const std::string& macName) {
  TContentFileFacts facts;
  facts.fDocClass = 0;
  facts.fName = macName;
  if (kind == 2) facts.fDocClass = kToolDocClass;
  if (kind == 1 || kind == 2) OpenOpenedModuleWindow(facts);
}

// What the Search menu asks of a search tab: its main text's tags, flags,
// language and corpus, the tab's search type, the roots of its language and
// its pericopes.
void SearchTabMenuFacts(TDocument* document, TDocumentMenuFacts& facts) {
  auto* tab = dynamic_cast<TSearchDoc*>(document);
  TProtoVersion* text = tab != nullptr ? tab->MainText() : nullptr;
  if (text == nullptr) return;
  constexpr int32_t kFlag10 = 1 << 10;
  facts.tagged = text->fTagged;
  facts.flag10 = (text->GetFlags() & kFlag10) != 0;
  facts.language = text->fLang;
  facts.corpus = text->fCorpus;
  facts.searchType = static_cast<int16_t>(tab->fSearchType);
  facts.rootsLoaded = (text->fLang == 2 || text->fLang == 3) && gPaneMenuServices.rootsLoaded != nullptr &&
                      gPaneMenuServices.rootsLoaded(text->fLang);
  auto* bible = dynamic_cast<TVersion*>(text);
  facts.hasPericopes = bible != nullptr && bible->fPericopeList != nullptr && bible->fPericopeList->HasPericopes();
}

}  // namespace

void SearchTabUnitStartUp() {
  WriteTickDeltaLog("p440 INITIALIZATION");
  // A search tab shows its panes in the pane document's view.
  TQuorvaViewClass view;
  view.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TSearchDocView(parent, bounds, model);
  };
  RegisterViewClass(kSearchTabKind, view);
  gAppLayerHooks.newSearchWindow = &OpenNewSearchWindow;
  gDocumentFileHooks.openModuleWindow = &OpenOpenedModuleWindow;
  gOpenRecentModuleProc = &OpenRecentTextModule;
  gDocumentMenuFactsProc = &SearchTabMenuFacts;
  InstallSearchTabWindowHooks();
  InstallSavedRangeHooks();
  // Copies with citation come out styled, linked to their verses.
  InstallVerseCitationCopy();
  // A passage report names the current pane's module, verses and selection.
  InstallPaneReportParts();
  // A title search's worker opens the text and its titles tool into a
  // module list of its own, which the module entry finds through this list.
  CreateThreadManagerList();
  InstallPericopeTitleSearch();
  InstallSelectionSearchHook();
  // The range dialog is modeless: the tab that opened it takes the range when the list changes.
  gOpenRangeDialogHook = [](TSearchDoc* tab, int16_t range) { TRangeDialog::Open(tab->MainText(), range); };
  gRangesChangedHook = [](int32_t range) { SearchRangesChanged(range); };
  InstallLinkZoneRecords();
  // Statistics windows: made from a search's link zone, shown in their view,
  // saved and restored with the session.
  InstallStatDocWindows();
  // Parsing windows: opened by the analysis menu, kept in sessions.
  InstallParseDocWindows();
  // Text differences: from View > Text Differences of a search tab.
  InstallDifferenceDocWindows();
  // Search tabs are saved in sessions and workspaces and come back from them.
  InstallSearchTabSessionRecords();
  // The user-activity dictionary carries a link back to the tab's search.
  gSearchTabHooks.programLink = &SearchTabProgramLink;
  // A search that finds nothing without a report beeps.
  gSearchTabHooks.beep = &ErrorBeep;
}

void SearchTabUnitShutDown() {
  gAppLayerHooks.newSearchWindow = nullptr;
  if (gDocumentFileHooks.openModuleWindow == &OpenOpenedModuleWindow) gDocumentFileHooks.openModuleWindow = nullptr;
  if (gOpenRecentModuleProc == &OpenRecentTextModule) gOpenRecentModuleProc = nullptr;
  if (gDocumentMenuFactsProc == &SearchTabMenuFacts) gDocumentMenuFactsProc = nullptr;
  RemoveLinkZoneRecords();
  gSearchTabHooks.programLink = nullptr;
  if (gSearchTabHooks.beep == &ErrorBeep) gSearchTabHooks.beep = nullptr;
  RemoveSearchTabWindowHooks();
  RemoveVerseCitationCopy();
  RemovePaneReportParts();
  gSearchTabHooks.rangeDefinition = nullptr;
  gSearchTabHooks.rangeName = nullptr;
  RemovePericopeTitleSearch();
  RemoveSelectionSearchHook();
  gOpenRangeDialogHook = nullptr;
  gRangesChangedHook = nullptr;
  WriteTickDeltaLog("p440 FINALIZATION");
}
