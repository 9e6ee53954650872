#include "windows/browser/text_browser_rows.h"

#include <algorithm>
#include <cstdlib>

void TBrowserRowList::Fill() {
  fRows.clear();
  if (fCount < 1) return;
  fTopIndex = std::clamp(fTopIndex, 1, fCount);
  int32_t top = -fTopOffset;
  for (int32_t t = fTopIndex; t <= fCount; ++t) {
    fRows.push_back({t, top, Height(t)});
    top = fRows.back().Bottom();
    if (top > fClipHeight) break;
  }
}

void TBrowserRowList::Move(int32_t shift) {
  for (TBrowserRowPlace& row : fRows) row.top -= shift;
}

int32_t TBrowserRowList::ScrollDown(int32_t d) {
  const int32_t initial = d;
  size_t gone = 0;
  int32_t lastBottom = 0;
  while (gone < fRows.size() && fTopIndex < fCount && fRows[gone].Bottom() < d) {
    ++fTopIndex;
    lastBottom = fRows[gone].Bottom();
    ++gone;
  }
  if (gone > 0) {
    d -= lastBottom;
    fRows.erase(fRows.begin(), fRows.begin() + static_cast<std::ptrdiff_t>(gone));
    fTopOffset = 0;
  }
  int32_t shift = initial;
  if (fTopIndex >= fCount && !fRows.empty()) {
    // The last text snaps to the top of the clip area.
    shift = fRows.front().top;
    d = 0;
    fTopOffset = 0;
  }
  Move(shift);
  while (!fRows.empty() && fRows.back().Bottom() <= fClipHeight && fRows.back().text < fCount) {
    const int32_t next = fRows.back().text + 1;
    fRows.push_back({next, fRows.back().Bottom(), Height(next)});
  }
  return d;
}

int32_t TBrowserRowList::ScrollUp(int32_t d) {
  const int32_t initial = d;
  const int32_t oldTop = fTopIndex;
  while (fTopIndex > 1 && !fRows.empty() && d < fRows.front().top) {
    --fTopIndex;
    const int32_t h = Height(fTopIndex);
    fRows.insert(fRows.begin(), {fTopIndex, fRows.front().top - h, h});
  }
  if (fTopIndex < oldTop && !fRows.empty()) {
    d -= fRows.front().Bottom();
    fTopOffset = fRows.front().height;
  }
  int32_t shift = initial;
  if (fTopIndex == 1 && !fRows.empty() && initial < fRows.front().top) {
    // The first text snaps to the top.
    shift = fRows.front().top;
    d = 0;
    fTopOffset = 0;
  }
  Move(shift);
  while (!fRows.empty() && fRows.back().top > fClipHeight) fRows.pop_back();
  return d;
}

void TBrowserRowList::ScrollBy(int32_t d) {
  if (fPendingTop > 0) {
    fTopIndex = fPendingTop;
    fPendingTop = 0;
    fTopOffset = 0;
    Fill();
    return;
  }
  if (std::abs(d) > fClipHeight - 100) {
    fTopIndex = BrowserJumpByTexts(d, fTopIndex, fTopOffset, fCount, [this](int32_t t) { return Height(t); });
    fTopOffset = 0;
    Fill();
    return;
  }
  if (fRows.empty()) return;
  fTopOffset += d < 0 ? ScrollUp(d) : ScrollDown(d);
}

int32_t TBrowserRowList::ScrollValue() {
  const int32_t first = fRows.empty() ? 0 : fRows.front().height;
  return BrowserScrollValue(fTopIndex, fTopOffset, first, fCount);
}

void TBrowserRowList::DragThumb(int32_t newValue) {
  const int32_t oldValue = ScrollValue();
  fPendingTop = 0;
  const int32_t d = BrowserThumbDelta(oldValue, newValue, [this](int32_t t) { return Height(t); }, fPendingTop);
  if (d != 0) ScrollBy(d);
}
