#include "platform/images/icon_cache_qt.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QString>

namespace {

class TQtIconToolkit final : public TIconToolkit {
 public:
  TIconImage* LoadImage(const std::u16string& path) override {
    QImage image;
    QString file = QString::fromUtf16(path.data(), static_cast<qsizetype>(path.size()));
    if (!image.load(file, "PNG")) return nullptr;
    return new TQtIconImage(std::move(image));
  }
  TIconHandle MakeIcon(const TIconImage* image, int32_t width, int32_t height) override {
    const QImage* source = QtIconImageOf(image);
    if (source == nullptr || source->isNull() || width <= 0 || height <= 0) return 0;
    QImage sized = source->size() == QSize(width, height)
                       ? *source
                       : source->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return reinterpret_cast<TIconHandle>(new QIcon(QPixmap::fromImage(sized)));
  }
  TIconHandle MakeSwatchIcon(const RGBColor& color, int32_t width, int32_t height) override {
    if (width <= 0 || height <= 0) return 0;
    QImage image(width, height, QImage::Format_ARGB32);
    TColorRef c = RGBToColorRef(color);
    image.fill(QColor(ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c)));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(0, 2), QPointF(width, 2));
    painter.drawLine(QPointF(0, height - 3), QPointF(width, height - 3));
    painter.end();
    return reinterpret_cast<TIconHandle>(new QIcon(QPixmap::fromImage(image)));
  }
  void FreeIcon(TIconHandle icon) override { delete reinterpret_cast<QIcon*>(icon); }
};

}  // namespace

const QImage* QtIconImageOf(const TIconImage* image) {
  auto* qt = dynamic_cast<const TQtIconImage*>(image);
  return qt != nullptr ? &qt->Image() : nullptr;
}

const QIcon* QtIconOf(TIconHandle icon) {
  return icon == 0 || icon == -1 ? nullptr : reinterpret_cast<const QIcon*>(icon);
}

TIconToolkit* QtIconToolkit() {
  static TQtIconToolkit* toolkit = new TQtIconToolkit();
  return toolkit;
}
