#include "search/analytics/graph/graph_fonts.h"

#include <algorithm>

#include "foundation/number_format.h"
#include "foundation/string_arrays.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "platform/drawing/render.h"
#include "platform/fonts/font_cache.h"
#include "platform/fonts/script_fonts.h"
#include "platform/fonts/system_font.h"
#include "platform/text/text_services.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_labels.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_search_text.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/pane_display_rec.h"
#include "settings/texts/tool_display_rec.h"

namespace {

struct FontsRow {
  int16_t language;
  const char* family;
  int16_t step2;
  int16_t step3;
  int16_t other;
};

constexpr FontsRow kFontsRows[] = {
    {2, "Corvessa", 14, 18, 12}, {3, "Tamberin", 18, 24, 18}, {4, "Olvanis", 14, 18, 10},
    {5, "Scrivel", 14, 18, 10},  {6, "Qubrith", 18, 24, 18},  {7, "Fennari", 21, 30, 21},
    {8, "Tobrenn", 18, 24, 18},  {10, "Orthane", 14, 18, 12},
};
constexpr FontsRow kFontsDefaultRow = {0, kGraphLabelFont, 14, 18, 10};

int32_t FontsStepSize(const FontsRow& row, int16_t sizeStep) {
  return sizeStep == 2 ? row.step2 : sizeStep == 3 ? row.step3 : row.other;
}

// The display font a Unicode module shows its text in; empty for others.
std::string FontsModuleFont(const TGraphData& graph) {
  const TProtoVersion* module = graph.fModule;
  if (module == nullptr || !module->IsUnicode()) return {};
  if (const auto* tool = dynamic_cast<const THelpsVersion*>(module))
    return tool->fDisplayRec != nullptr ? tool->fDisplayRec->font : std::string();
  if (const auto* text = dynamic_cast<const TVersion*>(module))
    return text->fVerseDisplay != nullptr ? text->fVerseDisplay->font : std::string();
  return {};
}

std::string FontsItem(const TStrArray* list, int32_t k) {
  if (list == nullptr || k < 1 || k > list->Count()) return {};
  return list->Get(k);
}

std::string FontsTrim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int32_t FontsWidth(TRender& render, const std::string& text) {
  return text.empty() ? 0 : render.TextWidthAnsi(text);
}

void FontsMove(Point& p, int32_t dh, int32_t dv) {
  p.h = static_cast<int16_t>(std::clamp<int32_t>(p.h + dh, -32767, 32766));
  p.v = static_cast<int16_t>(std::clamp<int32_t>(p.v + dv, -32767, 32766));
}

int32_t FontsPlotPoints(const TGraphPoints& points, int32_t plot) {
  const TPtsGroupRec* group = points.Plot(plot);
  return group != nullptr ? std::clamp(group->fNumPoints, 0, group->fPoints->Count()) : 0;
}

}  // namespace

void FontForLanguage(int16_t language, int16_t sizeStep, std::string& fontName, int32_t& size, bool useSystemFont) {
  if (useSystemFont) {
    DefaultFontName(fontName);
    size = FontsStepSize(kFontsDefaultRow, sizeStep);
    return;
  }
  const FontsRow* row = &kFontsDefaultRow;
  for (const FontsRow& r : kFontsRows)
    if (r.language == language) row = &r;
  fontName = row->family;
  size = FontsStepSize(*row, sizeStep);
}

void ScaleForChartSize(const TGraphData& graph, int32_t& size) {
  static constexpr double kScales[] = {0.55, 0.7, 0.8};
  if (graph.fChartSize >= 1 && graph.fChartSize <= 3) size = RoundSingleToInt(size * kScales[graph.fChartSize - 1]);
}

void SetGraphFont(const TGraphData& graph, TRender& render, int16_t language, bool useModuleFont,
                  bool useSystemFont, int16_t sizeStep) {
  std::string fontName;
  int32_t size = 0;
  FontForLanguage(language, sizeStep, fontName, size, useSystemFont);
  if (useModuleFont) {
    const std::string own = FontsModuleFont(graph);
    if (!own.empty()) fontName = own;
  }
  if (graph.fView == nullptr) ScaleForChartSize(graph, size);
  render.SetFont(fontName, 0, static_cast<float>(size));
}

int32_t MeasurePlotLabels(const TGraphPoints& points, TRender& render, int32_t count) {
  int32_t widest = 0;
  int32_t ladderSize = 0;
  GetFontSizeForStep(3, ladderSize);
  render.SaveState();
  const int32_t last = std::min(count, kGraphMaxPlots);
  for (int32_t i = 1; i <= last; ++i) {
    if (FontsPlotPoints(points, i) == 0) continue;
    int16_t language = 1;
    std::u16string textU;
    std::string text;
    points.fLabels.GetLabel(i, language, textU, text);
    std::u16string shown = textU.empty() ? MacRomanToUStr(text) : textU;
    if (language == 1) {
      render.SetFont(kGraphLabelFont, 0, static_cast<float>(ladderSize));
      if (textU.empty()) {
        // Byte labels go through the MacRoman case mapping, as they are stored.
        std::string upper = text;
        for (char& c : upper) {
          auto ch = static_cast<uint8_t>(c);
          bool changed = false;
          UpperCaseMacRomanChar(ch, changed);
          c = static_cast<char>(ch);
        }
        shown = MacRomanToUStr(upper);
      } else {
        UpperCaseW(shown);
      }
    } else {
      int16_t displaySize = 0;
      std::string fontName;
      bool rightToLeft = false;
      GetLanguageFontAndSize(language, static_cast<int16_t>(ladderSize), false, displaySize, fontName, rightToLeft);
      render.SetFont(fontName, 0, displaySize);
      if (IsRightToLeftFont(fontName)) std::reverse(shown.begin(), shown.end());
    }
    widest = std::max(widest, render.TextWidth(shown));
  }
  render.RestoreState();
  return widest;
}

void MeasureBarLabel(const TGraphPoints& points, int32_t item, int16_t sizeStep, TBarLabelPlaces& places,
                     bool countOnRight, TRender& render, const std::string& countText, int32_t lines,
                     int16_t language, const Point& start) {
  places = TBarLabelPlaces{};
  const TGraphData* graph = points.fGraphData;
  const std::string t1 = FontsItem(points.fBarLabels1.get(), item);
  const std::string t2 = FontsItem(points.fBarLabels2.get(), item);
  const std::string t3 = FontsTrim(FontsItem(points.fBarLabels3.get(), item));
  const bool unicode = points.fBarIsUnicode != nullptr && item >= 1 && item <= points.fBarIsUnicode->Count() &&
                       points.fBarIsUnicode->Get(item);
  const bool twoLines = !t2.empty() && !t3.empty() && lines > 1;
  const bool withCount = !countText.empty();

  render.SaveState();
  const bool savedCodePage = render.NonMacRomanText();
  if (graph != nullptr) SetGraphFont(*graph, render, language, unicode, false, sizeStep);
  if (unicode) render.SetFontName(kGraphUnicodeItemFont);
  float ascent = 0, descent = 0, leading = 0;
  render.GetFontInfo(ascent, descent, leading);
  int32_t lineHeight = RoundSingleToInt(ascent + descent + leading);

  render.SetNonMacRomanText(unicode);
  const int32_t w1 = FontsWidth(render, t1);
  const int32_t w2 = FontsWidth(render, t2);
  // Key numbers starting with H are Hebrew; their glosses are set in Hebrew.
  const int16_t glossLanguage = !t1.empty() && t1[0] == 'H' ? int16_t{3} : int16_t{2};
  if (graph != nullptr) SetGraphFont(*graph, render, glossLanguage, false, false, sizeStep);
  const int32_t w3 = FontsWidth(render, t3);
  int32_t w4 = 0;
  if (withCount) {
    if (graph != nullptr) SetGraphFont(*graph, render, language, unicode, false, sizeStep);
    // Counts are drawn in the bold label face at the text's size.
    render.SetFont(kGraphLabelFont, kFontStyleBold, render.GetFontSize());
    render.SetNonMacRomanText(false);
    w4 = FontsWidth(render, countText);
  }
  render.SetNonMacRomanText(savedCodePage);
  render.RestoreState();

  Point origin = start;
  FontsMove(origin, 8, 0);
  Point p = origin;
  int32_t x = p.h;
  auto follow = [&x](const Point& at) { x = std::max<int32_t>(x, at.h); };
  if (withCount && !countOnRight) {
    places.count = p;
    FontsMove(p, w4 + 4, 0);
    follow(p);
  }
  places.gloss = p;
  if (!t3.empty()) FontsMove(p, w3 + 4, 0);
  follow(p);
  if (twoLines) {
    p = origin;
    FontsMove(p, 0, lineHeight);
  }
  places.second = p;
  if (lines == 3)
    FontsMove(p, 0, lineHeight);
  else if (!t2.empty())
    FontsMove(p, w2 + 4, 0);
  follow(p);
  places.item = p;
  FontsMove(p, w1 + 4, 0);
  follow(p);
  if (withCount && countOnRight) {
    Point at = twoLines ? places.gloss : places.item;
    FontsMove(at, (twoLines ? w3 : w1) + 4, 0);
    places.count = at;
    FontsMove(at, w4 + 4, 0);
    follow(at);
  }
  if (!twoLines) {
    const int32_t down = unicode ? lineHeight / 4 : lineHeight / 2;
    for (Point* at : {&places.item, &places.second, &places.gloss, &places.count}) FontsMove(*at, 0, down);
  }
  places.width = x - start.h;
  if (twoLines) lineHeight *= lines;
  places.lineHeight = lineHeight + 8;
}

std::string BarCountText(const TGraphData& graph, int32_t value) {
  const int16_t position = graph.fDisplay != nullptr ? graph.fDisplay->chartlabelpos : int16_t{2};
  if (position == 1) return {};
  if (graph.fGraphKind == kGraphFrequencyBars && graph.fCountClass == 1)
    return FloatToFixedStr(2, false, value / 1000.0);
  return std::to_string(value);
}

void MeasureBarLabels(TGraphDataView& dataView, TRender& render) {
  TGraphData* graph = dataView.fOwner;
  if (graph == nullptr || graph->Points() == nullptr) return;
  const TGraphPoints& points = *graph->Points();
  int16_t language = 1;
  bool codePage = false;
  if (graph->fGraphKind != kGraphFrequencyBars) GetClassLanguage(graph->fCountClass, graph->fResults, language, codePage);
  const bool countOnRight = graph->fDisplay != nullptr && graph->fDisplay->chartlabelpos == 3;
  const int32_t plot = FirstPlotWithPoints(points.fPlotKeys, points.fPlots);
  const TPtsGroupRec* group = points.Plot(plot);
  Rect area;
  PlotArea(*graph, area);

  dataView.fBarLabelWidth = 32767;
  int32_t widest = 0;
  int32_t measured = 0;
  // Each round measures only the bars that came into view; the width only
  // grows, so the rounds end.
  while (true) {
    int32_t perColumn = 1, shown = 0, columns = 1;
    BarColumns(points, plot, area, dataView.fBarLabelWidth, perColumn, shown, columns);
    if (shown <= measured) break;
    for (int32_t j = measured + 1; j <= shown; ++j) {
      const std::string label = FontsItem(points.fBarLabels1.get(), j);
      const bool inParens = label.size() >= 2 && label.front() == '(' && label.back() == ')';
      const int32_t value = group != nullptr && j <= group->fPoints->Count() ? group->fPoints->GetValue(j) : 0;
      TBarLabelPlaces places;
      MeasureBarLabel(points, j, 3, places, countOnRight, render, BarCountText(*graph, value), 1,
                      inParens ? int16_t{1} : language, Point{});
      widest = std::max(widest, places.width);
    }
    measured = shown;
    dataView.fBarLabelWidth = widest;
  }
}

void EstimateBarLabels(TGraphDataView& dataView) {
  TGraphData* graph = dataView.fOwner;
  if (graph == nullptr) return;
  Rect area;
  PlotArea(*graph, area);
  int32_t width = area.right - area.left - 25;
  const int32_t rows = (area.bottom - area.top) / std::max(BarGroupHeight(graph, 1), 1);
  if (graph->Points() != nullptr && rows < FontsPlotPoints(*graph->Points(), 1)) width = width / 2 - 25;
  dataView.fBarLabelWidth = width;
}
