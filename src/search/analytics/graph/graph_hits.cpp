#include "search/analytics/graph/graph_hits.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "documents/core/text_documents.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_group.h"
#include "modules/tools/helps_version.h"
#include "panes/browse/search_all_lists.h"
#include "panes/browse/word_stat_arrays.h"
#include "platform/text/string_lists.h"
#include "search/analytics/graph/graph_axes.h"
#include "search/analytics/graph/graph_compare.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_items.h"
#include "search/analytics/graph/graph_library_items.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/graph/graph_tool_hits.h"
#include "search/analytics/search_results.h"
#include "search/tab/search_doc.h"
#include "settings/records/analysis_display_rec.h"
#include "text/user/error_record.h"

namespace {

constexpr int16_t kAxisCaptionList = 400;
constexpr int16_t kAxisCaptionText = 24;
constexpr int16_t kAxisCaptionTool = 64;

int32_t StepRoundHalfAway(double value) {
  return static_cast<int32_t>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

TWordGroupRec* AddWordGroup(TWdGroupArray& groups, int64_t start, int64_t end, int64_t sourceStart) {
  auto* group = new TWordGroupRec();
  group->fValues[0] = static_cast<int32_t>(start);
  group->fValues[1] = static_cast<int32_t>(std::max(end, start));
  group->fValues[2] = static_cast<int32_t>(sourceStart);
  groups.Add(group);
  return group;
}

void EmptyPlot(TPtsGroupRec* plot) {
  if (plot == nullptr) return;
  plot->fNumPoints = 0;
  if (plot->fPoints != nullptr) plot->fPoints->Clear();
}

int32_t WordGroupCount(const TGraphPoints& points) {
  if (points.fWordGroups == nullptr) return 0;
  return std::clamp(points.fNumWordGroups, 0, points.fWordGroups->Count());
}

// Books in the order of the canonical axis: 1-39, 67-84 (without the three
// books the axis leaves out), 40-66.
const std::vector<int32_t>& CanonicalBookOrder() {
  static const std::vector<int32_t> order = [] {
    std::vector<int32_t> books;
    for (int32_t b = 1; b <= 39; ++b) books.push_back(b);
    for (int32_t b = 67; b <= 84; ++b)
      if (b != 78 && b != 80 && b != 81) books.push_back(b);
    for (int32_t b = 40; b <= 66; ++b) books.push_back(b);
    return books;
  }();
  return order;
}

bool IsGraphedLibraryRow(const TSearchAllObj* row) {
  return row != nullptr && row->fModuleKind == 0 && row->fHits > 0 && row->fBookPositions != nullptr;
}

void AppendRowHits(const TSearchAllObj& row, std::vector<int64_t>& out) {
  const size_t from = out.size();
  for (int32_t book : CanonicalBookOrder()) {
    const auto* positions = dynamic_cast<const TInt64Array*>(row.fBookPositions->Get(book));
    if (positions == nullptr) continue;
    for (int32_t i = 1; i <= positions->Count(); ++i) out.push_back(positions->Get(i));
  }
  if (!std::is_sorted(out.begin() + static_cast<std::ptrdiff_t>(from), out.end()))
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
}

int64_t CanonicalBookEnd(int32_t book) { return int64_t{StandardBookStart(book)} + StandardBookLength(book); }

}  // namespace

int64_t TGraphHitSource::VerseStartAt(int32_t entry) const {
  if (entry < 1) return fVerseStarts.empty() ? 0 : fVerseStarts.front();
  if (entry > static_cast<int32_t>(fVerseStarts.size())) return fTotalWords;
  return fVerseStarts[static_cast<size_t>(entry - 1)];
}

void SetupPlot(TPtsGroupRec& plot, const TWdGroupArray* groups, int32_t groupCount, int32_t pointsPerStep,
               int32_t density, int16_t language, const std::string& title, bool countPoints, bool ansi) {
  plot.fLanguage = language;
  plot.fTitleIsAnsi = ansi;
  plot.fTitle.clear();
  for (char c : title) {
    if (c == '\t')
      plot.fTitle += "  ";
    else
      plot.fTitle += c;
  }
  if (plot.fTitle.size() > 255) plot.fTitle.resize(255);
  int64_t count = 0;
  if (countPoints) {
    const int32_t step = std::max(density, 1);
    const int32_t groupsHeld = groups != nullptr ? std::min(groupCount, groups->Count()) : 0;
    for (int32_t g = 1; g <= groupsHeld; ++g) {
      const TWordGroupRec* group = groups->GetGroupRec(g);
      if (group == nullptr) continue;
      const int64_t length = std::max<int64_t>(int64_t{group->fValues[1]} - group->fValues[0], 0);
      count += (length / step + 1) * std::max(pointsPerStep, 1);
    }
    count = std::clamp<int64_t>(count, 2, INT32_MAX / 2);
  }
  if (plot.fPoints == nullptr) plot.fPoints = new TGraphPtsArray();
  plot.fNumPoints = static_cast<int32_t>(count);
  plot.fPoints->SetCount(plot.fNumPoints);
}

bool ResolveSearchedRanges(const TSearchResults& results, TProtoVersion* module,
                           std::vector<std::pair<int16_t, int16_t>>& ranges) {
  ranges.clear();
  const TVsGroupArray* given = results.fVerseRanges.get();
  const int32_t count = given != nullptr ? given->GetRangeCount() : 0;
  if (count == 0 || results.fExplicitRanges) {
    for (int32_t n = 1; n <= count; ++n) ranges.emplace_back(given->GetFirstVerse(n), given->GetLastVerse(n));
    return true;
  }
  // The search's own named range; the first name is the whole text.
  if (results.fRangeIndex <= 1) return true;
  std::string definition;
  if (module == nullptr || gSearchTabHooks.rangeDefinition == nullptr ||
      !gSearchTabHooks.rangeDefinition(results.fRangeIndex, definition))
    return false;
  if (!module->IsUnicode()) definition = AnsiToMacRoman(definition);
  TVsGroupArray parsed;
  TError error(nullptr, 0, false);
  bool err = false;
  module->ParseReferences(definition, parsed, err, false, true, error);
  if (err) return false;
  for (int32_t n = 1; n <= parsed.GetRangeCount(); ++n)
    ranges.emplace_back(parsed.GetFirstVerse(n), parsed.GetLastVerse(n));
  return true;
}

void BuildTextSource(const TGraphData& graph, TGraphHitSource& source) {
  source = TGraphHitSource{};
  auto* text = dynamic_cast<TVersion*>(graph.fModule);
  const TSearchResults* results = graph.fResults;
  if (text == nullptr || text->fTextList == nullptr || results == nullptr) {
    source.fError = true;
    return;
  }
  bool err = false;
  int32_t count = 0;
  const TLongIntArray* starts = text->fTextList->GetTable(true, err, count);
  if (err || starts == nullptr) {
    source.fError = true;
    return;
  }
  source.fTotalWords = std::max(text->fTextList->fWordCount, 0);
  count = std::min(count, starts->Count());
  source.fVerseStarts.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t n = 1; n <= count; ++n)
    source.fVerseStarts.push_back(std::clamp(starts->Get(n), 0, source.fTotalWords));
  if (!ResolveSearchedRanges(*results, text, source.fRanges)) source.fError = true;
  source.fWholeText = source.fRanges.empty();
  source.fDensity = graph.fDisplay != nullptr ? std::max(graph.fDisplay->nwdsdensity, 1) : 1000;
  if (source.fError) return;
  const bool byItem = graph.fGraphKind == kGraphAlongTextByItem;
  const TInt64Array* hits = byItem ? results->fHits.get() : results->fPhraseHits.get();
  const int32_t numHits = hits != nullptr ? std::clamp(byItem ? results->fNHits : results->fNPhraseHits, 0, hits->Count()) : 0;
  source.fHits.reserve(static_cast<size_t>(numHits));
  for (int32_t n = 1; n <= numHits; ++n) source.fHits.push_back(hits->Get(n));
  // The counting walks the hits once and needs them ascending; kind 3 keeps
  // each hit beside its word.
  if (byItem) {
    source.fHitWords = results->fWordStats.get();
    std::vector<std::pair<int64_t, int32_t>> paired;
    paired.reserve(source.fHits.size());
    for (size_t n = 0; n < source.fHits.size(); ++n) paired.emplace_back(source.fHits[n], static_cast<int32_t>(n + 1));
    if (!std::is_sorted(paired.begin(), paired.end())) std::sort(paired.begin(), paired.end());
    source.fHitWordIndex.clear();
    for (size_t n = 0; n < paired.size(); ++n) {
      source.fHits[n] = paired[n].first;
      source.fHitWordIndex.push_back(paired[n].second);
    }
  } else if (!std::is_sorted(source.fHits.begin(), source.fHits.end())) {
    std::sort(source.fHits.begin(), source.fHits.end());
  }
}

void BuildTextBooks(TGraphPoints& points, const TGraphHitSource& source, const TVsTable* table) {
  if (points.fBookCoords == nullptr) points.fBookCoords = std::make_unique<TBookCoordArray>();
  points.fBookCoords->FreeAll();
  points.fNumBooks = 0;
  if (table == nullptr) return;
  auto addBook = [&points](int32_t book) {
    auto* rec = new TBookCoordRec();
    rec->bookNum = static_cast<int16_t>(book);
    points.fBookCoords->Add(rec);
    ++points.fNumBooks;
  };
  if (source.fWholeText) {
    for (int32_t book = 1; book <= table->fBookCount; ++book) addBook(book);
    return;
  }
  // Verses past the table would read as its last book.
  const int16_t tableFirst = static_cast<int16_t>(1 - kGraphVerseBias);
  const int16_t tableLast = table->fBookVerseEnds.Get(table->fBookCount);
  int32_t previousLast = 0;
  for (auto [firstVerse, lastVerse] : source.fRanges) {
    if (firstVerse > tableLast || lastVerse < tableFirst || lastVerse < firstVerse) continue;
    firstVerse = std::max(firstVerse, tableFirst);
    lastVerse = std::min(lastVerse, tableLast);
    int32_t first = 0;
    int32_t last = 0;
    table->GetBookOfVerse(firstVerse, first);
    table->GetBookOfVerse(lastVerse, last);
    if (first == previousLast) ++first;
    // Ranges outside the table give book 0 or past the books: none listed.
    first = std::max(first, 1);
    last = std::min(last, table->fBookCount);
    for (int32_t book = first; book <= last; ++book) addBook(book);
    previousLast = std::max(previousLast, last);
  }
}

void BuildTextWordGroups(TGraphPoints& points, const TGraphHitSource& source) {
  if (points.fWordGroups == nullptr) points.fWordGroups = std::make_unique<TWdGroupArray>();
  points.fWordGroups->FreeAll();
  const int64_t base = source.VerseStartAt(1);
  if (source.fWholeText) {
    AddWordGroup(*points.fWordGroups, 0, source.fTotalWords - base, base);
  } else {
    for (const auto& [firstVerse, lastVerse] : source.fRanges) {
      const int32_t first = firstVerse + kGraphVerseBias;
      const int32_t after = lastVerse + kGraphVerseBias + 1;
      const int64_t start = source.VerseStartAt(first);
      const int64_t end = source.VerseStartAt(after);
      AddWordGroup(*points.fWordGroups, start - base, end - base, start);
    }
  }
  points.fNumWordGroups = points.fWordGroups->Count();
}

void DropKeptPlots(TGraphData& graph) {
  TGraphPoints& points = *graph.fThePoints;
  graph.fKeptPlots = 0;
  const int32_t plots = std::clamp(points.fNumPlots, 1, kGraphMaxPlots);
  const TPtsGroupRec* last = points.Plot(plots);
  if (last != nullptr && last->fNumPoints > 0)
    for (int32_t i = 2; i <= plots; ++i) EmptyPlot(points.Plot(i));
  points.fNumPlots = 1;
}

bool CheckPlottedSearch(TGraphData& graph) {
  if (graph.fDocKind == kGraphFromToolSearch) return CheckToolPlottedSearch(graph);
  TGraphPoints& points = *graph.fThePoints;
  const TSearchResults* results = graph.fResults;
  if (results == nullptr) return false;
  const std::string rangeName = UStrToMacRoman(results->fRangeName);
  bool drop = false;
  if (points.fNumPlots > 1) drop = results->fModuleName != points.fModuleName || rangeName != points.fRangeName;
  if (drop) DropKeptPlots(graph);
  points.fModuleName = results->fModuleName;
  points.fRangeName = rangeName;
  return drop;
}

void RemoveKeptPlot(TGraphData& graph, int32_t a, const TGraphLayoutStep& layout) {
  TGraphPoints& points = *graph.fThePoints;
  if (a < 1 || a > points.fPlots.Count()) return;
  TObj* gone = points.fPlots.Get(a);
  points.fPlots.Delete(a);
  if (gone != nullptr) TObj::Free(gone);
  points.fPlots.Add(new TPtsGroupRec());
  points.fNumPlots = std::max(points.fNumPlots - 1, 1);
  graph.fKeptPlots = std::max(graph.fKeptPlots - 1, 0);
  RecomputeAxisMax(points, false);
  if (layout) layout(graph);
}

void WalkHitSteps(const TGraphPoints& points, int32_t n, const std::vector<int64_t>& hits,
                  const std::function<void(const TGraphStep&)>& visit) {
  const int32_t groups = WordGroupCount(points);
  if (n <= 0 || groups == 0) return;
  int64_t width = 0;
  for (int32_t g = 1; g <= groups; ++g) {
    const TWordGroupRec* group = points.fWordGroups->GetGroupRec(g);
    if (group != nullptr) width += std::max<int64_t>(int64_t{group->fValues[1]} - group->fValues[0], 0);
  }
  // A step of at least one word, so that every group comes to its end.
  const int64_t step = std::max<int64_t>(StepRoundHalfAway(static_cast<double>(width) / n), 1);
  size_t h = 0;
  int32_t p = 0;
  for (int32_t g = 1; g <= groups; ++g) {
    const TWordGroupRec* group = points.fWordGroups->GetGroupRec(g);
    if (group == nullptr) continue;
    const int64_t s = group->fValues[0];
    const int64_t e = std::max<int64_t>(group->fValues[1], s);
    // Hits before the group lie outside every searched stretch.
    while (h < hits.size() && hits[h] <= s) ++h;
    const bool lastGroup = g == groups;
    int64_t end = s;
    bool first = true;
    while (p < n && end < e) {
      end = std::min(end + step, e);
      TGraphStep current;
      current.firstHit = h;
      while (h < hits.size() && hits[h] <= end) ++h;
      current.endHit = h;
      current.point = ++p;
      current.groupStart = first;
      first = false;
      visit(current);
      if (lastGroup && p == n) break;
    }
    // Hits after the group's last step end belong to its last point, not to
    // the next group's first.
    TGraphStep rest;
    rest.firstHit = h;
    while (h < hits.size() && hits[h] <= e) ++h;
    rest.endHit = h;
    rest.point = p;
    rest.groupRest = true;
    if (rest.endHit > rest.firstHit && p > 0) visit(rest);
  }
}

void CountTextHits(TGraphPoints& points, int32_t plot, int32_t kept, const TGraphHitSource& source) {
  TPtsGroupRec* rec = points.Plot(plot + kept);
  if (rec == nullptr || rec->fPoints == nullptr) return;
  TGraphPtsArray& pts = *rec->fPoints;
  const int32_t n = std::min(rec->fNumPoints, pts.Count());
  // Points the steps do not reach stay 0; the last counted one keeps its hits.
  for (int32_t i = 1; i <= n; ++i) pts.SetValue(0, i);
  int32_t previous = 0;
  WalkHitSteps(points, n, source.fHits, [&](const TGraphStep& step) {
    const auto inStep = static_cast<int32_t>(step.endHit - step.firstHit);
    if (step.groupRest) {
      pts.AddToValue(inStep, step.point);
      return;
    }
    if (step.groupStart) previous = 0;
    pts.SetValue(inStep + previous, step.point);
    previous = inStep;
  });
}

void BuildSumPlot(TGraphPoints& points, bool showTotal) {
  TPtsGroupRec& sum = points.fTotalPlot;
  if (sum.fPoints == nullptr) sum.fPoints = new TGraphPtsArray();
  const int32_t plots = std::clamp(points.fNumPlots, 0, kGraphMaxPlots);
  if (plots <= 1 || !showTotal) {
    EmptyPlot(&sum);
    return;
  }
  int32_t n = 0;
  for (int32_t i = 1; i <= plots; ++i) {
    const TPtsGroupRec* plot = points.Plot(i);
    if (plot != nullptr && plot->fPoints != nullptr) n = std::max(n, std::min(plot->fNumPoints, plot->fPoints->Count()));
  }
  sum.fNumPoints = n;
  sum.fPoints->SetCount(n);
  for (int32_t i = 1; i <= plots; ++i) {
    const TPtsGroupRec* plot = points.Plot(i);
    if (plot == nullptr || plot->fPoints == nullptr) continue;
    const int32_t a = std::min(plot->fNumPoints, plot->fPoints->Count());
    if (a <= 0) continue;
    for (int32_t k = 1; k <= n; ++k) {
      int32_t b = k;
      if (a != n) b = std::clamp(StepRoundHalfAway((k - 0.5) * a / n + 0.5), 1, a);
      sum.fPoints->AddToValue(plot->fPoints->GetValue(b), k);
    }
  }
}

void MergeHitList(std::vector<int64_t>& merged, const std::vector<int64_t>& more) {
  if (more.empty()) return;
  const auto middle = static_cast<std::ptrdiff_t>(merged.size());
  merged.insert(merged.end(), more.begin(), more.end());
  std::inplace_merge(merged.begin(), merged.begin() + middle, merged.end());
}

void BuildLibraryHitList(const TSearchAllIndex& index, std::vector<int64_t>& merged) {
  merged.clear();
  std::vector<int64_t> rowHits;
  for (int32_t n = 1; n <= index.fResults.Count(); ++n) {
    const TSearchAllObj* row = index.fResults.GetObj(n);
    if (!IsGraphedLibraryRow(row)) continue;
    rowHits.clear();
    AppendRowHits(*row, rowHits);
    MergeHitList(merged, rowHits);
  }
}

void BuildLibraryRowHits(const TSearchAllIndex& index, int32_t row, std::vector<int64_t>& hits) {
  hits.clear();
  const TSearchAllObj* obj = index.fResults.GetObj(row);
  if (IsGraphedLibraryRow(obj)) AppendRowHits(*obj, hits);
}

void BuildLibraryBooks(TGraphPoints& points, const TSearchAllIndex& index) {
  bool present[4] = {false, false, false, false};
  for (int32_t n = 1; n <= index.fResults.Count(); ++n) {
    const TSearchAllObj* row = index.fResults.GetObj(n);
    if (!IsGraphedLibraryRow(row)) continue;
    for (int32_t book : CanonicalBookOrder()) {
      const auto* positions = dynamic_cast<const TInt64Array*>(row->fBookPositions->Get(book));
      if (positions == nullptr || positions->Count() == 0) continue;
      present[book <= 39 ? 1 : book <= 66 ? 2 : 3] = true;
    }
  }
  if (points.fWordGroups == nullptr) points.fWordGroups = std::make_unique<TWdGroupArray>();
  if (points.fBookCoords == nullptr) points.fBookCoords = std::make_unique<TBookCoordArray>();
  points.fWordGroups->FreeAll();
  points.fBookCoords->FreeAll();
  points.fNumBooks = 0;
  // A group's start is exclusive: the first word of a section's first book
  // lies one past it.
  const int64_t end39 = CanonicalBookEnd(39);
  const int64_t end84 = CanonicalBookEnd(84);
  const int64_t end66 = CanonicalBookEnd(66);
  for (int32_t section : {1, 3, 2}) {
    if (!present[section]) continue;
    if (section == 1) AddWordGroup(*points.fWordGroups, 0, end39, 1);
    if (section == 3) AddWordGroup(*points.fWordGroups, end39, end84, 3);
    if (section == 2) AddWordGroup(*points.fWordGroups, end84, end66, 2);
    for (int32_t book : CanonicalBookOrder()) {
      if ((book <= 39 ? 1 : book <= 66 ? 2 : 3) != section) continue;
      auto* rec = new TBookCoordRec();
      rec->bookNum = static_cast<int16_t>(book);
      points.fBookCoords->Add(rec);
      ++points.fNumBooks;
    }
  }
  points.fNumWordGroups = points.fWordGroups->Count();
}

namespace {

// Plot i of a search across the library: the own search (key -1) or one
// result row.
bool FillLibraryPlot(TGraphData& graph, int32_t i, std::vector<int64_t>& ownHits, bool& haveOwnHits) {
  TGraphPoints& points = *graph.fThePoints;
  const TSearchResults* results = graph.fResults;
  const TSearchAllIndex* index = results != nullptr ? results->fSearchAllResults.get() : nullptr;
  if (index == nullptr) return false;
  if (i == 1) BuildLibraryBooks(points, *index);
  TGraphHitSource source;
  source.fDensity = graph.fDisplay != nullptr ? std::max(graph.fDisplay->nwdsdensity, 1) : 1000;
  const int32_t key = points.fPlotKeys.Get(i);
  std::string title = results->fEntryText;
  if (key == -1) {
    if (!haveOwnHits) BuildLibraryHitList(*index, ownHits);
    haveOwnHits = true;
    source.fHits = ownHits;
  } else {
    BuildLibraryRowHits(*index, key, source.fHits);
    const TSearchAllObj* row = index->fResults.GetObj(key);
    const std::string name = row != nullptr ? row->fModuleName : std::string();
    const int16_t mode = results->fEntryMode;
    title = mode == 3 || mode == 6 || mode == 7 || mode == 8 ? "[" + name + "] " + title : title + " [" + name + "]";
  }
  CheckPlottedSearch(graph);
  TPtsGroupRec* plot = points.Plot(i + graph.fKeptPlots);
  if (plot != nullptr)
    SetupPlot(*plot, points.fWordGroups.get(), points.fNumWordGroups, 2, source.fDensity, results->fEntryMode, title,
              true, results->fEntryFlag);
  CountTextHits(points, i, graph.fKeptPlots, source);
  return true;
}

}  // namespace

bool FillAlongTextPlots(TGraphData& graph, bool keepPlots, bool& changed,
                        TGraphItemLabels* labels, const TTallySettings* settings) {
  TGraphPoints& points = *graph.fThePoints;
  changed = false;
  if (!keepPlots) points.fNumPlots = std::clamp(points.fPlotKeys.Count() + graph.fKeptPlots, 1, kGraphMaxPlots);
  bool error = false;
  const int32_t keys = points.fPlotKeys.Count();
  const TSearchResults* results = graph.fResults;
  auto* text = dynamic_cast<TVersion*>(graph.fModule);
  std::vector<int64_t> ownHits;
  bool haveOwnHits = false;
  if (graph.fDocKind == kGraphFromLibrarySearch && graph.fGraphKind == kGraphAlongTextByItem) {
    // Split by item: every searched text's hits with their words at once.
    const TSearchAllIndex* index = results != nullptr ? results->fSearchAllResults.get() : nullptr;
    if (index == nullptr) return false;
    BuildLibraryBooks(points, *index);
    TWdStatInfoArray words;
    TGraphHitSource source;
    source.fDensity = graph.fDisplay != nullptr ? std::max(graph.fDisplay->nwdsdensity, 1) : 1000;
    BuildLibrarySplitSource(*index, words, source);
    CheckPlottedSearch(graph);
    changed = true;
    if (labels != nullptr)
      SplitByItem(graph, source, keepPlots, static_cast<ESortType>(graph.fDisplay->theclass), *labels, settings);
    return true;
  }
  for (int32_t i = 1; i <= keys; ++i) {
    if (graph.fDocKind == kGraphFromLibrarySearch && graph.fGraphKind == kGraphAlongText) {
      error = !FillLibraryPlot(graph, i, ownHits, haveOwnHits);
      changed = changed || !error;
      continue;
    }
    TGraphHitSource source;
    // A tool search's hits lie along the tool's articles, one step per point.
    auto* tool = graph.fDocKind == kGraphFromToolSearch ? dynamic_cast<THelpsVersion*>(graph.fModule) : nullptr;
    if (graph.fDocKind == kGraphFromToolSearch) {
      BuildToolSource(graph, source);
      BuildToolBooks(points, source, tool != nullptr ? tool->fVsTable.get() : nullptr);
    } else {
      BuildTextSource(graph, source);
      BuildTextBooks(points, source, text != nullptr ? text->fVsTable.get() : nullptr);
    }
    error = source.fError;
    if (source.fError) {
      for (int32_t k = 1; k <= kGraphMaxPlots; ++k) EmptyPlot(points.Plot(k));
      if (points.fWordGroups != nullptr) points.fWordGroups->FreeAll();
      points.fNumWordGroups = 0;
      continue;
    }
    if (tool == nullptr) BuildTextWordGroups(points, source);
    CheckPlottedSearch(graph);
    changed = true;
    if (graph.fGraphKind == kGraphAlongTextByItem && tool == nullptr) {
      if (labels != nullptr)
        SplitByItem(graph, source, keepPlots, static_cast<ESortType>(graph.fDisplay->theclass), *labels, settings);
      continue;
    }
    TPtsGroupRec* plot = points.Plot(graph.fKeptPlots + 1);
    if (plot != nullptr && results != nullptr)
      SetupPlot(*plot, points.fWordGroups.get(), points.fNumWordGroups, tool != nullptr ? 1 : 2, source.fDensity,
                results->fEntryMode, results->fEntryText, true, results->fEntryFlag);
    if (tool != nullptr)
      CountToolHits(points, graph.fKeptPlots, *tool, source);
    else
      CountTextHits(points, i, graph.fKeptPlots, source);
  }
  return !error;
}

void ComputeAlongText(TGraphData& graph, bool& changed, bool& redo, const TGraphAlongTextOptions& options) {
  redo = false;
  TGraphPoints& points = *graph.fThePoints;
  bool ok = false;
  if (graph.fGraphKind == kGraphTextComparison) {
    ok = FillComparePlots(graph, options.compared);
    changed = ok;
  } else {
    ok = FillAlongTextPlots(graph, options.keepPlots, changed, options.labels, options.settings);
  }
  BuildSumPlot(points, graph.fDisplay != nullptr && graph.fDisplay->showtotalplot);
  RecomputeAxisMax(points, false);
  if (ok) {
    points.fNumRangeBreaks = std::max(points.fNumWordGroups - 1, 0);
    if (points.fRangeBreaks == nullptr) points.fRangeBreaks = std::make_unique<TLongIntArray>();
    points.fRangeBreaks->Truncate(static_cast<uint32_t>(points.fNumRangeBreaks));
  }
  if (options.layout) options.layout(graph);
  GetListStringMac(kAxisCaptionList, graph.fDocKind == kGraphFromToolSearch ? kAxisCaptionTool : kAxisCaptionText,
                   graph.fAxisCaption);
}
