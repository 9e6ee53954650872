#include "search/analytics/graph/graph_window_open.h"

#include <string>

#include "app/core/registries.h"
#include "documents/workspace/workspace.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "platform/windows/view.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_doc_view.h"
#include "search/analytics/graph/graph_points.h"

namespace {

// What a test reads back: the kind, the plots and the first plot's points.
std::string GraphSummary(TNewGraphDoc& doc) {
  const TGraphPoints* points = doc.Graph()->Points();
  const TPtsGroupRec* first = points != nullptr ? points->Plot(1) : nullptr;
  std::string summary = "kind " + std::to_string(doc.Kind()) + ", " +
                        std::to_string(points != nullptr ? points->fNumPlots : 0) + " plots, " +
                        std::to_string(first != nullptr ? first->fNumPoints : 0) + " points";
  // An item chart names its bars.
  const TStrArray* labels = points != nullptr ? points->fBarLabels1.get() : nullptr;
  for (int32_t n = 1; labels != nullptr && n <= labels->Count(); ++n)
    summary += (n == 1 ? ", bars: " : ", ") + labels->Get(n);
  return summary;
}

}  // namespace

void ShowGraphView(TNewGraphDoc* doc) {
  auto* view = doc != nullptr ? dynamic_cast<TNewGraphDocView*>(doc->GetView()) : nullptr;
  if (view == nullptr) {
    WriteDebugLog("Graph window: no graph view");
    return;
  }
  view->AttachDoc(doc);
  // The widget and its render come with the view's place.
  if (gGraphViewHooks.placed != nullptr) gGraphViewHooks.placed(view);
  view->ArrangeControls();
  // Counted again now that the plots have a place to be laid out in.
  doc->Recompute(false);
  view->Invalidate();
}

TDocument* OpenGraphWindow(TStatInfo* info, int16_t kind) {
  if (info == nullptr) return nullptr;
  TWorkspace* workspace = GraphWindowWorkspace(nullptr);
  if (workspace == nullptr) return nullptr;
  auto* doc = new TNewGraphDoc(workspace->GetRootModel(), kind, info, nullptr);
  if (!PlaceGraphWindow(doc, workspace)) return nullptr;
  ShowGraphView(doc);
  WriteDebugLog("Graph window opened: " + GraphSummary(*doc));
  return doc;
}

bool OpenGraphSessionRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap,
                            const TSessionOpenRequest& request, bool& ok, TDocument*& made) {
  if (!OpenGraphWindowRecord(code, buffer, pos, swap, request, ok, made)) return false;
  if (auto* doc = dynamic_cast<TNewGraphDoc*>(made)) ShowGraphView(doc);
  return true;
}

void RegisterGraphDocView() {
  TQuorvaViewClass view;
  view.create = [](TQuorvaView* parent, const Rect& bounds, TQuorvaModel* model) -> TQuorvaView* {
    return new TNewGraphDocView(parent, model, bounds);
  };
  RegisterViewClass(kGraphDocKind, view);
}
