// The icon cache with real PNG files: scale variants and swatches.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QString>

#include "platform/images/icon_cache.h"
#include "platform/images/icon_cache_qt.h"

namespace {

std::u16string FixtureIcons() {
  return (QString(QVN_FIXTURES_DIR) + "/platform/icons").toStdU16String();
}

QColor CentreOf(const TIconImage* image) {
  const QImage* q = QtIconImageOf(image);
  return q == nullptr ? QColor() : QColor(q->pixel(q->width() / 2, q->height() / 2));
}

TEST(IconCacheQtTest, VariantsFollowTheScale) {
  struct Case {
    int16_t kind;
    int32_t scale;
    int32_t width;
    QColor colour;
  };
  // Kind 22 asks for "@3x", 23 for "@2x", others the plain file.
  const Case cases[] = {{22, 96, 32, QColor(30, 200, 30)},  {22, 192, 48, QColor(30, 30, 200)},
                        {22, 144, 32, QColor(30, 200, 30)}, {23, 288, 32, QColor(30, 200, 30)},
                        {5, 288, 16, QColor(200, 30, 30)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "@" << c.scale);
    TIconCache cache(QtIconToolkit(), FixtureIcons());
    TIconImage* image = nullptr;
    TIconHandle icon = 0;
    cache.GetIconImage(12, c.kind, c.scale, false, false, image, icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), c.width);
    EXPECT_EQ(CentreOf(image), c.colour);
    ASSERT_NE(QtIconOf(icon), nullptr);
    EXPECT_FALSE(QtIconOf(icon)->isNull());
  }
}

TEST(IconCacheQtTest, DimmedAndMissingPictures) {
  TIconCache cache(QtIconToolkit(), FixtureIcons());
  TIconImage* image = nullptr;
  TIconHandle icon = 0;
  // No "@2x" dimmed file: the plain one.
  cache.GetIconImage(12, 22, 96, true, false, image, icon);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Width(), 16);
  EXPECT_EQ(CentreOf(image), QColor(128, 128, 128));
  int32_t probes = cache.FileProbes();
  cache.GetIconImage(999, 22, 192, false, true, image, icon);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(icon, 0);
  EXPECT_EQ(cache.FileProbes(), probes + 3);
  cache.GetIconImage(999, 22, 192, false, true, image, icon);
  cache.GetIconImage(999, 22, 96, false, false, image, icon);
  EXPECT_EQ(cache.FileProbes(), probes + 3);
}

TEST(IconCacheQtTest, MenuSizedIconsKeepTheirProportions) {
  TIconCache cache(QtIconToolkit(), FixtureIcons(), 32, 32, 16);
  TIconImage* image = nullptr;
  TIconHandle icon = 0;
  cache.GetIconImage(7, 1, 96, false, true, image, icon);  // 20 x 10
  ASSERT_NE(QtIconOf(icon), nullptr);
  QList<QSize> sizes = QtIconOf(icon)->availableSizes();
  ASSERT_FALSE(sizes.isEmpty());
  EXPECT_EQ(sizes.first(), QSize(32, 16));
}

TEST(IconCacheQtTest, SwatchesShowTheColourBetweenWhiteLines) {
  TIconCache cache(QtIconToolkit(), FixtureIcons(), 16, 16, 16);
  RGBColor blue{0, 0, 65535};
  TIconHandle a = cache.GetColorSwatchIcon(blue);
  EXPECT_EQ(cache.GetColorSwatchIcon(blue), a);
  QImage image = QtIconOf(a)->pixmap(16, 16).toImage();
  EXPECT_EQ(QColor(image.pixel(8, 8)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(image.pixel(8, 2)), QColor(255, 255, 255));
  EXPECT_EQ(QColor(image.pixel(8, 13)), QColor(255, 255, 255));
}

}  // namespace
