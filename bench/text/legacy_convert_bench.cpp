// Conversion runs on every verse drawn: a whole Greek New Testament's worth of
// legacy text (about 7,950 verses, 138,000 words), generated here, decoded to
// Unicode verse by verse and encoded back.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/text_convert.h"
#include "text/conversion/legacy_convert.h"
#include "text/scripts/script_codes.h"

namespace {

constexpr int kVerses = 7957;
constexpr int kWordsPerVerse = 17;

// Legacy Greek words built from letters and the mark glyphs that follow them.
std::vector<std::string> MakeVerses() {
  std::mt19937 random(1611);
  const std::string letters = "abgdezhqiklmnxoprstufcyw";
  const std::string vowels = "aehiouw";
  const unsigned char marks[] = {0x2F, 0xC0, 0xD6, 0x5C, 0x76, 0xEE, 0xF0, 0xE0, 0xC1, 0xAF, 0xF6};
  std::vector<std::string> verses;
  verses.reserve(kVerses);
  for (int v = 0; v < kVerses; ++v) {
    std::string verse;
    for (int w = 0; w < kWordsPerVerse; ++w) {
      int length = 2 + static_cast<int>(random() % 8);
      for (int k = 0; k < length; ++k) {
        bool vowel = k % 2 == 1;
        char c = vowel ? vowels[random() % vowels.size()] : letters[random() % letters.size()];
        if (w % 9 == 0 && k == 0) c = static_cast<char>(c - 0x20);
        verse.push_back(c);
        if (vowel && random() % 3 == 0) verse.push_back(static_cast<char>(marks[random() % sizeof(marks)]));
      }
      if (w + 1 < kWordsPerVerse) verse += (w % 6 == 5) ? ", " : " ";
    }
    verse.push_back(static_cast<char>(0xA7));
    verse.push_back('.');
    verses.push_back(std::move(verse));
  }
  return verses;
}

const std::vector<std::string>& Verses() {
  static const std::vector<std::string> verses = MakeVerses();
  return verses;
}

void BM_GreekNewTestamentToUnicode(benchmark::State& state) {
  const auto& verses = Verses();
  int64_t bytes = 0;
  for (const auto& v : verses) bytes += static_cast<int64_t>(v.size());
  std::string out;
  for (auto _ : state) {
    for (const auto& v : verses) {
      LegacyTextToUnicode(v, kScriptGreek, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_GreekNewTestamentToUnicode)->Unit(benchmark::kMillisecond);

void BM_GreekNewTestamentToLegacy(benchmark::State& state) {
  std::vector<std::string> unicode;
  for (const auto& v : Verses()) {
    std::string u;
    LegacyTextToUnicode(v, kScriptGreek, u);
    unicode.push_back(std::move(u));
  }
  std::string out;
  for (auto _ : state) {
    for (const auto& u : unicode) {
      int16_t script = kScriptLatin;
      UnicodeToLegacyText(u, script, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
}
BENCHMARK(BM_GreekNewTestamentToLegacy)->Unit(benchmark::kMillisecond);

}  // namespace
