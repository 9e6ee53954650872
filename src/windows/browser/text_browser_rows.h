#pragma once
// The browser's rows as positions in the clip area: which texts have rows,
// where they stand, and how scrolling makes and drops them. The heights come
// from a row-height cache, so a text is measured once however often it
// scrolls past.

#include <cstdint>
#include <vector>

#include "windows/browser/text_browser_scroll.h"

struct TBrowserRowPlace {
  int32_t text = 0;  // 1-based index in the text list
  int32_t top = 0;
  int32_t height = 0;
  int32_t Bottom() const { return top + height; }
};

class TBrowserRowList {
 public:
  TBrowserRowList(TRowHeightCache& heights, int32_t count, int32_t clipHeight)
      : fHeights(heights), fCount(count), fClipHeight(clipHeight) {}

  // Drops every row and stacks new ones from the top text at -topOffset.
  void Fill();
  // Scrolls by d pixels (positive moves the content up); a pending top text
  // above 0 (set by a thumb jump) wins.
  void ScrollBy(int32_t d);
  // The scroll bar's value for the current position.
  int32_t ScrollValue();
  // The pixels or jump a thumb drag to newValue asks for, then the scroll.
  void DragThumb(int32_t newValue);

  const std::vector<TBrowserRowPlace>& Rows() const { return fRows; }
  int32_t fTopIndex = 1;
  int32_t fTopOffset = 0;
  int32_t fPendingTop = 0;
  int32_t fSizeStep = 0;

 private:
  int32_t Height(int32_t text) { return fHeights.Get(text, fCount, fSizeStep); }
  int32_t ScrollDown(int32_t d);
  int32_t ScrollUp(int32_t d);
  void Move(int32_t shift);

  TRowHeightCache& fHeights;
  int32_t fCount;
  int32_t fClipHeight;
  std::vector<TBrowserRowPlace> fRows;
};
