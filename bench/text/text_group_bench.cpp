// Scrolling a grouped text through 10,000 verses a line at a time: rows are
// made as they come into view and dropped behind it, so the cost per step
// must not grow with the distance scrolled.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "text/layout/text_object.h"
#include "text/user/text_group.h"
// Fixed metrics: lines break as with a real font, without a font system.
#include "../../tests/text/layout/fixed_metrics_render.h"

namespace {

class TVerseGroup : public TUserTextGrp {
 public:
  void MakeTextElements(int32_t, int32_t element, bool& failed, bool atFront, bool) override {
    failed = false;
    const int32_t first = (element - 1) / 10 * 10 + 1;
    const int32_t count = std::min(10, fVerseCount - first + 1);
    auto* row = new TMultiText(RowSetup());
    row->Text(1)->fRender = fRender;
    std::string text;
    for (int32_t k = 0; k < count; ++k) {
      if (k > 0) text += '\r';
      row->fIndex->AddPair(static_cast<int32_t>(text.size()), 0);
      text += std::to_string(first + k) + " In the beginning was the Word, and the Word was with God.";
    }
    row->Text(1)->SetTextString(text, false);
    row->fFirstVerse = first;
    row->fVerseCount = count;
    if (atFront)
      fRows->Insert(row, 1);
    else
      fRows->Add(row);
  }
  TRender* fRender = nullptr;
};

void BM_ScrollThroughGroup(benchmark::State& state) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  for (auto _ : state) {
    TVerseGroup group;
    group.fRender = &render;
    group.Init(nullptr, nullptr, BWRect{0, 300, 0, 400}, "Test", 10, RGBColor{}, false);
    group.fVerseCount = 10000;
    group.ScrollToElement(1, false, false, false, true);
    while (group.GetTopVerse() < 10000 - 40) group.ScrollBy(10, false);
    benchmark::DoNotOptimize(group.RowCount());
  }
}
BENCHMARK(BM_ScrollThroughGroup)->Unit(benchmark::kMillisecond);

}  // namespace
