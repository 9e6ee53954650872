// Laying out the interlinear of a chapter: every verse's columns built,
// fitted under their words and spread, for 10 to 50 verses of 12 tagged
// words. The time per verse should stay flat (linear in the verses).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../../tests/panes/panetext/interlinear_test_support.h"
#include "modules/text/version.h"
#include "platform/data/dictionary.h"
#include "platform/drawing/render.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

namespace {

constexpr int32_t kInterlinearWords = 12;

// A tagged Greek chapter of `verses` verses (and one more book of one verse).
TTextModuleSpec ChapterSpec(int32_t verses) {
  TTextModuleSpec spec;
  spec.moduleName = "BENCHGNT";
  spec.language = 2;
  spec.tagged = true;
  spec.chapterVerses = {{verses}, {1}};
  spec.textWords.clear();
  spec.tags.clear();
  spec.lexicalForms.clear();
  for (int32_t w = 0; w < kInterlinearWords; ++w) {
    const std::string stem = std::string(1, static_cast<char>('a' + w)) + "word";
    spec.textWords.push_back(stem);
    spec.tags.push_back("N-NSM " + stem);
    spec.lexicalForms.push_back(stem);
  }
  std::string text;
  std::vector<int16_t> ends;
  for (int32_t w = 0; w < kInterlinearWords; ++w) {
    text += spec.textWords[static_cast<size_t>(w)] + (w + 1 < kInterlinearWords ? " " : "");
    ends.push_back(static_cast<int16_t>(text.size()));
  }
  spec.codes.clear();
  spec.verseStarts.clear();
  spec.entries.clear();
  for (int32_t v = 0; v < verses + 1; ++v) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    for (int32_t w = 1; w <= kInterlinearWords; ++w) spec.codes.push_back(w);
    spec.entries.push_back({"\r" + text, ends, {}});
  }
  spec.tagCodes = spec.codes;
  spec.lexicalCodes = spec.codes;
  return spec;
}

void BM_InterlinearChapterLayout(benchmark::State& state) {
  const auto verses = static_cast<int32_t>(state.range(0));
  TTempPathOverride temp;
  iltest::TFontScope fonts;
  const std::string path = temp.Path() + "chapter.qvt";
  if (!WriteTextModule(ChapterSpec(verses)).WriteFile(path)) {
    state.SkipWithError("module not written");
    return;
  }
  bool err = false;
  std::unique_ptr<TVersion> module = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
  if (err || module == nullptr) {
    state.SkipWithError("module not opened");
    return;
  }
  iltest::TFakeHost host;
  host.fModule = module.get();
  host.fUnitCount = verses;
  for (int32_t flag : {1, 3, 4, 5, 8, 9}) host.fSet.SetFlag(flag, 1);
  // Every verse stands on one line of its own text, its label 8 characters.
  std::string line = "Gen 1:1 ";
  std::vector<std::pair<int32_t, int32_t>> words;
  for (int32_t w = 0; w < kInterlinearWords; ++w) {
    const auto first = static_cast<int32_t>(line.size());
    line += std::string(1, static_cast<char>('a' + w)) + "word ";
    words.emplace_back(first, first + 5);
  }
  TRender render;
  for (auto _ : state) {
    iltest::TFixedLocalText text(line, 6, 120);
    text.fWords = words;
    host.fPlaceKnown = true;
    host.fPlace.refLength = 8;
    host.fPlace.text = &text;
    TDictionary* params = nullptr;
    NewDictionary(params);
    SetDictionaryPointer(params, u"interlinear.render TRender", &render);
    SetDictionaryLongInt(params, u"interlinear.startIndex LONGINT", 1);
    SetDictionaryLongInt(params, u"interlinear.endIndex LONGINT", verses);
    DoInterlinearAction(host, kInterlinearBuild, params);
    benchmark::DoNotOptimize(host.fInfos.Count());
    DoInterlinearAction(host, kInterlinearDrop, nullptr);
    FreeDictionary(params);
  }
  host.fInfos.FreeAll();
  state.SetComplexityN(verses);
  state.counters["per_verse_us"] =
      benchmark::Counter(static_cast<double>(verses), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_InterlinearChapterLayout)
    ->Arg(10)
    ->Arg(25)
    ->Arg(50)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
