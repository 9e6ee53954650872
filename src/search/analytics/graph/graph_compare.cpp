#include "search/analytics/graph/graph_compare.h"

#include <algorithm>

#include "documents/core/text_documents.h"
#include "highlights/marks/diff_marks.h"
#include "highlights/marks/diff_text_verse.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_points.h"
#include "settings/records/analysis_display_rec.h"

namespace {

int32_t CompareVerseDensity(const TGraphHitSource& source) { return std::max(source.fDensity / 100, 1); }

int32_t CompareGroupCount(const TGraphPoints& points) {
  if (points.fWordGroups == nullptr) return 0;
  return std::clamp(points.fNumWordGroups, 0, points.fWordGroups->Count());
}

}  // namespace

void SetUpComparePlots(TGraphData& graph, const std::vector<std::string>& names, TGraphHitSource& source) {
  TGraphPoints& points = *graph.fThePoints;
  if (points.fWordGroups == nullptr) points.fWordGroups = std::make_unique<TWdGroupArray>();
  points.fWordGroups->FreeAll();
  points.fNumWordGroups = 0;
  auto* text = dynamic_cast<TVersion*>(graph.fModule);
  const TVsTable* table = text != nullptr ? text->fVsTable.get() : nullptr;
  if (table == nullptr || table->fBookCount < 1) source.fError = true;
  if (source.fError) {
    points.fNumPlots = 0;
    return;
  }
  const int32_t tableFirst = 1 + kVerseBase;
  const int32_t tableLast = table->fBookVerseEnds.Get(table->fBookCount);
  auto addRun = [&points](int32_t first, int32_t after) {
    auto* group = new TWordGroupRec();
    group->fValues[0] = first;
    group->fValues[1] = std::max(after, first);
    group->fValues[2] = first;
    points.fWordGroups->Add(group);
  };
  if (source.fWholeText) {
    addRun(tableFirst, tableLast + 1);
  } else {
    // Ranges past the verse table are cut to it; a range wholly outside adds nothing.
    for (const auto& [first, last] : source.fRanges) {
      const int32_t from = std::max<int32_t>(first, tableFirst);
      const int32_t to = std::min<int32_t>(last, tableLast);
      if (to >= from) addRun(from, to + 1);
    }
  }
  points.fNumWordGroups = points.fWordGroups->Count();
  source.fDensity = CompareVerseDensity(source);
  points.fNumPlots = std::clamp(static_cast<int32_t>(names.size()), 0, kGraphMaxPlots);
  for (int32_t j = 1; j <= points.fNumPlots; ++j) {
    TPtsGroupRec* plot = points.Plot(j);
    if (plot != nullptr)
      SetupPlot(*plot, points.fWordGroups.get(), points.fNumWordGroups, 1, source.fDensity, 1,
                names[static_cast<size_t>(j - 1)], true, false);
  }
}

void CountDifferences(TGraphPoints& points, int32_t plots, int32_t density, const TVerseDifferenceCount& count) {
  const int32_t groups = CompareGroupCount(points);
  const int32_t perStep = std::max(density, 1);
  const int32_t last = std::clamp(plots, 0, kGraphMaxPlots);
  for (int32_t j = 1; j <= last; ++j) {
    TPtsGroupRec* plot = points.Plot(j);
    if (plot == nullptr || plot->fPoints == nullptr) continue;
    TGraphPtsArray& pts = *plot->fPoints;
    const int32_t n = std::clamp(plot->fNumPoints, 0, pts.Count());
    for (int32_t p = 1; p <= n; ++p) pts.SetValue(0, p);
    int32_t p = 0;
    for (int32_t g = 1; g <= groups && p < n; ++g) {
      const TWordGroupRec* group = points.fWordGroups->GetGroupRec(g);
      if (group == nullptr) continue;
      const int64_t a = group->fValues[0];
      const int64_t after = std::max<int64_t>(group->fValues[1], a);
      // The run's own share of the points, as the plot was set up.
      const int64_t share = std::min<int64_t>((after - a) / perStep + 1, n - p);
      const int64_t verses = after - a;
      const int64_t step = std::max<int64_t>((verses + share / 2) / std::max<int64_t>(share, 1), 1);
      int64_t verse = a;
      for (int64_t k = 0; k < share; ++k) {
        ++p;
        int64_t sum = 0;
        for (int64_t v = verse; v < std::min(verse + step, after); ++v) sum += count(j, static_cast<int32_t>(v));
        verse += step;
        pts.SetValue(static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)), p);
      }
      // Verses the rounded steps left over count in the run's last point.
      int64_t rest = 0;
      for (int64_t v = verse; v < after; ++v) rest += count(j, static_cast<int32_t>(v));
      if (rest > 0 && p > 0) pts.AddToValue(static_cast<int32_t>(std::min<int64_t>(rest, INT32_MAX)), p);
    }
  }
}

int32_t CountVerseDifferences(TVersion& analysed, TVersion& compared, int32_t verse, const TDiffOptions& options) {
  if (analysed.fVsTable == nullptr || compared.fVsTable == nullptr) return 0;
  int32_t theirs = verse;
  if (&analysed != &compared && analysed.fVsMatch != nullptr) {
    const TVsMatch* target = compared.fVsMatch ? compared.fVsMatch.get() : compared.fVsMatch2.get();
    // Texts without match tables share their numbering.
    if (target != nullptr) {
      bool ok = false;
      ConvertVerse(analysed.fVsMatch.get(), theirs, compared.fVsTable.get(), target, ok);
      if (!ok) return 0;
    }
  }
  auto inTable = [](const TVersion& text, int32_t v) {
    const int32_t index = v - kVerseBase;
    return index >= 1 && index <= text.fVsTable->GetVerseCount();
  };
  if (!inTable(analysed, verse) || !inTable(compared, theirs)) return 0;
  TDiffHiliteArray marks;
  if (!ComputeTextVerseDifferences(analysed, verse, compared, theirs, options, marks)) return 0;
  return marks.Count();
}

bool FillComparePlots(TGraphData& graph, const std::vector<TVersion*>& compared) {
  TGraphHitSource source;
  BuildTextSource(graph, source);
  std::vector<std::string> names;
  for (const TVersion* text : compared) names.push_back(text != nullptr ? text->fModuleName : std::string());
  SetUpComparePlots(graph, names, source);
  if (source.fError) return false;
  auto* analysed = dynamic_cast<TVersion*>(graph.fModule);
  const TDiffOptions options = TDiffOptions::FromSettings();
  CountDifferences(*graph.fThePoints, graph.fThePoints->fNumPlots, source.fDensity,
                   [&](int32_t plot, int32_t verse) {
                     TVersion* other = compared[static_cast<size_t>(plot - 1)];
                     return other != nullptr && analysed != nullptr
                                ? CountVerseDifferences(*analysed, *other, verse, options)
                                : 0;
                   });
  return true;
}
