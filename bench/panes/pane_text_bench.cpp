// A pane text of 30,000 characters built unit by unit from 1,000 units of
// thirty characters, each with a paragraph break, through the build template.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/char_array.h"
#include "panes/core/pane_text_elements.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"

namespace {

constexpr int32_t kUnits = 1000;

class TGeneratedElem : public TPaneProtoTextElem {
 public:
  explicit TGeneratedElem(const TRowSetup& setup) : TPaneProtoTextElem(setup, nullptr, false, false, true) {}
  void LocateUnit(VsBuildRec& rec, bool&) override { rec.firstUnit = 1; }
  void LoadUnit(VsBuildRec& rec, bool, bool& error) override {
    std::string unit = std::to_string(fFirstVerse + fVerseCount - 1);
    unit.resize(29, 'x');
    unit.push_back('\r');
    rec.unitText = std::make_unique<TCharArray>(unit);
    rec.unitLength = static_cast<int32_t>(unit.size());
    int16_t breaks = 0;
    UpdateParaIndents(rec, fVerseCount, 4, breaks, error);
    AppendUnitText(rec);
  }
  void FillUnits(VsBuildRec& rec, int32_t, bool flag, bool& error) override {
    while (!error && fVerseCount < kUnits) LoadNextUnit(rec, flag, error);
  }
  void FinishBuild(VsBuildRec& rec) override {
    if (TText* text = Text(1)) text->SetText(rec.builtText->BytePtr(0), rec.builtLength, false);
    ApplyParaIndents(nullptr);
  }
};

void BM_BuildPaneText(benchmark::State& state) {
  TRender render;
  TRowSetup setup;
  setup.render = &render;
  setup.bounds = BWRect{0, 400, 0, 600};
  setup.fontName = "Test";
  setup.fontSize = 12;
  int32_t length = 0;
  for (auto _ : state) {
    TGeneratedElem elem(setup);
    bool error = false;
    elem.BuildText(1, false, false, error);
    length = elem.Text(1)->fLength;
    benchmark::DoNotOptimize(length);
  }
  state.counters["chars"] = length;
}
BENCHMARK(BM_BuildPaneText)->Unit(benchmark::kMillisecond);

}  // namespace
