#pragma once
// Item charts: how the hits of a search divide among items (words, forms,
// tags, key numbers, intertext classes, modules) for the bar and pie charts,
// the rows of the word-frequency table as bars, and the hits split into up
// to seven plots by their item along the text.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "search/analytics/graph/graph_hits.h"
#include "settings/records/analysis_display_rec.h"

class TGraphData;
class TGraphPoints;
class TSearchResults;
class TTableRec;
class TLongIntArray;
class TSortTypeArray;
class TWdStatInfoArray;
class TWordHitHandleArray;
struct TTallySettings;
struct TWdStatInfo;

// One item of a chart.
struct TGraphItem {
  int32_t fKey = 0;
  int32_t fCount = 0;
  std::string fLabel;
  std::string fSecond;
  std::string fGloss;
  std::string fAlt;
  bool fUnicode = false;
  // Matched across plots by key, not by label.
  bool fKeyed = false;
};

// Gives an item its texts; answers false for an item that is left out.
// The graph window passes the element texts of its module.
class TGraphItemLabels {
 public:
  virtual ~TGraphItemLabels() = default;
  virtual bool LabelItem(ESortType countClass, TGraphItem& item) = 0;
};

// The key a hit is counted under for the class (attributes of a tag through
// the tag table when settings give one).
int32_t GraphItemKey(ESortType countClass, const TWdStatInfo& hit, const TTallySettings* settings);

// The ten values that describe a hit word under a count class.
using THitWordDescription = std::array<int32_t, 10>;

// Hit n of the list described under the class: 1 its lexical form, 2 its
// literal form, 3 its syntax value, -1 its module entry, 1000 and 1001 its
// paired lexical and inflected words (as many as the hit has, the rest 0),
// any other class its tag. language is 1, except for 1000 and 1001: the list
// keeps no language of paired words, so 0 there, and the caller takes the
// class's language. All values 0 for n outside the list.
void GetHitWordByClass(ESortType countClass, int32_t n, const TWdStatInfoArray& stats, THitWordDescription& word,
                       int16_t& language);

// Hits 1..count of the list tallied by the class: one item per key, larger
// counts first, equal counts by key.
void TallyItems(const TWdStatInfoArray* hits, int32_t count, ESortType countClass, const TTallySettings* settings,
                std::vector<TGraphItem>& items);
// Hits per ten million words of the module (single precision, rounded half
// away from zero); a module without words counts 0.
int32_t NormalizeByModuleWords(int32_t count, int64_t moduleWords);

// The items of plot i merged into the bar lists. firstPlot is the first plot
// that added items (0: none yet); an item new to a later plot is inserted by
// its count among the bars and the earlier plots get a 0 there.
void FillItemPlot(TGraphPoints& points, int32_t plot, int32_t firstPlot, const std::vector<TGraphItem>& items,
                  ESortType countClass, TGraphItemLabels& labels, const TSearchResults* results, bool& hasItems);
// Hits 1..count whose key under every class equals the class's value are
// appended to taken, takenCount growing by their number.
void FilterHitWords(const TWdStatInfoArray* hits, int32_t count, const TSortTypeArray* classes,
                    const TLongIntArray* values, const TTallySettings* settings, TWdStatInfoArray& taken,
                    int32_t& takenCount);
// Kinds 7 and 8: every plot key's items. For a search across the library
// useTags counts library items by lemma (the window's choice), else by word.
void FillItemCharts(TGraphData& graph, TGraphItemLabels& labels, const TTallySettings* settings,
                    bool useTags = false);

// The bar value of a word-frequency row by the class: 1 ratio × 1000,
// 2 hits, 3 words, 4 verses.
int32_t FrequencyRowValue(int32_t countClass, const TTableRec& row);
// A row name without its leading returns, blanks and hyphens.
std::string FrequencyRowLabel(const std::string& name);
// Kind 13: one bar per row with hits.
void FillWordFrequencyChart(TGraphData& graph, const TGraphLayoutStep& layout);

// Kind 3: the items of the hits become up to seven plots (matched to kept
// plots by title with keepPlots), each plot's distinct hit words are listed,
// and every hit counts in each plot whose words hold it, in the steps of
// the word groups already built.
// Each plot's distinct hit words: the words of the hits counted under the
// plot's item key (plotKeys[i - 1] for plot i).
void FillSplitWordLists(const TGraphHitSource& source, ESortType countClass,
                        const std::vector<int32_t>& plotKeys, const TTallySettings* settings,
                        TWordHitHandleArray& lists);
// Every hit adds to each plot whose word list holds its word, in the steps
// of the word groups, each point also taking the step before it.
void CountSplitHits(TGraphPoints& points, const TGraphHitSource& source, const TWordHitHandleArray& lists,
                    ESortType countClass);
void SplitByItem(TGraphData& graph, const TGraphHitSource& source, bool keepPlots, ESortType countClass,
                 TGraphItemLabels& labels, const TTallySettings* settings);
