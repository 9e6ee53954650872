#include "search/analytics/graph/graph_charts.h"
#include "search/analytics/graph/graph_labels.h"
#include "search/analytics/graph/graph_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/number_format.h"
#include "foundation/string_arrays.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/script_fonts.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_fonts.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_search_text.h"
#include "settings/records/analysis_display_rec.h"

namespace {

constexpr int16_t kChartStringList = 400;
constexpr int16_t kChartRestIndex = 5;
constexpr int16_t kChartBlackCode = 1;
constexpr int16_t kChartWhiteCode = 13;
// A wedge thinner than this, not the last, ends the wedges: the rest of the
// circle is one grey wedge.
constexpr double kChartThinWedge = 2.5;

int32_t ChartPoints(const TPtsGroupRec* plot) {
  return plot != nullptr ? std::clamp(plot->fNumPoints, 0, plot->fPoints->Count()) : 0;
}

int32_t ChartCurrentPlots(const TGraphPoints& points) {
  return std::clamp(points.fPlotKeys.Count(), 1, kGraphMaxPlots);
}

int32_t ChartPlotsWithPoints(const TGraphPoints& points) {
  int32_t n = 0;
  for (int32_t i = 1; i <= ChartCurrentPlots(points); ++i)
    if (ChartPoints(points.Plot(i)) > 0) ++n;
  return n;
}

const TGraphicsDisplayRec* ChartDisplay(const TGraphData& graph) { return graph.fDisplay.get(); }

int32_t ChartSelectedItem(const TGraphData& graph) {
  return graph.fDataView != nullptr ? graph.fDataView->fSelectedItem : 0;
}

std::string ChartListItem(const TStrArray* list, int32_t k) {
  if (list == nullptr || k < 1 || k > list->Count()) return {};
  return list->Get(k);
}

bool ChartItemUnicode(const TGraphPoints& points, int32_t k) {
  return points.fBarIsUnicode != nullptr && k >= 1 && k <= points.fBarIsUnicode->Count() &&
         points.fBarIsUnicode->Get(k);
}

int16_t ChartClampShort(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32767, 32766)); }

void ChartMove(Point& p, int64_t dh, int64_t dv) {
  p.h = ChartClampShort(p.h + dh);
  p.v = ChartClampShort(p.v + dv);
}

void ChartMoveRect(Rect& r, int64_t dh, int64_t dv) {
  r.left = ChartClampShort(r.left + dh);
  r.right = ChartClampShort(r.right + dh);
  r.top = ChartClampShort(r.top + dv);
  r.bottom = ChartClampShort(r.bottom + dv);
}

Point ChartOnCircle(const Point& center, double radius, double angle) {
  return Point{ChartClampShort(RoundSingleToInt(center.v - std::sin(angle) * radius)),
               ChartClampShort(RoundSingleToInt(center.h + std::cos(angle) * radius))};
}

bool ChartRightToLeftLanguage(int16_t language) {
  return language == 3 || language == 6 || language == 7 || language == 8;
}

void ChartTextColor(const TGraphData& graph, RGBColor& c) {
  const TGraphicsDisplayRec* display = ChartDisplay(graph);
  if (display != nullptr && display->useblackbkgd)
    GetColorCodeRGB(kChartWhiteCode, c);
  else
    GetLightenedPaletteColor(kChartBlackCode, c, 1.8f);
}

void ChartEraseBackground(const TGraphChartFrame& frame, TRender& render) {
  const TGraphData& graph = *frame.graph;
  Rect r = frame.content;
  if (graph.fDataView != nullptr) ChartMoveRect(r, graph.fDataView->fOrigin.h, graph.fDataView->fOrigin.v);
  RGBColor c;
  const TGraphicsDisplayRec* display = ChartDisplay(graph);
  GetColorCodeRGB(display != nullptr && display->useblackbkgd ? kChartBlackCode : kChartWhiteCode, c);
  render.SetBackColor(c);
  render.DoEraseRect(r);
}

// A plot label (bars beside several plots, pie titles) in its language at a
// size step: plain-text labels in the label face, upper-cased when asked.
std::u16string ChartPlotLabelText(const TGraphPoints& points, TRender& render, int32_t plot, int32_t sizeStep,
                                  bool upperCase) {
  int16_t language = 1;
  std::u16string textU;
  std::string text;
  points.fLabels.GetLabel(plot, language, textU, text);
  int32_t size = 0;
  GetFontSizeForStep(sizeStep, size);
  std::u16string shown = textU.empty() ? MacRomanToUStr(text) : textU;
  if (language == 1) {
    render.SetFont(kGraphLabelFont, 0, static_cast<float>(size));
    if (upperCase) {
      if (textU.empty()) {
        std::string upper = text;
        for (char& ch : upper) {
          auto b = static_cast<uint8_t>(ch);
          bool changed = false;
          UpperCaseMacRomanChar(b, changed);
          ch = static_cast<char>(b);
        }
        shown = MacRomanToUStr(upper);
      } else {
        UpperCaseW(shown);
      }
    }
    return shown;
  }
  int16_t displaySize = 0;
  std::string fontName;
  bool rightToLeft = false;
  GetLanguageFontAndSize(language, static_cast<int16_t>(size), false, displaySize, fontName, rightToLeft);
  render.SetFont(fontName, 0, displaySize);
  // Byte texts of right-to-left scripts are stored in reading order.
  if (textU.empty() && (rightToLeft || IsRightToLeftFont(fontName))) std::reverse(shown.begin(), shown.end());
  return shown;
}

void ChartDrawPieTitles(const TGraphChartFrame& frame, TRender& render, const Point& center, int32_t diameter) {
  const TGraphData& graph = *frame.graph;
  const TGraphPoints& points = *graph.Points();
  const int32_t n = ChartCurrentPlots(points);
  if (n < 2) return;
  const int32_t pressed = graph.fDataView != nullptr ? graph.fDataView->fPressedTitle : 0;
  for (int32_t j = 1; j <= n; ++j) {
    render.SaveState();
    const Point at = PieTitlePoint(center, diameter, j, n);
    const std::u16string text = ChartPlotLabelText(points, render, j, 6, false);
    const int32_t w = render.TextWidth(text);
    const Rect tag{ChartClampShort(at.v - 42), ChartClampShort(at.h - w / 2 - 10), ChartClampShort(at.v - 7),
                   ChartClampShort(at.h + w / 2 + 10)};
    auto shape = [&](int32_t dh, int32_t dv) {
      Rect r = tag;
      ChartMoveRect(r, dh, dv);
      render.DisposePath();
      render.AddRoundRectToPath(r, 12, kCornerAll, true, false);
      TPath* path = render.GetPath();
      path->MoveTo(static_cast<float>(at.h - 4 + dh), static_cast<float>(r.bottom));
      path->LineTo(static_cast<float>(at.h + dh), static_cast<float>(at.v + dv));
      path->LineTo(static_cast<float>(at.h + 4 + dh), static_cast<float>(r.bottom));
      path->CloseFigure();
    };
    RGBColor c;
    const bool isPressed = j == pressed;
    if (!isPressed) {
      render.SaveState();
      GetColorCodeRGB(kChartBlackCode, c);
      render.SetForeColor(c);
      render.SetAlpha(false, 0.3f);
      shape(-1, 1);
      render.FillPath();
      render.RestoreState();
    }
    GetThemeBkgrColor(6, frame.active, c);
    render.SetForeColor(c);
    if (isPressed) render.SetAlpha(false, 0.3f);
    shape(0, 0);
    render.FillPath();
    if (isPressed) {
      c = RGBColor{0x8484, 0x8484, 0x8484};
    } else {
      GetThemeBkgrColor(12, frame.active, c);
      LightenRGBColor(c, 1.2f);
    }
    render.SetForeColor(c);
    if (isPressed) render.SetAlpha(false, 0.3f);
    render.DrawText(text, Point{ChartClampShort(tag.top + 22), ChartClampShort(tag.left + 10)});
    render.RestoreState();
  }
}

}  // namespace

void ChartSlotColor(const TGraphData& graph, int32_t slot, RGBColor& color) {
  GetGraphColorRGB(GraphPlotColorIndex(ChartDisplay(graph), slot), color);
}

void ChartItemColor(const TGraphData& graph, int32_t item, bool selected, RGBColor& color, int32_t slotOverride) {
  const TGraphicsDisplayRec* display = ChartDisplay(graph);
  int32_t slot = 1;
  if (slotOverride > 0)
    slot = slotOverride;
  else if (graph.fGraphKind != kGraphFrequencyBars && (display == nullptr || !display->usesamecolor))
    slot = (std::max(item, 1) - 1) % kGraphMaxPlots + 1;
  ChartSlotColor(graph, slot, color);
  if (selected) LightenSelected(color);
}

int16_t ChartItemLanguage(const TGraphData& graph, int16_t classLanguage, int32_t item) {
  if (graph.fGraphKind == kGraphFrequencyBars) return 1;
  const TGraphPoints* points = graph.Points();
  const std::string label = points != nullptr ? ChartListItem(points->fBarLabels1.get(), item) : std::string();
  if (label.size() >= 2 && label.front() == '(' && label.back() == ')') return 1;
  return classLanguage;
}

std::string ChartDecimal(double value, int32_t decimals) {
  std::string s = FloatToFixedStr(decimals, false, value);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

std::string WedgeValueText(const TGraphData& graph, int32_t value, float angle) {
  const TGraphicsDisplayRec* display = ChartDisplay(graph);
  if (display != nullptr && display->chartlabelpos == 1) return {};
  if (display != nullptr && display->normalizehits && graph.fCountClass == -1)
    return ChartDecimal(value / 100.0, 2);
  if (display != nullptr && display->showpercentage) return ChartDecimal(angle / 3.6, 1) + "%";
  return std::to_string(value);
}

int32_t PieDiameter(const TGraphData& graph, const Rect& area) {
  const double width = area.right - area.left;
  const double height = area.bottom - area.top;
  const int32_t byWidth = RoundSingleToInt(0.8 * width);
  const int32_t byHeight = RoundSingleToInt((graph.fView != nullptr ? 0.6 : 0.5) * height);
  return std::max(std::min(byWidth, byHeight), 0);
}

void PlanPieRings(const TGraphPoints& points, const Point& center, int32_t diameter, std::vector<TPieRing>& rings) {
  rings.clear();
  const int32_t m = ChartPlotsWithPoints(points);
  if (m == 0) return;
  const TGraphData* graph = points.fGraphData;
  int32_t k = 0;
  for (int32_t j = 1; j <= ChartCurrentPlots(points); ++j) {
    const TPtsGroupRec* plot = points.Plot(j);
    const int32_t n = ChartPoints(plot);
    if (n == 0) continue;
    ++k;
    TPieRing ring;
    ring.plot = j;
    ring.ring = k;
    const int32_t d = RoundSingleToInt((1.0 - static_cast<double>(k - 1) / m) * diameter);
    const int32_t half = d / 2;
    ring.box = Rect{ChartClampShort(center.v - half), ChartClampShort(center.h - half),
                    ChartClampShort(center.v - half + d), ChartClampShort(center.h - half + d)};
    double start = 0;
    for (int32_t s = 1; s <= n; ++s) {
      const double x = plot->fPoints->GetX(s);
      const bool thin = k == 1 && x > 0 && x < kChartThinWedge && s != n;
      if (x > 0) {
        TPieWedge wedge;
        wedge.item = s;
        wedge.start = static_cast<float>(start);
        wedge.end = static_cast<float>(std::min(start + x + 1.0, 360.0));
        const TGraphicsDisplayRec* display = graph != nullptr ? graph->fDisplay.get() : nullptr;
        const bool oneColour = graph != nullptr && (graph->fGraphKind == kGraphFrequencyBars ||
                                                    (display != nullptr && display->usesamecolor));
        wedge.slot = oneColour ? 1 : (s - 1) % kGraphMaxPlots + 1;
        // The last wedge never repeats the first one's colour beside it.
        if (s == n && n >= 2 && (s - 1) % kGraphMaxPlots == 0) wedge.slot = 2;
        ring.wedges.push_back(wedge);
      }
      start += x;
      if (thin) {
        TPieWedge rest;
        rest.item = s;  // the thin wedge: selecting it or a later item lightens the rest
        rest.start = static_cast<float>(start);
        rest.end = 360.0f;
        rest.rest = true;
        ring.wedges.push_back(rest);
        break;
      }
    }
    rings.push_back(std::move(ring));
  }
}

void PlaceWedgeLabels(const TGraphData& graph, TRender& render, const Point& center, int32_t diameter,
                      const Rect& area, int16_t classLanguage, std::vector<TWedgeLabel>& labels) {
  labels.clear();
  const TGraphPoints* points = graph.Points();
  if (points == nullptr || diameter <= 0) return;
  const int32_t plot = FirstPlotWithPoints(points->fPlotKeys, points->fPlots);
  const TPtsGroupRec* group = points->Plot(plot);
  const int32_t n = ChartPoints(group);
  if (n == 0) return;
  const TGraphicsDisplayRec* display = ChartDisplay(graph);
  const bool percentForm = display != nullptr && display->chartlabelpos == 3;
  const int32_t selected = ChartSelectedItem(graph);
  const double pi = std::numbers::pi;
  const double labelRadius = 0.6 * diameter;
  const double leaderRadius = 0.51 * diameter;

  double start = 0;
  bool missed = false;
  bool havePrevious = false;
  double previousAngle = 0;
  Rect previousBox{};
  bool rest = false;
  for (int32_t s = 1; s <= n; ++s) {
    const double x = group->fPoints->GetX(s);
    const int32_t value = group->fPoints->GetValue(s);
    if (value == 0) {
      start += x;
      continue;
    }
    if (x > 0 && x < kChartThinWedge && s != n) {
      start += x;
      rest = true;
      break;
    }
    bool labelled = x > 15 && !missed && (s <= 6 || start < 180);
    if (s == selected) {
      labelled = true;
    } else if (!labelled) {
      missed = true;
    }
    if (!labelled) {
      start += x;
      continue;
    }
    const double middle = pi / 180.0 * (start + x / 2);
    double theta = middle;
    if (havePrevious && theta < previousAngle + 0.035) theta = previousAngle + 0.035;
    const Point labelPoint = ChartOnCircle(center, labelRadius, theta);
    const double degrees = theta * 180.0 / pi;
    const int16_t lines = (degrees < 50 || degrees > 310 || (degrees > 130 && degrees < 230)) ? 3 : 2;

    TWedgeLabel label;
    label.item = s;
    label.lines = lines;
    label.value = WedgeValueText(graph, value, static_cast<float>(x));
    TBarLabelPlaces places;
    MeasureBarLabel(*points, s, 3, places, percentForm, render, label.value, lines,
                    ChartItemLanguage(graph, classLanguage, s), labelPoint);
    const int32_t w = places.width;
    const int32_t h = places.lineHeight;
    const double alpha = std::atan2(static_cast<double>(h), static_cast<double>(w));
    int64_t dh = 0;
    int64_t dv = 0;
    if (theta < alpha || theta > 2 * pi - alpha) {
      dv = -RoundSingleToInt(std::tan(theta) * w / 2.0);
    } else if (theta < pi - alpha) {
      dh = RoundSingleToInt(std::tan(pi / 2 - theta) * h / 2.0 - w / 2.0);
      dv = -(h / 2);
    } else if (theta < pi + alpha) {
      dh = -w;
      dv = RoundSingleToInt(std::tan(theta) * w / 2.0);
    } else {
      dh = RoundSingleToInt(std::tan(pi / 2 - theta) * (-h) / 2.0 - w / 2.0);
      dv = h / 2;
    }
    label.anchor = labelPoint;
    label.itemAt = places.item;
    label.secondAt = places.second;
    label.glossAt = places.gloss;
    label.valueAt = places.count;
    auto moveAll = [&label](int64_t mh, int64_t mv) {
      for (Point* p : {&label.anchor, &label.itemAt, &label.secondAt, &label.glossAt, &label.valueAt})
        ChartMove(*p, mh, mv);
      ChartMoveRect(label.box, mh, mv);
    };
    ChartMove(label.anchor, dh, dv);
    for (Point* p : {&label.itemAt, &label.secondAt, &label.glossAt, &label.valueAt}) ChartMove(*p, dh, dv);
    const Point at = label.anchor;
    label.box = Rect{ChartClampShort(at.v - h / 2), ChartClampShort(at.h + 8), ChartClampShort(at.v + h - h / 2),
                     ChartClampShort(static_cast<int64_t>(at.h) + 8 + w + 8)};

    // Off the label before: the angle grows by the arc the overlap needs.
    const int32_t overlapH = std::min(label.box.bottom, previousBox.bottom) - std::max(label.box.top, previousBox.top);
    const int32_t overlapW = std::min(label.box.right, previousBox.right) - std::max(label.box.left, previousBox.left);
    if (havePrevious && overlapH > 0 && overlapW > 0) {
      double phi = theta;
      if (phi > 3 * pi / 2)
        phi = 2 * pi - phi;
      else if (phi > pi)
        phi = phi - pi;
      else if (phi > pi / 2)
        phi = pi - phi;
      double e = overlapH / std::cos(phi);
      const double byWidth = overlapW / std::sin(phi);
      if (byWidth > 0 && (byWidth < e || e < 0)) e = byWidth;
      const double ratio = e / (1.2 * diameter);
      if (std::abs(ratio) <= 1) theta += 2 * std::asin(ratio);
      const Point moved = ChartOnCircle(center, labelRadius, theta);
      moveAll(moved.h - labelPoint.h, moved.v - labelPoint.v);
    }
    // Back inside the graph.
    if (label.box.left < area.left) moveAll(area.left - label.box.left, 0);
    if (label.box.top < area.top) moveAll(0, area.top - label.box.top);
    if (label.anchor.h + w > area.right) moveAll(area.right - (label.anchor.h + w), 0);
    if (label.box.bottom > area.bottom) moveAll(0, area.bottom - label.box.bottom);

    label.leaderTo = ChartOnCircle(center, leaderRadius, middle);
    previousBox = label.box;
    previousAngle = theta;
    havePrevious = true;
    labels.push_back(label);
    start += x;
  }
  if (rest) {
    const double middle = pi / 180.0 * ((start + 360.0) / 2);
    TWedgeLabel label;
    label.anchor = ChartOnCircle(center, labelRadius, middle);
    label.leaderTo = ChartOnCircle(center, leaderRadius, middle);
    GetListStringMac(kChartStringList, kChartRestIndex, label.value);
    render.SaveState();
    SetGraphFont(graph, render, 1, false, false, 3);
    float ascent = 0, descent = 0, leading = 0;
    render.GetFontInfo(ascent, descent, leading);
    const int32_t width = render.TextWidthAnsi(label.value);
    render.RestoreState();
    label.itemAt = label.anchor;
    ChartMove(label.itemAt, 8, RoundSingleToInt(ascent / 2));
    label.box = Rect{ChartClampShort(label.itemAt.v - RoundSingleToInt(ascent)), label.itemAt.h,
                     ChartClampShort(label.itemAt.v + RoundSingleToInt(descent)),
                     ChartClampShort(static_cast<int64_t>(label.itemAt.h) + width)};
    labels.push_back(label);
  }
}

Point PieTitlePoint(const Point& center, int32_t diameter, int32_t j, int32_t n) {
  const double r = (1.0 - static_cast<double>(j - 1) / std::max(n, 1)) * diameter * 0.5 - 0.06 * diameter;
  const int32_t d = RoundSingleToInt(r / std::numbers::sqrt2);
  return Point{ChartClampShort(center.v - d), ChartClampShort(center.h - d)};
}

void DrawItemLabel(const TGraphData& graph, TRender& render, int32_t item, int16_t sizeStep,
                   const std::string& valueText, const Point& itemAt, const Point& secondAt, const Point& glossAt,
                   const Point& valueAt, int16_t language) {
  const TGraphPoints* points = graph.Points();
  if (points == nullptr) return;
  const bool unicode = ChartItemUnicode(*points, item);
  std::string t1 = ChartListItem(points->fBarLabels1.get(), item);
  const std::string t2 = ChartListItem(points->fBarLabels2.get(), item);
  std::string t3 = ChartListItem(points->fBarLabels3.get(), item);
  const bool savedCodePage = render.NonMacRomanText();

  SetGraphFont(graph, render, language, unicode, false, sizeStep);
  if (unicode) render.SetFontName(kGraphUnicodeItemFont);
  const bool hebrewGloss = !t1.empty() && t1[0] == 'H';
  // Legacy right-to-left bytes are stored in reading order.
  if (!unicode && ChartRightToLeftLanguage(language)) std::reverse(t1.begin(), t1.end());
  render.SetNonMacRomanText(unicode);
  if (!t1.empty()) render.DrawAnsiText(t1, itemAt);
  if (!t2.empty()) {
    std::string shown = t2;
    if (!unicode && ChartRightToLeftLanguage(language)) std::reverse(shown.begin(), shown.end());
    render.DrawAnsiText(shown, secondAt);
  }
  render.SetNonMacRomanText(false);
  if (!t3.empty()) {
    if (t3.back() != ' ') t3 += ' ';
    SetGraphFont(graph, render, hebrewGloss ? int16_t{3} : int16_t{2}, false, false, sizeStep);
    if (hebrewGloss) std::reverse(t3.begin(), t3.end());
    render.DrawAnsiText(t3, glossAt);
  }
  if (!valueText.empty()) {
    SetGraphFont(graph, render, language, unicode, false, sizeStep);
    render.SetFont(kGraphLabelFont, kFontStyleBold, render.GetFontSize());
    render.DrawAnsiText(valueText, valueAt);
  }
  render.SetNonMacRomanText(savedCodePage);
}

void DrawWordChart(const TGraphChartFrame& frame, TRender& render) {
  if (frame.graph == nullptr || frame.graph->Points() == nullptr) return;
  TGraphData& graph = *frame.graph;
  const TGraphPoints& points = *graph.Points();
  ChartEraseBackground(frame, render);
  render.SaveState();
  const int32_t withPoints = ChartPlotsWithPoints(points);
  if (withPoints == 0) {
    render.RestoreState();
    return;
  }
  if (graph.fView != nullptr && frame.legend) frame.legend(render);

  Rect area;
  PlotArea(graph, area);
  const int32_t first = FirstPlotWithPoints(points.fPlotKeys, points.fPlots);
  const int32_t labelWidth = graph.fDataView != nullptr ? graph.fDataView->fBarLabelWidth : 0;
  int32_t perColumn = 1, shown = 0, columns = 1;
  BarColumns(points, first, area, labelWidth, perColumn, shown, columns);
  perColumn = std::max(perColumn, 1);
  const int32_t columnWidth = (area.right - area.left) / std::max(columns, 1);
  const TGraphicsDisplayRec* display = ChartDisplay(graph);
  const bool percentForm = display != nullptr && display->chartlabelpos == 3;
  const int32_t selected = ChartSelectedItem(graph);
  const TPtsGroupRec* firstPlot = points.Plot(first);
  shown = std::min(shown, ChartPoints(firstPlot));

  // The item texts, column by column.
  RGBColor textColor;
  ChartTextColor(graph, textColor);
  render.SetForeColor(textColor);
  const int32_t rowTop = area.top + FrameTextSize(graph, true);
  for (int32_t item = 1; item <= shown; ++item) {
    const int32_t column = (item - 1) / perColumn;
    const Point at{ChartClampShort(rowTop + RoundSingleToInt(firstPlot->fPoints->GetY(item))),
                   ChartClampShort(static_cast<int64_t>(area.left) + 16 + static_cast<int64_t>(column) * columnWidth)};
    const int16_t language = ChartItemLanguage(graph, frame.classLanguage, item);
    const std::string valueText = BarCountText(graph, firstPlot->fPoints->GetValue(item));
    SetGraphFont(graph, render, language, ChartItemUnicode(points, item), false, 3);
    TBarLabelPlaces places;
    MeasureBarLabel(points, item, 3, places, percentForm, render, valueText, 1, language, at);
    DrawItemLabel(graph, render, item, 3, valueText, places.item, places.second, places.gloss, places.count,
                  language);
  }

  // The bars, one row per plot with points under each item.
  const int32_t thickness = BarHeight(&graph);
  const int32_t barTop = area.top + FrameTextSize(graph, false) + 18;
  int32_t k = 0;
  for (int32_t i = 1; i <= ChartCurrentPlots(points); ++i) {
    const TPtsGroupRec* plot = points.Plot(i);
    const int32_t count = std::min(ChartPoints(plot), shown);
    if (ChartPoints(plot) == 0) continue;
    const int32_t offset = k * (thickness + 1);
    ++k;
    for (int32_t item = 1; item <= count; ++item) {
      const int32_t column = (item - 1) / perColumn;
      const int32_t left = area.left + 20 + column * columnWidth;
      RGBColor c;
      ChartItemColor(graph, item, item == selected, c);
      render.SetForeColor(c);
      int32_t right = left + RoundSingleToInt(plot->fPoints->GetX(item));
      // A count too small to show still gets a sliver.
      if (right == left && plot->fPoints->GetValue(item) > 0) ++right;
      const int32_t top = barTop + offset + RoundSingleToInt(plot->fPoints->GetY(item));
      const Rect bar{ChartClampShort(top), ChartClampShort(left), ChartClampShort(top + thickness),
                     ChartClampShort(right)};
      render.DoPaintRect(bar);
      if (i == first)
        render.DoPaintRect(Rect{ChartClampShort(top - thickness - 10), bar.left, bar.bottom,
                                ChartClampShort(left + 1)});
      if (withPoints >= 2) {
        render.SaveState();
        const std::u16string label = ChartPlotLabelText(points, render, i, 3, true);
        RGBColor lc;
        GetThemeBkgrColor(12, frame.active, lc);
        LightenRGBColor(lc, 1.8f);
        render.SetForeColor(lc);
        render.DrawText(label, Point{ChartClampShort(bar.bottom - 2), ChartClampShort(right + 5)});
        render.RestoreState();
      }
    }
  }
  render.RestoreState();
}

void DrawPieChart(const TGraphChartFrame& frame, TRender& render) {
  if (frame.graph == nullptr || frame.graph->Points() == nullptr) return;
  TGraphData& graph = *frame.graph;
  const TGraphPoints& points = *graph.Points();
  ChartEraseBackground(frame, render);
  Rect area;
  PlotArea(graph, area);
  const int32_t diameter = PieDiameter(graph, area);
  if (graph.fDataView != nullptr) graph.fDataView->fPieDiameter = diameter;
  if (graph.fView != nullptr && frame.legend) {
    render.SaveState();
    frame.legend(render);
    render.RestoreState();
  }
  if (ChartPlotsWithPoints(points) == 0) return;
  const Point center{static_cast<int16_t>((area.top + area.bottom) / 2),
                     static_cast<int16_t>((area.left + area.right) / 2)};
  const int32_t selected = ChartSelectedItem(graph);

  std::vector<TPieRing> rings;
  PlanPieRings(points, center, diameter, rings);
  for (const TPieRing& ring : rings) {
    RGBColor c;
    if (ring.ring > 1) {
      // A white border between this ring and the one outside it.
      GetColorCodeRGB(kChartWhiteCode, c);
      render.SetForeColor(c);
      Rect disc = ring.box;
      disc.top = ChartClampShort(disc.top - 2);
      disc.left = ChartClampShort(disc.left - 2);
      disc.bottom = ChartClampShort(disc.bottom + 2);
      disc.right = ChartClampShort(disc.right + 2);
      render.DoPaintOval(disc);
    }
    for (const TPieWedge& wedge : ring.wedges) {
      if (wedge.rest) {
        c = RGBColor{0xDBDB, 0xDBDB, 0xDBDB};
        if (selected > 0 && selected >= wedge.item) LightenSelected(c);
      } else {
        ChartItemColor(graph, wedge.item, wedge.item == selected, c, wedge.slot);
      }
      render.SetForeColor(c);
      render.DoPaintArc(ring.box, wedge.start, wedge.end);
    }
  }

  render.SaveState();
  Rect clip = frame.content;
  if (graph.fDataView != nullptr) ChartMoveRect(clip, graph.fDataView->fOrigin.h, graph.fDataView->fOrigin.v);
  render.ClipRect(clip);
  RGBColor textColor;
  ChartTextColor(graph, textColor);
  const bool savedCodePage = render.NonMacRomanText();
  render.SetNonMacRomanText(frame.classCodePage);
  std::vector<TWedgeLabel> labels;
  PlaceWedgeLabels(graph, render, center, diameter, area, frame.classLanguage, labels);
  for (const TWedgeLabel& label : labels) {
    render.SetForeColor(textColor);
    if (label.item > 0) {
      DrawItemLabel(graph, render, label.item, 3, label.value, label.itemAt, label.secondAt, label.glossAt,
                    label.valueAt, ChartItemLanguage(graph, frame.classLanguage, label.item));
    } else {
      render.SaveState();
      SetGraphFont(graph, render, 1, false, false, 3);
      render.DrawAnsiText(label.value, label.itemAt);
      render.RestoreState();
    }
    // The dotted leader from the label to its wedge.
    const int16_t penMode = render.GetPenMode();
    render.SetPenMode(kPenModeDotted);
    render.DisposePath();
    render.MoveTo(label.anchor.h, label.anchor.v);
    render.LineTo(label.leaderTo.h, label.leaderTo.v);
    render.FramePath();
    render.SetPenMode(penMode);
  }
  render.SetNonMacRomanText(savedCodePage);
  render.RestoreState();

  ChartDrawPieTitles(frame, render, center, diameter);
}
