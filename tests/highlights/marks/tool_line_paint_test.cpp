#include "highlights/marks/tool_line_paint.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "highlights/hilite_data.h"
#include "highlights/hilite_drawing.h"
#include "highlights/hilite_fixture.h"
#include "platform/drawing/render.h"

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

}  // namespace
