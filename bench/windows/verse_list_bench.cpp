// Verse lists on a text of 31,000 verses: a span over the whole text added
// to a collection that already holds half of it, and the window's list built
// from 31,000 collected verses in collection order and in canonical order.
// All stay close to linear: the held pairs are looked up by hashing and the
// canonical list is sorted once.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/lists/verses_doc.h"

namespace {

constexpr int32_t kListVerses = 31000;

class TBenchText {
 public:
  TBenchText() {
    TTextModuleSpec spec = MakeLongTextSpec(kListVerses, 50, "word");
    spec.moduleName = "LONG";
    const std::string path = fTemp.Path() + "LONG.qvt";
    bool err = !WriteTextModule(spec).WriteFile(path);
    if (!err) fText = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    if (err) fText.reset();
  }
  TTempPathOverride fTemp;
  std::unique_ptr<TVersion> fText;
};

// Every other verse, from the last down to the first: far from canonical.
void FillHalfBackwards(TAbsRefList& collection) {
  for (int32_t v = kListVerses; v >= 1; v -= 2)
    collection.InsertAt(collection.fCount + 1, TRefListInfoRec(1, static_cast<int16_t>(v)));
}

void BM_AddSpanOverAHalfFullCollection(benchmark::State& state) {
  TBenchText text;
  if (!text.fText) {
    state.SkipWithError("the text did not open");
    return;
  }
  for (auto _ : state) {
    TAbsRefList collection;
    FillHalfBackwards(collection);
    bool added = false, error = false;
    AddVerseSpan(collection, text.fText.get(), TRefListInfoRec(1, 1), TRefListInfoRec(1, kListVerses), added, error);
    benchmark::DoNotOptimize(collection.fCount);
  }
  state.SetItemsProcessed(state.iterations() * kListVerses);
}
BENCHMARK(BM_AddSpanOverAHalfFullCollection)->Unit(benchmark::kMillisecond);

void BM_FillListFromCollection(benchmark::State& state) {
  TBenchText text;
  if (!text.fText) {
    state.SkipWithError("the text did not open");
    return;
  }
  TAbsRefList collection;
  FillHalfBackwards(collection);
  const bool append = state.range(0) != 0;
  TRefList list(text.fText.get());
  for (auto _ : state) {
    FillRefListFromCollection(collection, text.fText.get(), list, nullptr, false, append);
    benchmark::DoNotOptimize(list.fCount);
  }
  state.SetItemsProcessed(state.iterations() * collection.fCount);
}
BENCHMARK(BM_FillListFromCollection)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
