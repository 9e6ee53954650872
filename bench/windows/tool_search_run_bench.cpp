// A tool search window's run over a generated tool of 20,000 articles: the
// main entry and three extra rows, each searching every field, joined by
// "or" and "and". Row results merge as sorted lists and the result is
// installed in one pass, so the time grows with the hits, not their square.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/modules/tools/tool_file_writer.h"
#include "documents/entry/entry_doc.h"
#include "framework/modules/proto_module.h"
#include "modules/tools/helps_version.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/tools/helps_search_doc.h"
#include "windows/tools/tool_multi_field.h"

namespace {

constexpr int32_t kWordsPerField = 8;

// Four fields of language 1; word w of field f is in every (w + f)-th of
// the articles, so each word has thousands of positions.
TToolFileSpec GeneratedTool(int32_t articles) {
  TToolFileSpec spec;
  spec.language = 2;
  for (int32_t f = 1; f <= 4; ++f) {
    TToolFieldSpec field;
    field.name = "Field" + std::to_string(f);
    field.kind = 1;
    for (int32_t w = 1; w <= kWordsPerField; ++w) {
      field.words.push_back("f" + std::to_string(f) + "w" + std::to_string(w));
      std::vector<int32_t> positions;
      for (int32_t a = 1; a <= articles; a += w + f) positions.push_back(a * 1000 + w);
      field.positions.push_back(std::move(positions));
    }
    spec.fields.push_back(std::move(field));
  }
  for (int32_t a = 1; a <= articles; ++a) {
    spec.articleTitle.push_back(1);
    spec.articleStart.push_back(a);
    spec.entryWordTotals.push_back(a * 10);
  }
  return spec;
}

void SetRow(THelpsSearchDoc& doc, int16_t row, const std::string& text, int16_t field, int16_t connective) {
  while (doc.fExtraEntries->fCount < row) doc.fExtraEntries->AddRow(false);
  doc.fExtraEntries->Text(row)->fText->SetTextChars(reinterpret_cast<const uint8_t*>(text.data()), 0,
                                                    static_cast<int32_t>(text.size()), false);
  doc.fExtraEntries->fFields[row - 1] = field;
  doc.fExtraEntries->fLanguages[row - 1] = 1;
  doc.fExtraEntries->fConnectives[row - 1] = connective;
}

void BM_FourRowAllFieldsSearch(benchmark::State& state) {
  const int32_t articles = static_cast<int32_t>(state.range(0));
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("qvn_tool_search_bench_" + std::to_string(articles) + ".tool");
  if (!WriteToolFile(GeneratedTool(articles)).WriteFile(path.string())) {
    state.SkipWithError("tool file not written");
    return;
  }
  bool err = false;
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(path.string()), err, false, 0);
  if (err || tool == nullptr) {
    state.SkipWithError("tool not opened");
    return;
  }
  {
    THelpsSearchDoc doc(nullptr, kEntryTool, tool.get(), true, false, false, false, 1, nullptr, nullptr);
    doc.fRowsWithControls = false;
    doc.fQuiet = true;
    doc.fDisplayMode = 3;
    const int16_t all = static_cast<int16_t>(doc.GetNumFields() + 1);
    doc.fField = all;
    SetRow(doc, 1, "f2w1", all, 2);
    SetRow(doc, 2, "f3w1", all, 2);
    SetRow(doc, 3, "f4w2", all, 1);
    doc.SetEntryBytes("f1w1", false);
    int64_t hits = 0;
    for (auto _ : state) {
      if (!doc.RunToolSearch(false, false, nullptr)) {
        state.SkipWithError("search found nothing");
        break;
      }
      hits = static_cast<int64_t>(doc.HitPositions().size());
      benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetComplexityN(articles);
  }
  tool.reset();
  std::filesystem::remove(path);
}
BENCHMARK(BM_FourRowAllFieldsSearch)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
