#pragma once
// The item charts of a search across the library: the hit words of each
// plot gathered from the result rows of the searched texts (each marked with
// its row, so the items can be counted by module), and module counts taken
// per ten million words of each module.

#include <cstdint>
#include <vector>

class TGraphData;
class TSearchAllIndex;
class TWdStatInfoArray;
struct TGraphHitSource;
struct TGraphItem;
struct TTallySettings;

// The hit words of plot `plot`: for the own search (key -1) those of every
// text row that matches the results' first kept class; for a row (key > 0)
// its own, or, counted by module, those of every text row that hold the
// library item the key stands for (a lemma or word with tags, else a word
// or key number). Appended to taken; count grows by their number.
void GetLibraryPlotHits(const TGraphData& graph, int32_t plot, bool useTags, const TTallySettings* settings,
                        TWdStatInfoArray& taken, int32_t& count);

// Items counted by module become hits per ten million words of their row's
// module, then larger counts first again (equal counts by key).
void NormalizeLibraryItems(const TGraphData& graph, std::vector<TGraphItem>& items);

// Lines split by item over the library: every searched text row's hits in
// canonical book order beside their words (copied into words, each marked
// with its row), merged into one ascending list. The source borrows words.
void BuildLibrarySplitSource(const TSearchAllIndex& index, TWdStatInfoArray& words, TGraphHitSource& source);
