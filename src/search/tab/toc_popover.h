#pragma once
// The table-of-contents popover of a search tab: books, then chapters, then
// verses of the tab's text; choosing a verse moves the tab to the nearest
// hit. The geometry, the press tracking and the choice are kept apart from
// the widget so they can be tested without a window.

#include <cstdint>
#include <functional>

#include "modules/text/references/goto_grid.h"

class TProtoRefList;

inline constexpr int32_t kTocDocKind = 114;
inline constexpr int32_t kTocHeaderHeight = 26;
inline constexpr int32_t kTocScrollBarWidth = 16;
// A press that moves further than this is no click.
inline constexpr int32_t kTocPressSlop = 3;

// The search tab's sizes for the go-to grid.
class TSearchGotoDelegate : public TProtoVersionGotoDelegate {
 public:
  float GetMaxHeight() override { return 250; }
  float GetHeaderHeight() override { return 44; }
  float GetCellHeight() override { return 26; }
  std::string ClassName() const override { return "TSearchGotoDelegate"; }
};

struct TTocRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// What the popover needs to be sized and placed.
struct TTocPlaceInput {
  bool gridStyle = true;
  // The wider of the header buttons and the title's width in 12-point type.
  float widestButton = 0;
  float titleWidth = 0;
  // The grid's height for the width (from the grid model); nil-style callers
  // pass the height the model answered for the preferred width.
  float gridHeight = 250;
  // The most the grid shows before it scrolls (0: no limit but the room).
  float maxGridHeight = 0;
  float cellSize = 45;
  int32_t buttonH = 0, buttonV = 0;  // the button's centre, screen coordinates
  TTocRect window;                   // the search tab's window, screen coordinates
};

struct TTocPlacement {
  TTocRect frame;  // the popover's content in screen coordinates
  float cellSpacing = 0;
  int32_t contentHeight = 0;
  int32_t scrollMax = 0;
  // The pointer's distance from the popover's left edge.
  int32_t pointerOffset = 15;
  bool above = false;
};

// The preferred width of a style before the title and buttons widen it.
int32_t TocPreferredWidth(bool gridStyle);
TTocPlacement PlaceTocPopover(const TTocPlaceInput& in);

// A press on a cell: a click chooses it unless the pointer moved away first.
class TTocPress {
 public:
  void Down(int32_t cell, int32_t h, int32_t v);
  // Moving more than the slop in either direction cancels the press.
  void Track(int32_t h, int32_t v);
  // The cell chosen by the release (0: none); the press ends.
  int32_t Up();
  void Cancel();
  int32_t Cell() const { return fCell; }

 private:
  int32_t fCell = 0;
  int32_t fH = 0, fV = 0;
};

// The position in a sorted result list to go to for ref: the ref itself when
// listed, else the listed one just before it, else the one just after; 0 for
// an empty list.
int32_t TocTargetPosition(const TProtoRefList& list, int64_t ref);
// The same over count refs read by refAt(1..count).
int32_t TocTargetPosition(int32_t count, const std::function<int64_t(int32_t)>& refAt, int64_t ref);
