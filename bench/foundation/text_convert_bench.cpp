#include <benchmark/benchmark.h>

#include <string>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"

namespace {

// About 1 MB of MacRoman text: mostly ASCII with accented letters and
// typographic marks, like a legacy module's verse text.
std::string MakeMacRomanText() {
  const std::string line =
      "In the beginning God created the heaven and the earth. \xD2" "Caf\x8E" "\xD3 "
      "na\x95ve \xA5 \xD0 \xBD \xDE\xDF \x80\x85\x86 \xC9\r";
  std::string text;
  text.reserve(1 << 20);
  while (text.size() + line.size() <= (1u << 20)) text += line;
  return text;
}

const std::string& MacRomanText() {
  static const std::string text = MakeMacRomanText();
  return text;
}

void BM_MacRomanToUTF8(benchmark::State& state) {
  const std::string& text = MacRomanText();
  for (auto _ : state) benchmark::DoNotOptimize(MacRomanToUTF8(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MacRomanToUTF8);

void BM_UTF8ToMacRoman(benchmark::State& state) {
  const std::string utf8 = MacRomanToUTF8(MacRomanText());
  for (auto _ : state) benchmark::DoNotOptimize(AnsiToMacRoman(utf8));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(utf8.size()));
}
BENCHMARK(BM_UTF8ToMacRoman);

void BM_MacRomanToUStr(benchmark::State& state) {
  const std::string& text = MacRomanText();
  for (auto _ : state) benchmark::DoNotOptimize(MacRomanToUStr(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MacRomanToUStr);

void BM_UStrToMacRoman(benchmark::State& state) {
  const std::u16string wide = MacRomanToUStr(MacRomanText());
  for (auto _ : state) benchmark::DoNotOptimize(UStrToMacRoman(wide));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(wide.size()));
}
BENCHMARK(BM_UStrToMacRoman);

void BM_CharArrayGetByte(benchmark::State& state) {
  TCharArray bytes(MacRomanText());
  for (auto _ : state) {
    uint32_t sum = 0;
    for (int32_t i = 0; i < bytes.GetSize(); ++i) sum += bytes.GetByte(i);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.GetSize());
}
BENCHMARK(BM_CharArrayGetByte);

}  // namespace
