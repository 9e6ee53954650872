#include <benchmark/benchmark.h>

#include <memory>

#include "foundation/char_array.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/dialog_items.h"
#include "platform/data/list_columns.h"
#include "platform/data/style_records.h"

namespace {

// A tree list of n top-level rows, each with ten leaf children.
std::unique_ptr<TPropertyIDGroup> MakeTree(int32_t parents) {
  TListControlItemInfo info;
  info.fListKind = kMultiColumnList;
  info.fColumnCount = 2;
  info.fIsTree = true;
  info.fColumnDefs->GetColumnDef(2)->fColumnType = kMixedCheckboxColumn;
  auto group = std::make_unique<TPropertyIDGroup>(&info);
  for (int32_t p = 0; p < parents; ++p) {
    for (int32_t k = 0; k <= 10; ++k) {
      group->AddStr(1, "row");
      group->AddLong(2, kCheckOff);
      group->AddLong(kChildCountColumn, k == 0 ? 10 : 0);
      group->AddBool(kRowFlagColumn, true);
    }
  }
  return group;
}

// Checking a leaf near the end: the walk over earlier rows for ancestors.
void BM_PropagateLeafCheck(benchmark::State& state) {
  const int32_t parents = static_cast<int32_t>(state.range(0));
  auto group = MakeTree(parents);
  const int32_t leaf = parents * 11 - 1;
  int32_t value = kCheckOn;
  for (auto _ : state) {
    group->PutLong(2, leaf, value);
    TLongIntArray* changed = nullptr;
    group->PropagateMixedCheck(leaf, changed);
    delete changed;
    value = kCheckOn + kCheckOff - value;
  }
  state.SetItemsProcessed(state.iterations() * parents * 11);
}
BENCHMARK(BM_PropagateLeafCheck)->Arg(100)->Arg(1000)->Arg(10000);

// Styled text with one run per 20 characters through the clipboard block.
void BM_StyledTextBlock(benchmark::State& state) {
  const int32_t runs = static_cast<int32_t>(state.range(0));
  TCharArray text(runs * 20);
  TStyleInfoArray styles;
  for (int32_t i = 0; i < runs; ++i) {
    auto* run = new TStyleInfoRec();
    run->stStartChar = i * 20;
    styles.Add(run);
  }
  TCharArray textBack;
  TStyleInfoArray stylesBack;
  for (auto _ : state) {
    std::unique_ptr<TByteBuffer> block(FlattenStyledText(&text, &styles, false, runs, runs * 20));
    benchmark::DoNotOptimize(UnflattenStyledText(block.get(), false, &textBack, &stylesBack));
  }
  styles.FreeAll();
  stylesBack.FreeAll();
  state.SetItemsProcessed(state.iterations() * runs);
}
BENCHMARK(BM_StyledTextBlock)->Arg(100)->Arg(10000);

}  // namespace
