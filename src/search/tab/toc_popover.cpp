#include "search/tab/toc_popover.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "modules/text/ref_list.h"

int32_t TocPreferredWidth(bool gridStyle) { return gridStyle ? 500 : 200; }

TTocPlacement PlaceTocPopover(const TTocPlaceInput& in) {
  TTocPlacement out;
  float width = static_cast<float>(TocPreferredWidth(in.gridStyle));
  width = std::max(width, 2 * in.widestButton + in.titleWidth + 15);
  if (in.gridStyle && in.cellSize > 0) {
    const float columns = std::max(1.0f, std::floor(width / in.cellSize));
    out.cellSpacing = (width - columns * in.cellSize) / columns;
  }
  out.contentHeight = static_cast<int32_t>(std::lround(std::max(0.0f, in.gridHeight)));
  int32_t height = out.contentHeight + kTocHeaderHeight;
  if (in.maxGridHeight > 0)
    height = std::min(height, static_cast<int32_t>(std::lround(in.maxGridHeight)) + kTocHeaderHeight);
  // Below the button, or above it when the button sits in the lower half of the tab.
  out.above = in.buttonV > (in.window.top + in.window.bottom) / 2;
  const int32_t room = out.above ? in.buttonV - in.window.top - 40 : in.window.bottom - in.buttonV - 20;
  height = std::max(kTocHeaderHeight, std::min(height, room));
  out.scrollMax = std::max(0, out.contentHeight - height + kTocHeaderHeight);
  int32_t w = static_cast<int32_t>(std::lround(width));
  if (out.scrollMax > 0) w += kTocScrollBarWidth;

  int32_t left = in.buttonH - 15;
  out.pointerOffset = 15;
  if (left < in.window.left) {
    const int32_t shift = in.window.left - left;
    left += shift;
    out.pointerOffset -= shift;
  } else if (left + w > in.window.right) {
    const int32_t shift = left + w - in.window.right;
    left -= shift;
    out.pointerOffset += shift;
  }
  out.pointerOffset = std::clamp(out.pointerOffset, 1, std::max(1, w - 1));
  const int32_t top = out.above ? in.buttonV + 15 - height - 40 : in.buttonV + 15;
  out.frame = {left, top, left + w, top + height};
  return out;
}

void TTocPress::Down(int32_t cell, int32_t h, int32_t v) {
  fCell = cell;
  fH = h;
  fV = v;
}

void TTocPress::Track(int32_t h, int32_t v) {
  if (fCell != 0 && (std::abs(h - fH) > kTocPressSlop || std::abs(v - fV) > kTocPressSlop)) Cancel();
}

int32_t TTocPress::Up() {
  const int32_t cell = fCell;
  Cancel();
  return cell;
}

void TTocPress::Cancel() {
  fCell = 0;
  fH = fV = 0;
}

int32_t TocTargetPosition(const TProtoRefList& list, int64_t ref) {
  return TocTargetPosition(list.GetCount(), [&list](int32_t n) { return list.RefAt(n); }, ref);
}

int32_t TocTargetPosition(int32_t count, const std::function<int64_t(int32_t)>& refAt, int64_t ref) {
  if (count <= 0) return 0;
  // The first listed ref not before ref.
  int32_t lo = 1, hi = count + 1;
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (refAt(mid) < ref)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo <= count && refAt(lo) == ref) return lo;
  return lo > 1 ? lo - 1 : lo;
}
