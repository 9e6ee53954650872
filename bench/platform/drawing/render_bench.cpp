// Text runs and state save/restore into an image render, the calls drawing
// code makes most.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/render.h"
#include "platform/drawing/render_qt.h"

namespace {

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "render_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* a = new QGuiApplication(argc, argv);
    int32_t step = 0;
    CreateGraphicsFactories(step);
    std::string error;
    // The build copies the resources beside the programs.
    LoadProgramFonts(
        (QCoreApplication::applicationDirPath() + "/Resources/fonts/font_families.json").toStdString(),
        error);
    return a;
  }();
  return *app;
}

void BM_DrawTenThousandTextRuns(benchmark::State& state) {
  App();
  TImageRenderTarget target(QSize(800, 600));
  TRender render;
  render.SetTarget(&target);
  render.SetFont("LatoPS-400/FMT", 0, 12);
  render.SetForeColor(RGBColor{0, 0, 0});
  const std::u16string words[] = {u"In", u"the", u"beginning", u"was", u"the", u"Word"};
  for (auto _ : state) {
    render.BeginPaint(MakeRect(0, 0, 800, 600));
    for (int i = 0; i < 10000; i++) {
      render.DrawText(words[i % 6], Pt(int16_t((i * 37) % 760), int16_t(12 + (i / 20) % 580)));
    }
    render.EndPaint();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DrawTenThousandTextRuns)->Unit(benchmark::kMillisecond);

void BM_SaveRestoreState(benchmark::State& state) {
  App();
  TImageRenderTarget target(QSize(200, 200));
  TRender render;
  render.SetTarget(&target);
  render.BeginPaint(MakeRect(0, 0, 200, 200));
  for (auto _ : state) {
    render.SaveState();
    render.ClipRect(MakeRect(10, 10, 100, 100));
    render.RestoreState();
  }
  render.EndPaint();
}
BENCHMARK(BM_SaveRestoreState);

void BM_MeasureText(benchmark::State& state) {
  App();
  TRender render;
  render.SetFont("LatoPS-400/FMT", 0, 12);
  for (auto _ : state) benchmark::DoNotOptimize(render.TextWidth(u"Grace and peace"));
}
BENCHMARK(BM_MeasureText);

}  // namespace
