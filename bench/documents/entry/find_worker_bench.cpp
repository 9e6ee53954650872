// Finding a word near the end of a long styled text (a book's worth of
// verses in alternating runs), plainly and ignoring case and accents, in
// legacy and in UTF-8 text.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "documents/entry/find_worker.h"
#include "text/layout/text_object.h"

namespace {

void NoMetrics(const std::string&, uint8_t, float size, float& ascent, float& descent, float& leading) {
  ascent = size;
  descent = leading = 0;
}

std::unique_ptr<TText> LongText(bool utf8) {
  gTextFontMetrics = NoMetrics;
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes += "In the beginning God created the heaven and the earth. ";
  bytes += utf8 ? "Mo\xC3\xAFse" : "Mo\x95se";
  auto text = std::make_unique<TText>();
  text->Init(nullptr, nullptr, BWRect{0, 1000, 0, 1000}, "Test", 10, RGBColor{}, false);
  text->SetTextString(bytes, false);
  text->fUTF8 = utf8;
  for (int32_t at = 0; at + 100 < text->fLength; at += 200)
    text->SetRangeStyle(at, at + 100, "Other", 12, 1, 0, RGBColor{}, 0, 0, false, false, false, false);
  return text;
}

void BM_FindNearEnd(benchmark::State& state) {
  const bool utf8 = state.range(0) != 0;
  const int32_t options = static_cast<int32_t>(state.range(1));
  std::unique_ptr<TText> text = LongText(utf8);
  for (auto _ : state) {
    int32_t length = 0;
    int32_t position = 0;
    const bool found = TFindWorker::FindInText(text.get(), nullptr, nullptr, false, options, "moise", length,
                                               position, text->fLength, 0);
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text->fLength);
}
BENCHMARK(BM_FindNearEnd)
    ->Args({0, kFindIgnoreCase | kFindIgnoreMarks})
    ->Args({1, kFindIgnoreCase | kFindIgnoreMarks})
    ->Args({0, 0});

}  // namespace
