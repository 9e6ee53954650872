#pragma once
// Hits of a tool search along the tool: the searched article ranges laid out
// end to end as word groups in the tool's own places (the verse an article
// is keyed to when the tool's first field holds Scripture, else the number
// of its title word in that field), the books those places cover, and each
// hit counted at the place of its article, one step of `density` places per
// point.

#include <cstdint>

struct TGraphHitSource;
class TGraphData;
class TGraphPoints;
class THelpsVersion;
class TVsTable;

inline constexpr int64_t kNoToolPlace = INT64_MIN;

// The article's place along the tool; kNoToolPlace when it has none (no
// title word, or a verse the Scripture field cannot place).
int64_t ToolArticlePlace(THelpsVersion& tool, int32_t article, bool verses);

// The source of a tool search: its hits, the article ranges searched and a
// word group (start, end, start) in tool places for each range that has
// placed articles. The tool's title table or first field missing, or not
// one placed article, is a source error with no word groups.
void BuildToolSource(TGraphData& graph, TGraphHitSource& source);
// Tools keyed to verses: the books the word groups cover, in order and each
// once. Books that lie between two groups and hold no searched article get
// a stretch of their own verses between them. Then the groups are laid end
// to end on the axis from 0; each keeps its start in tool places.
void BuildToolBooks(TGraphPoints& points, TGraphHitSource& source, const TVsTable* table);
// The hits into plot kept + 1, one step of density places per point: each
// hit at its article's place moved onto the axis by its range's group. Hits
// of articles without a place or outside the ranges count nowhere.
void CountToolHits(TGraphPoints& points, int32_t kept, THelpsVersion& tool, const TGraphHitSource& source);
// A new tool, or other article ranges, drop the plots kept from the last
// search; answers whether they were dropped.
bool CheckToolPlottedSearch(TGraphData& graph);
