#include "search/analytics/graph/graph_drawing.h"

#include "search/analytics/graph/graph_bounds.h"
#include "search/analytics/graph/graph_charts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/document.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "platform/files/file_types.h"
#include "platform/fonts/font_cache.h"
#include "platform/text/string_lists.h"
#include "platform/windows/view.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_books.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_fonts.h"
#include "search/analytics/graph/graph_labels.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr int16_t kTotalTitleList = 10400;
constexpr int16_t kTotalTitleIndex = 1;
constexpr int16_t kColorCodeBlack = 1;
constexpr int16_t kColorCodeWhite = 13;
constexpr int16_t kDocKindLibrarySearch = 15;
constexpr int32_t kLegendColumn = 150;
constexpr int32_t kLegendRow = 23;
// Keeps a damaged axis from drawing without end.
constexpr int32_t kMaxTicksPerBand = 1000;

const RGBColor kDrawingGrey{0x8484, 0x8484, 0x8484};
const RGBColor kDrawingBlack{0, 0, 0};

RGBColor DrawingLightened(const RGBColor& c, float factor) {
  RGBColor result = c;
  LightenRGBColor(result, factor);
  return result;
}

int16_t DrawingShort(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, -32767, 32766)); }

Point DrawingPoint(int64_t v, int64_t h) { return Point{DrawingShort(v), DrawingShort(h)}; }

Rect DrawingRect(int64_t top, int64_t left, int64_t bottom, int64_t right) {
  return Rect{DrawingShort(top), DrawingShort(left), DrawingShort(bottom), DrawingShort(right)};
}

int32_t DrawingPointsInUse(const TPtsGroupRec* plot) {
  return plot != nullptr && plot->fPoints != nullptr ? std::clamp(plot->fNumPoints, 0, plot->fPoints->Count()) : 0;
}

int32_t DrawingPlotCount(const TGraphPoints& points) { return std::clamp(points.fNumPlots, 0, kGraphMaxPlots); }

void DrawingLine(TRender& render, float h1, float v1, float h2, float v2) {
  render.MoveTo(h1, v1);
  render.LineTo(h2, v2);
  render.FramePath();
}

// The right-aligned text ends at `right`.
void DrawingTextRightAligned(TRender& render, const std::string& text, int32_t baseline, int32_t right) {
  render.DrawAnsiText(text, DrawingPoint(baseline, right - render.TextWidthAnsi(text)));
}

// The last byte of a UTF-8 character that starts at or before `cut`.
size_t DrawingUtf8Boundary(const std::string& text, size_t cut) {
  while (cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace

int16_t GraphPlotColorIndex(const TGraphicsDisplayRec* display, int32_t plot) {
  int16_t index = display != nullptr && display->plotcolor != nullptr && plot >= 1 &&
                          plot <= display->plotcolor->Count()
                      ? display->PlotColor(plot)
                      : int16_t{0};
  if (index < 1 && plot >= 5 && plot <= 7) index = static_cast<int16_t>(plot);
  return index;
}

std::string LegendTitle(const std::string& title, bool utf8, int16_t language, int32_t plots) {
  if (language != 1 && language != 4 && language != 5) return title;
  const size_t most = plots <= 2 ? 40 : 20;
  if (title.size() <= most) return title;
  const size_t cut = utf8 ? DrawingUtf8Boundary(title, most) : most;
  return title.substr(0, cut) + (utf8 ? "\xE2\x80\xA6" : "\xC9");
}

TGraphDrawing::TGraphDrawing(TGraphData* graphData, TGraphDataView* dataView, TSearchResults* results,
                             TDocument* searchDoc)
    : fGraphData(graphData),
      fThePoints(graphData != nullptr ? graphData->Points() : nullptr),
      fDataView(dataView),
      fResults(results),
      fSearchDoc(searchDoc) {}

int32_t TGraphDrawing::OffsetH() const {
  return fDataView != nullptr ? fDataView->fOrigin.h - fDataView->fScrollH : 0;
}

int32_t TGraphDrawing::OffsetV() const { return fDataView != nullptr ? fDataView->fOrigin.v : 0; }

bool TGraphDrawing::ShowsTotal() const {
  const TGraphicsDisplayRec* display = fGraphData->fDisplay.get();
  return display != nullptr && display->showtotalplot && DrawingPlotCount(*fThePoints) > 1 &&
         DrawingPointsInUse(&fThePoints->fTotalPlot) > 0;
}

double TGraphDrawing::Scale(const Rect& plot) const {
  return fThePoints->fMaxValue > 0 ? static_cast<double>(plot.bottom - plot.top) / fThePoints->fMaxValue : 0.0;
}

void TGraphDrawing::BandBases(const Rect& plot, bool stacked, int32_t (&bases)[8]) const {
  std::fill(std::begin(bases), std::end(bases), 0);
  if (!stacked) return;
  const double scale = Scale(plot);
  // From the bottom: the total, then plots n down to 1.
  int64_t below = ShowsTotal() ? fThePoints->fTotalPlot.fMaxValue : 0;
  for (int32_t i = DrawingPlotCount(*fThePoints); i >= 1; --i) {
    const TPtsGroupRec* group = fThePoints->Plot(i);
    if (DrawingPointsInUse(group) == 0) continue;
    bases[i] = RoundSingleToInt(static_cast<double>(below) * scale);
    below += group->fMaxValue;
  }
}

void TGraphDrawing::GetViewRect(Rect& rect) const {
  Rect local = fGraphData->fFrame;
  if (const auto* view = dynamic_cast<const TQuorvaView*>(fGraphData->fView)) view->GetLocalBounds(local);
  ViewBounds(*fGraphData, local, rect);
}

void TGraphDrawing::GetContentRect(int16_t compareWidth, Rect& rect) const {
  Rect local = fGraphData->fFrame;
  const auto* view = dynamic_cast<const TQuorvaView*>(fGraphData->fView);
  if (view == nullptr) {
    rect = local;
    return;
  }
  view->GetLocalBounds(local);
  ContentBounds(*fGraphData, local, compareWidth, rect);
}

namespace {

TGraphChartFrame ChartFrame(TGraphDrawing& drawing, int16_t legendRight, int16_t legendLimit, int16_t compareWidth) {
  TGraphChartFrame frame;
  frame.graph = drawing.fGraphData;
  frame.active = drawing.fActive;
  GetClassLanguage(drawing.fGraphData->fCountClass, drawing.fResults, frame.classLanguage, frame.classCodePage);
  drawing.GetContentRect(compareWidth, frame.content);
  if (drawing.fGraphData->fView != nullptr) {
    frame.legend = [&drawing, legendRight, legendLimit, compareWidth](TRender& render) {
      drawing.DrawLegend(render, false, legendRight, legendLimit, compareWidth);
    };
  }
  return frame;
}

}  // namespace

void TGraphDrawing::DrawWordChart(TRender& render, int16_t legendRight, int16_t legendLimit, int16_t compareWidth) {
  if (fGraphData == nullptr) return;
  ::DrawWordChart(ChartFrame(*this, legendRight, legendLimit, compareWidth), render);
}

void TGraphDrawing::DrawPieChart(TRender& render, int16_t legendRight, int16_t legendLimit, int16_t compareWidth) {
  if (fGraphData == nullptr) return;
  ::DrawPieChart(ChartFrame(*this, legendRight, legendLimit, compareWidth), render);
}

void TGraphDrawing::GridColor(RGBColor& c) const {
  const TGraphicsDisplayRec* display = fGraphData->fDisplay.get();
  c = display != nullptr && display->useblackbkgd ? DrawingLightened(kDrawingBlack, 1.15f)
                                                  : DrawingLightened(kDrawingGrey, 5.5f);
}

void TGraphDrawing::DrawBackground(TRender& render, int16_t compareWidth) {
  Rect content;
  GetContentRect(compareWidth, content);
  const int32_t dh = fDataView != nullptr ? fDataView->fOrigin.h : 0;
  content = DrawingRect(content.top + OffsetV(), content.left + dh, content.bottom + OffsetV(), content.right + dh);
  const TGraphicsDisplayRec* display = fGraphData->fDisplay.get();
  RGBColor back;
  GetColorCodeRGB(display != nullptr && display->useblackbkgd ? kColorCodeBlack : kColorCodeWhite, back);
  render.SaveState();
  render.SetBackColor(back);
  render.DoEraseRect(content);
  render.RestoreState();
}

void TGraphDrawing::DrawDistribution(TRender& render, int16_t legendRight, int16_t legendLimit, int16_t compareWidth,
                                     bool printing) {
  if (fGraphData == nullptr || fThePoints == nullptr) return;
  fCompareWidth = compareWidth;
  const TGraphicsDisplayRec* display = fGraphData->fDisplay.get();
  const bool stacked = DrawingPlotCount(*fThePoints) > 1 && display != nullptr && display->thesuperimpose == 2;
  Rect plot;
  PlotFrame(*fGraphData, plot);

  DrawBackground(render, compareWidth);
  render.SaveState();
  DrawAxes(render, plot, stacked, printing);
  render.RestoreState();
  if (fGraphData->fView != nullptr) {
    render.SaveState();
    DrawLegend(render, true, legendRight, legendLimit, compareWidth);
    render.RestoreState();
  }
  if (fThePoints->fNumRangeBreaks > 0) {
    render.SaveState();
    DrawRangeBreaks(render, plot);
    render.RestoreState();
  }
  render.SaveState();
  DrawPlots(render, plot, stacked);
  render.RestoreState();
  render.SaveState();
  DrawFrameAndBands(render, plot, stacked);
  render.RestoreState();
}

void TGraphDrawing::DrawAxes(TRender& render, const Rect& plot, bool stacked, bool printing) {
  const TGraphicsDisplayRec* display = fGraphData->fDisplay.get();
  const bool black = display != nullptr && display->useblackbkgd;
  const RGBColor axisColor = black ? DrawingLightened(kDrawingGrey, 5.0f) : DrawingLightened(kDrawingBlack, 1.8f);
  const bool inView = fGraphData->fView != nullptr;

  // Titles: the axis caption with its density, and the graph's own title
  // when it fits beside it.
  std::string caption = fGraphData->fAxisCaption;
  if (const size_t at = caption.find("%@"); at != std::string::npos)
    caption.replace(at, 2, std::to_string(display != nullptr ? display->nwdsdensity : 0));
  render.SaveState();
  render.SetForeColor(axisColor);
  render.SetFont(kGraphLabelFont, kFontStyleBold, 12);
  const Point captionAt = inView ? DrawingPoint(plot.top - 4, plot.left) : DrawingPoint(plot.top + 11, plot.left + 2);
  render.DrawAnsiText(caption, captionAt);
  const int32_t captionRight = captionAt.h + render.TextWidthAnsi(caption);
  const bool libraryDoc = fSearchDoc != nullptr && fSearchDoc->GetDocKind() == kDocKindLibrarySearch;
  if (inView && fGraphData->fControlsShown && !printing && !libraryDoc) {
    render.SetFont(kGraphLabelFont, 0, 12);
    const int32_t titleLeft = plot.right - render.TextWidthAnsi(fGraphData->fTitle);
    if (titleLeft > captionRight + 30) render.DrawAnsiText(fGraphData->fTitle, DrawingPoint(captionAt.v, titleLeft));
  }
  render.RestoreState();

  if (fThePoints->fMaxValue > 0) DrawValueAxis(render, plot, stacked, axisColor);
  DrawBookAxis(render, plot, fCompareWidth, axisColor);

  if (display != nullptr && display->showgrid && fThePoints->fTickStep > 0) {
    RGBColor grid;
    GridColor(grid);
    render.SaveState();
    render.SetForeColor(grid);
    render.PenNormal();
    const int32_t step = fThePoints->fTickStep;
    const int32_t scroll = fDataView != nullptr ? fDataView->fScrollH : 0;
    const int32_t first = plot.left - ((scroll % step) + step) % step;
    for (int32_t h = first + step; h <= plot.right; h += step)
      DrawingLine(render, static_cast<float>(h), plot.top + 1.0f, static_cast<float>(h), plot.bottom - 2.0f);
    render.RestoreState();
  }
}

void TGraphDrawing::DrawValueAxis(TRender& render, const Rect& plot, bool stacked, const RGBColor& axisColor) {
  const TGraphicsDisplayRec* display = fGraphData->fDisplay.get();
  const double scale = Scale(plot);
  int32_t bands[kGraphMaxPlots + 1] = {};
  int32_t bandCount = 0;
  if (stacked) {
    if (ShowsTotal()) bands[bandCount++] = fThePoints->fTotalPlot.fMaxValue;
    for (int32_t i = DrawingPlotCount(*fThePoints); i >= 1; --i) {
      const TPtsGroupRec* group = fThePoints->Plot(i);
      if (DrawingPointsInUse(group) > 0) bands[bandCount++] = group->fMaxValue;
    }
  } else {
    bands[bandCount++] = fThePoints->fMaxValue;
  }
  const int32_t step = fThePoints->fGridStep > 0 ? fThePoints->fGridStep : 1;
  const bool grid = display != nullptr && display->showgrid;
  RGBColor gridColor;
  GridColor(gridColor);

  render.SaveState();
  render.SetFont(kGraphLabelFont, 0, 10);
  auto tick = [&](int64_t value, int32_t label) {
    const int32_t y = plot.bottom - RoundSingleToInt(static_cast<double>(value) * scale);
    DrawThemedLine(&render, DrawingShort(y), DrawingShort(plot.left - 2), DrawingShort(y), plot.left, fActive);
    if (grid && y != plot.top && y != plot.bottom) {
      render.SaveState();
      render.SetForeColor(gridColor);
      render.SetPenMode(kPenModeDashedHorizontal);
      DrawingLine(render, plot.left + 1.0f, static_cast<float>(y), plot.right - 2.0f, static_cast<float>(y));
      render.PenNormal();
      render.RestoreState();
    }
    render.SetForeColor(axisColor);
    DrawingTextRightAligned(render, std::to_string(label), y + 4, plot.left - 4);
  };
  int64_t base = 0;
  for (int32_t b = 0; b < bandCount; ++b) {
    const int32_t top = bands[b];
    int32_t ticks = 0;
    // Each band counts from its own base; only the bottom one shows its 0.
    for (int64_t v = b == 0 ? 0 : step; v < top && ticks < kMaxTicksPerBand; v += step, ++ticks)
      tick(base + v, static_cast<int32_t>(v));
    tick(base + top, top);
    base += top;
  }
  render.RestoreState();
}

void TGraphDrawing::DrawBookAxis(TRender& render, const Rect& plot, int16_t compareWidth, const RGBColor& axisColor) {
  const int32_t offset = OffsetH();
  const TChapCoordArray* chapters = fThePoints->fChapCoords.get();
  const int32_t chapterPairs =
      chapters != nullptr ? std::min(fThePoints->fNumChapters, chapters->PairCount()) : 0;
  const int32_t firstTick = chapterPairs > 0 ? chapters->GetChapHPos(1) + offset : INT32_MAX;
  // Without ticks the first one lies at the far right (widened: a page's
  // tile can put the plot left of 0).
  if (int64_t{firstTick} - plot.left >= 4)
    DrawThemedLine(&render, plot.bottom, plot.left, DrawingShort(plot.bottom + 8), plot.left, fActive);

  const TBookCoordArray* books = fThePoints->fBookCoords.get();
  const int32_t bookCount = books != nullptr ? std::min(fThePoints->fNumBooks, books->Count()) : 0;
  if (bookCount > 0) {
    TGraphBookSource source;
    GetGraphBookSource(*fGraphData, source);
    render.SaveState();
    render.SetForeColor(axisColor);
    render.SetFont(kGraphLabelFont, 0, 12);
    int32_t lastLine = INT32_MIN / 2;
    for (int32_t i = 1; i <= bookCount; ++i) {
      const TBookCoordRec* book = books->Get(i);
      if (book == nullptr) continue;
      const int32_t at = book->bkHPos + offset;
      // Books within a unit of the last line share it.
      if (at > lastLine + 1 && at > plot.left && at < plot.right)
        DrawThemedLine(&render, plot.bottom, DrawingShort(at), DrawingShort(plot.bottom + 8), DrawingShort(at),
                       fActive);
      lastLine = at;
      const int32_t labelAt = book->bkLabelHPos + offset;
      if (!book->showBkName || labelAt <= plot.left || labelAt >= plot.right) continue;
      const TStrArray* list = book->showAbbrev ? source.abbrevs : source.names;
      std::string name =
          list != nullptr && book->bookNum >= 1 && book->bookNum <= list->Count() ? list->Get(book->bookNum) : "";
      if (book->showAbbrev) {
        if (!name.empty() && name.back() == ' ') name.pop_back();
      } else {
        name = GraphBookTitleCase(name);
      }
      render.DrawAnsiText(name, DrawingPoint(plot.bottom + 24, labelAt));
    }
    render.RestoreState();
  }

  if (chapterPairs > 0) {
    Rect content;
    GetContentRect(compareWidth, content);
    render.SaveState();
    render.ClipRect(content);
    render.SetForeColor(axisColor);
    render.SetFont(kGraphLabelFont, 0, 11);
    for (int32_t j = 1; j <= chapterPairs; ++j) {
      const int32_t at = chapters->GetChapHPos(j) + offset;
      if (at <= plot.left || at >= plot.right) continue;
      DrawThemedLine(&render, plot.bottom, DrawingShort(at), DrawingShort(plot.bottom + 3), DrawingShort(at), fActive);
      const std::string number = std::to_string(chapters->GetChapNum(j));
      render.DrawAnsiText(number, DrawingPoint(plot.bottom + 13, at - render.TextWidthAnsi(number) / 2));
    }
    render.RestoreState();
  }
}

void TGraphDrawing::DrawRangeBreaks(TRender& render, const Rect& plot) {
  const TLongIntArray* breaks = fThePoints->fRangeBreaks.get();
  if (breaks == nullptr) return;
  Rect area;
  PlotArea(*fGraphData, area);
  render.ClipRect(area);
  render.SetForeColor(DrawingLightened(kDrawingGrey, 2.5f));
  render.PenNormal();
  const int32_t count = std::min(fThePoints->fNumRangeBreaks, breaks->Count());
  for (int32_t i = 1; i <= count; ++i) {
    const auto h = static_cast<float>(breaks->Get(i) + OffsetH());
    DrawingLine(render, h, static_cast<float>(plot.bottom), h, plot.top + 1.0f);
  }
}

void TGraphDrawing::DrawPlots(TRender& render, const Rect& plot, bool stacked) {
  const TGraphicsDisplayRec* display = fGraphData->fDisplay.get();
  const int16_t style = display != nullptr ? display->thestyle : 0;
  int32_t bases[kGraphMaxPlots + 1] = {};
  BandBases(plot, stacked, bases);
  if (style == 0 || style == 1) {
    Rect area;
    PlotArea(*fGraphData, area);
    render.ClipRect(area);
  }
  if (ShowsTotal())
    DrawOnePlot(render, plot, fThePoints->fTotalPlot, display != nullptr ? display->sumplotcolor : int16_t{1}, 0,
                bases[0], stacked);
  for (int32_t i = 1; i <= DrawingPlotCount(*fThePoints); ++i) {
    const TPtsGroupRec* group = fThePoints->Plot(i);
    if (DrawingPointsInUse(group) == 0) continue;
    DrawOnePlot(render, plot, *group, GraphPlotColorIndex(display, i), i, bases[i], stacked);
  }
}

void TGraphDrawing::DrawOnePlot(TRender& render, const Rect& plot, const TPtsGroupRec& group, int16_t colorIndex,
                                int32_t number, int32_t base, bool stacked) {
  const TGraphicsDisplayRec* display = fGraphData->fDisplay.get();
  const int16_t style = display != nullptr ? display->thestyle : 0;
  RGBColor color;
  GetGraphColorRGB(colorIndex, color);
  render.SaveState();
  render.SetForeColor(color);
  // Later overlaid plots are fainter so that the ones under them show.
  float fill = 1, pen = 1;
  if (number >= 2 && DrawingPlotCount(*fThePoints) >= 2 && !stacked && style != 2) {
    fill = static_cast<float>(std::pow(0.7, number - 1));
    pen = static_cast<float>(std::pow(0.9, number - 1));
  }
  render.SetAlpha(false, fill);
  render.SetAlpha(true, pen);
  if (style == 2 || style == 3)
    DrawLine(render, plot, group, base, style == 3);
  else
    DrawBars(render, plot, group, base);
  render.RestoreState();
}

void TGraphDrawing::DrawBars(TRender& render, const Rect& plot, const TPtsGroupRec& group, int32_t base) {
  const int32_t width = group.fBarWidth;
  const int32_t baseline = plot.bottom - base;
  const int32_t n = DrawingPointsInUse(&group);
  struct Bar {
    int32_t left;
    int32_t top;
  };
  std::vector<Bar> bars;
  bars.reserve(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t left = RoundSingleToInt(group.fPoints->GetX(i) + OffsetH() - width / 2.0);
    if (left >= plot.right) break;
    const int32_t top = RoundSingleToInt(group.fPoints->GetY(i) + OffsetV()) - base;
    bars.push_back({left, top});
  }
  render.PenNormal();
  if (width >= 3) {
    for (const Bar& bar : bars)
      if (bar.top < baseline) render.AddRectToPath(DrawingRect(bar.top, bar.left, baseline, bar.left + width));
    render.SavePath();
    render.FillPath();
    render.SaveState();
    render.RestorePath();
    render.FillPath();
    render.RestoreState();
    // The outline follows the top of the histogram.
    bool inRun = false;
    int32_t prevRight = 0, prevLevel = baseline;
    for (size_t k = 0; k < bars.size(); ++k) {
      const Bar& bar = bars[k];
      if (bar.top >= baseline) continue;
      const int32_t right = bar.left + width;
      if (!inRun) {
        render.MoveTo(static_cast<float>(bar.left), static_cast<float>(baseline));
        render.LineTo(static_cast<float>(bar.left), static_cast<float>(bar.top));
      } else {
        render.LineTo(static_cast<float>(prevRight), static_cast<float>(prevLevel));
        render.LineTo(static_cast<float>(prevRight), static_cast<float>(bar.top));
      }
      render.LineTo(static_cast<float>(right - 1), static_cast<float>(bar.top));
      const bool nextDrawn = k + 1 < bars.size() && bars[k + 1].top < baseline;
      if (!nextDrawn) {
        render.LineTo(static_cast<float>(right - 1), static_cast<float>(baseline));
        inRun = false;
      } else {
        inRun = true;
      }
      prevRight = right;
      prevLevel = bar.top;
    }
    render.FramePath();
  } else {
    for (const Bar& bar : bars)
      if (bar.top < baseline) render.AddRectToPath(DrawingRect(bar.top, bar.left, baseline, bar.left + width));
    render.FramePath();
  }
}

void TGraphDrawing::DrawLine(TRender& render, const Rect& plot, const TPtsGroupRec& group, int32_t base, bool area) {
  const int32_t baseline = plot.bottom - base;
  const int32_t n = DrawingPointsInUse(&group);
  if (n == 0) return;
  render.ClipRect(DrawingRect(plot.top, plot.left, baseline, plot.right));
  render.PenNormal();
  if (!area && group.fBarWidth / 2.0 > 1) render.SetPenSize(2, 2);
  const int32_t scroll = fDataView != nullptr ? fDataView->fScrollH : 0;
  const int32_t startH = plot.left - scroll + 2;
  const int32_t startV = RoundSingleToInt(group.fPoints->GetY(1) + OffsetV()) - base;
  auto lifted = [baseline](int32_t v) { return v >= baseline ? baseline - 1 : v; };
  if (area) {
    render.DisposePath();
    render.MoveTo(static_cast<float>(startH), static_cast<float>(baseline));
    render.LineTo(static_cast<float>(startH), static_cast<float>(std::min(startV, baseline)));
  }
  int32_t prevH = startH, prevV = startV;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t h = RoundSingleToInt(group.fPoints->GetX(i) + OffsetH());
    const int32_t v = RoundSingleToInt(group.fPoints->GetY(i) + OffsetV()) - base;
    if (h - group.fBarWidth / 2 >= plot.right) break;
    if (area) {
      // Stretches on the baseline fill nothing; a new figure starts where the line leaves it.
      if (prevV >= baseline && v < baseline) {
        render.LineTo(static_cast<float>(prevH), static_cast<float>(baseline));
        render.MoveTo(static_cast<float>(prevH), static_cast<float>(baseline));
      }
      render.LineTo(static_cast<float>(h), static_cast<float>(std::min(v, baseline)));
    } else {
      if (prevV < baseline || v < baseline)
        DrawingLine(render, static_cast<float>(prevH), static_cast<float>(lifted(prevV)), static_cast<float>(h),
                    static_cast<float>(lifted(v)));
      if (v < baseline) render.DoPaintOval(DrawingRect(v - 3, h - 3, v + 3, h + 3));
    }
    prevH = h;
    prevV = v;
  }
  const int32_t endH = plot.right - 1;
  if (area) {
    render.LineTo(static_cast<float>(endH), static_cast<float>(std::min(prevV, baseline)));
    render.LineTo(static_cast<float>(endH), static_cast<float>(baseline));
    render.FillPath();
  } else if (prevV < baseline) {
    DrawingLine(render, static_cast<float>(prevH), static_cast<float>(prevV), static_cast<float>(endH),
                static_cast<float>(prevV));
  }
}

void TGraphDrawing::DrawFrameAndBands(TRender& render, const Rect& plot, bool stacked) {
  render.SetForeColor(DrawingLightened(kDrawingGrey, 2.0f));
  render.PenNormal();
  render.DoFrameRect(plot);
  if (!stacked) return;
  const double scale = Scale(plot);
  int32_t bands[kGraphMaxPlots + 1] = {};
  int32_t bandCount = 0;
  if (ShowsTotal()) bands[bandCount++] = fThePoints->fTotalPlot.fMaxValue;
  for (int32_t i = DrawingPlotCount(*fThePoints); i >= 1; --i) {
    const TPtsGroupRec* group = fThePoints->Plot(i);
    if (DrawingPointsInUse(group) > 0) bands[bandCount++] = group->fMaxValue;
  }
  int64_t top = 0;
  for (int32_t b = 0; b + 1 < bandCount; ++b) {
    top += bands[b];
    const auto y = static_cast<float>(plot.bottom - RoundSingleToInt(static_cast<double>(top) * scale));
    DrawingLine(render, static_cast<float>(plot.left), y, plot.right - 1.0f, y);
  }
}

void TGraphDrawing::DrawLegend(TRender& render, bool distribution, int16_t legendRight, int16_t legendLimit,
                               int16_t compareWidth) {
  if (fGraphData == nullptr || fThePoints == nullptr) return;
  Rect area;
  GetViewRect(area);
  const int32_t dh = fDataView != nullptr ? fDataView->fOrigin.h : 0;
  area = DrawingRect(area.top + OffsetV(), area.left + dh, area.bottom + OffsetV(), area.right + dh);
  int32_t firstRow = 0;
  int32_t entriesLeft = 0;
  if (distribution) {
    area.top = DrawingShort(area.bottom - (fDataView != nullptr ? fDataView->fTitleHeight : 0));
    area.left = DrawingShort(area.left + compareWidth);
    firstRow = area.top + 12;
    entriesLeft = area.left;
  } else {
    area.bottom = DrawingShort(area.top + 22);
    firstRow = area.top + 8;
    entriesLeft = (area.left + area.right) / 2;
  }

  // Entries: plot numbers, 0 for the total.
  int32_t entries[kGraphMaxPlots + 1] = {};
  int32_t entryCount = 0;
  const int32_t plots = distribution ? DrawingPlotCount(*fThePoints)
                                     : std::clamp(fThePoints->fPlotKeys.Count(), 1, kGraphMaxPlots);
  for (int32_t i = 1; i <= plots; ++i)
    if (!distribution || DrawingPointsInUse(fThePoints->Plot(i)) > 0) entries[entryCount++] = i;
  if (distribution && ShowsTotal()) entries[entryCount++] = 0;

  const int32_t perRow = std::max((area.right - entriesLeft) / kLegendColumn, 1);
  const int32_t widthLimit = legendLimit - area.left - 6 - legendRight;
  const int32_t endLimit = legendLimit - area.left - 6;
  const TGraphicsDisplayRec* display = fGraphData->fDisplay.get();
  RGBColor textColor;
  GetThemeBkgrColor(12, true, textColor);
  for (int32_t k = 0; k < entryCount; ++k) {
    const int32_t number = entries[k];
    const int32_t rowTop = firstRow + (k / perRow) * kLegendRow;
    int32_t entryLeft = entriesLeft + (k % perRow) * kLegendColumn;
    std::string title;
    int16_t language = 1;
    bool utf8 = false;
    if (number == 0) {
      GetListStringMac(kTotalTitleList, kTotalTitleIndex, title);
    } else if (const TPtsGroupRec* group = fThePoints->Plot(number)) {
      title = group->fTitle;
      language = group->fLanguage;
      utf8 = group->fTitleIsAnsi;
    }
    title = LegendTitle(title, utf8, language, DrawingPlotCount(*fThePoints));
    render.SaveState();
    const bool savedCodePage = render.NonMacRomanText();
    if (distribution) {
      entryLeft += 35;
      RGBColor color;
      GetGraphColorRGB(number == 0 ? (display != nullptr ? display->sumplotcolor : int16_t{1})
                                   : GraphPlotColorIndex(display, number),
                       color);
      render.SetForeColor(color);
      render.DoPaintRect(DrawingRect(rowTop - 1, entryLeft, rowTop + 9, entryLeft + 10));
    } else {
      render.SetNonMacRomanText(utf8);
      SetLegendLabelFont(fSearchDoc, render, language, false, kLabelSizeChartLegend);
      if (widthLimit > 0) render.TruncateTextAnsi(static_cast<float>(widthLimit), title);
      if (fGraphData->fBlankLabels) title = " ";
    }
    render.SetForeColor(textColor);
    DrawLegendLabel(render, fSearchDoc, language, utf8, distribution, title, endLimit, rowTop, entryLeft);
    render.SetNonMacRomanText(savedCodePage);
    render.RestoreState();
  }
}
