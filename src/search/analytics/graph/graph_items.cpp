#include "search/analytics/graph/graph_items.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

#include "documents/core/text_documents.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_library_items.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "search/analytics/statistics_tally.h"
#include "search/analytics/word_freq_table.h"

namespace {

int32_t RoundHalfAwayF(double value) {
  return static_cast<int32_t>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

// Exactly n points, the values kept and any missing ones 0.
void FitPoints(TGraphPtsArray& pts, int32_t n) {
  for (int32_t i = pts.Count() + 1; i <= n; ++i) pts.InsertPoint(0, i);
  pts.Truncate(n);
}

void EnsureBarLists(TGraphPoints& points) {
  if (points.fBarLabels1 == nullptr) points.fBarLabels1 = std::make_unique<TStrArray>();
  if (points.fBarLabels2 == nullptr) points.fBarLabels2 = std::make_unique<TStrArray>();
  if (points.fBarLabels3 == nullptr) points.fBarLabels3 = std::make_unique<TStrArray>();
  if (points.fBarLabels4 == nullptr) points.fBarLabels4 = std::make_unique<TStrArray>();
  if (points.fBarIsUnicode == nullptr) points.fBarIsUnicode = std::make_unique<TBooleanArray>();
  if (points.fBarKeys == nullptr) points.fBarKeys = std::make_unique<TLongIntArray>();
}

void EmptyBarLists(TGraphPoints& points) {
  points.fBarLabels1->Clear();
  points.fBarLabels2->Clear();
  points.fBarLabels3->Clear();
  points.fBarLabels4->Clear();
  points.fBarIsUnicode->Clear();
  points.fBarKeys->Clear();
}

void InsertEmptyBar(TGraphPoints& points, int32_t at) {
  points.fBarLabels1->Insert(std::string(), at);
  points.fBarLabels2->Insert(std::string(), at);
  points.fBarLabels3->Insert(std::string(), at);
  points.fBarLabels4->Insert(std::string(), at);
  points.fBarIsUnicode->Insert(false, at);
  points.fBarKeys->Insert(0, at);
}

std::string CutAtComma(const std::string& text) { return text.substr(0, text.find(',')); }

// The label as a bar shows it: a key number's up to its tab, else with
// tabs as blanks.
std::string BarLabelOf(const TGraphItem& item, ESortType countClass) {
  std::string label = item.fLabel;
  if (countClass == kKeyNumberSort) {
    if (const size_t tab = label.find('\t'); tab != std::string::npos) label.resize(tab);
  } else {
    std::replace(label.begin(), label.end(), '\t', ' ');
  }
  return label;
}

void SetBarTexts(TGraphPoints& points, int32_t at, const TGraphItem& item, ESortType countClass) {
  std::string label = item.fLabel;
  std::string second = item.fSecond;
  std::string gloss = item.fGloss;
  if (countClass == kKeyNumberSort) {
    // A key number's text carries its second text after a tab.
    if (const size_t tab = label.find('\t'); tab != std::string::npos) {
      if (second.empty()) second = label.substr(tab + 1);
      label.resize(tab);
    }
    second = CutAtComma(second);
    gloss = CutAtComma(gloss);
  } else {
    std::replace(label.begin(), label.end(), '\t', ' ');
  }
  points.fBarLabels1->Put(label, at);
  points.fBarLabels2->Put(second, at);
  points.fBarLabels3->Put(gloss, at);
  points.fBarLabels4->Put(item.fAlt, at);
  points.fBarKeys->Put(item.fKey, at);
  points.fBarIsUnicode->Put(item.fUnicode, at);
}

// The bar an item of a later plot merges into: by key for the key classes,
// else by its label.
int32_t FindBar(const TGraphPoints& points, const TGraphItem& item, ESortType countClass) {
  const int32_t bars = points.fBarLabels1->Count();
  const bool byKey = countClass < kTagSort || item.fKeyed;
  const std::string label = byKey ? std::string() : BarLabelOf(item, countClass);
  for (int32_t j = 1; j <= bars; ++j) {
    if (byKey ? points.fBarKeys->Get(j) == item.fKey : points.fBarLabels1->Get(j) == label) return j;
  }
  return 0;
}

// Where a new item of plot `plot` goes: before the first bar whose value in
// the earlier plots (the first of them with a positive value there) is
// smaller than the item's count; after the last bar otherwise.
int32_t InsertionPlace(const TGraphPoints& points, int32_t firstPlot, int32_t plot, int32_t count) {
  const int32_t bars = points.fBarLabels1->Count();
  for (int32_t j = 1; j <= bars; ++j) {
    for (int32_t q = firstPlot; q < plot; ++q) {
      const TPtsGroupRec* rec = points.Plot(q);
      const int32_t value = rec != nullptr && rec->fPoints != nullptr ? rec->fPoints->GetValue(j) : 0;
      if (value > 0) {
        if (value < count) return j;
        break;
      }
    }
  }
  return bars + 1;
}

// The language of a plot split by item, from the class.
int16_t ClassLanguage(ESortType countClass, const TSearchResults* results) {
  if (results == nullptr) return 1;
  switch (countClass) {
    case kLexicalSort:
      return results->fEntryMode;
    case kLiteralSort:
      return results->fSecondLanguage == 10 ? int16_t{10} : results->fEntryMode;
    case kAlignedLexSort:
    case kAlignedInflectSort:
      return results->fEntryMode == 3 ? int16_t{2} : int16_t{3};
    default:
      return 1;
  }
}

static_assert(std::tuple_size_v<THitWordDescription> == TWordHitRec::kInfoCount);

// The class and the description of a hit word, as the plots' word lists
// compare them.
using TClassedHitWord = std::array<int32_t, 1 + TWordHitRec::kInfoCount>;

TClassedHitWord ClassedHitWord(ESortType countClass, int32_t n, const TWdStatInfoArray& stats) {
  TClassedHitWord word{};
  word[0] = countClass;
  THitWordDescription description{};
  int16_t language = 1;
  GetHitWordByClass(countClass, n, stats, description, language);
  std::copy(description.begin(), description.end(), word.begin() + 1);
  return word;
}

TClassedHitWord WordOfRec(const TWordHitRec& rec) {
  TClassedHitWord word{};
  word[0] = rec.fClass;
  for (int32_t k = 0; k < TWordHitRec::kInfoCount; ++k) word[static_cast<size_t>(k) + 1] = rec.fWordInfo[k];
  return word;
}

// A hit read from a list owns the group arrays the read made for it.
struct TReadHit {
  TWdStatInfo info;
  TReadHit() = default;
  TReadHit(const TReadHit&) = delete;
  TReadHit& operator=(const TReadHit&) = delete;
  ~TReadHit() { FreeWdStatGroupArrays(info); }
};

// The entry of the source's word list that hit h stands for; 0 when none.
int32_t HitWordNumber(const TGraphHitSource& source, size_t h) {
  if (source.fHitWords == nullptr || h >= source.fHitWordIndex.size()) return 0;
  const int32_t n = source.fHitWordIndex[h];
  return n >= 1 && n <= source.fHitWords->GetCount() ? n : 0;
}

bool HitWordAt(const TGraphHitSource& source, size_t h, TWdStatInfo& info) {
  const int32_t n = HitWordNumber(source, h);
  if (n == 0) return false;
  source.fHitWords->GetInfo(n, info);
  return true;
}

}  // namespace

void GetHitWordByClass(ESortType countClass, int32_t n, const TWdStatInfoArray& stats, THitWordDescription& word,
                       int16_t& language) {
  word.fill(0);
  const bool paired = countClass == kAlignedLexSort || countClass == kAlignedInflectSort;
  language = paired ? int16_t{0} : int16_t{1};
  if (n < 1 || n > stats.GetCount()) return;
  switch (countClass) {
    case kModuleSort:
      word[0] = stats.GetResultNum(n);
      break;
    case kLexicalSort:
      word[0] = stats.GetLex(n);
      break;
    case kLiteralSort:
      word[0] = stats.GetWord(n);
      break;
    case kSyntaxSort:
      word[0] = stats.GetSyntax(n);
      break;
    case kAlignedLexSort:
    case kAlignedInflectSort: {
      const int32_t count = std::clamp(stats.GetNumPairedWds(n), 0, static_cast<int32_t>(word.size()));
      if (count == 0) break;
      THitWordDescription all{};
      if (countClass == kAlignedLexSort)
        stats.GetPairedWordsA(n, all.data());
      else
        stats.GetPairedWordsB(n, all.data());
      std::copy_n(all.begin(), count, word.begin());
      break;
    }
    default:
      word[0] = stats.GetTag(n);
      break;
  }
}

int32_t GraphItemKey(ESortType countClass, const TWdStatInfo& hit, const TTallySettings* settings) {
  const bool attribute = countClass == kPartSpeechSort || (countClass >= kPartSpeech2 && countClass <= kPartSpeech11);
  if (attribute && settings != nullptr && settings->fTagTable != nullptr) {
    int32_t value = 0;
    GetTagAttribute(countClass, hit.Tag, settings->fHebrew, value, settings->fTagTable, settings->fDatabase,
                    settings->fSecond);
    return value;
  }
  TWdHitStatInfo record;
  record.wdStat = hit;
  const int32_t key = GetEntryKey(countClass, record);
  ClearWdStatGroupRefs(record);  // the copy borrows the hit's arrays
  return key;
}

void TallyItems(const TWdStatInfoArray* hits, int32_t count, ESortType countClass, const TTallySettings* settings,
                std::vector<TGraphItem>& items) {
  items.clear();
  if (hits == nullptr) return;
  count = std::clamp(count, 0, hits->GetCount());
  std::unordered_map<int32_t, int32_t> byKey;
  TReadHit hit;
  for (int32_t n = 1; n <= count; ++n) {
    hits->GetInfo(n, hit.info);
    ++byKey[GraphItemKey(countClass, hit.info, settings)];
  }
  items.reserve(byKey.size());
  for (const auto& [key, hitCount] : byKey) {
    TGraphItem item;
    item.fKey = key;
    item.fCount = hitCount;
    items.push_back(item);
  }
  std::sort(items.begin(), items.end(), [](const TGraphItem& a, const TGraphItem& b) {
    return a.fCount != b.fCount ? a.fCount > b.fCount : a.fKey < b.fKey;
  });
}

int32_t NormalizeByModuleWords(int32_t count, int64_t moduleWords) {
  if (moduleWords <= 0) return 0;
  const float perTenMillion = static_cast<float>(count) / static_cast<float>(moduleWords) * 10000000.0f;
  return RoundHalfAwayF(perTenMillion);
}

void FillItemPlot(TGraphPoints& points, int32_t plot, int32_t firstPlot, const std::vector<TGraphItem>& items,
                  ESortType countClass, TGraphItemLabels& labels, const TSearchResults* results, bool& hasItems) {
  TPtsGroupRec* rec = points.Plot(plot);
  if (rec == nullptr) return;
  if (rec->fPoints == nullptr) rec->fPoints = new TGraphPtsArray();
  EnsureBarLists(points);
  if (firstPlot == 0) EmptyBarLists(points);
  TGraphPtsArray& pts = *rec->fPoints;
  pts.SetCount(points.fBarLabels1->Count());
  int32_t appended = 0;
  for (const TGraphItem& given : items) {
    TGraphItem item = given;
    if (!labels.LabelItem(countClass, item)) continue;
    if (firstPlot > 0 && firstPlot < plot) {
      if (const int32_t found = FindBar(points, item, countClass); found > 0) {
        pts.SetValue(item.fCount, found);
      } else {
        const int32_t at = InsertionPlace(points, firstPlot, plot, item.fCount);
        InsertEmptyBar(points, at);
        for (int32_t q = firstPlot; q < plot; ++q) {
          TPtsGroupRec* earlier = points.Plot(q);
          if (earlier == nullptr || earlier->fPoints == nullptr) continue;
          earlier->fPoints->InsertPoint(0, at);
          earlier->fNumPoints = earlier->fPoints->Count();
        }
        // Values already set at and after this place move with their bars.
        pts.InsertPoint(item.fCount, at);
        SetBarTexts(points, at, item, countClass);
      }
    } else {
      const int32_t at = points.fBarLabels1->Count() + 1;
      InsertEmptyBar(points, at);
      pts.InsertPoint(item.fCount, at);
      SetBarTexts(points, at, item, countClass);
      ++appended;
    }
    hasItems = true;
  }
  const int32_t bars = points.fBarLabels1->Count();
  rec->fNumPoints = firstPlot > 0 && firstPlot < plot ? bars : appended;
  FitPoints(pts, rec->fNumPoints);
  if (results != nullptr) {
    rec->fTitle = results->fEntryText.substr(0, 255);
    rec->fLanguage = results->fEntryMode;
    rec->fTitleIsAnsi = results->fEntryFlag;
  }
}

void FilterHitWords(const TWdStatInfoArray* hits, int32_t count, const TSortTypeArray* classes,
                    const TLongIntArray* values, const TTallySettings* settings, TWdStatInfoArray& taken,
                    int32_t& takenCount) {
  if (hits == nullptr) return;
  count = std::clamp(count, 0, hits->GetCount());
  const int32_t classCount = classes != nullptr ? classes->Count() : 0;
  TReadHit hit;
  for (int32_t n = 1; n <= count; ++n) {
    hits->GetInfo(n, hit.info);
    bool match = true;
    for (int32_t c = 1; c <= classCount && match; ++c) {
      const int32_t wanted = values != nullptr ? values->Get(c) : 0;
      match = GraphItemKey(classes->Get(c), hit.info, settings) == wanted;
    }
    if (!match) continue;
    taken.Add(hit.info);
    ++takenCount;
  }
}

void FillItemCharts(TGraphData& graph, TGraphItemLabels& labels, const TTallySettings* settings, bool useTags) {
  TGraphPoints& points = *graph.fThePoints;
  const TSearchResults* results = graph.fResults;
  const auto countClass = static_cast<ESortType>(graph.fDisplay != nullptr ? graph.fDisplay->theclass : 0);
  graph.fCountClass = countClass;
  points.fNumPlots = 1;
  int32_t firstPlot = 0;
  const int32_t keys = std::min(points.fPlotKeys.Count(), kGraphMaxPlots);
  for (int32_t i = 1; i <= keys; ++i) {
    std::vector<TGraphItem> items;
    if (graph.fDocKind == kGraphFromLibrarySearch) {
      // A search across the library: the hits of the searched texts' rows.
      TWdStatInfoArray taken;
      int32_t takenCount = 0;
      GetLibraryPlotHits(graph, i, useTags, settings, taken, takenCount);
      TallyItems(&taken, takenCount, countClass, settings, items);
      NormalizeLibraryItems(graph, items);
    } else if (results != nullptr && results->fSortTypes != nullptr && results->fSortTypes->Count() > 0) {
      // The search was narrowed to classes kept from an analysis: only the
      // hits that match all of them.
      TWdStatInfoArray taken;
      int32_t takenCount = 0;
      FilterHitWords(results->fWordStats.get(), results->fNHits, results->fSortTypes.get(), results->fValues.get(),
                     settings, taken, takenCount);
      TallyItems(&taken, takenCount, countClass, settings, items);
    } else if (results != nullptr) {
      TallyItems(results->fWordStats.get(), results->fNHits, countClass, settings, items);
    }
    bool hasItems = false;
    FillItemPlot(points, i, firstPlot, items, countClass, labels, results, hasItems);
    if (hasItems && firstPlot == 0) firstPlot = i;
    points.fNumPlots = i;
  }
}

int32_t FrequencyRowValue(int32_t countClass, const TTableRec& row) {
  switch (countClass) {
    case 2:
      return row.fHits;
    case 3:
      return row.fWords;
    case 4:
      return row.fVerses;
    default:
      return RoundHalfAwayF(static_cast<double>(row.fRatio) * 1000.0);
  }
}

std::string FrequencyRowLabel(const std::string& name) {
  const size_t first = name.find_first_not_of("\r -");
  return first == std::string::npos ? std::string() : name.substr(first);
}

void FillWordFrequencyChart(TGraphData& graph, const TGraphLayoutStep& layout) {
  TGraphPoints& points = *graph.fThePoints;
  EnsureBarLists(points);
  EmptyBarLists(points);
  points.fNumPlots = 1;
  TPtsGroupRec* plot = points.Plot(1);
  const int32_t countClass = graph.fDisplay != nullptr ? graph.fDisplay->theclass : 1;
  TWdFreqDisplayRec settings;
  if (graph.fDisplay != nullptr) {
    settings.showchapters = graph.fDisplay->showchapterdetails;
    if (graph.fDisplay->sortbycount) settings.tablesortmode = static_cast<int16_t>(countClass >= 1 && countClass <= 4 ? countClass + 1 : 0);
  }
  TTableArray table;
  const bool ok = graph.fResults != nullptr &&
                  ComputeWordFrequency(*graph.fResults, graph.fModule, settings, true, nullptr, table);
  if (plot != nullptr) {
    plot->fNumPoints = 0;
    plot->fPoints->Clear();
    if (ok) {
      for (int32_t r = 1; r <= table.Count(); ++r) {
        const TTableRec* row = table.Row(r);
        if (row == nullptr || row->fHits <= 0) continue;
        TGraphItem item;
        item.fLabel = FrequencyRowLabel(row->fName);
        const int32_t at = points.fBarLabels1->Count() + 1;
        InsertEmptyBar(points, at);
        SetBarTexts(points, at, item, kUnknownSort);
        plot->fPoints->InsertPoint(FrequencyRowValue(countClass, *row), at);
        plot->fNumPoints = at;
      }
      FitPoints(*plot->fPoints, plot->fNumPoints);
      plot->fTitle = graph.fResults->fEntryText.substr(0, 255);
      plot->fLanguage = graph.fResults->fEntryMode;
      plot->fTitleIsAnsi = graph.fResults->fEntryFlag;
    }
  }
  table.FreeAll();
  if (layout) layout(graph);
}

void FillSplitWordLists(const TGraphHitSource& source, ESortType countClass,
                        const std::vector<int32_t>& plotKeys, const TTallySettings* settings,
                        TWordHitHandleArray& lists) {
  std::vector<std::map<TClassedHitWord, bool>> seen(plotKeys.size());
  TReadHit hit;
  TWdStatInfo& info = hit.info;
  for (size_t h = 0; h < source.fHits.size(); ++h) {
    if (!HitWordAt(source, h, info)) continue;
    const int32_t key = GraphItemKey(countClass, info, settings);
    for (size_t k = 0; k < plotKeys.size(); ++k) {
      if (plotKeys[k] != key) continue;
      const auto word = ClassedHitWord(countClass, source.fHitWordIndex[h], *source.fHitWords);
      if (!seen[k].emplace(word, true).second) continue;
      TWordHitHandle* list = lists.Get(static_cast<int32_t>(k) + 1);
      if (list == nullptr) continue;
      auto* rec = new TWordHitRec();
      rec->fClass = static_cast<int16_t>(countClass);
      for (int32_t v = 0; v < TWordHitRec::kInfoCount; ++v) rec->fWordInfo[v] = word[static_cast<size_t>(v) + 1];
      list->Add(rec);
    }
  }
}

void CountSplitHits(TGraphPoints& points, const TGraphHitSource& source, const TWordHitHandleArray& lists,
                    ESortType countClass) {
  const int32_t plots = std::clamp(points.fNumPlots, 0, kGraphMaxPlots);
  if (plots == 0 || points.Plot(1) == nullptr) return;
  const int32_t n = points.Plot(1)->fNumPoints;
  for (int32_t i = 1; i <= plots; ++i) {
    TPtsGroupRec* rec = points.Plot(i);
    if (rec == nullptr) continue;
    rec->fNumPoints = n;
    rec->fPoints->SetCount(n);
  }
  // Each distinct word with the plots whose lists hold it.
  std::map<TClassedHitWord, uint8_t> plotsOfWord;
  for (int32_t i = 1; i <= plots; ++i) {
    const TWordHitHandle* list = lists.Get(i);
    for (int32_t w = 1; list != nullptr && w <= list->Count(); ++w)
      if (const TWordHitRec* rec = list->Get(w)) plotsOfWord[WordOfRec(*rec)] |= static_cast<uint8_t>(1u << (i - 1));
  }
  std::array<int32_t, kGraphMaxPlots> inStep{};
  std::array<int32_t, kGraphMaxPlots> previous{};
  WalkHitSteps(points, n, source.fHits, [&](const TGraphStep& step) {
    inStep.fill(0);
    for (size_t h = step.firstHit; h < step.endHit; ++h) {
      const int32_t entry = HitWordNumber(source, h);
      if (entry == 0) continue;
      const auto found = plotsOfWord.find(ClassedHitWord(countClass, entry, *source.fHitWords));
      if (found == plotsOfWord.end()) continue;
      for (int32_t i = 0; i < plots; ++i)
        if ((found->second & (1u << i)) != 0) ++inStep[static_cast<size_t>(i)];
    }
    if (step.groupStart) previous.fill(0);
    for (int32_t i = 0; i < plots; ++i) {
      TPtsGroupRec* rec = points.Plot(i + 1);
      if (rec == nullptr) continue;
      const int32_t count = inStep[static_cast<size_t>(i)];
      if (step.groupRest) {
        rec->fPoints->AddToValue(count, step.point);
      } else {
        rec->fPoints->SetValue(count + previous[static_cast<size_t>(i)], step.point);
        previous[static_cast<size_t>(i)] = count;
      }
    }
  });
}

void SplitByItem(TGraphData& graph, const TGraphHitSource& source, bool keepPlots, ESortType countClass,
                 TGraphItemLabels& labels, const TTallySettings* settings) {
  TGraphPoints& points = *graph.fThePoints;
  const TSearchResults* results = graph.fResults;
  graph.fCountClass = countClass;
  TWordHitHandleArray lists;
  std::vector<TGraphItem> items;
  // The source's hit words in walking order.
  TWdStatInfoArray ordered;
  {
    TReadHit hit;
    for (size_t h = 0; h < source.fHits.size(); ++h)
      if (HitWordAt(source, h, hit.info)) ordered.Add(hit.info);
  }
  TallyItems(&ordered, ordered.GetCount(), countClass, settings, items);
  if (source.fError) items.clear();
  if (!keepPlots) points.fNumPlots = 0;
  std::vector<int32_t> plotKeys(static_cast<size_t>(kGraphMaxPlots), INT32_MIN);
  const int16_t language = ClassLanguage(countClass, results);
  for (TGraphItem item : items) {
    if (!labels.LabelItem(countClass, item)) continue;
    std::string title = item.fLabel;
    std::replace(title.begin(), title.end(), '\t', ' ');
    int32_t target = 0;
    if (keepPlots) {
      for (int32_t i = 1; i <= points.fNumPlots && target == 0; ++i)
        if (points.Plot(i) != nullptr && points.Plot(i)->fTitle == title) target = i;
    }
    if (target == 0) {
      if (points.fNumPlots >= kGraphMaxPlots) {
        if (keepPlots) continue;
        break;
      }
      target = ++points.fNumPlots;
    }
    TPtsGroupRec* plot = points.Plot(target);
    if (plot == nullptr) continue;
    SetupPlot(*plot, points.fWordGroups.get(), points.fNumWordGroups, 2, source.fDensity, language, title, true,
              !item.fUnicode);
    plotKeys[static_cast<size_t>(target - 1)] = item.fKey;
  }
  FillSplitWordLists(source, countClass, plotKeys, settings, lists);
  for (int32_t i = points.fNumPlots + 1; i <= kGraphMaxPlots; ++i) {
    TPtsGroupRec* plot = points.Plot(i);
    if (plot == nullptr) continue;
    plot->fNumPoints = 0;
    plot->fPoints->Clear();
  }
  CountSplitHits(points, source, lists, countClass);
}
