#pragma once
// The document-menu items whose windows, panes and dialogs belong to the
// later layers. The core decides here which operation a choice runs, checks
// what it needs, shows the alerts and changes the settings; the window or
// pane work goes through gDocumentItemHooks, and a missing hook leaves the
// choice without effect.

#include <cstdint>
#include <string>

class TDocument;
struct TMenuCommand;

// The display-style dialogs a document can open (none: the document has no
// style of its own to set).
enum class TStyleDialog : int16_t {
  kNone, kParseKey, kParse, kStatistics, kTable, kConcord, kBarGraphics, kGraphics, kNotes, kMapSettings,
  kDiagram, kHelpsText, kTimeSettings, kPaperSettings, kWordStudy, kSyntaxPane, kInfoPane, kText
};

// What the style-dialog choice needs of the document beyond its kinds.
struct TStyleDialogFacts {
  bool parseShowsKeys = false;  // an analysis parse display that shows keys
  int16_t graphKind = 0;        // the graph kind of a graph document
  int16_t paneKind = 0;         // the kind of the current pane, 0 without one
};

// The dialog for a document of docKind and subKind.
TStyleDialog StyleDialogFor(int16_t docKind, int16_t subKind, bool paneDocument, const TStyleDialogFacts& facts);

// The pane display values the view and pane-display menus change.
enum class TPaneDisplayField : int16_t { kRefDisplay, kVerseDisplay };

struct TDocumentItemHooks {
  // ---- search menu ----
  // The document's search kind and the language code of its module.
  int16_t (*searchKind)(TDocument* document) = nullptr;
  int16_t (*moduleLanguage)(TDocument* document) = nullptr;
  void (*showWordListDialog)(int16_t choice, TDocument* document, bool keepList, bool value, bool roots) = nullptr;
  void (*findSiteDialog)(TDocument* map) = nullptr;
  void (*findEventDialog)(TDocument* timeline) = nullptr;
  bool (*hasActiveText)(TDocument* document) = nullptr;
  // The find-and-replace bar kept on a document.
  bool (*hasFindReplace)(TDocument* document) = nullptr;
  void (*closeFindReplace)(TDocument* document) = nullptr;
  void (*openFindReplace)(TDocument* document, TDocument* front) = nullptr;

  // ---- copy menus ----
  bool (*activeTextIsEntry)(TDocument* document) = nullptr;
  void (*copyEntryWithReferences)(TDocument* document) = nullptr;
  void (*copyInstantDetails)() = nullptr;
  void (*copyReferenceListText)(TDocument* document) = nullptr;
  // Stores the selection's style in the application's buffer; false when
  // there was none to store.
  bool (*storeSelectionStyle)(TDocument* document) = nullptr;
  void (*applyStoredStyle)(TDocument* document) = nullptr;

  // ---- view and pane display ----
  void (*styleDialogFacts)(TDocument* document, TStyleDialogFacts& facts) = nullptr;
  void (*openStyleDialog)(TDocument* document, TStyleDialog dialog) = nullptr;
  // A display value of the current pane; false without text panes or a
  // current pane.
  bool (*paneDisplayValue)(TDocument* document, TPaneDisplayField field, int32_t& value) = nullptr;
  void (*setPaneDisplayValue)(TDocument* document, TPaneDisplayField field, int32_t value) = nullptr;
  // Refreshes the pane's font and scrolls it to the document's current verse.
  void (*refreshPaneAtCurrentVerse)(TDocument* document) = nullptr;
  // The instant details, the synced scrolling and the pane's contents after
  // its verse display changed.
  void (*rebuildPaneDisplay)(TDocument* document) = nullptr;
  void (*openBookNames)(TDocument* document) = nullptr;
  void (*openTextDifferences)(TDocument* searchTab) = nullptr;

  // ---- annotation menu ----
  // The text module of a pane document and whether it has bookmarks.
  std::string (*moduleName)(TDocument* document) = nullptr;
  bool (*moduleHasBookmarks)(const std::string& moduleName) = nullptr;
  bool (*canAddToCurrentStack)(TDocument* document) = nullptr;
  void (*addToCurrentStack)(TDocument* document) = nullptr;
  void (*removePaneVersesFromList)(TDocument* document) = nullptr;
  bool (*paperLinkAtSelection)(TDocument* paper) = nullptr;
  // The link dialog for the paper's link, or for the document's active text.
  void (*editLink)(TDocument* document, bool paperLink) = nullptr;
  int32_t (*selectionLength)(TDocument* document) = nullptr;
  void (*makeLinksFromSelection)(TDocument* document, bool scripture) = nullptr;
  void (*groupDiagramObjects)(TDocument* diagram, bool group) = nullptr;
  // False when the paper has no items.
  bool (*paperItemCommand)(TDocument* paper) = nullptr;

  // ---- new user files ----
  void (*newUserToolNameDialog)() = nullptr;
  void (*importTextDialog)() = nullptr;
  // Mode 2 user texts, 3 highlight files.
  void (*mergeTextDialog)(int16_t mode) = nullptr;
  void (*mergeUserToolsDialog)() = nullptr;
  void (*newUserNotesFile)(TDocument* document) = nullptr;
  void (*userFileNameDialog)(int16_t userFileKind) = nullptr;
  void (*newUserBibleNameDialog)() = nullptr;

  // ---- highlights ----
  void (*showHiliteStylesDialog)() = nullptr;
  void (*newHiliteFileDialog)() = nullptr;

  // ---- speech ----
  // 0 when speech can be used, else the index of the alert of list 7003.
  int16_t (*speechUnavailableAlert)() = nullptr;
  // The selected verse range of the document; false without a selection.
  bool (*selectedVerses)(TDocument* document, int32_t& first, int32_t& last) = nullptr;
  void (*speak)(TDocument* document) = nullptr;
  void (*cancelSpeech)() = nullptr;
};
extern TDocumentItemHooks gDocumentItemHooks;

// Selections longer than this are not turned into links.
inline constexpr int32_t kMaxLinkSelection = 255;
// Speech reads at most this many verses past the first.
inline constexpr int32_t kMaxSpokenVerseSpan = 100;

// The commands themselves, for the menus and for the events that run them.
void SpeakSelection(TDocument* document);
void ToggleFindReplace(TDocument* document);
void ShowDisplayStyleDialog(TDocument* document);
void AddToCurrentStack(TDocument* document);

// Runs the item when it is one of these; false leaves it to the caller.
bool DoLaterDocumentItem(const TMenuCommand& command);

// Lets the once-per-run notice before a new user Bible show again (tests).
void ResetUserBibleNotice();
