// The graph window over a generated Bible-sized text: recomputing a graph of
// two plots (one kept) after a zoom step and after a density step, with
// 30,000 and 300,000 hit words, and the verse word ranges export of the
// whole text. Each pass walks the hits and the verses once: linear.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/data_folders.h"
#include "foundation/typed_arrays.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/scratch_file.h"
#include "search/analytics/graph/graph_data.h"
#include "search/analytics/graph/graph_doc.h"
#include "search/analytics/graph/graph_export.h"
#include "search/analytics/graph/graph_points.h"
#include "search/analytics/search_results.h"
#include "settings/records/analysis_display_rec.h"
#include "support/bible_text_writer.h"
#include "support/module_writer.h"

namespace {

// The generated text, made once; the program's folders point at a scratch
// folder so no stored graph defaults are read from the user's.
TVersion* GraphDocBenchText() {
  static std::unique_ptr<TVersion> text;
  static bool made = false;
  if (made) return text.get();
  made = true;
  const std::string folder = std::filesystem::temp_directory_path().string() + "/";
  SetPathOverride(folder);
  const std::string path = WriteBibleSizedText(folder, "GRAPHDOC", 31102, false);
  bool err = false;
  text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  std::filesystem::remove(path);
  if (err) text.reset();
  return text.get();
}

std::unique_ptr<TSearchResults> SpreadHits(int32_t words, int32_t hits) {
  auto results = std::make_unique<TSearchResults>();
  results->fEntryText = "the";
  results->fPhraseHits = std::make_unique<TInt64Array>();
  for (int32_t n = 1; n <= hits; ++n) results->fPhraseHits->Add(int64_t{n} * words / (hits + 1));
  results->fNPhraseHits = hits;
  return results;
}

void BM_GraphWindowZoomAndDensitySteps(benchmark::State& state) {
  TVersion* text = GraphDocBenchText();
  if (text == nullptr || text->fTextList == nullptr) {
    state.SkipWithError("no text");
    return;
  }
  const int32_t words = text->fTextList->fWordCount;
  const auto hits = static_cast<int32_t>(state.range(0));
  TNewGraphDoc doc(nullptr, kGraphAlongText, nullptr, nullptr);
  doc.Graph()->fModule = text;
  doc.SetSearchResults(SpreadHits(words, hits));
  doc.Graph()->fDisplay->nwdsdensity = 1000;
  doc.Graph()->fDataView->fPlotArea = Rect{0, 0, 300, 800};
  doc.Recompute(false);
  doc.KeepPlot();
  doc.Recompute(false);
  bool smaller = false;
  for (auto _ : state) {
    doc.DoZoom(smaller, false);
    doc.Recompute(false);
    doc.TrackDensity(smaller ? 300 : 310);
    smaller = !smaller;
    benchmark::DoNotOptimize(doc.Graph()->Points()->Plot(2)->fNumPoints);
  }
  state.counters["plots"] = doc.Graph()->Points()->fNumPlots;
  state.SetComplexityN(hits);
}
BENCHMARK(BM_GraphWindowZoomAndDensitySteps)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_GraphVerseWordRangesOfABibleSizedText(benchmark::State& state) {
  TVersion* text = GraphDocBenchText();
  if (text == nullptr) {
    state.SkipWithError("no text");
    return;
  }
  for (auto _ : state) {
    TByteBuffer buffer;
    int32_t end = 0;
    bool error = false;
    WriteScratchRecord("graph-doc-bench", false, buffer, end, error,
                       [&](TFile* file, bool& failed) { WriteGraphVerseWords(file, text, failed); });
    benchmark::DoNotOptimize(end);
  }
}
BENCHMARK(BM_GraphVerseWordRangesOfABibleSizedText)->Unit(benchmark::kMillisecond);

}  // namespace
