#include "platform/images/pictures_qt.h"

#include "platform/drawing/bitmap_render.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>

#include "foundation/debug_log.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/images/icon_cache_qt.h"
#include "platform/drawing/render_qt.h"

namespace {

constexpr QImage::Format kWorkingFormat = QImage::Format_ARGB32_Premultiplied;

std::shared_ptr<TBitmapSource> Wrap(QImage image) {
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return nullptr;
  if (image.format() != kWorkingFormat) image = image.convertToFormat(kWorkingFormat);
  if (image.isNull()) return nullptr;
  return std::make_shared<TQtBitmap>(std::move(image));
}

std::shared_ptr<TBitmapSource> ReadFrom(QImageReader& reader) {
  QImage image;
  if (!reader.read(&image)) return nullptr;
  return Wrap(std::move(image));
}

}  // namespace

const QImage* QtImageOf(const TBitmapSource* bitmap) {
  auto* qt = dynamic_cast<const TQtBitmap*>(bitmap);
  return qt != nullptr ? &qt->fImage : nullptr;
}

std::shared_ptr<TBitmapSource> MakeQtPictureBitmap(const QImage& image) { return Wrap(image); }

std::shared_ptr<TBitmapSource> TQtPictureToolkit::Decode(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) return nullptr;
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                             static_cast<qsizetype>(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  return ReadFrom(reader);
}

std::shared_ptr<TBitmapSource> TQtPictureToolkit::DecodeFile(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  return ReadFrom(reader);
}

std::shared_ptr<TBitmapSource> TQtPictureToolkit::FromPixels(int32_t width, int32_t height,
                                                             int32_t stride, const uint8_t* pixels) {
  if (pixels == nullptr || width <= 0 || height <= 0 || stride < width * 4) return nullptr;
  // The view over the caller's memory is copied before it is kept.
  QImage view(pixels, width, height, stride, kWorkingFormat);
  return Wrap(view.copy());
}

std::shared_ptr<TBitmapSource> TQtPictureToolkit::Copy(const TBitmapSource& bitmap) {
  const QImage* image = QtImageOf(&bitmap);
  return image != nullptr ? Wrap(image->copy()) : nullptr;
}

std::shared_ptr<TBitmapSource> TQtPictureToolkit::FromIcon(const TIconImage& icon) {
  const QImage* image = QtIconImageOf(&icon);
  return image != nullptr ? Wrap(*image) : nullptr;
}

std::shared_ptr<TBitmapSource> TQtPictureToolkit::FromRender(TRender& render) {
  // An off-screen picture render (copies and picture exports) keeps its own image.
  if (auto* bitmap = dynamic_cast<TBitMapRender*>(&render)) return bitmap->CopyBitmap();
  auto* target = dynamic_cast<TImageRenderTarget*>(render.GetTarget());
  return target != nullptr ? Wrap(target->Image().copy()) : nullptr;
}

bool TQtPictureToolkit::Encode(const TBitmapSource& bitmap, EPictureFormat format, int32_t width,
                               int32_t height, std::string& bytes) {
  bytes.clear();
  const QImage* source = QtImageOf(&bitmap);
  if (source == nullptr || width <= 0 || height <= 0) return false;
  QImage image = *source;
  if (image.width() != width || image.height() != height) {
    image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (format == EPictureFormat::kJPEG) {
    // JPEG has no alpha: transparent parts become white, not black.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    image = flat;
  }
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format == EPictureFormat::kJPEG ? "jpeg" : "png");
  if (format == EPictureFormat::kJPEG) writer.setQuality(90);
  if (!writer.write(image)) {
    WriteDebugLog("Picture encoding failed: " + writer.errorString().toStdString());
    return false;
  }
  bytes.assign(encoded.constData(), static_cast<size_t>(encoded.size()));
  return true;
}

bool TQtPictureToolkit::LockPixels(TBitmapSource& bitmap, uint8_t*& bits, int32_t& stride) {
  auto* qt = dynamic_cast<TQtBitmap*>(&bitmap);
  if (qt == nullptr || qt->fImage.isNull()) return false;
  if (qt->fImage.format() != kWorkingFormat) qt->fImage = qt->fImage.convertToFormat(kWorkingFormat);
  bits = qt->fImage.bits();  // detaches from any other holder of the pixels
  stride = static_cast<int32_t>(qt->fImage.bytesPerLine());
  return bits != nullptr;
}

bool TQtPictureToolkit::SetClipboardBitmap(const std::string& dib, const TBitmapSource& bitmap) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QImage* image = QtImageOf(&bitmap);
  if (clipboard == nullptr || image == nullptr) return false;
  auto* data = new QMimeData();
  data->setData(kDIBV5MimeType, QByteArray(dib.data(), static_cast<qsizetype>(dib.size())));
  data->setImageData(*image);
  clipboard->setMimeData(data);
  return true;
}

bool TQtPictureToolkit::GetClipboardDIB(std::string& dib) {
  dib.clear();
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
  if (data == nullptr || !data->hasFormat(kDIBV5MimeType)) return false;
  const QByteArray bytes = data->data(kDIBV5MimeType);
  dib.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  return !dib.empty();
}

std::shared_ptr<TBitmapSource> TQtPictureToolkit::GetClipboardImage() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return nullptr;
  QImage image = clipboard->image();
  if (image.isNull()) return nullptr;
  // Alpha is ignored, as for a plain bitmap.
  return Wrap(image.convertToFormat(QImage::Format_RGB32));
}

void InstallQtPictureToolkit() {
  static TQtPictureToolkit toolkit;
  SetPictureToolkit(&toolkit);
}
