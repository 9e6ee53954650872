#pragma once
// The text-comparison graph (kind 15): the searched stretches as runs of
// verses on the horizontal axis, one plot per compared text, and each point
// the number of differences between that text and the analysed one over
// its verses.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TGraphData;
class TGraphPoints;
class TVersion;
struct TDiffOptions;
struct TGraphHitSource;

// The differences of the analysed text's verse `verse` (a verse index) in
// compared text `plot` (1-based); 0 when either text lacks the verse.
using TVerseDifferenceCount = std::function<int32_t(int32_t plot, int32_t verse)>;

// Verse runs as word groups: the whole text, or each searched range, from
// its first verse to one past its last. The density counts verses here
// (the display's density / 100, at least 1). Plot j is titled with the
// name of compared text j, one point per step. A source error leaves no plots.
void SetUpComparePlots(TGraphData& graph, const std::vector<std::string>& names, TGraphHitSource& source);

// Every verse of every run into the points of each plot. Each run steps
// through its own share of the points (its length / density + 1, as the
// plot was set up), so a first long run cannot take every point.
void CountDifferences(TGraphPoints& points, int32_t plots, int32_t density, const TVerseDifferenceCount& count);

// The differences of verse `verse` of analysed (its own index) against the
// same verse of compared, carried into its versification; 0 when the
// compared text lacks it or a verse cannot be read.
int32_t CountVerseDifferences(TVersion& analysed, TVersion& compared, int32_t verse, const TDiffOptions& options);

// Kind 15 over the graph's module and the compared texts: groups, plots
// and points. False on a source error (the plots stay empty).
bool FillComparePlots(TGraphData& graph, const std::vector<TVersion*>& compared);
