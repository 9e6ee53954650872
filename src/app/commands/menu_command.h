#pragma once
// One menu choice on its way to its handler, and the operations of the layers
// above the application core that the menu handlers call. Those layers install
// the operations they own; a missing one makes its command do nothing.

#include <cstdint>
#include <string>

class TDocument;
class TMenuRefArray;
class TProtoProg;
class TWindow;

// What the dispatch works out before it hands a choice to a handler.
struct TMenuCommand {
  TProtoProg* app = nullptr;
  int16_t menu = 0;
  int16_t item = 0;
  TWindow* window = nullptr;      // the command window (nil when none)
  TDocument* document = nullptr;  // the target document (nil when none)
  int16_t toolbarMenu = 0;        // the toolbar drop-down the choice came from, 0 when none
  bool amplifiable = false;       // the front document has a selection to amplify
  bool* handled = nullptr;        // never nil while a handler runs

  void SetHandled() const { *handled = true; }
};

// An entry of a string list (empty when missing).
std::u16string ListText(int16_t list, int16_t index);

// Opens a link through the link dispatcher, or in the browser without one.
void OpenLink(const std::u16string& address);

// Calls an operation of a later layer when it is installed.
template <typename Proc, typename... Args>
void CallHook(Proc proc, Args... args) {
  if (proc != nullptr) proc(args...);
}

// True while an amplify handler runs.
extern bool gAmplifyCommandRunning;
// Holds the amplify flag up for its lifetime, so a handler that throws leaves
// it down.
class TAmplifyRunning {
 public:
  TAmplifyRunning() { gAmplifyCommandRunning = true; }
  ~TAmplifyRunning() { gAmplifyCommandRunning = false; }
  TAmplifyRunning(const TAmplifyRunning&) = delete;
  TAmplifyRunning& operator=(const TAmplifyRunning&) = delete;
};

// The lists of folder submenus the module menus make (the document layer's
// lists): 1 amplify (5001 on), 2 search-in (10001 on), 3 the toolbar's
// amplify and search drop-downs (15001 on).
TMenuRefArray* ModuleMenuList(int kind);
// The number a new folder submenu of the kind gets (base + count + 1).
int32_t NextModuleMenuNumber(int kind);

// The target document of a command window: the pinned command document when
// one is set, else the window's current document. The start-up layer
// replaces it with the event-loop's own routine.
extern TDocument* (*gCommandDocumentProc)(TWindow* window);

// The core's own forms of window commands that a later layer may replace:
// the web window on the home page, a reference list of the default text, an
// empty research window, a word study without a word.
void OpenWebHomePageCommand();
void NewReferenceDocumentCommand();
void SearchAllForTextCommand();
void OpenWordStudyCommand();

// Operations of later layers, each nil until its layer installs it (the four
// above start as the core's own).
struct TMenuCommandHooks {
  // ---- application and file menus ----
  void (*showAboutBox)(bool fromMenu) = nullptr;
  // Information on what the document shows (maps, timelines, modules).
  void (*showDocumentInfo)(TDocument* document) = nullptr;
  void (*openOnlineAccessWindow)(int16_t mode, bool bringForward) = nullptr;
  // Offers the installer when the service-discovery component is missing.
  bool (*serviceDiscoveryAvailable)() = nullptr;
  void (*openSyncWindow)() = nullptr;
  void (*askAndOpenDocumentFiles)() = nullptr;
  void (*closeWindowCommand)(TWindow* window) = nullptr;
  void (*closeAllWindows)() = nullptr;
  void (*saveWindowCommand)(TWindow* window) = nullptr;
  // asking for a file; ownName: the document's own name as the default.
  void (*saveWindowAsCommand)(TWindow* window, TDocument* document, bool ownName) = nullptr;
  void (*saveSessionAs)() = nullptr;
  void (*pageSetupCommand)(TDocument* document) = nullptr;
  void (*showPrintDialog)(TDocument* document) = nullptr;
  // Runs then at once when no usage report is due, else once it is sent.
  void (*sendUsageReportThen)(void (*then)()) = nullptr;
  // The program's links go to the link dispatcher, others to the browser.
  void (*openLinkURL)(const std::u16string& address) = nullptr;
  // The maker's introductory tool module: installed, and opened as a tool window.
  bool (*introductoryToolInstalled)() = nullptr;
  void (*openIntroductoryTool)() = nullptr;
  void (*showSetupAssistant)() = nullptr;
  void (*openDailyReading)(int32_t index) = nullptr;
  void (*refreshToolbarItem)(const std::string& identifier) = nullptr;
  void (*customResearchGroupDialog)() = nullptr;
  bool (*toolbarSearchFocused)(TWindow* window) = nullptr;
  // The program's own clipboard data for a tool passage after a copy.
  void (*addModuleClipboardData)(TDocument* document) = nullptr;

  // ---- window, tab and arrange menus ----
  void (*toggleSlideShowPalette)() = nullptr;
  void (*showHiddenWindows)() = nullptr;
  void (*hideWindowCommand)(TWindow* window) = nullptr;
  // Renames the window when one is given, else the document (paper: a paper's name).
  void (*renameDialog)(TDocument* document, TWindow* window, bool paper) = nullptr;
  void (*selectAdjacentTab)(TWindow* window, bool next) = nullptr;
  void (*moveTabToNewWindow)(TWindow* window) = nullptr;
  void (*selectNextZone)(TWindow* window, bool backward) = nullptr;
  void (*moveZoneToNewWindow)(TWindow* window) = nullptr;
  void (*toggleSingleZone)(TWindow* window) = nullptr;
  void (*tileWindows)() = nullptr;
  void (*cascadeWindows)() = nullptr;
  // Brings the source of a link zone forward, or opens the default link zone.
  void (*showLinkSourceOrZone)(TWindow* window, TDocument* document) = nullptr;
  void (*openLinkZoneOfKind)(TDocument* document, int32_t kind) = nullptr;
  bool (*hasLinkZones)(TDocument* document) = nullptr;
  void (*saveWorkspaceAs)(TWindow* window) = nullptr;
  void (*toggleWindowToolbar)(TWindow* window) = nullptr;
  void (*customizeWindowToolbar)(TWindow* window) = nullptr;

  // ---- amplify and library menus ----
  // kinds: 0 text, 1 tool, 2 parallel, 3 user tool, 4 user notes, 5 workspace, 6 atlas place.
  bool (*amplifyToModule)(int16_t kind, const std::string& moduleName, const std::u16string& title,
                          bool openWithoutSelection, bool reportFailures, TDocument* document) = nullptr;
  void (*openLibraryItemOfKind)(int16_t libraryKind, const std::u16string& name) = nullptr;
  void (*amplifyToWorkspace)(const std::u16string& title, TDocument* document, bool alt, bool shift) =
      nullptr;
  // Items 1 and 2 of the amplify menu: in the document's own module or text.
  void (*amplifyInDocument)(TDocument* document, bool secondForm) = nullptr;
  void (*openWebHomePage)() = &OpenWebHomePageCommand;
  void (*newReferenceDocument)() = &NewReferenceDocumentCommand;
  void (*newTimelineWindow)() = nullptr;
  void (*searchAllForText)() = &SearchAllForTextCommand;
  void (*openWordStudy)() = &OpenWordStudyCommand;
  void (*openTutorialByTitle)(const std::u16string& title) = nullptr;
  void (*startNewTutorial)() = nullptr;
  void (*openStackByName)(const std::u16string& title) = nullptr;

  // ---- the tag and search-command submenus ----
  // The front document's tag insertion: whether tags may be inserted now and
  // apply, its language and module name.
  bool (*frontTextInfo)(bool& tagsApply, int16_t& language, std::string& moduleName) = nullptr;
  // Sets a search tab's search type without forcing a refresh.
  void (*changeSearchType)(TDocument* document, int16_t type) = nullptr;

  // Every pane of every pane document drops its cached texts; the default
  // modern text is tried again when it failed to open.
  void (*clearPaneCaches)() = nullptr;

  // ---- the document menus ----
  // A document-menu item whose operation a later layer owns (word lists,
  // finding, copy forms, notes, highlights, user files, analysis ...).
  void (*documentMenuCommand)(const TMenuCommand& command) = nullptr;

  // ---- papers, stacks and word studies ----
  void (*openPaperByTitle)(const std::u16string& title) = nullptr;
  void (*newPaperTemplateDialog)() = nullptr;
  void (*openCurrentStack)(bool makeWhenNone) = nullptr;
  void (*addToStack)(TDocument* document, const std::u16string& stackTitle) = nullptr;
  void (*newStackNameDialog)() = nullptr;
  void (*newConstructWindowOfKind)(TDocument* document, int16_t kind) = nullptr;
  void (*openWordStudyForSelection)(TDocument* document, int16_t type) = nullptr;
  void (*openWordStudyForTextType)(int16_t type) = nullptr;
  void (*searchSyntaxOfSelection)(TDocument* document, int16_t value) = nullptr;
  // Re-opens the session of a backup file (full path).
  void (*reopenSessionFile)(const std::u16string& path) = nullptr;

  // ---- the format commands of the active text ----
  void (*applyFontCommand)(TDocument* document, const std::u16string& font) = nullptr;
  void (*applySizeCommand)(TDocument* document, int32_t size) = nullptr;
  void (*applyColorCommand)(TDocument* document, int32_t colorCode) = nullptr;
  void (*applyJustificationCommand)(TDocument* document, int16_t justification) = nullptr;
};
extern TMenuCommandHooks gMenuCommandHooks;
