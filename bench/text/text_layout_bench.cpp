// Laying out and drawing a long mixed-script text, and the relayout after a
// one-character edit, which must touch only the edited paragraph.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/drawing/render.h"
#include "text/layout/text_object.h"
// Fixed metrics: lines break as with a real font, without a font system.
#include "../../tests/text/layout/fixed_metrics_render.h"

namespace {

std::string MixedText(size_t bytes) {
  const std::string para =
      "In the beginning was the Word \xD7\x91\xD7\xA8\xD7\x90\xD7\xA9\xD7\x99\xD7\xAA "
      "\xCE\xB5\xCE\xBD \xE1\xBC\x80\xCF\x81\xCF\x87\xE1\xBF\x87 and the Word was with God.\t12\r";
  std::string text;
  while (text.size() + para.size() <= bytes) text += para;
  text.append(bytes - text.size(), 'x');
  return text;
}

std::unique_ptr<TText> MakeText(TRender& render, const std::string& bytes) {
  auto text = std::make_unique<TText>();
  text->Init(nullptr, &render, BWRect{0, 480, 0, 100000}, "Lato-400/UZE", 12, RGBColor{}, false);
  text->SetTextString(bytes, true);
  return text;
}

void BM_LayOutAndDraw(benchmark::State& state) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  std::string bytes = MixedText(256000);
  int32_t lines = 0;
  for (auto _ : state) {
    auto text = MakeText(render, bytes);
    text->UpdateLayout();
    text->Draw(BWRect{0, 480, 0, 100000});
    lines = text->fLineCount;
    render.fDrawn.clear();
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_LayOutAndDraw)->Unit(benchmark::kMillisecond);

void BM_RelayoutAfterOneCharacterEdit(benchmark::State& state) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  auto text = MakeText(render, MixedText(256000));
  text->UpdateLayout();
  int64_t lines = 0;
  int32_t at = text->fLength / 2;
  for (auto _ : state) {
    int64_t before = text->LinesLaidOut();
    text->SetSelection(at, at);
    text->InsertString("a");
    text->UpdateLayout();
    lines = text->LinesLaidOut() - before;
    text->DeleteKey(false);
    text->UpdateLayout();
  }
  state.counters["lines_per_edit"] = static_cast<double>(lines);
}
BENCHMARK(BM_RelayoutAfterOneCharacterEdit)->Unit(benchmark::kMicrosecond);

}  // namespace
