#include "app/sessions/window_arrangement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/services/alert_routing.h"
#include "platform/drawing/view_units.h"

namespace {

constexpr int32_t kTileTopGap = 4;
constexpr int32_t kOvershoot = 16;

int32_t Width(const Rect& r) { return r.right - r.left; }
int32_t Height(const Rect& r) { return r.bottom - r.top; }

// Rows by the counting rule: a window that makes the row wider than the
// area starts a new one.
int32_t CountRows(const std::vector<const TTileWindow*>& order, int32_t width, int32_t& totalHeight) {
  int32_t rows = 0;
  int32_t rowWidth = 0;
  int32_t rowHeight = 0;
  totalHeight = 0;
  for (const TTileWindow* w : order) {
    if (rows == 0 || (rowWidth > 0 && rowWidth + w->fMinWidth + 1 > width)) {
      totalHeight += rowHeight;
      ++rows;
      rowWidth = 0;
      rowHeight = 0;
    }
    rowWidth += w->fMinWidth + 1;
    rowHeight = std::max(rowHeight, w->fMinHeight + 1);
  }
  totalHeight += rowHeight;
  return rows;
}

}  // namespace

bool LayOutTiles(const std::vector<TTileWindow>& windows, const Rect& workArea, std::vector<TTilePlace>& places) {
  places.clear();
  if (windows.empty()) return true;
  std::vector<int32_t> order(windows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int32_t a, int32_t b) { return windows[a].fWeight > windows[b].fWeight; });
  std::vector<const TTileWindow*> sorted;
  for (int32_t i : order) sorted.push_back(&windows[i]);

  const int32_t width = Width(workArea);
  int32_t totalHeight = 0;
  const int32_t rows = CountRows(sorted, width, totalHeight);
  if (totalHeight > Height(workArea)) return false;
  const int32_t rowHeight = (Height(workArea) - kTileTopGap) / rows - 1;

  int32_t top = workArea.top + kTileTopGap + 1;
  size_t next = 0;
  while (next < sorted.size()) {
    // The row: windows while their minimum widths fit, a little overshoot
    // allowed; a window too wide for any row still gets one of its own.
    size_t end = next;
    int32_t sum = 0;
    while (end < sorted.size()) {
      const int32_t need = sorted[end]->fMinWidth + 1;
      if (end > next && sum + need > width + kOvershoot) break;
      sum += need;
      ++end;
    }
    int32_t weights = 0;
    for (size_t i = next; i < end; ++i) weights += std::max(sorted[i]->fWeight, 1);
    double scale = 1.0;
    for (size_t i = next; i < end; ++i) {
      const TTileWindow& w = *sorted[i];
      const int32_t weight = std::max(w.fWeight, 1);
      const int32_t share = weight * width / weights - 4;
      if (share > 0 && w.fMinWidth > share)
        scale = std::max(scale, static_cast<double>(w.fMinWidth) / weight / share);
    }
    int32_t left = workArea.left + 1;
    for (size_t i = next; i < end; ++i) {
      const TTileWindow& w = *sorted[i];
      const int32_t weight = std::max(w.fWeight, 1);
      int32_t placeWidth =
          static_cast<int32_t>(std::lround(static_cast<double>(weight * width / weights - 2) / scale));
      placeWidth = std::max(placeWidth, w.fMinWidth);
      // The last window of the row reaches one pixel before the right edge.
      if (i + 1 == end && left + placeWidth < workArea.left + width - 1)
        placeWidth = workArea.left + width - 1 - left;
      places.push_back({order[i], left, top, placeWidth, rowHeight});
      left += placeWidth + 2;
    }
    top += rowHeight + 2;
    next = end;
  }
  return true;
}

void TileWindows() {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  std::vector<TWindow*> tiled;
  std::vector<TTileWindow> sizes;
  for (int32_t i = 1; i <= app->fWindows.Count(); ++i) {
    TWindow* window = app->fWindows.GetWindow(i);
    if (window == nullptr || !window->IsVisible() || window->IsMinimized()) continue;
    TDocument* front = GetWindowDocument(window);
    if (front != nullptr && front->GetDocKind() <= 0) continue;
    TTileWindow size;
    size.fWeight = front != nullptr ? front->GetTileWeight() : 1;
    size.fMinWidth = window->GetMinWindowExtent(false);
    size.fMinHeight = window->GetMinWindowExtent(true);
    tiled.push_back(window);
    sizes.push_back(size);
  }
  if (tiled.empty()) return;
  Rect area;
  GetScreenWorkArea(tiled.front()->GetNativeWindow(), area);
  std::vector<TTilePlace> places;
  if (!LayOutTiles(sizes, area, places)) {
    ShowAlertMac(kTileAlertList, kTileAlert, "");
    return;
  }
  for (const TTilePlace& p : places) {
    TWindow* window = tiled[static_cast<size_t>(p.fWindow)];
    window->SetOuterBounds(p.fLeft, p.fTop, p.fWidth, p.fHeight);
    window->ArrangeControls();
  }
}

void CascadeWindows() {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  int32_t step = 0;
  for (int32_t i = app->fWindows.Count(); i >= 1; --i) {
    TWindow* window = app->fWindows.GetWindow(i);
    if (window == nullptr || !window->IsVisible()) continue;
    Rect area;
    GetScreenWorkArea(window->GetNativeWindow(), area);
    window->MoveOuterTo(area.left + 7 + 18 * step, area.top + 5 + 18 * step, false);
    ++step;
  }
}

void ShowHiddenWindows() {
  TApplication* app = TheApplication();
  if (app == nullptr) return;
  std::vector<TWindow*> hidden;
  for (int32_t i = 1; i <= app->fWindows.Count(); ++i) {
    TWindow* window = app->fWindows.GetWindow(i);
    if (window != nullptr && !window->IsVisible()) hidden.push_back(window);
  }
  for (auto it = hidden.rbegin(); it != hidden.rend(); ++it) (*it)->Select();
}
