#include "highlights/marks/diff_mark_paint.h"

#include <gtest/gtest.h>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "highlights/marks/diff_marks.h"
#include "platform/drawing/palette_colours.h"
#include "text/layout/fixed_metrics_render.h"

namespace {

bool SameRgb(const RGBColor& a, const RGBColor& b) {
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
  EXPECT_TRUE(SameRgb(style.insertColor, insert));
  EXPECT_TRUE(SameRgb(style.deleteColor, remove));
  EXPECT_TRUE(SameRgb(style.changeColor, change));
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
  EXPECT_TRUE(SameRgb(rects[0].color, f.style.changeColor));

  EXPECT_EQ(rects[1].rect.top, 15) << "additions are a bar down to the mark baseline";
  EXPECT_EQ(rects[1].rect.bottom, 18);
  EXPECT_TRUE(SameRgb(rects[1].color, f.style.insertColor));

  // Omission before "created": full height, omission width wide, left of it.
  EXPECT_EQ(rects[2].rect.left, 5 + 210 - 2);
  EXPECT_EQ(rects[2].rect.right, 5 + 210);
  EXPECT_EQ(rects[2].rect.top, 0);
  EXPECT_EQ(rects[2].rect.bottom, 20);
  EXPECT_TRUE(SameRgb(rects[2].color, f.style.deleteColor));
}

TEST(DiffMarkPaint, RightToLeftLinesAreMirrored) {
  PaintFixture f;
  f.line.rightToLeft = true;
  auto rects = f.Layout({{8, 17, 0, 0, false}});
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].rect.left, 5 + 300 - 161);
  EXPECT_EQ(rects[0].rect.right, 5 + 300 - 70);
}

TEST(DiffMarkPaint, MarksFollowTheLinesOfALaidOutText) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  TText text;
  // 20 characters of 5 to a line, lines 10 high from 100; the verse starts at 7.
  text.Init(nullptr, &render, BWRect{20, 120, 100, 1000}, "Test", 10, RGBColor{}, false);
  text.SetTextString("in the beginning God created the heaven", true);
  text.UpdateLayout();
  ASSERT_EQ(textlay::LineEnds(text), (std::vector<int32_t>{21, 39}));
  const int32_t verseStart = 7, verseEnd = 39;

  TDiffMarkLine line;
  ASSERT_TRUE(GetTextDiffMarkLine(text, 2, verseStart, verseEnd, line));
  EXPECT_EQ(std::make_pair(line.first, line.last), std::make_pair(14, 32));
  EXPECT_EQ(std::make_pair(line.top, line.contentsBottom), std::make_pair(110, 120));
  EXPECT_EQ(line.baseline, 118);

  // "created " (characters 15 to 22 of the verse, counted from 1) lies on line
  // 2 only, and its trailing blank is not marked.
  TDiffHiliteArray marks;
  marks.Add({15, 23, 0, 0, false});
  TDiffMarkStyle style;
  std::vector<TDiffMarkRect> rects;
  for (int32_t n = 1; n <= 2; ++n) {
    if (!GetTextDiffMarkLine(text, n, verseStart, verseEnd, line)) continue;
    GetDiffMarkStyle(line.top, line.contentsBottom, line.baseline, style);
    LayoutVerseDiffMarks(marks, 0, line, text.GetText(), TextDiffPixel(text, n), style, rects);
  }
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(std::make_pair(rects[0].rect.left, rects[0].rect.right), std::make_pair(int16_t{20}, int16_t{56}));
  EXPECT_GE(rects[0].rect.top, 110);
  EXPECT_FALSE(GetTextDiffMarkLine(text, 1, 25, 30, line)) << "a verse that starts on line 2";
}

}  // namespace
