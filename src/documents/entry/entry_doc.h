#pragma once
// TEntryDoc: the document of every window with a search entry at its top (a
// styled one-line field with optional condition rows, a history popup and
// links to windows that follow it). Subclasses (search tabs, tool windows,
// notes, parallel windows ...) say what running the entry means; this class
// keeps the entry's state, the modified/current marks, the run protocol with
// its chain of dependent windows, the link graph and the entry's geometry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/views/text_view_controller.h"
#include "foundation/rect_record.h"

class TError;
class THistory;
class TRefListGroup;
class TSingleVerse;
class TStrArray;
class TUserText;
class TQuorvaView;

// Document kinds the entry protocol tells apart.
enum : int16_t {
  kEntrySearchTab = 1,
  kEntryConstruct = 2,
  kEntryReference = 5,
  kEntryTool = 6,
  kEntryParallel = 7,
  kEntryVerseList = 8,
  kEntryNotes = 9,
  kEntryMap = 10,
  kEntrySearchAll = 15,
  kEntryUserModule = 17,
  kEntryTimeline = 18,
  kEntryTextBrowser = 23,
  kEntryWordStudy = 24,
};

// Items of an entry window.
enum : int16_t {
  kEntryOptionsItem = 1,
  kEntryLeftItem = 2,
  kEntryHistoryItem = 100,
  kEntryRecycleItem = 260,
  kEntryQuickItem = 263,
  kEntryFieldItem = 265,
  kEntryLinkIconItem = 266,
  kEntryLinkCountItem = 267,
  kEntryAddConditionItem = 268,
  kEntryAddExtraConditionItem = 269,
  kEntryRemoveConditionItem = 270,  // 270..279, one per row
  kEntryContentBarItem = 1002,
  kEntryTabLinkMarkItem = 5300,     // + tab position
  kEntryQuickListItem = 5700,
};

// Flags of InsertIntoEntry: the low byte is the separator character.
inline constexpr int32_t kInsertPlain = 0x100;
inline constexpr int32_t kInsertRestyle = 0x200;

inline constexpr int16_t kEntryStringList = 8313;
inline constexpr int16_t kEntryHelpList = 300;
inline constexpr int16_t kEntryLinkButtonList = 8300;
inline constexpr int16_t kSubSearchRefusedAlertIndex = 76;  // list 7000
inline constexpr int16_t kChainAlertList = 7003;
inline constexpr int16_t kDuplicateNameAlertIndex = 17;
inline constexpr int16_t kNoAnalysisAlertIndex = 9;
// An error index that says the error was reported already.
inline constexpr int16_t kErrorAlreadyShown = 10000;
// A document is entered at most this often in one run chain.
inline constexpr int16_t kMaxChainEntries = 10;

class TEntryDoc : public TTextViewController {
 public:
  TEntryDoc(TQuorvaModel* owner, int16_t kind, const std::string& fontName, int16_t fontSize,
            uint8_t fieldOption, bool quiet);
  ~TEntryDoc() override;
  std::string ClassName() const override { return "TEntryDoc"; }

  // ---- overrides ----
  int16_t GetDocKind() override { return fKind; }
  bool IsEntryDoc() override { return true; }
  bool UsesEntryText() override { return true; }
  bool CanSave() override { return true; }
  bool HasRecycleButton() override;
  bool GetKeyboardLanguage(int16_t& language) override;
  TUserText* GetUserTextForItem(int16_t item) override;
  TUserText* GetMainUserText() override;
  bool GetActiveUserText(TUserText*& text, bool usePoint, const PointF& p) override;
  bool IsLeftToRight(bool flag) override;
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  int16_t GetColumnWidth(int16_t scrollItem) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  bool DoArrowKey(bool down) override;
  void DoDefaultButton() override;
  void DoOKButton(bool linked, bool interactive, bool& ok) override;
  void DoCancel(bool& handled) override;
  bool DoTabKey(bool forward) override;
  void ContentChanged() override;
  void GetLinkButtonInfo(TControlItemInfo* info) override;
  void ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following,
                        bool update) override;
  void LinkTo(TDocument* other) override;
  void UnlinkAll() override;
  void AdoptStateFrom(TDocument* replaced, int32_t& position) override;
  bool TriggersAutoSelect(uint8_t ch, int32_t position) override;
  void InsertIntoEntry(const std::string& text, int32_t flags) override;
  // count is the language, flag plain.
  void SetEntryText(const std::string& text, int32_t count, bool flag) override;

  // ---- operations subclasses give meaning to ----
  virtual TQuorvaView* GetContentView();
  virtual void FollowLinkedDoc(TEntryDoc* source, int32_t position) {}
  virtual TObj* GetRefList() { return nullptr; }
  virtual void TakeSearchTerm(int16_t moduleType, const std::string& term, TObj*& module) { module = nullptr; }
  virtual void AddBookmark() {}
  virtual void ResetAfterRun() {}
  virtual int16_t GetEntryHeight();
  virtual int16_t GetEntryExtraHeight();
  virtual int16_t GetContentTop();
  virtual void AddOrRemoveCondition(int16_t row, bool add, bool flag, bool relayout) {}
  virtual void MarkEntryModified();
  virtual void GetEntryRect(Rect& r);
  virtual void GetEntryPopupPoint(Point& p);
  virtual void GetContentTopMargin(int16_t& margin) { margin = 0; }
  virtual void NextSearchType() {}
  virtual void SetSearchType(int32_t type, bool force, bool keepFocus) {}
  virtual TUserText* CreateEntryText();
  virtual bool ShowsEntry() { return fEntryHeight > 0; }
  virtual void EntryAreaResized(int16_t delta) {}
  virtual void PrepareRun(bool linked);
  virtual bool HasErrorInDataSource() { return false; }
  virtual bool ResetsAfterRun() { return true; }
  virtual void MarkEntryCurrent();
  virtual bool RunEntry(bool linked) { return true; }
  virtual TObj* RunAsSubSearch(bool flag, TEntryDoc* other, bool& failed);
  // Whether the entry names the window (a bracketed command).
  virtual bool EntryRefersToDoc(const std::u16string& name, TWindow* window, bool& found, bool flag) {
    found = false;
    return false;
  }
  virtual bool FixAndRetry() { return false; }
  virtual void AllowEntryFocus(bool flag, bool& allow) { allow = true; }
  virtual void GetEntryLanguage(int16_t& language) { GetLanguage(language); }
  // The font and size the window's entries write a language in, when the
  // window has its own; false: the program's font for the language.
  virtual bool GetOwnEntryFont(int16_t language, std::string& fontName, int16_t& size) { return false; }
  virtual void ShowEntryError(bool noSelect);
  virtual void ApplyHistorySettings(int16_t setting1, int16_t setting2, bool moduleLanguage,
                                    bool alternative, bool flag) {}
  virtual void GetOptionModes(int16_t& mode, int16_t& second) { mode = second = 0; }
  virtual bool IsAltSearchKind() { return false; }
  virtual int16_t GetSearchField() { return 0; }
  virtual void GetHistorySettings(int16_t& setting1, int16_t& setting2, bool& alternative) {
    setting1 = fEntryLanguage;
    setting2 = 1;
    alternative = false;
  }
  virtual void ClearEntry();

  // ---- other operations ----
  int32_t GetCurrentVerse() const { return fCurrentVerse; }
  TObj* GetRefListGroup() const { return fRefListGroup; }
  void ChangeSearchType(int32_t type, bool keepFocus) { SetSearchType(type, false, keepFocus); }
  void SetConditionCount(int16_t count, bool relayout, bool flag);
  void RecallHistory(int32_t n);
  TQuorvaView* ScrollToVerse(int32_t position, bool update);
  void AddToHistory();
  bool IsEntryModified() const { return fEntryModified; }
  void SetEntryModifiedMark(bool on) { fEntryModified = on; }

  // ---- geometry ----
  int16_t GetEntryTop();
  int16_t GetEntryBottom();
  int16_t GetContentTopInModel();
  int16_t ModelTop();
  void CalcContentRect();
  int16_t GetBottomReserve();
  void ResizeEntryArea(int16_t delta, const Rect& limits);
  void AdjustEntryHeightForLanguage(int16_t newLanguage);
  void PlaceEntryField();

  // ---- runs and links ----
  void ClearRunMarks();
  void RunLinkedEntries(bool linked, bool firstPass, bool& ok, bool& found);
  bool CheckUniqueName(TEntryDoc* other);
  void AfterRun(bool interactive);
  void EntryModified();
  void AddLink(TEntryDoc* other);
  void RemoveLink(TEntryDoc* other);
  void UpdateLinkMark();
  void FollowLinks(TEntryDoc* source, int32_t position);
  void MarkLinkLeader();
  void MakeLinkIdUnique();
  void OpenSearchAnalyses(int16_t request);
  int32_t LinkCount() const { return static_cast<int32_t>(fLinkedDocs.size()); }
  TEntryDoc* LinkedDoc(int32_t n) const;  // 1-based
  uint64_t LinkId() const { return fLinkId; }

  // ---- entry text (scripts, fonts, insertion) ----
  void SetEntryLanguage(int16_t item, int16_t language, bool rightToLeft, bool utf8);
  void RecodeEntryText(int16_t language, int16_t item, bool wholeRange, bool insertBlank, uint8_t lastChar);
  void InsertCommandWithName(const std::string& name);
  void ConvertEntryToLegacy();
  bool EntryTextEquals(const std::string& bytes, int32_t count);
  // The entry's bytes; empty without an entry text.
  std::string EntryBytes();
  void SetEntryBytes(const std::string& bytes, bool redraw);
  // Puts a quick-entry suggestion in place of the last word.
  void TakeQuickEntrySuggestion(const std::string& text, int16_t action, int16_t sourceKind);
  // Inserts into the active text; with selectBack > 0 the selection becomes
  // selectLength bytes ending selectBack before the insertion's end.
  void InsertIntoEntryText(const std::string& text, int32_t selectBack, bool plain, bool restyle, uint8_t separator,
                           int32_t selectLength);

  // The value and maximum of an item's control; false without the control.
  virtual bool GetItemValues(int16_t item, int32_t& value, int32_t& maximum);
  virtual void SetItemValue(int16_t item, int32_t value);
  void HideQuickEntry();
  // The suggestions are rebuilt once the keys already typed are handled: a
  // fast typist's keys each rebuilding a long list would keep the window
  // from drawing and hold back the clicks queued behind them.
  void QueueQuickEntry();
  // A queued rebuild done now, before the list is read (Tab, arrows, Return,
  // Escape, or the queue's turn).
  void ShowPendingQuickEntry();
  // Rebuilds and shows the suggestions (the window layer's windows).
  virtual void RebuildQuickEntry() {}
  // A press in an entry moves the caret away from the word the suggestions
  // complete: they go.
  void TextPressed(int16_t) override { HideQuickEntry(); }
  // The quick entry's chosen suggestion in place of the last word.
  void TakeChosenSuggestion();

  // ---- fields, in the order the document keeps them ----
  int16_t fKind = 0;
  int16_t fEntryHeight = 0;
  int16_t fRunCount = 0;
  int16_t fConditionCount = 0;
  int16_t fEntryLanguage = 1;
  int16_t fEntryFontSize = 0;
  int32_t fSearchType = 0;
  double fRunStartTime = 0;
  std::string fEntryFontName;
  Rect fEntryAreaRect;
  std::unique_ptr<TUserText> fEntryText;
  std::vector<TEntryDoc*> fLinkedDocs;
  TObj* fRefListGroup = nullptr;
  int32_t fCurrentVerse = 0;
  uint64_t fLinkId = 0;
  std::unique_ptr<THistory> fHistory;
  std::unique_ptr<TError> fError;
  std::vector<std::string> fStrings;
  uint8_t fLinkMark = 0;
  bool fRanMark = false;
  bool fSubclassFlag = false;
  uint8_t fFieldOption = 0;
  bool fQuiet = false;
  bool fRunFlags[3] = {false, false, false};
  bool fEntryModified = false;
  // Whether the quick entry (item 263) is shown; the control layer reports it.
  bool fQuickEntryShown = false;
  bool fHasQuickEntry = false;
  bool fQuickEntryPending = false;
  // Set on a window whose documents do not follow links (the window layer).
  bool fLinkSuppressed = false;
  // The item of the text the last error names.
  int16_t fErrorItem = kEntryFieldItem;

 protected:
  // The whole entry in an interface colour (11 current, 12 modified).
  void RecolorEntry(int32_t colorKind);
};

// State of the run chain shared by all entry documents: an error of the
// chain was seen / the next error may be shown as an alert.
extern bool gChainErrorSeen;
extern bool gChainMayReport;
// The alert that no analysis is chosen was shown in this program run.
extern bool gNoAnalysisAlertShown;

// The search language's command table, installed by the search layer. Nil
// hooks know no command.
struct TEntryCommandHooks {
  // Commands whose argument names a module or another window.
  bool (*isModuleNamingCommand)(const std::string& word) = nullptr;
  // Whether the word is a command name at all.
  bool (*isCommandName)(const std::string& word) = nullptr;
  // Entry n of the command-name table (9: the command that takes a name).
  std::string (*commandName)(int16_t n) = nullptr;
  // Whether the word names an installed text module; its language.
  bool (*textModuleLanguage)(const std::string& word, int16_t& language) = nullptr;
};
extern TEntryCommandHooks gEntryCommandHooks;

// The bit of an analysis code (0 for codes without one) and the analyses the
// settings choose for a document kind.
int32_t AnalysisBitForCode(int16_t code);
int32_t AnalysisBitsFromSettings(int16_t kind);

// Line height of an entry for its script.
int16_t GetEntryLineHeight(int16_t language);
// Offset of the entry field's right edge from the model's right edge.
int16_t EntryRightOffset(int16_t kind);
// The open entry documents, oldest first.
const std::vector<TEntryDoc*>& OpenEntryDocs();

// What the entry documents ask of the layers above them. Nil hooks answer
// the neutral value (nothing happens, false, zero).
struct TEntryDocHooks {
  // The history popup's control rebuilds its menu; value above 1 -> 1.
  void (*historyChanged)(TEntryDoc* document) = nullptr;
  // The application: a search starts, the module was used, the waiting
  // window, the cursor, the tutorial.
  void (*noteSearchStarted)() = nullptr;
  void (*recordRecentModule)(TEntryDoc* document) = nullptr;
  void (*activateWaitingWindow)() = nullptr;
  void (*adjustCursor)() = nullptr;
  void (*notifyTutorial)(const char* action) = nullptr;
  // The palette mode of the application and its menu command.
  bool (*paletteMode)() = nullptr;
  void (*doMenuCommand)(int16_t menu, int16_t item) = nullptr;
  // An alert of (list, index) with its detail and insert text.
  void (*showAlert)(int16_t list, int16_t index, int16_t detail, const std::string& insert) = nullptr;
  // The application is copying windows in bulk / saving a workspace /
  // re-opening a session / reading an old-layout session.
  bool (*copyingWindows)() = nullptr;
  bool (*savingWorkspace)() = nullptr;
  bool (*reopeningSession)() = nullptr;
  bool (*oldLayoutSession)() = nullptr;
  // A new reference-list group for a document (the module layer's).
  TObj* (*makeRefListGroup)() = nullptr;
  void (*freeRefListGroup)(TObj* group) = nullptr;
  // The verse at the current position of a document's reference list; false
  // when the list is empty or not of a text module.
  bool (*currentListVerse)(TEntryDoc* document, int32_t& verse) = nullptr;
  // Shows or hides a link mark item of a zone's tab bar (position n >= 1).
  void (*showTabLinkMark)(TEntryDoc* document, int32_t position, bool show) = nullptr;
  // The link count text (item 267).
  void (*setLinkCountText)(TEntryDoc* document, const std::string& text) = nullptr;
  // Analyses: the link zone exists / opens one analysis (kind, sub-kind),
  // then the application selects them and shows the zone; false on failure.
  bool (*hasLinkZone)(TEntryDoc* document) = nullptr;
  bool (*openLinkZone)(TEntryDoc* document, int16_t kind, int16_t subKind) = nullptr;
  bool (*analysisButtonShown)(TEntryDoc* document) = nullptr;
  // The run of the window selects the document (TWindow.SelectDocument) and,
  // when interactive, brings the window to the front.
  void (*selectDocument)(TEntryDoc* document, bool interactive) = nullptr;
  // A quick-entry suggestion that is a command (action 1 or 2): the menu
  // item of that name is carried out.
  void (*runQuickCommand)(TEntryDoc* document, const std::string& command, int16_t action) = nullptr;
};
extern TEntryDocHooks gEntryDocHooks;

// Links between entry documents as the window menu and the sessions see them:
// a document's link id (0 for any other document), the documents linked to it
// in order, and a tie of two that are not linked yet.
int64_t EntryLinkId(TDocument* document);
void LinkedEntryDocuments(TDocument* document, std::vector<TDocument*>& linked);
void TieEntryDocuments(TDocument* first, TDocument* second);
