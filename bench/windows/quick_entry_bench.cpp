// The suggestions under an entry for a one-letter prefix that every word of
// a large word list begins with: one row per word, so the time per word
// should stay flat from 5,000 to 40,000 words.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "documents/entry/entry_doc.h"
#include "framework/records/quick_entry.h"
#include "modules/text/version.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/tools/quick_entry_list.h"

namespace {

std::string GeneratedWord(int n) {
  std::string w = "w";
  for (int k = 0; k < 4; ++k) {
    w.push_back(static_cast<char>('a' + n % 26));
    n /= 26;
  }
  return w;
}

void BM_QuickEntryWordRows(benchmark::State& state) {
  const int words = static_cast<int>(state.range(0));
  TTextModuleSpec spec = MakeOneWordTextSpec("waaaa");
  spec.textWords.clear();
  for (int n = 0; n < words; ++n) spec.textWords.push_back(GeneratedWord(n));
  std::sort(spec.textWords.begin(), spec.textWords.end());
  TTempFolder folder;
  const std::string path = folder.Path() + "KJVT.qvt";
  if (!WriteTextModule(spec).WriteFile(path)) {
    state.SkipWithError("no text module");
    return;
  }
  bool err = false;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
  if (err || text == nullptr) {
    state.SkipWithError("the text module does not open");
    return;
  }
  TQuickEntryInput input;
  input.text = "w";
  input.caret = 1;
  input.docKind = kEntrySearchTab;
  input.searchType = 2;
  input.module = text.get();
  TQuickEntryArray rows;
  for (auto _ : state) {
    int32_t selected = 0;
    BuildQuickEntryRows(input, rows, selected);
    benchmark::DoNotOptimize(rows.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * words);
}
BENCHMARK(BM_QuickEntryWordRows)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
