// Building the syntax tree of a generated sentence run: one sentence over
// many verses, phrases with only children to hoist, implied elements, and
// for the second Hebrew database a cross link per phrase inside clauses. The clean-up
// passes stay linear in the nodes, so the time per verse stays flat.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../../tests/panes/syntaxtree/syntax_tree_fixture.h"
#include "panes/syntaxtree/syntax_tree_data.h"

namespace {

constexpr int kWordsPerVerse = 20;

TFakeVerse PlainVerse(int verse) {
  static const char* const kChunks[] = {"][X[L", "[Y 2", "]", "-[Z", "]0", "[ A", "]]"};
  TFakeVerse v;
  for (int w = 0; w < kWordsPerVerse; ++w) {
    v.words.push_back("w" + std::to_string(w));
    v.chunks.push_back(verse == 0 && w == 0 ? "[N[S" : kChunks[(verse * kWordsPerVerse + w) % 7]);
  }
  return v;
}

TFakeVerse LinkedVerse(int verse) {
  TFakeVerse v;
  for (int w = 0; w < kWordsPerVerse; ++w) {
    v.words.push_back("w" + std::to_string(w));
    const char self = static_cast<char>('a' + (w % 20));
    const char target = static_cast<char>('0' + ((w + 1) % 10));
    std::string chunk = "][PCxxxxx";
    chunk += self;
    chunk += target;
    chunk += self;
    // Clauses (prefixed nodes) every ten words bound the link searches, as
    // in the databases.
    v.chunks.push_back(verse == 0 && w == 0 ? "[NCxxxxx[PCxxxxx"
                       : w % 10 == 0        ? "]][ NCxxxxx[PCxxxxx"
                       : w % 5 == 0         ? "][TCabcdefga"
                                            : chunk);
  }
  return v;
}

void BuildRun(benchmark::State& state, int16_t kind) {
  const int verses = static_cast<int>(state.range(0));
  std::vector<TFakeVerse> run;
  for (int n = 0; n < verses; ++n) run.push_back(kind == kSyntaxKindPlain ? PlainVerse(n) : LinkedVerse(n));
  TFakeSyntaxSource source(1, run);
  TSyntaxTreeData tree;
  for (auto _ : state) {
    BuildFakeTree(tree, source, verses / 2 + 1, kind, true, 1 << 30);
    benchmark::DoNotOptimize(tree.fNodes.Count());
  }
  state.SetComplexityN(verses);
  state.counters["nodes"] = tree.fNodes.Count() + tree.fWordNodes.Count();
}

void BM_PlainSentenceRun(benchmark::State& state) { BuildRun(state, kSyntaxKindPlain); }
void BM_LinkedSentenceRun(benchmark::State& state) { BuildRun(state, kSyntaxKindSecondHebrew); }

BENCHMARK(BM_PlainSentenceRun)->Arg(10)->Arg(40)->Arg(160)->Complexity();
BENCHMARK(BM_LinkedSentenceRun)->Arg(10)->Arg(40)->Arg(160)->Complexity();

}  // namespace
