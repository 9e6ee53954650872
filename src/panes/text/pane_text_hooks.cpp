#include "panes/text/pane_text_hooks.h"

#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_view.h"
#include "panes/text/pane_hit_test.h"
#include "panes/text/run_styles.h"

namespace {

PointF ToPointF(Point p) { return PointF{static_cast<float>(p.h), static_cast<float>(p.v)}; }

}  // namespace

bool PaneWordAt(TProtoPane* pane, Point p, std::string& word) {
  int32_t offset = 0, unit = 0;
  return FindMarkedWord(pane, offset, unit, ToPointF(p), word, nullptr) && !word.empty();
}

bool PaneLinkAt(TProtoPane* pane, Point p, int16_t& kind) {
  kind = 0;
  if (pane == nullptr) return false;
  int32_t range = 0, record = 0, start = 0;
  return FindHyperAtPoint(ToPointF(p), pane->GetPaneText(), false, kind, range, record, start);
}

void InstallPaneTextHooks() {
  gPaneWordAtHook = PaneWordAt;
  gPaneLinkAtHook = PaneLinkAt;
}
