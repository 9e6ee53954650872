#include "search/analytics/graph/graph_export.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/typed_arrays.h"
#include "modules/text/ref_list.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "platform/files/file_fields.h"
#include "search/analytics/graph/graph_hits.h"
#include "search/analytics/search_results.h"

namespace {

// Where each verse of the text starts and where its book starts, by table
// entry (1-based; verse v is entry v + bias).
struct TVerseWords {
  std::vector<int32_t> starts;     // words before the verse
  std::vector<int32_t> bookStart;  // words before the verse's book
  int32_t total = 0;

  int32_t Count() const { return static_cast<int32_t>(starts.size()); }
  // Words up to the verse's end: the next verse's start, the text's end last.
  int32_t End(int32_t entry) const {
    return entry < Count() ? starts[static_cast<size_t>(entry)] : total;
  }
};

bool LoadVerseWords(TVersion* text, TVerseWords& words) {
  if (text == nullptr || text->fTextList == nullptr) return false;
  bool err = false;
  int32_t count = 0;
  const TLongIntArray* starts = text->fTextList->GetTable(true, err, count);
  if (err || starts == nullptr) return false;
  words.total = std::max(text->fTextList->fWordCount, 0);
  count = std::min(count, starts->Count());
  int32_t lastBook = -1;
  int32_t bookStart = 0;
  for (int32_t n = 1; n <= count; ++n) {
    const int32_t start = std::clamp(starts->Get(n), 0, words.total);
    int32_t book = 0;
    if (text->fVsTable != nullptr) text->fVsTable->GetBookOfVerse(static_cast<int16_t>(n - kGraphVerseBias), book);
    if (book != lastBook) {
      lastBook = book;
      bookStart = start;
    }
    words.starts.push_back(start);
    words.bookStart.push_back(bookStart);
  }
  return true;
}

std::string RefText(TVersion* text, int32_t entry) {
  std::string ref;
  text->GetVerseRefText(static_cast<int16_t>(entry - kGraphVerseBias), ref);
  return ref;
}

}  // namespace

void WriteGraphHitWords(TFile* file, TVersion* text, const TSearchResults& results, bool& error) {
  if (error) return;
  TVerseWords words;
  if (file == nullptr || !LoadVerseWords(text, words)) {
    error = true;
    return;
  }
  std::vector<int64_t> hits;
  const TInt64Array* list = results.fHits != nullptr ? results.fHits.get() : results.fPhraseHits.get();
  const int32_t count = list == nullptr ? 0
                        : std::clamp(list == results.fHits.get() ? results.fNHits : results.fNPhraseHits, 0,
                                     list->Count());
  hits.reserve(static_cast<size_t>(count));
  for (int32_t n = 1; n <= count; ++n) hits.push_back(list->Get(n));
  std::sort(hits.begin(), hits.end());
  std::string out;
  const TRefList* refs = results.fRefList.get();
  for (int32_t i = 1; refs != nullptr && i <= refs->GetCount(); ++i) {
    const int64_t entry = refs->GetRef(i, false) + kGraphVerseBias;
    if (entry < 1 || entry > words.Count()) continue;
    const auto e = static_cast<int32_t>(entry);
    const int64_t first = words.starts[static_cast<size_t>(e - 1)];
    const int64_t end = words.End(e);
    // Hit positions count words from 1: the verse holds first + 1 .. end.
    auto at = std::upper_bound(hits.begin(), hits.end(), first);
    if (at == hits.end() || *at > end) continue;
    out += RefText(text, e);
    const int64_t bookStart = words.bookStart[static_cast<size_t>(e - 1)];
    for (; at != hits.end() && *at <= end; ++at) out += " " + std::to_string(*at - bookStart);
    out += '\r';
  }
  WriteTFileStr(file, out, -1, true, error);
}

void WriteGraphVerseWords(TFile* file, TVersion* text, bool& error) {
  if (error) return;
  TVerseWords words;
  if (file == nullptr || !LoadVerseWords(text, words)) {
    error = true;
    return;
  }
  std::string out;
  for (int32_t e = 1; e <= words.Count(); ++e) {
    const int32_t bookStart = words.bookStart[static_cast<size_t>(e - 1)];
    out += RefText(text, e) + " " + std::to_string(words.starts[static_cast<size_t>(e - 1)] - bookStart + 1) + " " +
           std::to_string(words.End(e) - bookStart) + '\r';
  }
  WriteTFileStr(file, out, -1, true, error);
}
