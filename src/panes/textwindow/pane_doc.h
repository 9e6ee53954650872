#pragma once
// TPaneDoc: the window that shows one Bible text (its main module) in a
// column of text, tool, notes and graphic panes that follow one verse of its
// reference list. The reference, verse-list, search and text-browser windows
// build on it. Its controls, HoverPick lookups and phrasing edits are in
// pane_doc_controls.cpp.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "panes/core/proto_pane.h"
#include "panes/navigation/goto_doc.h"
#include "settings/files/pref_file.h"

class TDocument;
class TRefList;
class TSavedPaneServices;
class TTextPhrasing;
class TVerseDisplayRec;

// Items the window adds to the navigation document's.
enum : int16_t {
  kPaneDocModulePopupItem = 2,
  kPaneDocAddPaneItem = 10,
  kPaneDocCompareItem = 90,
  kPaneDocCompareOptionsItem = 91,
  kPaneDocHoverPickItem = 93,
  kPaneDocHoverPickOptionsItem = 94,
  kPaneDocAllHorizontalItem = 95,
};

// Slots of the value array handed to AmplifyWithText by HoverPick.
enum : size_t {
  kLookupSecondFormSlot = 0,    // 1 when the lookup may ask for a second call
  kLookupUsageFlagSlot = 1,     // the usage lookup's flag
  kLookupRequireSelectionSlot = 8,  // 0: the word under the click is enough
};

// What the window opens and asks of layers it cannot see. Each may stay nil.
class TPaneDoc;

struct TPaneDocHooks {
  // The text module of a name (nil: the module entry's GetTextModule).
  TProtoVersion* (*openText)(const std::string& name) = nullptr;
  // Whether the user has any notes file, and the start of a new one.
  bool (*hasNotesFile)() = nullptr;
  void (*beginNewNotesFile)(TPaneDoc* doc) = nullptr;
  // The named lookup group exists (its name without brackets).
  bool (*groupExists)(const std::string& name) = nullptr;
  // Whether HoverPick is switched off for the whole program.
  bool (*hoverPickOff)() = nullptr;
  // The panes beside the text (tool 3, notes 4), made and set up by their
  // own layer; nil makes no such pane.
  TProtoPane* (*makeSidePane)(TProtoPaneDoc* doc, int32_t kind) = nullptr;
  // Whether the pane's phrasing table is locked (its action-menu switch).
  bool (*phrasingLocked)(TProtoPane* pane) = nullptr;
  // The main-module verse at a position of a tool or notes pane's own list;
  // false when it has none there.
  bool (*sidePaneVerse)(TProtoPane* pane, int32_t position, int32_t& verse) = nullptr;
  void (*initSidePane)(TProtoPane* pane, TProtoVersion* module, bool secondGroup, double heightShare,
                       double widthShare) = nullptr;
};
extern TPaneDocHooks gPaneDocHooks;

class TPaneDoc : public TGoToDoc {
 public:
  // A quiet window shows no errors of its runs; a search tab reports them.
  TPaneDoc(TQuorvaModel* owner, int16_t kind, TProtoVersion* mainModule, TDocument* source = nullptr,
           bool quiet = true);
  ~TPaneDoc() override;
  std::string ClassName() const override { return "TPaneDoc"; }

  // ---- the window's module and reference list ----
  TObj* GetVersion() override;
  void GetModuleName(std::string& name) override;
  TObj* GetRefList() override;
  void GetRefCount(int32_t& count) override;
  bool HasTextPanes() override { return true; }
  void GetLanguage(int16_t& language) override;
  bool UsesModule(TObj* module, bool flag) override;
  // A new list of the given module's verses from the current (or, with the
  // use-previous flag, the previous) list.
  virtual std::unique_ptr<TRefList> MakeRefList(TProtoVersion* module);
  // The window kinds install their lists; nothing here.
  virtual void ApplyRefList(TRefList* list, bool flag) {}
  void SetModuleByName(const std::string& name) override;
  void ChooseModule(const std::string& moduleName, const QuorvaEvent& event) override;
  // The window's copy of the main module's display, with the legacy font rule.
  void SetDefaultDisplay() override;
  const TVerseDisplayRec* GetWindowDisplay() const { return fWindowDisplay.get(); }
  // Moves to the first plain verse of the list at or after the source's
  // verse (converted into this window's numbering).
  void FollowLinkedDoc(TEntryDoc* source, int32_t position) override;
  // The position FollowLinkedDoc goes to for a target verse; 0: stay.
  int32_t FindFollowPosition(int32_t target);
  // The verse at a position: back over non-verse entries, not below 1; 0 for
  // an empty list.
  int32_t VerseAtOrBefore(int32_t position);
  // The verse of a position when that entry is a plain verse; false on a
  // heading or other non-verse entry, or outside the list.
  bool GetPositionVerse(int32_t position, int32_t& verse);

  // ---- panes ----
  void MakePane(int32_t kind, TProtoPane*& pane) override;
  int32_t InitPane(TProtoPane* pane, int32_t moduleIndex, bool secondGroup, TProtoVersion* module,
                   double heightShare, double widthShare) override;
  int16_t GetMinWindowExtent(bool vertical) override;
  // The panes start below the line of controls under the entry (the
  // contents button, the context slider, the verse label).
  int16_t GetContentTop() override { return static_cast<int16_t>(TGoToDoc::GetContentTop() + 23); }
  // The panes written into and rebuilt from a session record; a window
  // saved by a newer program clears fKeepReading.
  void WritePaneInfo(TFile* file, bool& error) override;
  void ReadPaneInfo(int32_t paneCount, int32_t splitIndex, bool& error, TFile* file, int32_t version) override;
  virtual std::unique_ptr<TSavedPaneServices> MakePaneServices();
  // A text window's own state in its saved record (pane_doc_session.cpp):
  // pane count and split, compare switch, position, display and the listed
  // verses. The window kinds built on it keep states of their own.
  int32_t GetSaveVersion() override;
  void WriteDocState(TFile* file, bool& error) override;
  // Reads what the record holds after its head and rebuilds the panes;
  // false when a newer program wrote it (the user is told).
  virtual bool ReadSavedState(TFile* file, const std::string& fileName, bool& error);
  bool SelectionHasHilite() override;
  bool DoMenuCommand(int16_t command) override;
  // Whether the current pane may be closed (never the last one, nor the
  // last of the first group).
  bool CanCloseCurrentPane() const;
  int32_t CountPanesOfKind(int32_t kind) const;
  // Shows the highlights again in every text pane of the main module (after
  // a successful parse).
  void ShowMainModuleHilites();

  // Copies a pane's settings into a new pane of the target window.
  void ClonePane(TProtoPane* source, TProtoPane* pane, int32_t popupValue, double runningShare,
                 TProtoPaneDoc* target) override;
  // After the main module changed: text panes that show the given module or
  // another corpus move to the main text, then to the corpus's next library
  // texts; nothing moves when the module is of the main corpus and a text
  // pane still shows the main text.
  void RetargetTextPanes(TProtoVersion* module);
  // A syntax tree copies its picture, an alignment pane its selection; other
  // panes copy the selected text.
  void DoCopy(int16_t format) override;
  // The book a link's text names, by the current pane's text ("GEN." gives
  // "Genesis"); the text itself, title-cased, when it names none; empty
  // without a text pane.
  void ResolveEntryName(const std::string& link, std::string& name) override;

  // ---- position ----
  void MakeGoToInfo(TObj* module, TProtoGoToInfo*& info) override;
  void ResetGoToBar(bool reset) override;
  void ShowRefIndex(int32_t position, bool fromPane) override;
  // A tool or notes pane that scrolled moves the window to its verse.
  void ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) override;
  // The list position of a verse, else of the entry before it in the same
  // book; 0 when neither.
  int32_t FindVerseOrBookNeighbour(int32_t verse);

  // ---- controls (pane_doc_controls.cpp) ----
  TControlItemInfo* GetItemInfo(int16_t item) override;
  // Recomputes the add-pane and layout buttons of a view.
  static void ResetPaneDocButtons(TQuorvaView* view);
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  // Comparing needs two panes that can be compared (the pane layout's rule:
  // in a text window, its text panes).
  bool CompareAllowed() const;
  void UpdateCompareButtons();
  // A choice of the compare options popup: entries 1-3 the word kind,
  // 5-6 the display kind.
  void ChooseCompareOption(int32_t entry);
  // The books the book chooser lists: those of the list's plain verses in
  // first-seen order for 1 to 3000 entries, else every book of the text.
  std::vector<int32_t> BooksForMenu();
  void ToggleCompare();
  void ToggleHoverPick();
  void ToggleAllHorizontal();
  // Choices of the add-pane popup: the info pane, a text, a tool, a
  // combined text (a pane of its first installed version with the others
  // as columns) and a notes file.
  bool AddInfoPane();
  bool AddTextPane(const std::string& name);
  bool AddModulePane(const std::string& name, int32_t kind);
  // The add-pane popup: the info pane, then the texts (submenu 1), combined
  // texts (2), tools (3), notes files (4), syntax (5), diagram (6) and
  // alignment (7) databases; a submenu left empty disables its entry.
  void FillAddPaneMenu(TMenu* menu);
  // Up to five recently used texts of the main text's corpus and reference
  // tools of that corpus that no pane shows yet.
  std::vector<std::pair<int32_t, std::string>> RecentModulesForPanes();
  // A choice of it: group 0 the top menu, else the submenu's number.
  void DoAddPaneChoice(int32_t group, int32_t value, const std::u16string& text);
  // The program's sets unless a list is given.
  bool AddCombinedTextPane(const std::u16string& setName, const TDictionaryList* sets = nullptr);
  void AddNotesPane(const std::string& name);
  void RefreshAfterPaneChange() override;
  void LookUpSourceClick(TQuorvaModel* source, bool verseLink, int32_t h, int32_t v) override;
  bool ReturnIsDefault() override;
  bool DoTabKey(bool forward) override;
  bool DoDeleteKey() override;
  // Shift with Return (13), Tab (9) or Delete (8): the phrasing at the caret.
  void EditTextAtCaret(int16_t key);
  // The verse of the current pane's selection start in its module's
  // numbering; without a current pane, the list's first entry.
  int32_t GetCurrentPaneVerse();

  // One pane of RetargetTextPanes taken to the text, at the current verse.
  void MovePaneToText(TProtoPane* pane, TProtoVersion* module);

  // The main module (kept in the document's module slot).
  TProtoVersion* MainText() const;

  TProtoVersion* fPreviousMainModule = nullptr;
  std::unique_ptr<TRefList> fCurrentList;
  std::unique_ptr<TRefList> fPreviousList;
  bool fUsePrevious = false;
  bool fAllHorizontal = false;
  bool fCompareOn = false;
  bool fHoverPickOn = false;
  bool fKeepReading = true;
  // The recent modules the add-pane popup lists (kind 1 text, 3 tool), in
  // menu order after its header entry.
  std::vector<std::pair<int32_t, std::string>> fAddPaneRecents;
  TDocument* fSourceDoc = nullptr;
  std::unique_ptr<TVerseDisplayRec> fWindowDisplay;
};

// The font family of a text without Unicode fonts by its language (empty:
// keep the record's font); display language 10 is the second Greek family.
std::string LegacyTextFontFamily(int16_t language, int16_t displayLanguage);

// One phrasing edit at a word: Return (13) and Tab (9) add their mark,
// Delete (8) removes the last one; answers how far the caret moves.
int32_t EditPhrasingAtWord(TTextPhrasing& phrasing, int16_t key, const std::string& verseKey, int32_t word);
// Shift-Delete over verses: first..last verse keys in order, the start word
// in the first and the end word in the last; middle verses lose their entry.
void ClearPhrasingRange(TTextPhrasing& phrasing, const std::vector<std::string>& verseKeys, int32_t startWord,
                        int32_t endWord);

// The verse of a notes pane's entry (its entries are the verses that have
// notes); false for other panes, a tool window's notes, or outside the list.
bool NotesPaneVerse(TProtoPane* pane, int32_t position, int32_t& verse);

// Whether a HoverPick lookup is running (main thread only).
bool IsHoverPickBusy();

// Registers the text window's document class with the application core.
void InstallTextWindowClasses();
