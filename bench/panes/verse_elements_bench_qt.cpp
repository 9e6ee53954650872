// Verse elements of a pane text built from a generated text module: a pane
// scrolled from the first to the last verse of a 31,000-verse text makes
// each row once and drops the rows it left, and a run-on paragraph of up to
// 30,000 characters is built in one element. Both grow with the verses.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "offscreen_bench_app_qt.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/panetext/pane_text.h"
#include "panes/panetext/pane_text_elem.h"
#include "platform/drawing/render.h"
#include "platform/windows/view.h"
#include "settings/records/pane_display_rec.h"
#include "support/text_module_writer.h"
#include "text/layout/text_object.h"

namespace {

class TElementsBenchDoc : public TProtoPaneDoc {
 public:
  TElementsBenchDoc() : TProtoPaneDoc(nullptr, kEntryReference, "Bench", 12, 0, true) {}
};

class TElementsBenchPane : public TProtoPane {
 public:
  explicit TElementsBenchPane(TProtoPaneDoc* doc) : TProtoPane(doc, kTextPane) {}
  void GetRefList(TProtoRefList*& list) override { list = fList; }
  void ConvertReference(int32_t&, bool& converted) override { converted = true; }
  TProtoRefList* fList = nullptr;
};

class TElementsBenchView : public TQuorvaView {
 public:
  TElementsBenchView() : TQuorvaView(static_cast<TQuorvaView*>(nullptr), Rect{0, 0, 600, 400}, nullptr) {
    SetOwnRender(new TRender());  // the view frees it
  }
};

// A text of count verses in chapters of chapterLength, opened from a temporary file,
// shown by a pane through a list of all its verses.
struct TBenchText {
  TBenchText(int32_t count, int32_t chapterLength, const std::string& verseText, int16_t verseDisplay) {
    OffscreenBenchApp();
    const std::string path = dir.path().toStdString() + "/BENCH.qvt";
    WriteTextModule(MakeLongTextSpec(count, chapterLength, verseText)).WriteFile(path);
    bool err = false;
    text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
    list = std::make_unique<TRefList>(text.get());
    for (int32_t n = 1; n <= count; ++n) list->AddRef(n - 32767);
    pane = new TElementsBenchPane(&doc);
    AppendSubModel(&doc, pane);
    pane->fModule = text.get();
    pane->fList = list.get();
    pane->GetDisplayRec()->versedisplay = verseDisplay;
    pane->GetDisplayRec()->showbookdividers = false;
  }
  ~TBenchText() { pane->fModule = nullptr; }
  QTemporaryDir dir;
  std::unique_ptr<TVersion> text;
  std::unique_ptr<TRefList> list;
  TElementsBenchDoc doc;
  TElementsBenchPane* pane = nullptr;
};

void BM_ScrollPaneThroughText(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  TBenchText bench(count, 100, "And the word of the verse went on a little.", 3);
  TElementsBenchView view;
  int32_t built = 0, most = 0;
  for (auto _ : state) {
    TPaneText group;
    group.Init(nullptr, &view, BWRect{0, 400, 0, 300}, "Times", 12, RGBColor{}, false);
    group.RemoveRows(group.RowCount(), true);
    group.AttachToPane(bench.pane, 1);
    group.fVerseCount = count;
    group.ScrollToElement(1, false, false, false, true);
    while (group.fTopVerse < count - 10) {
      group.ScrollBy(250, false);
      most = std::max(most, group.RowCount());
    }
    built = group.fRowsBuilt;
  }
  state.counters["rows"] = built;
  state.counters["most rows"] = most;
  state.SetComplexityN(count);
}
BENCHMARK(BM_ScrollPaneThroughText)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(31000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_BuildRunOnElement(benchmark::State& state) {
  const auto count = static_cast<int32_t>(state.range(0));
  TBenchText bench(count, count, "In the beginning was the word and the word was with God.", 1);
  TRender render;
  TRowSetup setup;
  setup.render = &render;
  setup.bounds = BWRect{0, 400, 0, 600};
  setup.fontName = "Times";
  setup.fontSize = 12;
  int32_t length = 0;
  for (auto _ : state) {
    // The one chapter is one paragraph: 450 verses make some 29,000
    // characters, just below the length at which the pane goes one verse a
    // line.
    TPaneTextElem elem(setup, bench.pane, false, nullptr);
    bool error = false;
    elem.BuildText(1, true, false, error);
    elem.Text(1)->UpdateLayout();
    length = elem.Text(1)->fLength;
  }
  state.counters["chars"] = length;
  state.SetComplexityN(count);
}
BENCHMARK(BM_BuildRunOnElement)->Arg(112)->Arg(225)->Arg(450)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
