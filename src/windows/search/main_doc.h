#pragma once
// TMainDoc: the base of every search tab. A text window with an entry above
// its panes that keeps the search options (field type, context, range,
// third option), the verse ranges of the search range and the hit list. It
// runs an entry of verse references itself and hands a word search to
// RunSearch, which the search tab gives meaning; after a failed search it
// retries as verses, offers the literal search of a tagged Hebrew text, or
// opens the word list.

#include <cstdint>
#include <memory>
#include <string>

#include "panes/textwindow/pane_doc.h"

class THitList;
class TVsGroupArray;
class TVsTable;
class TWdStatInfoArray;

// Highlighting all hits: the question (list 151) and the alerts (list 7003).
inline constexpr int16_t kHighlightAllQuestionList = 151;
inline constexpr int16_t kHighlightAllQuestionIndex = 19;
inline constexpr int16_t kUnhighlightAllQuestionIndex = 20;
inline constexpr int16_t kHighlightAlertList = 7003;
inline constexpr int16_t kTooManyHitsToHighlightIndex = 53;
inline constexpr int16_t kHighlightVerseUnreadableIndex = 70;
inline constexpr int16_t kHighlightFileFullIndex = 71;
inline constexpr int32_t kMaxHitsToHighlight = 150000;

// list 7001: the offer of a literal search (question, further text).
inline constexpr int16_t kLiteralSwitchAlertList = 7001;
inline constexpr int16_t kLiteralSwitchAlertIndex = 45;
inline constexpr int16_t kLiteralSwitchDetailIndex = 46;
// Free memory a run asks for the text (KB).
inline constexpr int32_t kRunMemoryKB = 64000;
// The go-to item that steps to the first hit.
inline constexpr int16_t kGoToFirstHitItem = 408;

// The verses of context before and after a hit verse for contexts 2-7.
int32_t ContextVerseCount(int16_t context);
// A single reference that is a passage: a hyphen or en dash, or an "f"/"F"
// after a verse number.
bool EntryNamesPassage(const std::string& entry);

class TMainDoc : public TPaneDoc {
 public:
  TMainDoc(TProtoVersion* module, bool paneFlag, bool ignored, bool startWithContext1,
           TQuorvaModel* owner = nullptr);
  ~TMainDoc() override;
  std::string ClassName() const override { return "TMainDoc"; }

  // ---- what the search tab gives meaning to ----
  virtual void ResetHits() {}
  virtual bool RunSearch(bool flag, const std::string& entry, TDocument* other) { return true; }
  virtual void CountRangeVerses(int32_t& count) { count = 0; }
  virtual void GetRangeBounds(int32_t& first, int32_t& last) { first = last = 0; }
  virtual bool VerseInRange(int32_t verse) { return false; }
  virtual bool SpanInRange(int32_t first, int32_t last) { return false; }
  virtual void CollectSearchWords(TIntArray& list) {}
  virtual void GetTermCount(int16_t& count) { count = 0; }
  virtual void GetTermItemCount(int16_t term, int16_t& count) { count = 0; }
  virtual void GetTermItem(int16_t term, int16_t item, TObj*& object) { object = nullptr; }

  // ---- options ----
  void SetContext(int16_t context);
  void SetFieldType(int16_t fieldType);
  void UpdateUnitTable();
  void ResetSearchRange();
  void RenameFromModule();
  // Brings forward the book-name window of the current pane's text, or opens
  // one; answers it (nil when none could be opened).
  TDocument* OpenBookNameWindow();

  // ---- runs ----
  bool RunEntry(bool linked) override;
  bool RunVerseEntry();
  bool RunWordEntry(bool flag, TDocument* other);
  void ApplyRefList(TRefList* list, bool flag) override;
  void ScrollToFirstHit();
  void ShowEntryError(bool noSelect) override { ShowEntryError(noSelect, false, 0); }
  virtual void ShowEntryError(bool flag, bool secondFlag, int16_t code);
  // The entry again as verse references; the search type comes back when
  // that fails too.
  bool RetryAsVerses();
  // The search again as verse references after the final letters of a Greek
  // or Hebrew entry were made plain; when that fails too the user sees the
  // entry as typed and the first error.
  void RetryWithFinalLetters(bool showError, int16_t language);

  // ---- highlighting every hit (highlight_all_hits.cpp) ----
  // Paints every hit of the window with the style, or takes the style's
  // highlighting off them (style 0), and saves the highlight file. More than
  // 150000 hits, a full highlight file or a verse that cannot be read change
  // nothing and alert.
  void HighlightAllHits(TProtoPane* pane, TProtoVersion* module, int16_t style);
  // The answer to the question before highlighting all hits (list 151,
  // index 19 or 20): button 1 runs it with the style the pane asked for.
  void AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) override;

  // ---- overrides ----
  bool UsesModuleLanguage() override { return fSearchType != 1; }
  void GetOptionModes(int16_t& mode, int16_t& second) override {
    mode = fFieldType;
    second = fThirdOption;
  }
  bool ShowsVerseReference() override { return fContext == 8; }
  bool ShowsHitsInPane(TProtoPane* pane) override;
  bool JoinsEntryLines() override { return true; }
  void SetSearchType(int32_t type, bool force, bool keepFocus) override { fSearchType = type; }
  void UpdateEntryLanguage(bool force) override;
  void SetMainModule(TProtoVersion* newModule, TProtoVersion* oldModule) override;
  // After the switch, text panes left on the old text or another corpus
  // follow the new one.
  void SetModuleByName(const std::string& name) override;
  // Lines pasted into the entry become separators.
  void TextChanged(bool byTyping) override;
  void RebuildQuickEntry() override;
  // From the entry: its language and "V" or "W"; from a pane: the module it
  // shows and its verse in that module's numbering.
  void GetLinkInfo(bool flag, int16_t& kind, bool& usesEntry, std::string& reference,
                   std::string& moduleName) override;

  int16_t fFieldType = 0;
  int16_t fUnitKind = 0;
  int16_t fResultFieldType = 0;
  int16_t fThirdOption = 1;
  int16_t fRangeChoice = 1;
  int16_t fContext = 8;
  // The context number that Search Context's switch to 1 goes back to (0: none).
  int16_t fRememberedContext = 0;
  TVsTable* fUnitTable = nullptr;
  std::unique_ptr<TVsGroupArray> fVerseRanges;
  std::unique_ptr<TVsGroupArray> fTypedVerseRanges;
  std::unique_ptr<THitList> fHitList;
  std::string fLastEntry;
  bool fUsesVerseTable = true;

  // The module the last word search ran on (empty after a verse search).
  std::string fSearchedModuleName;
  bool fRetryInProgress = false;
  bool fSearchFailed = false;
  bool fLiteralOffered = false;
  bool fLiteralSettled = false;
  bool fNamedAutomatically = true;
  std::string fWindowName;
  // The style the search tab asked to paint all hits with, for the current
  // pane, until the question is answered (0: none).
  int16_t fAllHitsStyleRequest = 0;
};

// What the search window asks of the application. Nil hooks: the window is
// the front one, memory is there, no alert is shown.
struct TMainDocHooks {
  bool (*isFrontDocument)(TMainDoc* doc) = nullptr;
  bool (*checkMemory)(TMainDoc* doc, int32_t kilobytes) = nullptr;
  bool (*shuttingDown)() = nullptr;
  void (*askLiteralSwitch)(TMainDoc* doc) = nullptr;
};
extern TMainDocHooks gMainDocHooks;
// The application's answers (front document, memory, quitting, the literal
// search question); installed at start-up.
void InstallMainDocHooks();
void RemoveMainDocHooks();
