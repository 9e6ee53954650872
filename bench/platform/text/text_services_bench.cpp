#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/text_services.h"

namespace {

// A chapter-sized UTF-8 text with accented words; the word searched for sits
// at its end, so each search walks the whole text.
std::string MakeText(size_t bytes) {
  const std::string line = "And the s\xC3\xA9raph said, \xC2\xAB Holy, holy \xC2\xBB; na\xC3\xAFve words. ";
  std::string text;
  while (text.size() + line.size() < bytes) text += line;
  return text + "Tetragrammaton";
}

void BM_FindTextNLSIgnoringCaseAndDiacritics(benchmark::State& state) {
  const std::string text = MakeText(static_cast<size_t>(state.range(0)));
  int32_t length = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindTextNLS("TETRAGRAMMATON", text, false, false, length));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FindTextNLSIgnoringCaseAndDiacritics)->Arg(4 << 10)->Arg(64 << 10);

void BM_CompareUStrLanguage(benchmark::State& state) {
  const std::u16string a = u"r\u00E9sum\u00E9 of the chapter";
  const std::u16string b = u"Resume of the chapters";
  for (auto _ : state) benchmark::DoNotOptimize(CompareUStrLanguage(a, b, 0, true, true));
}
BENCHMARK(BM_CompareUStrLanguage);

void BM_StringToNum(benchmark::State& state) {
  int32_t n = 0;
  for (auto _ : state) {
    StringToNum(" 123456", n);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_StringToNum);

}  // namespace
