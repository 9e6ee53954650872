// Cross-highlight passes over 2, 4 and 8 panes of one tagged chapter: the
// word under the mouse changes every pass, so each pass clears, matches the
// word in every other pane and runs the second level. The time per pane
// should stay flat as the panes grow (no pass compares pane against pane).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "../../tests/panes/tagparse/verse_group_fixture.h"
#include "../../tests/text/layout/fixed_metrics_render.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/tagparse/cross_highlight.h"
#include "panes/tagparse/tag_parse_manager.h"

#if __has_include("support/text_module_writer.h")
#include "support/text_module_writer.h"
#define QVN_HAS_MODULE_WRITER 1
#endif

namespace {

#ifdef QVN_HAS_MODULE_WRITER
constexpr int32_t kCrossWords = 40;

class TCrossBenchDoc : public TProtoPaneDoc {
 public:
  TCrossBenchDoc() : TProtoPaneDoc(nullptr, kEntryReference, "Test", 12, 0, true) {}
  TObj* GetRefList() override { return fRefs; }
  bool HasTextPanes() override { return true; }
  TObj* fRefs = nullptr;
};

// One verse of forty tagged words "wNN", each its own lexical form.
TTextModuleSpec VerseSpec(std::string& shown) {
  TTextModuleSpec spec;
  spec.language = 2;
  spec.moduleName = "CROSS";
  spec.tagged = true;
  spec.textWords.clear();
  for (int32_t w = 10; w < 10 + kCrossWords; ++w) spec.textWords.push_back("w" + std::to_string(w));
  spec.tags = {"N", "V"};
  spec.lexicalForms = spec.textWords;
  spec.codes.clear();
  spec.verseStarts = {0, kCrossWords, kCrossWords};
  spec.entries.clear();
  TTextDisplayEntry entry;
  for (int32_t w = 0; w < kCrossWords; ++w) {
    spec.codes.push_back(w + 1);
    spec.tagCodes.push_back(1 + w % 2);
    spec.lexicalCodes.push_back(w + 1);
    if (w > 0) shown += " ";
    shown += spec.textWords[static_cast<size_t>(w)];
    entry.wordEnds.push_back(static_cast<int16_t>(shown.size()));
  }
  entry.text = "#" + shown;
  spec.entries = {entry, TTextDisplayEntry{}, TTextDisplayEntry{}};
  return spec;
}

void BM_CrossHighlightPass(benchmark::State& state) {
  const int32_t paneCount = static_cast<int32_t>(state.range(0));
  textlay::FixedMetricsScope metrics;
  textlay::TFixedMetricsRender render;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qvn_cross_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "CROSS.qvt").string();
  std::string shown;
  if (!WriteTextModule(VerseSpec(shown)).WriteFile(path)) {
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
  refs.AddRef(-32767 + 1);
  auto doc = std::make_unique<TCrossBenchDoc>();
  doc->fRefs = &refs;
  std::vector<TProtoPane*> panes;
  for (int32_t n = 0; n < paneCount; ++n) {
    auto* pane = new TProtoPane(doc.get(), kTextPane);
    AppendSubModel(doc.get(), pane);
    pane->fModule = text.get();
    auto* group = new tagparsetest::TVerseGroup(&render, {shown});
    group->Init(doc.get(), nullptr, BWRect{0, 2000, 0, 100}, "Test", 10, RGBColor{}, false);
    group->fVerseCount = 1;
    pane->fPaneText = group;
    group->ScrollToElement(1, false, false, false, true);
    panes.push_back(pane);
  }

  const TTagParseOps saved = gTagParseOps;
  InstallCrossHighlightOps();
  TTagParseManager manager;
  int64_t passes = 0;
  for (auto _ : state) {
    for (int32_t move = 0; move < 200; ++move) {
      // A new word every move: the middle of word n of the verse.
      const int32_t word = move % kCrossWords;
      manager.UpdateWordDetails(doc.get(), panes[0], Point{}, false, false, false, false, 1, word * 4 + 1,
                                nullptr, nullptr);
      ++passes;
    }
  }
  state.counters["panes"] = paneCount;
  state.counters["outlines"] = panes.back()->GetPaneText()->fKeyNumberRects->GetCount();
  state.SetItemsProcessed(passes * paneCount);
  ClearCrossHighlights();
  gTagParseOps = saved;
  doc.reset();
  text.reset();
  std::filesystem::remove_all(folder);
}
#else
void BM_CrossHighlightPass(benchmark::State& state) {
  for (auto _ : state) {
  }
  state.SkipWithError("needs the tests' module writer");
}
#endif
BENCHMARK(BM_CrossHighlightPass)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
