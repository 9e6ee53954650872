#include "search/analytics/graph/graph_band.h"

#include <algorithm>
#include <cmath>

#include "search/analytics/graph/graph_doc_controls.h"
#include "search/analytics/graph/graph_points.h"

namespace {

constexpr int16_t kBandEdge = 6;
constexpr int16_t kBandGap = 6;
constexpr int16_t kBandItemTop = 1;
constexpr int16_t kBandItemHeight = 20;
constexpr int16_t kBandOptionsWidth = 30;
constexpr int16_t kBandSliderWidth = 120;
constexpr int16_t kBandPopupWidth = 120;
constexpr int16_t kBandResultTypeWidth = 80;
constexpr int16_t kBandIconWidth = 20;
constexpr int16_t kBandScrollHeight = 32;
constexpr int16_t kBandProgressWidth = 160;
constexpr int16_t kBandButtonPadding = 16;
// The slider's thumb travels between the frame's ends less half a thumb.
constexpr int32_t kBandThumbHalf = 5;

int16_t BandShort(int32_t v) { return static_cast<int16_t>(std::clamp(v, -32767, 32766)); }

Rect BandFrame(int32_t left, int32_t top, int32_t width, int32_t height) {
  return Rect{BandShort(top), BandShort(left), BandShort(top + height), BandShort(left + width)};
}

// One item the kind has, left out otherwise.
void AddBandItem(std::vector<TGraphBandItem>& band, int16_t kind, int16_t item, const Rect& frame, bool shown,
         bool enabled = true) {
  if (!GraphKindHasItem(kind, item)) return;
  band.push_back(TGraphBandItem{item, frame, shown, enabled});
}

TGraphBandItem* FindInBand(std::vector<TGraphBandItem>& band, int16_t item) {
  for (TGraphBandItem& entry : band)
    if (entry.item == item) return &entry;
  return nullptr;
}

}  // namespace

std::vector<TGraphBandItem> GraphBandLayout(const TGraphBandInput& in) {
  std::vector<TGraphBandItem> band;
  const int16_t kind = in.kind;
  const TGraphControlState& c = in.controls;
  const int32_t top = in.view.top + kBandItemTop;

  // From the left: the options popup, then the slider or the caption.
  const Rect options = BandFrame(in.view.left + kBandEdge, top, kBandOptionsWidth, kBandItemHeight);
  AddBandItem(band, kind, kGraphOptionsItem, options, true);
  const Rect slider = BandFrame(options.right + 10, top, kBandSliderWidth, kBandItemHeight);
  AddBandItem(band, kind, kGraphDensityItem, slider, true);
  AddBandItem(band, kind, kGraphCaptionItem, BandFrame(options.right + 10, top + 3, in.captionWidth, 16), c.captionShown);

  // From the right: keep and clear, or the popups; the zoom buttons before
  // them.
  int32_t right = in.view.right - kBandEdge;
  int32_t leftOfRightGroup = right;
  if (kind == kGraphAlongText) {
    const Rect clear = BandFrame(right - (in.clearWidth + kBandButtonPadding), top, in.clearWidth + kBandButtonPadding, kBandItemHeight);
    const Rect keep =
        BandFrame(clear.left - kBandGap - (in.keepWidth + kBandButtonPadding), top, in.keepWidth + kBandButtonPadding, kBandItemHeight);
    AddBandItem(band, kind, kGraphKeepItem, keep, !in.progressShown, c.keepEnabled);
    AddBandItem(band, kind, kGraphClearItem, clear, !in.progressShown, c.clearEnabled);
    leftOfRightGroup = keep.left;
  } else if (GraphKindHasItem(kind, kGraphClassItem)) {
    const Rect popup = BandFrame(right - kBandPopupWidth, top, kBandPopupWidth, kBandItemHeight);
    AddBandItem(band, kind, kGraphClassItem, popup, !in.progressShown);
    leftOfRightGroup = popup.left;
    const Rect type = BandFrame(popup.left - kBandGap - kBandResultTypeWidth, top, kBandResultTypeWidth, kBandItemHeight);
    AddBandItem(band, kind, kGraphResultTypeItem, type, in.resultTypeShown && !in.progressShown);
  }
  const Rect zoomOut = BandFrame(leftOfRightGroup - 10 - kBandIconWidth, top, kBandIconWidth, kBandItemHeight);
  const Rect zoomIn = BandFrame(zoomOut.left - 2 - kBandIconWidth, top, kBandIconWidth, kBandItemHeight);
  AddBandItem(band, kind, kGraphZoomInItem, zoomIn, !in.progressShown, c.zoomInEnabled);
  AddBandItem(band, kind, kGraphZoomOutItem, zoomOut, !in.progressShown, c.zoomOutEnabled);
  if (in.progressShown) band.push_back(TGraphBandItem{kGraphProgressItem, BandFrame(right - kBandProgressWidth, top + 4, kBandProgressWidth, 12), true, true});

  // Below the band at the plot's left: the way back to earlier results.
  const Rect prior = BandFrame(in.plot.left, in.view.top + kGraphBandHeight + 3, kBandIconWidth, kBandItemHeight);
  AddBandItem(band, kind, kGraphPriorItem, prior, c.priorShown);
  AddBandItem(band, kind, kGraphPriorLabelItem, BandFrame(prior.right + 4, prior.top + 2, in.priorLabelWidth, 16), c.priorShown);

  // Beside the plot, halfway down: scrolling a zoomed graph.
  const int32_t middle = (in.plot.top + in.plot.bottom) / 2 - kBandScrollHeight / 2;
  AddBandItem(band, kind, kGraphScrollLeftItem, BandFrame(in.plot.left - 12 - kBandIconWidth, middle, kBandIconWidth, kBandScrollHeight),
      c.scrollLeftShown && !in.progressShown);
  AddBandItem(band, kind, kGraphScrollRightItem, BandFrame(in.plot.right + 12, middle, kBandIconWidth, kBandScrollHeight),
      c.scrollRightShown && !in.progressShown);

  // Overlaps in a narrow window.
  TGraphBandItem* sliderItem = FindInBand(band, kGraphDensityItem);
  if (sliderItem != nullptr) {
    TGraphBandItem* outItem = FindInBand(band, kGraphZoomOutItem);
    TGraphBandItem* inItem = FindInBand(band, kGraphZoomInItem);
    if (outItem != nullptr && inItem != nullptr && inItem->frame.left < sliderItem->frame.right) {
      outItem->shown = false;
      inItem->shown = false;
    }
    const TGraphBandItem* limit = FindInBand(band, kind == kGraphAlongText ? kGraphKeepItem : kGraphClassItem);
    if (limit != nullptr && sliderItem->frame.right > limit->frame.left) sliderItem->shown = false;
  }
  return band;
}

int16_t GraphBandItemAt(const std::vector<TGraphBandItem>& band, Point p) {
  for (const TGraphBandItem& entry : band) {
    const Rect& r = entry.frame;
    if (entry.shown && p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom) return entry.item;
  }
  return 0;
}

const TGraphBandItem* FindGraphBandItem(const std::vector<TGraphBandItem>& band, int16_t item) {
  for (const TGraphBandItem& entry : band)
    if (entry.item == item) return &entry;
  return nullptr;
}


int32_t GraphSliderValueAt(const Rect& frame, int32_t low, int32_t high, int32_t h) {
  const int32_t start = frame.left + kBandThumbHalf;
  const int32_t travel = frame.right - frame.left - 2 * kBandThumbHalf;
  if (travel <= 0 || high <= low) return low;
  const double at = std::clamp(static_cast<double>(h - start) / travel, 0.0, 1.0);
  return low + static_cast<int32_t>(std::lround(at * (high - low)));
}

int16_t GraphSliderThumbAt(const Rect& frame, int32_t low, int32_t high, int32_t value) {
  const int32_t start = frame.left + kBandThumbHalf;
  const int32_t travel = std::max(frame.right - frame.left - 2 * kBandThumbHalf, 0);
  if (high <= low) return BandShort(start);
  const double at = std::clamp(static_cast<double>(value - low) / (high - low), 0.0, 1.0);
  return BandShort(start + static_cast<int32_t>(std::lround(at * travel)));
}
