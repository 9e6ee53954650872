#pragma once
// TLongTextDoc: the analysis window that shows one long generated report
// computed from the hits of a search (statistics, word frequencies,
// concordances, parsing lists and text differences descend from it). The
// report is a TLongTextDisplayList shown by a TLongText in item 550; the
// subclasses write it paragraph by paragraph with an AnalysisFillRec and
// rebuild it wholesale whenever the search has new results.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "search/analytics/link_doc.h"

class TLongText;
class TLongTextDisplayList;
class TProgressDlg;
class TSingleVerse;
class TStyleInfo;
class TTextChars;
class TWdHitStatInfoArray;
class TVersion;
class TWorkspace;

// The memory a flush makes sure of, in kilobytes.
inline constexpr int32_t kAnalysisFlushKilobytes = 100000;
// The interface font of reports.
inline constexpr const char* kReportFontSpec = "LatoPS-400/FMT";

// The memory check of report flushes: true when the kilobytes can be had
// (the application trims its caches first). Tests install their own.
using TAnalysisMemoryCheck = std::function<bool(int32_t kilobytes)>;
void SetAnalysisMemoryCheck(TAnalysisMemoryCheck check);
// The program's check: the cached available memory (read at most once a
// second), then the application's own check that trims its caches.
bool AnalysisMemoryAvailable(int32_t kilobytes);
// Asks the installed check (a test's) or the program's for the kilobytes.
bool AnalysisMemoryOK(int32_t kilobytes);

// The four point sizes of a report size step (1..7, any other step as 4).
struct TReportSizes {
  int16_t report = 14;
  int16_t greek = 18;
  int16_t hebrew = 24;
  int16_t arabic = 30;
};
TReportSizes GetReportSizes(int16_t step);
// The point size of text in a script at a size step.
int16_t ScriptReportSize(int16_t step, int16_t script);

// The kit with which a report writes one paragraph at a time.
struct AnalysisFillRec {
  AnalysisFillRec();
  ~AnalysisFillRec();

  std::string fFontName;
  int16_t fTextSize = 14;
  int16_t fScriptSize = 14;
  int16_t fScriptCode = 1;
  std::unique_ptr<TSingleVerse> fVerse;
  std::unique_ptr<TTextChars> fChars;
  std::unique_ptr<TStyleInfo> fBold;
  std::unique_ptr<TStyleInfo> fItalic;
  std::unique_ptr<TStyleInfo> fHitStyle;
  std::unique_ptr<TStyleInfo> fSmall;
  std::unique_ptr<TStyleInfo> fSmallCaps;
  std::unique_ptr<TStyleInfo> fSecondGreek;
  std::unique_ptr<TStyleInfo> fSecondGreekHit;
  std::unique_ptr<TStyleInfo> fScriptBold;
  std::unique_ptr<TStyleInfo> fScript;
  std::unique_ptr<TStyleInfo> fOtherScript;
  std::unique_ptr<TStyleInfo> fGreek;
  std::unique_ptr<TStyleInfo> fHebrew;
  double fScopeWords = 0;
  double fScopeRatio = 0;
  bool fScriptNotGreek = false;
  bool fManuscript = false;
  bool fMarkerUsed = false;
  bool fFlag = false;

  // Where the next characters go (the length collected so far).
  int32_t Position() const;
  // Appends characters; with a style, they join its ranges.
  void Append(const std::string& bytes, TStyleInfo* style = nullptr);
};

class TLongTextDoc;

void InitAnalysisFillRec(TLongTextDoc* document, int16_t sizeStep, const std::string& fontName,
                         AnalysisFillRec& fill, TProtoVersion* secondText, TProtoVersion* otherModule, bool flag,
                         bool withHitStyles);
// One paragraph from the collected characters; stop is set (and nothing
// added) when the memory check refuses.
void FlushAnalysisFillRec(TLongTextDoc* document, AnalysisFillRec& fill, bool themeColor, bool& stop);
void FreeAnalysisFillRec(AnalysisFillRec& fill);
// The word's gloss (after a tab when asked), in bold; only for a search tab's
// text with a gloss.
void AppendWordGloss(TLongTextDoc* document, AnalysisFillRec& fill, const std::string& word, bool withTab);
// The gloss of a word of the text (the text's own gloss, or for a tagged
// text the program's Greek or Hebrew one); empty without one.
std::u16string TextWordGloss(TVersion* text, const std::string& word);
// After a zoom of one step to newStep: every run's size scaled by the ratio
// of the report sizes of the new and the old step, then back to the top.
void RescaleReportSizes(int16_t newStep, TLongTextDoc* document, bool smaller);

class TLongTextDoc : public TLinkDoc {
 public:
  // subKind is the analysis; statInfo links it to its search (nil: unlinked).
  TLongTextDoc(TQuorvaModel* owner, int16_t subKind, TStatInfo* statInfo, int16_t textOption);
  ~TLongTextDoc() override;
  std::string ClassName() const override { return "TLongTextDoc"; }

  // Puts the document into a window (the given workspace; nil: the one
  // TargetWorkspace names), titles it, sets the view up and, unless
  // buildLater, shows it and builds the report. False when no window could be
  // had.
  bool OpenInWindow(bool buildLater, TWorkspace* into = nullptr);
  // The workspace a new analysis window joins: the given one; else that of
  // the zone the application names for it (a duplicated window's), else the
  // front one, else a new one.
  static TWorkspace* TargetWorkspace(TWorkspace* into = nullptr);

  // ---- overrides ----
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void ResetResults() override;
  void WriteToFile(TFile* file, int16_t format, bool& error) override;
  void DoPageKey(int16_t key, const QuorvaEvent& event) override;
  void ScrollToPosition(int32_t position, bool scroll, bool fromText, bool flag, bool update) override;
  void SearchResultsChanged() override;
  void SearchSettingsChanged() override;
  TObj* GetLongText() override;

  // ---- new operations ----
  virtual void UpdateTitle();
  virtual void CreateLongText();
  // Computes the report; empty here.
  virtual void BuildReport(bool fromChange) {}
  virtual bool IsUnicodeParagraph(int32_t paragraph) { return false; }

  // A build starts on an empty report (the text drops its rows) and ends by
  // showing the new report from its top.
  void BeginReport();
  void EndReport();

  // ---- progress of long builds ----
  // Called once per item by a build: after 90 ticks the progress dialog
  // opens, every 250 items it is updated; false once the user cancelled
  // (what was written stays).
  bool BuildProgressOK(int32_t done, int32_t total);
  // Closes the dialog of the last build.
  void EndBuildProgress();

  TLongText* GetLongTextObject() const { return fLongText; }
  // The report's paragraph count.
  int32_t ParagraphCount() const;

  std::unique_ptr<TLongTextDisplayList> fDisplayList;
  int16_t fTextLanguage = 1;
  int16_t fTextOption = 0;
  std::unique_ptr<TWdHitStatInfoArray> fHitStats;
  int32_t fHitStatCount = 0;
  std::unique_ptr<TObj> fOwnedExtra;
  bool fTaggedText = false;
  int16_t fSizeStep = 4;
  // Whether the title follows the search.
  bool fNameUpdates = true;

 protected:
  TLongText* fLongText = nullptr;  // owned; the document's main text
  // The build's progress: its start tick, the dialog once open.
  uint32_t fProgressStart = 0;
  TProgressDlg* fProgressDialog = nullptr;
  bool fProgressStarted = false;
};

// The progress dialog a build opens; tests replace it.
struct TBuildProgressHooks {
  // Opens the dialog; nil when there is none.
  TProgressDlg* (*open)() = nullptr;
  // Shows done of total; false once Cancel was pressed.
  bool (*show)(TProgressDlg* dialog, int32_t done, int32_t total) = nullptr;
  void (*close)(TProgressDlg* dialog) = nullptr;
  // The tick clock (60 a second).
  uint32_t (*ticks)() = nullptr;
};
// The defaults use the framework's progress dialog and tick clock.
TBuildProgressHooks& BuildProgressHooks();
