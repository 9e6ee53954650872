#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "study/import/user_bible_file.h"
#include "study/import/user_bible_import.h"

namespace {

// 66 books of 30 chapters of 16 verses (31,680 verses), 25 words a verse
// (about 790,000 words) over a vocabulary of 12,000 words, with sentence ends
// and a few formatting tags.
struct TWholeBible {
  TImportBase base;
  std::string text;
  TWholeBible() {
    for (int b = 1; b <= 66; ++b) {
      char abbr[8];
      std::snprintf(abbr, sizeof abbr, "B%02d", b);
      base.abbreviations.push_back(abbr);
      base.names.push_back(std::string("Book") + abbr);
      base.chapterVerses.push_back(std::vector<int16_t>(30, 16));
    }
    uint32_t seed = 12345;
    text.reserve(5'000'000);
    for (int b = 1; b <= 66; ++b)
      for (int c = 1; c <= 30; ++c)
        for (int v = 1; v <= 16; ++v) {
          text += base.abbreviations[b - 1] + " " + std::to_string(c) + ":" + std::to_string(v);
          for (int w = 0; w < 25; ++w) {
            seed = seed * 1103515245u + 12345u;
            char word[16];
            std::snprintf(word, sizeof word, " w%u", (seed >> 8) % 12000);
            if (w == 3) text += " <I>";
            text += word;
            if (w == 5) text += "</I>";
            if (w == 12 || w == 24) text += ".";
          }
          text += "\r\n";
        }
  }
};

void BM_ImportWholeBible(benchmark::State& state) {
  static const TWholeBible bible;
  for (auto _ : state) {
    TImportContext ctx;
    ctx.base = &bible.base;
    const bool ok = BuildUserBible(ctx, bible.text);
    TUserBibleHeader header;
    const std::string bytes = MakeUserBibleModule(header, ctx.details);
    benchmark::DoNotOptimize(bytes.size());
    if (!ok) state.SkipWithError("import refused");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bible.text.size()));
}
BENCHMARK(BM_ImportWholeBible)->Unit(benchmark::kMillisecond);

}  // namespace
