// Painting and then erasing every hit of a tool search, up to the 150,000
// hits a run may take, in one walk over the hits and their paragraphs. The
// paragraphs come from memory, so what is timed is the walk and the
// highlight file's inserts: the time must grow with the hits, not their
// square.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "platform/files/file.h"
#include "settings/records/highlight_settings_file.h"
#include "support/temp_path_override.h"
#include "windows/tools/tool_hit_highlight.h"

namespace {

constexpr int64_t kHitStride = 1000;
constexpr int32_t kHitsPerParagraph = 5;

void BM_HighlightToolHits(benchmark::State& state) {
  const auto hitCount = static_cast<int32_t>(state.range(0));
  const int32_t paragraphs = hitCount / kHitsPerParagraph;
  std::vector<int64_t> hits;
  std::vector<int32_t> entries;
  for (int32_t p = 1; p <= paragraphs; ++p) {
    entries.push_back(p);
    for (int32_t w = 1; w <= kHitsPerParagraph; ++w) hits.push_back(p * kHitStride + 2 * w);
  }
  // Ten words "word " a paragraph.
  TToolHitParagraph paragraph;
  for (int32_t w = 1; w <= 10; ++w) {
    paragraph.text += "word ";
    paragraph.wordEnds.push_back(w * 5 - 1);
  }
  const TToolHitParagraphReader read = [&paragraph](int32_t, TToolHitParagraph& data) {
    data = paragraph;
    return true;
  };
  TTempFolder folder;
  const std::u16string saved = gHighlightFilesFolder;
  gHighlightFilesFolder = UStrFromNativePath(folder.Path());
  for (auto _ : state) {
    state.PauseTiming();
    auto hilite = std::make_unique<TColorHilite>(u"Bench.hlt");
    state.ResumeTiming();
    benchmark::DoNotOptimize(HighlightToolHitList(*hilite, "LEX", nullptr, hits, entries, kHitStride, 2, read));
    benchmark::DoNotOptimize(HighlightToolHitList(*hilite, "LEX", nullptr, hits, entries, kHitStride, 0, read));
    state.PauseTiming();
    hilite.reset();
    state.ResumeTiming();
  }
  gHighlightFilesFolder = saved;
  state.SetComplexityN(hitCount);
}
BENCHMARK(BM_HighlightToolHits)->Arg(15000)->Arg(50000)->Arg(150000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
