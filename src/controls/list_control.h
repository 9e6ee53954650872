#pragma once
// The list control: a list box (one column) or a list view (typed columns,
// check boxes, row pictures and an outline of collapsible rows). The rows
// live in a cell table the model fills; the list view shows some of them as
// "shown rows" (an outline hides the children of collapsed rows), which the
// toolkit widget mirrors. Data rows are 1-based, shown rows 0-based.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/target_control.h"

class TListControlItemInfo;
class TPropertyIDGroup;
class TLongIntArray;

// Set while rows are put into a list view, so that the changes they cause are
// not reported to the model.
extern bool gListFilling;

// Disclosure states of a row (the units digit of its state).
enum : int32_t {
  kRowNoDisclosure = 0,
  kRowCollapsed = 1,
  kRowExpanded = 2,
};
// Outline squares: the triangle and the check box are this wide.
constexpr int32_t kListCheckSquare = 13;

// The list's own colours, which the toolkit maps onto its palette.
enum EListColor : int32_t {
  kListColorWindow,
  kListColorButtonFace,
  kListColorHighlight,
  kListColorInactiveCaption,
  kListColorHighlightText,
  kListColorWindowText,
  kListColorGrayText,
  kListColorBlack,
  kListColorWhite,
};

// How one row is painted: backgrounds, text colours and the places of the
// outline triangle, the check box, the row picture and the first text.
struct TListRowLook {
  bool fPaint = true;  // false: the row paints nothing
  EListColor fBack = kListColorWindow;
  EListColor fText = kListColorBlack;
  int32_t fTriangleX = -1;  // -1: none
  int32_t fTrianglePicture = 0;  // 4 collapsed, 5 expanded (entries of the picture list)
  int32_t fCheckX = -1;     // -1: none
  int32_t fCheckPicture = 0;     // 1 off, 2 on, 3 mixed
  int32_t fPictureX = -1;   // the row's own picture, -1: none
  int32_t fTextX = 0;
};

// One column the list view shows.
struct TListNativeColumn {
  int32_t fColumn = 0;  // the data column (1-based)
  int32_t fWidth = 0;
  int32_t fStretch = 0;  // the definition's third width
  std::u16string fTitle;
};

class TListControl : public TTargetControl {
 public:
  // A multi-column description always makes a list view.
  TListControl(TQuorvaView* parent, const TListControlItemInfo& info, const Rect& bounds, int32_t itemNumber,
               bool listView);
  ~TListControl() override;

  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override;
  bool CanChangeSelection(int32_t newIndex) override;
  void GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                       std::string& className) override;
  bool IsDisabled() override { return fDisabled; }
  bool CanTakeFocus() override { return true; }
  // Asks the model whether the selection may change; true stops the click.
  bool BeforeClick() override;
  void SetDisabled(bool disabled) override;
  bool IsList() override { return true; }
  // List box: the 1-based selected row (0: none).
  int32_t GetValue() override { return fValue; }
  // List box: selects the row and reports it once. List view: the low 16
  // bits name a row whose check (the high 16 bits) is stored, unreported.
  void SetValue(int32_t value) override;
  void SelectRow(int32_t row) override;
  int32_t GetSelectedCount() override;
  // The first selected row at or after row.
  bool GetNextSelectedRow(int32_t& row, int32_t& rowCount) override;
  TPropertyIDGroup* GetListData() override { return fCells.get(); }
  void ReloadList(bool select) override;
  // exact 0 ignores case.
  bool FindRow(const std::string& text, int32_t exact, int32_t& row) override;
  bool FindRowW(const std::u16string& text, int32_t exact, int32_t& row) override;
  bool InsertRow(const std::string& text, bool afterSelection, int32_t& row, int32_t& rowCount) override;
  bool InsertRowW(const std::u16string& text, bool afterSelection, int32_t& row, int32_t& rowCount) override;
  void SetRowText(const std::string& text, int32_t row) override;
  void SetRowTextW(const std::u16string& text, int32_t row) override;
  void SetCellCheck(int32_t value, int32_t row, int32_t column) override;
  void SetCellValue(int32_t value, int32_t row, int32_t column) override;
  void SetCellText(const std::string& text, int32_t row, int32_t column) override;
  void SetCellTextW(const std::u16string& text, int32_t row, int32_t column) override;
  void RowsChanged() override;
  // firstDeleted: the first deleted row's 0-based index (a list view: -1).
  bool DeleteSelectedRows(int32_t& firstDeleted, TPropertyIDGroup*& table) override;
  bool MoveSelectedRow(bool up, int32_t& row, int32_t& rowCount) override;
  void Clear() override;
  void ResetContents() override { Clear(); }
  void DoClick(const QuorvaEvent&) override {}
  std::string ClassName() const override { return "TListControl"; }

  bool IsListView() const { return fListView; }
  bool IsOutline() const;
  bool IsMultipleSelection() const { return fMultiple; }
  // Data rows.
  int32_t RowCount() const;
  // The text a list box shows for a row.
  std::u16string RowText(int32_t row) const;
  int32_t Level(int32_t row) const;
  int32_t ChildCount(int32_t row) const;
  // The text a data row shows in a column ("mm/dd/yy" for dates; nothing for
  // check and number columns).
  std::u16string CellText(int32_t row, int32_t column) const;
  // Check (0 off, 1 on, 2 mixed) of a row's check area.
  int32_t RowCheck(int32_t row) const;
  bool HasCheckArea() const;

  // Shown rows of a list view.
  int32_t ShownRowCount() const { return static_cast<int32_t>(fShown.size()); }
  int32_t DataRowOfNative(int32_t nativeRow) const;
  int32_t NativeRowOf(int32_t row) const;
  int32_t RowState(int32_t row) const;
  bool IsActiveRow(int32_t nativeRow) const;
  const std::vector<TListNativeColumn>& NativeColumns() const { return fNativeColumns; }
  // Selected rows: list box rows or shown rows, 0-based.
  const std::set<int32_t>& Selection() const { return fSelection; }

  // The widget's selection moved to a 0-based row (-1: none): one report.
  void NativeSelectionChanged(int32_t nativeRow);
  // A multiple-selection widget's rows (0-based): one report when they differ.
  void NativeSelectionSet(const std::set<int32_t>& rows);
  // A double click on a 0-based row.
  void NativeRowActivated(int32_t nativeRow);
  // A click inside the first column of a shown row, x from the row's left:
  // -1 for an inactive row, else 0.
  int32_t CellClick(int32_t nativeRow, int32_t x);

  // The look of a row (list box: a data row; list view: a shown row) for the
  // state bits (bit 0 selected).
  TListRowLook RowLook(int32_t row, uint32_t state) const;

 private:
  struct TShownRow {
    int32_t fRow = 0;  // the data row
  };
  void MakeColumns(const TListControlItemInfo& info);
  void RebuildRows();
  void FillRows();
  void CollapseRow(int32_t row, int32_t nativeRow);
  void ExpandRow(int32_t row, int32_t nativeRow);
  void ApplyCellClick(int32_t row, int32_t kind, int32_t check);
  // Writes the row maps again from the shown rows.
  void MapShownRows();
  void RefreshRow(int32_t row, int32_t column);
  bool AskSelectionChange();
  void ContentChanged();
  void SwapCells(int32_t a, int32_t b, int32_t column);
  int32_t ColumnType(int32_t column) const;
  bool InsertText(const std::u16string* wide, const std::string* ansi, bool afterSelection, int32_t& row,
                  int32_t& rowCount);

  std::unique_ptr<TPropertyIDGroup> fCells;
  std::vector<TShownRow> fShown;
  std::vector<int32_t> fRowMap;    // per data row: its shown row, -1 hidden
  std::vector<int32_t> fStateMap;  // per data row: 10 + disclosure
  std::vector<int32_t> fRowPictureMap;
  std::vector<TListNativeColumn> fNativeColumns;
  std::set<int32_t> fSelection;
  int32_t fColumnTypes[11] = {};
  int32_t fColumnFlags[11] = {};
  int32_t fColumnCount = 1;
  int32_t fPictureColumn = 0;
  int32_t fFirstNativeColumn = 1;
  bool fListView = false;
  bool fMultiple = false;
  bool fSmallFont = false;
  bool fDisabled = false;
  bool fSelectionAllowed = true;
};

// The shown form of a date cell ("mm/dd/yy").
std::u16string FormatListDate(double days);
