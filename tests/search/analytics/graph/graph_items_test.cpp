// Item charts: hits tallied by item, the items of several plots merged into
// one bar list, counts per ten million words, the word-frequency rows as
// bars, and the hits split into up to seven plots by item along the text.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "documents/core/text_documents.h"
#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "panes/browse/search_all_lists.h"
#include "panes/browse/word_stat_arrays.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/graph/graph_items.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "search/analytics/statistics_tally.h"
#include "search/analytics/word_freq_table.h"
#include "settings/records/analysis_display_rec.h"

namespace {

// Item k is called by its letter in names, else "w<k>"; key 99 has no text.
class FakeLabels : public TGraphItemLabels {
 public:
  bool LabelItem(ESortType, TGraphItem& item) override {
    if (item.fKey == 99) return false;
    const auto found = names.find(item.fKey);
    item.fLabel = found != names.end() ? found->second : "w" + std::to_string(item.fKey);
    return true;
  }
  std::map<int32_t, std::string> names = {{1, "A"}, {2, "B"}, {3, "C"}};
};

std::vector<TGraphItem> ChartItems(const std::vector<std::pair<int32_t, int32_t>>& keyCounts) {
  std::vector<TGraphItem> items;
  for (auto [key, count] : keyCounts) {
    TGraphItem item;
    item.fKey = key;
    item.fCount = count;
    items.push_back(item);
  }
  return items;
}

std::vector<int32_t> PlotValues(const TGraphPoints& points, int32_t plot) {
  std::vector<int32_t> values;
  const TPtsGroupRec* rec = points.Plot(plot);
  for (int32_t i = 1; i <= rec->fNumPoints; ++i) values.push_back(rec->fPoints->GetValue(i));
  return values;
}

std::vector<std::string> Bars(const TGraphPoints& points) {
  std::vector<std::string> bars;
  for (int32_t i = 1; i <= points.fBarLabels1->Count(); ++i) bars.push_back(points.fBarLabels1->Get(i));
  return bars;
}

// A later plot's items merge into the bars of the first: known items by key,
// new ones placed by their count among the earlier plots' values, with a 0
// for them in the earlier plots.
TEST(GraphItemPlots, LaterPlotsMergeIntoTheBars) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> first, second;
    std::vector<std::string> bars;
    std::vector<int32_t> firstValues, secondValues;
  };
  const Case cases[] = {
      {"a new item before a smaller bar", {{1, 10}, {2, 5}}, {{3, 7}, {1, 2}}, {"A", "C", "B"}, {10, 0, 5}, {2, 7, 0}},
      {"a value set before an insertion moves with its bar",
       {{1, 10}, {2, 5}},
       {{2, 8}, {3, 7}},
       {"A", "C", "B"},
       {10, 0, 5},
       {0, 7, 8}},
      {"a new item smaller than every bar goes last", {{1, 10}}, {{3, 1}}, {"A", "C"}, {10, 0}, {0, 1}},
      {"an item without a text is left out", {{1, 10}, {99, 50}}, {{99, 3}}, {"A"}, {10}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TGraphPoints points(kGraphBarChart, nullptr);
    TSearchResults results;
    results.fEntryText = "love";
    FakeLabels labels;
    bool hasItems = false;
    FillItemPlot(points, 1, 0, ChartItems(c.first), kLiteralSort, labels, &results, hasItems);
    ASSERT_TRUE(hasItems);
    hasItems = false;
    FillItemPlot(points, 2, 1, ChartItems(c.second), kLiteralSort, labels, &results, hasItems);
    EXPECT_EQ(Bars(points), c.bars);
    EXPECT_EQ(PlotValues(points, 1), c.firstValues);
    EXPECT_EQ(PlotValues(points, 2), c.secondValues);
    EXPECT_EQ(points.fBarKeys->Count(), points.fBarLabels1->Count());
    EXPECT_EQ(points.Plot(2)->fTitle, "love");
  }
}

// Tags and other label classes merge by text; a key number's second text
// and gloss are cut at their first comma.
TEST(GraphItemPlots, BarTextsByClass) {
  class KeyLabels : public TGraphItemLabels {
   public:
    bool LabelItem(ESortType, TGraphItem& item) override {
      item.fLabel = "G26\tagape, love";
      item.fGloss = "love, goodwill";
      item.fUnicode = true;
      return true;
    }
  } labels;
  TGraphPoints points(kGraphBarChart, nullptr);
  bool hasItems = false;
  FillItemPlot(points, 1, 0, ChartItems({{26, 4}}), kKeyNumberSort, labels, nullptr, hasItems);
  EXPECT_EQ(points.fBarLabels1->Get(1), "G26");
  EXPECT_EQ(points.fBarLabels2->Get(1), "agape");
  EXPECT_EQ(points.fBarLabels3->Get(1), "love");
  EXPECT_EQ(points.fBarKeys->Get(1), 26);
  EXPECT_TRUE(points.fBarIsUnicode->Get(1));

  // Another class: tabs become blanks, and a later plot finds the bar by its
  // text even under another key.
  class TagLabels : public TGraphItemLabels {
   public:
    bool LabelItem(ESortType, TGraphItem& item) override {
      item.fLabel = item.fKey < 10 ? "noun\tmasc" : "verb";
      return true;
    }
  } tags;
  TGraphPoints merged(kGraphBarChart, nullptr);
  FillItemPlot(merged, 1, 0, ChartItems({{1, 4}, {20, 2}}), kPartSpeechSort, tags, nullptr, hasItems);
  FillItemPlot(merged, 2, 1, ChartItems({{2, 3}}), kPartSpeechSort, tags, nullptr, hasItems);
  EXPECT_EQ(Bars(merged), (std::vector<std::string>{"noun masc", "verb"}));
  EXPECT_EQ(PlotValues(merged, 2), (std::vector<int32_t>{3, 0}));
}

TWdStatInfo Hit(int32_t word, int32_t lex = 0, int32_t module = 0) {
  TWdStatInfo info;
  info.Word = word;
  info.Lex = lex;
  info.resultNum = module;
  return info;
}

TEST(GraphItemTally, ItemsByCountThenKey) {
  TWdStatInfoArray hits;
  for (int32_t word : {5, 5, 3, 7, 7, 7, 4}) hits.Add(Hit(word, 100 - word, word % 2));
  struct Case {
    ESortType countClass;
    int32_t count;
    std::vector<std::pair<int32_t, int32_t>> want;
  };
  const Case cases[] = {
      {kLiteralSort, 7, {{7, 3}, {5, 2}, {3, 1}, {4, 1}}},
      {kLexicalSort, 7, {{93, 3}, {95, 2}, {96, 1}, {97, 1}}},
      {kModuleSort, 7, {{1, 6}, {0, 1}}},
      // A count past the list reads only what is there.
      {kLiteralSort, 1000, {{7, 3}, {5, 2}, {3, 1}, {4, 1}}},
      {kLiteralSort, 2, {{5, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countClass);
    std::vector<TGraphItem> items;
    TallyItems(&hits, c.count, c.countClass, nullptr, items);
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const TGraphItem& item : items) got.emplace_back(item.fKey, item.fCount);
    EXPECT_EQ(got, c.want);
  }
}

TEST(GraphItemTally, FilterKeepsHitsMatchingEveryClass) {
  TWdStatInfoArray hits;
  for (auto [word, lex] : {std::pair{5, 1}, {5, 2}, {6, 1}, {5, 1}}) hits.Add(Hit(word, lex));
  TSortTypeArray classes;
  classes.Add(kLiteralSort);
  classes.Add(kLexicalSort);
  TLongIntArray values;
  values.Add(5);
  values.Add(1);
  TWdStatInfoArray taken;
  int32_t count = 0;
  FilterHitWords(&hits, hits.GetCount(), &classes, &values, nullptr, taken, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(taken.GetCount(), 2);
  EXPECT_EQ(taken.GetLex(2), 1);
}

TEST(GraphItemTally, CountsPerTenMillionWords) {
  struct Case {
    int32_t hits;
    int64_t words;
    int32_t want;
  };
  const Case cases[] = {{3, 2000000, 15}, {7, 1000000, 70}, {1, 40000000, 0}, {5, 0, 0}, {5, -3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(NormalizeByModuleWords(c.hits, c.words), c.want);
  }
}

TEST(GraphFrequencyBars, RowValueAndLabelByClass) {
  TTableRec row;
  row.fRatio = 2.3456f;
  row.fHits = 12;
  row.fWords = 5000;
  row.fVerses = 31;
  struct Case {
    int32_t countClass;
    int32_t want;
  };
  const Case cases[] = {{1, 2346}, {2, 12}, {3, 5000}, {4, 31}, {9, 2346}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countClass);
    EXPECT_EQ(FrequencyRowValue(c.countClass, row), c.want);
  }
  EXPECT_EQ(FrequencyRowLabel("\r\r -- Genesis 1"), "Genesis 1");
  EXPECT_EQ(FrequencyRowLabel(" - "), "");
}

TEST(GraphItemCharts, ABarChartOfASearchTalliesItsHits) {
  TSearchResults results;
  results.fEntryText = "love";
  results.fWordStats = std::make_unique<TWdStatInfoArray>();
  for (int32_t word : {2, 1, 1, 3, 1, 2}) results.fWordStats->Add(Hit(word));
  results.fNHits = 6;
  TGraphData graph(kGraphBarChart, &results, nullptr, 4, kGraphFromSearchTab);
  graph.fDisplay->theclass = kLiteralSort;
  graph.Points()->fPlotKeys.Add(-1);
  FakeLabels labels;
  FillItemCharts(graph, labels, nullptr);
  const TGraphPoints& points = *graph.Points();
  EXPECT_EQ(graph.fCountClass, kLiteralSort);
  EXPECT_EQ(points.fNumPlots, 1);
  EXPECT_EQ(Bars(points), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(PlotValues(points, 1), (std::vector<int32_t>{3, 2, 1}));

  // A search narrowed to a kept class counts only the hits in it.
  results.fSortTypes = std::make_unique<TSortTypeArray>();
  results.fSortTypes->Add(kLiteralSort);
  results.fValues = std::make_unique<TLongIntArray>();
  results.fValues->Add(2);
  FillItemCharts(graph, labels, nullptr);
  EXPECT_EQ(Bars(points), (std::vector<std::string>{"B"}));
  EXPECT_EQ(PlotValues(points, 1), (std::vector<int32_t>{2}));
}

// Word groups of one stretch of `words` words.
void OneWordGroup(TGraphPoints& points, int32_t words) {
  points.fWordGroups = std::make_unique<TWdGroupArray>();
  auto* group = new TWordGroupRec();
  group->fValues[1] = words;
  points.fWordGroups->Add(group);
  points.fNumWordGroups = 1;
}

int32_t Sum(const std::vector<int32_t>& values) {
  int32_t sum = 0;
  for (int32_t v : values) sum += v;
  return sum;
}

// Twenty items: the seven most frequent become plots, titled by their texts,
// each counting its own hits along the text.
TEST(GraphSplitByItem, TwentyItemsMakeSevenPlots) {
  TSearchResults results;
  results.fEntryMode = 1;
  TGraphData graph(kGraphAlongTextByItem, &results, nullptr, 4, kGraphFromSearchTab);
  TGraphPoints& points = *graph.Points();
  OneWordGroup(points, 10000);
  TWdStatInfoArray words;
  TGraphHitSource source;
  source.fHitWords = &words;
  source.fTotalWords = 10000;
  // Item k (1..20) has 21 - k hits, spread over the text.
  int64_t position = 0;
  for (int32_t k = 1; k <= 20; ++k) {
    for (int32_t n = 0; n < 21 - k; ++n) {
      words.Add(Hit(k));
      source.fHits.push_back(position += 40);
      source.fHitWordIndex.push_back(words.GetCount());
    }
  }
  FakeLabels labels;
  SplitByItem(graph, source, false, kLiteralSort, labels, nullptr);
  ASSERT_EQ(points.fNumPlots, 7);
  EXPECT_EQ(points.Plot(1)->fTitle, "A");
  EXPECT_EQ(points.Plot(4)->fTitle, "w4");
  EXPECT_EQ(points.Plot(8 - 1)->fTitle, "w7");
  for (int32_t plot = 1; plot <= 7; ++plot) {
    SCOPED_TRACE(plot);
    ASSERT_EQ(points.Plot(plot)->fNumPoints, 22);
    // Every hit is in two points but those of the last step.
    const int32_t sum = Sum(PlotValues(points, plot));
    EXPECT_GE(sum, 2 * (21 - plot) - 1);
    EXPECT_LE(sum, 2 * (21 - plot));
  }
  // Kept plots find their items by title; a source error leaves none.
  SplitByItem(graph, source, true, kLiteralSort, labels, nullptr);
  EXPECT_EQ(points.fNumPlots, 7);
  EXPECT_EQ(points.Plot(2)->fTitle, "B");
  source.fError = true;
  SplitByItem(graph, source, false, kLiteralSort, labels, nullptr);
  EXPECT_EQ(points.fNumPlots, 0);
}

// A hit whose word is in two plots' word lists counts in both.
TEST(GraphSplitByItem, AWordInTwoPlotsCountsInBoth) {
  TGraphPoints points(kGraphAlongTextByItem, nullptr);
  OneWordGroup(points, 100);
  points.fNumPlots = 2;
  for (int32_t plot = 1; plot <= 2; ++plot) {
    points.Plot(plot)->fNumPoints = 4;
    points.Plot(plot)->fPoints->SetCount(4);
  }
  TWdStatInfoArray words;
  words.Add(Hit(5));
  words.Add(Hit(6));
  TGraphHitSource source;
  source.fHitWords = &words;
  source.fHits = {10, 60, 90};
  source.fHitWordIndex = {1, 2, 1};
  TWordHitHandleArray lists;
  auto addWord = [&lists](int32_t plot, int32_t word) {
    auto* rec = new TWordHitRec();
    rec->fClass = kLiteralSort;
    rec->fWordInfo[0] = word;
    lists.Get(plot)->Add(rec);
  };
  addWord(1, 5);
  addWord(1, 6);
  addWord(2, 5);
  CountSplitHits(points, source, lists, kLiteralSort);
  // Steps of 25 words: hits in steps 1, 3 and 4.
  EXPECT_EQ(PlotValues(points, 1), (std::vector<int32_t>{1, 1, 1, 2}));
  EXPECT_EQ(PlotValues(points, 2), (std::vector<int32_t>{1, 1, 0, 1}));
}

// The distinct words of each plot's item, each listed once: under a lemma
// every form of it is one word; aligned words are told apart by all their
// aligned lemmas though they count under the first.
TEST(GraphSplitByItem, WordListsHoldEachWordOfTheItemOnce) {
  TWdStatInfoArray words;
  for (auto [word, lex] : {std::pair{5, 1}, {6, 1}, {5, 1}, {7, 2}}) words.Add(Hit(word, lex));
  for (int32_t second : {20, 30, 20}) {
    TWdStatInfo aligned = Hit(8, 3);
    aligned.numPairedWds = 2;
    aligned.pairedWdsA = {10, second};
    words.Add(aligned);
  }
  TGraphHitSource source;
  source.fHitWords = &words;
  for (int32_t n = 1; n <= words.GetCount(); ++n) {
    source.fHits.push_back(n);
    source.fHitWordIndex.push_back(n);
  }
  TWordHitHandleArray byLemma;
  FillSplitWordLists(source, kLexicalSort, {1, 2}, nullptr, byLemma);
  EXPECT_EQ(byLemma.Get(1)->Count(), 1);
  EXPECT_EQ(byLemma.Get(2)->Count(), 1);
  TWordHitHandleArray byForm;
  FillSplitWordLists(source, kLiteralSort, {5, 6, 7}, nullptr, byForm);
  EXPECT_EQ(byForm.Get(1)->Count(), 1);
  EXPECT_EQ(byForm.Get(3)->Count(), 1);
  TWordHitHandleArray byAligned;
  FillSplitWordLists(source, kAlignedLexSort, {10}, nullptr, byAligned);
  EXPECT_EQ(byAligned.Get(1)->Count(), 2);
}

// A hit's description under each class; paired words beyond the hit's own
// count, a hit without paired words and a number outside the list read as 0.
TEST(GraphHitWord, DescriptionAndLanguageByClass) {
  TWdStatInfoArray stats;
  TWdStatInfo full = Hit(5, 6, 9);
  full.Tag = 7;
  full.Syntax = 8;
  full.numPairedWds = 3;
  full.pairedWdsA = {11, 12, 13, 14};
  full.pairedWdsB = {21, 22, 23, 24};
  stats.Add(full);
  stats.Add(Hit(30, 31));
  using W = THitWordDescription;
  struct Case {
    ESortType countClass;
    int32_t n;
    W want;
    int16_t language;
  };
  const Case cases[] = {
      {kLexicalSort, 1, W{6}, 1},
      {kLiteralSort, 1, W{5}, 1},
      {kSyntaxSort, 1, W{8}, 1},
      {kModuleSort, 1, W{9}, 1},
      {kTagSort, 1, W{7}, 1},
      {kPartSpeech3, 1, W{7}, 1},
      {kAlignedLexSort, 1, W{11, 12, 13}, 0},
      {kAlignedInflectSort, 1, W{21, 22, 23}, 0},
      {kAlignedLexSort, 2, W{}, 0},
      {kLiteralSort, 2, W{30}, 1},
      {kLexicalSort, 3, W{}, 1},
      {kLexicalSort, 0, W{}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.countClass << " hit " << c.n);
    W word;
    word.fill(-1);
    int16_t language = -1;
    GetHitWordByClass(c.countClass, c.n, stats, word, language);
    EXPECT_EQ(word, c.want);
    EXPECT_EQ(language, c.language);
  }
}

// A search across the library: rows of three texts and a tool, the second
// text twice the words of the first.
struct LibraryRows {
  LibraryRows() {
    results.fEntryText = "love";
    results.fSearchAllResults = std::make_shared<TSearchAllIndex>(nullptr);
    AddRow(0, {1, 1, 2}, 1000000);
    AddRow(0, {1, 3}, 2000000);
    AddRow(1, {1, 1, 1, 1}, 1000000);  // a tool: not counted
    AddRow(0, {}, 1000000);            // a text without hits
    auto lists = std::make_unique<TSearchAllStandardLists>(false);
    for (const char* word : {"a", "b", "c"}) lists->IdFor(TSearchAllStandardLists::kWords, word, false, nullptr, false);
    results.fSearchAllResults->fStandardLists = std::move(lists);
  }
  void AddRow(int16_t kind, const std::vector<int32_t>& words, int32_t moduleWords) {
    auto* row = new TSearchAllObj();
    row->fModuleKind = kind;
    row->fHits = static_cast<int32_t>(words.size());
    row->fModuleWords = moduleWords;
    row->fBookPositions = std::make_unique<TObjectArray>();
    row->fStandardWordStats = std::make_unique<TWdStatInfoArray>();
    for (int32_t w : words) row->fStandardWordStats->Add(Hit(w));
    row->fStandardStatsCount = static_cast<int32_t>(words.size());
    results.fSearchAllResults->fResults.Add(row);
  }
  TSearchResults results;
};

TEST(GraphLibraryItems, PlotsGatherTheTextRowsHitsByKeyAndModule) {
  struct Case {
    const char* what;
    int32_t countClass;
    int32_t key;
    bool normalized;
    std::vector<std::pair<int32_t, int32_t>> want;  // item key, value
  };
  const Case cases[] = {
      {"the own search by word", kLiteralSort, -1, false, {{1, 3}, {2, 1}, {3, 1}}},
      {"one row by word", kLiteralSort, 2, false, {{1, 1}, {3, 1}}},
      {"the own search by module", kModuleSort, -1, false, {{1, 3}, {2, 2}}},
      // 3 in a million words is 30 per ten million, 2 in two million 10.
      {"by module per ten million words", kModuleSort, -1, true, {{1, 30}, {2, 10}}},
      // Key 2 of the library's words: the rows that hold word 2.
      {"a library word by module", kModuleSort, 2, false, {{1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LibraryRows library;
    TGraphData graph(kGraphBarChart, &library.results, nullptr, 4, kGraphFromLibrarySearch);
    graph.fDisplay->theclass = c.countClass;
    graph.fDisplay->normalizehits = c.normalized;
    graph.Points()->fPlotKeys.Add(c.key);
    FakeLabels labels;
    FillItemCharts(graph, labels, nullptr);
    const TGraphPoints& points = *graph.Points();
    std::vector<std::pair<int32_t, int32_t>> got;
    const std::vector<int32_t> values = PlotValues(points, 1);
    for (size_t i = 0; i < values.size(); ++i) got.emplace_back(points.fBarKeys->Get(static_cast<int32_t>(i) + 1), values[i]);
    EXPECT_EQ(got, c.want);
  }
}

// Lines split by item over the library: each hit keeps its own word although
// the row lists its words by book number and its hits in canonical order
// (books 67-84 come before 40-66 on the axis).
TEST(GraphLibraryItems, LinesSplitByItemPairEachHitWithItsWord) {
  LibraryRows library;
  TSearchAllIndex& index = *library.results.fSearchAllResults;
  index.fResults.FreeAll();
  auto* row = new TSearchAllObj();
  row->fHits = 2;
  row->fModuleWords = 1000;
  row->fBookPositions = std::make_unique<TObjectArray>();
  auto* book40 = new TInt64Array();
  book40->Add(StandardBookStart(40) + 5);
  auto* book67 = new TInt64Array();
  book67->Add(StandardBookStart(67) + 5);
  row->fBookPositions->Put(book40, 40);
  row->fBookPositions->Put(book67, 67);
  // Words in book-number order: book 40's "C", then book 67's "A".
  row->fStandardWordStats = std::make_unique<TWdStatInfoArray>();
  row->fStandardWordStats->Add(Hit(3));
  row->fStandardWordStats->Add(Hit(1));
  row->fStandardStatsCount = 2;
  index.fResults.Add(row);

  TGraphData graph(kGraphAlongTextByItem, &library.results, nullptr, 4, kGraphFromLibrarySearch);
  graph.fDisplay->theclass = kLiteralSort;
  graph.fDisplay->nwdsdensity = 100000;
  graph.Points()->ResetPlotKeys();
  FakeLabels labels;
  bool changed = false;
  ASSERT_TRUE(FillAlongTextPlots(graph, false, changed, &labels, nullptr));
  EXPECT_TRUE(changed);
  const TGraphPoints& points = *graph.Points();
  // Sections three (67-84) and two (40-66) hold hits, in that order.
  ASSERT_EQ(points.fNumWordGroups, 2);
  ASSERT_EQ(points.fNumPlots, 2);
  auto firstHitPoint = [&points](const std::string& title) {
    for (int32_t i = 1; i <= 2; ++i) {
      if (points.Plot(i)->fTitle != title) continue;
      const std::vector<int32_t> values = PlotValues(points, i);
      for (size_t p = 0; p < values.size(); ++p)
        if (values[p] > 0) return static_cast<int32_t>(p) + 1;
    }
    return 0;
  };
  const int32_t a = firstHitPoint("A");
  const int32_t c = firstHitPoint("C");
  ASSERT_GT(a, 0);
  ASSERT_GT(c, 0);
  EXPECT_LT(a, c);
}

}  // namespace
