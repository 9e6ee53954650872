#include "search/analytics/graph/graph_tool_hits.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "documents/core/text_documents.h"
#include "foundation/debug_log.h"
#include "foundation/typed_arrays.h"
#include "modules/text/verse_table.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"

namespace {

struct ToolStretch {
  int64_t from = 0;
  int64_t to = 0;
};

void ToolAddGroup(TWdGroupArray& groups, int64_t start, int64_t end, int64_t sourceStart) {
  auto* group = new TWordGroupRec();
  group->fValues[0] = static_cast<int32_t>(start);
  group->fValues[1] = static_cast<int32_t>(std::max(end, start));
  group->fValues[2] = static_cast<int32_t>(sourceStart);
  groups.Add(group);
}

int32_t ToolGroupCount(const TGraphPoints& points) {
  if (points.fWordGroups == nullptr) return 0;
  return std::clamp(points.fNumWordGroups, 0, points.fWordGroups->Count());
}

// The book of a verse place, 0 outside the table.
int32_t ToolBookOfPlace(const TVsTable& table, int64_t place) {
  const int64_t last = table.fBookVerseEnds.Get(table.fBookCount);
  if (place <= kVerseBase || place > last) return 0;
  int32_t book = 0;
  table.GetBookOfVerse(static_cast<int16_t>(place), book);
  return book >= 1 && book <= table.fBookCount ? book : 0;
}

void ToolSourceError(TGraphHitSource& source, const std::string& why) {
  source.fError = true;
  WriteDebugLog("Graph of a tool search: " + why);
}

}  // namespace

int64_t ToolArticlePlace(THelpsVersion& tool, int32_t article, bool verses) {
  if (article < 1 || tool.fArticleTitle == nullptr || article > tool.fArticleTitle->Count()) return kNoToolPlace;
  if (!verses) {
    const int32_t word = tool.fArticleTitle->Get(article);
    return word >= 1 ? word : kNoToolPlace;
  }
  int16_t verse = 0;
  if (tool.fVsTable == nullptr || !GetArticleTitleVerse(&tool, article, verse)) return kNoToolPlace;
  const int32_t relative = verse - kVerseBase;
  return relative >= 1 && relative <= tool.fVsTable->GetVerseCount() ? verse : kNoToolPlace;
}

void BuildToolSource(TGraphData& graph, TGraphHitSource& source) {
  source = TGraphHitSource{};
  TGraphPoints& points = *graph.fThePoints;
  if (points.fWordGroups == nullptr) points.fWordGroups = std::make_unique<TWdGroupArray>();
  points.fWordGroups->FreeAll();
  points.fNumWordGroups = 0;
  source.fDensity = graph.fDisplay != nullptr ? std::max(graph.fDisplay->nwdsdensity, 1) : 1000;
  auto* tool = dynamic_cast<THelpsVersion*>(graph.fModule);
  const TSearchResults* results = graph.fResults;
  if (tool == nullptr || results == nullptr) {
    source.fError = true;
    return;
  }
  const TInt64Array* hits = results->fHits.get();
  const int32_t hitCount = hits != nullptr ? std::clamp(results->fNHits, 0, hits->Count()) : 0;
  source.fHits.reserve(static_cast<size_t>(hitCount));
  for (int32_t n = 1; n <= hitCount; ++n) source.fHits.push_back(hits->Get(n));

  const THelpWdListInfo* first = tool->fFields != nullptr ? tool->fFields->GetInfo(1) : nullptr;
  if (first == nullptr || tool->fArticleTitle == nullptr || tool->fArticleStart == nullptr) {
    ToolSourceError(source, "the tool has no first field or article tables");
    return;
  }
  source.fToolVerses = first->wdGroupIsScripture;
  if (source.fToolVerses && tool->fVsTable == nullptr) {
    ToolSourceError(source, "the tool has no verse table");
    return;
  }
  // Articles past the title table have no place.
  const int32_t articles = std::max(std::min(tool->fArticleCount, tool->fArticleTitle->Count()), 0);
  source.fArticlePlaces.resize(static_cast<size_t>(articles));
  for (int32_t a = 1; a <= articles; ++a)
    source.fArticlePlaces[static_cast<size_t>(a - 1)] = ToolArticlePlace(*tool, a, source.fToolVerses);

  const TToolsRange* ranges = results->fToolRangeCount > 0 ? results->fToolFields.get() : nullptr;
  const int32_t rangeCount = ranges != nullptr ? std::min(results->fToolRangeCount, ranges->GetCount()) : 0;
  source.fWholeText = rangeCount == 0;
  if (source.fWholeText) source.fToolRanges.emplace_back(1, articles);
  for (int32_t n = 1; n <= rangeCount; ++n) {
    int32_t from = 0, to = 0;
    ranges->GetRange(n, from, to);
    if (from > to) std::swap(from, to);
    from = std::max(from, 1);
    to = std::min(to, articles);
    if (from <= to) source.fToolRanges.emplace_back(from, to);
  }
  // Hits find their range by its first article.
  std::sort(source.fToolRanges.begin(), source.fToolRanges.end());
  for (const auto& [from, to] : source.fToolRanges) {
    // The stretch runs from the lowest to the highest place of the range's
    // articles, so that an article placed out of order still lies inside it.
    int64_t low = kNoToolPlace, high = kNoToolPlace;
    for (int32_t a = from; a <= to; ++a) {
      const int64_t place = source.fArticlePlaces[static_cast<size_t>(a - 1)];
      if (place == kNoToolPlace) continue;
      low = low == kNoToolPlace ? place : std::min(low, place);
      high = high == kNoToolPlace ? place : std::max(high, place);
    }
    if (low == kNoToolPlace) {
      source.fToolRangeGroups.push_back(0);
      continue;
    }
    ToolAddGroup(*points.fWordGroups, low, high, low);
    source.fToolRangeGroups.push_back(points.fWordGroups->Count());
  }
  points.fNumWordGroups = points.fWordGroups->Count();
  if (points.fNumWordGroups == 0) ToolSourceError(source, "no searched article has a place along the tool");
}

void BuildToolBooks(TGraphPoints& points, TGraphHitSource& source, const TVsTable* table) {
  if (points.fBookCoords == nullptr) points.fBookCoords = std::make_unique<TBookCoordArray>();
  points.fBookCoords->FreeAll();
  points.fNumBooks = 0;
  if (points.fWordGroups == nullptr) points.fWordGroups = std::make_unique<TWdGroupArray>();
  const int32_t groups = ToolGroupCount(points);
  std::vector<ToolStretch> stretches;
  for (int32_t k = 1; k <= groups; ++k) {
    const TWordGroupRec* group = points.fWordGroups->GetGroupRec(k);
    ToolStretch stretch;
    if (group != nullptr)
      stretch = {group->fValues[2], int64_t{group->fValues[2]} + group->fValues[1] - group->fValues[0]};
    stretches.push_back(stretch);
  }
  auto addBook = [&points](int32_t book) {
    auto* rec = new TBookCoordRec();
    rec->bookNum = static_cast<int16_t>(book);
    points.fBookCoords->Add(rec);
    ++points.fNumBooks;
  };
  std::vector<ToolStretch> laid;
  std::vector<int32_t> movedTo(static_cast<size_t>(groups) + 1, 0);
  const bool withBooks = source.fToolVerses && table != nullptr && table->fBookCount >= 1;
  int32_t lastBook = 0;
  for (int32_t k = 1; k <= groups; ++k) {
    const ToolStretch& stretch = stretches[static_cast<size_t>(k - 1)];
    const int32_t firstBook = withBooks ? ToolBookOfPlace(*table, stretch.from) : 0;
    const int32_t endBook = withBooks ? ToolBookOfPlace(*table, stretch.to) : 0;
    if (firstBook > 0 && lastBook > 0 && firstBook > lastBook + 1) {
      // Books between two searched stretches without an article of their
      // own still take their verses' room on the axis.
      laid.push_back({int64_t{table->fBookVerseEnds.Get(lastBook)} + 1, table->fBookVerseEnds.Get(firstBook - 1)});
      for (int32_t book = lastBook + 1; book < firstBook; ++book) addBook(book);
      lastBook = firstBook - 1;
    }
    laid.push_back(stretch);
    movedTo[static_cast<size_t>(k)] = static_cast<int32_t>(laid.size());
    if (firstBook > 0 && endBook >= firstBook) {
      for (int32_t book = std::max(firstBook, lastBook + 1); book <= endBook; ++book) addBook(book);
      lastBook = std::max(lastBook, endBook);
    }
  }
  points.fWordGroups->FreeAll();
  int64_t start = 0;
  for (const ToolStretch& stretch : laid) {
    const int64_t length = std::max<int64_t>(stretch.to - stretch.from, 0);
    ToolAddGroup(*points.fWordGroups, start, start + length, stretch.from);
    start += length + 1;
  }
  points.fNumWordGroups = points.fWordGroups->Count();
  for (int32_t& group : source.fToolRangeGroups)
    group = group >= 1 && group <= groups ? movedTo[static_cast<size_t>(group)] : 0;
}

void CountToolHits(TGraphPoints& points, int32_t kept, THelpsVersion& tool, const TGraphHitSource& source) {
  TPtsGroupRec* rec = points.Plot(kept + 1);
  if (rec == nullptr || rec->fPoints == nullptr) return;
  TGraphPtsArray& pts = *rec->fPoints;
  const int32_t n = std::min(rec->fNumPoints, pts.Count());
  for (int32_t i = 1; i <= n; ++i) pts.SetValue(0, i);
  const int32_t groups = ToolGroupCount(points);
  if (source.fError || n <= 0 || groups == 0) return;
  const int64_t stride = std::max(tool.fPositionsPerArticle, 1);
  const auto articles = static_cast<int32_t>(source.fArticlePlaces.size());
  // A unit past the tool's entries would read as its last article.
  const int32_t units = tool.GetNumUnits();
  // Each hit at its article's place on the axis. Articles need not follow
  // the order of their places, so the places are sorted before the walk.
  std::vector<int64_t> onAxis;
  onAxis.reserve(source.fHits.size());
  for (int64_t hit : source.fHits) {
    const int64_t unit = hit / stride;
    if (unit < 1 || unit > INT32_MAX || (units > 0 && unit > units)) continue;
    const int32_t article = tool.FindArticle(static_cast<int32_t>(unit));
    if (article < 1 || article > articles) continue;
    const int64_t place = source.fArticlePlaces[static_cast<size_t>(article - 1)];
    if (place == kNoToolPlace) continue;
    const auto after = std::upper_bound(source.fToolRanges.begin(), source.fToolRanges.end(), article,
                                        [](int32_t a, const std::pair<int32_t, int32_t>& r) { return a < r.first; });
    if (after == source.fToolRanges.begin()) continue;
    const auto range = static_cast<size_t>(after - source.fToolRanges.begin() - 1);
    if (article > source.fToolRanges[range].second || range >= source.fToolRangeGroups.size()) continue;
    const TWordGroupRec* group = points.fWordGroups->GetGroupRec(source.fToolRangeGroups[range]);
    if (group == nullptr) continue;
    const int64_t x = place + group->fValues[0] - group->fValues[2];
    if (x >= group->fValues[0] && x <= group->fValues[1]) onAxis.push_back(x);
  }
  std::sort(onAxis.begin(), onAxis.end());
  const int64_t density = std::max(source.fDensity, 1);
  size_t h = 0;
  int32_t p = 0;
  int64_t counted = 0;
  for (int32_t k = 1; k <= groups && p < n; ++k) {
    const TWordGroupRec* group = points.fWordGroups->GetGroupRec(k);
    if (group == nullptr) continue;
    const int64_t s = group->fValues[0];
    const int64_t e = std::max<int64_t>(group->fValues[1], s);
    int64_t g = std::min(s + density, e);
    while (p < n) {
      int32_t count = 0;
      while (h < onAxis.size() && onAxis[h] <= g) {
        ++count;
        ++h;
      }
      pts.SetValue(count, ++p);
      counted += count;
      if (g >= e) break;
      g = std::min(g + density, e);
    }
  }
  WriteDebugLog("Graph of a tool search: " + std::to_string(counted) + " of " + std::to_string(source.fHits.size()) +
                " hits in " + std::to_string(n) + " points");
}

bool CheckToolPlottedSearch(TGraphData& graph) {
  TGraphPoints& points = *graph.fThePoints;
  const TSearchResults* results = graph.fResults;
  if (results == nullptr) return false;
  const TToolsRange* ranges = results->fToolFields.get();
  const int32_t count = results->fToolRangeCount;
  const bool placed = count > 0 && ranges != nullptr && ranges->GetCount() > 0;
  int32_t first = 0, last = 0;
  if (placed) {
    int32_t ignored = 0;
    ranges->GetRange(1, first, ignored);
    ranges->GetRange(ranges->GetCount(), ignored, last);
  }
  bool drop = false;
  if (points.fNumPlots > 1 && results->fModuleName != points.fModuleName)
    drop = true;
  else
    drop = count != points.fRangeCount || (placed && (first != points.fRangeStart || last != points.fRangeEnd));
  if (drop) DropKeptPlots(graph);
  points.fModuleName = results->fModuleName;
  points.fRangeCount = count;
  points.fRangeStart = placed ? first : 0;
  points.fRangeEnd = placed ? last : 0;
  return drop;
}
