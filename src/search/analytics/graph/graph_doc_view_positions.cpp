// Where the mouse points along a tool search's graph, and where a search
// window shows a hit of the graphed results.

#include <algorithm>
#include <cstdint>

#include "documents/core/text_documents.h"
#include "modules/text/ref_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_refs.h"
#include "panes/textwindow/pane_doc.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_doc_view.h"
#include "search/analytics/graph/graph_layout.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"

int32_t GraphSearchPosition(const TProtoRefList* results, const TProtoRefList* shown, int32_t hit) {
  if (results == nullptr || shown == nullptr || hit < 1 || hit > results->GetCount()) return hit;
  const int64_t ref = results->RefAt(hit);
  int32_t index = 0;
  if (shown->FindRef(index, ref) && index >= 1) return index;
  // A list narrowed since the graph was drawn: the nearest verse it holds.
  if (shown->GetCount() < 1) return hit;
  if (shown->FindRef(index, shown->NearestRef(ref)) && index >= 1) return index;
  return 1;
}

int32_t GraphToolHitAt(const TWdGroupArray& groups, int32_t groupCount, int64_t word,
                       const std::function<int32_t(int64_t)>& findArticle, const TProtoRefList& hits,
                       int32_t perArticle) {
  groupCount = std::min(groupCount, groups.Count());
  const int32_t count = hits.GetCount();
  if (groupCount < 1 || count < 1) return 0;
  // The group whose stretch of the axis reaches the word, else the last.
  const TWordGroupRec* group = nullptr;
  for (int32_t g = 1; g <= groupCount && group == nullptr; ++g) {
    const TWordGroupRec* rec = groups.GetGroupRec(g);
    if (rec != nullptr && (rec->fValues[1] >= word || g == groupCount)) group = rec;
  }
  if (group == nullptr) return 0;
  const int64_t place = word - group->fValues[0] + group->fValues[2];
  const int32_t article = findArticle(place);
  if (article < 1) return 0;
  const int64_t articleStart = int64_t{article} * std::max(perArticle, 1);
  for (int32_t n = 1; n <= count; ++n)
    if (hits.RefAt(n) >= articleStart) return n;
  return count;
}

int32_t TNewGraphDocView::ToolPlotPositionAt(Point p) {
  const TGraphData& graph = *fDoc->Graph();
  const TGraphPoints* points = graph.Points();
  auto* tool = dynamic_cast<THelpsVersion*>(graph.fModule);
  const TSearchResults* results = fDoc->fSearchResults.get();
  if (points == nullptr || points->fWordGroups == nullptr || tool == nullptr || results == nullptr ||
      results->fToolRefList == nullptr)
    return 0;
  const int32_t groups = std::clamp(points->fNumWordGroups, 0, points->fWordGroups->Count());
  const TWordGroupRec* last = groups > 0 ? points->fWordGroups->GetGroupRec(groups) : nullptr;
  if (last == nullptr) return 0;
  // A tool's axis runs to the end of its last word group.
  const Rect& plot = fLayout->fPlotArea;
  const int64_t word =
      GraphWordPositionAt(last->fValues[1], plot.left, plot.right, fLayout->fZoom, fLayout->fScrollH, p.h);
  const THelpsRefList& hits = *results->fToolRefList;
  return GraphToolHitAt(
      *points->fWordGroups, groups, word,
      [tool](int64_t place) {
        return tool->FindArticle(static_cast<int32_t>(std::clamp<int64_t>(place, INT32_MIN, INT32_MAX)));
      },
      hits, hits.Multiplier());
}

int32_t TNewGraphDocView::SearchPositionOfHit(int32_t hit) {
  if (fDoc == nullptr) return hit;
  const TSearchResults* results = fDoc->fSearchResults.get();
  const TProtoRefList* graphed = nullptr;
  if (results != nullptr)
    graphed = fDoc->Graph()->fDocKind == kGraphFromToolSearch ? static_cast<const TProtoRefList*>(results->fToolRefList.get())
                                                              : results->fRefList.get();
  auto* panes = dynamic_cast<TPaneDoc*>(fDoc->fSearchDoc);
  return GraphSearchPosition(graphed, panes != nullptr ? panes->fCurrentList.get() : nullptr, hit);
}
