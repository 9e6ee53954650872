#pragma once
// Hits along the text: the searched stretches of a text laid out as word
// groups on the horizontal axis, the books they cover, and the hits of each
// plot counted per step of `density` words (kinds 2 and 3). Also the sum
// plot and the rule that drops plots kept from another search.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TGraphData;
class TGraphItemLabels;
class TGraphPoints;
class TProtoVersion;
class TPtsGroupRec;
class TSearchAllIndex;
class TSearchResults;
class TVersion;
class TVsTable;
class TWdGroupArray;
class TWdStatInfoArray;
struct TTallySettings;

// Verse indexes are signed 16-bit; the verse-start table holds verse v at
// entry v + kGraphVerseBias.
inline constexpr int32_t kGraphVerseBias = 32767;

// What one plot is counted from.
struct TGraphHitSource {
  // Word position of each verse's first word, verse v at [v + bias - 1].
  std::vector<int32_t> fVerseStarts;
  // The plot's hit positions, ascending (1-based word positions).
  std::vector<int64_t> fHits;
  // The words of the hits (kind 3 only; borrowed): hit n's word is entry
  // fHitWordIndex[n] of the list.
  const TWdStatInfoArray* fHitWords = nullptr;
  std::vector<int32_t> fHitWordIndex;
  int32_t fTotalWords = 0;
  int32_t fDensity = 1000;
  // First and last verse index of each searched range.
  std::vector<std::pair<int16_t, int16_t>> fRanges;
  bool fError = false;
  bool fWholeText = true;
  // Tool searches: the searched article ranges in order (the whole tool as
  // one), the word group each range became (0: none), each article's place
  // along the tool (kNoToolPlace: none), and whether places are verses.
  std::vector<std::pair<int32_t, int32_t>> fToolRanges;
  std::vector<int32_t> fToolRangeGroups;
  std::vector<int64_t> fArticlePlaces;
  bool fToolVerses = false;

  // Word position of table entry n (1-based); past the table the text's end.
  int64_t VerseStartAt(int32_t entry) const;
};

// The layout step (scale, placing, labels) run after the points are counted;
// the graph window hands in its own with its render, bounds and scale.
using TGraphLayoutStep = std::function<void(TGraphData& graph)>;

// Title (tabs as two blanks), language and encoding flag of a plot; with
// countPoints its points are the steps over the word groups times
// pointsPerStep, at least 2, all zero (else none).
void SetupPlot(TPtsGroupRec& plot, const TWdGroupArray* groups, int32_t groupCount, int32_t pointsPerStep,
               int32_t density, int16_t language, const std::string& title, bool countPoints, bool ansi);

// The ranges of the text a search covered. Without explicit ranges the
// range set the search was made over (the results' own range index, not
// whatever the settings choose now) is parsed again for the module. False
// when that set cannot be parsed.
bool ResolveSearchedRanges(const TSearchResults& results, TProtoVersion* module,
                           std::vector<std::pair<int16_t, int16_t>>& ranges);

// The source of a text search: verse starts, ranges, density and hits
// (every hit word, or for kind 3 the hits with their words).
void BuildTextSource(const TGraphData& graph, TGraphHitSource& source);
// The books of the searched ranges in order, none listed twice.
void BuildTextBooks(TGraphPoints& points, const TGraphHitSource& source, const TVsTable* table);
// One word group per searched range, or one for the whole text.
void BuildTextWordGroups(TGraphPoints& points, const TGraphHitSource& source);

// A new search of another module or range drops the plots kept from the
// last one. Answers whether it did.
bool CheckPlottedSearch(TGraphData& graph);
void DropKeptPlots(TGraphData& graph);
// Plot a taken out; an empty plot keeps the seven.
void RemoveKeptPlot(TGraphData& graph, int32_t a, const TGraphLayoutStep& layout);

// One step of the counting walk: the hits [firstHit, endHit) of the source
// that fall in the step counted at point. A group's rest is the hits after
// its last step end, which belong to its last point.
struct TGraphStep {
  int32_t point = 0;
  size_t firstHit = 0;
  size_t endHit = 0;
  bool groupStart = false;
  bool groupRest = false;
};
// Walks the word groups in steps of (their summed length / n) words over n
// points, handing each step its hits; hits outside every group fall in none.
void WalkHitSteps(const TGraphPoints& points, int32_t n, const std::vector<int64_t>& hits,
                  const std::function<void(const TGraphStep&)>& visit);

// The hits of the source into plot i + kept: each point the hits of its
// own step and of the step before it in the same word group. One pass over
// the hits and the points.
void CountTextHits(TGraphPoints& points, int32_t plot, int32_t kept, const TGraphHitSource& source);
// The sum of the plots in use, plots with fewer points resampled; emptied
// with one plot or when not shown.
void BuildSumPlot(TGraphPoints& points, bool showTotal);
// Another module's ascending hits merged into an ascending list.
void MergeHitList(std::vector<int64_t>& merged, const std::vector<int64_t>& more);

struct TGraphAlongTextOptions {
  bool keepPlots = false;
  TGraphLayoutStep layout;
  // Kind 3: the item texts and the module's tally facts (nil: none).
  TGraphItemLabels* labels = nullptr;
  const TTallySettings* settings = nullptr;
  // Kind 15: the texts compared with the graph's module, one plot each.
  std::vector<TVersion*> compared;
};

// Searches across the library: every searched text module's hits, book by
// book in canonical order, merged into one ascending list (each module's
// list merged once, so the work is linear per module, not per hit).
void BuildLibraryHitList(const TSearchAllIndex& index, std::vector<int64_t>& merged);
// The hits of result row `row` alone (empty when it is no text with hits).
void BuildLibraryRowHits(const TSearchAllIndex& index, int32_t row, std::vector<int64_t>& hits);
// The canon sections holding hits as word groups (first, third, second on
// the canonical axis) and their books.
void BuildLibraryBooks(TGraphPoints& points, const TSearchAllIndex& index);

// Every plot of a text search; answers false when the source could not be
// built (the plots stay empty).
bool FillAlongTextPlots(TGraphData& graph, bool keepPlots, bool& changed,
                        TGraphItemLabels* labels, const TTallySettings* settings);
// The plots (for kind 15 the differences of the compared texts), the sum
// plot, the axis top, the range breaks, the layout and the axis caption of
// an along-the-text graph. redo stays false here.
void ComputeAlongText(TGraphData& graph, bool& changed, bool& redo, const TGraphAlongTextOptions& options);
