#include "framework/documents/item_operations.h"

#include <algorithm>

#include "foundation/text_convert.h"
#include "framework/documents/control.h"
#include "framework/documents/hybrid.h"
#include "platform/data/dialog_items.h"
#include "platform/data/list_columns.h"
#include "platform/menus/menus.h"
#include "platform/text/search_operators.h"
#include "platform/windows/native_window.h"

namespace {

TControl* SearchByNumber(TQuorvaView* view, int32_t item) {
  TQuorvaViewList* children = view->GetChildren();
  if (children == nullptr) return nullptr;
  for (int32_t i = 1; i <= children->Count(); ++i) {
    TQuorvaView* sub = children->GetView(i);
    if (sub == nullptr) continue;
    const int32_t number = sub->GetItemNumber();
    if (number == 0) continue;
    if (number == item) return dynamic_cast<TControl*>(sub);
    if (TControl* found = SearchByNumber(sub, item)) return found;
  }
  return nullptr;
}

TControl* SearchByName(TQuorvaView* view, TQuorvaHybrid* model, const std::string& name) {
  TQuorvaViewList* children = view->GetChildren();
  if (children == nullptr) return nullptr;
  for (int32_t i = 1; i <= children->Count(); ++i) {
    TQuorvaView* sub = children->GetView(i);
    if (sub == nullptr) continue;
    const int16_t number = sub->GetItemNumber();
    if (number == 0) continue;
    TControlItemInfo* info = model->GetItemInfo(number);
    const bool match = info != nullptr && info->fName == name;
    delete info;
    if (match) {
      if (auto* control = dynamic_cast<TControl*>(sub)) return control;
    }
    if (TControl* found = SearchByName(sub, model, name)) return found;
  }
  return nullptr;
}

// Calls f on every direct numbered sub-view that is a control.
template <class F>
void ForEachNumberedControl(TQuorvaView* view, F&& f) {
  if (view == nullptr || view->GetChildren() == nullptr) return;
  TQuorvaViewList* children = view->GetChildren();
  for (int32_t i = 1; i <= children->Count(); ++i) {
    TQuorvaView* sub = children->GetView(i);
    if (sub == nullptr || sub->GetItemNumber() == 0) continue;
    if (auto* control = dynamic_cast<TControl*>(sub)) f(control);
  }
}

Rect ShiftedItemRect(const Rect& r, int32_t dh, int32_t dv) {
  return Rect{static_cast<int16_t>(r.top + dv), static_cast<int16_t>(r.left + dh),
              static_cast<int16_t>(r.bottom + dv), static_cast<int16_t>(r.right + dh)};
}

bool Contains(const Rect& r, Point p) {
  return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}

void SizeToIdeal(TQuorvaView* view, int32_t item, int16_t mode, int32_t maxWidth) {
  TControl* control = FindItemControl(view, item);
  if (control == nullptr) return;
  int32_t width = 0;
  int32_t height = 0;
  control->GetIdealSize(true, width, height);
  if (maxWidth > 0 && width > maxWidth) width = maxWidth;
  Rect r;
  control->GetBounds(r);
  switch (mode) {
    case 1: {
      const int32_t centre = (r.left + r.right) / 2;
      r.left = static_cast<int16_t>(centre - width / 2);
      r.right = static_cast<int16_t>(r.left + width);
      break;
    }
    case 2:
      r.right = static_cast<int16_t>(r.left + width);
      break;
    case 3:
      r.left = static_cast<int16_t>(r.right - width);
      break;
    default:
      break;
  }
  if (height > 0) r.bottom = static_cast<int16_t>(r.top + height);
  control->SetFrame(r);
}

}  // namespace

TControl* FindItemControl(TQuorvaView* view, int32_t item) {
  if (view == nullptr || item == 0) return nullptr;
  return SearchByNumber(view, item);
}

bool HasItem(TQuorvaView* view, int32_t item) { return FindItemControl(view, item) != nullptr; }

TControl* FindNamedControl(TQuorvaView* view, TQuorvaHybrid* model, const std::string& name) {
  if (view == nullptr || model == nullptr) return nullptr;
  return SearchByName(view, model, name);
}

int32_t GetItemValue(TQuorvaView* view, int32_t item) {
  TControl* c = FindItemControl(view, item);
  return c != nullptr ? c->GetValue() : 0;
}

int32_t GetItemMaximum(TQuorvaView* view, int32_t item) {
  TControl* c = FindItemControl(view, item);
  return c != nullptr ? c->GetMaximum() : 0;
}

void SetItemValue(TQuorvaView* view, int32_t item, int32_t value) {
  if (TControl* c = FindItemControl(view, item)) c->SetValue(value);
}

void SetItemMaximum(TQuorvaView* view, int32_t item, int32_t value) {
  if (TControl* c = FindItemControl(view, item)) c->SetMaximum(value);
}

void SetItemMinimum(TQuorvaView* view, int32_t item, int32_t value) {
  if (TControl* c = FindItemControl(view, item)) c->SetMinimum(value);
}

void GetItemText(TQuorvaView* view, int32_t item, std::string& text) {
  text.clear();
  if (TControl* c = FindItemControl(view, item)) c->GetText(text);
}

void GetItemTextW(TQuorvaView* view, int32_t item, std::u16string& text) {
  text.clear();
  if (TControl* c = FindItemControl(view, item)) c->GetTextW(text);
}

void GetItemTextWAsMac(TQuorvaView* view, int32_t item, std::string& text) {
  std::u16string wide;
  GetItemTextW(view, item, wide);
  text = UStrToMacRoman(wide);
}

void SetItemText(TQuorvaView* view, int32_t item, const std::string& text) {
  if (TControl* c = FindItemControl(view, item)) c->SetText(text);
}

void SetItemTextW(TQuorvaView* view, int32_t item, const std::u16string& text) {
  if (TControl* c = FindItemControl(view, item)) c->SetTextW(text);
}

void SetItemTextResource(TQuorvaView* view, int32_t item, int16_t index, int16_t listId) {
  if (TControl* c = FindItemControl(view, item)) c->SetTextResource(index, listId);
}

void GetItemBounds(TQuorvaView* view, int32_t item, Rect& r) {
  r = Rect{};
  if (TControl* c = FindItemControl(view, item)) c->GetBounds(r);
}

void GetItemLocalBounds(TQuorvaView* view, int32_t item, Rect& r) {
  GetItemBounds(view, item, r);
  if (view != nullptr) r = ShiftedItemRect(r, -view->Bounds().left, -view->Bounds().top);
}

void SetItemFrame(TQuorvaView* view, int32_t item, const Rect& r) {
  if (TControl* c = FindItemControl(view, item)) c->SetFrame(r);
}

void SetItemLocalFrame(TQuorvaView* view, int32_t item, const Rect& r) {
  if (view == nullptr) return;
  SetItemFrame(view, item, ShiftedItemRect(r, view->Bounds().left, view->Bounds().top));
}

void MoveItemTo(TQuorvaView* view, int32_t item, Point p) {
  if (TControl* c = FindItemControl(view, item)) c->MoveTo(p);
}

void MoveItemToAndShow(TQuorvaView* view, int32_t item, Point p) {
  if (TControl* c = FindItemControl(view, item)) {
    c->MoveTo(p);
    c->Show(true);
  }
}

void MoveItemBy(TQuorvaView* view, int32_t item, int16_t dh, int16_t dv) {
  if (TControl* c = FindItemControl(view, item)) {
    Rect r;
    c->GetBounds(r);
    c->MoveTo(Point{static_cast<int16_t>(r.top + dv), static_cast<int16_t>(r.left + dh)});
  }
}

void MoveItemsBy(TQuorvaView* view, int32_t first, int32_t last, int16_t dh, int16_t dv) {
  for (int32_t item = first; item <= last; ++item) MoveItemBy(view, item, dh, dv);
}

void ShowItem(TQuorvaView* view, int32_t item, bool visible) {
  if (TControl* c = FindItemControl(view, item)) c->Show(visible);
}

void ShowItems(TQuorvaView* view, int32_t first, int32_t last, bool visible) {
  for (int32_t item = first; item <= last; ++item) ShowItem(view, item, visible);
}

void SetItemDisabled(TQuorvaView* view, int32_t item, bool disabled) {
  if (TControl* c = FindItemControl(view, item)) c->SetDisabled(disabled);
}

bool IsItemDisabled(TQuorvaView* view, int32_t item) {
  TControl* c = FindItemControl(view, item);
  return c != nullptr && c->IsDisabled();
}

void SetItemKeyFocus(TQuorvaView* view, int32_t item, int16_t reason, bool focused) {
  TControl* c = FindItemControl(view, item);
  if (c != nullptr && c->CanTakeFocus()) c->SetKeyFocus(reason, focused);
}

void SetItemDefault(TQuorvaView* view, int32_t item, bool isDefault) {
  if (TControl* c = FindItemControl(view, item)) c->SetDefault(isDefault);
}

void InvalidateItem(TQuorvaView* view, int32_t item) {
  if (TControl* c = FindItemControl(view, item)) c->Invalidate();
}

void SetItemPicture(TQuorvaView* view, int32_t item, int32_t picture) {
  if (TControl* c = FindItemControl(view, item)) {
    c->SetPicture(picture);
    c->Invalidate();
  }
}

int32_t GetItemCheckedEntry(TQuorvaView* view, int32_t item) {
  TControl* c = FindItemControl(view, item);
  return c != nullptr ? c->GetCheckedItem() : 0;
}

void SetItemChecked(TQuorvaView* view, int32_t item, bool checked) {
  if (TControl* c = FindItemControl(view, item)) c->SetValue(checked ? 1 : 0);
}

void ToggleItemValue(TQuorvaView* view, int32_t item) {
  if (TControl* c = FindItemControl(view, item)) c->SetValue(c->GetValue() == 1 ? 0 : 1);
}

bool GetItemIdealSize(TQuorvaView* view, int32_t item, bool exact, int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  TControl* c = FindItemControl(view, item);
  return c != nullptr && c->GetIdealSize(exact, width, height);
}

TPropertyIDGroup* GetItemListData(TQuorvaView* view, int32_t item, int32_t& rowCount) {
  rowCount = 0;
  TControl* c = FindItemControl(view, item);
  TPropertyIDGroup* table = c != nullptr ? c->GetListData() : nullptr;
  if (table != nullptr) rowCount = table->GetRowCount();
  return table;
}

void ReloadItemList(TQuorvaView* view, int32_t item, bool keepSelection) {
  if (TControl* c = FindItemControl(view, item)) c->ReloadList(keepSelection);
}

void SelectItemRow(TQuorvaView* view, int32_t item, int32_t row) {
  if (TControl* c = FindItemControl(view, item)) c->SelectRow(row);
}

int32_t GetItemSelectedCount(TQuorvaView* view, int32_t item) {
  TControl* c = FindItemControl(view, item);
  return c != nullptr ? c->GetSelectedCount() : 0;
}

bool GetNextSelectedItemRow(TQuorvaView* view, int32_t item, int32_t& row, int32_t& rowCount) {
  TControl* c = FindItemControl(view, item);
  if (c == nullptr) {
    row = 0;
    rowCount = 0;
    return false;
  }
  return c->GetNextSelectedRow(row, rowCount);
}

bool DeleteSelectedItemRows(TQuorvaView* view, int32_t item, int32_t& firstDeleted) {
  firstDeleted = 0;
  TControl* c = FindItemControl(view, item);
  TPropertyIDGroup* table = nullptr;
  return c != nullptr && c->DeleteSelectedRows(firstDeleted, table);
}

bool MoveSelectedItemRow(TQuorvaView* view, int32_t item, bool up, int32_t& row, int32_t& rowCount) {
  TControl* c = FindItemControl(view, item);
  if (c == nullptr) {
    row = 0;
    rowCount = 0;
    return false;
  }
  return c->MoveSelectedRow(up, row, rowCount);
}

void GetItemContentBounds(TQuorvaView* view, int32_t item, Rect& r) {
  r = Rect{};
  if (TControl* c = FindItemControl(view, item)) c->GetContentBounds(r);
}

bool IsItemHiddenView(TQuorvaView* view, int32_t item) {
  TControl* c = FindItemControl(view, item);
  return c != nullptr && c->IsHidden();
}

void GetItemMenuItemText(TQuorvaView* view, int32_t item, int32_t index, std::string& text) {
  text.clear();
  if (TControl* c = FindItemControl(view, item)) c->GetMenuItemText(index, text);
}

int32_t FindItemMenuItem(TQuorvaView* view, int32_t item, const std::string& text) {
  TControl* c = FindItemControl(view, item);
  return c != nullptr ? c->FindMenuItem(text) : 0;
}

void SetItemMenuItemText(TQuorvaView* view, int32_t item, const std::string& text) {
  if (TControl* c = FindItemControl(view, item)) c->SetMenuItemText(c->GetValue(), text);
}

void SetItemMenuItemColor(TQuorvaView* view, int32_t item, int32_t index, const RGBColor& colour) {
  if (TControl* c = FindItemControl(view, item)) c->SetMenuItemColor(index, colour);
}

void ResetItemContents(TQuorvaView* view, int32_t item) {
  if (TControl* c = FindItemControl(view, item)) c->ResetContents();
}

void SetItemTextStyle(TQuorvaView* view, int32_t item, int32_t styleBits) {
  if (TControl* c = FindItemControl(view, item)) c->SetTextStyle(styleBits);
}

void InsertItemStyledText(TQuorvaView* view, int32_t item, const std::string& text) {
  if (TControl* c = FindItemControl(view, item)) c->InsertStyledText(text, static_cast<int32_t>(text.size()));
}

int32_t GetItemPreferredWidth(TQuorvaView* view, int32_t item) {
  TControl* c = FindItemControl(view, item);
  return c != nullptr ? c->GetPreferredWidth() : 0;
}

void GetItemDefaultBounds(TQuorvaView* view, int32_t item, Rect& r) {
  r = Rect{};
  if (TControl* c = FindItemControl(view, item)) c->GetDefaultBounds(r);
}

bool FindItemRow(TQuorvaView* view, int32_t item, const std::string& text, int32_t column, int32_t& row) {
  row = 0;
  TControl* c = FindItemControl(view, item);
  return c != nullptr && c->FindRow(text, column, row);
}

bool FindItemRowW(TQuorvaView* view, int32_t item, const std::u16string& text, int32_t column, int32_t& row) {
  row = 0;
  TControl* c = FindItemControl(view, item);
  return c != nullptr && c->FindRowW(text, column, row);
}

bool InsertItemRow(TQuorvaView* view, int32_t item, const std::string& text, bool afterSelection,
                   int32_t& row, int32_t& rowCount) {
  TControl* c = FindItemControl(view, item);
  if (c == nullptr) {
    row = 0;
    rowCount = 0;
    return false;
  }
  return c->InsertRow(text, afterSelection, row, rowCount);
}

bool InsertItemRowW(TQuorvaView* view, int32_t item, const std::u16string& text, bool afterSelection,
                    int32_t& row, int32_t& rowCount) {
  TControl* c = FindItemControl(view, item);
  if (c == nullptr) {
    row = 0;
    rowCount = 0;
    return false;
  }
  return c->InsertRowW(text, afterSelection, row, rowCount);
}

void SetItemRowText(TQuorvaView* view, int32_t item, const std::string& text, int32_t row) {
  if (TControl* c = FindItemControl(view, item)) c->SetRowText(text, row);
}

void SetItemRowTextW(TQuorvaView* view, int32_t item, const std::u16string& text, int32_t row) {
  if (TControl* c = FindItemControl(view, item)) c->SetRowTextW(text, row);
}

void SetItemCellCheck(TQuorvaView* view, int32_t item, int32_t value, int32_t row, int32_t column) {
  if (TControl* c = FindItemControl(view, item)) c->SetCellCheck(value, row, column);
}

void SetItemCellValue(TQuorvaView* view, int32_t item, int32_t value, int32_t row, int32_t column) {
  if (TControl* c = FindItemControl(view, item)) c->SetCellValue(value, row, column);
}

void SetItemCellTextW(TQuorvaView* view, int32_t item, const std::u16string& text, int32_t row, int32_t column) {
  if (TControl* c = FindItemControl(view, item)) c->SetCellTextW(text, row, column);
}

void ItemRowsChanged(TQuorvaView* view, int32_t item) {
  if (TControl* c = FindItemControl(view, item)) c->RowsChanged();
}

void ResetItem(int32_t item, TQuorvaView* view) {
  TControl* c = FindItemControl(view, item);
  auto* model = view != nullptr ? dynamic_cast<TQuorvaHybrid*>(view->GetModel()) : nullptr;
  if (c == nullptr || model == nullptr) return;
  TControlItemInfo* info = model->GetItemInfo(static_cast<int16_t>(item));
  PlaceControlFromItemInfo(c, c->GetParent(), info);
  delete info;
}

void ResetItems(int32_t first, int32_t last, TQuorvaView* view) {
  for (int32_t item = first; item <= last; ++item) ResetItem(item, view);
}

bool IsItemHidden(TQuorvaView* view, int32_t item) {
  TControl* c = FindItemControl(view, item);
  return c != nullptr && c->IsNotShown();
}

void SetItemHidden(TQuorvaView* view, int32_t item, bool hidden) {
  if (TControl* c = FindItemControl(view, item)) c->SetHiddenByDocument(hidden);
}

void SetItemShown(TQuorvaView* view, int32_t item, bool visible) {
  auto* group = dynamic_cast<TItemGroupState*>(view);
  if (group != nullptr && group->fItemsHidden) {
    if (TControl* c = FindItemControl(view, item)) c->SetWantedShown(visible);
    return;
  }
  ShowItem(view, item, visible);
}

void ShowAllItems(TQuorvaView* view, bool visible, bool keepState) {
  if (view == nullptr) return;
  auto* group = dynamic_cast<TItemGroupState*>(view);
  const bool differs = group == nullptr || group->fItemsHidden == visible;
  if (differs && view->GetChildren() != nullptr) {
    TQuorvaViewList* children = view->GetChildren();
    for (int32_t i = 1; i <= children->Count(); ++i) {
      if (TQuorvaView* sub = children->GetView(i)) sub->ParentShown(visible, keepState);
    }
  }
  if (group != nullptr) group->fItemsHidden = !visible;
}

void ClickItem(TQuorvaView* view, int32_t item) {
  TControl* c = FindItemControl(view, item);
  if (c == nullptr || !c->HasWindow() || c->IsDisabled()) return;
  QuorvaEvent event;
  InitEventRecord(event);
  c->DoClick(event);
}

void UpdatePageSizes(TQuorvaView* view) {
  ForEachNumberedControl(view, [](TControl* c) { c->UpdatePageSize(); });
}

void RefreshItemMenus(TQuorvaView* view) {
  ForEachNumberedControl(view, [](TControl* c) { c->RefreshMenu(); });
}

void DestroyItemWindows(TQuorvaView* view) {
  if (view == nullptr || view->GetChildren() == nullptr) return;
  TQuorvaViewList* children = view->GetChildren();
  for (int32_t i = children->Count(); i >= 1; --i) {
    if (TQuorvaView* sub = children->GetView(i)) sub->DestroyViewWindow();
  }
}

void ResetScrollItem(TQuorvaView* view, int32_t item) {
  TControl* c = FindItemControl(view, item);
  if (c == nullptr) return;
  c->SetMinimum(0);
  c->SetValue(0);
  UpdateItemRows(view, item);
}

void UpdateItemRows(TQuorvaView* view, int32_t item) {
  TControl* c = FindItemControl(view, item);
  if (c == nullptr) return;
  for (int32_t row = 1; row <= c->GetMaximum(); ++row) c->UpdateRow(row, false);
  Rect r;
  c->GetBounds(r);
  r = Rect{static_cast<int16_t>(r.top - 1), static_cast<int16_t>(r.left - 1),
           static_cast<int16_t>(r.bottom + 1), static_cast<int16_t>(r.right + 1)};
  if (c->GetParent() != nullptr) c->GetParent()->InvalidateRect(r);
}

void RemoveItem(TQuorvaView* view, int32_t item) {
  if (view == nullptr || view->GetChildren() == nullptr || item == 0) return;
  TQuorvaViewList* children = view->GetChildren();
  for (int32_t i = 1; i <= children->Count(); ++i) {
    TQuorvaView* sub = children->GetView(i);
    if (sub != nullptr && sub->GetItemNumber() == item) {
      sub->RemoveFromParentList();
      sub->DestroyViewWindow();
      delete sub;
      return;
    }
  }
}

void AppendSubView(TQuorvaView* view, TQuorvaView* subView) {
  if (view == nullptr || subView == nullptr || subView->GetParent() != view) return;
  subView->RemoveFromParentList();
  subView->AddToParentList();
}

void InsertSubViewByItem(TQuorvaView* view, TQuorvaView* subView) {
  if (view == nullptr || subView == nullptr || subView->GetParent() != view) return;
  subView->RemoveFromParentList();
  subView->AddToParentList();  // marks the view as listed; placed below
  TQuorvaViewList* children = view->GetChildren();
  children->RemoveView(subView);
  const int32_t number = subView->GetItemNumber();
  int32_t position = 1;
  for (int32_t i = children->Count(); i >= 1; --i) {
    TQuorvaView* sub = children->GetView(i);
    if (sub != nullptr && sub->GetItemNumber() < number) {
      position = i + 1;
      break;
    }
  }
  children->InsertView(subView, position);
}

void SizeItemToFit(TQuorvaView* view, int32_t item, int16_t mode) { SizeToIdeal(view, item, mode, 0); }

void SizeItemToFitCapped(TQuorvaView* view, int32_t item, int16_t mode, int32_t maxWidth) {
  SizeToIdeal(view, item, mode, maxWidth);
}

void SizeItemToIdeal(TQuorvaView* view, int32_t item, int16_t alignment) {
  TControl* c = FindItemControl(view, item);
  if (c == nullptr) return;
  int32_t width = 0;
  int32_t height = 0;
  // Without the exact flag the answer is the growth the text needs, not a width.
  if (!c->GetIdealSize(false, width, height) || width <= 0) return;
  // The alignment names the side that stays: right-aligned controls grow to the
  // left, centred ones on both sides.
  const int16_t mode = alignment == 2 ? 3 : (alignment == 1 ? 1 : 2);
  c->GrowBy(mode, width, 0);
}

void SizeItemsToIdeal(TQuorvaView* view, int32_t first, int32_t last, int16_t alignment) {
  TControl* firstControl = FindItemControl(view, first);
  if (firstControl == nullptr) return;
  int32_t width = 0;
  int32_t height = 0;
  // The first's own ideal size (exact), given to every item.
  if (!firstControl->GetIdealSize(true, width, height) || width <= 0) return;
  for (int32_t item = first; item <= last; ++item) {
    TControl* c = FindItemControl(view, item);
    if (c == nullptr) continue;
    Rect r;
    c->GetBounds(r);
    const int16_t mode = alignment == 2 ? 3 : (alignment == 1 ? 1 : 2);
    c->GrowBy(mode, width - (r.right - r.left), height > 0 ? height - (r.bottom - r.top) : 0);
  }
}

int32_t GetPopupMaxWidth(TControl* control) {
  if (control == nullptr || control->GetParent() == nullptr) return 100;
  const Rect& p = control->GetParent()->Bounds();
  return std::max(100, (p.right - p.left) / 5);
}

void RebuildItemMenu(TQuorvaView* view, int32_t item, int32_t entry) {
  TControl* c = FindItemControl(view, item);
  if (c == nullptr) return;
  TMenu* menu = NewUntitledPopupMenu();
  FillControlMenu(c, menu);
  c->SetMenu(menu);
  if (entry > 0 && entry <= c->GetMaximum()) c->SetValue(entry);
  if (item == 2) SizeItemToFitCapped(view, item, 2, GetPopupMaxWidth(c));
}

void FindClickableItemAt(TQuorvaView* view, TControl*& control, bool& found, Point p) {
  control = nullptr;
  found = false;
  ForEachNumberedControl(view, [&](TControl* c) {
    if (found) return;
    Rect r;
    c->GetBounds(r);
    r = ShiftedItemRect(r, -view->Bounds().left, -view->Bounds().top);
    if (Contains(r, p) && c->AcceptsClicks()) {
      control = c;
      found = true;
    }
  });
}

bool IsClickableItemAt(TQuorvaView* view, Point p) {
  TControl* control = nullptr;
  bool found = false;
  FindClickableItemAt(view, control, found, p);
  return found;
}

void FindShownItemAt(TQuorvaView* view, TControl*& control, bool& found, Point p) {
  control = nullptr;
  found = false;
  ForEachNumberedControl(view, [&](TControl* c) {
    if (found) return;
    Rect r;
    c->GetBounds(r);
    r = ShiftedItemRect(r, -view->Bounds().left, -view->Bounds().top);
    if (Contains(r, p) && !c->IsNotShown()) {
      control = c;
      found = true;
    }
  });
}

bool ClickItemAt(TQuorvaView* view, const QuorvaEvent& event, Point p) {
  TControl* control = nullptr;
  bool found = false;
  FindClickableItemAt(view, control, found, p);
  if (found) control->DoClick(event);
  return found;
}

namespace {

// The column holding a row's main text, or 0 for tables of other kinds.
int32_t MainCellColumn(const TPropertyIDGroup* table, int32_t row, int32_t& columnType) {
  columnType = 0;
  if (table == nullptr || row < 1 || row > table->GetRowCount()) return 0;
  int32_t column = 0;
  if (table->fListKind == 2000) {
    column = 1;
  } else if (table->fListKind == 2010) {
    column = table->GetTextColumnIndex();
  }
  if (column > 0 && table->fColumnTypes != nullptr && column <= table->fColumnTypes->Count()) {
    columnType = static_cast<int32_t>(table->fColumnTypes->Get(column));
  }
  return column;
}

}  // namespace

void GetItemListCellText(TQuorvaView* view, int32_t item, int32_t row, std::string& text) {
  text.clear();
  int32_t rows = 0;
  TPropertyIDGroup* table = GetItemListData(view, item, rows);
  int32_t type = 0;
  const int32_t column = MainCellColumn(table, row, type);
  if (column > 0) table->GetStr(column, row, text);
}

void GetItemListCellTextW(TQuorvaView* view, int32_t item, int32_t row, std::u16string& text) {
  text.clear();
  int32_t rows = 0;
  TPropertyIDGroup* table = GetItemListData(view, item, rows);
  int32_t type = 0;
  const int32_t column = MainCellColumn(table, row, type);
  if (column == 0) return;
  const bool wide = type == 6 || (table->fListKind == 2010 && type == 7);
  if (wide) {
    table->GetUStr(column, row, text);
  } else {
    std::string bytes;
    table->GetStr(column, row, bytes);
    text = MacRomanToUStr(bytes);
  }
}
