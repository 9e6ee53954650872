#pragma once
// The selection (138), display (140) and navigation (150) menus: which items
// the front document's panes allow. The pane layer answers what it knows of
// the current pane; the menus decide from those answers alone.

#include <cstdint>
#include <string>

class TDocument;
class TMenu;
struct TMenuContext;

struct TPaneMenuFacts {
  // The current pane (pane documents).
  bool hasCurrentPane = false;
  bool paneGraphic = false;
  bool paneHorizontal = false;
  bool horizontalNotesPane = false;
  int16_t paneKind = 0;
  bool paneTagged = false;       // the pane's module is tagged or has flag bit 10
  bool paneOptionFlag = false;   // the option flag of the pane's text
  int32_t paneCorpus = 0;        // the corpus number of the pane's module
  int16_t textSizeStep = 0;      // 1..6
  int16_t displayMode = 0;
  int16_t textPaneCount = 0;     // text panes of pane kind 1 or more
  // Texts and selections.
  bool verses = false;           // the verse list holds verses
  bool entryFocus = false;       // the entry holds the keyboard focus
  bool entryEmpty = true;
  bool currentTextIsPane = false;  // the current text is the pane's, not the entry
  bool keyboardTextReadOnly = false;  // no text takes the keyboard, or a pane's text that cannot change
  bool selectionInOrder = false;   // a current text whose selection end is not before its start
  bool amplifiable = false;        // the instant details give something at the selection
  bool namedItemSelected = false;  // maps and timelines
  bool selectedElement = false;    // picture documents
  bool activeText = false;         // maps, diagrams, kind 12: a text being edited
  bool selectedLayer = false;      // maps
  bool selectedObject = false;     // diagrams: a selected object in the selection
  int32_t selectedObjectCount = 0;
  bool currentElement = false;     // papers
  bool takesTypedText = false;     // the document takes typed text now
  int16_t currentChoice = 0;       // the choice submenu 149 checks
  int16_t timelineMode = 0;
  int16_t mapMode = 0;
  bool formatBarShown = false;     // maps: the format bar shows
  bool bookmarks = false;          // the pane's module has bookmarks
  int32_t refCount = 0;            // references the pane document follows
  bool noteFieldFocus = false;     // user notes: the note field holds the focus
  bool modalMapWindow = false;     // a window holds a modal map window
  // What the amplify menu asks of the pane's module.
  std::u16string paneModuleName;   // empty when the pane has no module record
  bool paneKeyFlags = false;       // the module's tag or key-number flag
  bool paneVerseDisplay6 = false;  // the pane's verse display is 6
  bool paneModuleIsTool = false;
  bool notesPane = false;          // a notes pane (horizontal notes panes too)
  int16_t analysisSearchField = 0; // an analysis document's search field
};
// The pane layer fills the facts; without it only what TDocument answers counts.
extern void (*gPaneMenuFactsProc)(TDocument* document, TPaneMenuFacts& facts);

TPaneMenuFacts PaneMenuFactsOf(TDocument* document);

void RefreshSelectionMenu(TMenu* menu, const TMenuContext& context, const TPaneMenuFacts& facts);   // 138
void RefreshDisplayMenu(TMenu* menu, const TMenuContext& context, const TPaneMenuFacts& facts);     // 140
void RefreshNavigationMenu(TMenu* menu, const TMenuContext& context, const TPaneMenuFacts& facts);  // 150
