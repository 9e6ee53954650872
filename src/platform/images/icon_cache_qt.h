#pragma once
// The icon cache's pictures and icons on the widget toolkit.

#include <QIcon>
#include <QImage>

#include "platform/images/icon_cache.h"

class TQtIconImage final : public TIconImage {
 public:
  explicit TQtIconImage(QImage image) : fImage(std::move(image)) {}
  int32_t Width() const override { return fImage.width(); }
  int32_t Height() const override { return fImage.height(); }
  const QImage& Image() const { return fImage; }

 private:
  QImage fImage;
};

// The pixels of a cache picture (nil for another kind of picture).
const QImage* QtIconImageOf(const TIconImage* image);
// The toolkit icon of an icon handle (nil for 0).
const QIcon* QtIconOf(TIconHandle icon);
// The one toolkit the cache uses.
TIconToolkit* QtIconToolkit();
