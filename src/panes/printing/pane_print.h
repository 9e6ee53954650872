#pragma once
// TPanePrint: prints a pane document as columns on the page. The panes are
// laid out side by side (or one below another), filled block by block (a
// block is the run of units up to a paragraph end, so the columns stay level)
// and broken into pages line by line, with pane titles, column titles and
// page numbers around them. A unit that is a table row prints as cells side
// by side within its column.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/obj.h"
#include "foundation/record.h"
#include "foundation/rect_record.h"
#include "foundation/typed_arrays.h"

struct TColumnWidths;
struct TPrintLineMarks;
class TDiffHiliteArray;
class TDocument;
class TProtoPane;
class TProtoPaneDoc;
class TRender;
class TSingleVerse;
class TText;
class TUserText;
class TUserTextGrp;

// The alert list of the print refusals and its items.
inline constexpr int16_t kPanePrintAlertList = 7500;
inline constexpr int16_t kPrintColumnTooNarrow = 30;
inline constexpr int16_t kPrintRowTooWide = 31;
// The document kind of the analyses (their sub-kinds tell them apart).
inline constexpr int16_t kAnalysisDocKind = 3;
// The narrowest column that prints (points).
inline constexpr int32_t kMinPrintColumnWidth = 140;
// The most cells a table row splits into.
inline constexpr int16_t kMaxPrintCells = 32;

// Per unit of a column's block: the unit number, the length of the reference
// label that begins its text (-1: none) and the characters of the block up to
// and including it.
class TRefInfoArray : public TLongIntArray {
 public:
  TUStrArray* GetFieldNames() const override;
  int32_t UnitCount() const { return Count() / 3; }
  void PutRefIndex(int32_t n, int32_t value) { PutField(n, 0, value); }
  void PutRefLength(int32_t n, int32_t value) { PutField(n, 1, value); }
  void PutTotalChars(int32_t n, int32_t value) { PutField(n, 2, value); }
  int32_t GetRefIndex(int32_t n) const { return GetField(n, 0); }
  int32_t GetRefLength(int32_t n) const { return GetField(n, 1); }
  int32_t GetTotalChars(int32_t n) const { return GetField(n, 2); }

 private:
  void PutField(int32_t n, int32_t field, int32_t value);
  int32_t GetField(int32_t n, int32_t field) const;
};

// One printed column.
class TSearchPrintRec : public TRecord {
 public:
  TSearchPrintRec();
  ~TSearchPrintRec() override;
  // Text n (1-based), nil outside 1..fTextCount.
  TText* Text(int32_t n) const;
  // Whether every text of the column has fewer lines than fLine.
  bool Finished() const;
  // The most lines any of its texts has.
  int32_t LineCount() const;

  int16_t fTextCount = 0;
  int32_t fRefCount = 0;
  std::unique_ptr<TRefInfoArray> fRefInfo;
  std::array<std::unique_ptr<TText>, kMaxPrintCells + 1> fTexts;  // 1..32 used
  TProtoPane* fPane = nullptr;
  Rect fRect{};
  int32_t fLine = 1;
  int32_t fTop = 0;
  int32_t fLastEntry = 0;
  bool fPrepared = false;
  // The units added since text 1 was last laid out; a block goes into the
  // text in one piece, so a long paragraph is laid out once.
  std::unique_ptr<TSingleVerse> fPending;
};

class TSearchPrintArray : public TObj {
 public:
  int32_t Count() const { return static_cast<int32_t>(fRecords.size()); }
  // Record n (1-based), nil outside 1..count.
  TSearchPrintRec* Item(int32_t n) const;
  TSearchPrintRec* Add();

 private:
  std::vector<std::unique_ptr<TSearchPrintRec>> fRecords;
};

// What the column layout is computed from: the printable area, the pane
// spacing g, the panes of the document in order with their width shares and
// the widths their texts have in the window, and how the rows are made.
struct TPrintColumnInput {
  Rect printable{};
  int32_t gap = 0;
  // Panes of the first group (all with one group) that share the width.
  int32_t sharingPanes = 1;
  int32_t firstRowColumns = 1;
  bool windowWidth = false;
  bool secondGroupAsRow = false;
  bool panesInSequence = false;
  std::vector<double> shares;
  std::vector<int32_t> windowWidths;
};
// The rectangles of the columns; 0 when they fit, else the alert item that
// refuses the layout (kPrintRowTooWide or kPrintColumnTooNarrow).
int16_t LayOutPrintColumns(const TPrintColumnInput& in, std::vector<Rect>& columns);

// The part of each unit of a block that falls on a line: units n whose
// characters (from fRefInfo's running totals) reach into [lineStart,
// lineEnd), with the later start and the earlier end.
struct TUnitPart {
  int32_t n = 0;
  int32_t from = 0;
  int32_t to = 0;
  bool operator==(const TUnitPart&) const = default;
};
std::vector<TUnitPart> UnitsOnLine(const TRefInfoArray& units, int32_t count, int32_t lineStart, int32_t lineEnd);

// Splits text 1 at its tabs into at most kMaxPrintCells cells: text 1 keeps
// the first, the further ones become texts 2 and up; the tabs after the last
// cell's start stay in it. Answers the number of cells.
int16_t SplitPrintTableRow(std::array<std::unique_ptr<TText>, kMaxPrintCells + 1>& texts);

// The one text whose printouts open with a notice line (its full name and
// the first sentence of its information text); empty: none does.
void SetPrintNoticeModule(const std::string& moduleName);
const std::string& GetPrintNoticeModule();
// The notice line of a text: its full name, ", " and its information text
// through the first full stop (all of it without one).
std::string MakePrintNoticeLine(const std::string& fullName, const std::string& infoText);

class TPanePrint : public TObj {
 public:
  // Sets ok false (after the refusal's alert) when the columns do not fit.
  TPanePrint(TDocument* doc, TProtoPane* pane, TUserText* entryText, TUserTextGrp* text, int32_t rangeStart,
             int32_t rangeEnd, bool selectionOnly, bool& ok);
  ~TPanePrint() override;
  std::string ClassName() const override { return "TPanePrint"; }

  // ---- what document kinds refine ----
  virtual void PrintHeaderText(const PointF& titlePoint) {}
  virtual void PrintTitleRow(bool measuring, int32_t& y);
  virtual void PrintExtraHeader(int32_t& y) {}
  virtual bool PrintsPaneTitles() { return true; }
  // The notice line of the first page, when a column shows the notice text.
  virtual bool GetNoticeLine(std::string& line);
  // Whether the window marks where its texts differ (its compare switch).
  virtual bool ShowsTextDifferences();
  // The pane whose text the pane's text is compared with; nil: none.
  virtual TProtoPane* GetComparePartner(TProtoPane* pane);
  // The differences of a unit of the pane from the same verse of the
  // partner's text; false when either verse cannot be read.
  virtual bool GetUnitDifferences(TProtoPane* pane, TProtoPane* partner, int32_t unit, TDiffHiliteArray& marks);
  // One page; y comes in as the top offset and leaves as the top reached by
  // the last column printed.
  virtual void PrintPage(int16_t page, bool measuring, bool firstPage, int32_t& y, bool& done);

  // ---- the view's side ----
  void PrepareColumnTexts(TRender* render);
  void SetColumnsRender(TRender* render);
  void FreeColumnTexts();

  // The document's unit text source: the pane's text (nil: fText).
  TUserTextGrp* ColumnText(const TSearchPrintRec& column) const;
  TSearchPrintRec* Column(int32_t n) const { return fColumns->Item(n); }

  TRender* fRender = nullptr;
  TDocument* fDoc = nullptr;
  TProtoPane* fPane = nullptr;
  TUserText* fEntryText = nullptr;
  TUserTextGrp* fText = nullptr;
  std::unique_ptr<TSearchPrintArray> fColumns;
  int16_t fColumnCount = 0;
  int16_t fFirstRowColumns = 0;
  int16_t fSpacing = 0;
  int16_t fResumeColumn = 0;
  int32_t fPosition = 0;
  int32_t fLastUnit = 0;
  std::unique_ptr<TSingleVerse> fVerse;
  bool fSecondGroupAsRow = false;
  bool fPanesInSequence = true;
  bool fNeedsFill = true;
  bool fDone = false;
  bool fSearchHeading = false;
  bool fPageNumbers = false;
  bool fPaneTitles = false;
  // The range counts places of the document's reference list (a selection
  // of a horizontal tool pane mapped through its articles' verses).
  bool fRangeInList = false;

 protected:
  void MapToolSelectionToList(TProtoPane* pane);
  // Adds the next block to every column.
  void FillBlock();
  void AddUnitToColumn(TSearchPrintRec& column, int32_t unit);
  void FlushPending(TSearchPrintRec& column);
  // Whether the column's last text (with what is pending) ends a paragraph.
  bool ColumnEndsParagraph(const TSearchPrintRec& column) const;
  // The unit in fVerse at the print size ("useprintdefaultfontsize").
  void SetUnitPrintSizes(TSearchPrintRec& column);
  // Text 1 split into table cells laid out by the widths.
  void LayOutTableRow(TSearchPrintRec& column, TColumnWidths widths);
  // Prints the column's lines from fLine on, from its fTop; false when it
  // overflowed. atPageTop: the column has printed nothing yet on this page,
  // so its first line prints even when it is taller than the column.
  bool PrintColumn(TSearchPrintRec& column, bool measuring, bool atPageTop, bool oneRow);
  // The shading and edges of the column's table cells from fTop down to the
  // lowest text line still to print.
  void DrawTableCellFrames(TSearchPrintRec& column);
  // Highlights and compare marks behind the lines of text 1 in this pass;
  // false when there are none to draw.
  bool PrepareLineMarks(TSearchPrintRec& column, TPrintLineMarks& marks);
  // Draws them for a line while text 1 stands where the line prints.
  void DrawLineMarks(TSearchPrintRec& column, int32_t line, TPrintLineMarks& marks);
  // The pane text's interlinear lines: reset for the block (kind 2), drawn
  // for each unit of a line (kinds 3 and 1), released (kind 4).
  void ResetInterlinear(TSearchPrintRec& column);
  void DrawInterlinearLine(TSearchPrintRec& column, int32_t line, int32_t offset);
  void ReleaseInterlinear(TSearchPrintRec& column);
  void PrintNoticeLine(bool measuring, int32_t& y);
  void PrintPageHeader(bool measuring, int32_t& y);
  void PrintPaneTitles(int32_t top);
  void PrintColumnTitle(TSearchPrintRec& column, bool measuring);
  void PrintPageNumber(int16_t page);
  void DrawString(const std::string& text, float h, float baseline);
  bool ColumnEndsWithBlankLine(const TSearchPrintRec& column) const;
  int32_t ColumnsTop() const;
  int32_t UnitCountOf(TSearchPrintRec& column);

  bool fColumnsPrepared = false;
  int32_t fLinesPrinted = 0;  // on the current page
};
