#include "controls/list_control.h"

#include "framework/documents/hybrid.h"
#include "platform/data/dialog_items.h"

TListControl::TListControl(TQuorvaView* parent, const TListControlItemInfo&, const Rect& bounds,
                           int32_t itemNumber, bool listView)
    : TTargetControl(parent, itemNumber, listView ? kKindListView : kKindListBox, bounds) {
  fListView = listView;
  Create();
}

void TListControl::GetCreateParams(std::u16string& title, uint32_t& exStyle, uint32_t& style,
                                   std::string& className) {
  TTargetControl::GetCreateParams(title, exStyle, style, className);
  className = fListView ? "SysListView32" : "LISTBOX";
  style |= 0x10000u;
}

const std::u16string& TListControl::RowText(int32_t row) const {
  static const std::u16string kNone;
  return row >= 1 && row <= RowCount() ? fRows[static_cast<size_t>(row) - 1] : kNone;
}

void TListControl::SelectRow(int32_t row) {
  fValue = row >= 1 && row <= RowCount() ? row : 0;
  SyncWindow();
}

void TListControl::SetValue(int32_t row) {
  SelectRow(row);
  QuorvaEvent event = BlankEvent();
  event.where = Point{static_cast<int16_t>(fValue), 1};
  ReportItemHit(this, event);
}

bool TListControl::GetNextSelectedRow(int32_t& row, int32_t& rowCount) {
  rowCount = RowCount();
  if (fValue > row) {
    row = fValue;
    return true;
  }
  return false;
}

bool TListControl::InsertRowW(const std::u16string& text, bool afterSelection, int32_t& row, int32_t& rowCount) {
  int32_t at = afterSelection && fValue > 0 ? fValue + 1 : RowCount() + 1;
  fRows.insert(fRows.begin() + (at - 1), text);
  if (fValue >= at) ++fValue;
  row = at;
  rowCount = RowCount();
  SyncWindow();
  return true;
}

void TListControl::SetRowTextW(const std::u16string& text, int32_t row) {
  if (row < 1 || row > RowCount()) return;
  fRows[static_cast<size_t>(row) - 1] = text;
  SyncWindow();
}

bool TListControl::FindRowW(const std::u16string& text, int32_t, int32_t& row) {
  for (int32_t i = 1; i <= RowCount(); ++i) {
    if (fRows[static_cast<size_t>(i) - 1] == text) {
      row = i;
      return true;
    }
  }
  row = 0;
  return false;
}

void TListControl::ResetContents() {
  fRows.clear();
  fValue = 0;
  SyncWindow();
}

void TListControl::NativeSelectionChanged(int32_t nativeRow) {
  const int32_t row = nativeRow + 1;
  if (row == fValue) return;
  if (row > RowCount() || !CanChangeSelection(row)) {
    // Beyond the rows or refused: the old selection comes back unreported.
    SyncWindow();
    return;
  }
  SetValue(row);
}

void TListControl::NativeRowActivated(int32_t nativeRow) {
  QuorvaEvent event = BlankEvent();
  event.where = Point{static_cast<int16_t>(nativeRow + 1), 1};
  event.clickCount = 2;
  ReportItemHit(this, event);
}
