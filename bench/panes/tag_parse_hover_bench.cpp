// 10,000 mouse moves over a tagged chapter, most of them within the word
// shown last: those must read nothing from the module (the verse cache and
// the last word answer them), so the cost per move stays that of the hit
// test. Every 50th move goes to another word, every 500th to another verse.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "../../tests/panes/tagparse/verse_group_fixture.h"
#include "../../tests/text/layout/fixed_metrics_render.h"
#include "documents/export/single_verse.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/tagparse/tag_parse_manager.h"
#include "platform/data/dictionary.h"

// The module writer of the tests; the benchmark runs where the build gives
// benchmarks the test support (its include folder and library).
#if __has_include("support/text_module_writer.h")
#include "support/text_module_writer.h"
#define QVN_HAS_MODULE_WRITER 1
#endif

namespace {

#ifdef QVN_HAS_MODULE_WRITER
constexpr int32_t kHoverWordsPerVerse = 40;

class THoverBenchDoc : public TProtoPaneDoc {
 public:
  THoverBenchDoc() : TProtoPaneDoc(nullptr, kEntryReference, "Test", 12, 0, true) {}
  TObj* GetRefList() override { return fRefs; }
  TObj* fRefs = nullptr;
};

// Three verses of forty tagged words "wNN", each its own display word.
TTextModuleSpec HoverChapterSpec(std::vector<std::string>& verses) {
  TTextModuleSpec spec;
  spec.language = 2;
  spec.moduleName = "BENCH";
  spec.tagged = true;
  spec.textWords.clear();
  for (int32_t w = 10; w < 10 + kHoverWordsPerVerse; ++w) spec.textWords.push_back("w" + std::to_string(w));
  spec.tags = {"N", "V"};
  spec.lexicalForms = spec.textWords;
  spec.codes.clear();
  spec.verseStarts = {0, kHoverWordsPerVerse, 2 * kHoverWordsPerVerse};
  spec.entries.clear();
  for (int32_t v = 0; v < 3; ++v) {
    TTextDisplayEntry entry;
    entry.text = "#";
    std::string shown;
    for (int32_t w = 0; w < kHoverWordsPerVerse; ++w) {
      spec.codes.push_back(w + 1);
      spec.tagCodes.push_back(1 + w % 2);
      spec.lexicalCodes.push_back(w + 1);
      if (w > 0) shown += " ";
      shown += spec.textWords[static_cast<size_t>(w)];
      entry.wordEnds.push_back(static_cast<int16_t>(shown.size()));
    }
    entry.text += shown;
    spec.entries.push_back(entry);
    verses.push_back(shown);
  }
  return spec;
}

bool ShowWord(TTagParseManager&, int32_t word, TSingleVerse* details, TDictionary*) {
  details->AppendString("w");
  return true;
}

void BM_MouseMovesOverATaggedChapter(benchmark::State& state) {
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qvn_tagparse_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "BENCH.qvt").string();
  std::vector<std::string> verses;
  if (!WriteTextModule(HoverChapterSpec(verses)).WriteFile(path)) {
    state.SkipWithError("cannot write the module");
    return;
  }
  bool err = false;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
  if (err || text == nullptr) {
    state.SkipWithError("cannot open the module");
    return;
  }
  TProtoRefList refs(text.get(), false);
  for (int32_t v = 1; v <= 3; ++v) refs.AddRef(-32767 + v);
  auto doc = std::make_unique<THoverBenchDoc>();
  doc->fRefs = &refs;
  auto* pane = new TProtoPane(doc.get(), kTextPane);
  AppendSubModel(doc.get(), pane);
  pane->fModule = text.get();
  auto* group = new tagparsetest::TVerseGroup(&render, verses);
  group->Init(doc.get(), nullptr, BWRect{0, 2000, 0, 100}, "Test", 10, RGBColor{}, false);
  group->fVerseCount = 3;
  pane->fPaneText = group;
  group->ScrollToElement(1, false, false, false, true);

  const TTagParseOps saved = gTagParseOps;
  gTagParseOps.showTaggedWordDetails = &ShowWord;
  TTagParseManager manager;
  TSingleVerse details;
  TDictionary* results = nullptr;
  NewDictionary(results);
  int64_t loads = 0, moves = 0;
  for (auto _ : state) {
    for (int32_t move = 0; move < 10000; ++move) {
      const int32_t row = 1 + (move / 500) % 3;
      const int32_t word = (move / 50) % kHoverWordsPerVerse;
      // "1 " then words of three characters and a blank: the word's middle,
      // nudged by a pixel or two as a resting hand does.
      const float h = static_cast<float>((2 + word * 4 + 1) * 5 + 1 + move % 3);
      const PointF local{h, static_cast<float>(row * 10 - 5)};
      bool updated = false;
      ClearDictionary(results);
      manager.UpdatePaneDetails(doc.get(), pane, Point{}, local, group, nullptr, &details, results, updated);
      ++moves;
    }
    loads = manager.fVerseLoads;
  }
  state.counters["verse reads"] = static_cast<double>(loads);
  state.counters["moves"] = static_cast<double>(moves);
  FreeDictionaryAndContents(results);
  gTagParseOps = saved;
  doc.reset();
  text.reset();
  std::filesystem::remove_all(folder);
}
#else
void BM_MouseMovesOverATaggedChapter(benchmark::State& state) {
  for (auto _ : state) {
  }
  state.SkipWithError("needs the tests' module writer");
}
#endif
BENCHMARK(BM_MouseMovesOverATaggedChapter)->Unit(benchmark::kMillisecond);

}  // namespace
