// The info pane with all eleven sections open, n rows each: measuring and
// laying the rows out, then drawing the pane into a picture through its
// render. Both passes walk each row once, so the time grows with the rows.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>
#include <string>

#include "panes/core/pane_test_support.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_pane_view.h"
#include "panes/graphic/info_rows.h"
#include "offscreen_bench_app_qt.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"

namespace {

class TBenchRow : public TInfoDataRec {
 public:
  TBenchRow(TGraphicPane* pane, std::u16string text, int16_t level)
      : TInfoDataRec(pane), fText(std::move(text)), fLevel(level) {}
  std::u16string GetText() const override { return fText; }
  int16_t GetLevel() const override { return fLevel; }
  std::u16string fText;
  int16_t fLevel;
};

class TBenchView : public TInfoPaneView {
 public:
  using TInfoPaneView::TInfoPaneView;
  using TInfoPaneView::SetOwnRender;
};

void BM_InfoPaneLayoutAndDraw(benchmark::State& state) {
  OffscreenBenchApp();
  const auto rows = static_cast<int32_t>(state.range(0));
  panetest::TTestPaneDoc doc;
  auto* pane = new TInfoPane(&doc);
  AppendSubModel(&doc, pane);
  const Rect bounds{0, 0, 2000, 816};
  TBenchView view(static_cast<TQuorvaView*>(nullptr), bounds, pane);
  pane->fFrame = bounds;
  pane->fContentRect = Rect{40, 0, 2000, 816};
  TImageRenderTarget target(QSize(bounds.right, bounds.bottom), 1.0);
  auto* render = new TRender();
  render->SetTarget(&target);
  view.SetOwnRender(render);
  pane->fRender = render;
  for (int16_t n = 1; n <= kInfoSectionCount; ++n) {
    TInfoSectionBox& s = pane->Sections()[n - 1];
    s.visible = s.expanded = true;
    pane->SectionStates()[n - 1].limit = rows;
    for (int32_t i = 1; i <= rows; ++i) {
      const int16_t level = static_cast<int16_t>(i % 10 == 1 ? 1 : (n == 9 && i % 5 == 0 ? 3 : 2));
      s.rows.push_back(MakeInfoRowBox(std::make_shared<TBenchRow>(
          pane, u"Row " + std::u16string(1, static_cast<char16_t>(u'A' + n)) + u" " +
                    std::u16string(static_cast<size_t>(1 + i % 7), u'x'),
          level)));
    }
  }
  for (auto _ : state) {
    for (TInfoSectionBox& s : pane->Sections())
      for (TInfoRowBox& row : s.rows) row.width = 0;
    pane->LayOutInfoSections();
    render->BeginDrawing();
    bool drawn = false;
    view.Draw(drawn);
    render->EndDrawing();
    benchmark::DoNotOptimize(target.Image().constBits());
  }
  view.SetOwnRender(nullptr);
  pane->fRender = nullptr;
  state.counters["contentHeight"] = pane->InfoContentHeight();
  state.SetComplexityN(rows);
}
BENCHMARK(BM_InfoPaneLayoutAndDraw)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
