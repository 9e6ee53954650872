// Looking up the pen marks of one verse among the marks of 1,000 to 30,000
// verses (the selection check, the eraser and the drawing ask this for every
// unit they touch). The marks are searched, not scanned: the time per look-up
// should grow with the logarithm of the marks at most.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "highlights/pen/pen_records.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/panetext/pane_highlights.h"
#include "settings/records/highlight_records.h"

#if __has_include("support/text_module_writer.h")
#include "support/text_module_writer.h"
#define QVN_HAS_MODULE_WRITER 1
#endif

namespace {

#ifdef QVN_HAS_MODULE_WRITER
constexpr int32_t kVerses = 31000;

class TMarksBenchDoc : public TProtoPaneDoc {
 public:
  TMarksBenchDoc() : TProtoPaneDoc(nullptr, kEntryReference, "Test", 12, 0, true) {}
  TObj* GetRefList() override { return fRefs; }
  TObj* fRefs = nullptr;
};

void BM_PenMarksOfAVerse(benchmark::State& state) {
  const auto marked = static_cast<int32_t>(state.range(0));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qvn_marks_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "MARKS.qvt").string();
  if (!WriteTextModule(MakeLongTextSpec(kVerses, 50, "Some words of a verse.")).WriteFile(path)) {
    state.SkipWithError("cannot write the module");
    return;
  }
  bool err = false;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
  if (err || text == nullptr) {
    state.SkipWithError("cannot open the module");
    return;
  }
  TColorHilite* saved = gColorHilite;
  auto hilite = std::make_unique<TColorHilite>(u"");
  gColorHilite = hilite.get();
  hilite->fHasPenHiliting = true;
  THilitePenInfoRec* set = GetPenHiliteInfo(*hilite, text.get());
  // One box on each of the first `marked` verses, stored in order.
  for (int32_t v = 1; v <= marked; ++v) {
    TPenHiliteData data;
    data.hiliteType = 3;
    data.startChar = 2;
    data.endChar = 9;
    StorePenRecord(*set, text.get(), false, v - 32767, data);
  }
  TProtoRefList refs(text.get(), false);
  refs.fEntireModule = true;
  auto doc = std::make_unique<TMarksBenchDoc>();
  doc->fRefs = &refs;
  auto* pane = new TProtoPane(doc.get(), kTextPane);
  AppendSubModel(doc.get(), pane);
  pane->fModule = text.get();

  int64_t asked = 0;
  int32_t found = 0;
  for (auto _ : state) {
    for (int32_t unit = marked / 2; unit < marked / 2 + 100; ++unit) {
      int32_t part = 0, mark = 0;
      THilitePenInfoRec* in = nullptr;
      found += FindPenMarkAtChar(pane, unit, 5, part, mark, in, -1) ? 1 : 0;
      ++asked;
    }
  }
  benchmark::DoNotOptimize(found);
  state.counters["marks"] = marked;
  state.SetItemsProcessed(asked);
  pane->fModule = nullptr;
  doc.reset();
  gColorHilite = saved;
  hilite.reset();
  text.reset();
  std::filesystem::remove_all(folder);
}
#else
void BM_PenMarksOfAVerse(benchmark::State& state) {
  for (auto _ : state) {
  }
  state.SkipWithError("needs the tests' module writer");
}
#endif
BENCHMARK(BM_PenMarksOfAVerse)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
