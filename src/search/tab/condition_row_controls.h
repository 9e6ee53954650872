#pragma once
// What the condition rows under a search tab's entry show and do, apart from
// their widgets: the menus of a row's kind and choice, the overflow menu of
// the rows that do not fit on the line, what a choice in them changes in the
// tab, and where the rows' items go on the line.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"
#include "search/tab/search_tab_item_numbers.h"

class TSearchDoc;


// String lists of the rows.
inline constexpr int16_t kTabItemTitleList = 8313;
inline constexpr int16_t kRowKindList = 9405;
inline constexpr int16_t kThirdOptionList = 9406;
inline constexpr int16_t kOptionModeList = 9410;
inline constexpr int16_t kRowLabelList = 400;
inline constexpr int32_t kContextMaximum = 8;

// What the rows ask of the program; nil: nothing happens.
struct TConditionRowHooks {
  // The tab's rows or values changed (its controls follow them).
  void (*rowsChanged)(TSearchDoc* doc) = nullptr;
  // The tab goes: its controls let go of it.
  void (*tabClosed)(TSearchDoc* doc) = nullptr;
  // The go-to bar's counts changed: the verse label beside the slider is
  // placed again for its new width.
  void (*countsChanged)(TSearchDoc* doc) = nullptr;
};
extern TConditionRowHooks gConditionRowHooks;

// One entry of a row's menu (UTF-8). A separator has no text.
struct TRowMenuEntry {
  std::string text;
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  // The overflow menu's rows carry their kind's menu.
  std::vector<TRowMenuEntry> submenu;
};
using TRowMenu = std::vector<TRowMenuEntry>;

// Building blocks of the rows' menus and the tab's other item menus: a
// string list's entry (empty when the list lacks it), an entry, a separator.
std::string RowListText(int16_t list, int16_t index);
TRowMenuEntry RowMenuItem(std::string text, bool enabled = true, bool checked = false);
TRowMenuEntry RowMenuSeparator();

// The item names of a row's four items ("extraChoicePopup2" ...).
std::string ConditionRowItemName(int16_t item);
// A new row's choice by its kind: the range of "rangenum", the option mode
// of "fieldtypenum" (1 from 7 on), else 1.
int16_t InitialRowChoice(int16_t kind);
// The label between a row's kind and its choice.
std::string ConditionRowLabel(int16_t kind);

// Entries 1-4 the kinds and 5 the removal; the row's kind checked, the
// kinds other rows use disabled.
TRowMenu ConditionKindMenu(const TSearchDoc& doc, int32_t row);
// The range, option-mode or third-option menu with the choice checked.
TRowMenu ConditionChoiceMenu(TSearchDoc& doc, int16_t kind, int16_t choice);
// One entry per row after the rows shown in full: its kind's name with its
// choice menu, a separator and the removal.
TRowMenu ConditionOverflowMenu(TSearchDoc& doc);

// What the entries do; each marks the entry modified (the next Return
// searches with the new condition) unless it changes nothing.
void AddConditionRow(TSearchDoc& doc);
void RemoveConditionRow(TSearchDoc& doc, int32_t row);
// An entry of a row's choice menu. The range menu's last entry opens the
// range dialog (OpenSearchRangeDialog) and keeps the row's range: false then.
bool ChooseConditionValue(TSearchDoc& doc, int32_t row, int16_t value);
// An entry of a row's kind menu: 5 removes the row; a kind another row uses
// is refused.
bool ChooseConditionKind(TSearchDoc& doc, int32_t row, int16_t kind);
// Entry `entry` of the submenu of overflow row `offset` (1 for the first
// row that does not fit): the last entry removes the row, the separator does
// nothing, any other is the row's new choice.
bool ChooseOverflowEntry(TSearchDoc& doc, int32_t offset, int32_t entry);

// Widths of a row's items and where they go.
struct TRowItemWidths {
  int16_t kind = 0;
  int16_t label = 0;
  int16_t choice = 0;
};
struct TRowItemPlaces {
  Rect close, kind, label, choice;
  bool shown = true;
};
struct TConditionRowLayout {
  std::vector<TRowItemPlaces> rows;
  Rect addButton;
  Rect overflow;
  bool addShown = false;
  bool overflowShown = false;
  int16_t shownInFull = 0;
};
// The rows on one line under the entry, left to right from the entry's left
// edge; the rows whose choice ends past rightLimit (the left edge of the
// entry's right-hand buttons) wait in the overflow menu, and the overflow
// button takes the place of the add button.
TConditionRowLayout ArrangeConditionRowItems(const std::vector<TRowItemWidths>& widths, const Rect& entry,
                                             int16_t rightLimit, bool addAllowed);

// The frames drawn around the rows shown in full: each row's outline (from
// its remove button to its choice, grown 1 sideways and 3 up and down) with
// separators after the remove button and 3 left of the label, and the
// background joining the add buttons to the first row.
struct TRowFrame {
  Rect outline;
  std::vector<int16_t> separators;
};
struct TConditionRowFrames {
  std::vector<Rect> fills;
  std::vector<TRowFrame> rows;
};
inline constexpr int16_t kRowFrameRadius = 5;
// firstRowButton: where the entry's add button (the first row's) is; empty
// when it has no place.
TConditionRowFrames ConditionRowFrames(const TConditionRowLayout& layout, const Rect& firstRowButton);

// The colours of the rows' frames: the theme's tinted background (kind 1)
// fills the joins, its kind 4 draws the outlines and separators, so the
// frames follow the theme and night mode like the rest of the tab.
struct TRowFrameColours {
  RGBColor fill;
  RGBColor outline;
};
TRowFrameColours RowFrameColours();

// A narrow window: a check box whose left edge lies left of the context
// slider's right edge is hidden instead of overlapping it.
bool CheckBoxFitsBesideSlider(int16_t checkLeft, int16_t sliderRight);

// The strip of buttons at the tab's right on the slider's line, placed from
// the items' descriptions: the all-horizontal button (95) at the right edge,
// then leftwards the hover-pick options (94) and check box (93), the
// compare options (91) and check box (90). A checked box sits against its
// options button; an unchecked one against the item before it (the compare
// box against 95 while a slide show runs). Each item is one slot to the
// left of its reference, so the strip never passes the right edge.
struct TCheckStripInput {
  int16_t top = 0;          // the slider's line
  int16_t rightEdge = 0;    // the tab's right edge
  int16_t sliderRight = 0;  // the context slider's right edge (item 5)
  Point allHorizontal{20, 20};  // sizes (v: height, h: width)
  Point compareCheck{20, 15};
  Point compareOptions{20, 30};
  Point hoverPickCheck{20, 68};
  Point hoverPickOptions{20, 16};
  bool compareChecked = false;
  bool compareEnabled = false;
  bool hoverPickChecked = false;
  bool slideShow = false;
  // The verse label (304): hidden when it passes the compare box; empty
  // when the tab shows none.
  Rect verseLabel{};
};
struct TCheckStripLayout {
  Rect allHorizontal, compareCheck, compareOptions, hoverPickCheck, hoverPickOptions;
  bool compareCheckShown = false, compareOptionsShown = false;
  bool hoverPickCheckShown = false, hoverPickOptionsShown = false;
  bool verseLabelShown = true;
};
TCheckStripLayout ArrangeCheckStrip(const TCheckStripInput& in);
// The go-to bar's verse label (its size in label) right of the context
// slider: 6 units after it, centred on it and 1 unit up. The slider is a
// toolkit control the item layout cannot see, so the label is placed from
// its rectangle. shown: false when the label would pass limitRight (the
// compare check box or the tab's edge).
Rect VerseLabelBesideSlider(const Rect& slider, const Rect& label, int16_t limitRight, bool& shown);
