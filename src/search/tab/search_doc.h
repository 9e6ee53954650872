#pragma once
// TSearchDoc: the search tab. An entry above text panes that show the verses
// of the current result with the hit words marked. A run goes from the
// checks of the entry through the parser, the verse-level evaluation and the
// final pass to the result, which replaces the one on display only when it
// holds at least one hit: a failed, cancelled or empty run leaves the
// previous result on screen.
//
// The tab's document state (entry, options, result, hit list) lives here; the
// widgets come from the views, so hidden tabs can run on their own.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "search/search_context.h"
#include "search/tab/condition_rows.h"
#include "windows/search/main_doc.h"

class TControlItemInfo;
class TError;
class TFile;
class TMenu;
class TParseUnit;
class TPhraseWindow;
class TRefList;
class TSearchDoc;
class TStatInfo;
class TTextList;
class TSubSearchWaitUI;
class TWordStreamCache;
class TVersion;

// Alerts the tab raises.
inline constexpr int16_t kRangeAlertList = 155;
inline constexpr int16_t kRangeAlertIndex = 1;
inline constexpr int16_t kRangeAlertButtons = 13;
inline constexpr int16_t kFlexOfferList = 7001;
inline constexpr int16_t kFlexOfferIndex = 16;
inline constexpr int16_t kFlexOfferButtons = 1;
// list 7001: a verse entry that may have been meant as words (questions
// #2, #3, #4, #17); #2 and #3 as plain statements (#11, #13 with their
// further texts #12, #14) once the words search failed too.
inline constexpr int16_t kWordsInsteadList = 7001;
inline constexpr int16_t kNotABookIndex = 2;
inline constexpr int16_t kNoBookIndex = 3;
inline constexpr int16_t kReferenceOrWordsIndex = 4;
inline constexpr int16_t kLooksLikeReferenceIndex = 17;
inline constexpr int16_t kNotABookStatedIndex = 11;
inline constexpr int16_t kNotABookStatedDetail = 12;
inline constexpr int16_t kNoBookStatedIndex = 13;
inline constexpr int16_t kNoBookStatedDetail = 14;
inline constexpr int16_t kOperatorChainList = 7500;
inline constexpr int16_t kOperatorChainIndex = 235;
// Errors of list 7000 of the tab itself.
inline constexpr int16_t kNothingFoundIndex = 26;
inline constexpr int16_t kNamesItselfIndex = 77;
inline constexpr int16_t kOtherLanguageIndex = 78;
inline constexpr int16_t kVersesTabNamedIndex = 79;
// The placeholder texts of the entry (list 403: 2 verses, 3 words).
inline constexpr int16_t kEntryPlaceholderList = 403;
inline constexpr int32_t kSearchTabSaveVersion = 6;

// What the tab asks of the program; nil ones fall back to the program's own
// alert routines, no saved ranges and no batch runs.
struct TSearchTabHooks {
  // An alert owned by the tab; the chosen button reaches TSearchDoc::AlertResult.
  void (*showAlert)(TSearchDoc* doc, int16_t list, int16_t index, int16_t buttons, const std::string& insert) =
      nullptr;
  void (*beep)() = nullptr;
  // The definition of saved range index (2 and up, UTF-8); false when there is none.
  bool (*rangeDefinition)(int16_t index, std::string& definition) = nullptr;
  bool (*batchSearching)() = nullptr;
  // The name of saved range index (2 and up, MacRoman); false when there is none.
  bool (*rangeName)(int16_t index, std::string& name) = nullptr;
  // The main thread's wait for a search of another module on a worker; nil: such searches are refused.
  std::unique_ptr<TSubSearchWaitUI> (*newSubSearchWait)() = nullptr;
  // Makes the search tabs the program opens: the analyses' class, which
  // keeps its analysis windows with it; nil: plain tabs.
  TSearchDoc* (*newTab)(TProtoVersion* module, bool startWithContext1, bool versesFlag, bool restoring,
                        TQuorvaModel* owner) = nullptr;
  // The program link of the tab's current search; empty when none can be made.
  std::u16string (*programLink)(TSearchDoc* doc) = nullptr;
};
extern TSearchTabHooks gSearchTabHooks;
// A new search tab, through gSearchTabHooks.newTab when installed.
TSearchDoc* NewSearchTab(TProtoVersion* module, bool startWithContext1, bool versesFlag, bool restoring,
                         TQuorvaModel* owner);
// The chain warning is shown once per program run.
extern bool gOperatorChainWarningShown;

class TSearchDoc : public TMainDoc {
 public:
  // versesFlag: the tab starts as a list of verses.
  TSearchDoc(TProtoVersion* module, bool startWithContext1, bool versesFlag, bool restoring,
             TQuorvaModel* owner = nullptr);
  ~TSearchDoc() override;
  std::string ClassName() const override { return "TSearchDoc"; }
  // A new tab in the front workspace (or a new one); nil when none could be made.
  static TSearchDoc* Open(TProtoVersion* module, bool restoring);

  int16_t GetDocKind() override { return 1; }
  int32_t GetSaveVersion() override { return kSearchTabSaveVersion; }

  // ---- the road of a search ----
  // The base's run; a verse entry the user ran that does not read as
  // references is reported, or offered as a words search when it may be one.
  bool RunEntry(bool linked) override;
  // The answer to that offer: button 1 runs the entry as words (back to
  // verses with the reference's error when that fails too).
  void AnswerWordsOffer(int16_t button);
  bool RunSearch(bool silent, const std::string& entry, TDocument* requester) override;
  bool ExecuteSearch(bool silent, const std::string& entry, TSearchDoc* requester);
  bool PrepareSearchRange(bool silent, bool hasEntry);
  // Fills range from the saved definition of the tab's range index (emptied
  // for index 1); false (and failed) when it no longer parses.
  bool ReadSearchRange(bool silent, bool hasEntry, bool& failed, TVsGroupArray& range);
  void ReportNoHits(const TParseUnit* root, const std::string& entry, ESearchFailure failure);
  bool CanOfferFlexSearch(const TParseUnit* root, const std::string& entry);
  void CheckOperatorChain(const std::string& entry);
  TObj* RunAsSubSearch(bool silent, TEntryDoc* requester, bool& failed) override;
  // The tree of the last run for another search (the requester owns it).
  TParseUnit* TakeSubSearchRoot();

  // ---- search type and options ----
  // The type a new tab starts in.
  static int32_t InitialSearchType(TProtoVersion* module, bool versesFlag);
  static bool IsWordSearchable(const TProtoVersion* module);
  void SetSearchType(int32_t type, bool force, bool keepFocus) override;
  void NextSearchType() override;
  void SetRangeIndex(int16_t index);
  bool ResetsAfterRun() override { return fContext != 8; }
  // Sentence modes on a text without sentences fall back to verses.
  void ValidateOptionsForModule(TProtoVersion* module) override;
  // Another text: the word streams held for the old one go.
  void SetMainModule(TProtoVersion* newModule, TProtoVersion* oldModule) override;
  // ---- filled from another window (search_tab_amplify.cpp) ----
  // The amplify command: the entry, the type by the option mode (8 verses,
  // else flex or words), the mode and range of a source tab that suit this
  // text (unless kept or not wanted), and the source's panes.
  void AmplifyFrom(TDocument* source, const std::string& entry, bool flex, bool keepMode, bool noRange,
                   int16_t optionMode);
  // A restored tab made ready to run a text: option mode (0 is 1), type, the whole text.
  void SearchForText(TDocument* source, const std::string& text, int16_t optionMode, bool copyPanes, bool flex);
  void TakeOptionModeFrom(TDocument* source, bool sourceIsTab, int16_t optionMode, bool keepMode);
  void TakeRangeFrom(TDocument* source, bool sourceIsTab, int16_t optionMode);
  // The source's panes when it shows this tab's text, else one text pane.
  void CopyPanesFrom(TDocument* source);

  // ---- the tab's own items (search_tab_item_info.cpp) ----
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  // The base's handling, then the tab's (HandleSearchTabItem) with the
  // control's value; dragging the context slider changes the context at once.
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void DoItemTrack(int16_t item, const QuorvaEvent& event) override;

  // ---- condition rows ----
  void AddOrRemoveCondition(int16_t row, bool add, bool keepLayout, bool adjustEntry) override;
  // A row's choice; the range, option mode and third option follow the rows.
  void SetConditionChoice(int32_t row, int16_t choice);
  int16_t GetEntryExtraHeight() override;
  void AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) override;

  // ---- saved state (search_doc_state.cpp) ----
  void WriteDocState(TFile* file, bool& error) override;
  // After the entry records: the version and the tab's record, the search
  // history and the panes. False when a newer program wrote it (the user is
  // told) or the file is damaged (error).
  bool ReadDocState(TFile* file, const std::string& fileName, bool& error);

  // ---- user activity (search_doc_activity.cpp) ----
  void GetActivityType(std::u16string& text) override;
  // Text, entry, go-to text and program link; the caller frees it.
  TDictionary* GetActivityInfo() override;
  // Not while a workspace owning another window shows its link zone
  // (link_zone_records.cpp).
  bool OKToClose() override;

  // ---- copies (search_doc_copy.cpp) ----
  bool CanDuplicate() override { return true; }
  // A new tab on the same text with this tab's entry, options, range and
  // panes.
  void Duplicate() override;
  // The copy made by Duplicate, shown; nil when none could be made.
  TSearchDoc* CopyTab();
  // Whether a copy made now goes to a place of its own (a target zone while
  // not a whole window is copied, or a window of its own): it then takes
  // the analysis windows along.
  static bool CopyTakesAnalyses();
  // The analysis windows older files saved after the tab's record
  // (concordance: the record says concordance windows are among them);
  // accepted goes false on a layout too new, error on a damaged block. A
  // plain tab reads none: the record is stepped over whole.
  virtual void ReadExtraState(TFile* file, bool concordance, bool& accepted, bool& error);

  // ---- the result and its hits ----
  void ResetHits() override;
  // The base's installation, then the text panes' rows are built again so
  // the words they mark are those of the list now on display.
  void ApplyRefList(TRefList* list, bool flag) override;
  void RebuildTextPanes();
  void CountRangeVerses(int32_t& count) override;
  void GetRangeBounds(int32_t& first, int32_t& last) override;
  bool VerseInRange(int32_t verse) override;
  bool SpanInRange(int32_t first, int32_t last) override;
  bool IsHitModule(TProtoVersion* module) override;
  // The go-to bar, then its hit arrows.
  void UpdateNavigation() override;
  // The bar's buttons and labels, then the verse label beside the slider,
  // whose new text may no longer fit before the check boxes.
  void UpdateGoToButtons(bool noRedraw) override;
  // The tab's go-to box takes typed places, so its bar shows the hit count.
  bool CanEnterGoToText() override { return GetGoToInfo() != nullptr; }
  // Context 8 with a hit to go to: one for words, two for a verse list
  // (whose first verse is where the tab starts).
  static bool ShowsHitArrows(int16_t context, int32_t searchType, size_t hitCount);
  void GetVerseHits(TProtoPane* pane, int32_t verse, TUserTextGrp* text, TBoldHit* hits, bool flag) override;
  // Hits over several words (syntax hits): from their first word on, and
  // the words of this verse that those begun in the two verses before it
  // still cover (search_doc_hits.cpp).
  void GetVerseBars(TProtoPane* pane, int32_t verse, TBoldHit* bars) override;
  void GetUnitBars(TProtoPane* pane, int32_t verse, int32_t shownBefore, TBoldHit* bars) override;
  // The marker characters of the verse's hits that carry one, at the
  // character before their first word (an empty word steps back to the
  // first word that shares its end).
  void GetVerseMarkers(TProtoPane* pane, int32_t verse, std::vector<TVerseMarker>& markers) override;
  // The number of hit words of the result on display.
  int32_t HitWordCount() const;

  // The engine's view of the tab.
  TSearchDocument& EngineDoc();

  // The per-term statistics of the result on display and the analysis
  // windows that depend on the tab.
  std::unique_ptr<TStatInfo> fStatInfo;
  // The link id of the tab's analysis zones as the session saved it, until
  // they are attached again.
  int64_t fSavedLinkZoneId = 0;
  TParseUnit* fSubSearchRoot = nullptr;
  int16_t fShownConditionRows = 0;
  TConditionRows fRows;
  // The text's word streams in memory after the first search (read on a
  // worker; searches read the file until it is complete).
  std::unique_ptr<TWordStreamCache> fWordCache;
  TObj* fTocPopover = nullptr;
  // The reference list of the result on display (fCurrentList adds context).
  std::unique_ptr<TRefList> fResultList;
  bool fLinkedRun = false;
  // The error of a verse entry offered as words, until the user answers.
  std::unique_ptr<TError> fWordsOfferError;
  bool fCancelled = false;
  bool fFlexTypeChanged = false;
  bool fFlexSyntax = false;
  // Set from any thread to stop the run in progress.
  std::atomic<bool> fCancelRequest{false};
  // Why the last run ended without a result.
  ESearchFailure fLastFailure = ESearchFailure::kNone;
  // Runs of this tab started by other searches naming it, under way.
  int16_t fNestedRuns = 0;
  // The run under way (nil between runs): a construct run from the entry joins it.
  TSearchRun* fActiveRun = nullptr;
  // How the phrase commands of other tabs see this one.
  std::unique_ptr<TPhraseWindow> fPhraseWindow;

 private:
  class TEngineView;
  std::unique_ptr<TEngineView> fEngine;
  void ShowTabAlert(int16_t list, int16_t index, int16_t buttons, const std::string& insert);
  void InstallResult(std::unique_ptr<TRefList> list, std::unique_ptr<THitList> hits, TParseUnit* root,
                     int32_t hitUnitCount);
};

// The sentences (relative, ascending) of the verses of a result; false when
// the text cannot place a verse in a sentence.
bool VersesToSentenceUnits(TTextList& textList, const TRefList& verses, TRefList& units);

// The search unit's start and end: the debug-log lines and the hooks the
// program asks of the search tab (new search windows, the tab's view).
void SearchTabUnitStartUp();
void SearchTabUnitShutDown();
