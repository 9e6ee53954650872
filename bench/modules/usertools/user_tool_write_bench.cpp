// Building and writing a large user tool in memory: the two concordance
// passes over a million hits of 20000 words, and the display list of 10000
// paragraphs with their styles and links assembled into the file's bytes.

#include <benchmark/benchmark.h>

#include <string>

#include "modules/usertools/user_tool_build.h"
#include "modules/text/word_list.h"
#include "modules/usertools/user_tool_bytes.h"
#include "modules/usertools/user_version.h"

namespace {

constexpr int32_t kWriteWords = 20000;
constexpr int32_t kHits = 1000000;

void BM_ConcordanceTwoPasses(benchmark::State& state) {
  for (auto _ : state) {
    THelpsConcordUnit unit(kWriteWords, kUserToolPositionsPerArticle, 3);
    for (bool counting : {true, false}) {
      for (int32_t hit = 0; hit < kHits; ++hit) {
        const int32_t word = 1 + static_cast<int32_t>((static_cast<int64_t>(hit) * 7919) % kWriteWords);
        unit.AddOccurrence(word, (1 + hit / 10000) * kUserToolPositionsPerArticle + 1 + hit % 10000, counting);
      }
      if (counting) unit.ComputeStarts();
    }
    benchmark::DoNotOptimize(unit.GetTotal());
  }
  state.SetItemsProcessed(state.iterations() * kHits * 2);
}
BENCHMARK(BM_ConcordanceTwoPasses)->Unit(benchmark::kMillisecond);

void BM_DisplayListBytes(benchmark::State& state) {
  UserToolBuildRec build;
  const std::string paragraph = "In the beginning was the Word, and the Word was with God.";
  for (int32_t p = 0; p < 10000; ++p) {
    if (p % 10 == 0) build.StartArticle(1);
    build.StartParagraph();
    int32_t offset = 0;
    build.AddText(paragraph, offset);
    for (int32_t w = 0; w < 12; ++w) build.AddWordStart(w * 5);
    build.styles.Add(0, 2, 12, 0, 1, 0, 0);
    ELinkTarget kind;
    bool linked = false;
    AddTargetHyperlink(build, "https://example.org/" + std::to_string(p % 50), 0, 2, kind, linked);
    build.EndParagraph(0);
  }
  FieldInfoRec info;
  for (auto _ : state) {
    TUserToolBytes out(true);
    WriteToolBody(out, info, build, 4);
    benchmark::DoNotOptimize(out.Size());
  }
}
BENCHMARK(BM_DisplayListBytes)->Unit(benchmark::kMillisecond);

}  // namespace
