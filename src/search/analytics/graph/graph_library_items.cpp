#include "search/analytics/graph/graph_library_items.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "foundation/typed_arrays.h"
#include "panes/browse/search_all_lists.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_items.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "search/analytics/statistics_tally.h"
#include "settings/records/analysis_display_rec.h"

namespace {

bool LibraryTextRow(const TSearchAllObj* row) {
  return row != nullptr && row->fModuleKind == 0 && row->fHits > 0 && row->fBookPositions != nullptr &&
         row->fStandardWordStats != nullptr;
}

// The row's hits that match the class and value, marked with the row.
void LibraryFilterRow(const TSearchAllObj& row, int32_t rowNumber, ESortType filterClass, int32_t value,
                      const TTallySettings* settings, TWdStatInfoArray& taken, int32_t& count) {
  TSortTypeArray classes;
  TLongIntArray values;
  classes.Add(filterClass);
  values.Add(value);
  TWdStatInfoArray matched;
  int32_t matchedCount = 0;
  FilterHitWords(row.fStandardWordStats.get(), std::min(row.fStandardStatsCount, row.fStandardWordStats->GetCount()),
                 &classes, &values, settings, matched, matchedCount);
  for (int32_t n = 1; n <= matchedCount; ++n) {
    TWdStatInfo info;
    matched.GetInfo(n, info);
    info.resultNum = rowNumber;
    taken.Add(info);
    FreeWdStatGroupArrays(info);
    ++count;
  }
}

}  // namespace

void GetLibraryPlotHits(const TGraphData& graph, int32_t plot, bool useTags, const TTallySettings* settings,
                        TWdStatInfoArray& taken, int32_t& count) {
  const TSearchResults* results = graph.fResults;
  const TSearchAllIndex* index = results != nullptr ? results->fSearchAllResults.get() : nullptr;
  const TGraphPoints* points = graph.Points();
  if (index == nullptr || points == nullptr || plot < 1 || plot > points->fPlotKeys.Count()) return;
  const int32_t key = points->fPlotKeys.Get(plot);
  // The results' first kept class; none keeps every hit (class 0 keys all hits 0).
  ESortType filterClass = kUnknownSort;
  int32_t value = 0;
  if (results->fSortTypes != nullptr && results->fSortTypes->Count() > 0) {
    filterClass = results->fSortTypes->Get(1);
    value = results->fValues != nullptr && results->fValues->Count() > 0 ? results->fValues->Get(1) : 0;
  }
  const bool byModule = graph.fCountClass == kModuleSort;
  if (key > 0 && !byModule) {
    const TSearchAllObj* row = index->fResults.GetObj(key);
    if (LibraryTextRow(row)) LibraryFilterRow(*row, key, filterClass, value, settings, taken, count);
    return;
  }
  if (key > 0) {
    // A library item: the standard lists number lemmas (with tags) or words
    // first, then words or key numbers after them.
    const TSearchAllStandardLists* lists = index->fStandardLists.get();
    const int32_t h = (lists != nullptr ? lists->Count(useTags ? TSearchAllStandardLists::kLemmas
                                                               : TSearchAllStandardLists::kWords)
                                        : 0) +
                      1;
    if (key > h) {
      filterClass = useTags ? kLiteralSort : kKeyNumberSort;
      value = key - h;
    } else {
      filterClass = useTags ? kLexicalSort : kLiteralSort;
      value = key;
    }
  }
  for (int32_t n = 1; n <= index->fResults.Count(); ++n) {
    const TSearchAllObj* row = index->fResults.GetObj(n);
    if (LibraryTextRow(row)) LibraryFilterRow(*row, n, filterClass, value, settings, taken, count);
  }
}

void NormalizeLibraryItems(const TGraphData& graph, std::vector<TGraphItem>& items) {
  const TSearchResults* results = graph.fResults;
  const TSearchAllIndex* index = results != nullptr ? results->fSearchAllResults.get() : nullptr;
  if (index == nullptr || graph.fCountClass != kModuleSort || graph.fDisplay == nullptr ||
      !graph.fDisplay->normalizehits)
    return;
  for (TGraphItem& item : items) {
    const TSearchAllObj* row = index->fResults.GetObj(item.fKey);
    item.fCount = NormalizeByModuleWords(item.fCount, row != nullptr && row->fModuleKind == 0 ? row->fModuleWords : 0);
  }
  std::stable_sort(items.begin(), items.end(), [](const TGraphItem& a, const TGraphItem& b) {
    return a.fCount != b.fCount ? a.fCount > b.fCount : a.fKey < b.fKey;
  });
}

void BuildLibrarySplitSource(const TSearchAllIndex& index, TWdStatInfoArray& words, TGraphHitSource& source) {
  source.fHits.clear();
  source.fHitWordIndex.clear();
  source.fHitWords = &words;
  // Canonical order on the axis: 1-39, 67-84 (without 78, 80, 81), 40-66.
  std::vector<int32_t> order;
  for (int32_t b = 1; b <= 39; ++b) order.push_back(b);
  for (int32_t b = 67; b <= 84; ++b)
    if (b != 78 && b != 80 && b != 81) order.push_back(b);
  for (int32_t b = 40; b <= 66; ++b) order.push_back(b);
  std::vector<std::pair<int64_t, int32_t>> merged;
  std::vector<std::pair<int64_t, int32_t>> rowHits;
  for (int32_t n = 1; n <= index.fResults.Count(); ++n) {
    const TSearchAllObj* row = index.fResults.GetObj(n);
    if (!LibraryTextRow(row)) continue;
    const TWdStatInfoArray& stats = *row->fStandardWordStats;
    const int32_t statCount = std::min(row->fStandardStatsCount, stats.GetCount());
    // The row's words run book by book in standard book order; each book's
    // first word follows the books numbered before it.
    std::vector<int32_t> firstWord(85, 0);
    int32_t running = 0;
    for (int32_t b = 1; b <= 84; ++b) {
      firstWord[static_cast<size_t>(b)] = running;
      if (b == 78 || b == 80 || b == 81) continue;
      const auto* positions = dynamic_cast<const TInt64Array*>(row->fBookPositions->Get(b));
      if (positions != nullptr) running += positions->Count();
    }
    rowHits.clear();
    for (int32_t b : order) {
      const auto* positions = dynamic_cast<const TInt64Array*>(row->fBookPositions->Get(b));
      if (positions == nullptr) continue;
      for (int32_t i = 1; i <= positions->Count(); ++i) {
        const int32_t word = firstWord[static_cast<size_t>(b)] + i;
        // Hits past the row's words (a damaged count) count nowhere.
        if (word > statCount) break;
        TWdStatInfo info;
        stats.GetInfo(word, info);
        info.resultNum = n;
        words.Add(info);
        FreeWdStatGroupArrays(info);
        rowHits.emplace_back(positions->Get(i), words.GetCount());
      }
    }
    std::stable_sort(rowHits.begin(), rowHits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto middle = static_cast<std::ptrdiff_t>(merged.size());
    merged.insert(merged.end(), rowHits.begin(), rowHits.end());
    std::inplace_merge(merged.begin(), merged.begin() + middle, merged.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  source.fHits.reserve(merged.size());
  source.fHitWordIndex.reserve(merged.size());
  for (const auto& [hit, word] : merged) {
    source.fHits.push_back(hit);
    source.fHitWordIndex.push_back(word);
  }
}
