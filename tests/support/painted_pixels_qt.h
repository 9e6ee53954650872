#pragma once
// How much of a grabbed picture is painted: the share of pixels (every second
// one in both directions) that differ from the top-left one.

#include <QImage>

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
