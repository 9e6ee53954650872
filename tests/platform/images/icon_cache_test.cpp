#include "platform/images/icon_cache.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class TFakeImage : public TIconImage {
 public:
  TFakeImage(int32_t w, int32_t h) : fW(w), fH(h) {}
  int32_t Width() const override { return fW; }
  int32_t Height() const override { return fH; }
  int32_t fW, fH;
};

// A disk of named files; every look is recorded.
class TFakeToolkit : public TIconToolkit {
 public:
  TIconImage* LoadImage(const std::u16string& path) override {
    fTried.push_back(path);
    if (fFiles.count(path) == 0) return nullptr;
    return new TFakeImage(16, 8);
  }
  TIconHandle MakeIcon(const TIconImage*, int32_t w, int32_t h) override {
    fIconSizes.push_back({w, h});
    return ++fNext;
  }
  TIconHandle MakeSwatchIcon(const RGBColor&, int32_t w, int32_t h) override {
    fIconSizes.push_back({w, h});
    return ++fNext;
  }
  void FreeIcon(TIconHandle) override { ++fFreed; }

  std::set<std::u16string> fFiles;
  std::vector<std::u16string> fTried;
  std::vector<std::pair<int32_t, int32_t>> fIconSizes;
  TIconHandle fNext = 100;
  int fFreed = 0;
};

TEST(IconCacheTest, LevelFollowsKindAndScale) {
  struct Case {
    int16_t kind;
    int32_t scale, level;
  };
  const Case cases[] = {{5, 192, 1}, {22, 96, 2}, {22, 192, 3}, {22, 288, 3}, {24, 96, 2},
                        {23, 144, 2}, {28, 96, 2}, {24, 0, 1}, {1, 300, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "@" << c.scale);
    EXPECT_EQ(TIconCache::WantedLevel(c.kind, c.scale), c.level);
  }
  EXPECT_EQ(TIconCache::ImageKey(12, 22, true), 22000121u);
}

TEST(IconCacheTest, TriesTheLargerFolderFirstThenThePlainOne) {
  TFakeToolkit toolkit;
  toolkit.fFiles = {u"/r/icons/12dim.png"};
  TIconCache cache(&toolkit, u"/r");
  TIconImage* image = nullptr;
  TIconHandle icon = 0;
  cache.GetIconImage(12, 22, 96, true, false, image, icon);
  ASSERT_NE(image, nullptr);
  std::vector<std::u16string> expect{u"/r/icons@2x/12dim.png", u"/r/icons/12dim.png"};
  EXPECT_EQ(toolkit.fTried, expect);
  EXPECT_NE(icon, 0);
}

TEST(IconCacheTest, PlainKindAtHighScaleReadsThePlainFile) {
  TFakeToolkit toolkit;
  toolkit.fFiles = {u"/r/icons/12.png", u"/r/icons@2x/12.png"};
  TIconCache cache(&toolkit, u"/r/");
  TIconImage* image = nullptr;
  TIconHandle icon = 0;
  cache.GetIconImage(12, 5, 192, false, false, image, icon);
  ASSERT_NE(image, nullptr);
  std::vector<std::u16string> expect{u"/r/icons/12.png"};
  EXPECT_EQ(toolkit.fTried, expect);
}

TEST(IconCacheTest, AMissingImageIsLookedForOnce) {
  TFakeToolkit toolkit;
  TIconCache cache(&toolkit, u"/r");
  TIconImage* image = nullptr;
  TIconHandle icon = 5;
  cache.GetIconImage(40, 22, 288, false, false, image, icon);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(icon, 0);
  EXPECT_EQ(toolkit.fTried.size(), 3u);  // @3x, @2x, plain
  cache.GetIconImage(40, 22, 288, false, false, image, icon);
  cache.GetIconImage(40, 22, 96, false, true, image, icon);
  EXPECT_EQ(toolkit.fTried.size(), 3u);
  EXPECT_EQ(cache.FileProbes(), 3);
  EXPECT_EQ(icon, 0);
  EXPECT_EQ(cache.IconsMade(), 0);
}

TEST(IconCacheTest, ImagesAndIconsAreMadeOncePerKey) {
  TFakeToolkit toolkit;
  toolkit.fFiles = {u"/r/icons/7.png"};
  TIconCache cache(&toolkit, u"/r", 32, 32, 16);
  TIconImage* first = nullptr;
  TIconHandle icon1 = 0;
  cache.GetIconImage(7, 3, 96, false, true, first, icon1);
  TIconImage* second = nullptr;
  TIconHandle icon2 = 0;
  cache.GetIconImage(7, 3, 96, false, false, second, icon2);
  EXPECT_EQ(first, second);
  EXPECT_EQ(icon1, icon2);
  EXPECT_EQ(toolkit.fTried.size(), 1u);
  // Sized to the check-mark height, keeping the proportions (16 x 8 -> 32 x 16).
  ASSERT_EQ(toolkit.fIconSizes.size(), 1u);
  EXPECT_EQ(toolkit.fIconSizes[0], (std::pair<int32_t, int32_t>{32, 16}));
}

TEST(IconCacheTest, SwatchesAreSharedAndFreedWithTheCache) {
  TFakeToolkit toolkit;
  {
    TIconCache cache(&toolkit, u"/r", 32, 24, 16);
    RGBColor red{65535, 0, 0};
    TIconHandle a = cache.GetColorSwatchIcon(red);
    TIconHandle b = cache.GetColorSwatchIcon(red);
    TIconHandle c = cache.GetColorSwatchIcon(RGBColor{0, 65535, 0});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(toolkit.fIconSizes[0], (std::pair<int32_t, int32_t>{32, 24}));
  }
  EXPECT_EQ(toolkit.fFreed, 2);
}

TEST(IconCacheTest, FormatPictureNumbers) {
  struct Case {
    int32_t group, index, want;
  };
  const Case cases[] = {{1, 2, 258}, {2, 1, 300}, {3, 1, 320}, {4, 1, 324}, {5, 9, 9},
                        {6, 1, 460}, {7, 1, 515}, {8, 1, 1051}, {8, 2, 1050}, {9, 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(GetFormatPictureNumber(c.group, c.index), c.want) << c.group;
}

TEST(IconCacheTest, WithoutACacheEverythingIsNil) {
  TIconImage* image = reinterpret_cast<TIconImage*>(1);
  TIconHandle icon = 1;
  GetIconImage(nullptr, 1, 1, 96, false, false, image, icon);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(icon, 0);
  EXPECT_EQ(GetColorSwatchIcon(nullptr, RGBColor{}), 0);
}

}  // namespace
