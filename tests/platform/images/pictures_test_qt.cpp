#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/files/file_test_temp.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/images/gl_context_qt.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/images/icon_cache.h"
#include "platform/images/icon_cache_qt.h"
#include "platform/drawing/view_units.h"
#include "platform/windows/model.h"
#include "platform/images/pictures.h"
#include "platform/images/pictures_qt.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"

namespace {

// Left half red, right half blue.
QImage TwoColourImage(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(Qt::blue));
  QPainter painter(&image);
  painter.fillRect(0, 0, width / 2, height, QColor(Qt::red));
  return image;
}

std::string EncodeAs(const QImage& image, const char* format) {
  if (std::string(format) == "gif") {
    // The toolkit reads GIF but does not write it: a small fixture of the
    // same picture at 40 x 20.
    std::ifstream in(QVN_FIXTURES_DIR "/platform/two_colours.gif", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

TByteBuffer* BufferOf(const std::string& bytes) {
  auto* buffer = new TByteBuffer(static_cast<int32_t>(bytes.size()));
  std::memcpy(buffer->GetData(), bytes.data(), bytes.size());
  return buffer;
}

QImage ImageOf(const TQuorvaPic& pic) {
  const QImage* image = QtImageOf(pic.fBitmap.get());
  return image != nullptr ? *image : QImage();
}

bool Near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

class PictureQtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    int32_t step = 0;
    CreateGraphicsFactories(step);
    InstallQtPictureToolkit();
  }
  void Use(QSize size) {
    fRender.SetTarget(nullptr);
    fTarget = std::make_unique<TImageRenderTarget>(size, 1.0);
    fRender.SetTarget(fTarget.get());
  }
  QColor Px(int x, int y) const { return fTarget->Image().pixelColor(x, y); }

  TTempDir fDir;
  std::unique_ptr<TImageRenderTarget> fTarget;
  TRender fRender;
};

TEST_F(PictureQtTest, EachFormatDecodesDrawsEncodesAndInverts) {
  struct Case { const char* format; int tolerance; };
  const Case cases[] = {{"png", 0}, {"jpeg", 40}, {"gif", 0}, {"bmp", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string bytes = EncodeAs(TwoColourImage(40, 20), c.format);
    TQuorvaPic pic;
    pic.LoadFromBuffer(BufferOf(bytes));
    ASSERT_TRUE(pic.HasSizedImage());
    EXPECT_EQ(pic.fWidth, 40u);
    EXPECT_EQ(pic.fHeight, 20u);
    EXPECT_EQ(ImageOf(pic).format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(Near(ImageOf(pic).pixelColor(5, 10), Qt::red, c.tolerance));

    // Saving an unchanged picture gives the loaded bytes back.
    EXPECT_EQ(pic.GetDataSize(), static_cast<int32_t>(bytes.size()));
    TByteBuffer data;
    pic.GetData(data);
    EXPECT_EQ(std::string(data.data.begin(), data.data.end()), bytes);

    Use(QSize(40, 20));
    fRender.BeginDrawing();
    pic.Draw(Rect{0, 0, 20, 40}, &fRender);
    fRender.EndDrawing();
    EXPECT_TRUE(Near(Px(5, 10), Qt::red, c.tolerance));
    EXPECT_TRUE(Near(Px(35, 10), Qt::blue, c.tolerance));

    int32_t size = 0;
    TByteBuffer* jpeg = nullptr;
    pic.EncodeJPEG(0, size, jpeg);
    ASSERT_NE(jpeg, nullptr);
    std::unique_ptr<TByteBuffer> owned(jpeg);
    EXPECT_EQ(size, jpeg->GetSize());
    QImage back;
    ASSERT_TRUE(back.loadFromData(jpeg->GetData(), jpeg->GetSize(), "JPEG"));
    EXPECT_EQ(back.size(), QSize(40, 20));

    const QImage before = ImageOf(pic).copy();
    pic.InvertColors();
    EXPECT_TRUE(Near(ImageOf(pic).pixelColor(5, 10), QColor(0, 255, 255), c.tolerance));
    pic.InvertColors();
    EXPECT_EQ(ImageOf(pic), before);
  }
}

TEST_F(PictureQtTest, TransparentPixelsStayAndInvertingTwiceRestores) {
  QImage image(3, 1, QImage::Format_ARGB32_Premultiplied);
  image.setPixelColor(0, 0, QColor(10, 20, 30, 255));
  image.setPixelColor(1, 0, QColor(0, 0, 0, 0));
  image.setPixelColor(2, 0, QColor(200, 100, 50, 128));
  TQuorvaPic pic(MakeQtPictureBitmap(image), false);
  const QImage before = ImageOf(pic).copy();
  pic.InvertColors();
  const QImage once = ImageOf(pic);
  EXPECT_EQ(once.pixelColor(0, 0), QColor(245, 235, 225, 255));
  EXPECT_EQ(once.pixel(1, 0), before.pixel(1, 0));
  const QRgb half = once.pixel(2, 0);  // premultiplied values stay at or below alpha
  EXPECT_LE(qRed(half), qAlpha(half));
  EXPECT_LE(qGreen(half), qAlpha(half));
  pic.InvertColors();
  EXPECT_EQ(ImageOf(pic), before);
  // The caller's image was copied, not changed.
  EXPECT_EQ(image.pixelColor(0, 0), QColor(10, 20, 30, 255));
}

TEST_F(PictureQtTest, StoredBytesAfterAHeaderDecodeFromTheKnownOffsets) {
  const std::string png = EncodeAs(TwoColourImage(8, 4), "png");
  for (size_t offset : {214u, 230u, 378u}) {
    TQuorvaPic pic;
    pic.LoadFromBuffer(BufferOf(std::string(offset, '\x5A') + png));
    EXPECT_TRUE(pic.HasSizedImage()) << offset;
  }
  TQuorvaPic other;
  other.LoadFromBuffer(BufferOf(std::string(100, '\x5A') + png));
  EXPECT_FALSE(other.HasImage());
  other.LoadFromBuffer(BufferOf(std::string(300, '\x00')));
  EXPECT_FALSE(other.HasImage());
  other.LoadFromBuffer(nullptr);
  EXPECT_FALSE(other.HasImage());
}

TEST_F(PictureQtTest, FileDataOfAFewBytesOrBeyondTheFileLoadsNothing) {
  QImage noisy(64, 64, QImage::Format_ARGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) noisy.setPixel(x, y, qRgb((x * 37) & 255, (y * 91) & 255, (x * y) & 255));
  const std::string png = EncodeAs(noisy, "png");
  ASSERT_GT(png.size(), 256u);
  fDir.Write("pic.bin", std::string(10, 'x') + png);
  std::unique_ptr<TFile> file(MakeTestFile(fDir, "pic.bin"));
  bool error = false;
  OpenTFileReadOnly(file.get(), error);
  ASSERT_FALSE(error);
  TQuorvaPic pic;
  pic.LoadFromFileData(file.get(), static_cast<int32_t>(png.size()), 10);
  EXPECT_TRUE(pic.HasSizedImage());
  pic.LoadFromFileData(file.get(), 256, 10);
  EXPECT_FALSE(pic.HasImage());
  pic.LoadFromFileData(file.get(), 1 << 30, 10);  // a count the file cannot hold
  EXPECT_FALSE(pic.HasImage());
  CloseTFile(file.get(), false);

  fDir.Write("pic.png", png);
  std::unique_ptr<TFile> whole(MakeTestFile(fDir, "pic.png"));
  pic.LoadFromFile(whole.get());
  EXPECT_TRUE(pic.HasSizedImage());
  EXPECT_TRUE(pic.fKeepAspect);
  std::unique_ptr<TFile> missing(MakeTestFile(fDir, "none.png"));
  pic.LoadFromFile(missing.get());
  EXPECT_FALSE(pic.HasImage());
}

TEST_F(PictureQtTest, KeepAspectDrawsIntoTheMiddleBand) {
  TQuorvaPic pic(MakeQtPictureBitmap(TwoColourImage(200, 100)), true);
  ASSERT_TRUE(pic.fKeepAspect);
  Use(QSize(100, 100));
  fRender.BeginDrawing();
  pic.Draw(Rect{0, 0, 100, 100}, &fRender);
  fRender.EndDrawing();
  EXPECT_EQ(Px(10, 10), QColor(Qt::white));
  EXPECT_EQ(Px(10, 90), QColor(Qt::white));
  EXPECT_TRUE(Near(Px(10, 50), Qt::red, 0));
  EXPECT_TRUE(Near(Px(90, 30), Qt::blue, 0));
  Rect b = pic.GetBounds();
  EXPECT_EQ(b.bottom, 100);
  EXPECT_EQ(b.right, 200);
}

TEST_F(PictureQtTest, JPEGSizesAndFileEncodings) {
  struct Case { int w, h, max, wantW, wantH; };
  const Case cases[] = {{100, 80, -1, 100, 80}, {400, 200, -1, 192, 96}, {600, 200, 300, 300, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    TQuorvaPic pic(MakeQtPictureBitmap(TwoColourImage(c.w, c.h)), true);
    int32_t size = 0;
    TByteBuffer* jpeg = nullptr;
    pic.EncodeJPEG(c.max, size, jpeg);
    ASSERT_NE(jpeg, nullptr);
    std::unique_ptr<TByteBuffer> owned(jpeg);
    QImage back;
    ASSERT_TRUE(back.loadFromData(jpeg->GetData(), jpeg->GetSize()));
    EXPECT_EQ(back.size(), QSize(c.wantW, c.wantH));
  }

  // A picture made from pixels saves as PNG, encoded once and kept.
  TQuorvaPic pic(MakeQtPictureBitmap(TwoColourImage(30, 10)), true);
  const int32_t size = pic.GetDataSize();
  ASSERT_GT(size, 0);
  const TByteBuffer* kept = pic.fEncodedStream.get();
  EXPECT_EQ(pic.GetDataSize(), size);
  EXPECT_EQ(pic.fEncodedStream.get(), kept);

  struct FileCase { const char* name; std::string magic; };
  const FileCase files[] = {{"out.jpg", "\xFF\xD8"}, {"out.png", "\x89PNG"}};
  for (const FileCase& f : files) {
    SCOPED_TRACE(f.name);
    fDir.Write(f.name, "");
    std::unique_ptr<TFile> file(MakeTestFile(fDir, f.name));
    file->fFileType = std::string(f.name) == "out.jpg" ? 2 : 3;
    bool error = false;
    OpenTFile(file.get(), error);
    ASSERT_FALSE(error);
    pic.WriteToFile(file.get(), true, error);
    CloseTFile(file.get(), true);
    EXPECT_FALSE(error);
    EXPECT_EQ(fDir.Read(f.name).substr(0, f.magic.size()), f.magic);
  }
}

TEST_F(PictureQtTest, ClipboardRoundTripKeepsSizeAndPixels) {
  if (QGuiApplication::clipboard() == nullptr) GTEST_SKIP() << "no clipboard";
  QImage image(5, 3, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) image.setPixel(x, y, qRgba(x * 40, y * 60, 7, 255));
  image.setPixel(4, 2, qRgba(50, 20, 10, 128));  // premultiplied, half transparent
  TQuorvaPic pic(MakeQtPictureBitmap(image), true);
  ASSERT_TRUE(pic.CopyToClipboard());
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasFormat(kDIBV5MimeType)) GTEST_SKIP() << "clipboard keeps no data";
  std::unique_ptr<TQuorvaPic> back(CreatePicFromClipboard());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->fWidth, 5u);
  EXPECT_EQ(back->fHeight, 3u);
  EXPECT_EQ(ImageOf(*back), ImageOf(pic));

  // A damaged bitmap block (zero height) is refused; the plain image serves.
  auto* damaged = new QMimeData();
  QByteArray dib(124 + 64, '\0');
  dib[0] = 124;
  dib[4] = 4;  // width 4, height 0
  dib[14] = 32;
  damaged->setData(kDIBV5MimeType, dib);
  QGuiApplication::clipboard()->setMimeData(damaged);
  std::unique_ptr<TQuorvaPic> none(CreatePicFromClipboard());
  EXPECT_EQ(none, nullptr);
}

TEST_F(PictureQtTest, PixelBlocksRendersAndCopies) {
  TByteBuffer block(2 * 2 * 3);
  const uint8_t rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  std::memcpy(block.GetData(), rgb, sizeof rgb);
  TQuorvaPic* made = nullptr;
  ASSERT_TRUE(CreatePicFromPixels(2, 2, 8, made, block, false, 3));
  std::unique_ptr<TQuorvaPic> pic(made);
  EXPECT_TRUE(pic->fKeepAspect);
  EXPECT_EQ(ImageOf(*pic).pixelColor(1, 0), QColor(0, 255, 0));
  EXPECT_EQ(ImageOf(*pic).pixelColor(0, 1), QColor(0, 0, 255));
  EXPECT_FALSE(CreatePicFromPixels(2, 0, 8, made, block, false, 3));
  EXPECT_FALSE(CreatePicFromPixels(3, 2, 8, made, block, false, 3));  // rows too short
  EXPECT_EQ(made, nullptr);

  TQuorvaPic copy;
  copy.Assign(*pic);
  EXPECT_EQ(copy.fWidth, 2u);
  EXPECT_EQ(ImageOf(copy), ImageOf(*pic));

  Use(QSize(6, 4));
  fRender.BeginDrawing();
  fRender.SetForeColor(RGBColor{0, 0xFFFF, 0});
  fRender.PaintRectF(BWRect{0, 6, 0, 4});
  fRender.EndDrawing();
  TQuorvaPic drawn;
  drawn.LoadFromRender(fRender);
  ASSERT_TRUE(drawn.HasSizedImage());
  EXPECT_EQ(ImageOf(drawn).pixelColor(3, 2), QColor(0, 255, 0));

  const uint32_t px[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF};
  TQuorvaPic memory;
  memory.LoadFromMemory(reinterpret_cast<const uint8_t*>(px), 8, 16, Rect{0, 0, 2, 2});
  ASSERT_TRUE(memory.HasSizedImage());
  memory.LoadFromMemory(reinterpret_cast<const uint8_t*>(px), 8, 12, Rect{0, 0, 2, 2});
  EXPECT_FALSE(memory.HasImage());  // the block is too short for the rectangle
}

TEST_F(PictureQtTest, NightModePicturesInvertOnNoticeAndLeaveTheListWhenFreed) {
  const size_t before = NightModePictureCount();
  auto* pic = new TQuorvaPic(MakeQtPictureBitmap(TwoColourImage(4, 2)), false);
  pic->SetNightModeInverting(true);
  EXPECT_EQ(NightModePictureCount(), before + 1);
  NotifyNightModePictures();
  EXPECT_EQ(ImageOf(*pic).pixelColor(0, 0), QColor(0, 255, 255));
  ReleasePicture(pic);
  EXPECT_EQ(pic, nullptr);
  EXPECT_EQ(NightModePictureCount(), before);
}

TEST_F(PictureQtTest, NightModeIconsInvertACopyNeverTheCachedIcon) {
  TIconCache cache(QtIconToolkit(), (QString(QVN_FIXTURES_DIR) + "/platform/icons").toStdU16String());
  TIconCache* saved = gIconCache;
  const int32_t savedScale = gLastScaleFactor;
  gIconCache = &cache;
  gLastScaleFactor = 96;
  TQuorvaPic* pic = CreatePicFromIconSet(12, 22, true);
  ASSERT_TRUE(pic->HasSizedImage());
  EXPECT_EQ(pic->fWidth, 32u);
  const QColor green(30, 200, 30);
  EXPECT_EQ(ImageOf(*pic).pixelColor(16, 16), green);
  NotifyNightModePictures();
  EXPECT_EQ(ImageOf(*pic).pixelColor(16, 16), QColor(225, 55, 225));
  TIconImage* image = nullptr;
  TIconHandle icon = 0;
  cache.GetIconImage(12, 22, 96, false, false, image, icon);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(QtIconImageOf(image)->pixelColor(16, 16), green);
  ReleasePicture(pic);

  // A plain icon picture shares the cached pixels as given.
  std::unique_ptr<TQuorvaPic> plain(CreatePicFromIconSet(12, 22, false));
  EXPECT_TRUE(plain->fBitmapAsGiven);
  EXPECT_TRUE(plain->fKeepAspect);
  std::unique_ptr<TQuorvaPic> missing(CreatePicFromIcon(999));
  EXPECT_FALSE(missing->HasImage());
  gIconCache = saved;
  gLastScaleFactor = savedScale;
}

TEST_F(PictureQtTest, FileSetsFollowTheScreenScale) {
  fDir.Write("one.png", EncodeAs(TwoColourImage(4, 4), "png"));
  fDir.Write("two.png", EncodeAs(TwoColourImage(8, 8), "png"));
  std::unique_ptr<TFile> one(MakeTestFile(fDir, "one.png"));
  std::unique_ptr<TFile> two(MakeTestFile(fDir, "two.png"));
  const int32_t savedScale = gLastScaleFactor;
  struct Case { int32_t scale; uint32_t width; };
  const Case cases[] = {{96, 4}, {144, 8}, {192, 8}, {288, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    gLastScaleFactor = c.scale;
    std::unique_ptr<TQuorvaPic> pic(CreatePicFromFileSet({one.get(), two.get()}));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->fWidth, c.width);
  }
  gLastScaleFactor = savedScale;
  EXPECT_EQ(CreatePicFromFileSet({}), nullptr);
}

TEST_F(PictureQtTest, PictureOnADragCarriesItsEncodedBytes) {
  static std::string gotData;
  static uint32_t gotType = 0;
  auto* saved = gPutDragDataHook;
  gPutDragDataHook = [](TDragRef, int32_t, uint32_t type, const void* data, int32_t size) -> int16_t {
    gotType = type;
    gotData.assign(static_cast<const char*>(data), static_cast<size_t>(size));
    return 0;
  };
  const std::string png = EncodeAs(TwoColourImage(8, 8), "png");
  TQuorvaPic pic;
  pic.LoadFromBuffer(BufferOf(png));
  bool error = false;
  pic.PutOnDrag(1, 1, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(gotType, 8u);
  EXPECT_EQ(gotData, png);
  pic.PutOnDrag(0, 1, error);
  EXPECT_TRUE(error);
  gPutDragDataHook = saved;
}

TEST_F(PictureQtTest, OpenGLContextDrawsIntoTheRender) {
  Use(QSize(16, 16));
  TGLContext* context = nullptr;
  CreateGLContextForRender(&fRender, 0, context);
  if (context == nullptr) {
    EXPECT_EQ(fRender.LockCount(), 0);  // unlocked again on failure
    GTEST_SKIP() << "OpenGL is not available here";
  }
  EXPECT_EQ(fRender.LockCount(), 1);
  ASSERT_TRUE(BWSetCurrentGLContext(context, &fRender));
  QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
  gl->glClearColor(1, 0, 0, 1);
  gl->glClear(GL_COLOR_BUFFER_BIT);
  SwapGLBuffers(context);
  EXPECT_EQ(Px(8, 8), QColor(Qt::red));
  DeleteGLContext(context, &fRender);
  EXPECT_EQ(context, nullptr);
  EXPECT_EQ(fRender.LockCount(), 0);
  EXPECT_EQ(GetGLPixelFormat(), 32993);
}

}  // namespace
