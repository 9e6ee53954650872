// Preparing a chunk of 819200 bytes for the build passes: plain text with
// many short lines (a title every few lines), HTML with headings, links and
// entities, and TLG Beta Code with line citations.

#include <benchmark/benchmark.h>

#include <string>

#include "modules/imports/html_import.h"
#include "modules/imports/import_text.h"
#include "modules/imports/tlg_import.h"

namespace {

constexpr size_t kChunk = 819200;

std::string PlainChunk() {
  std::string s;
  while (s.size() < kChunk) {
    s += "A short heading line\r\n";
    s += "In the beginning was the Word, and the Word was with God. He was with God in the beginning.\r\n";
  }
  s.resize(kChunk);
  return s;
}

std::string HTMLChunk() {
  std::string s = "<html><head><meta charset=\"utf-8\"></head><body>\n";
  while (s.size() < kChunk) {
    s += "<h2>Section</h2>\n<p style=\"margin-left: 1.0in\">Grace &amp; truth &#946;&#945; came "
         "<a href=\"https://example.org/x\">through</a> <b>him</b>.</p>\n";
  }
  return s;
}

std::string TLGChunk() {
  std::string s = "\xEF\x80\xB0\xB0\xB1\xB2\xFF\xEF\x81\xB0\xB0\xB1\xFF";
  while (s.size() < kChunk) s += "\x80MH=NIN A)/EIDE QEA\\ *PHLHI+A/DEW A)XILH=OS ";
  return s;
}

void BM_PlainTextTitles(benchmark::State& state) {
  const std::string chunk = PlainChunk();
  for (auto _ : state) {
    std::string text = chunk;
    bool error = false;
    bool unicode = DetectTextEncoding(text);
    MarkTextTitles(text, "Chunk", "", unicode, error);
    ForceImportArticleBreaks(text);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_PlainTextTitles)->Unit(benchmark::kMillisecond);

void BM_HTMLPrepare(benchmark::State& state) {
  const std::string chunk = HTMLChunk();
  for (auto _ : state) {
    std::string text = chunk;
    bool error = false;
    NormalizeImportLineEnds(text, false, false);
    PrepareHTMLText(text, error, nullptr);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_HTMLPrepare)->Unit(benchmark::kMillisecond);

void BM_TLGConvert(benchmark::State& state) {
  const std::string chunk = TLGChunk();
  for (auto _ : state) {
    std::string text = chunk;
    bool error = false;
    ConvertTLGText(text, "", error);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_TLGConvert)->Unit(benchmark::kMillisecond);

}  // namespace
