#pragma once
// THelpsSearchDoc: the tool window that searches its tool. The main entry and
// up to four extra rows each search one field (or all fields of a language);
// their results are combined row by row and shown in the tool's panes,
// counted in a hit list, offered to linked analysis windows and to the
// searches of other windows. The window answers document kind 6 (17 for the
// user-module window built on it).
//
// Its members live in several files: the window and the requests
// (helps_search_doc.cpp), the run and its results (helps_search_run.cpp),
// the saved state, hit highlighting and the link report in their own files.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "windows/tools/helps_main_doc.h"

class TFile;
class THitList;
class THelpsRefList;
class TInt64Array;
class TProtoPane;
class TStatInfo;
class TTextChars;
class TWorkspace;
struct TToolHitTables;
struct TToolRunState;

// A search that another window asks a tool search window to run.
struct THelpsSearchRequest {
  // The search text and the one tried when it finds nothing (empty: none).
  std::string fText;
  std::string fAlternative;
  // The field to search (0: keep the window's) and the field of one extra
  // condition (a second request's).
  int16_t fField = 0;
  int16_t fExtraField = 0;
  // No alerts, and the window is not shown for this run.
  bool fQuiet = false;
  // Passed to the OK button's run as its "linked" option.
  bool fRunOption = false;
};

// A tool whose articles are keyed to Scripture references.
inline constexpr int16_t kToolScriptureKeyedKind = 3;

// Alerts of the search window.
inline constexpr int16_t kToolSubSearchErrorList = 7000;
inline constexpr int16_t kToolSubSearchSelfIndex = 77;
inline constexpr int16_t kToolSubSearchLanguageIndex = 78;
inline constexpr int16_t kToolSubSearchScriptureIndex = 112;
inline constexpr int16_t kToolNoHitsAlertList = 7001;
inline constexpr int16_t kToolNoHitsPhraseIndex = 16;
inline constexpr int16_t kToolHighlightAlertList = 151;
// Hits more than this are not highlighted (alert 7003/53).
inline constexpr int32_t kToolMaxHighlightHits = 150000;
inline constexpr int16_t kToolHighlightLimitList = 7003;
inline constexpr int16_t kToolHighlightLimitIndex = 53;
// Offset between a reference list's relative entries and display units.
inline constexpr int32_t kToolRefOffset = 32767;

class THelpsSearchDoc : public THelpsMainDoc {
 public:
  // hidden: not shown after the request ran; mode4 / mode1: the display mode
  // a request asks for; restoring: the saved-state reader fills the window.
  // request (may be nil) runs at once, with second as one extra row.
  THelpsSearchDoc(TQuorvaModel* owner, int16_t kind, THelpsVersion* tool, bool hidden, bool mode4, bool mode1,
                  bool restoring, int16_t field, const THelpsSearchRequest* second,
                  const THelpsSearchRequest* request);
  ~THelpsSearchDoc() override;
  std::string ClassName() const override { return "THelpsSearchDoc"; }

  // A new window on the tool in the front workspace (or into), with one tool
  // pane; the request (may be nil) runs in it. Nil when none could be made.
  static THelpsSearchDoc* Open(THelpsVersion* tool, TWorkspace* into, int16_t kind, bool show,
                               const THelpsSearchRequest* request = nullptr,
                               const THelpsSearchRequest* second = nullptr, bool hidden = false);

  // Runs a request in this window (an open window reused by another one).
  // scope below 1: 1 for tools without sections, else 3.
  void ApplyRequest(const THelpsSearchRequest* request, const THelpsSearchRequest* second, bool hidden,
                    int16_t scope);

  // ---- overrides ----
  void GetActivityType(std::u16string& text) override;
  TDictionary* GetActivityInfo() override;
  // Highlighting answers (list 151, 20/19) and the no-hits question
  // (7001, 16/45); everything else goes to the base as well.
  void AlertResult(int16_t list, int16_t index, intptr_t data, TQuorvaModel* model, int16_t button) override;
  int32_t GetSaveVersion() override { return 4; }
  void SetName(const std::u16string& name) override;
  bool OKToClose() override;
  int16_t GetTextScript() override;
  bool ResetsAfterRun() override { return false; }
  TObj* RunAsSubSearch(bool flag, TEntryDoc* other, bool& failed) override;
  bool EntryRefersToDoc(const std::u16string& name, TWindow* window, bool& found, bool flag) override;
  void ShowEntryError(bool noSelect) override;
  void GetEntryHits(int32_t entry, bool flag, TBoldHit* hits) override;
  int32_t GetHitRef(int32_t n) override;
  int32_t GetHitRefCount() override;
  void WriteDocState(TFile* file, bool& error) override;
  void DisplayResults(bool scroll) override;
  bool RunToolSearch(bool mainOnly, bool option, TDocument* other) override;
  void ResetForNewTool() override;
  // The analytics button (item 12): shown only while the window has a
  // search text and its tool is Scripture-keyed in a window of kind 6.
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void FillItemMenu(int16_t item, TMenu* menu) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void UpdateGoToButtons(bool noRedraw) override;
  // Return in an extra row runs the search as it does in the main entry.
  void DoDefaultButton() override;
  // Whether the analytics button is shown now.
  bool ShowsAnalyticsNow();

  // ---- new operations ----
  // The word numbers of the hits in display unit entry (a new array the
  // caller owns); nil when there are none.
  TInt64Array* GetHitPositions(int32_t entry);
  // The position shown first after a run.
  virtual void GetStartEntry(int32_t& entry);
  // In the textual-apparatus tool: the hit unit whose article's title
  // matches the entry text (else the shortest title's); 0 for none.
  int32_t ChooseApparatusHit(const std::string& entryText, int16_t entryLanguage);
  // Stored versions 1 and 2 kept the window's analysis windows after the
  // pane records; a plain window reads none (the record is stepped over).
  virtual void ReadExtraState(TFile* file, bool& ok, bool& error);

  // ---- the saved state (its own file) ----
  void ReadDocState(TFile* file, bool& ok, bool& error);
  // Into a new search window of the same tool.
  void CopyStateTo(THelpsSearchDoc* target);
  // File > Duplicate Window's copy: a new window of the same tool with this
  // one's state, shown; nil when none could be made.
  THelpsSearchDoc* CopyWindow();

  // ---- highlighting the hits (its own file) ----
  // Marks (style above 0) or erases (style 0) every hit word of the search
  // in module's section of the highlight file.
  void HighlightToolHits(TProtoPane* pane, TProtoVersion* module, int16_t style);

  // ---- developer commands (their own file) ----
  // A main entry "[DEBUG ..." in developer mode: true, and the search does
  // not run ("[DEBUG Links]" starts the link report).
  bool DoDebugActionOK();

  // A daily-reading tool in the daily reading's window: the verses window
  // beside it shows the verses of the article shown first.
  void SyncVersesWindow();

  // ---- the run (helps_search_run.cpp) ----
  // One field / every field of the entry's language for the active entry.
  bool SearchOneField(bool option, TDocument* other);
  bool SearchAllFields(bool option, TDocument* other);
  // Whether a field is searched by an all-fields entry of language.
  bool FieldMatchesLanguage(int16_t language, int16_t field) const;
  // A field the tool adds over its stored fields of one language.
  bool IsCombinedField(int16_t field) const;
  // The combined result as the window's lists, hits and display.
  void InstallToolResult(int16_t scope, std::unique_ptr<THelpsRefList> result);
  // The active entry's text (main entry or extra row).
  std::string ActiveEntryText();
  // Checks the text and applies the flex expansion; shows a fault.
  bool PrepareToolEntry(std::string& text);
  // A sub-search for a tool of the other text encoding converts the text.
  void ConvertEntryForOtherTool(std::string& text, TDocument* other);
  // Parses and runs the text in the current field and merges the result.
  bool ParseAndMerge(const std::string& text, TDocument* other, bool option);
  // Joins one entry's result into the run's by its row's connective.
  bool MergeEntryResult(std::unique_ptr<THelpsRefList> list);
  // The hit positions of the reference list in unit form (sorted).
  const std::vector<int64_t>& HitPositions() const { return fHitPositions; }

  // The result the last run for another document left; the caller takes it.
  TObj* fSubSearchResult = nullptr;
  std::unique_ptr<THitList> fHitList;
  // The entries that hold hits, relative form.
  std::unique_ptr<THelpsRefList> fHitRefList;
  // Only for Scripture-keyed tools (kind code 3): the linked analyses.
  std::unique_ptr<TStatInfo> fStatInfo;
  // Hit positions in unit form (unit * stride + word), sorted.
  std::vector<int64_t> fHitPositions;
  int32_t fHitIndex = 1;
  // The scope of the last run's parse (1 article, 2 unit, 3 section form).
  int16_t fRunScope = 2;
  // The last run succeeded in parsing the entry.
  bool fParseOK = false;
  // The parse of the last run, for the linked analyses; owned.
  std::unique_ptr<TObj> fLastParse;
  // The state of the run in progress (nil between runs).
  TToolRunState* fRun = nullptr;
  // The running link report of the developer command; cancels and joins
  // when it goes.
  std::unique_ptr<TObj> fLinkReport;
};

// The module name of the textual-apparatus tool whose start entry is chosen
// by its article titles.
extern std::string gApparatusToolName;
// Makes the tool search windows the program opens: the analyses' class,
// which keeps its analysis windows with it; nil: plain windows.
extern THelpsSearchDoc* (*gNewToolSearchDocHook)(TQuorvaModel* owner, int16_t kind, THelpsVersion* tool, bool hidden,
                                                 bool mode4, bool mode1, bool restoring, int16_t field,
                                                 const THelpsSearchRequest* second,
                                                 const THelpsSearchRequest* request);
// A new tool search window, through gNewToolSearchDocHook when installed.
THelpsSearchDoc* NewToolSearchDoc(TQuorvaModel* owner, int16_t kind, THelpsVersion* tool, bool hidden, bool mode4,
                                  bool mode1, bool restoring, int16_t field, const THelpsSearchRequest* second,
                                  const THelpsSearchRequest* request);

// The display mode a request opens a tool in when nothing else says.
int16_t ToolDefaultDisplayMode(const THelpsVersion* tool);

// The display units a window shows for its hit units (absolute, ascending)
// in display mode 2 (whole articles) and 4 (hits headed by their article's
// first unit and those of its outline ancestors, from level firstLevel);
// other modes show the hit units. One walk over the hits.
std::vector<int64_t> ToolDisplayUnits(const TToolHitTables& tables, const std::vector<int64_t>& hitUnits,
                                      int16_t mode, int32_t firstLevel);

// Every display unit of the articles (ascending), each once.
std::vector<int64_t> ArticleDisplayUnits(const TToolHitTables& tables, const std::vector<int32_t>& articles);

// The daily-reading menu: the installed tools the list names, in its order.
inline constexpr int32_t kDailyReadingMenu = 2550;
inline constexpr int16_t kDailyReadingToolList = 10951;
// The title the daily reading gives its tool window (its first 17 characters).
inline constexpr int16_t kDailyReadingTitleList = 400;
inline constexpr int16_t kDailyReadingTitleIndex = 146;
class TMenu;
// Fills an empty daily-reading menu.
void FillDailyReadingMenu(TMenu* menu);
// Whether the tool is an item of the daily-reading menu (filled when empty).
bool IsDailyReadingTool(const std::string& moduleName);

// A tool reference list whose items are whole articles (article * stride),
// as a search of everything within ranges leaves it.
inline constexpr uint8_t kWholeArticlesMark = 1;

// The view of tool windows, registered at start-up.
void InstallToolWindowViews();
// The tool windows' notes panes: new notes files for a window and the
// notes at a unit of its list.
void InstallToolWindowPanes();

// The analysis kind an entry of the analytics popup opens; -1 for the
// heading and separators.
int16_t AnalyticsMenuKind(int32_t entry);

// The window of a document, when it is a tool search window.
THelpsSearchDoc* AsHelpsSearchDoc(TObj* doc);
