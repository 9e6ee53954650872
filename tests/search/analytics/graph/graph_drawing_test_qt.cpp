// Drawing a graph along the text into an off-screen picture: the value axis
// in one band or in stacked bands, bars and dots where the layout put them,
// later overlaid plots fainter, grid and text colours on a black background,
// book names and chapter numbers under the axis, range breaks and the legend.
// Every shape and text is recorded with its geometry, colour and opacity,
// and the picture is checked pixel by pixel (and kept in the build tree's
// pictures folder for a look).

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "platform/drawing/bitmap_render.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/path.h"
#include "platform/drawing/view_units.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_drawing.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"
#include "support/program_start.h"
#include "support/shipped_string_lists.h"

namespace {

// Draws into a picture and keeps what was drawn.
class TGraphPictureRender : public TBitMapRender {
 public:
  struct Shape {
    std::string kind;
    BWRect bounds;
    RGBColor color;
    float fillAlpha;
    float penAlpha;
    int16_t penMode;
  };
  struct Text {
    std::u16string text;
    std::string font;
    float size;
    uint8_t style;
    float left;
    float baseline;
    RGBColor color;
  };

  void DrawPath(bool fill, bool frame) override {
    if (HasPath()) {
      BWRect b;
      GetPath()->GetBounds(b);
      Note(fill ? "fill" : "frame", b, !fill);
    }
    TBitMapRender::DrawPath(fill, frame);
  }
  void DoPaintRect(const Rect& r) override {
    Note("paintrect", BWRect{float(r.left), float(r.right), float(r.top), float(r.bottom)}, false);
    TBitMapRender::DoPaintRect(r);
  }
  void DoFrameRect(const Rect& r) override {
    Note("framerect", BWRect{float(r.left), float(r.right), float(r.top), float(r.bottom)}, true);
    TBitMapRender::DoFrameRect(r);
  }
  void DoPaintOval(const Rect& r) override {
    Note("oval", BWRect{float(r.left), float(r.right), float(r.top), float(r.bottom)}, false);
    TBitMapRender::DoPaintOval(r);
  }
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool draw) override {
    if (draw) {
      float ascent = 0, descent = 0, leading = 0;
      GetFontInfo(ascent, descent, leading);
      RGBColor color;
      GetForeColor(color);
      fTexts.push_back({text, GetFontName(), GetFontSize(), GetFontStyle(), fPen.h, fPen.v + ascent, color});
    }
    TBitMapRender::DrawTextRun(text, width, height, draw);
  }

  // The texts drawn in a size, in drawing order.
  std::vector<Text> TextsOfSize(float size) const {
    std::vector<Text> out;
    for (const Text& t : fTexts)
      if (t.size == size) out.push_back(t);
    return out;
  }

  std::vector<Shape> fShapes;
  std::vector<Text> fTexts;

 private:
  void Note(const char* kind, const BWRect& b, bool pen) {
    RGBColor color;
    if (pen)
      GetPenColor(color);
    else
      GetForeColor(color);
    fShapes.push_back({kind, b, color, CurrentState().fFillOpacity, CurrentState().fPenOpacity, GetPenMode()});
  }
};

RGBColor Hex(uint32_t rgb) {
  auto c = [](uint32_t v) { return static_cast<uint16_t>(v * 0x101); };
  return RGBColor{c(rgb >> 16 & 0xFF), c(rgb >> 8 & 0xFF), c(rgb & 0xFF)};
}

RGBColor Lightened(uint32_t rgb, float factor) {
  RGBColor c = Hex(rgb);
  LightenRGBColor(c, factor);
  return c;
}

// The render keeps eight bits a channel.
bool SameRGB(const RGBColor& a, const RGBColor& b) {
  auto near = [](uint16_t x, uint16_t y) { return std::abs(x / 257 - y / 257) <= 1; };
  return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue);
}

// The plot area of the frame below: 12, 28, 208, 426 (196 high).
constexpr int16_t kTop = 12, kLeft = 28, kBottom = 208, kRight = 426;

class GraphDrawing : public ShippedStringLists<> {
 protected:
  void SetUp() override {
    ShippedStringLists<>::SetUp();
    int32_t step = 0;
    CreateGraphicsFactories(step);
    fSavedScale = gLastScaleFactor;
    gLastScaleFactor = kViewUnitsPerInch;  // one unit, one pixel
    fGraph.fFrame = Rect{0, 0, 240, 440};
    fGraph.fAxisCaption = "Hits per %@ words";
    TGraphicsDisplayRec& display = *fGraph.fDisplay;
    display.showgrid = false;
    display.thestyle = 0;
    display.thesuperimpose = 1;
    display.showtotalplot = false;
    display.useblackbkgd = false;
    for (int32_t i = 1; i <= 7; ++i) display.plotcolor->Put(static_cast<int16_t>(i == 1 ? 1 : i), i);
    fPoints.fPlotKeys.Clear();
  }
  void TearDown() override {
    gLastScaleFactor = fSavedScale;
    ShippedStringLists<>::TearDown();
  }

  void SetPlot(int32_t i, std::initializer_list<int32_t> values, const std::string& title = "") {
    TPtsGroupRec* plot = fPoints.Plot(i);
    plot->fPoints->SetCount(static_cast<int32_t>(values.size()));
    plot->fNumPoints = static_cast<int32_t>(values.size());
    int32_t k = 1;
    for (int32_t v : values) plot->fPoints->SetValue(v, k++);
    plot->fTitle = title;
    plot->fLanguage = 1;
    fPoints.fNumPlots = std::max(fPoints.fNumPlots, i);
    while (fPoints.fPlotKeys.Count() < fPoints.fNumPlots) fPoints.fPlotKeys.Add(fPoints.fPlotKeys.Count() + 1);
  }
  // The scale and grid given, the points placed as the layout places them.
  void Place(int32_t max, int32_t grid) {
    fPoints.fMaxValue = max;
    fPoints.fGridStep = grid;
    PlaceLinePoints(fPoints, Rect{kTop, kLeft, kBottom, kRight}, 1.0f);
  }
  void Draw(TGraphPictureRender& render, const char* picture) {
    bool failed = false;
    render.Setup(nullptr, fGraph.fFrame, failed);
    ASSERT_FALSE(failed);
    TGraphDrawing drawing(&fGraph, fGraph.fDataView.get(), nullptr, nullptr);
    drawing.DrawDistribution(render, 0, 0, 0, false);
    const uint8_t* pixels = render.LockPixels();
    ASSERT_NE(pixels, nullptr);
    fPicture = QImage(pixels, render.PixelWidth(), render.PixelHeight(), render.GetStride(),
                      QImage::Format_ARGB32_Premultiplied)
                   .copy();
    fPicture.save(QString::fromStdString(BuildPicturesFolder("graph_drawing") + "/" + picture + ".png"));
  }
  RGBColor PixelAt(int x, int y) const {
    const QRgb p = fPicture.pixel(x, y);
    return Hex(static_cast<uint32_t>(qRed(p) << 16 | qGreen(p) << 8 | qBlue(p)));
  }
  static bool Near(const RGBColor& a, const RGBColor& b) {
    return std::abs(a.red - b.red) < 0x0800 && std::abs(a.green - b.green) < 0x0800 &&
           std::abs(a.blue - b.blue) < 0x0800;
  }

  TGraphData fGraph{kGraphAlongText, nullptr, nullptr, 4, kGraphFromSearchTab};
  TGraphPoints& fPoints = *fGraph.Points();
  QImage fPicture;
  int32_t fSavedScale = 96;
};

TEST_F(GraphDrawing, StackedPlotsGetABandEachCountedFromItsOwnBase) {
  struct Label {
    const char16_t* text;
    int32_t y;  // the tick's height; the text's baseline is 4 lower
  };
  struct Case {
    const char* name;
    bool stacked;
    std::vector<Label> labels;
    std::vector<int32_t> bandLines;
  };
  // Scale 196 / 28 = 7 units per count. Stacked bands from the bottom: the
  // total (10), plot 3 (6), plot 2 (4) and plot 1 (8).
  const Case cases[] = {
      {"one_band",
       false,
       {{u"0", 208}, {u"4", 180}, {u"8", 152}, {u"12", 124}, {u"16", 96}, {u"20", 68}, {u"24", 40}, {u"28", 12}},
       {}},
      {"stacked_bands",
       true,
       {{u"0", 208}, {u"4", 180}, {u"8", 152}, {u"10", 138},  // the total
        {u"4", 110}, {u"6", 96},                              // plot 3
        {u"4", 68},                                           // plot 2
        {u"4", 40}, {u"8", 12}},                              // plot 1
       {138, 96, 68}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fGraph.fDisplay->thesuperimpose = c.stacked ? 2 : 1;
    fGraph.fDisplay->showtotalplot = c.stacked;
    SetPlot(1, {2, 8, 3});
    SetPlot(2, {4, 1, 1});
    SetPlot(3, {1, 6, 2});
    fPoints.Plot(1)->fMaxValue = 8;
    fPoints.Plot(2)->fMaxValue = 4;
    fPoints.Plot(3)->fMaxValue = 6;
    fPoints.fTotalPlot.fPoints->SetCount(3);
    fPoints.fTotalPlot.fNumPoints = 3;
    for (int32_t k = 1; k <= 3; ++k) fPoints.fTotalPlot.fPoints->SetValue(7, k);
    fPoints.fTotalPlot.fMaxValue = 10;
    Place(28, 4);
    TGraphPictureRender render;
    Draw(render, c.name);

    const std::vector<TGraphPictureRender::Text> labels = render.TextsOfSize(10);
    ASSERT_EQ(labels.size(), c.labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(labels[i].text, c.labels[i].text);
      EXPECT_NEAR(labels[i].baseline, c.labels[i].y + 4, 1.0);
      EXPECT_EQ(labels[i].font, "LatoPS-400/FMT");
    }
    // The lines between bands, in the frame's grey, across the plot.
    std::vector<int32_t> bandLines;
    for (const auto& s : render.fShapes)
      if (s.kind == "frame" && s.bounds.top == s.bounds.bottom && s.bounds.left == kLeft &&
          s.bounds.right == kRight - 1 && SameRGB(s.color, Lightened(0x848484, 2.0f)))
        bandLines.push_back(static_cast<int32_t>(s.bounds.top));
    EXPECT_EQ(bandLines, c.bandLines);
  }
}

TEST_F(GraphDrawing, OverlaidPlotsFadeOnePlotAfterAnother) {
  struct Case {
    const char* name;
    int16_t superimpose, style;
    float fill[3], pen[3];
  };
  const Case cases[] = {
      {"overlaid_bars", 1, 0, {1.0f, 0.7f, 0.49f}, {1.0f, 0.9f, 0.81f}},
      {"overlaid_areas", 1, 3, {1.0f, 0.7f, 0.49f}, {1.0f, 0.9f, 0.81f}},
      {"stacked_bars", 2, 0, {1, 1, 1}, {1, 1, 1}},
      {"overlaid_lines", 1, 2, {1, 1, 1}, {1, 1, 1}},
  };
  const uint32_t colors[3] = {0xE9214F, 0xEF6A4A, 0xF6D971};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fGraph.fDisplay->thesuperimpose = c.superimpose;
    fGraph.fDisplay->thestyle = c.style;
    SetPlot(1, {5, 9, 4, 7});
    SetPlot(2, {3, 6, 8, 2});
    SetPlot(3, {7, 2, 5, 9});
    for (int32_t i = 1; i <= 3; ++i) fPoints.Plot(i)->fMaxValue = 10;
    Place(c.superimpose == 2 ? 30 : 10, 2);
    TGraphPictureRender render;
    Draw(render, c.name);
    for (int32_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i + 1);
      int32_t filled = 0, stroked = 0;
      for (const auto& s : render.fShapes) {
        if (!SameRGB(s.color, Hex(colors[i]))) continue;
        if (s.kind == "fill" || s.kind == "oval") {
          ++filled;
          EXPECT_FLOAT_EQ(s.fillAlpha, c.fill[i]);
        } else if (s.kind == "frame") {
          ++stroked;
          EXPECT_FLOAT_EQ(s.penAlpha, c.pen[i]);
        }
      }
      EXPECT_GT(filled + stroked, 0);
    }
  }
}

TEST_F(GraphDrawing, BarsAndDotsStandWhereTheLayoutPutThem) {
  // Four slots over 396 units: centres at 78.5, 177.5, 276.5 and 375.5;
  // bars 100 wide; values 0, 7, 14 and 3 of 14 over 196 units.
  const RGBColor red = Hex(0xE9214F);
  const RGBColor white = Hex(0xFFFFFF);
  SetPlot(1, {0, 7, 14, 3});
  Place(14, 2);
  TGraphPictureRender bars;
  Draw(bars, "bars");
  EXPECT_EQ(fPoints.Plot(1)->fBarWidth, 100);
  EXPECT_TRUE(Near(PixelAt(178, 150), red));    // inside the bar of 7 (top at 110)
  EXPECT_TRUE(Near(PixelAt(178, 100), white));  // above it
  EXPECT_TRUE(Near(PixelAt(277, 20), red));     // the full bar reaches the top
  EXPECT_TRUE(Near(PixelAt(78, 200), white));   // a value of 0 draws nothing
  EXPECT_TRUE(Near(PixelAt(377, 190), red));    // 3 of 14: top at 166
  EXPECT_TRUE(Near(PixelAt(377, 160), white));

  fGraph.fDisplay->thestyle = 2;
  TGraphPictureRender lines;
  Draw(lines, "lines");
  EXPECT_TRUE(Near(PixelAt(178, 110), red));    // the dot of 7
  EXPECT_TRUE(Near(PixelAt(178, 150), white));  // no bar under it
  int32_t dots = 0;
  for (const auto& s : lines.fShapes)
    if (s.kind == "oval") {
      ++dots;
      EXPECT_FLOAT_EQ(s.bounds.right - s.bounds.left, 6.0f);
    }
  EXPECT_EQ(dots, 3);  // none on the baseline
}

TEST_F(GraphDrawing, ABlackBackgroundTakesDarkGridAndLightText) {
  struct Case {
    const char* name;
    bool black;
    RGBColor back, grid, text;
  };
  const Case cases[] = {
      {"white_background", false, Hex(0xFFFFFF), Lightened(0x848484, 5.5f), Lightened(0, 1.8f)},
      {"black_background", true, Hex(0), Lightened(0, 1.15f), Lightened(0x848484, 5.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fGraph.fDisplay->useblackbkgd = c.black;
    fGraph.fDisplay->showgrid = true;
    SetPlot(1, {2, 4, 6});
    Place(8, 2);
    fPoints.fTickStep = 100;
    TGraphPictureRender render;
    Draw(render, c.name);
    EXPECT_TRUE(Near(PixelAt(5, 235), c.back));
    int32_t dashed = 0, solid = 0;
    for (const auto& s : render.fShapes) {
      if (s.kind != "frame" || !SameRGB(s.color, c.grid)) continue;
      if (s.penMode == kPenModeDashedHorizontal)
        ++dashed;  // one per tick between the plot's edges: 2, 4, 6
      else if (s.bounds.left == s.bounds.right)
        ++solid;  // vertical lines every 100 units
    }
    EXPECT_EQ(dashed, 3);
    EXPECT_EQ(solid, 3);
    const auto labels = render.TextsOfSize(10);
    ASSERT_FALSE(labels.empty());
    for (const auto& t : labels) EXPECT_TRUE(SameRGB(t.color, c.text));
  }
}

TEST_F(GraphDrawing, BooksChaptersAndRangeBreaksUnderTheAxis) {
  SetPlot(1, {2, 4, 6});
  Place(8, 2);
  fPoints.fBookCoords = std::make_unique<TBookCoordArray>();
  struct BookCase {
    int16_t book, end, label;
    bool abbrev, shown;
  };
  // Book 2 ends a unit after book 1: no line of its own, but its name; book 3
  // ends on the right edge; book 4's name is hidden.
  const BookCase books[] = {
      {1, 100, 50, false, true}, {2, 101, 110, false, true}, {3, 426, 300, true, true}, {4, 400, 350, false, false}};
  for (const BookCase& b : books) {
    auto* rec = new TBookCoordRec();
    rec->bookNum = b.book;
    rec->bkHPos = b.end;
    rec->bkLabelHPos = b.label;
    rec->showAbbrev = b.abbrev;
    rec->showBkName = b.shown;
    fPoints.fBookCoords->Add(rec);
  }
  fPoints.fNumBooks = 4;
  fPoints.fChapCoords = std::make_unique<TChapCoordArray>();
  fPoints.fChapCoords->SetChapNum(5, 1);
  fPoints.fChapCoords->SetChapHPos(150, 1);
  fPoints.fChapCoords->SetChapNum(9, 2);
  fPoints.fChapCoords->SetChapHPos(20, 2);  // left of the plot
  fPoints.fNumChapters = 2;
  fPoints.fRangeBreaks = std::make_unique<TLongIntArray>();
  fPoints.fRangeBreaks->Add(200);
  fPoints.fNumRangeBreaks = 1;
  TGraphPictureRender render;
  Draw(render, "books");

  std::vector<std::u16string> names;
  std::vector<float> nameAt;
  for (const auto& t : render.TextsOfSize(12))
    if (t.baseline > kBottom) {
      names.push_back(t.text);
      nameAt.push_back(t.left);
    }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Genesis", u"Exodus", u"Lev"}));
  EXPECT_EQ(nameAt, (std::vector<float>{50, 110, 300}));

  // Lines under the axis: the plot's left edge (no chapter tick near it),
  // book 1 and the chapter tick; their first point is on the pixel centre.
  std::vector<float> lines;
  for (const auto& s : render.fShapes)
    if (s.kind == "frame" && s.bounds.left == s.bounds.right && s.bounds.top >= kBottom)
      lines.push_back(s.bounds.left);
  EXPECT_EQ(lines, (std::vector<float>{kLeft + 0.5f, 100.5f, 150.5f}));
  const auto chapters = render.TextsOfSize(11);
  ASSERT_EQ(chapters.size(), 1u);
  EXPECT_EQ(chapters[0].text, u"5");
  EXPECT_NEAR(chapters[0].baseline, kBottom + 13, 1.0);
  EXPECT_LT(chapters[0].left, 150.0f);  // centred on its tick

  int32_t breaks = 0;
  for (const auto& s : render.fShapes)
    if (s.kind == "frame" && s.bounds.left == 200 && s.bounds.right == 200) {
      ++breaks;
      EXPECT_EQ(s.bounds.top, kTop + 1);
      EXPECT_EQ(s.bounds.bottom, kBottom);
      EXPECT_TRUE(SameRGB(s.color, Lightened(0x848484, 2.5f)));
    }
  EXPECT_EQ(breaks, 1);
  EXPECT_FALSE(Near(PixelAt(200, 100), Hex(0xFFFFFF)));
}

TEST_F(GraphDrawing, LegendListsPlotsWithPointsAndTheTotalLast) {
  const std::string long25 = "abcdefghijklmnopqrstuvwxy";
  struct Case {
    int32_t plots;
    std::u16string third;
  };
  const Case cases[] = {{3, u"abcdefghijklmnopqrst\u2026"}, {2, u""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plots);
    for (int32_t i = 1; i <= kGraphMaxPlots; ++i) SetPlot(i, {});
    fPoints.fNumPlots = 0;
    fPoints.fPlotKeys.Clear();
    SetPlot(1, {1, 2}, long25);
    SetPlot(2, {}, "empty");
    if (c.plots == 3) SetPlot(3, {3, 1}, long25);
    fGraph.fDisplay->showtotalplot = true;
    fPoints.fTotalPlot.fPoints->SetCount(2);
    fPoints.fTotalPlot.fNumPoints = 2;
    fGraph.fDataView->fTitleHeight = 60;
    TGraphPictureRender render;
    bool failed = false;
    render.Setup(nullptr, fGraph.fFrame, failed);
    TGraphDrawing drawing(&fGraph, fGraph.fDataView.get(), nullptr, nullptr);
    drawing.DrawLegend(render, true, 0, 0, 0);

    // Rows from 192, 23 apart, two entries of 150 per row in 440, indented
    // by 35; labels 15 right of their squares, baselines 8 below the row.
    std::vector<std::u16string> texts;
    for (size_t i = 0; i < render.fTexts.size(); ++i) {
      const auto& t = render.fTexts[i];
      texts.push_back(t.text);
      EXPECT_EQ(t.left, i % 2 == 0 ? 50.0f : 200.0f);
      EXPECT_NEAR(t.baseline, 200 + (i / 2) * 23, 1.0);
    }
    const std::u16string first = c.plots == 3 ? c.third : u"abcdefghijklmnopqrstuvwxy";
    std::vector<std::u16string> want = {first};
    if (c.plots == 3) want.push_back(c.third);
    want.push_back(u"All plots");
    EXPECT_EQ(texts, want);
    std::vector<std::pair<float, float>> squares;
    for (const auto& s : render.fShapes)
      if (s.kind == "paintrect") squares.emplace_back(s.bounds.left, s.bounds.top);
    ASSERT_EQ(squares.size(), want.size());
    EXPECT_EQ(squares[0], std::make_pair(35.0f, 191.0f));
    EXPECT_EQ(squares[1], std::make_pair(185.0f, 191.0f));
  }
}

}  // namespace

namespace {

TEST_F(GraphDrawing, ChartLegendsCentreEveryPlotsLabelOrABlank) {
  struct Case {
    const char* name;
    bool blank;
    int16_t legendLimit;
  };
  const Case cases[] = {{"centred", false, 440}, {"kept_inside", false, 200}, {"blank", true, 440}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t i = 1; i <= kGraphMaxPlots; ++i) SetPlot(i, {});
    fPoints.fNumPlots = 0;
    fPoints.fPlotKeys.Clear();
    SetPlot(1, {4, 2}, "first search words");
    SetPlot(2, {}, "second");  // listed although it has no points
    SetPlot(3, {1}, "third");
    fGraph.fBlankLabels = c.blank;
    TGraphPictureRender render;
    bool failed = false;
    render.Setup(nullptr, fGraph.fFrame, failed);
    TGraphDrawing drawing(&fGraph, fGraph.fDataView.get(), nullptr, nullptr);
    drawing.DrawLegend(render, false, 0, c.legendLimit, 0);

    // One row 22 high at the top: entries from the middle (220), one per
    // row in the 220 units right of it, baselines 8 below rows 23 apart.
    ASSERT_EQ(render.fTexts.size(), 3u);
    EXPECT_TRUE(std::none_of(render.fShapes.begin(), render.fShapes.end(),
                             [](const auto& s) { return s.kind == "paintrect"; }));
    const std::u16string want[] = {u"first search words", u"second", u"third"};
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const auto& t = render.fTexts[i];
      EXPECT_NEAR(t.baseline, 16 + 23 * static_cast<int32_t>(i), 1.0);
      if (c.blank) {
        EXPECT_EQ(t.text, u" ");
        continue;
      }
      EXPECT_EQ(t.text, want[i]);
      render.SetFont(t.font, t.style, t.size);
      const int32_t width = render.TextWidth(t.text);
      const int32_t limit = c.legendLimit - 6;
      if (220 + width / 2 <= limit)
        EXPECT_NEAR(t.left, 220 - width / 2, 1.0);  // centred on the entry
      else
        EXPECT_NEAR(t.left + width, limit, 1.0);  // ends at the limit
    }
  }
}

}  // namespace
