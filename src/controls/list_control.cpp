#include "controls/list_control.h"

#include <algorithm>
#include <cstdio>

#include "controls/control_factory.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/document.h"
#include "framework/documents/hybrid.h"
#include "platform/data/dialog_items.h"
#include "platform/data/dictionary.h"
#include "platform/data/list_columns.h"
#include "platform/text/string_lists.h"
#include "platform/windows/native_window.h"

bool gListFilling = false;

namespace {

// Clears the flag again however the filling ends.
class TFillingGuard {
 public:
  TFillingGuard() : fSaved(gListFilling) { gListFilling = true; }
  ~TFillingGuard() { gListFilling = fSaved; }

 private:
  bool fSaved;
};

constexpr int32_t kShowCheckFlag = 2;

}  // namespace

std::u16string FormatListDate(double days) {
  const TDateTimeParts parts = DecodeDateTime(days);
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", parts.month, parts.day, ((parts.year % 100) + 100) % 100);
  return MacRomanToUStr(text);
}

TListControl::TListControl(TQuorvaView* parent, const TListControlItemInfo& info, const Rect& bounds,
                           int32_t itemNumber, bool listView)
    : TTargetControl(parent, itemNumber,
                     listView || info.fListKind == kMultiColumnList ? kKindListView : kKindListBox, bounds),
      fCells(std::make_unique<TPropertyIDGroup>(&info)) {
  fListView = Kind() == kKindListView;
  fMultiple = !info.fInvertedFlag;
  fSmallFont = info.fSmallFont;
  fColumnCount = fListView ? std::clamp<int32_t>(info.fColumnCount, 1, kListColumnDefCount) : 1;
  fPictureColumn = info.fSecondColumn;
  for (int32_t column = 1; column <= kListColumnDefCount; ++column) {
    TColumnDefRec* def = info.fColumnDefs != nullptr ? info.fColumnDefs->GetColumnDef(column) : nullptr;
    fColumnTypes[column] = def != nullptr ? def->fColumnType : kStrColumn;
    fColumnFlags[column] = def != nullptr ? def->fColumnValue : 0;
  }
  FillControlList(this, fCells.get());
  if (fListView) MakeColumns(info);
  RebuildRows();
  if (RowCount() > 0) {
    fSelection = {0};
    fValue = fListView ? 0 : 1;
  }
  Create();
}

TListControl::~TListControl() = default;

void TListControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                   std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  if (fListView) {
    className = "SysListView32";
    exStyle |= 0x200u;
    style |= 0x6008409u | (fMultiple ? 0u : 4u);
    if (fColumnCount == 1) style |= 0x4000u;  // no column header
  } else {
    className = "LISTBOX";
    style |= 0xB10051u | (fMultiple ? 0x800u : 0u);
  }
}

bool TListControl::IsOutline() const { return fListView && fCells->fIsTree; }

int32_t TListControl::ColumnType(int32_t column) const {
  return column >= 1 && column <= kListColumnDefCount ? fColumnTypes[column] : 0;
}

bool TListControl::HasCheckArea() const {
  if (!fListView) return false;
  if (IsOutline()) return ColumnType(1) == kMixedCheckboxColumn;
  return ColumnType(1) == kCheckboxColumn;
}

void TListControl::MakeColumns(const TListControlItemInfo& info) {
  fFirstNativeColumn = IsOutline() && ColumnType(1) == kMixedCheckboxColumn ? 2 : 1;
  for (int32_t column = fFirstNativeColumn; column <= fColumnCount; ++column) {
    if (ColumnType(column) == kIsActiveColumn) continue;
    TColumnDefRec* def = info.fColumnDefs != nullptr ? info.fColumnDefs->GetColumnDef(column) : nullptr;
    TListNativeColumn shown;
    shown.fColumn = column;
    shown.fWidth = 140;
    if (def != nullptr) {
      if (def->fWidthB != 0) shown.fWidth = def->fWidthB;
      if (def->fWidthA != 0) shown.fWidth = def->fWidthA;
      if (def->fWidthC != 0) shown.fWidth = def->fWidthC;
      shown.fStretch = def->fWidthC;
      if (column != 1 && def->fHeaderListID != 0 && def->fHeaderIndex != 0) {
        GetListString(def->fHeaderListID, def->fHeaderIndex, shown.fTitle);
      }
    }
    if (column == 1 && fColumnCount > 1) shown.fWidth = 22;
    fNativeColumns.push_back(shown);
  }
  if (fNativeColumns.size() < 2 || fColumnCount < 2) return;
  // The last column without a fixed width takes what the others leave.
  int32_t rest = Bounds().right - Bounds().left - 4;
  TListNativeColumn* stretched = nullptr;
  for (TListNativeColumn& shown : fNativeColumns) {
    if (shown.fStretch > 0) {
      rest -= shown.fWidth;
    } else {
      stretched = &shown;
    }
  }
  if (stretched != nullptr) stretched->fWidth = std::max(rest, 0);
}

int32_t TListControl::RowCount() const { return fCells->GetRowCount(); }

int32_t TListControl::Level(int32_t row) const {
  int32_t level = 1;
  if (IsOutline()) fCells->GetLong(kRowValueColumn, row, level);
  return level;
}

int32_t TListControl::ChildCount(int32_t row) const {
  int32_t count = 0;
  if (IsOutline()) fCells->GetLong(kChildCountColumn, row, count);
  return count;
}

std::u16string TListControl::RowText(int32_t row) const {
  return CellText(row, fListView ? fCells->GetTextColumnIndex() : 1);
}

std::u16string TListControl::CellText(int32_t row, int32_t column) const {
  if (row < 1 || row > RowCount()) return {};
  const int32_t type = fListView ? ColumnType(column) : fCells->fColumnTypes->Get(1);
  switch (type) {
    case kStrColumn: {
      std::string text;
      fCells->GetStr(column, row, text);
      return MacRomanToUStr(text);
    }
    case kUStrColumn:
    case kUFileNameStringColumn: {
      std::u16string text;
      fCells->GetUStr(column, row, text);
      return text;
    }
    case kDateColumn: {
      double days = 0;
      fCells->GetDouble(column, row, days);
      return FormatListDate(days);
    }
    default: return {};
  }
}

int32_t TListControl::RowCheck(int32_t row) const {
  if (IsOutline()) {
    int32_t check = 0;
    fCells->GetLong(1, row, check);
    return check;
  }
  bool on = false;
  fCells->GetBool(1, row, on);
  return on ? 1 : 0;
}

// ---- Shown rows -----------------------------------------------------------------------------------

void TListControl::MapShownRows() {
  std::fill(fRowMap.begin(), fRowMap.end(), -1);
  for (size_t n = 0; n < fShown.size(); ++n) {
    const int32_t row = fShown[n].fRow;
    if (row >= 1 && row <= static_cast<int32_t>(fRowMap.size())) fRowMap[static_cast<size_t>(row) - 1] = static_cast<int32_t>(n);
  }
}

int32_t TListControl::DataRowOfNative(int32_t nativeRow) const {
  return nativeRow >= 0 && nativeRow < ShownRowCount() ? fShown[static_cast<size_t>(nativeRow)].fRow : 0;
}

int32_t TListControl::NativeRowOf(int32_t row) const {
  return row >= 1 && row <= static_cast<int32_t>(fRowMap.size()) ? fRowMap[static_cast<size_t>(row) - 1] : -1;
}

int32_t TListControl::RowState(int32_t row) const {
  return row >= 1 && row <= static_cast<int32_t>(fStateMap.size()) ? fStateMap[static_cast<size_t>(row) - 1] : 0;
}

bool TListControl::IsActiveRow(int32_t nativeRow) const {
  if (nativeRow == -1) {
    WriteDebugLog("IsActiveRow: nListViewRow = -1");
    return false;
  }
  const int32_t column = fCells->GetIsActiveColumnIndex();
  if (column == 0) return true;
  bool active = false;
  fCells->GetBool(column, DataRowOfNative(nativeRow), active);
  return active;
}

void TListControl::RebuildRows() {
  const TFillingGuard filling;
  fShown.clear();
  fSelection.clear();
  const auto rows = static_cast<size_t>(RowCount());
  fRowMap.assign(rows, -1);
  fStateMap.assign(rows, 10);
  fRowPictureMap.assign(rows, 0);
  if (fListView) FillRows();
  if (!fListView) {
    if (fValue > RowCount()) fValue = 0;
    if (fValue > 0) fSelection = {fValue - 1};
  }
  SyncWindow();
}

void TListControl::FillRows() {
  const int32_t rows = RowCount();
  int32_t pictures = 5;
  for (int32_t row = 1; row <= rows; ++row) {
    if (IsOutline() && Level(row) != 1) continue;
    fStateMap[static_cast<size_t>(row) - 1] = IsOutline() && ChildCount(row) > 0 ? 11 : 10;
    fShown.push_back(TShownRow{row});
    // A picture record under the picture number gives the row its picture.
    int32_t number = 0;
    TObj* picture = nullptr;
    fCells->GetLong(kSecondValueColumn, row, number);
    if (number > 0) fCells->GetObject(kRowObjectColumn, number, picture);
    if (fPictureColumn > 0 && picture != nullptr) fRowPictureMap[static_cast<size_t>(row) - 1] = ++pictures;
  }
  MapShownRows();
  if (rows > 0) fSelection = {0};
}

void TListControl::CollapseRow(int32_t row, int32_t nativeRow) {
  const TFillingGuard filling;
  const int32_t level = Level(row);
  auto first = fShown.begin() + nativeRow + 1;
  auto last = first;
  while (last != fShown.end() && Level(last->fRow) > level) ++last;
  const auto removed = static_cast<int32_t>(last - first);
  fShown.erase(first, last);
  fStateMap[static_cast<size_t>(row) - 1] = 10 + kRowCollapsed;
  // Selected rows below move up with the rest; those removed are dropped.
  std::set<int32_t> kept;
  for (int32_t n : fSelection) {
    if (n <= nativeRow) kept.insert(n);
    if (n > nativeRow + removed) kept.insert(n - removed);
  }
  fSelection = kept;
  MapShownRows();
}

void TListControl::ExpandRow(int32_t row, int32_t nativeRow) {
  const TFillingGuard filling;
  const int32_t level = Level(row);
  const int32_t children = ChildCount(row);
  std::vector<TShownRow> inserted;
  for (int32_t next = row + 1; next <= RowCount() && static_cast<int32_t>(inserted.size()) < children; ++next) {
    const int32_t nextLevel = Level(next);
    if (nextLevel <= level) break;  // past the subtree
    if (nextLevel != level + 1) continue;
    fStateMap[static_cast<size_t>(next) - 1] = ChildCount(next) > 0 ? 11 : 10;
    inserted.push_back(TShownRow{next});
  }
  fShown.insert(fShown.begin() + nativeRow + 1, inserted.begin(), inserted.end());
  const auto count = static_cast<int32_t>(inserted.size());
  std::set<int32_t> moved;
  for (int32_t n : fSelection) moved.insert(n > nativeRow ? n + count : n);
  fSelection = moved;
  fStateMap[static_cast<size_t>(row) - 1] = 10 + kRowExpanded;
  MapShownRows();
}

int32_t TListControl::CellClick(int32_t nativeRow, int32_t x) {
  if (!fListView) return 0;
  const int32_t row = DataRowOfNative(nativeRow);
  if (row == 0 || !IsActiveRow(nativeRow)) return -1;
  QuorvaEvent event = BlankEvent();
  event.where = Point{static_cast<int16_t>(row), 1};
  if (!HasCheckArea()) {
    ControlHit(this, event);
    return 0;
  }
  const int32_t check = RowCheck(row) == 1 ? 0 : 1;
  if (IsOutline()) {
    const int32_t w = kListCheckSquare;
    const int32_t left = (Level(row) - 1) * w;
    const int32_t disclosure = RowState(row) % 10;
    if (x >= left && x < left + w && disclosure != kRowNoDisclosure) {
      ApplyCellClick(row, 1, disclosure == kRowCollapsed ? kRowExpanded : kRowCollapsed);
      return 0;
    }
    if (x < left + w || x >= left + 2 * w + 5) return 0;
    ApplyCellClick(row, 2, check);
  } else {
    fCells->PutBool(1, row, check == 1);
    SyncWindow();
  }
  ControlHit(this, event);
  return 0;
}

void TListControl::ApplyCellClick(int32_t row, int32_t kind, int32_t value) {
  const int32_t nativeRow = NativeRowOf(row);
  if (kind == 1) {
    if (value == kRowCollapsed) {
      CollapseRow(row, nativeRow);
    } else {
      ExpandRow(row, nativeRow);
    }
    SyncWindow();
    return;
  }
  fCells->PutLong(1, row, value);
  TLongIntArray* changed = nullptr;
  fCells->PropagateMixedCheck(row, changed);
  delete changed;  // the widget redraws every shown row
  SyncWindow();
}

// ---- Selection ------------------------------------------------------------------------------------

bool TListControl::AskSelectionChange() { return ControlMaySelectRow(this); }

bool TListControl::BeforeClick() {
  fSelectionAllowed = AskSelectionChange();
  return !fSelectionAllowed;
}

bool TListControl::CanChangeSelection(int32_t newIndex) {
  const int32_t selected = fValue - 1;
  if (newIndex < 0 || newIndex != selected) {
    if (AskSelectionChange()) return true;
  }
  // Refused: the accepted selection comes back.
  if (selected >= 0) fSelection = {selected};
  SyncWindow();
  return false;
}

void TListControl::SelectRow(int32_t n) {
  if (n > 0) {
    fSelection = {n - 1};
    if (!fListView) fValue = n <= RowCount() ? n : 0;
  }
  SyncWindow();
  if (fOwnerDoc != nullptr) fOwnerDoc->FocusItem(static_cast<int16_t>(GetItemNumber()), 0);
}

void TListControl::SetValue(int32_t value) {
  if (fListView) {
    const int32_t row = value & 0xFFFF;
    const int32_t check = static_cast<int16_t>((value >> 16) & 0xFFFF);
    if (row < 1 || row > RowCount()) return;
    if (IsOutline()) {
      fCells->PutLong(1, row, check);
    } else {
      fCells->PutBool(1, row, check == 1);
    }
    return;
  }
  fValue = value >= 1 && value <= RowCount() ? value : 0;
  fSelection.clear();
  if (fValue > 0) fSelection.insert(fValue - 1);
  SyncWindow();
  QuorvaEvent event = BlankEvent();
  event.where = Point{static_cast<int16_t>(fValue), 1};
  ControlHit(this, event);
}

int32_t TListControl::GetSelectedCount() { return static_cast<int32_t>(fSelection.size()); }

bool TListControl::GetNextSelectedRow(int32_t& row, int32_t& rowCount) {
  rowCount = RowCount();
  if (row < 1) row = rowCount > 0 ? 1 : 0;
  auto it = fSelection.lower_bound(row - 1);
  if (it == fSelection.end()) return false;
  row = fListView && IsOutline() ? DataRowOfNative(*it) : *it + 1;
  return true;
}

void TListControl::NativeSelectionChanged(int32_t nativeRow) {
  if (gListFilling) return;
  if (fListView) {
    // A list view reports the row that became selected.
    std::set<int32_t> rows;
    if (nativeRow >= 0) rows.insert(nativeRow);
    NativeSelectionSet(rows);
    return;
  }
  const int32_t row = nativeRow + 1;
  if (row == fValue) return;
  if (row > RowCount() || !CanChangeSelection(nativeRow)) {
    // Beyond the rows or refused: the old selection comes back unreported.
    SyncWindow();
    return;
  }
  SetValue(row);
}

void TListControl::NativeSelectionSet(const std::set<int32_t>& rows) {
  if (gListFilling || rows == fSelection) return;
  std::set<int32_t> added;
  std::set_difference(rows.begin(), rows.end(), fSelection.begin(), fSelection.end(),
                      std::inserter(added, added.end()));
  fSelection = rows;
  if (!fListView) fValue = rows.empty() ? 0 : *rows.begin() + 1;
  // One report for one change: the first row that became selected.
  if (added.empty()) return;
  QuorvaEvent event = BlankEvent();
  const int32_t first = *added.begin();
  event.where = Point{static_cast<int16_t>(fListView ? DataRowOfNative(first) : first + 1), 1};
  ControlHit(this, event);
}

void TListControl::NativeRowActivated(int32_t nativeRow) {
  QuorvaEvent event = BlankEvent();
  event.where = Point{static_cast<int16_t>(fListView ? DataRowOfNative(nativeRow) : nativeRow + 1), 1};
  event.clickCount = 2;
  ControlHit(this, event);
}

void TListControl::SetDisabled(bool disabled) {
  fDisabled = disabled;
  TTargetControl::SetDisabled(disabled);
}

// ---- Rows from the model ----------------------------------------------------------------------------

void TListControl::ContentChanged() {
  if (fOwnerDoc != nullptr) fOwnerDoc->ContentChanged();
}

void TListControl::ReloadList(bool select) {
  FillControlList(this, fCells.get());
  RebuildRows();
  if (!select) return;
  int32_t row = 1;
  const int32_t marker = fListView ? fCells->GetIsActiveColumnIndex() : 0;
  if (marker != 0) {
    row = RowCount();
    for (int32_t r = 1; r <= RowCount(); ++r) {
      bool active = false;
      fCells->GetBool(marker, r, active);
      if (active) {
        row = r;
        break;
      }
    }
    if (RowCount() > 0 && gProgressWindow != nullptr) gProgressWindow->Show(false, false);
  }
  SelectRow(row);
  ContentChanged();
}

void TListControl::RowsChanged() {
  RebuildRows();
  ContentChanged();
}

void TListControl::Clear() {
  fCells->ClearRows();
  fValue = 0;
  RebuildRows();
}

bool TListControl::FindRow(const std::string& text, int32_t exact, int32_t& row) {
  row = 0;
  if (fListView) return false;
  return FindRowW(MacRomanToUStr(text), exact, row);
}

bool TListControl::FindRowW(const std::u16string& text, int32_t exact, int32_t& row) {
  const int32_t column = fListView ? fCells->GetTextColumnIndex() : 1;
  TUStrArray texts;
  for (int32_t r = 1; r <= RowCount(); ++r) texts.Add(CellText(r, column));
  int32_t index = 0;
  row = texts.Find(text, exact != 0, 1, index) ? index : 0;
  return row != 0;
}

bool TListControl::InsertText(const std::u16string* wide, const std::string* ansi, bool afterSelection,
                              int32_t& row, int32_t& rowCount) {
  const int32_t count = RowCount() + 1;
  if (afterSelection) row = (fListView ? (fSelection.empty() ? 0 : *fSelection.begin() + 1) : fValue) + 1;
  if (row < 1 || row > count) row = count;
  const int32_t column = fListView ? fCells->GetTextColumnIndex() : 1;
  const int32_t type = fListView ? ColumnType(column) : fCells->fColumnTypes->Get(1);
  if (type == kStrColumn) {
    fCells->InsertStr(column, row, ansi != nullptr ? *ansi : UStrToMacRoman(*wide));
  } else {
    fCells->InsertUStr(column, row, wide != nullptr ? *wide : MacRomanToUStr(*ansi));
  }
  if (RowCount() != count) return false;
  rowCount = count;
  if (fListView) return true;  // shown after RowsChanged
  const int32_t at = row;
  row = at - 1;
  RebuildRows();
  SelectRow(at);
  ContentChanged();
  return true;
}

bool TListControl::InsertRow(const std::string& text, bool afterSelection, int32_t& row, int32_t& rowCount) {
  return InsertText(nullptr, &text, afterSelection, row, rowCount);
}

bool TListControl::InsertRowW(const std::u16string& text, bool afterSelection, int32_t& row, int32_t& rowCount) {
  return InsertText(&text, nullptr, afterSelection, row, rowCount);
}

void TListControl::SetRowText(const std::string& text, int32_t row) { SetCellText(text, row, 1); }

void TListControl::SetRowTextW(const std::u16string& text, int32_t row) {
  SetCellTextW(text, row, fListView ? fCells->GetTextColumnIndex() : 1);
}

void TListControl::SetCellCheck(int32_t value, int32_t row, int32_t column) {
  if (row < 1 || row > RowCount()) return;
  fCells->PutBool(column, row, value != 0);
  RefreshRow(row, column);
}

void TListControl::SetCellValue(int32_t value, int32_t row, int32_t column) {
  if (row < 1 || row > RowCount()) return;
  fCells->PutLong(column, row, value);
  RefreshRow(row, column);
}

void TListControl::SetCellText(const std::string& text, int32_t row, int32_t column) {
  if (row < 1 || row > RowCount()) return;
  fCells->PutStr(column, row, text);
  RefreshRow(row, column);
}

void TListControl::SetCellTextW(const std::u16string& text, int32_t row, int32_t column) {
  if (row < 1 || row > RowCount()) return;
  fCells->PutUStr(column, row, text);
  RefreshRow(row, column);
}

void TListControl::RefreshRow(int32_t row, int32_t) {
  if (fListView && NativeRowOf(row) < 0) return;  // hidden under a collapsed row
  ContentChanged();
  SyncWindow();
}

void TListControl::SwapCells(int32_t a, int32_t b, int32_t column) {
  switch (ColumnType(column)) {
    case kStrColumn: {
      std::string x, y;
      fCells->GetStr(column, a, x);
      fCells->GetStr(column, b, y);
      fCells->PutStr(column, a, y);
      fCells->PutStr(column, b, x);
      break;
    }
    case kUStrColumn:
    case kUFileNameStringColumn: {
      std::u16string x, y;
      fCells->GetUStr(column, a, x);
      fCells->GetUStr(column, b, y);
      fCells->PutUStr(column, a, y);
      fCells->PutUStr(column, b, x);
      break;
    }
    case kCheckboxColumn:
    case kIsActiveColumn: {
      bool x = false, y = false;
      fCells->GetBool(column, a, x);
      fCells->GetBool(column, b, y);
      fCells->PutBool(column, a, y);
      fCells->PutBool(column, b, x);
      break;
    }
    case kMixedCheckboxColumn: {
      int32_t x = 0, y = 0;
      fCells->GetLong(column, a, x);
      fCells->GetLong(column, b, y);
      fCells->PutLong(column, a, y);
      fCells->PutLong(column, b, x);
      break;
    }
    case kDateColumn: {
      double x = 0, y = 0;
      fCells->GetDouble(column, a, x);
      fCells->GetDouble(column, b, y);
      fCells->PutDouble(column, a, y);
      fCells->PutDouble(column, b, x);
      break;
    }
    default: break;
  }
}

bool TListControl::MoveSelectedRow(bool up, int32_t& row, int32_t& rowCount) {
  row = 1;
  if (!GetNextSelectedRow(row, rowCount)) return false;
  if ((up && row <= 1) || (!up && row >= rowCount)) return false;
  const int32_t target = up ? row - 1 : row + 1;
  if (fListView) {
    for (int32_t column = 1; column <= fColumnCount; ++column) SwapCells(row, target, column);
  } else {
    // The single column keeps its own type.
    const int32_t saved = fColumnTypes[1];
    fColumnTypes[1] = fCells->fColumnTypes->Get(1);
    SwapCells(row, target, 1);
    fColumnTypes[1] = saved;
  }
  SelectRow(target);
  ContentChanged();
  return true;
}

bool TListControl::DeleteSelectedRows(int32_t& firstDeleted, TPropertyIDGroup*& table) {
  table = fCells.get();
  firstDeleted = 0;
  if (fSelection.empty()) return false;
  std::vector<int32_t> rows;  // data rows, highest first so the others keep their numbers
  for (auto it = fSelection.rbegin(); it != fSelection.rend(); ++it) {
    rows.push_back(fListView ? DataRowOfNative(*it) : *it + 1);
  }
  std::sort(rows.rbegin(), rows.rend());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (int32_t row : rows) {
    if (row < 1 || row > RowCount()) continue;
    const int32_t columns = fListView ? kListColumnDefCount : 1;
    for (int32_t column = 1; column <= columns; ++column) {
      if (!fListView || ColumnType(column) != 0) fCells->DeleteRow(column, row);
    }
  }
  if (fListView) {
    firstDeleted = -1;
  } else if (fMultiple) {
    firstDeleted = *fSelection.begin() - 1;
  } else {
    firstDeleted = *fSelection.begin();
  }
  const auto deleted = static_cast<int32_t>(rows.size());
  fValue = 0;
  RebuildRows();
  const int32_t left = RowCount();
  SelectRow(std::min(left, firstDeleted + 1));
  if (!fListView) fValue = fSelection.empty() ? 0 : *fSelection.begin() + 1;
  ControlRowsDeleted(this, fCells.get(), firstDeleted, deleted);
  ContentChanged();
  return true;
}

// ---- Drawing --------------------------------------------------------------------------------------

TListRowLook TListControl::RowLook(int32_t row, uint32_t state) const {
  TListRowLook look;
  const bool selected = (state & 1u) != 0;
  if (!fListView) {
    const std::u16string text = RowText(row + 1);
    look.fPaint = !text.empty() && text != u"   ";
    look.fBack = selected ? (fDisabled ? kListColorInactiveCaption : kListColorHighlight)
                          : (row % 2 == 1 ? kListColorButtonFace : kListColorWindow);
    look.fText = selected ? kListColorWhite : (fDisabled ? kListColorGrayText : kListColorBlack);
    look.fTextX = 6;
    return look;
  }
  const int32_t dataRow = DataRowOfNative(row);
  look.fPaint = dataRow != 0;
  if (selected) {
    look.fBack = kListColorHighlight;
    look.fText = kListColorHighlightText;
  } else {
    look.fBack = row % 2 == 1 ? kListColorButtonFace : kListColorWindow;
    look.fText = IsActiveRow(row) ? kListColorWindowText : kListColorGrayText;
  }
  if (!look.fPaint) return look;
  int32_t x = 0;
  if (HasCheckArea()) {
    if (IsOutline()) {
      x += (Level(dataRow) - 1) * kListCheckSquare;
      const int32_t disclosure = RowState(dataRow) % 10;
      if (disclosure != kRowNoDisclosure) {
        look.fTriangleX = x;
        look.fTrianglePicture = disclosure == kRowCollapsed ? 4 : 5;
      }
      x += kListCheckSquare;
    }
    look.fCheckX = x + 3;
    look.fCheckPicture = RowCheck(dataRow) + 1;
    x += 19;
  }
  if (fRowPictureMap[static_cast<size_t>(dataRow) - 1] > 0) {
    look.fPictureX = x;
    x += 17;
  }
  look.fTextX = x;
  return look;
}

// ---- The cell protocol ----------------------------------------------------------------------------

TActionResult TListControl::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind != knGetControlCellData) return TTargetControl::HandleActionResponse(kind, args);
  if (!fListView || RowCount() == 0 || args.size() != 1) return 0;
  const auto* held = std::get_if<TObj*>(&args[0]);
  auto* request = held != nullptr ? dynamic_cast<TDictionary*>(*held) : nullptr;
  int32_t column = 0;
  int32_t row = 0;
  if (request == nullptr || !GetDictionaryLongIntOK(request, u"control.cell.column LONGINT", column) ||
      !GetDictionaryLongIntOK(request, u"control.cell.row LONGINT", row)) {
    return 0;
  }
  TDictionary* answer = nullptr;
  NewDictionary(answer);
  if (answer == nullptr) {
    WriteDebugLog("TListControl.HandleActionResponse: CreateDictionary: outInfo");
    return 0;
  }
  const int32_t type = ColumnType(column + 1);
  SetDictionaryLongInt(answer, u"control.cell.column LONGINT", type);
  const int32_t dataRow = row + 1;
  switch (type) {
    case kStrColumn:
    case kUStrColumn:
      SetDictionaryUnicodeString(answer, u"control.cell.string UStr", CellText(dataRow, column + 1));
      break;
    case kCheckboxColumn:
      if ((fColumnFlags[column + 1] & kShowCheckFlag) != 0) {
        bool on = false;
        fCells->GetBool(column + 1, dataRow, on);
        SetDictionaryBoolean(answer, u"control.cell.check BOOLEAN", on);
      }
      break;
    case kDateColumn: {
      double date = 0;
      fCells->GetDouble(column + 1, dataRow, date);
      SetDictionaryDouble(answer, u"control.cell.date LONGINT", date);
      break;
    }
    default: break;
  }
  return reinterpret_cast<TActionResult>(answer);
}
