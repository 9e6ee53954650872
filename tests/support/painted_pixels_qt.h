#pragma once
// How much of a grabbed picture is painted: the share of pixels (every second
// one in both directions) that differ from the top-left one; and how far a
// painted area moved between two pictures.

#include <QImage>
#include <QRect>

#include <cstdint>

inline double ShareOfPaintedPixels(const QImage& image) {
  if (image.isNull()) return 0.0;
  const QRgb background = image.pixel(0, 0);
  int64_t painted = 0;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) painted += image.pixel(x, y) != background ? 1 : 0;
  }
  return static_cast<double>(painted) / ((image.height() / 2 + 1) * (image.width() / 2 + 1));
}

// The vertical shift (within reach) that brings the area of before over the
// same area of after with the fewest unlike pixels.
inline int BestVerticalShift(const QImage& before, const QImage& after, const QRect& area, int reach) {
  int best = 0;
  long bestUnlike = -1;
  for (int dy = -reach; dy <= reach; ++dy) {
    long unlike = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      const int from = y - dy;
      if (from < 0 || from >= before.height()) {
        unlike += area.width();
        continue;
      }
      for (int x = area.left(); x <= area.right(); x += 2)
        if (before.pixel(x, from) != after.pixel(x, y)) ++unlike;
    }
    if (bestUnlike < 0 || unlike < bestUnlike) {
      bestUnlike = unlike;
      best = dy;
    }
  }
  return best;
}
