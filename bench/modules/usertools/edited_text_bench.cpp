// Saving a large edited user-tool text: the word-and-title pass, the two
// concordance passes and the conversion into the display list over 500
// articles of 2000 words each, with a link in every paragraph. Each pass must
// stay linear in the text.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "foundation/char_array.h"
#include "modules/text/word_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/usertools/edited_text_rebuild.h"
#include "modules/usertools/module_edit_links.h"
#include "modules/usertools/user_version.h"
#include "platform/data/style_records.h"
#include "text/layout/text_object.h"

namespace {

constexpr int32_t kArticles = 500;
constexpr int32_t kParagraphs = 20;
constexpr int32_t kWordsPerParagraph = 100;

// A Unicode tool with no articles yet, held in memory only.
class TBenchTool : public TUserVersion {
 public:
  TBenchTool() : TUserVersion(nullptr) {
    fUnicodeWords = fUnicodeTitles = true;
    fLang = kUserToolDefaultTitleLang;
  }
};

struct TBenchText {
  std::unique_ptr<TText> text = std::make_unique<TText>();
  TEditTitleArray titles;
  TModuleEditLinkStore links;
};

std::unique_ptr<TBenchText> MakeText() {
  auto bench = std::make_unique<TBenchText>();
  TText& text = *bench->text;
  text.fRuns.clear();
  for (int kind = 0; kind < 2; ++kind) {
    auto style = std::make_unique<TStyleElem>();
    style->stFontName = "ZuvevEV-400/UZE";
    style->stSize = 12;
    style->stFontCode = 1;
    if (kind == 1) {
      style->stFace = kFaceUnderline;
      style->stColor = gLinkColor;
    }
    text.fStyles.push_back(std::move(style));
  }
  text.fMarkedRangeStarts = std::make_unique<TLongIntArray>();
  std::string all;
  for (int32_t a = 1; a <= kArticles; ++a) {
    bench->titles.InsertTitle(static_cast<int32_t>(all.size()), 1, a);
    all += "Article " + std::to_string(a) + "\r";
    for (int32_t p = 0; p < kParagraphs; ++p) {
      for (int32_t w = 0; w < kWordsPerParagraph; ++w) all += "word" + std::to_string((a * 31 + p * 7 + w) % 5000) + " ";
      text.fRuns.push_back(TRunPair{static_cast<int32_t>(all.size()), 1});
      text.fMarkedRangeStarts->Add(static_cast<int32_t>(all.size()));
      bench->links.AddLink("https://example.org/" + std::to_string(p));
      all += "link";
      text.fRuns.push_back(TRunPair{static_cast<int32_t>(all.size()), 2});
      all += ".\r";
    }
  }
  text.fRuns.push_back(TRunPair{static_cast<int32_t>(all.size()), 1});
  text.fChars->SetStr(all);
  text.fLength = static_cast<int32_t>(all.size());
  text.fUTF8 = true;
  return bench;
}

void BM_EditedTextPasses(benchmark::State& state) {
  const std::unique_ptr<TBenchText> bench = MakeText();
  TBenchTool tool;
  for (auto _ : state) {
    std::unique_ptr<TWdListArray> fields;
    TConcordUnits units{};
    FieldInfoRec info;
    UserToolBuildRec build;
    bool err = false;
    PrepareUserToolBuild(&tool, fields, units, err, &bench->titles, kArticles, info, build);
    ReindexUserTool(&tool, *fields, *bench->text, err, bench->links, nullptr, 0, 1, info, true);
    ReindexConcordance(&tool, *fields, *bench->text, err, bench->links, nullptr, 0, 1, info, units, true);
    ConvertEditText(&tool, *bench->text, true, err, bench->links, false, nullptr, info, *fields, build);
    if (err) state.SkipWithError("the passes failed");
    benchmark::DoNotOptimize(build.text.size());
    FreeUserToolBuild(info, build, units, fields);
  }
  state.SetBytesProcessed(state.iterations() * bench->text->fLength);
}
BENCHMARK(BM_EditedTextPasses)->Unit(benchmark::kMillisecond);

}  // namespace
