#include "platform/images/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "foundation/debug_log.h"
#include "foundation/text_sizes_colours.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_names.h"
#include "platform/images/icon_cache.h"
#include "platform/windows/model.h"
#include "platform/drawing/view_units.h"

const int32_t kPictureDataOffsets[6] = {0, 214, 230, 222, 240, 378};

namespace {

TPictureToolkit* gPictureToolkit = nullptr;

std::mutex gNightLock;
std::vector<TQuorvaPic*> gNightModePictures;

constexpr int16_t kProgramIconSet = 29;
constexpr uint32_t kDragPictureType = 8;

int32_t RoundHalfAway(double x) { return static_cast<int32_t>(std::lround(x)); }

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutU32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutU16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

uint8_t Premultiply(uint8_t c, uint8_t a) { return static_cast<uint8_t>((c * a + 127) / 255); }

}  // namespace

void SetPictureToolkit(TPictureToolkit* toolkit) { gPictureToolkit = toolkit; }
TPictureToolkit* GetPictureToolkit() { return gPictureToolkit; }

// ---- Layout helpers -------------------------------------------------------------

Rect KeepAspectRect(const Rect& r, uint32_t width, uint32_t height) {
  Rect out = r;
  const int32_t w = r.right - r.left;
  const int32_t h = r.bottom - r.top;
  if (width == 0 || height == 0 || w <= 0 || h <= 0) return out;
  const float a = static_cast<float>(width) / static_cast<float>(height);
  if (a < static_cast<float>(w) / static_cast<float>(h)) {
    const int32_t drawn = RoundHalfAway(static_cast<double>(h) * a);
    const int32_t inset = (w - drawn) / 2;
    out.left = static_cast<int16_t>(out.left + inset);
    out.right = static_cast<int16_t>(out.right - inset);
  } else {
    const int32_t drawn = RoundHalfAway(static_cast<double>(w) / a);
    const int32_t inset = (h - drawn) / 2;
    out.top = static_cast<int16_t>(out.top + inset);
    out.bottom = static_cast<int16_t>(out.bottom - inset);
  }
  return out;
}

void JPEGTargetSize(int32_t maxWidth, int32_t width, int32_t height, int32_t& targetWidth,
                    int32_t& targetHeight) {
  targetWidth = width;
  targetHeight = height;
  if (maxWidth == 0 || width <= 0 || height <= 0) return;
  if (maxWidth < 0) {
    targetWidth = 192;
    targetHeight = 128;
  } else {
    targetWidth = maxWidth;
    targetHeight = 0;
  }
  if (width < 192 && height < 128) {
    targetWidth = width;
    targetHeight = height;
  }
  if (targetHeight < 1) {
    targetHeight = RoundHalfAway(static_cast<double>(targetWidth) / width * height);
  } else {
    const double box = static_cast<double>(targetWidth) / targetHeight;
    const double picture = static_cast<double>(width) / height;
    if (picture >= box) {
      targetHeight = RoundHalfAway(targetHeight * (box / picture));
    } else {
      targetWidth = RoundHalfAway(targetWidth * (picture / box));
    }
  }
  targetWidth = std::max(targetWidth, 1);
  targetHeight = std::max(targetHeight, 1);
}

int32_t PixelLayoutBits(EPixelLayout layout) {
  switch (layout) {
    case EPixelLayout::kBlackWhite: return 1;
    case EPixelLayout::kGray8: return 8;
    case EPixelLayout::kGray16: return 16;
    case EPixelLayout::kRGB24: case EPixelLayout::kBGR24: return 24;
    case EPixelLayout::kRGBA32: case EPixelLayout::kCMYK32: case EPixelLayout::kPBGRA32: return 32;
    case EPixelLayout::kCMYKA40: return 40;
  }
  return 0;
}

EPixelLayout PixelLayoutForKind(bool alpha, int32_t colorKind, int32_t bitsPerComponent) {
  if (alpha) {
    if (colorKind == 2) return EPixelLayout::kGray16;
    if (colorKind == 5) return EPixelLayout::kCMYKA40;
    return EPixelLayout::kRGBA32;
  }
  if (colorKind == 1) return bitsPerComponent == 1 ? EPixelLayout::kBlackWhite : EPixelLayout::kGray8;
  if (colorKind == 4) return EPixelLayout::kCMYK32;
  return EPixelLayout::kRGB24;
}

bool ConvertPixelsToPBGRA(EPixelLayout layout, int32_t width, int32_t height, int32_t stride,
                          const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  out.clear();
  if (width <= 0 || height <= 0 || stride <= 0 || data == nullptr) return false;
  const int64_t rowBytes = (static_cast<int64_t>(width) * PixelLayoutBits(layout) + 7) / 8;
  if (stride < rowBytes) return false;
  if (static_cast<int64_t>(stride) * (height - 1) + rowBytes > static_cast<int64_t>(size)) return false;
  out.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = data + static_cast<size_t>(stride) * static_cast<size_t>(y);
    uint8_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    for (int32_t x = 0; x < width; ++x, dst += 4) {
      uint8_t r = 0, g = 0, b = 0, a = 255;
      switch (layout) {
        case EPixelLayout::kBlackWhite: {
          const bool white = (row[x / 8] >> (7 - x % 8)) & 1;
          r = g = b = white ? 255 : 0;
          break;
        }
        case EPixelLayout::kGray8: r = g = b = row[x]; break;
        case EPixelLayout::kGray16: r = g = b = row[2 * x + 1]; break;  // high byte, little-endian
        case EPixelLayout::kRGB24: r = row[3 * x]; g = row[3 * x + 1]; b = row[3 * x + 2]; break;
        case EPixelLayout::kBGR24: b = row[3 * x]; g = row[3 * x + 1]; r = row[3 * x + 2]; break;
        case EPixelLayout::kRGBA32:
          r = row[4 * x]; g = row[4 * x + 1]; b = row[4 * x + 2]; a = row[4 * x + 3];
          r = Premultiply(r, a); g = Premultiply(g, a); b = Premultiply(b, a);
          break;
        case EPixelLayout::kPBGRA32:
          b = row[4 * x]; g = row[4 * x + 1]; r = row[4 * x + 2]; a = row[4 * x + 3];
          // Values above alpha are not premultiplied pixels; clamp them.
          r = std::min(r, a); g = std::min(g, a); b = std::min(b, a);
          break;
        case EPixelLayout::kCMYK32:
        case EPixelLayout::kCMYKA40: {
          const size_t n = layout == EPixelLayout::kCMYK32 ? 4 : 5;
          const uint8_t* p = row + n * static_cast<size_t>(x);
          const int k = 255 - p[3];
          r = static_cast<uint8_t>((255 - p[0]) * k / 255);
          g = static_cast<uint8_t>((255 - p[1]) * k / 255);
          b = static_cast<uint8_t>((255 - p[2]) * k / 255);
          if (n == 5) {
            a = p[4];
            r = Premultiply(r, a); g = Premultiply(g, a); b = Premultiply(b, a);
          }
          break;
        }
      }
      dst[0] = b; dst[1] = g; dst[2] = r; dst[3] = a;
    }
  }
  return true;
}

void InvertPixelBytes(uint8_t* bits, int32_t stride, int32_t width, int32_t height,
                      int32_t bytesPerPixel) {
  if (bits == nullptr || width <= 0 || height <= 0) return;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* p = bits + static_cast<size_t>(stride) * static_cast<size_t>(y);
    for (int32_t x = 0; x < width; ++x, p += bytesPerPixel) {
      if (bytesPerPixel == 2) {
        if (p[1] != 0) p[0] = static_cast<uint8_t>(~p[0]);
      } else if (bytesPerPixel == 4) {
        const uint8_t a = p[3];
        if (a == 0) continue;
        // alpha - c keeps each colour at or below alpha.
        p[0] = static_cast<uint8_t>(a - std::min(p[0], a));
        p[1] = static_cast<uint8_t>(a - std::min(p[1], a));
        p[2] = static_cast<uint8_t>(a - std::min(p[2], a));
      } else {
        return;
      }
    }
  }
}

// ---- Clipboard bitmap -----------------------------------------------------------------

void BuildDIBV5(int32_t width, int32_t height, const uint8_t* pbgra, std::string& dib) {
  const size_t imageSize = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  dib.assign(kDIBV5HeaderSize, '\0');
  PutU32(dib, 0, kDIBV5HeaderSize);
  PutU32(dib, 4, static_cast<uint32_t>(width));
  PutU32(dib, 8, static_cast<uint32_t>(-height));  // rows top-down
  PutU16(dib, 12, 1);                              // planes
  PutU16(dib, 14, 32);                             // bits per pixel
  PutU32(dib, 16, 0);                              // no compression
  PutU32(dib, 20, static_cast<uint32_t>(imageSize));
  PutU32(dib, 56, kDIBColorSpaceSRGB);
  PutU32(dib, 108, 2);                             // rendering intent
  if (pbgra != nullptr) dib.append(reinterpret_cast<const char*>(pbgra), imageSize);
}

bool ParseDIB(const uint8_t* data, size_t size, TDIBInfo& info, std::string& error) {
  info = TDIBInfo{};
  if (data == nullptr || size < 40) {
    error = "The bitmap is shorter than its header";
    return false;
  }
  const uint32_t headerSize = ReadU32(data);
  if (headerSize < 40 || headerSize > size) {
    error = "The bitmap header size does not fit the block";
    return false;
  }
  const int32_t width = static_cast<int32_t>(ReadU32(data + 4));
  const int32_t storedHeight = static_cast<int32_t>(ReadU32(data + 8));
  const uint16_t bits = ReadU16(data + 14);
  const uint32_t compression = ReadU32(data + 16);
  const uint32_t imageSize = ReadU32(data + 20);
  const uint32_t colorsUsed = ReadU32(data + 32);
  constexpr int32_t kMaxSide = 1 << 15;
  if (width <= 0 || width > kMaxSide || storedHeight == 0 || storedHeight == INT32_MIN ||
      std::abs(storedHeight) > kMaxSide) {
    error = "The bitmap has no usable size";
    return false;
  }
  if (bits != 24 && bits != 32) {
    error = "The bitmap has " + std::to_string(bits) + " bits per pixel";
    return false;
  }
  if (compression != 0 && compression != 3) {
    error = "The bitmap is compressed";
    return false;
  }
  const int32_t height = std::abs(storedHeight);
  const int64_t minStride = (static_cast<int64_t>(width) * bits + 31) / 32 * 4;
  const int64_t stride = imageSize == 0 ? minStride : static_cast<int64_t>(imageSize) / height;
  if (stride < static_cast<int64_t>(width) * (bits / 8)) {
    error = "The bitmap's rows are shorter than its width";
    return false;
  }
  if (colorsUsed > 256) {
    error = "The bitmap's colour table is too long";
    return false;
  }
  const int64_t offset = static_cast<int64_t>(headerSize) + 4 * static_cast<int64_t>(colorsUsed) +
                         (compression == 3 ? 12 : 0);
  if (offset + stride * (height - 1) + static_cast<int64_t>(width) * (bits / 8) >
      static_cast<int64_t>(size)) {
    error = "The bitmap's pixels run past the end of the block";
    return false;
  }
  info.fWidth = width;
  info.fHeight = height;
  info.fTopDown = storedHeight < 0;
  info.fBitsPerPixel = bits;
  info.fStride = stride;
  info.fPixelOffset = offset;
  return true;
}

bool DIBToPBGRA(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels, int32_t& width,
                int32_t& height, std::string& error) {
  TDIBInfo info;
  pixels.clear();
  width = height = 0;
  if (!ParseDIB(data, size, info, error)) return false;
  const EPixelLayout layout = info.fBitsPerPixel == 32 ? EPixelLayout::kPBGRA32 : EPixelLayout::kBGR24;
  const uint8_t* first = data + info.fPixelOffset;
  if (!ConvertPixelsToPBGRA(layout, info.fWidth, info.fHeight, static_cast<int32_t>(info.fStride),
                            first, size - static_cast<size_t>(info.fPixelOffset), pixels)) {
    error = "The bitmap's pixels cannot be read";
    return false;
  }
  if (!info.fTopDown) {
    // Bottom-up rows: flip.
    const size_t row = static_cast<size_t>(info.fWidth) * 4;
    for (int32_t y = 0; y < info.fHeight / 2; ++y) {
      std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(y * row),
                       pixels.begin() + static_cast<ptrdiff_t>((y + 1) * row),
                       pixels.begin() + static_cast<ptrdiff_t>((info.fHeight - 1 - y) * row));
    }
  }
  width = info.fWidth;
  height = info.fHeight;
  return true;
}

// ---- Pictures ------------------------------------------------------------------------

TQuorvaPic::TQuorvaPic() = default;

TQuorvaPic::TQuorvaPic(std::shared_ptr<TBitmapSource> bitmap, bool asGiven) {
  SetBitmap(std::move(bitmap), asGiven);
  fKeepAspect = true;
}

TQuorvaPic::~TQuorvaPic() { SetNightModeInverting(false); }

TActionResult TQuorvaPic::HandleActionResponse(EActionType kind, const TActionArgs& args) {
  if (kind == knNightModeNotify) {
    InvertColors();
    return 0;
  }
  return TCachedObj::HandleActionResponse(kind, args);
}

void TQuorvaPic::SetNightModeInverting(bool on) {
  std::lock_guard<std::mutex> hold(gNightLock);
  auto at = std::find(gNightModePictures.begin(), gNightModePictures.end(), this);
  if (on && at == gNightModePictures.end()) gNightModePictures.push_back(this);
  if (!on && at != gNightModePictures.end()) gNightModePictures.erase(at);
  fNightModeInverting = on;
}

void TQuorvaPic::Reset() {
  fBitmap.reset();
  fEncodedStream.reset();
  fWidth = fHeight = 0;
  fBitmapAsGiven = false;
  fKeepAspect = false;
  SetNightModeInverting(false);
  fRawData.reset();
  fRawSize = 0;
  fOpacity = 1.0f;
}

void TQuorvaPic::SetBitmap(std::shared_ptr<TBitmapSource> bitmap, bool asGiven) {
  if (bitmap != nullptr && !asGiven && gPictureToolkit != nullptr) {
    bitmap = gPictureToolkit->Copy(*bitmap);
  }
  fBitmap = std::move(bitmap);
  fBitmapAsGiven = asGiven && fBitmap != nullptr;
  fWidth = fBitmap ? static_cast<uint32_t>(std::max(fBitmap->Width(), 0)) : 0;
  fHeight = fBitmap ? static_cast<uint32_t>(std::max(fBitmap->Height(), 0)) : 0;
  fEncodedStream.reset();
}

void TQuorvaPic::LoadIcon(int16_t iconId, int16_t iconSet) {
  Reset();
  fKeepAspect = true;
  if (gIconCache == nullptr || gPictureToolkit == nullptr) return;
  TIconImage* image = nullptr;
  GetIconBitmapSource(gIconCache, iconId, iconSet, image, false, gLastScaleFactor);
  if (image != nullptr) SetBitmap(gPictureToolkit->FromIcon(*image), true);
}

void TQuorvaPic::LoadFromRender(TRender& render) {
  Reset();
  if (gPictureToolkit != nullptr) SetBitmap(gPictureToolkit->FromRender(render), false);
}

void TQuorvaPic::LoadFromFile(TFile* file) {
  Reset();
  fKeepAspect = true;
  if (file == nullptr || gPictureToolkit == nullptr) return;
  SetBitmap(gPictureToolkit->DecodeFile(NativePath(TFileFullPath(file))), false);
}

void TQuorvaPic::LoadFromMemory(const uint8_t* pixels, int32_t stride, int32_t byteSize,
                                const Rect& r) {
  Reset();
  const int32_t width = r.right - r.left;
  const int32_t height = r.bottom - r.top;
  if (pixels == nullptr || gPictureToolkit == nullptr || width <= 0 || height <= 0 ||
      stride < width * 4 ||
      static_cast<int64_t>(stride) * (height - 1) + width * 4 > static_cast<int64_t>(byteSize)) {
    return;
  }
  SetBitmap(gPictureToolkit->FromPixels(width, height, stride, pixels), true);
}

void TQuorvaPic::LoadFromBuffer(TByteBuffer* buffer) {
  Reset();
  fRawData.reset(buffer);
  fRawSize = buffer != nullptr ? buffer->GetSize() : 0;
  DecodeRawData();
}

void TQuorvaPic::DecodeRawData() {
  if (!fRawData || fRawSize <= 0 || gPictureToolkit == nullptr) return;
  const uint8_t* data = fRawData->GetData();
  for (int32_t offset : kPictureDataOffsets) {
    if (offset >= fRawSize) continue;
    std::shared_ptr<TBitmapSource> bitmap =
        gPictureToolkit->Decode(data + offset, static_cast<size_t>(fRawSize - offset));
    if (bitmap != nullptr && bitmap->Width() > 0 && bitmap->Height() > 0) {
      SetBitmap(std::move(bitmap), true);
      return;
    }
  }
}

void TQuorvaPic::LoadFromFileData(TFile* file, int32_t count, int64_t pos) {
  Reset();
  if (file == nullptr || count <= 256) return;
  // The count comes from the file; it must lie inside it before anything is
  // allocated for it.
  if (!TFileHoldsBytes(file, pos, count)) return;
  auto buffer = std::make_unique<TByteBuffer>(count);
  bool error = false;
  ReadTFileToBuffer(file, *buffer, pos, count, false, error);
  if (error) return;
  LoadFromBuffer(buffer.release());
}

void TQuorvaPic::Assign(const TQuorvaPic& other) {
  if (&other == this) return;
  Reset();
  SetBitmap(other.fBitmap, other.fBitmapAsGiven);
  fWidth = other.fWidth;
  fHeight = other.fHeight;
  fKeepAspect = other.fKeepAspect;
  fRawSize = other.fRawSize;
  if (other.fRawData) {
    fRawData = std::make_unique<TByteBuffer>();
    fRawData->data = other.fRawData->data;
  }
}

Rect TQuorvaPic::GetBounds() const {
  return Rect{0, 0, static_cast<int16_t>(std::min<uint32_t>(fHeight, INT16_MAX)),
              static_cast<int16_t>(std::min<uint32_t>(fWidth, INT16_MAX))};
}

void TQuorvaPic::Draw(const Rect& r, TRender* render) {
  if (!HasImage() || render == nullptr) return;
  const Rect target = fKeepAspect ? KeepAspectRect(r, fWidth, fHeight) : r;
  render->DrawPicture(target, fBitmap.get(), fOpacity);
}

void TQuorvaPic::DrawF(const BWRect& r, TRender* render) {
  Rect rounded;
  rounded.top = static_cast<int16_t>(std::lround(r.top));
  rounded.left = static_cast<int16_t>(std::lround(r.left));
  rounded.bottom = static_cast<int16_t>(std::lround(r.bottom));
  rounded.right = static_cast<int16_t>(std::lround(r.right));
  Draw(rounded, render);
}

bool TQuorvaPic::MakeEncodedStream() {
  if (fEncodedStream) return true;
  if (!HasSizedImage() || gPictureToolkit == nullptr) return false;
  std::string bytes;
  if (!gPictureToolkit->Encode(*fBitmap, EPictureFormat::kPNG, static_cast<int32_t>(fWidth),
                               static_cast<int32_t>(fHeight), bytes)) {
    return false;
  }
  fEncodedStream = std::make_unique<TByteBuffer>(static_cast<int32_t>(bytes.size()));
  if (!bytes.empty()) std::memcpy(fEncodedStream->GetData(), bytes.data(), bytes.size());
  return true;
}

int32_t TQuorvaPic::GetDataSize() {
  if (fRawData) return fRawSize;
  if (!MakeEncodedStream()) return 0;
  return fEncodedStream->GetSize();
}

void TQuorvaPic::GetData(TByteBuffer& buffer) {
  if (fRawData) {
    buffer.data.assign(fRawData->data.begin(), fRawData->data.begin() + fRawSize);
  } else if (MakeEncodedStream()) {
    buffer.data = fEncodedStream->data;
  } else {
    buffer.Clear();
  }
}

void TQuorvaPic::WriteToFile(TFile* file, bool reencode, bool& error) {
  if (error) return;
  if (file == nullptr) {
    error = true;
    return;
  }
  TByteBuffer bytes;
  if (!reencode) {
    GetData(bytes);
  } else {
    uint32_t type = 0;
    GetTFileType(file, type);
    const EPictureFormat format = type == 2 ? EPictureFormat::kJPEG : EPictureFormat::kPNG;
    std::string encoded;
    if (!HasSizedImage() || gPictureToolkit == nullptr ||
        !gPictureToolkit->Encode(*fBitmap, format, static_cast<int32_t>(fWidth),
                                 static_cast<int32_t>(fHeight), encoded)) {
      error = true;
      return;
    }
    bytes.data.assign(encoded.begin(), encoded.end());
  }
  if (bytes.GetSize() == 0) {
    error = true;
    return;
  }
  WriteTFileFromBuffer(file, bytes, -1, bytes.GetSize(), false, error);
}

void TQuorvaPic::EncodeJPEG(int32_t maxWidth, int32_t& byteSize, TByteBuffer*& buffer) {
  byteSize = 0;
  buffer = nullptr;
  if (!HasSizedImage() || gPictureToolkit == nullptr) return;
  int32_t width = 0, height = 0;
  JPEGTargetSize(maxWidth, static_cast<int32_t>(fWidth), static_cast<int32_t>(fHeight), width, height);
  std::string encoded;
  if (!gPictureToolkit->Encode(*fBitmap, EPictureFormat::kJPEG, width, height, encoded)) return;
  buffer = new TByteBuffer(static_cast<int32_t>(encoded.size()));
  if (!encoded.empty()) std::memcpy(buffer->GetData(), encoded.data(), encoded.size());
  byteSize = buffer->GetSize();
}

bool TQuorvaPic::CopyToClipboard() {
  if (!HasSizedImage() || gPictureToolkit == nullptr) return false;
  // A copy, so the pixels can be read without touching a shared bitmap.
  std::shared_ptr<TBitmapSource> copy = gPictureToolkit->Copy(*fBitmap);
  uint8_t* bits = nullptr;
  int32_t stride = 0;
  if (copy == nullptr || !gPictureToolkit->LockPixels(*copy, bits, stride)) return false;
  const int32_t width = copy->Width(), height = copy->Height();
  std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int32_t y = 0; y < height; ++y) {
    std::memcpy(rows.data() + static_cast<size_t>(y) * width * 4,
                bits + static_cast<size_t>(y) * static_cast<size_t>(stride), static_cast<size_t>(width) * 4);
  }
  std::string dib;
  BuildDIBV5(width, height, rows.data(), dib);
  return gPictureToolkit->SetClipboardBitmap(dib, *fBitmap);
}

void TQuorvaPic::PutOnDrag(TDragRef drag, int32_t item, bool& error) {
  if (drag == 0 || gPutDragDataHook == nullptr) {
    error = true;
    return;
  }
  // The encoded bytes, whose size is the one given with them.
  TByteBuffer bytes;
  GetData(bytes);
  if (bytes.GetSize() == 0) {
    error = true;
    return;
  }
  if (gPutDragDataHook(drag, item, kDragPictureType, bytes.GetData(), bytes.GetSize()) != 0) error = true;
}

void TQuorvaPic::InvertColors() {
  if (!HasSizedImage() || gPictureToolkit == nullptr) return;
  uint8_t* bits = nullptr;
  int32_t stride = 0;
  if (!gPictureToolkit->LockPixels(*fBitmap, bits, stride)) return;
  InvertPixelBytes(bits, stride, static_cast<int32_t>(fWidth), static_cast<int32_t>(fHeight), 4);
  // The encoding no longer shows the pixels.
  fEncodedStream.reset();
}

// ---- Making pictures ------------------------------------------------------------------

TQuorvaPic* CreatePicFromClipboard() {
  if (gPictureToolkit == nullptr) return nullptr;
  std::shared_ptr<TBitmapSource> bitmap;
  std::string dib;
  if (gPictureToolkit->GetClipboardDIB(dib)) {
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0;
    std::string error;
    if (DIBToPBGRA(reinterpret_cast<const uint8_t*>(dib.data()), dib.size(), pixels, width, height,
                   error)) {
      bitmap = gPictureToolkit->FromPixels(width, height, width * 4, pixels.data());
    } else {
      WriteDebugLog("CreatePicFromClipboard: " + error);
    }
  }
  if (bitmap == nullptr) bitmap = gPictureToolkit->GetClipboardImage();
  if (bitmap == nullptr) return nullptr;
  return new TQuorvaPic(std::move(bitmap), true);
}

bool CreatePicFromPixels(int32_t width, int32_t height, int32_t bitsPerComponent,
                         TQuorvaPic*& picture, const TByteBuffer& pixels, bool alpha,
                         int32_t colorKind) {
  picture = nullptr;
  if (gPictureToolkit == nullptr || height <= 0 || width <= 0) return false;
  const EPixelLayout layout = PixelLayoutForKind(alpha, colorKind, bitsPerComponent);
  const int32_t stride = pixels.GetSize() / height;
  std::vector<uint8_t> converted;
  if (!ConvertPixelsToPBGRA(layout, width, height, stride, pixels.GetData(),
                            static_cast<size_t>(pixels.GetSize()), converted)) {
    return false;
  }
  auto* pic = new TQuorvaPic(gPictureToolkit->FromPixels(width, height, width * 4, converted.data()), true);
  if (!pic->HasImage()) {
    delete pic;
    return false;
  }
  picture = pic;
  return true;
}

TQuorvaPic* CreatePicFromFileSet(const std::vector<TFile*>& files) {
  if (files.empty()) return nullptr;
  const int32_t scale = gLastScaleFactor > 0 ? gLastScaleFactor : kViewUnitsPerInch;
  size_t level = static_cast<size_t>((scale + kViewUnitsPerInch - 1) / kViewUnitsPerInch);
  level = std::clamp<size_t>(level, 1, files.size());
  while (level > 1 && files[level - 1] == nullptr) --level;
  auto* pic = new TQuorvaPic();
  pic->LoadFromFile(files[level - 1]);
  return pic;
}

TQuorvaPic* CreatePicFromIcon(int16_t iconId) {
  auto* pic = new TQuorvaPic();
  pic->LoadIcon(iconId, kProgramIconSet);
  return pic;
}

TQuorvaPic* CreatePicFromIconSet(int16_t iconId, int16_t iconSet, bool nightModeInverting) {
  auto* pic = new TQuorvaPic();
  pic->LoadIcon(iconId, iconSet);
  if (nightModeInverting) {
    // A copy of its own, so inverting never changes the cached icon.
    if (pic->HasImage()) pic->SetBitmap(pic->fBitmap, false);
    pic->SetNightModeInverting(true);
    if (IsNightMode()) pic->InvertColors();
  }
  return pic;
}

void ReleasePicture(TQuorvaPic*& picture) {
  if (picture != nullptr) picture->FreeIfNotCached();
  picture = nullptr;
}

void NotifyNightModePictures() {
  std::vector<TQuorvaPic*> pictures;
  {
    std::lock_guard<std::mutex> hold(gNightLock);
    pictures = gNightModePictures;
  }
  for (TQuorvaPic* pic : pictures) pic->HandleActionResponseNoArgs(knNightModeNotify);
}

size_t NightModePictureCount() {
  std::lock_guard<std::mutex> hold(gNightLock);
  return gNightModePictures.size();
}
