// A short mixed-script text drawn with fonts the program installs, compared
// with a stored picture. Anti-aliasing may differ a little between font
// builds, so pixels are compared with a tolerance. A missing picture is
// written only when QVN_UPDATE_GOLDEN=1 asks for it.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/drawing/bitmap_render.h"
#include "platform/drawing/geometry.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/view_units.h"
#include "platform/fonts/font_cache.h"
#include "text/layout/text_object.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 80;
// Pixels allowed to differ by more than a shade: one changed letter differs
// in about 35.
constexpr int kAllowedDiffering = 16;

// The drawing over white, in grey levels.
QImage DrawnOnWhite(TBitMapRender& render) {
  const uint8_t* pixels = render.LockPixels();
  QImage drawn(pixels, render.PixelWidth(), render.PixelHeight(), render.GetStride(),
               QImage::Format_ARGB32_Premultiplied);
  QImage out(drawn.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::white);
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      QRgb p = drawn.pixel(x, y);
      int a = qAlpha(p);
      auto over = [a](int c) { return c + (255 - a); };  // premultiplied over white
      out.setPixel(x, y, qRgb(over(qRed(p)), over(qGreen(p)), over(qBlue(p))));
    }
  }
  return out.convertToFormat(QImage::Format_Grayscale8);
}

// Pixels further apart than the tolerance, and the largest difference.
void Compare(const QImage& got, const QImage& want, int& differing, int& largest) {
  differing = largest = 0;
  for (int y = 0; y < got.height(); ++y) {
    const uchar* a = got.constScanLine(y);
    const uchar* b = want.constScanLine(y);
    for (int x = 0; x < got.width(); ++x) {
      int d = std::abs(int(a[x]) - int(b[x]));
      largest = std::max(largest, d);
      if (d > 64) ++differing;
    }
  }
}

}  // namespace

TEST(TextGolden, MixedScriptLineMatchesTheStoredPicture) {
  int32_t step = 0;
  CreateGraphicsFactories(step);
  int32_t savedScale = gLastScaleFactor;
  gLastScaleFactor = 96;

  TBitMapRender render;
  bool failed = true;
  render.Setup(nullptr, MakeRect(0, 0, kWidth, kHeight), failed);
  ASSERT_FALSE(failed);
  std::string font;
  MakeFontSpec("DejaVu Sans", "Book", font);
  auto text = std::make_unique<TText>();
  text->Init(nullptr, &render, BWRect{4, kWidth - 4.0f, 4, kHeight - 4.0f}, font, 16, RGBColor{}, false);
  // Latin, Greek and Hebrew on one line, and a second line after a return.
  text->SetTextString(
      "Word \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 \xD7\x93\xD7\x91\xD7\xA8\r"
      "John 1:1 \xE1\xBC\x90\xCE\xBD \xE1\xBC\x80\xCF\x81\xCF\x87\xE1\xBF\x87",
      true);
  text->UpdateLayout();
  ASSERT_EQ(text->fLineCount, 2);
  text->Draw(BWRect{0, float(kWidth), 0, float(kHeight)});
  QImage got = DrawnOnWhite(render);
  gLastScaleFactor = savedScale;
  ASSERT_EQ(got.width(), kWidth);

  // Something was drawn on both lines.
  int inked = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x) inked += got.pixelColor(x, y).value() < 128;
  EXPECT_GT(inked, 200);

  const std::filesystem::path golden = std::filesystem::path(QVN_FIXTURES_DIR) / "text" / "mixed_script_text.png";
  if (!std::filesystem::exists(golden)) {
    const char* update = std::getenv("QVN_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
      ASSERT_TRUE(got.save(QString::fromStdString(golden.string()), "PNG"));
      GTEST_SKIP() << "wrote " << golden;
    }
    FAIL() << "no stored picture " << golden << " (QVN_UPDATE_GOLDEN=1 writes it)";
  }
  QImage want(QString::fromStdString(golden.string()));
  ASSERT_FALSE(want.isNull());
  want = want.convertToFormat(QImage::Format_Grayscale8);
  ASSERT_EQ(want.size(), got.size());
  int differing = 0, largest = 0;
  Compare(got, want, differing, largest);
  // Anti-aliased edges may move by a shade; glyphs must not move or change.
  EXPECT_LE(differing, kAllowedDiffering) << "largest difference " << largest;
  if (differing > kAllowedDiffering)
    got.save(QString::fromStdString((std::filesystem::temp_directory_path() / "mixed_script_text.png").string()));
}
