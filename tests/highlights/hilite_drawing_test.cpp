#include "highlights/hilite_drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/drawing/render.h"
#include "highlights/hilite_fixture.h"
#include "settings/records/highlight_records.h"

namespace {

// Records every painted rectangle with the fill colour and opacity of the moment.
class TPaintRender : public TRender {
 public:
  void DoPaintRect(const Rect& r) override {
    RGBColor c;
    GetForeColor(c);
    fPainted.push_back({r.left, r.top, r.right, r.bottom});
    fColors.push_back(c);
    fOpacities.push_back(CurrentState().fFillOpacity);
  }
  std::vector<std::array<int, 4>> fPainted;  // left, top, right, bottom
  std::vector<RGBColor> fColors;
  std::vector<float> fOpacities;
};

BWRect Box(float left, float right, float top, float bottom) {
  BWRect r;
  r.left = left;
  r.right = right;
  r.top = top;
  r.bottom = bottom;
  return r;
}

TEST(HiliteDrawingTest, BandKindsPlaceTheirBands) {
  struct Case {
    int16_t kind;
    float top, bottom;
    int32_t leading, baseline;
    float wantTop, wantBottom;
    int32_t count;
  } cases[] = {
      {1, 10, 30, 0, 26, 10, 30, 1},   // the full band
      {7, 4, 30, 0, 20, 14, 15, 1},    // strike-through: D = 20
      {14, 4, 30, 0, 20, 21, 22, 1},   // 1-unit underline ending at B + 2
      {19, 4, 30, 0, 20, 21, 23, 1},   // 2-unit underline ending at B + 3
      {11, 4, 22, 0, 20, 21, 22, 1},   // pulled up to the rectangle's bottom
      {8, 4, 30, 0, 20, 13, 14, 2},    // a double line
      {10, 4, 30, 0, 20, 23, 24, 2},
      {9, 4, 30, 2, 20, 19, 23, 1},    // D = 18: height 4 at L + 13
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    BWRect band;
    int32_t count = 0;
    GetHiliteBand(c.kind, Box(0, 20, c.top, c.bottom), c.leading, c.baseline, band, count);
    EXPECT_FLOAT_EQ(band.top, c.wantTop);
    EXPECT_FLOAT_EQ(band.bottom, c.wantBottom);
    EXPECT_EQ(count, c.count);
    EXPECT_FLOAT_EQ(band.left, 0);
    EXPECT_FLOAT_EQ(band.right, 20);
  }
}

TEST(HiliteDrawingTest, PatternsCutTheBandIntoDashes) {
  struct Case {
    int16_t pattern;
    float right;
    std::vector<std::pair<int, int>> pieces;
  } cases[] = {
      {1, 20, {{0, 20}}},
      {2, 20, {{0, 6}, {8, 14}, {16, 20}}},
      {6, 18, {{0, 1}, {2, 3}, {4, 5}, {8, 9}, {10, 11}, {12, 13}, {16, 17}}},
      {10, 14, {{0, 2}, {4, 5}, {8, 10}, {12, 13}}},
      {3, 3, {{0, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    TPaintRender render;
    FillHiliteBand(render, Box(0, c.right, 5, 7), c.pattern);
    std::vector<std::pair<int, int>> pieces;
    for (const auto& r : render.fPainted) pieces.emplace_back(r[0], r[2]);
    EXPECT_EQ(pieces, c.pieces);
  }
}

TEST(HiliteDrawingTest, StylesDrawInTheirColourAndLeaveTheRenderAsFound) {
  THiliteStyle style;
  style.color = THiliteStyle::kCustomColorCode;
  style.customColor = RGBColor{0, 0, 65535};
  style.intensity = 4;
  style.vPattern = 1;
  style.hPattern = 1;
  for (bool night : {false, true}) {
    SCOPED_TRACE(night);
    SetBoolSetting(kSettingIsNightMode, night, true);
    TPaintRender render;
    const size_t depth = render.StateDepth();
    DrawHiliteStyle(render, style, Box(0, 20, 10, 30), 0, 26);
    ASSERT_EQ(render.fPainted.size(), 1u);
    EXPECT_EQ(render.fColors[0].red, 52428);
    EXPECT_EQ(render.fColors[0].blue, 65535);
    EXPECT_FLOAT_EQ(render.fOpacities[0], night ? 0.5f : 1.0f);
    EXPECT_EQ(render.StateDepth(), depth);
    EXPECT_FLOAT_EQ(render.CurrentState().fFillOpacity, 1.0f);
  }
  SetBoolSetting(kSettingIsNightMode, false, true);

  // A thick box: four edges 3 units wide.
  style.vPattern = 2;
  TPaintRender render;
  DrawHiliteStyle(render, style, Box(0, 20, 4, 30), 0, 20);
  EXPECT_EQ(render.fPainted, (std::vector<std::array<int, 4>>{{0, 4, 3, 24}, {0, 4, 20, 7}, {0, 21, 20, 24},
                                                              {17, 4, 20, 24}}));
}

TEST(HiliteDrawingTest, SymbolsSitOnTheBaseline) {
  // c = 8: s1 = 10 is below s2 = 12, so the picture is 10 square, centred.
  Rect box = GetHiliteSymbolBox(20, Box(0, 4, 4, 26));
  EXPECT_EQ((std::array<int, 4>{box.left, box.top, box.right, box.bottom}), (std::array<int, 4>{-3, 20, 7, 30}));
  // A shallow line: size s2 = 4, grown by A = (round(5.6) - 4) / 2 = 1 and moved up.
  box = GetHiliteSymbolBox(20, Box(0, 10, 4, 22));
  EXPECT_EQ((std::array<int, 4>{box.left, box.top, box.right, box.bottom}), (std::array<int, 4>{-1, 18, 11, 24}));

  static int drawn = 0;
  TPaintRender render;
  DrawHiliteSymbol(render, 12, 20, Box(0, 4, 4, 26));  // no picture source: nothing, no error
  SetDrawHiliteSymbolHook([](TRender&, int16_t picture, const Rect&) { drawn = picture; });
  DrawHiliteSymbol(render, 12, 20, Box(0, 4, 4, 26));
  SetDrawHiliteSymbolHook(nullptr);
  EXPECT_EQ(drawn, 12);
}

using HiliteLineTest = ColorHiliteTest;

TEST_F(HiliteLineTest, ALineDrawsWholeVersesThenWordsThenSymbols) {
  auto rec = MakeCorpus(2, {"KJV", "ESV"},
                        {{1, 1, 0,
                          {{2, 0, 5, 4}, {1, 3, 8, 5}, {0, 0, -2, 6}, {1, 25, 30, 7}, {0, 0, 0, -12}, {1, 10, 12, -3},
                           {1, 20, 25, 8}}}});
  THiliteLine line;
  line.start = 5;
  line.stop = 20;
  line.markerPos = 0;
  line.markerLen = 2;
  using Drawn = std::vector<std::array<int32_t, 4>>;  // pass, record, start, stop
  auto collect = [&](bool suppressWord, bool suppressVerse) {
    std::vector<TLineHilite> items;
    CollectVerseLineHilites(*rec, "KJV", 1, line, suppressWord, suppressVerse, items);
    Drawn out;
    for (const TLineHilite& i : items) out.push_back({i.pass, i.record, i.start, i.stop});
    return out;
  };
  EXPECT_EQ(collect(false, false), (Drawn{{1, 3, 5, 20}, {2, 2, 5, 8}, {3, 6, 10, 12}}));
  EXPECT_EQ(collect(false, true), (Drawn{{2, 2, 5, 8}, {3, 6, 10, 12}}));
  EXPECT_EQ(collect(true, false), (Drawn{{1, 3, 5, 20}}));
  line.runKind = 2;
  EXPECT_EQ(collect(false, false), Drawn{});
  // The line holding the verse number carries the whole verse's symbol on it.
  line.runKind = 0;
  line.start = 0;
  line.stop = 5;
  EXPECT_EQ(collect(false, false), (Drawn{{1, 3, 0, 5}, {2, 2, 3, 5}, {3, 5, 0, 2}}));

  TColorHilite hl(u"");
  TPaintRender render;
  static std::vector<int16_t> symbols;
  symbols.clear();
  SetDrawHiliteSymbolHook([](TRender&, int16_t picture, const Rect&) { symbols.push_back(picture); });
  line.start = 5;
  line.stop = 20;
  line.top = 4;
  line.bottom = 30;
  line.baseline = 20;
  DrawVerseLineHilites(render, hl, *rec, "KJV", 1, line, false, false, [](const TLineHilite& item, float& l, float& r) {
    l = static_cast<float>(item.start * 10);
    r = static_cast<float>(item.stop * 10);
  });
  SetDrawHiliteSymbolHook(nullptr);
  EXPECT_EQ(symbols, std::vector<int16_t>{3});
  // Styles 6 and 5 are not in the file: both draw with its last (and only) style, a solid band.
  ASSERT_EQ(render.fPainted.size(), 2u);
  EXPECT_EQ(render.fPainted[0][0], 50);
  EXPECT_EQ(render.fPainted[0][2], 200);
  EXPECT_EQ(render.fPainted[1][2], 80);
}

}  // namespace
