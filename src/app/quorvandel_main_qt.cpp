#include "app/core/app_core.h"
#include "app/core/instant_details.h"
#include "app/my_prog.h"
#include "app/startup/program_services_qt.h"
#include "app/startup/startup_steps.h"
#include "app/wiring/tool_hits_highlight_services.h"
#include "app/wiring/library_window_wiring.h"
#include "app/wiring/library_removal_wiring.h"
#include "app/wiring/tool_window_hooks.h"
#include "controls/control_windows_qt.h"
#include "controls/web/web_view_control_qt.h"
#include "foundation/program_entry_qt.h"
#include "framework/application/application.h"
#include "framework/application/application_qt.h"
#include "highlights/highlight_app_hooks.h"
#include "highlights/hilite_files.h"
#include "highlights/hilite_services.h"
#include "panes/core/pane_menu_facts.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/bookmarks/bookmarks.h"
#include "panes/browse/browsing_doc.h"
#include "panes/core/pane_application_hooks.h"
#include "panes/document/pane_drag_qt.h"
#include "panes/document/pane_header_menu_hooks.h"
#include "panes/graphic/graphic_document_services.h"
#include "panes/graphic/info_row_services.h"
#include "panes/graphic/info_worker_qt.h"
#include "panes/graphic/pane_view_classes.h"
#include "panes/textwindow/text_window_view.h"
#include "panes/document/pane_layout.h"
#include "panes/core/pane_screen_qt.h"
#include "panes/core/verse_notes.h"
#include "panes/notes/notes_pane_links.h"
#include "panes/document/horiz_pane_views.h"
#include "panes/document/horiz_panes.h"
#include "panes/lookup/lookup_app_hooks.h"
#include "panes/margin/pane_margin.h"
#include "library/library_cache.h"
#include "library/library_window_view_qt.h"
#include "panes/panetext/pane_highlights.h"
#include "panes/navigation/goto_blanks.h"
#include "panes/text/pane_text_hooks.h"
#include "panes/text/script_fonts_pass.h"
#include "panes/text/search_tab_menu.h"
#include "panes/tools/article_text.h"
#include "panes/tools/user_tool_archive.h"
#include "panes/menu/pane_context_menu.h"
#include "panes/navigation/tool_links.h"
#include "panes/navigation/tool_pane.h"
#include "panes/swatch/hilite_swatch_qt.h"
#include "search/analytics/graph/graph_doc_view_qt.h"
#include "search/analytics/link_band_qt.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "panes/menu/look_up_services.h"
#include "panes/menu/lookup_menu_services.h"
#include "panes/swatch/hilite_menu_services.h"
#include "panes/swatch/pane_hilite_buttons.h"
#include "panes/tagparse/cross_highlight.h"
#include "panes/tagparse/expanded_details.h"
#include "panes/tagparse/lexicon_tool.h"
#include "panes/tagparse/program_links_dispatch.h"
#include "panes/tagparse/program_link_services.h"
#include "panes/tagparse/syntax_labels.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "panes/tagparse/tool_details.h"
#include "panes/tagparse/word_details.h"
#include "panes/textwindow/pane_doc.h"
#include "panes/web/note_details_at_point.h"
#include "panes/web/outside_browser_qt.h"
#include "panes/web/web_views.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "search/analytics/analysis_dialogs.h"
#include "search/analytics/selection_search.h"
#include "search/construct_search/parse_gram_doc.h"
#include "search/construct/gram_app_hooks.h"
#include "search/construct/gram_object.h"
#include "search/construct/gram_view_qt.h"
#include "search/tab/command_search_tab.h"
#include "search/subsearch/hidden_text_search.h"
#include "search/subsearch/sub_search_wait_qt.h"
#include "search/tab/condition_row_controls_qt.h"
#include "search/tab/hidden_search_tab.h"
#include "search/tab/search_tab_menu_services.h"
#include "search/search_roots.h"
#include "search/tab/search_doc.h"
#include "search/tab/toc_popover_qt.h"
#include "study/study_app_hooks.h"
#include "windows/browser/text_browser_host_qt.h"
#include "windows/browser/text_browser_opening.h"
#include "windows/lists/verses_doc_session.h"
#include "windows/tools/bibliography.h"
#include "windows/tools/tool_citation_copy.h"
#include "windows/tools/tool_window_session.h"
#include "windows/tools/contents_browser_view_qt.h"
#include "windows/tools/helps_search_doc.h"
#include "windows/tools/helps_main_doc_view_qt.h"
#include "windows/text/module_editor_view_qt.h"
#include "windows/lists/list_windows.h"
#include "windows/picture/picture_doc.h"
#include "windows/picture/picture_menu.h"
#include "windows/picture/picture_window_qt.h"
#include "windows/search/main_doc.h"
#include "windows/text/edit_text_hooks.h"
#include "windows/picture/tool_picture_links.h"
#include "windows/text/note_editor_opening.h"
#include "windows/text/text_windows.h"

namespace {

TApplicationToolkit gFrameworkToolkit;

// The framework's toolkit start-up, then what sits above it: the desktop
// layer's window procedures and timers, the toolbar, the document layer's
// hooks, the native controls.
void ProgramToolkitStartUp() {
  if (gFrameworkToolkit.startUp != nullptr) gFrameworkToolkit.startUp();
  InstallProgramToolkitHooks();
  InstallControlWindows();
  InstallHiliteSwatchWidgets();
  InstallLinkBandWidgets();
  InstallGraphViewWidgets();
  InstallLibraryViewWidgets();
  InstallWebControls();
}

void ProgramToolkitShutDown() {
  RemoveControlWindows();
  RemoveProgramToolkitHooks();
  if (gFrameworkToolkit.shutDown != nullptr) gFrameworkToolkit.shutDown();
}

// The layers above the application core hook in, and the highlight file
// opens, with the main start-up step's lists; both go with them.
void LoadHigherLayerLists() {
  InstallHighlightServices();
  InstallHighlightAppHooks();
  InstallStudyAppHooks();
  InstallLookupAppHooks();
  InstallPaneApplicationHooks();
  InstallPaneScreenResolution();
  InstallPaneBookmarkHooks();
  InstallPaneLayoutHooks();
  InstallPaneHeaderMenuHooks();
  InstallPaneDragQt();
  InstallPaneMenuHooks();
  InstallLookupMenuServices();
  // The amplify menu's web sites and the look-ups read the selection.
  InstallLookUpServices();
  InstallPaneViewClasses();
  // Text and verse-list windows lay out their panes and go-to bar in their own view.
  InstallTextWindowViews();
  InstallHorizPaneViewClasses();
  InstallHorizPaneHooks();
  InstallGraphicPaneHooks();
  InstallSyntaxTreePaneHooks();
  InstallAlignmentPaneHooks();
  InstallGraphicDocumentServices();
  InstallInfoRowServices();
  InstallInfoPollTimerQt();
  InstallPaneVerseNotesHooks();
  InstallNotesPaneHooks();
  InstallPaneMarginHooks();
  InstallPaneHiliteButtons();
  InstallHiliteMenuServices();
  // Highlight commands in a tool search window without a selection ask about all its hits.
  InstallToolHitsHighlightServices();
  InstallPaneTextHooks();
  InstallToolLinkHooks();
  InstallToolPaneDetails();
  InstallPaneHighlightHooks();
  InstallFontShowsCharQt();
  InstallSearchTabHeaderMenu();
  InstallSearchTabMenuServices();
  InstallParseGramDocMaker();
  InstallDesktopOutsideBrowser();
  InstallWebWindows();
  InstallTextWindows();
  InstallNoteEditorOpening();
  InstallMainDocHooks();
  InstallEditTextHooks();
  InstallBrowsingViews();
  InstallTextWindowClasses();
  InstallListWindows();
  InstallPictureWindows();
  InstallPictureScreens();
  InstallTextBrowsers();
  // A browser's rows are drawn by a widget over its view's list area.
  InstallTextBrowserViewQt();
  // Verse lists and text browsers save into sessions and come back from them.
  InstallVerseListSessionRecords();
  // Tool windows save into sessions and come back from them.
  InstallToolWindowSessionRecords();
  // Tool windows show their entry area and panes in the go-to view.
  InstallToolWindowViews();
  // Their popup adds tool and notes panes.
  InstallToolWindowPanes();
  // Their range links drag as pictures.
  InstallHelpsMainDocViewsQt();
  InstallModuleEditorViewsQt();
  // Tool windows show their table of contents in a strip beside the panes.
  InstallContentsBrowser();
  InstallPictureLinkSources();
  gInstantDetailsAtHook = [](TDocument* document, Point p) {
    return UpdateInstantDetailsFor(document, nullptr, QuorvaEvent{}, p);
  };
  InstallGoToBlankHooks();
  InstallArticleTextLevels();
  InstallNoteDetailsAtPoint();
  // The item makers bring the construct's undo, file and view with them.
  InstallConstructItemMakers();
  InstallConstructViewQt();
  InstallConstructAppHooks();
  // A construct whose run came back empty opens a command search on a text that suits it.
  InstallCommandSearchTab();
  // The search tab's table-of-contents button opens its popover.
  InstallTocPopover();
  // The selection and display menus read the current pane of a pane document.
  InstallPaneMenuFacts();
  // An inter-text search runs the other text's search in a headless document on a worker.
  InstallHiddenTextSearchDocs();
  // "+" words of a search read the shared Greek and Hebrew roots modules.
  InstallSearchRootsProvider();
  // The insert menu's field command and the annotation menu's notes command
  // open their choices.
  InstallAnalysisDialogs();
  // The amplify menu's search for the selection searches the window's own
  // text, a statistics line as the entry that finds its words.
  InstallSelectionSearch();
  gUserToolArchiveRequestHook = [](TDocument* window) {
    if (auto* prog = dynamic_cast<TMyProg*>(gApplication)) prog->fRequestArchiveWindow = window;
  };
  gAppLayerHooks.archiveUserTool = [](TDocument* window) { RunUserToolArchiveRequest(window); };
  LoadBookmarkLists();
  OpenHighlightFile(true);
}

void ReleaseHigherLayerLists() {
  RemoveTextBrowserViewQt();
  CloseHighlightFile();
  FreeBookmarkLists();
  RemoveToolHitsHighlightServices();
  RemoveHiliteMenuServices();
  RemoveLookupMenuServices();
  RemoveLookUpServices();
  RemoveSearchTabMenuServices();
  RemoveHighlightAppHooks();
  RemoveStudyAppHooks();
  RemoveLookupAppHooks();
  RemoveMainDocHooks();
  FreeBibliography();
  // Stops a running fill and saves what it found.
  FreeLibraryCache();
}

// The search unit starts after the application's units and ends before them.
void ProgramUnitsStartUpAll() {
  AppUnitsStartUp();
  BibliographyUnitStartUp();
  SearchTabUnitStartUp();
  // Look-ups open tool windows; the Search menu asks them of their field.
  InstallToolWindowHooks();
  // A search tab waits for searches of other modules (pericope titles) in the event loop, with progress.
  gSearchTabHooks.newSubSearchWait = []() -> std::unique_ptr<TSubSearchWaitUI> { return NewGuiSubSearchWait(); };
  // Workers running a sub-search of another text get hidden search tabs;
  // tabs in windows get the controls of their condition rows.
  InstallHiddenSearchTabs();
  InstallConditionRowControlsQt();
}

void ProgramUnitsShutDownAll() {
  RemoveConditionRowControlsQt();
  RemoveHiddenSearchTabs();
  RemoveToolWindowHooks();
  SearchTabUnitShutDown();
  BibliographyUnitShutDown();
  AppUnitsShutDown();
}

void AfterApplicationFreed() {
  UnregisterPrivateFontLoader();
  CheckKillContentInstaller();
}

}  // namespace

int main(int argc, char** argv) {
  InstallApplicationQtHooks();
  InstallProgramQtServices();
  gFrameworkToolkit = gApplicationToolkit;
  gApplicationToolkit.startUp = &ProgramToolkitStartUp;
  gApplicationToolkit.shutDown = &ProgramToolkitShutDown;
  gAppLayerHooks.loadHigherLists = &LoadHigherLayerLists;
  gAppLayerHooks.releaseHigherLists = &ReleaseHigherLayerLists;
  // The tag parse manager is made by the first start-up step.
  InstallTagParseHooks();
  InstallProgramLinkHooks();
  // The word index of look-up links and the search-all sets of research links.
  InstallProgramLinkServices();
  InstallCrossHighlightOps();
  InstallWordDetailsOps();
  InstallExpandedDetailsOps();
  InstallDetailSizeOps();
  InstallToolDetails();
  // After the tool details: its tools-type hook is the one the lookups use.
  InstallLexiconServices();
  // The bibliography is made by the main start-up step; modules ask it for
  // their entries.
  InstallBibliographyHooks();
  // The library cache is made by the main start-up step and filled in the background.
  gAppLayerHooks.makeLibraryCache = &CreateLibraryCache;
  // The Library window: the toolbar's button, sessions, and the rows the
  // cache fills from.
  InstallLibraryWindowHooks();
  // Deleting Library rows: the Trash and the module files.
  InstallLibraryRemovalHooks();
  // Edit > Copy with citation from a tool pane.
  InstallToolCitationCopy();
  TProgramParts parts;
  parts.fUnitsStartUp = &ProgramUnitsStartUpAll;
  parts.fCreateApplication = &CreateMyProg;
  parts.fAfterApplicationFreed = &AfterApplicationFreed;
  parts.fUnitsShutDown = &ProgramUnitsShutDownAll;
  return RunProgram(argc, argv, parts);
}
