#include "panes/panetext/hit_bars.h"

#include <algorithm>
#include <cmath>

int32_t THitBarLevels::Take(int32_t first, int32_t last) {
  // Bars that ended before this one starts free their levels, from the top down.
  while (fCurrent > 0 && fLastWord[static_cast<size_t>(fCurrent)] < first) {
    fLastWord[static_cast<size_t>(fCurrent)] = 0;
    --fCurrent;
  }
  fCurrent = std::min(fCurrent + 1, kMaxBarLevels);
  fLastWord[static_cast<size_t>(fCurrent)] = std::max(fLastWord[static_cast<size_t>(fCurrent)], last);
  return fCurrent;
}

void THitBarLevels::Reset() {
  fLastWord.fill(0);
  fCurrent = 0;
}

TBarGeometry BarGeometry(double markerHeight, int32_t level, bool rightToLeft) {
  const double f = rightToLeft ? 0.1 : 0.19;
  TBarGeometry g;
  g.thickness = std::max(1, static_cast<int32_t>(std::lround(markerHeight * f)));
  g.raise = static_cast<int32_t>(std::lround((1 - f) * 0.2 * markerHeight)) +
            (std::max(level, 1) - 1) * (g.thickness + 1);
  return g;
}

TMarkerBox MarkerBox(double markerHeight, int32_t lineHeight, char marker) {
  TMarkerBox box;
  const int32_t width = static_cast<int32_t>(std::lround(markerHeight * 0.25));
  box.width = marker == 'B' ? 2 * width : width;
  const int32_t stroke = marker == 'B' ? lineHeight / 8 : lineHeight / 4;
  // A quarter of the line height is wider than the box itself (whose width
  // follows the ascent), which filled a bracket into a block and hid its
  // arms: the stroke keeps to a third of the box, so a block's three strokes
  // fit in it and a bracket's arms reach past its upright.
  box.stroke = std::max(1, std::min(stroke, box.width / 3));
  return box;
}

int32_t RunInWords(int32_t offset, int32_t length, int32_t remainingWords) {
  const int32_t reach = offset + length - 1;
  return reach > remainingWords ? reach - remainingWords : 0;
}

int32_t ConsecutiveVersesBefore(int32_t verse, int32_t previous, int32_t beforePrevious) {
  if (previous != verse - 1) return 0;
  return beforePrevious == previous - 1 ? 2 : 1;
}
