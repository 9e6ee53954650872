#include <benchmark/benchmark.h>

#include <string>

#include "foundation/char_array.h"
#include "foundation/string_edit.h"
#include "foundation/utf8_chars.h"

namespace {

// Mostly ASCII with an accented letter and a CJK character now and then, the
// shape of a module text.
std::string ModuleText(size_t bytes) {
  std::string text;
  text.reserve(bytes + 16);
  const char* words[] = {"In the beginning ", "caf\xC3\xA9 ", "\xE4\xB8\xAD\xE6\x96\x87 ",
                         "was the Word, ", "and the Word was with God. "};
  for (size_t i = 0; text.size() < bytes; ++i) text += words[i % 5];
  return text;
}

void BM_ValidUTF8Prefix(benchmark::State& state) {
  const std::string text = ModuleText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ValidUTF8PrefixLength(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ValidUTF8Prefix)->Arg(4096)->Arg(1 << 20);

void BM_StepForwardAndBack(benchmark::State& state) {
  const TCharArray bytes(ModuleText(static_cast<size_t>(state.range(0))));
  const int32_t limit = bytes.GetSize();
  for (auto _ : state) {
    int32_t pos = 0;
    while (pos < limit) StepUTF8Pos(pos, limit, bytes, false);
    while (pos > 0) StepUTF8Pos(pos, limit, bytes, true);
    benchmark::DoNotOptimize(pos);
  }
  state.SetBytesProcessed(state.iterations() * 2 * static_cast<int64_t>(limit));
}
BENCHMARK(BM_StepForwardAndBack)->Arg(4096)->Arg(1 << 20);

void BM_CharCount(benchmark::State& state) {
  const std::string text = ModuleText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(UTF8CharCount(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CharCount)->Arg(1 << 20);

void BM_LastPos(benchmark::State& state) {
  const std::string text = ModuleText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LastPos("In the beginning", text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LastPos)->Arg(1 << 20);

}  // namespace
