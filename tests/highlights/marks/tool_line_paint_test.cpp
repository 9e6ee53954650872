#include "highlights/marks/tool_line_paint.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "highlights/hilite_data.h"
#include "highlights/hilite_drawing.h"
#include "highlights/hilite_fixture.h"
#include "platform/drawing/render.h"
#include "text/layout/fixed_metrics_render.h"

namespace {

// A tool row whose unit 4 fills three lines of ten characters; every
// character is 10 units wide and line n starts 20 units below line n - 1.
class TFakeToolLines : public TToolLineText {
 public:
  bool GetToolLineExtent(int32_t line, int32_t unit, THiliteLine& extent) override {
    if (unit != 4 || line < 1 || line > 3) return false;
    extent.start = (line - 1) * 10;
    extent.stop = extent.start + 9;
    extent.top = static_cast<float>((line - 1) * 20);
    extent.bottom = extent.top + 16;
    extent.baseline = static_cast<int32_t>(extent.top) + 12;
    return true;
  }
  float CharToPixel(int32_t line, int32_t position) override {
    return static_cast<float>((position - (line - 1) * 10) * 10);
  }
  float FrameLeft() override { return 7; }
  float ContentWidth() override { return 400; }
  bool RightToLeft() override { return fRightToLeft; }
  bool fRightToLeft = false;
};

using Band = std::array<float, 5>;  // left, right, top, bottom, style

std::vector<Band> Bands(const THiliteToolInfoRec& rec, TFakeToolLines& text, int32_t line, int32_t entry = 2) {
  std::vector<TToolLineBand> bands;
  THiliteLine extent;
  LayoutToolLineHilites(rec, entry, 4, 100, text, line, 0, bands, extent);
  std::vector<Band> out;
  for (const TToolLineBand& b : bands)
    out.push_back({b.band.left, b.band.right, b.band.top, b.band.bottom, static_cast<float>(b.style)});
  return out;
}

using ToolLinePaintTest = ColorHiliteTest;

TEST_F(ToolLinePaintTest, AHighlightOverThreeLinesIsPaintedAsThreeBandsWithSymbolsOnTop) {
  // Entry 2 (paragraph 9): a symbol listed before a band, a band over all
  // three lines, and a style-0 record that is never painted. Entry 1 belongs
  // to another paragraph.
  auto rec = MakeTool("BDAG", {{5, 1, {{100, 130, 1}}}, {9, 1, {{106, 108, -3}, {105, 125, 2}, {100, 129, 0}}}});
  TFakeToolLines text;
  EXPECT_EQ(Bands(*rec, text, 1), (std::vector<Band>{{57, 108, 0, 16, 2}, {67, 88, 0, 16, -3}}));
  EXPECT_EQ(Bands(*rec, text, 2), (std::vector<Band>{{7, 108, 20, 36, 2}}));
  EXPECT_EQ(Bands(*rec, text, 3), (std::vector<Band>{{7, 58, 40, 56, 2}}));
  EXPECT_TRUE(Bands(*rec, text, 4).empty());  // the unit has no text there

  // Right to left the bands are mirrored in the content width.
  text.fRightToLeft = true;
  EXPECT_EQ(Bands(*rec, text, 1), (std::vector<Band>{{306, 357, 0, 16, 2}, {326, 347, 0, 16, -3}}));

  // An entry past the list, or records outside the record list, paint nothing.
  EXPECT_TRUE(Bands(*rec, text, 1, 3).empty());
  rec->fToolPtrs.Put(50, 2);
  EXPECT_TRUE(Bands(*rec, text, 1).empty());
}

TEST_F(ToolLinePaintTest, DrawingPaintsTheStyleBandsBeforeTheSymbols) {
  TColorHilite hl(u"");
  ASSERT_EQ(hl.fNumStyles, 1);  // the default style, absolute number 1
  auto rec = MakeTool("BDAG", {{9, 1, {{106, 108, -3}, {105, 125, 1}, {102, 103, 1}}}});
  TFakeToolLines text;

  static std::vector<std::string> order;
  order.clear();
  class TOrderRender : public TRender {
   public:
    void DoPaintRect(const Rect& r) override { order.push_back("band " + std::to_string(r.left)); }
  } render;
  SetDrawHiliteSymbolHook([](TRender&, int16_t picture, const Rect&) {
    order.push_back("symbol " + std::to_string(picture));
  });
  DrawToolLineHilites(render, hl, *rec, 1, 4, 100, text, 1, 0);
  SetDrawHiliteSymbolHook(nullptr);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], "band 57");
  EXPECT_EQ(order[1], "band 27");
  EXPECT_EQ(order[2], "symbol 3");
}

// The whole laid-out text is unit 4.
class TOneUnitRow : public TTextToolLines {
 public:
  using TTextToolLines::TTextToolLines;
  bool UnitRange(int32_t unit, int32_t& start, int32_t& end) override {
    start = 0;
    end = fText->fLength;
    return unit == 4;
  }
};

TEST_F(ToolLinePaintTest, LaidOutTextGivesTheBandsOfEachLine) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  TText text;
  // 12 characters of 5 to a line; lines 10 high from 100.
  text.Init(nullptr, &render, BWRect{20, 80, 100, 1000}, "Test", 10, RGBColor{}, false);
  text.SetTextString("one two three four five", true);
  text.UpdateLayout();
  ASSERT_EQ(textlay::LineEnds(text), (std::vector<int32_t>{8, 19, 23}));
  TOneUnitRow row(&text);

  THiliteLine extent;
  ASSERT_TRUE(row.GetToolLineExtent(2, 4, extent));
  EXPECT_EQ(std::make_pair(extent.start, extent.stop), std::make_pair(8, 18));
  EXPECT_EQ(std::make_pair(extent.top, extent.bottom), std::make_pair(110.0f, 120.0f));
  EXPECT_EQ(extent.baseline, 118);
  EXPECT_FALSE(row.GetToolLineExtent(2, 5, extent));

  // "two three" (characters 4 to 13) on lines 1 and 2.
  auto rec = MakeTool("BDAG", {{9, 1, {{4, 13, 1}}}});
  std::vector<Band> bands;
  for (int32_t line = 1; line <= 3; ++line) {
    std::vector<TToolLineBand> found;
    LayoutToolLineHilites(*rec, 1, 4, 0, row, line, 0, found, extent);
    for (const TToolLineBand& b : found) bands.push_back({b.band.left, b.band.right, b.band.top, b.band.bottom, 1});
  }
  EXPECT_EQ(bands, (std::vector<Band>{{40, 61, 100, 110, 1}, {20, 46, 110, 120, 1}}));
}

}  // namespace
