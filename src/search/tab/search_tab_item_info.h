#pragma once
// How the search tab describes its own items (the tab's GetItemInfo): the
// placement codes it passes onto the dialog-item placement, the condition
// rows' items on their line, and the menus of the search-type popup and the
// analytics button. TSearchDoc::GetItemInfo and FillItemMenu use these, and
// so do the toolkit controls of the rows, so both place and fill alike.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "foundation/rect_record.h"
#include "search/tab/condition_row_controls.h"

class TControlItemInfo;
class TMenu;
class TSearchDoc;

// Placement codes of the tab's items (the reference item's edge the item
// goes against, and which distance the offset is):
//  2, 8   right of the reference, centred on it, offset across
//  3      right of the reference with a small gap, centred
//  4      right of the reference with a label's gap, top edges, offset down
//  6      right of the reference, top edges, offset down; without a reference
//         the view's top-left corner, offset down
//  11     the view's top-left corner, offset down (the caller sets across)
//  14     right of the reference with a row's gap plus the offset, centred
//  -1     left of the reference, centred, offset across
//  -20    in the reference's own place
inline constexpr int16_t kPlaceRightCode = 2;
inline constexpr int16_t kPlaceAfterGapCode = 3;
inline constexpr int16_t kPlaceLabelCode = 4;
inline constexpr int16_t kPlaceBesideTopCode = 6;
inline constexpr int16_t kPlaceChoiceCode = 8;
inline constexpr int16_t kPlaceViewCode = 11;
inline constexpr int16_t kPlaceNextRowCode = 14;
inline constexpr int16_t kPlaceLeftCode = -1;
inline constexpr int16_t kPlaceInsteadCode = -20;
void SetItemPlacement(TControlItemInfo& info, int16_t referenceItem, int16_t code, int16_t offset);

// Where the row line lies and how many rows it holds.
struct TRowLine {
  int16_t top = 0;   // the row line's top in the view
  int16_t left = 0;  // where the first row starts
  int32_t rows = 0;
  int32_t shownInFull = 0;
};
// The description of one of the row line's items (20 + n, 30 + n, 40 + n,
// 50 + n, 60, 269) with its placement; nil for other items. texts: the kinds
// and choices as the rows show them (empty for a bare description).
TControlItemInfo* ConditionRowItemInfo(int16_t item, const TRowLine& line, int16_t rowKind);

// Places items one after another, each against its reference's rectangle
// (known ones given); size(item) is the item's width and height.
using TItemSizeFn = std::function<Point(int16_t item)>;
using TItemDescribeFn = std::function<TControlItemInfo*(int16_t item)>;
void PlaceItemInOrder(int16_t item, const TItemDescribeFn& describe, const TItemSizeFn& size, const Rect& view,
                      std::map<int16_t, Rect>& placed);

// The search-type popup (item 6): the flex entry first for a text that
// takes flex searches, words, verses, pericopes when the text has some; the
// tab's type checked.
TRowMenu SearchTypeMenu(TSearchDoc& doc);
// The analytics button's menu (item 9): the result's caption (or the
// places heading), the analysis windows by group. caption: UTF-8, empty
// when the tab has no result caption.
TRowMenu AnalyticsMenu(const std::string& caption);
// Appends the entries to a program menu (submenus become their heading).
void AppendRowMenu(TMenu* menu, const TRowMenu& entries);
