#pragma once
// TProtoPane: one column (or row) of a pane document, showing one module as a
// run of units and following the document's current verse. The base of every
// pane kind; the concrete kinds override its virtual operations. Every live
// pane is listed in gPaneList, through which program-wide changes (night mode,
// fonts, highlights) reach all panes.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/typed_arrays.h"
#include "framework/documents/hybrid.h"

class TBWRectArray;
class TDisplayRec;
class TInterlinearSaveRec;
class TLongIntArray;
class TObjectArray;
class TPaneDisplayRec;
class TProtoPaneDoc;
class TProtoRefList;
class TProtoVersion;
class TStrArray;
class TTabTableArray;
class TUserTextGrp;
struct RGBColor;

// Values of TProtoPane::GetPaneKind; a pane's main view has view kind
// kPaneViewKindBase + pane kind.
enum : int32_t {
  kBasePane = 0,
  kTextPane = 1,
  kToolPane = 2,
  kHorizToolPane = 3,
  kHorizNotesPane = 4,
  kParallelPane = 5,
  kHorizParallelPane = 6,
  kSyntaxTreePane = 8,
  kDiagramPane = 9,
  kInfoPane = 10,
  kTextBrowserPane = 11,
  kAlignmentPane = 12,
};
inline constexpr int16_t kPaneViewKindBase = 2000;

// Items of a pane.
enum : int16_t {
  kPaneModulePopupItem = 500,
  kPaneSmallerItem = 501,
  kPaneLargerItem = 502,
  kPaneCloseItem = 503,
  kPaneDualTextItem = 504,
  kPaneInterlinearItem = 505,
  kPaneActionItem = 506,
  kPaneTextItem = 520,
  kPaneRecentHighlightItem1 = 525,
  kPaneRecentHighlightItem2 = 526,
  kPaneRecentHighlightItem3 = 527,
  kPaneClearHighlightItem = 528,
  kPaneMoreHighlightsItem = 529,
  kPaneAddParallelItem = 530,
  kPaneModuleNameItem = 550,
  kPaneHeaderExtraItem = 565,
  kPaneSimpleItem = 570,
};

// The stored form of a document's display source.
struct TDisplaySourceRec {
  void* pointer = nullptr;
  int32_t first = 0;
  std::string text;
  int32_t second = 0;
};

class TProtoPane : public TQuorvaHybrid {
 public:
  // kind: what the most derived class's GetPaneKind answers (a base
  // constructor cannot ask the derived class); it picks the main view and
  // the display record.
  TProtoPane(TProtoPaneDoc* doc, int32_t kind = kBasePane);
  ~TProtoPane() override;
  std::string ClassName() const override { return "TProtoPane"; }

  void InitPane(TProtoVersion* module, bool load, double widthShare, double heightShare, bool secondGroup);

  // ---- model ----
  int16_t GetViewKind() override { return static_cast<int16_t>(kPaneViewKindBase + GetPaneKind()); }
  TControlItemInfo* GetItemInfo(int16_t item) override;
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  // The highlight buttons (525-529) act on the front window's current pane.
  void DoItemHit(int16_t item, const QuorvaEvent& event) override;

  // ---- the pane kinds' operations ----
  virtual int32_t GetPaneKind() { return fKind; }
  virtual void LoadDisplaySettings(bool load);
  virtual void SetModule(const std::string& moduleName, const QuorvaEvent* event) {}
  virtual void UpdatePosition(bool reset, bool force, bool map, int32_t verse, int32_t unitCount, int32_t entry);
  virtual void FindEntryForVerse(int32_t verse, int32_t& entry, int32_t& second, bool flag) {
    entry = second = verse;
  }
  virtual TUserTextGrp* GetPaneText() { return fPaneText; }
  virtual int32_t GetCurrentIndex();
  virtual int32_t GetTextIndex() { return 0; }
  virtual void StepSize(bool smaller) {}
  virtual void GetModuleName(std::string& name);
  virtual void GetPaneTitle(std::string& name, std::string& title, std::string& detail);
  virtual void GetDisplaySource(TObj*& displayList, TDisplaySourceRec& source);
  virtual void GetRefList(TProtoRefList*& list);
  virtual void GetUserNotes(TObj*& notes) { notes = nullptr; }
  virtual void ConvertReference(int32_t& verse, bool& converted);
  virtual void AddFontNames(TStrArray* names);
  virtual void GetFontName(std::string& name);
  virtual int16_t GetTextSize();
  virtual void GetBackgroundColor(RGBColor& color);
  virtual void GetRefColor(uint8_t& style, RGBColor& color);
  virtual void GetHitsColor(uint8_t& flag, RGBColor& color);
  virtual void GetPaneFrame(Rect& r) { r = fFrame; }
  virtual void GetPaneFrameInDoc(Rect& r);
  virtual bool UsesModule(const std::string& moduleName);
  virtual void PlacePane(double& sharePosition, bool lastInRow, bool split);
  virtual bool ScrollToUnit(int32_t unit, bool map, bool rebuild, bool flag, bool notify);
  virtual void AdjustScrollBar(bool flag) {}
  virtual void FindUserNotesAt(int32_t verse, TObj* text, TStrArray*& names) {}
  virtual void ApplyHilite(int16_t style, int32_t firstUnit, int32_t lastUnit, int32_t start, int32_t end,
                           int32_t value1, int32_t value2, bool& done) {
    done = false;
  }
  virtual bool HiliteSelection(int16_t style) { return false; }
  virtual bool GetHiliteAt(int32_t unit, int32_t& first, int32_t& count) {
    first = count = 0;
    return false;
  }
  virtual void ClearCaches() {}
  virtual void RebuildContents() {}
  // The tab tables of the tool the pane shows (tool panes answer them).
  virtual bool GetToolTabTables(const TTabTableArray*& tables, int32_t& count) {
    tables = nullptr;
    count = 0;
    return false;
  }

  // ---- used by the document, the view and the kinds ----
  void SetTextUnitCount(int32_t count);
  void GetPaneTextColor(RGBColor& color);
  void ComputeFrame(double& sharePosition, Rect& r, bool lastInRow, bool split);
  void GetNotesMarginRect(Rect& r);
  void GetNotesMarginRectF(BWRect& r);
  void GetHeaderRect(Rect& r, bool belowButtons);
  // Moves the pane into the other group. Refused (alert 7500 #128) when it
  // would leave the first group empty.
  bool ToggleGroup();
  void GetSelectionRange(int32_t& firstVerse, int32_t& lastVerse, int32_t& firstOffset, int32_t& lastOffset);
  void InvalidateUnit(int32_t unit);
  // The word under a point of the pane text (its coordinates) when it is set
  // in one of the program's script fonts; fontCode is that font's language
  // code (1 for other fonts). Transliteration and manuscript runs have no word.
  bool GetScriptWordAtPoint(PointF p, std::string& word, int16_t& fontCode);
  // Applies a highlight style (0 removes) to paragraphs first..last of the
  // tool that pane (a tool pane) shows; the pane this is called on plays no part.
  void ApplyToolHilite(int16_t style, TProtoPane* pane, int32_t firstUnit, int32_t lastUnit, int32_t start,
                       int32_t end, bool flag);
  TProtoPaneDoc* GetDoc() const { return fDoc; }
  TPaneDisplayRec* GetDisplayRec() const { return fDisplayRec; }

  int32_t fClickPosition = 0;
  TProtoPaneDoc* fDoc = nullptr;
  TProtoVersion* fModule = nullptr;
  TObjectArray* fDualModules = nullptr;
  TUserTextGrp* fPaneText = nullptr;
  TPaneDisplayRec* fDisplayRec = nullptr;
  double fRowShare = 1.0;
  double fWidthShare = 1.0;
  double fHeightShare = 1.0;
  bool fInSecondGroup = false;
  bool fFollowsPosition = false;
  // The pane's text asks to be moved to the document position even when the
  // pane is current (set when its text was rebuilt away from the position).
  bool fMoveRequested = false;
  int16_t fSpareValue = 0;
  Point fSparePoint{};
  Rect fFrame{};
  TInterlinearSaveRec* fInterlinear = nullptr;
  TLongIntArray* fCrossWords = nullptr;
  TBWRectArray* fCrossRects = nullptr;
  int32_t fPencilValue = 0;
  int32_t fLastCrossWord = 0;
  int32_t fPencilValue2 = 0;
  // The add-note pencil's opacity, 0 to 1, faded in by the document.
  float fPencilOpacity = 0;
  // Screen resolution found by the width limit (pixels per inch).
  int32_t fResolution = 0;
  // Opened from the info pane and may show the next module chosen there.
  bool fReuseFromInfo = false;
  // The highlight style a question about all hits waits to apply (0 erases);
  // back to 0 once the question is answered.
  int16_t fPendingHiliteStyle = 0;

 private:
  int32_t fKind = kBasePane;
};

// Every live pane, in order of creation.
class TPaneList : public TProtoObjectArray<TProtoPane> {
 public:
  TPaneList() : TProtoObjectArray<TProtoPane>(8) {}
};
extern TPaneList gPaneList;

// The element of a pane text that holds the unit, and the unit's position
// in it (start character, lines).
struct TUnitPositionRec {
  int32_t startChar = 0;
  int32_t firstLine = 0;
  int32_t lastLine = 0;
};
class TMultiText;
class TText;
bool FindUnitInPaneText(TProtoPane* pane, TUserTextGrp* paneText, int32_t unit, TText*& text,
                        TUnitPositionRec& position, TMultiText** row = nullptr);
// The bands of the pane text that a unit's lines cover, one per column of its
// row (one line above and two below the lines, across the column); none when
// the unit is not loaded.
void GetUnitLineBands(TUserTextGrp* paneText, int32_t unit, std::vector<BWRect>& bands);
