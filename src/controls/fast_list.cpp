#include "controls/fast_list.h"

#include <algorithm>

#include "controls/control_factory.h"
#include "framework/documents/document.h"
#include "framework/documents/item_operations.h"

void TFastList::GetListFont(std::string& name, int32_t& size, bool& rightToLeft) {
  name.clear();
  size = 12;
  rightToLeft = false;
}

void TFastList::InitList(TDocument* owner, TQuorvaView* host, int32_t initialRow) {
  fOwner = owner;
  fHost = host;
  fTop = 0;
  fSelectedRow = 0;
  std::string font;
  GetListFont(font, fFontSize, fRightToLeft);
  CalcListRect();
  if (host != nullptr && GetItemControl(host, kFastListScrollItem) == nullptr) {
    CreateItemControl(host, kFastListScrollItem);
  }
  fScrollStep = 1;
  if (host != nullptr) ShowItem(host, kFastListScrollItem, true);
  SetScrollRange();
  CalcVisibleRows();
  if (initialRow > 0) {
    fSelectedRow = std::min(initialRow, fLastRow);
    ScrollTo(std::max(0, initialRow - fVisibleRows / 2), true);
  }
}

void TFastList::CalcVisibleRows() {
  fVisibleRows = fRowHeight > 0 ? (fListRect.bottom - fListRect.top) / fRowHeight + 1 : 0;
}

void TFastList::SetScrollRange() {
  const int32_t rows = fLastRow - fFirstRow + 1;
  fScrollMax = std::max(0, fScrollStep == 1 ? rows - 1 : rows / fScrollStep);
  if (fHost != nullptr) SetItemMaximum(fHost, kFastListScrollItem, fScrollMax);
}

void TFastList::ScrollTo(int32_t top, bool force) {
  if (top == fTop && !force) return;
  if (top >= fLastRow - fFirstRow) top = fLastRow - fFirstRow - 1;
  // After the cut at the end: a list of one row (or none) would go below 0.
  if (top < 0) top = 0;
  fTop = top;
  const int32_t value = std::clamp(top / fScrollStep, 0, fScrollMax);
  if (fHost != nullptr) SetItemValue(fHost, kFastListScrollItem, value);
  Invalidate();
}

bool TFastList::ArrowKey(int16_t keyCode) {
  const int32_t old = fSelectedRow;
  int32_t row = keyCode == 30 ? fSelectedRow - 1 : fSelectedRow + 1;
  row = std::clamp(row, 1, std::max(1, fLastRow));
  if (row == old) return false;
  fSelectedRow = row;
  Invalidate();
  if (row <= fTop) {
    ScrollTo(row - 1, false);
  } else if (row >= fTop + fVisibleRows) {
    ScrollTo(row > fTop + fVisibleRows ? row - fVisibleRows : row - 1, false);
  }
  return true;
}

bool TFastList::Click(const QuorvaEvent& event, int32_t& rowOffset, bool& doubleClick) {
  rowOffset = 0;
  doubleClick = false;
  const Point p = event.where;
  Rect r = fListRect;
  r.left = static_cast<int16_t>(r.left + 1);
  if (p.h < r.left || p.h >= r.right || p.v < r.top || p.v >= r.bottom) return false;
  doubleClick = event.clickCount == 2;
  if (!doubleClick && !SelectsOnClick()) return false;
  rowOffset = fRowHeight > 0 ? (p.v - fListRect.top) / fRowHeight + 1 : 0;
  if (fTop + rowOffset > fLastRow) return false;
  fSelectedRow = fTop + rowOffset;
  Invalidate();
  return true;
}

void TFastList::Invalidate() {
  if (fControl != nullptr) {
    fControl->Invalidate();
  } else if (fHost != nullptr) {
    fHost->InvalidateRect(fListRect);
  }
}

TFastListControl::TFastListControl(TQuorvaView* parent, TFastList* list, const Rect& bounds, int32_t itemNumber)
    : TTargetControl(parent, itemNumber, -102, bounds), fList(list) {
  if (fList != nullptr) fList->fControl = this;
  Create();
}

void TFastListControl::SetValue(int32_t row) {
  if (fList == nullptr) return;
  fList->fSelectedRow = row;
  fList->ScrollTo(row - 1, true);
  Invalidate();
}

void TFastListControl::SetMaximum(int32_t n) {
  if (fList == nullptr) return;
  fList->fLastRow = n == -1 ? fList->fLastRow + 1 : n + 1;
  fList->SetScrollRange();
}
