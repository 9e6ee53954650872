#pragma once
// The pictures' pixel work on the widget toolkit: decoding through the image
// readers, encoding through the image writers, and the clipboard.

#include <QImage>

#include "platform/images/pictures.h"

// The clipboard type under which the program's bitmap block travels.
inline constexpr const char* kDIBV5MimeType = "application/x-qvn-dibv5";

class TQtPictureToolkit : public TPictureToolkit {
 public:
  std::string ClassName() const override { return "TQtPictureToolkit"; }
  std::shared_ptr<TBitmapSource> Decode(const uint8_t* data, size_t size) override;
  std::shared_ptr<TBitmapSource> DecodeFile(const std::string& path) override;
  std::shared_ptr<TBitmapSource> FromPixels(int32_t width, int32_t height, int32_t stride,
                                            const uint8_t* pixels) override;
  std::shared_ptr<TBitmapSource> Copy(const TBitmapSource& bitmap) override;
  std::shared_ptr<TBitmapSource> FromIcon(const TIconImage& icon) override;
  std::shared_ptr<TBitmapSource> FromRender(TRender& render) override;
  bool Encode(const TBitmapSource& bitmap, EPictureFormat format, int32_t width, int32_t height,
              std::string& bytes) override;
  bool LockPixels(TBitmapSource& bitmap, uint8_t*& bits, int32_t& stride) override;
  bool SetClipboardBitmap(const std::string& dib, const TBitmapSource& bitmap) override;
  bool GetClipboardDIB(std::string& dib) override;
  std::shared_ptr<TBitmapSource> GetClipboardImage() override;
};

// Installs the one toolkit instance (idempotent).
void InstallQtPictureToolkit();
// The image of a picture bitmap (nil for a bitmap of another kind).
const QImage* QtImageOf(const TBitmapSource* bitmap);
// A picture bitmap holding the image (converted to premultiplied ARGB).
std::shared_ptr<TBitmapSource> MakeQtPictureBitmap(const QImage& image);
