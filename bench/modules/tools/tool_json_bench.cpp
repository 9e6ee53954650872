// A generated tool of 5,000 articles and 20,000 paragraphs with one indexed
// field of 2,000 words at 200,000 positions: building the field number of
// every word (once per tool) and describing 200 paragraphs as JSON. Both must
// stay near linear in the positions and paragraphs they touch.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../module_bytes.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_json.h"
#include "platform/files/file.h"

namespace {

constexpr int32_t kJsonArticles = 5000;
constexpr int32_t kEntriesPerArticle = 4;
constexpr int32_t kWordsPerEntry = 10;
constexpr int32_t kJsonFieldWords = 2000;
constexpr int32_t kPositionsPerWord = 100;
constexpr int32_t kJsonPerArticle = 10000;

std::string JsonFieldWord(int32_t n) { return "w" + std::to_string(100000 + n); }

std::string MakeTool(const std::string& folder) {
  TBenchModuleBytes b;
  b.Counted("Bench Tool", 256);
  b.Counted("BENCHTOOL", 32);
  for (int v : {0, 1, 100, 0, 1, 0}) b.Int16(v);  // corpus, lang, version, flags, class, display
  b.Int32(0);                                     // no about text
  b.Int32(kJsonPerArticle);
  for (int v = 1; v <= 6; ++v) b.Int32(v);
  b.Int16(0);
  b.Int16(0);
  b.Int32(0);  // no extra list
  b.Int16(0);  // no title list
  b.Int16(0);  // no versification
  b.Int32(1);
  b.Counted("Entry", 32);
  b.Int32(1);
  // The field's words, then per word the 1-based start of its positions.
  b.Int32(kJsonFieldWords);
  std::string chars;
  for (int32_t w = 1; w <= kJsonFieldWords; ++w) {
    b.Int32(static_cast<int32_t>(chars.size()) + 1);
    chars += JsonFieldWord(w);
  }
  b.Int32(static_cast<int32_t>(chars.size()));
  b.data += chars;
  std::vector<int32_t> starts, positions;
  for (int32_t w = 0; w < kJsonFieldWords; ++w) {
    starts.push_back(static_cast<int32_t>(positions.size()) + 1);
    for (int32_t k = 0; k < kPositionsPerWord; ++k) {
      const int32_t article = (w * 7 + k * 50) % kJsonArticles + 1;
      positions.push_back(article * kJsonPerArticle + (w + k) % (kEntriesPerArticle * kWordsPerEntry) + 1);
    }
  }
  b.Ints(starts);
  b.Ints(positions);
  std::vector<int32_t> titles, articleStarts;
  for (int32_t a = 0; a < kJsonArticles; ++a) {
    titles.push_back(a % kJsonFieldWords + 1);
    articleStarts.push_back(a * kEntriesPerArticle + 1);
  }
  b.Ints(titles);
  b.Ints(articleStarts);
  // The display list: ten words of nine characters in every paragraph.
  const int32_t entries = kJsonArticles * kEntriesPerArticle;
  std::vector<int32_t> totals, charEnds;
  std::string text;
  for (int32_t e = 1; e <= entries; ++e) {
    totals.push_back(e * kWordsPerEntry);
    for (int32_t k = 0; k < kWordsPerEntry; ++k) text += JsonFieldWord(e + k).substr(0, 8) + " ";
    charEnds.push_back(static_cast<int32_t>(text.size()));
  }
  b.Ints(totals);
  b.Int32(entries * kWordsPerEntry);
  for (int32_t e = 0; e < entries; ++e)
    for (int32_t k = 1; k <= kWordsPerEntry; ++k) b.Int16(k * 9 - 1);
  b.Ints(charEnds);
  b.Int32(static_cast<int32_t>(text.size()));
  b.data += text;
  std::vector<int32_t> styleStarts, hyperStarts(static_cast<size_t>(entries) + 1, 0);
  for (int32_t e = 0; e <= entries; ++e) styleStarts.push_back(e * 2);
  b.Ints(styleStarts);
  b.Int32(entries * 2);
  for (int32_t e = 0; e < entries; ++e) {
    for (int32_t start : {0, 45}) {
      for (int v : {start, 0, 12, 0, start == 0 ? 1 : 3}) b.Int16(v);
      b.data += std::string(2, '\0');
    }
  }
  b.Ints(hyperStarts);
  b.Int32(0);
  const std::string path = folder + "/BENCH.tool";
  std::ofstream(path, std::ios::binary) << b.data;
  return path;
}

const std::string& ToolPath() {
  static const std::string path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn_tool_bench_XXXXXX").string();
    return MakeTool(mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp");
  }();
  return path;
}

std::unique_ptr<THelpsVersion> OpenTool() {
  const std::filesystem::path p(ToolPath());
  auto* file = new TFile();
  file->fFolderPath = UStrFromNativePath(p.parent_path().string());
  file->fName = UStrFromNativePath(p.filename().string());
  bool err = false;
  OpenTFileReadOnly(file, err);
  if (err) return nullptr;
  return THelpsVersion::Create(file, err, false, 0);
}

void BM_FieldWordMaps(benchmark::State& state) {
  std::unique_ptr<THelpsVersion> tool = OpenTool();
  if (tool == nullptr) {
    state.SkipWithError("open failed");
    return;
  }
  for (auto _ : state) {
    tool->fFieldWordMaps.reset();
    benchmark::DoNotOptimize(tool->GetFieldWordMap(1));
  }
}
BENCHMARK(BM_FieldWordMaps)->Unit(benchmark::kMillisecond);

void BM_JsonParagraphs(benchmark::State& state) {
  std::unique_ptr<THelpsVersion> tool = OpenTool();
  if (tool == nullptr) {
    state.SkipWithError("open failed");
    return;
  }
  tool->GetFieldWordMap(1);
  for (auto _ : state) {
    std::unique_ptr<nlohmann::json> json(CreateToolJsonRep(*tool, 10001, 200));
    benchmark::DoNotOptimize(json->size());
  }
}
BENCHMARK(BM_JsonParagraphs)->Unit(benchmark::kMillisecond);

}  // namespace
