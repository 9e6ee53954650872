// Writing, reading and undo-swapping a large construct: 30 columns of items
// with nested clauses. Each case also runs at a quarter and half the items,
// so the times show that the work grows in step with the items (reading must
// not search all item numbers for every new item).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "platform/data/byte_buffer.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_object.h"
#include "search/construct/gram_syntax.h"
#include "search/construct/gram_undo.h"
#include "support/gram_test_doc.h"

namespace {

// rows items in each of 30 columns; clauses nested ten deep in column 30.
std::unique_ptr<gramtest::TTestGramDoc> MakeConstruct(int16_t rows) {
  InstallConstructItemMakers();
  auto doc = std::make_unique<gramtest::TTestGramDoc>(kGramGreek, nullptr, nullptr, true);
  for (int16_t column = 1; column <= 29; ++column)
    for (int16_t row = 1; row <= rows; ++row) gramtest::AddPlain(doc.get(), column, 401);
  doc->fElements->EnsureColumns(doc.get(), 30);
  TElements* elements = doc->fElements.get();
  TGramObject* container = nullptr;
  for (int depth = 0; depth < 10 && elements != nullptr; ++depth) {
    elements->EnsureColumns(doc.get(), 2);
    TGramObject* clause =
        NewSyntaxItem(doc.get(), nullptr, container, 501, depth == 0 ? 30 : 1, 1,
                      elements->GetColumnList(depth == 0 ? 30 : 1), true);
    if (clause == nullptr) break;
    gramtest::AddPlain(doc.get(), 2, 401, clause);
    if (depth == 0) elements = doc->fElements.get();
    container = clause;
    elements = clause->GetClauseElements();
  }
  return doc;
}

void BM_WriteConstruct(benchmark::State& state) {
  auto doc = MakeConstruct(static_cast<int16_t>(state.range(0)));
  for (auto _ : state) {
    TByteBuffer buffer;
    int32_t pos = 0;
    WriteGramItemData(doc.get(), buffer, pos, true);
    benchmark::DoNotOptimize(pos);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 29);
}
BENCHMARK(BM_WriteConstruct)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_ReadConstruct(benchmark::State& state) {
  auto doc = MakeConstruct(static_cast<int16_t>(state.range(0)));
  TByteBuffer buffer;
  int32_t size = 0;
  WriteGramItemData(doc.get(), buffer, size, false);
  const int16_t columns = doc->fElements->fCount;
  for (auto _ : state) {
    int32_t pos = 0;
    bool error = false;
    ReadGramItemData(doc.get(), columns, buffer, pos, error);
    if (error) state.SkipWithError("the construct did not read back");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 29);
}
BENCHMARK(BM_ReadConstruct)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_UndoSwap(benchmark::State& state) {
  InstallConstructUndo();
  auto doc = MakeConstruct(static_cast<int16_t>(state.range(0)));
  doc->AddUndoStep('M');
  for (auto _ : state) doc->fUndoManager->Undo(), doc->fUndoManager->Redo();
  state.SetItemsProcessed(state.iterations() * state.range(0) * 29 * 2);
}
BENCHMARK(BM_UndoSwap)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Redrawing the palette reuses the gradients of its first drawing: the
// counter shows the slots after the first and after the last redraw.
void BM_PaletteRedraw(benchmark::State& state) {
  InstallConstructItemMakers();
  gramtest::TTestGramDoc doc(kGramHebrew);
  if (!doc.fPalette) {
    state.SkipWithError("no palette");
    return;
  }
  doc.fPalette->Layout();
  doc.fPalette->Draw();
  const int32_t first = doc.fPalette->SlotCount();
  for (auto _ : state) doc.fPalette->Draw();
  state.counters["slots_after_first"] = first;
  state.counters["slots_after_all"] = doc.fPalette->SlotCount();
  if (doc.fPalette->SlotCount() != first) state.SkipWithError("a redraw made new gradients");
}
BENCHMARK(BM_PaletteRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
