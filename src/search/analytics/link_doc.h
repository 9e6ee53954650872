#pragma once
// TLinkDoc: the base of every analysis window that belongs to a search (a
// search tab or a tool search window). It registers with the search's
// TStatInfo, so it hears of every new result and settings change, shows its
// text under a 22-pixel header band with the two sizing buttons and the
// action button, and is written into the workspace with its search.
// TLinkDocView draws the band, places the controls and prints the report
// through the pane print class.

#include <cstdint>
#include <memory>
#include <string>

#include "windows/text/simple_text_doc.h"

class TBrowsingDocPrint;
class TFile;
class TProtoVersion;
class TStatInfo;

inline constexpr int16_t kLinkDocKind = 3;
// Analysis sub-kinds.
inline constexpr int16_t kParseLinkSubKind = 2;
inline constexpr int16_t kStatSubKind = 3;
inline constexpr int16_t kWordFreqSubKind = 5;
inline constexpr int16_t kConcordSubKind = 6;
inline constexpr int16_t kDifferenceLinkSubKind = 7;
// Items of the window.
inline constexpr int16_t kLinkSmallSizingItem = 10;
inline constexpr int16_t kLinkLargeSizingItem = 11;
inline constexpr int16_t kLinkActionItem = 12;
inline constexpr int16_t kLinkTextItem = 550;
inline constexpr int16_t kLinkScrollBarItem = 1002;
inline constexpr int16_t kLinkRecycleItem = 260;
inline constexpr int16_t kLinkHeaderHeight = 22;
// Window titles.
inline constexpr int16_t kAnalysisTitleList = 500;
// Workspace record kinds.
inline constexpr int32_t kStatRecordKind = 14;
inline constexpr int32_t kConcordRecordKind = 15;
inline constexpr int32_t kWordFreqRecordKind = 16;
// The tool search window's document kind.
inline constexpr int16_t kToolSearchDocKind = 6;

// Which list of TStatInfo an analysis of the sub-kind joins.
enum class EAnalysisList { kAnalysis, kGraph, kWordFreq, kConcord };
EAnalysisList AnalysisListOf(int16_t subKind);
// The workspace record kind of a sub-kind; 0 for the kinds not written here.
int32_t AnalysisRecordKind(int16_t subKind);
// The view kind an analysis window of a sub-kind is made with.
int16_t LinkDocViewKind(int16_t subKind);
// Rectangles of the window from the model or view bounds.
Rect LinkHeaderRect(const Rect& modelBounds);
Rect LinkTextRect(const Rect& modelBounds);
Rect LinkScrollBarRect(const Rect& viewBounds, int16_t headerBottom);

class TLinkDoc : public TSimpleTextDoc {
 public:
  // The analysis of sub-kind subKind; with a statInfo it joins the search.
  TLinkDoc(TQuorvaModel* owner, int16_t subKind, TStatInfo* statInfo);
  ~TLinkDoc() override;
  std::string ClassName() const override { return "TLinkDoc"; }

  // ---- new operations ----
  // Analyses the verse selection of a text pane instead of the hits; the
  // base does not support it.
  virtual bool AnalysePane(TDocument* paneDocument) { return false; }
  // The title index of list 500 and the suffix (": " and the source's name).
  virtual void GetTitleParts(TDocument* source, int16_t& titleIndex, std::u16string& suffix);
  // The window's analysis settings after its record kind; the base writes nothing.
  virtual void WriteAnalysisState(TFile* file, bool& error) {}

  // ---- overrides ----
  int16_t GetDocKind() override { return kLinkDocKind; }
  TControlItemInfo* GetItemInfo(int16_t item) override;
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;
  void SaveToWorkspace(TFile* file, bool& error) override;
  bool AcceptsLanguage(int16_t language) override;
  void GetDefaultSaveName(int16_t& list, int16_t& index, std::string& name) override;
  void GetTextRect(Rect& r) override;
  TQuorvaView* CreatePrintView(bool selectionOnly, bool& failed) override;

  // ---- plain operations ----
  // The tool window's field for a tool search, else 0.
  int16_t GetSourceField();
  void GetHeaderRect(Rect& r);
  // Joins the search's lists (by sub-kind) and takes its document and module.
  void LinkToSearch(TStatInfo* statInfo);
  // Leaves the lists; the report stays.
  void UnlinkFromSearch();
  // Names the window from list 500 with GetTitleParts.
  void RetitleFromList();
  // The language of the searched module (1 without one).
  int16_t SearchLanguage() const;

  TStatInfo* fStatInfo = nullptr;   // not owned
  TDocument* fSearchDoc = nullptr;  // not owned
  TProtoVersion* fSearchVersion = nullptr;  // not owned
  int16_t fTitleIndex = 16;
};

// The current document of the front window when it has text panes;
// otherwise alert 7003/1 and false.
bool GetFrontPaneDocument(TDocument*& document);

class TLinkDocView : public TSimpleTextDocView {
 public:
  TLinkDocView(TQuorvaView* parent, TQuorvaModel* model, const Rect& bounds);
  ~TLinkDocView() override;
  std::string ClassName() const override { return "TLinkDocView"; }

  void SetupControls() override;
  void PlaceScrollBars() override;
  void ArrangeControls() override;
  void Activate(bool active) override;
  // The view has no window of its own: its controls are widgets of the
  // program window and would stay on screen, where they were placed, when
  // the zone puts another tab in front. They hide and show with the view.
  void Show(bool visible) override;
  void Draw(bool& drawn) override;
  void AdjustCursor(const QuorvaEvent& event, Point p) override;
  // A turn of the wheel anywhere over the window scrolls the report by its bar.
  bool MouseWheel(const QuorvaEvent& event, int32_t horizontal, int32_t vertical) override;
  void ChildClick(TQuorvaView* child, const QuorvaEvent& event, intptr_t arg, int16_t trackingKind,
                  bool& handled) override;
  bool GetClickedDocument(Point p, TQuorvaModel*& document) override;

  TLinkDoc* GetLinkDoc() const;
};

// The print view of an analysis window: its report through the pane print
// class. Failed when the report cannot be printed.
TQuorvaView* CreateLinkDocPrintView(TLinkDoc* document, bool selectionOnly, bool& failed);
