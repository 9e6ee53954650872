// Drawing the syntax tree of a long generated sentence run into a render
// that keeps nothing: the passes walk every node once and find the
// coordination brackets in one pass, so the time per verse stays flat as
// the run grows.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../../tests/panes/syntaxtree/syntax_tree_fixture.h"
#include "panes/syntaxtree/syntax_tree_drawing.h"
#include "panes/syntaxtree/syntax_tree_pane.h"
#include "platform/drawing/render.h"
#include "settings/texts/syntax_records.h"

namespace {

constexpr int kDrawWordsPerVerse = 20;

// Characters half the font size wide; nothing is drawn.
class TMeasuringRender : public TRender {
 public:
  void DrawTextRun(const std::u16string& text, float& width, float& height, bool) override {
    width = static_cast<float>(text.size()) * GetFontSize() * 0.5f;
    height = GetFontSize();
  }
};

TFakeVerse Verse(int verse) {
  static const char* const kChunks[] = {"][X[L", "[Y 2", "]", "-[Z", "]0", "[ A", "]]"};
  TFakeVerse v;
  for (int w = 0; w < kDrawWordsPerVerse; ++w) {
    v.words.push_back("w" + std::to_string(w));
    v.chunks.push_back(verse == 0 && w == 0 ? "[N[S" : kChunks[(verse * kDrawWordsPerVerse + w) % 7]);
  }
  return v;
}

void BM_DrawSentenceRun(benchmark::State& state) {
  const int verses = static_cast<int>(state.range(0));
  std::vector<TFakeVerse> run;
  for (int n = 0; n < verses; ++n) run.push_back(Verse(n));
  TFakeSyntaxSource source(1, run);
  auto pane = std::make_unique<TSyntaxTreePane>(nullptr);
  pane->fDisplay->usestraightlines = state.range(1) != 0;
  BuildFakeTree(pane->fTree, source, 1, kSyntaxKindPlain, true, 1 << 30);
  pane->fTree.fHasSyntax = true;
  // Coordinated words and constituents throughout the run.
  for (int32_t i = 1; i <= pane->fTree.fWordNodes.Count(); ++i)
    pane->fTree.fWordNodes.Get(i)->fIndex = static_cast<int16_t>(i % 4);
  for (int32_t i = 1; i <= pane->fTree.fNodes.Count(); ++i)
    pane->fTree.fNodes.Get(i)->fNumber = static_cast<int16_t>(i % 3);
  TMeasuringRender render;
  for (auto _ : state) {
    TSyntaxDrawing d = MakeSyntaxDrawing(pane.get(), &render, Rect{0, 0, 600, 800});
    DrawWordBrackets(d);
    DrawNodeLabels(d);
    DrawSyntaxWords(d);
    DrawPartLines(d);
    DrawConstituentBrackets(d);
    benchmark::ClobberMemory();
  }
  state.SetComplexityN(verses);
  state.counters["nodes"] = pane->fTree.fNodes.Count() + pane->fTree.fWordNodes.Count();
}

BENCHMARK(BM_DrawSentenceRun)->Args({10, 0})->Args({40, 0})->Args({160, 0})->Args({40, 1})->Complexity();

}  // namespace
