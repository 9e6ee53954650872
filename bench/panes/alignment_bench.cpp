// Filling an alignment pane while it scrolls one verse at a time, forward
// then back, over three texts of 30 words a verse under one word map. Each
// step should build one new verse alignment and reuse the others ("made"
// per step stays near 1, whatever the number of verses in view).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../../tests/panes/alignment/alignment_fixture.h"
#include "documents/entry/entry_menus.h"
#include "modules/text/ref_list.h"
#include "panes/alignment/alignment_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/drawing/render.h"
#include "support/temp_path_override.h"

namespace {

constexpr int32_t kWords = 30;

class TBenchDoc : public TProtoPaneDoc {
 public:
  TBenchDoc() : TProtoPaneDoc(nullptr, kEntryReference, "Test", 12, 0, true) {}
  TObj* GetRefList() override { return static_cast<TProtoModuleDependant*>(fRefs.get()); }
  std::unique_ptr<TProtoRefList> fRefs;
};

class TBenchPane : public TAlignmentPane {
 public:
  using TAlignmentPane::TAlignmentPane;
  Rect LayoutBounds() override { return Rect{0, 0, 300, 800}; }
  TAlignmentVerseData* MakeVerse(int32_t entry) override {
    ++fMade;
    return TAlignmentPane::MakeVerse(entry);
  }
  int64_t fMade = 0;
};

std::vector<std::vector<std::string>> Verses(const std::string& stem, bool split) {
  std::vector<std::vector<std::string>> verses;
  for (int32_t v = 0; v < aligntest::kVerseCount; ++v) {
    std::vector<std::string> words;
    for (int32_t w = 0; w < kWords; ++w) words.push_back(stem + std::to_string(w) + (split && w == 0 ? "" : " "));
    verses.push_back(words);
  }
  return verses;
}

void BM_AlignmentScrollOneVerseAtATime(benchmark::State& state) {
  TTempPathOverride temp;
  aligntest::TInstalledTexts texts(temp.Path());
  std::vector<TVersion*> shown;
  TWordMapSpec spec;
  for (const char* name : {"ATX", "BTX", "CTX"}) {
    const bool split = shown.empty();
    shown.push_back(texts.Install(aligntest::TextSpec(name, Verses(name, split))));
    TWordMapTextSpec text{name, {}, {}};
    for (int32_t v = 0; v < aligntest::kVerseCount; ++v) {
      std::vector<int32_t> columns;
      for (int32_t w = 1; w <= kWords; ++w) columns.push_back(split ? w : (w * 7) % kWords + 1);
      text.verses.push_back({aligntest::kFirstVerse + v, columns, columns});
    }
    spec.texts.push_back(text);
  }
  std::shared_ptr<TWordMap> map = texts.OpenMap(spec);
  if (map == nullptr || shown.back() == nullptr) {
    state.SkipWithError("the word map or a text did not open");
    return;
  }
  TBenchDoc doc;
  doc.fRefs = std::make_unique<TProtoRefList>(shown.front(), true);
  std::vector<int64_t> refs;
  for (int32_t v = 0; v < aligntest::kVerseCount; ++v) refs.push_back(aligntest::kFirstVerse + v);
  doc.fRefs->SetItems(refs);
  TRender render;
  TBenchPane pane(&doc);
  pane.fRender = &render;
  pane.fWordMaps = {map};
  pane.fMainText = shown.front();
  pane.fTexts = shown;

  int64_t steps = 0;
  for (auto _ : state) {
    for (int32_t e = 1; e <= aligntest::kVerseCount; ++e, ++steps) {
      pane.fCurrentIndex = e;
      FillAlignmentVerses(&pane);
    }
    for (int32_t e = aligntest::kVerseCount; e >= 1; --e, ++steps) {
      pane.fCurrentIndex = e;
      FillAlignmentVerses(&pane);
    }
    benchmark::DoNotOptimize(pane.fVerses.Count());
  }
  state.counters["made"] = benchmark::Counter(static_cast<double>(pane.fMade) / static_cast<double>(steps));
  pane.fVerses.FreeAll();
}
BENCHMARK(BM_AlignmentScrollOneVerseAtATime)->Unit(benchmark::kMicrosecond);

}  // namespace
