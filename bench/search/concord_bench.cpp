// The concordance's hot paths: the entries of a word with 5,000 forms
// combined by their normalised texts (each text normalised and hashed once,
// no entry compared with another, so the time grows as n log n with the
// hits), and the context lines of 100 entries of 49 verses each in a
// generated Bible-sized text (each listed verse read once per entry).

#include <benchmark/benchmark.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "search/analytics/concord_context.h"
#include "search/analytics/concord_report.h"
#include "search/analytics/concord_source.h"
#include "support/bible_text_writer.h"
#include "support/module_writer.h"

namespace {

// Forms "wordN" in three spellings each, so that combining joins them.
class TFormsSource : public TConcordSource {
 public:
  explicit TFormsSource(int32_t entries) {
    for (int32_t n = 1; n <= entries; ++n) {
      std::string form = "word" + std::to_string((n + 2) / 3);
      if (n % 3 == 1) form[0] = 'W';
      if (n % 3 == 2) form = "WORD" + form.substr(4);
      fForms.push_back(form);
    }
  }
  bool ReadVerse(int32_t, TConcordVerse&) override { return false; }
  int32_t VerseCount() const override { return 0; }
  int32_t SequenceCount() override { return 1; }
  int32_t WordCount(int32_t) override { return 1; }
  void WordHits(int32_t, int32_t, int16_t, std::vector<TConcordHit>&) override {}
  std::string EntryText(int16_t, int32_t key) override { return fForms[static_cast<size_t>(key - 1)]; }
  std::string NormalisedText(const std::string& text) override {
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }
  void VersesOfKey(int16_t, int32_t, std::vector<int32_t>& verses) override { verses.clear(); }
  bool HasSearchRanges() override { return false; }
  bool InSearchRanges(int32_t) override { return true; }
  std::string VerseLabel(int32_t) override { return {}; }
  std::string ReferenceList(const std::vector<int32_t>&) override { return {}; }

  std::vector<std::string> fForms;
};

void BM_ConcordCombinedEntries(benchmark::State& state) {
  const auto entries = static_cast<int32_t>(state.range(0));
  TFormsSource source(entries);
  std::vector<TConcordHit> hits;
  for (int32_t round = 0; round < 4; ++round)
    for (int32_t key = entries; key >= 1; --key) hits.push_back({key, 1});
  for (auto _ : state) {
    std::vector<TConcordEntry> made = MakeConcordEntries(source, kConcordForms, hits, true);
    benchmark::DoNotOptimize(made.data());
  }
  state.SetComplexityN(static_cast<int64_t>(hits.size()));
}
BENCHMARK(BM_ConcordCombinedEntries)->Arg(1250)->Arg(2500)->Arg(5000)->Complexity(benchmark::oNLogN);

// Characters of MacRoman text, six units each.
class TCountWidth : public TConcordMeasure {
 public:
  int32_t Width(const std::string& bytes) override { return static_cast<int32_t>(bytes.size()) * 6; }
};

class TCountingWriter : public TConcordWriter {
 public:
  void Append(const std::string& bytes, EConcordStyle) override { fBytes += static_cast<int64_t>(bytes.size()); }
  bool Flush() override { return true; }
  int64_t fBytes = 0;
};

// A counting view of the module source: how many verses the lines read.
class TCountedSource : public TConcordVerseSource {
 public:
  explicit TCountedSource(TConcordVerseSource& inner) : fInner(inner) {}
  bool ReadVerse(int32_t verse, TConcordVerse& out) override {
    ++fReads;
    return fInner.ReadVerse(verse, out);
  }
  int32_t VerseCount() const override { return fInner.VerseCount(); }
  TConcordVerseSource& fInner;
  int64_t fReads = 0;
};

struct TContextBenchText {
  std::unique_ptr<TVersion> text;
  std::unique_ptr<TModuleConcordSource> source;
  // 100 entries, each with its first 49 verses.
  std::vector<std::pair<int32_t, std::vector<int32_t>>> entries;
};

TContextBenchText& ContextBenchText() {
  static TContextBenchText made;
  if (made.text != nullptr) return made;
  const std::string folder = std::filesystem::temp_directory_path().string() + "/";
  const std::string path = WriteBibleSizedText(folder, "CONCORDBENCH", 31102);
  bool err = false;
  made.text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
  std::filesystem::remove(path);
  if (err || made.text == nullptr) return made;
  made.source = std::make_unique<TModuleConcordSource>(*made.text, nullptr, nullptr);
  for (int32_t key = 1; key <= 2000 && made.entries.size() < 100; ++key) {
    std::vector<int32_t> verses;
    made.source->VersesOfKey(kConcordForms, key, verses);
    if (verses.size() < 49) continue;
    verses.resize(49);
    made.entries.push_back({key, verses});
  }
  return made;
}

void BM_ConcordContextLines(benchmark::State& state) {
  TContextBenchText& bench = ContextBenchText();
  if (bench.source == nullptr || bench.entries.size() < 100) {
    state.SkipWithError("no generated text");
    return;
  }
  TCountedSource counted(*bench.source);
  TCountWidth measure;
  TConcordContextText text;
  text.contextLength = 3;
  TConcordContext context(counted, measure, text);
  int64_t lines = 0;
  for (auto _ : state) {
    TCountingWriter out;
    for (const auto& [key, verses] : bench.entries)
      for (int32_t verse : verses) lines += context.WriteVerse(verse, {key}, TConcordVersePass{}, out);
    benchmark::DoNotOptimize(out.fBytes);
  }
  state.counters["verse reads per verse"] =
      static_cast<double>(counted.fReads) / static_cast<double>(state.iterations() * 100 * 49);
  state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ConcordContextLines)->Unit(benchmark::kMillisecond);

}  // namespace
