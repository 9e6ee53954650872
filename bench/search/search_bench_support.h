#pragma once
// What the search benchmarks share: a searching document that keeps its own
// copy of the text's word streams, and the operator names the entries use.

#include <benchmark/benchmark.h>

#include <string>

#include "modules/text/ref_list.h"
#include "platform/text/search_operators.h"
#include "platform/text/string_lists.h"
#include "search/search_context.h"
#include "search/search_run.h"
#include "search/word_stream_cache.h"

class TBenchSearchDoc : public TSearchDocument {
 public:
  TBenchSearchDoc() : fError(nullptr, 0, false) {}
  TError& GetError() override { return fError; }
  TWordStreamCache* GetWordCache() override { return &fCache; }
  TError fError;
  TWordStreamCache fCache;
};

// Times whole searches of the entry over the text, after a first run that
// starts reading the text's words into memory; counts the verses found.
inline void TimeTextSearches(benchmark::State& state, TBenchSearchDoc& doc, TVersion* text, const std::string& entry) {
  int64_t verses = 0;
  {
    TSearchRun run;
    TSearchResult result;
    RunTextSearch(&doc, text, entry, run, result);
    doc.fCache.WaitForReaders();
  }
  for (auto _ : state) {
    TSearchRun run;
    TSearchResult result;
    if (!RunTextSearch(&doc, text, entry, run, result)) {
      state.SkipWithError("search failed");
      return;
    }
    verses = result.fRefs->GetCount();
    benchmark::DoNotOptimize(result.fHitList.get());
  }
  state.counters["verses"] = static_cast<double>(verses);
}

class TBenchOperatorNames : public TProtoStrResource {
 public:
  void FindListString(int16_t listId, int16_t index, std::string& text, bool& found) override {
    static const char* names[] = {"AND", "OR", "NOT", "XOR", "FOLLOWED BY", "PRECEDED BY", "WITHIN", "-",
                                  "SEARCH", "VERSES", "WORDS", "PHRASES", "PARTIAL", "TOOL", "RANGE",
                                  "FREQUENCY", "KEY", "TEXT", "DATA", "HIGHLIGHT", "POSITION", "TAG", "MORPH"};
    found = listId == kOperatorNamesList && index >= 1 && index <= 23;
    text = found ? names[index - 1] : "";
  }
};
