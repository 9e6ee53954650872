#pragma once
// What the commands of a pane document need beyond the pane set: the parts
// above the pane document it calls through hooks (bookmarks, last positions,
// highlighting, export, the search engine's selection text), and the free
// procedures of its commands that other windows call (word-study terms,
// highlight shortcuts, switching a pane to an alternative module).

#include <cstdint>
#include <string>

class TDocument;
class TFile;
class THiliteStyleArray;
class TPaneDisplayRec;
class TProtoPane;
class TProtoPaneDoc;
class TProtoVersion;
class TUserTextGrp;

// The bookmark, highlight and export entries start out at the pane layer's
// own routines; the search engine and the tool layer install theirs. A nil
// entry does nothing and answers the neutral value.
struct TPaneCommandHooks {
  // Adds or removes the bookmark of a pane unit (index: the unit in the
  // module's own numbering).
  void (*toggleBookmark)(TProtoPane* pane, int32_t unit, int32_t index) = nullptr;
  // The number of bookmarks of a module, and deleting all of them (the
  // bookmarks are saved afterwards).
  int32_t (*countModuleBookmarks)(const std::string& moduleName) = nullptr;
  void (*deleteModuleBookmarks)(const std::string& moduleName) = nullptr;
  // Applies highlight style n (0 clears) to the selection of the document's
  // current pane.
  void (*applyHiliteStyle)(TProtoPaneDoc* document, int16_t style) = nullptr;
  // The export of a pane's text (RTF or plain) and of its tagged words.
  void (*exportPaneText)(TFile* file, bool rtf, TProtoPaneDoc* document, bool& error, bool selection,
                         TUserTextGrp* paneText, TProtoPane* pane) = nullptr;
  void (*exportTaggedWords)(TFile* file, TProtoPane* pane, bool& error) = nullptr;
  // The search engine's text for the document's selection in a module, in
  // the form the two flags choose; false when there is none.
  bool (*selectionSearchText)(TDocument* document, TProtoVersion* module, bool formA, bool formB,
                              std::string& text) = nullptr;
  // Whether a tool has an entry for a verse of the list's text, and the
  // tool's order value among the alternatives (lower ranks first).
  bool (*toolHasVerse)(TProtoVersion* tool, TProtoVersion* listText, int32_t verse, int32_t& order) = nullptr;
};
extern TPaneCommandHooks gPaneCommandHooks;

// ---- last reading positions ----
// Adds the document, once, to the documents whose last reading position is
// recorded when the program next records positions.
void NotePositionToRecord(TDocument* document);
bool IsPositionNoted(const TDocument* document);
// Records the last position of every noted document still open, saves the
// list and forgets the documents. The application calls it when it handles
// its record-positions message.
void RecordNotedPositions();
// The idle turn's recording: at most once every three seconds, so scrolling
// does not rewrite the list at every step. The clock is in sixtieths.
void RecordNotedPositionsAtIdle();
extern uint32_t (*gPositionRecordTicks)();

// ---- the scroll bar ----
// Whether a unit's first line, hiddenAbove units above the text's top, is
// mostly out of view (spacing: the extra line spacing in percent).
bool TopUnitMostlyHidden(float hiddenAbove, float lineHeight, int32_t spacing);
// The unit a dragged scroll bar stands on: the top unit of the pane text,
// or the next one when the top one is mostly hidden.
int32_t PaneTextTrackedUnit(TUserTextGrp* text);

// ---- typing ----
// The 1-based number of the first style whose shortcut is the typed
// character (or, with a text, its only UTF-16 unit); 0 when none.
int16_t FindHiliteShortcut(const THiliteStyleArray* styles, int32_t count, char16_t ch, const std::u16string& text);

// ---- word-study terms ----
// A lemma as the search engine gives it, cleaned for a word study.
void TrimLemma(std::string& term);
void TrimHebrewLemma(std::string& term);
// The term for the application's word study from the document's selection;
// kind 1..3 chooses the form. False when there is none.
bool GetWordStudyTerm(TProtoPaneDoc* document, TProtoVersion* module, std::string& term, int16_t kind);
// Undoes the last edit of the entry when the document has an undo manager
// and an entry text.
void UndoEntryEdit(TProtoPaneDoc* document);
// Asks (alert 151 #27) whether every bookmark of the document's module goes.
void AskDeleteModuleBookmarks(TProtoPaneDoc* document);

// ---- alternative modules ----
// Moves a pane that has alternative modules to the one that holds the unit
// of the document's reference list; switched tells whether it moved.
void SwitchPaneModuleForVerse(int32_t unit, TProtoPane* pane, TProtoPaneDoc* document, bool& switched);
// Gives a pane the script font and text size of its new module's language
// (a mixed text, language 10, counts as Greek and takes Orthane).
void ApplyPaneScriptFont(TProtoPane* pane, TProtoVersion* oldModule);
// The same on a display record; defaultFont is the new module's own font.
void ApplyScriptFontChange(TPaneDisplayRec& display, int16_t oldLanguage, int16_t newLanguage,
                           const std::string& defaultFont, bool separateRefSize);
