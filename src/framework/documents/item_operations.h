#pragma once
// Items by number: the program never keeps pointers to a model's controls; it
// asks the view tree for the control with item number n each time. Every
// operation here falls back to a neutral answer when no control has the number.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TControl;
class TQuorvaHybrid;
class TQuorvaView;
class TPropertyIDGroup;
struct QuorvaEvent;
struct RGBColor;

// Views whose numbered sub-views are shown and hidden as a group keep the
// group's state here (controls and the document views).
class TItemGroupState {
 public:
  virtual ~TItemGroupState() = default;
  bool fItemsHidden = false;
};

// Depth first over numbered sub-views (plain views and what is inside them are
// not searched); the first match wins.
TControl* FindItemControl(TQuorvaView* view, int32_t item);
inline TControl* GetItemControl(TQuorvaView* view, int32_t item) { return FindItemControl(view, item); }
bool HasItem(TQuorvaView* view, int32_t item);
// Depth first over numbered sub-views, by the name of each item's description
// (exact bytes).
TControl* FindNamedControl(TQuorvaView* view, TQuorvaHybrid* model, const std::string& name);

int32_t GetItemValue(TQuorvaView* view, int32_t item);
int32_t GetItemMaximum(TQuorvaView* view, int32_t item);
void SetItemValue(TQuorvaView* view, int32_t item, int32_t value);
void SetItemMaximum(TQuorvaView* view, int32_t item, int32_t value);
void SetItemMinimum(TQuorvaView* view, int32_t item, int32_t value);
void GetItemText(TQuorvaView* view, int32_t item, std::string& text);
void GetItemTextW(TQuorvaView* view, int32_t item, std::u16string& text);
// The UTF-16 text converted to MacRoman.
void GetItemTextWAsMac(TQuorvaView* view, int32_t item, std::string& text);
void SetItemText(TQuorvaView* view, int32_t item, const std::string& text);
void SetItemTextW(TQuorvaView* view, int32_t item, const std::u16string& text);
void SetItemTextResource(TQuorvaView* view, int32_t item, int16_t index, int16_t listId);
void GetItemBounds(TQuorvaView* view, int32_t item, Rect& r);
// The same rectangle moved so that the view's top-left corner is 0,0.
void GetItemLocalBounds(TQuorvaView* view, int32_t item, Rect& r);
void SetItemFrame(TQuorvaView* view, int32_t item, const Rect& r);
void SetItemLocalFrame(TQuorvaView* view, int32_t item, const Rect& r);
void MoveItemTo(TQuorvaView* view, int32_t item, Point p);
void MoveItemToAndShow(TQuorvaView* view, int32_t item, Point p);
void MoveItemBy(TQuorvaView* view, int32_t item, int16_t dh, int16_t dv);
void MoveItemsBy(TQuorvaView* view, int32_t first, int32_t last, int16_t dh, int16_t dv);
void ShowItem(TQuorvaView* view, int32_t item, bool visible);
void ShowItems(TQuorvaView* view, int32_t first, int32_t last, bool visible);
void SetItemDisabled(TQuorvaView* view, int32_t item, bool disabled);
bool IsItemDisabled(TQuorvaView* view, int32_t item);
// Only for a control that can take the focus.
void SetItemKeyFocus(TQuorvaView* view, int32_t item, int16_t reason, bool focused);
void SetItemDefault(TQuorvaView* view, int32_t item, bool isDefault);
void InvalidateItem(TQuorvaView* view, int32_t item);
void SetItemPicture(TQuorvaView* view, int32_t item, int32_t picture);
int32_t GetItemCheckedEntry(TQuorvaView* view, int32_t item);
void SetItemChecked(TQuorvaView* view, int32_t item, bool checked);
void ToggleItemValue(TQuorvaView* view, int32_t item);
bool GetItemIdealSize(TQuorvaView* view, int32_t item, bool exact, int32_t& width, int32_t& height);
// The cell table and its row count (nil and 0 without a list).
TPropertyIDGroup* GetItemListData(TQuorvaView* view, int32_t item, int32_t& rowCount);
void ReloadItemList(TQuorvaView* view, int32_t item, bool keepSelection);
void SelectItemRow(TQuorvaView* view, int32_t item, int32_t row);
int32_t GetItemSelectedCount(TQuorvaView* view, int32_t item);
bool GetNextSelectedItemRow(TQuorvaView* view, int32_t item, int32_t& row, int32_t& rowCount);
bool DeleteSelectedItemRows(TQuorvaView* view, int32_t item, int32_t& firstDeleted);
bool MoveSelectedItemRow(TQuorvaView* view, int32_t item, bool up, int32_t& row, int32_t& rowCount);
void GetItemContentBounds(TQuorvaView* view, int32_t item, Rect& r);
bool IsItemHiddenView(TQuorvaView* view, int32_t item);

// Further forwards of the same form.
void GetItemMenuItemText(TQuorvaView* view, int32_t item, int32_t index, std::string& text);
int32_t FindItemMenuItem(TQuorvaView* view, int32_t item, const std::string& text);
// On the entry whose index is the control's current value.
void SetItemMenuItemText(TQuorvaView* view, int32_t item, const std::string& text);
void SetItemMenuItemColor(TQuorvaView* view, int32_t item, int32_t index, const RGBColor& colour);
void ResetItemContents(TQuorvaView* view, int32_t item);
void SetItemTextStyle(TQuorvaView* view, int32_t item, int32_t styleBits);
void InsertItemStyledText(TQuorvaView* view, int32_t item, const std::string& text);
int32_t GetItemPreferredWidth(TQuorvaView* view, int32_t item);
void GetItemDefaultBounds(TQuorvaView* view, int32_t item, Rect& r);
bool FindItemRow(TQuorvaView* view, int32_t item, const std::string& text, int32_t column, int32_t& row);
bool FindItemRowW(TQuorvaView* view, int32_t item, const std::u16string& text, int32_t column, int32_t& row);
bool InsertItemRow(TQuorvaView* view, int32_t item, const std::string& text, bool afterSelection,
                   int32_t& row, int32_t& rowCount);
bool InsertItemRowW(TQuorvaView* view, int32_t item, const std::u16string& text, bool afterSelection,
                    int32_t& row, int32_t& rowCount);
void SetItemRowText(TQuorvaView* view, int32_t item, const std::string& text, int32_t row);
void SetItemRowTextW(TQuorvaView* view, int32_t item, const std::u16string& text, int32_t row);
void SetItemCellCheck(TQuorvaView* view, int32_t item, int32_t value, int32_t row, int32_t column);
void SetItemCellValue(TQuorvaView* view, int32_t item, int32_t value, int32_t row, int32_t column);
void SetItemCellTextW(TQuorvaView* view, int32_t item, const std::u16string& text, int32_t row, int32_t column);
void ItemRowsChanged(TQuorvaView* view, int32_t item);

// Has the control re-place itself by the model's fresh description.
void ResetItem(int32_t item, TQuorvaView* view);
void ResetItems(int32_t first, int32_t last, TQuorvaView* view);
// The control exists and is hidden by its own test.
bool IsItemHidden(TQuorvaView* view, int32_t item);
// The control's hidden-for-picture state.
void SetItemHidden(TQuorvaView* view, int32_t item, bool hidden);
// While the view's items are hidden as a group, only records the wanted state.
void SetItemShown(TQuorvaView* view, int32_t item, bool visible);
void ShowAllItems(TQuorvaView* view, bool visible, bool keepState);
void ClickItem(TQuorvaView* view, int32_t item);
void UpdatePageSizes(TQuorvaView* view);
void RefreshItemMenus(TQuorvaView* view);
void DestroyItemWindows(TQuorvaView* view);
void ResetScrollItem(TQuorvaView* view, int32_t item);
void UpdateItemRows(TQuorvaView* view, int32_t item);
// Takes the direct sub-view with the number out of the view, destroys its
// window and frees it.
void RemoveItem(TQuorvaView* view, int32_t item);
void AppendSubView(TQuorvaView* view, TQuorvaView* subView);
// After the last sub-view whose item number is smaller (item numbers stay
// ascending); at the front when there is none.
void InsertSubViewByItem(TQuorvaView* view, TQuorvaView* subView);

// Ideal size with the exact flag: mode 1 keeps the horizontal centre, 2 the
// left side, 3 the right side, others the horizontal extent; a positive cap
// limits the width.
void SizeItemToFit(TQuorvaView* view, int32_t item, int16_t mode);
void SizeItemToFitCapped(TQuorvaView* view, int32_t item, int16_t mode, int32_t maxWidth);
void SizeItemToIdeal(TQuorvaView* view, int32_t item, int16_t alignment);
void SizeItemsToIdeal(TQuorvaView* view, int32_t first, int32_t last, int16_t alignment);
// One fifth of the width of the control's parent view, not below 100.
int32_t GetPopupMaxWidth(TControl* control);
void RebuildItemMenu(TQuorvaView* view, int32_t item, int32_t entry);

bool IsClickableItemAt(TQuorvaView* view, Point p);
void FindClickableItemAt(TQuorvaView* view, TControl*& control, bool& found, Point p);
void FindShownItemAt(TQuorvaView* view, TControl*& control, bool& found, Point p);
bool ClickItemAt(TQuorvaView* view, const QuorvaEvent& event, Point p);

// The main cell of a row: column 1 of a kind-2000 table, the main column of a
// kind-2010 table; empty outside 1..rows or for other kinds.
void GetItemListCellText(TQuorvaView* view, int32_t item, int32_t row, std::string& text);
void GetItemListCellTextW(TQuorvaView* view, int32_t item, int32_t row, std::u16string& text);
