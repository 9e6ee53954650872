#pragma once
// What the item labels of a graph need from its module, and the refresh of
// the class popups after the count class changed: the tag table the item
// keys are read through, and the module record the element texts come from.

#include <cstdint>

#include "search/analytics/graph/graph_items.h"

class TGraphData;
class TProtoWordList;
struct TGraphItem;
class TQuorvaView;
struct AnalysisModuleRec;

// The class popup and the second class popup of the graph window.
inline constexpr int16_t kGraphClassPopupItem = 3;
inline constexpr int16_t kGraphSecondClassPopupItem = 9;

// Both class popups take their item descriptions again, then the view
// arranges its controls. A view without the popups only arranges.
void RefreshClassPopups(TQuorvaView* view);

// The grammatical tag table of a text module; nil for a tool, and nil
// without a module (the library's standard lists keep no tag table).
const TProtoWordList* TagDataFor(const TGraphData& graph);

// The module record of the graph's module and the results' tool field.
// Without a module, for a search across the library: a cleared record in
// the results' entry language, tagged and key-numbered by the two flags.
void LabelSettings(const TGraphData& graph, bool tagged, bool keyNumbers, AnalysisModuleRec& settings);

// An item without a text of its own takes the text of its key from the
// graph's module (its lexical or literal form, or the aligned text's word),
// else its key, so that no item drops out of a chart. Always true.
bool LabelGraphItem(const TGraphData& graph, int32_t countClass, TGraphItem& item);

// The item charts' labeller of a graph: LabelGraphItem for each item.
class TModuleItemLabels : public TGraphItemLabels {
 public:
  explicit TModuleItemLabels(const TGraphData& graph) : fGraph(graph) {}
  bool LabelItem(ESortType countClass, TGraphItem& item) override { return LabelGraphItem(fGraph, countClass, item); }

 private:
  const TGraphData& fGraph;
};
