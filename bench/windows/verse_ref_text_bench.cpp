// Citation text for a reference list of 31,000 verses: one pass over the
// entries, whatever the list's length.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "modules/text/ref_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "support/text_module_writer.h"
#include "text/user/text_chars.h"
#include "windows/search/verse_ref_text.h"

namespace {

void BM_CiteEveryOtherVerse(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "qvn-cite-bench";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "long.qvn2").string();
  if (!WriteTextModule(MakeLongTextSpec(31000, 40, "w.")).WriteFile(path)) {
    state.SkipWithError("cannot write the text");
    return;
  }
  bool err = false;
  auto text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  if (err || !text) {
    state.SkipWithError("cannot open the text");
    return;
  }
  TRefList list(text.get());
  // Runs of three verses with gaps, so ranges, single verses and chapter
  // changes all occur.
  for (int32_t v = 1; v <= 31000; ++v)
    if (v % 4 != 0) list.AddRef(kVerseBase + v);
  for (auto _ : state) {
    TTextChars chars(false, false);
    BuildVerseRefText(1, list.GetCount(), list, *text, false, false, false, chars);
    benchmark::DoNotOptimize(chars.fLength);
    state.counters["bytes"] = chars.fLength;
  }
  state.SetItemsProcessed(state.iterations() * list.GetCount());
  text.reset();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CiteEveryOtherVerse)->Unit(benchmark::kMillisecond);

}  // namespace
