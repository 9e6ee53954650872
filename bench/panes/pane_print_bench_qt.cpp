// Printing n units of a text to a PDF file page by page: the columns are
// filled a block at a time and each line is printed once, so the time grows
// with the units.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "documents/core/target_document.h"
#include "documents/export/selection_verses.h"
#include "documents/export/single_verse.h"
#include "framework/documents/hybrid.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "highlights/hilite_files.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/printing/pane_print.h"
#include "offscreen_bench_app_qt.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/drawing/print_render.h"
#include "platform/drawing/print_render_qt.h"
#include "text/user/text_group.h"

namespace {

// Units of about sixty characters, a paragraph each fourth unit (or only at
// the last unit).
class TPrintGeneratedRow : public TMultiFillText {
 public:
  TPrintGeneratedRow(const TRowSetup& setup, int32_t paragraphEvery) : TMultiFillText(setup), fEvery(paragraphEvery) {}
  void BuildVerse(int32_t element, TSingleVerse& fragment, bool&, bool&, int32_t, bool clear, int32_t) override {
    if (clear) fragment.Clear();
    std::string text = std::to_string(element) + " In the beginning was the word, and the word was with";
    text += element % fEvery == 0 ? "\r" : " ";
    fragment.AppendStyledString(text, "Times", false, false, 0, 11);
  }
  int32_t fEvery;
};

class TPrintGeneratedText : public TUserTextGrp {
 public:
  TPrintGeneratedText(int32_t units, int32_t paragraphEvery) {
    fBounds = BWRect{0, 400, 0, 600};
    fFontName = "Times";
    fFontSize = 11;
    fVerseCount = units;
    fRows->Add(new TPrintGeneratedRow(RowSetup(), paragraphEvery));
  }
};

// Prints every page of the job into a PDF file; answers the page count.
int PrintAllPages(TPanePrint& print, const std::string& path) {
  TPrintRender render;
  render.SetPrintDC(NewPdfPrintDevice(path, 612, 792, 300), 1);
  print.PrepareColumnTexts(&render);
  bool done = false;
  int pages = 0;
  while (!done) {
    if (pages > 0 && !render.NewPage()) break;
    ++pages;
    render.LockDrawing(true);
    int32_t y = 0;
    print.PrintPage(static_cast<int16_t>(pages), false, pages == 1, y, done);
    render.LockDrawing(false);
  }
  render.EndDocument();
  return pages;
}

void PrintUnitsToPdf(benchmark::State& state, int32_t paragraphEvery) {
  OffscreenBenchApp();
  QTemporaryDir dir;
  const std::string path = QDir(dir.path()).filePath("units.pdf").toStdString();
  const auto units = static_cast<int32_t>(state.range(0));
  TTargetDocument doc(nullptr, 1);
  TPrintGeneratedText text(units, paragraphEvery > 0 ? paragraphEvery : units);
  int pages = 0;
  for (auto _ : state) {
    bool ok = false;
    TPanePrint print(&doc, nullptr, nullptr, &text, 0, 0, false, ok);
    pages = PrintAllPages(print, path);
  }
  state.counters["pages"] = pages;
  state.SetComplexityN(units);
}
void BM_PrintUnitsToPdf(benchmark::State& state) { PrintUnitsToPdf(state, 4); }
BENCHMARK(BM_PrintUnitsToPdf)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

// One paragraph: the whole text is one block.
void BM_PrintOneParagraphToPdf(benchmark::State& state) { PrintUnitsToPdf(state, 0); }
BENCHMARK(BM_PrintOneParagraphToPdf)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

// A tool pane whose every paragraph has a highlight run.
class THighlightedPane : public TProtoPane {
 public:
  explicit THighlightedPane(TProtoPaneDoc* doc) : TProtoPane(doc, kToolPane) {}
  bool GetHiliteAt(int32_t unit, int32_t& set, int32_t& entry) override {
    set = 1;
    entry = unit;
    return true;
  }
};

class TBenchPaneDoc : public TProtoPaneDoc {
 public:
  TBenchPaneDoc() : TProtoPaneDoc(nullptr, kEntryTool, "Bench", 12, 0, true) {}
};

// One paragraph of units, each with a band behind its third to tenth
// character: the highlights of a line are found without walking the block.
void BM_PrintHighlightedParagraphToPdf(benchmark::State& state) {
  OffscreenBenchApp();
  QTemporaryDir dir;
  const std::string path = QDir(dir.path()).filePath("marked.pdf").toStdString();
  const auto units = static_cast<int32_t>(state.range(0));
  TColorHilite* saved = gColorHilite;
  auto hilite = std::make_unique<TColorHilite>(u"");
  THiliteToolInfoRec* set = GetToolHiliteInfo(*hilite, "Bench");
  for (int32_t n = 1; n <= units; ++n) InsertToolParagraph(*set, nullptr, 1, n, n, 3, 10, n, n, n, false);
  gColorHilite = hilite.get();
  TBenchPaneDoc doc;
  auto* pane = new THighlightedPane(&doc);
  AppendSubModel(&doc, pane);
  pane->fPaneText = new TPrintGeneratedText(units, units);
  int pages = 0;
  for (auto _ : state) {
    bool ok = false;
    TPanePrint print(&doc, pane, nullptr, nullptr, 0, 0, false, ok);
    pages = PrintAllPages(print, path);
  }
  gColorHilite = saved;
  state.counters["pages"] = pages;
  state.SetComplexityN(units);
}
BENCHMARK(BM_PrintHighlightedParagraphToPdf)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
