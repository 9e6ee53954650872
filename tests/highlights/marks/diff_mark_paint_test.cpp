#include "highlights/marks/diff_mark_paint.h"

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "highlights/marks/diff_marks.h"
#include "platform/drawing/palette_colours.h"

namespace {

bool SameColor(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST(DiffMarkPaint, ProportionsAndDefaultColours) {
  TDiffMarkStyle style;
  GetDiffMarkStyle(0, 20, 15, style);
  EXPECT_EQ(style.omissionWidth, 2);
  EXPECT_EQ(style.markBaseline, 18);
  EXPECT_EQ(style.changeTop, 7);
  EXPECT_EQ(style.changeBottom, 11);
  EXPECT_EQ(style.additionTop, 15);

  RGBColor insert, remove, change;
  GetColorCodeRGB(5, insert);
  GetColorCodeRGB(3, remove);
  GetLightenedPaletteColor(11, change, 2.0f);
  EXPECT_TRUE(SameColor(style.insertColor, insert));
  EXPECT_TRUE(SameColor(style.deleteColor, remove));
  EXPECT_TRUE(SameColor(style.changeColor, change));
}

struct PaintFixture {
  // "in the beginning God created", ten pixels a character.
  std::string text = "in the beginning God created";
  TDiffMarkLine line{0, 28, 0, 0, 20, 15, 5, 300, false};
  TDiffMarkStyle style;
  PaintFixture() { GetDiffMarkStyle(0, 20, 15, style); }
  std::vector<TDiffMarkRect> Layout(std::vector<TDiffHiliteRec> list) {
    TDiffHiliteArray marks;
    for (const auto& m : list) marks.Add(m);
    std::vector<TDiffMarkRect> rects;
    LayoutVerseDiffMarks(marks, 0, line, text, [](int32_t p) { return p * 10; }, style, rects);
    return rects;
  }
};

TEST(DiffMarkPaint, MarksOnALine) {
  PaintFixture f;
  // "beginning " with its trailing blank: the blank is left out.
  auto rects = f.Layout({{8, 18, 0, 0, false}, {18, 21, 0, 0, true}, {22, 22, 0, 0, false}, {40, 45, 0, 0, true}});
  ASSERT_EQ(rects.size(), 3u) << "a mark past the line is not drawn";
  EXPECT_EQ(rects[0].rect.left, 75);
  EXPECT_EQ(rects[0].rect.right, 166);
  EXPECT_EQ(rects[0].rect.top, 7);
  EXPECT_EQ(rects[0].rect.bottom, 11);
  EXPECT_TRUE(SameColor(rects[0].color, f.style.changeColor));

  EXPECT_EQ(rects[1].rect.top, 15) << "additions are a bar down to the mark baseline";
  EXPECT_EQ(rects[1].rect.bottom, 18);
  EXPECT_TRUE(SameColor(rects[1].color, f.style.insertColor));

  // Omission before "created": full height, omission width wide, left of it.
  EXPECT_EQ(rects[2].rect.left, 5 + 210 - 2);
  EXPECT_EQ(rects[2].rect.right, 5 + 210);
  EXPECT_EQ(rects[2].rect.top, 0);
  EXPECT_EQ(rects[2].rect.bottom, 20);
  EXPECT_TRUE(SameColor(rects[2].color, f.style.deleteColor));
}

TEST(DiffMarkPaint, RightToLeftLinesAreMirrored) {
  PaintFixture f;
  f.line.rightToLeft = true;
  auto rects = f.Layout({{8, 17, 0, 0, false}});
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].rect.left, 5 + 300 - 161);
  EXPECT_EQ(rects[0].rect.right, 5 + 300 - 70);
}

}  // namespace
