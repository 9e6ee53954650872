// Loading one long tool article into an editable text: every paragraph is
// appended, styled and given its links without going over the text already
// loaded, so the cost must grow linearly with the paragraphs (compare 1,250,
// 2,500 and 5,000).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/pair_arrays.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_file_writer.h"
#include "modules/usertools/module_edit_links.h"
#include "panes/tools/article_text.h"
#include "support/temp_path_override.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

// One article of n paragraphs, each with three style runs and a bracketed link.
std::unique_ptr<THelpsVersion> MakeLongArticleTool(const TTempFolder& folder, int32_t paragraphs) {
  TToolFileSpec spec;
  spec.fields = {{"English", 1, {"word"}, {}}};
  spec.articleTitle = {1};
  spec.articleStart = {1};
  spec.linkTargets = {"target"};
  for (int32_t p = 0; p < paragraphs; ++p) {
    spec.entryWordTotals.push_back(0);
    spec.entryWordEnds.push_back({});
    spec.entryTexts.push_back("Paragraph " + std::to_string(p) + " of the article with a link here.\r");
    spec.entryStyles.push_back({{0, 0, 12, 0, 1, 0, 0}, {10, 2, 14, 0, 3, 2, 0}, {20, 0, 12, 0, 1, 1, 0}});
    spec.hypers.push_back({{30, 34, 999, 1, 0}});
  }
  const std::string path = folder.Path() + "Long.tool";
  if (!WriteToolFile(spec).WriteFile(path)) return nullptr;
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path), err, false, 0);
  return err ? nullptr : std::move(tool);
}

void BM_LoadArticlesIntoText(benchmark::State& state) {
  TTempFolder folder;
  std::unique_ptr<THelpsVersion> tool = MakeLongArticleTool(folder, static_cast<int32_t>(state.range(0)));
  if (!tool) {
    state.SkipWithError("no tool");
    return;
  }
  TUserText text;
  text.Init(nullptr, nullptr, BWRect{0, 600, 0, 1000}, "Test", 12, RGBColor{}, false);
  for (auto _ : state) {
    TModuleEditLinkStore links;
    TLongPairArray levels;
    int32_t lines = 0, articles = 0;
    LoadArticlesIntoText(1, 0, &text, lines, articles, links, levels, tool.get());
    benchmark::DoNotOptimize(lines);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadArticlesIntoText)->Arg(1250)->Arg(2500)->Arg(5000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
