#include <benchmark/benchmark.h>

#include <cmath>

#include "highlights/pen/pen_stroke.h"

namespace {

// Records nothing: only the recognition itself is measured.
class TNullTarget : public TPenStrokeTarget {
 public:
  bool CharAtPoint(const Point&, int32_t&, int32_t&) override { return false; }
  void LineOfChar(int32_t, int32_t, int32_t& line, int16_t& ascent) override {
    line = 0;
    ascent = 0;
  }
  Rect CharBox(int32_t, int32_t) override { return {}; }
  int16_t MakePenShape(int16_t, int32_t& unit, double, const Point&, const Point&) override {
    unit = 1;
    return 0;
  }
  bool AttachPenArrow(const TPenStroke&, const TPenCornerList&, bool, int16_t&, int32_t&) override { return false; }
  void ReportPenError(int16_t) override {}
  void WithdrawPenShape() override {}
};

// A hand-drawn circle of the given number of points, slightly wobbly.
TPenStroke Circle(int points) {
  TPenStroke stroke;
  for (int i = 0; i < points; ++i) {
    const double a = 2 * M_PI * i / points;
    const double r = 150 + 3 * std::sin(7 * a);
    stroke.push_back(Point{static_cast<int16_t>(std::lround(300 + r * std::sin(a))),
                           static_cast<int16_t>(std::lround(300 + r * std::cos(a)))});
  }
  return stroke;
}

void BM_RecognizeCircle(benchmark::State& state) {
  const TPenStroke stroke = Circle(static_cast<int>(state.range(0)));
  TNullTarget target;
  for (auto _ : state) {
    int32_t unit = 0;
    int16_t error = 0;
    benchmark::DoNotOptimize(RecognizePenStroke(stroke, target, unit, error));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecognizeCircle)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

}  // namespace
