#include "platform/images/pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(PictureLayout, KeepAspectCentresThePicture) {
  struct Case { uint32_t w, h; Rect in, want; };
  const Case cases[] = {
      {200, 100, {0, 0, 100, 100}, {25, 0, 75, 100}},    // top and bottom in by 25
      {100, 200, {0, 0, 100, 100}, {0, 25, 100, 75}},    // left and right in by 25
      {100, 100, {10, 20, 60, 70}, {10, 20, 60, 70}},
      {640, 480, {0, 0, 100, 201}, {0, 34, 100, 167}},   // width 133.33 -> 133, in by 34
      {0, 100, {0, 0, 50, 50}, {0, 0, 50, 50}},          // no size: unchanged
      {100, 100, {0, 0, 0, 50}, {0, 0, 0, 50}},          // empty rectangle: unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    const Rect r = KeepAspectRect(c.in, c.w, c.h);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.bottom, c.want.bottom);
    EXPECT_EQ(r.right, c.want.right);
  }
}

TEST(PictureLayout, JPEGTargetSizes) {
  struct Case { int32_t max, w, h, wantW, wantH; };
  const Case cases[] = {
      {-1, 100, 80, 100, 80}, {-1, 400, 200, 192, 96}, {300, 600, 200, 300, 100},
      {0, 640, 480, 640, 480}, {-1, 200, 400, 64, 128}, {300, 100, 50, 100, 50},
      {-1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    int32_t w = -7, h = -7;
    JPEGTargetSize(c.max, c.w, c.h, w, h);
    EXPECT_EQ(w, c.wantW);
    EXPECT_EQ(h, c.wantH);
  }
}

TEST(PictureLayout, PixelBlocksOfEachKindBecomePremultipliedBGRA) {
  EXPECT_EQ(PixelLayoutForKind(true, 2, 8), EPixelLayout::kGray16);
  EXPECT_EQ(PixelLayoutForKind(true, 5, 8), EPixelLayout::kCMYKA40);
  EXPECT_EQ(PixelLayoutForKind(true, 3, 8), EPixelLayout::kRGBA32);
  EXPECT_EQ(PixelLayoutForKind(false, 1, 1), EPixelLayout::kBlackWhite);
  EXPECT_EQ(PixelLayoutForKind(false, 1, 8), EPixelLayout::kGray8);
  EXPECT_EQ(PixelLayoutForKind(false, 4, 8), EPixelLayout::kCMYK32);
  EXPECT_EQ(PixelLayoutForKind(false, 3, 8), EPixelLayout::kRGB24);

  struct Case { EPixelLayout layout; std::vector<uint8_t> in; std::vector<uint8_t> want; };
  const Case cases[] = {
      {EPixelLayout::kRGB24, {10, 20, 30}, {30, 20, 10, 255}},
      {EPixelLayout::kBGR24, {10, 20, 30}, {10, 20, 30, 255}},
      {EPixelLayout::kGray8, {77}, {77, 77, 77, 255}},
      {EPixelLayout::kGray16, {0x11, 0x80}, {0x80, 0x80, 0x80, 255}},
      {EPixelLayout::kBlackWhite, {0x80}, {255, 255, 255, 255}},
      {EPixelLayout::kRGBA32, {255, 0, 100, 128}, {50, 0, 128, 128}},
      {EPixelLayout::kCMYK32, {0, 255, 255, 0}, {0, 0, 255, 255}},
      {EPixelLayout::kCMYKA40, {255, 255, 255, 255, 0}, {0, 0, 0, 0}},
      {EPixelLayout::kPBGRA32, {200, 10, 20, 100}, {100, 10, 20, 100}},  // clamped to alpha
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    std::vector<uint8_t> out;
    ASSERT_TRUE(ConvertPixelsToPBGRA(c.layout, 1, 1, static_cast<int32_t>(c.in.size()), c.in.data(),
                                     c.in.size(), out));
    EXPECT_EQ(out, c.want);
  }
}

TEST(PictureLayout, PixelBlocksTooSmallForTheirRowsAreRefused) {
  std::vector<uint8_t> data(2 * 3 * 2, 0), out;
  EXPECT_TRUE(ConvertPixelsToPBGRA(EPixelLayout::kRGB24, 2, 2, 6, data.data(), data.size(), out));
  EXPECT_EQ(out.size(), 16u);
  EXPECT_FALSE(ConvertPixelsToPBGRA(EPixelLayout::kRGB24, 2, 3, 6, data.data(), data.size(), out));
  EXPECT_FALSE(ConvertPixelsToPBGRA(EPixelLayout::kRGB24, 2, 2, 5, data.data(), data.size(), out));
  EXPECT_FALSE(ConvertPixelsToPBGRA(EPixelLayout::kRGB24, 0, 2, 6, data.data(), data.size(), out));
  EXPECT_FALSE(ConvertPixelsToPBGRA(EPixelLayout::kRGB24, 2, 0, 6, data.data(), data.size(), out));
  EXPECT_FALSE(ConvertPixelsToPBGRA(EPixelLayout::kRGB24, 2, 2, 6, nullptr, 0, out));
}

TEST(PictureLayout, InvertingKeepsTransparencyAndTwiceRestores) {
  std::vector<uint8_t> px = {10, 20, 30, 255, 5, 6, 7, 0, 40, 50, 60, 128, 0, 0, 0, 128};
  const std::vector<uint8_t> start = px;
  InvertPixelBytes(px.data(), 16, 4, 1, 4);
  EXPECT_EQ(px[0], 245);
  EXPECT_EQ(px[3], 255);
  EXPECT_EQ((std::vector<uint8_t>(px.begin() + 4, px.begin() + 8)), (std::vector<uint8_t>{5, 6, 7, 0}));
  EXPECT_EQ(px[8], 88);     // 128 - 40: still a premultiplied value
  EXPECT_EQ(px[12], 128);
  InvertPixelBytes(px.data(), 16, 4, 1, 4);
  EXPECT_EQ(px, start);

  std::vector<uint8_t> two = {10, 1, 10, 0};
  InvertPixelBytes(two.data(), 4, 2, 1, 2);
  EXPECT_EQ(two, (std::vector<uint8_t>{245, 1, 10, 0}));
}

std::string Header(int32_t headerSize, int32_t width, int32_t height, uint16_t bits,
                   uint32_t compression, uint32_t imageSize, uint32_t colors = 0) {
  std::string h(static_cast<size_t>(std::max(headerSize, 40)), '\0');
  auto put32 = [&h](size_t at, uint32_t v) { std::memcpy(&h[at], &v, 4); };
  put32(0, static_cast<uint32_t>(headerSize));
  put32(4, static_cast<uint32_t>(width));
  put32(8, static_cast<uint32_t>(height));
  h[12] = 1;
  std::memcpy(&h[14], &bits, 2);
  put32(16, compression);
  put32(20, imageSize);
  put32(32, colors);
  return h;
}

TEST(ClipboardBitmap, WrittenHeaderHasTheFixedFields) {
  const std::vector<uint8_t> px(3 * 2 * 4, 0x7F);
  std::string dib;
  BuildDIBV5(3, 2, px.data(), dib);
  ASSERT_EQ(dib.size(), 124u + 24u);
  auto u32 = [&dib](size_t at) {
    uint32_t v;
    std::memcpy(&v, &dib[at], 4);
    return v;
  };
  EXPECT_EQ(u32(0), 124u);
  EXPECT_EQ(u32(4), 3u);
  EXPECT_EQ(static_cast<int32_t>(u32(8)), -2);
  EXPECT_EQ(dib[12], 1);
  EXPECT_EQ(dib[14], 32);
  EXPECT_EQ(u32(16), 0u);
  EXPECT_EQ(u32(20), 24u);
  EXPECT_EQ(u32(56), 0x73524742u);
  EXPECT_EQ(u32(108), 2u);
  TDIBInfo info;
  std::string error;
  ASSERT_TRUE(ParseDIB(reinterpret_cast<const uint8_t*>(dib.data()), dib.size(), info, error));
  EXPECT_TRUE(info.fTopDown);
  EXPECT_EQ(info.fPixelOffset, 124);
  EXPECT_EQ(info.fStride, 12);
}

TEST(ClipboardBitmap, DamagedHeadersAreRefusedBeforeUse) {
  const std::string pad(4096, '\0');
  struct Case { const char* why; std::string block; };
  const Case cases[] = {
      {"zero height", Header(40, 4, 0, 32, 0, 64) + pad},
      {"zero width", Header(40, 0, 4, 32, 0, 64) + pad},
      {"zero image size is measured", Header(40, 4, 4, 32, 0, 0).substr(0, 40) + std::string(10, '\0')},
      {"header larger than block", Header(400, 4, 4, 32, 0, 64).substr(0, 100)},
      {"header size too small", Header(12, 4, 4, 32, 0, 64) + pad},
      {"rows shorter than width", Header(40, 100, 2, 32, 0, 8) + pad},
      {"pixels past the end", Header(40, 4, 4, 32, 0, 64) + std::string(63, '\0')},
      {"colour table past the end", Header(40, 4, 4, 32, 0, 64, 200) + std::string(64, '\0')},
      {"8 bits", Header(40, 4, 4, 8, 0, 16) + pad},
      {"run-length compressed", Header(40, 4, 4, 24, 1, 48) + pad},
      {"huge size", Header(40, 0x7FFFFFFF, 1, 32, 0, 0) + pad},
      {"most negative height", Header(40, 4, INT32_MIN, 32, 0, 64) + pad},
      {"short block", std::string(20, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<uint8_t> pixels;
    int32_t w = -1, h = -1;
    std::string error;
    EXPECT_FALSE(DIBToPBGRA(reinterpret_cast<const uint8_t*>(c.block.data()), c.block.size(),
                            pixels, w, h, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(pixels.empty());
  }
  std::vector<uint8_t> pixels;
  int32_t w = 0, h = 0;
  std::string error;
  EXPECT_FALSE(DIBToPBGRA(nullptr, 0, pixels, w, h, error));
}

TEST(ClipboardBitmap, BottomUpRowsAreFlippedAndBitFieldsSkipped) {
  // Two rows of one 24-bit pixel each, rows padded to 4 bytes, bottom row first.
  std::string block = Header(40, 1, 2, 24, 0, 8);
  block += std::string("\x01\x02\x03\x00\x04\x05\x06\x00", 8);
  std::vector<uint8_t> pixels;
  int32_t w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(DIBToPBGRA(reinterpret_cast<const uint8_t*>(block.data()), block.size(), pixels, w,
                         h, error)) << error;
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(pixels, (std::vector<uint8_t>{4, 5, 6, 255, 1, 2, 3, 255}));

  // Bit fields: three 32-bit masks after a 40-byte header.
  std::string fields = Header(40, 1, -1, 32, 3, 4) + std::string(12, '\x7F');
  fields += std::string("\x09\x08\x07\xFF", 4);
  ASSERT_TRUE(DIBToPBGRA(reinterpret_cast<const uint8_t*>(fields.data()), fields.size(), pixels, w,
                         h, error)) << error;
  EXPECT_EQ(pixels, (std::vector<uint8_t>{9, 8, 7, 255}));
}

TEST(Pictures, EmptyPictureWithoutToolkit) {
  TPictureToolkit* saved = GetPictureToolkit();
  SetPictureToolkit(nullptr);
  TQuorvaPic pic;
  EXPECT_FALSE(pic.HasImage());
  EXPECT_FALSE(pic.HasSizedImage());
  EXPECT_EQ(pic.GetDataSize(), 0);
  Rect b = pic.GetBounds();
  EXPECT_EQ(b.bottom, 0);
  int32_t size = 5;
  TByteBuffer* buffer = reinterpret_cast<TByteBuffer*>(1);
  pic.EncodeJPEG(-1, size, buffer);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_FALSE(pic.CopyToClipboard());
  bool error = false;
  pic.PutOnDrag(0, 1, error);
  EXPECT_TRUE(error);
  pic.InvertColors();
  pic.Draw(Rect{0, 0, 10, 10}, nullptr);
  SetPictureToolkit(saved);
}

}  // namespace
