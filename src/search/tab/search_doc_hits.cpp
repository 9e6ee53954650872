// The bars a search tab's panes draw over hits of several words.

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "modules/text/display_list.h"
#include "modules/text/text_list.h"
#include "modules/text/user_bible_layout.h"
#include "modules/text/version.h"
#include "panes/browse/word_stat_arrays.h"
#include "panes/core/pane_text_elements.h"
#include "panes/panetext/hit_bars.h"
#include "search/tab/search_doc.h"
#include "search/tab/verse_span.h"
#include "windows/search/hit_list.h"

bool FindVerseSpan(TProtoVersion* text, int32_t verse, TVerseSpan& span) {
  auto* version = dynamic_cast<TVersion*>(text);
  if (version == nullptr || version->fTextList == nullptr) return false;
  bool err = false;
  int32_t count = 0;
  const TLongIntArray* starts = version->fTextList->GetTable(true, err, count);
  const int32_t index = verse + 32767;
  if (err || starts == nullptr || index < 1 || index > count) return false;
  span.index = index;
  span.first = int64_t{starts->Get(index)} + 1;
  span.last = index < count ? int64_t{starts->Get(index + 1)} : INT32_MAX;
  span.starts = starts;
  return true;
}

std::unique_ptr<TIntArray> ImportedVerseWordEnds(TProtoVersion* text, int32_t index,
                                                 std::unique_ptr<TIntArray>* starts) {
  auto* version = dynamic_cast<TVersion*>(text);
  if (version == nullptr || version->fUserBible == nullptr) return nullptr;
  std::vector<int32_t> wordStarts, wordEnds;
  version->fUserBible->VerseWordExtents(index, starts != nullptr ? &wordStarts : nullptr, &wordEnds);
  auto table = [](const std::vector<int32_t>& values) {
    auto out = std::make_unique<TIntArray>();
    for (const int32_t v : values) out->Add(static_cast<int16_t>(std::min(v, 32767)));
    return out;
  };
  if (starts != nullptr) *starts = table(wordStarts);
  return table(wordEnds);
}

namespace {

// The first hit (1-based) at or after a word position; past the last hit
// when none is.
int32_t FirstHitFrom(const THitList& list, int64_t from) {
  int32_t low = 1, high = list.fCount + 1;
  while (low < high) {
    const int32_t mid = low + (high - low) / 2;
    if (list.PositionAt(mid) < from) low = mid + 1;
    else high = mid;
  }
  return low;
}

// Reads a verse's word ends (1-based index) from the hit list's directory,
// or for an imported Bible from its stored verse, with its word starts.
bool ReadWordEnds(const THitList& list, int32_t index, std::unique_ptr<TIntArray>& ends,
                  std::unique_ptr<TIntArray>& starts, int32_t& words) {
  if (list.fDirectory == nullptr) {
    ends = ImportedVerseWordEnds(list.fModule, index, &starts);
    words = ends != nullptr ? std::min(ends->Count(), starts->Count()) : 0;
    return ends != nullptr;
  }
  TIntArray* read = nullptr;
  bool readError = false;
  list.fDirectory->ReadEntryBytes(read, index - 1, readError, words);
  ends.reset(read);
  if (readError || read == nullptr) return false;
  words = read->Count();
  return true;
}

}  // namespace

void TSearchDoc::GetVerseBars(TProtoPane* pane, int32_t verse, TBoldHit* bars) {
  GetUnitBars(pane, verse, 2, bars);
}

void TSearchDoc::GetUnitBars(TProtoPane*, int32_t verse, int32_t shownBefore, TBoldHit* bars) {
  THitList* list = fHitList.get();
  if (bars == nullptr || list == nullptr || list->fCount <= 0 || list->fWords == nullptr) return;
  TVerseSpan span;
  if (!FindVerseSpan(MainText(), verse, span)) return;
  const int32_t index = span.index;
  const int64_t first = span.first;
  const int64_t last = span.last;
  // Hits that began in the verses shown just before this one (at most two)
  // may still run into it; a verse the pane does not show bars nothing here.
  const int32_t before = std::clamp(shownBefore, 0, 2);
  const int32_t low = FirstHitFrom(*list, int64_t{span.starts->Get(std::max(index - before, 1))} + 1);
  std::unique_ptr<TIntArray> ends, starts;
  int32_t words = 0;
  for (int32_t n = low; n <= list->fCount && list->PositionAt(n) <= last; ++n) {
    const int32_t length = n <= list->fWords->GetCount() ? list->fWords->GetSyntaxLength(n) : 0;
    if (length <= 0) continue;
    // A verse whose word ends cannot be read shows no bars.
    if (ends == nullptr && !ReadWordEnds(*list, index, ends, starts, words)) return;
    const int64_t position = list->PositionAt(n);
    int32_t firstWord = 1, lastWord = 0;
    if (position >= first) {
      firstWord = static_cast<int32_t>(position - first + 1);
      lastWord = static_cast<int32_t>(std::min<int64_t>(int64_t{firstWord} + length - 1, words));
    } else {
      // The words from its start to the end of the verse before this one.
      const auto remaining = static_cast<int32_t>(std::min<int64_t>(first - position, INT32_MAX));
      lastWord = std::min(RunInWords(1, length, remaining), words);
    }
    if (firstWord > words || lastWord < firstWord) continue;
    // An imported verse knows where its words begin; a word-end table
    // starts a word where the one before ended.
    const int32_t start = starts != nullptr ? starts->Get(firstWord) : firstWord < 2 ? 0 : ends->Get(firstWord - 1) - 1;
    const int32_t end = ends->Get(lastWord) - 1;
    if (end > start && start >= 0) bars->AddBar(start, end);
  }
}

void TSearchDoc::GetVerseMarkers(TProtoPane*, int32_t verse, std::vector<TVerseMarker>& markers) {
  THitList* list = fHitList.get();
  if (list == nullptr || list->fCount <= 0 || list->fWords == nullptr) return;
  TVerseSpan span;
  if (!FindVerseSpan(MainText(), verse, span)) return;
  const int32_t index = span.index;
  const int64_t first = span.first;
  const int64_t last = span.last;
  const int32_t low = FirstHitFrom(*list, first);
  std::unique_ptr<TIntArray> ends, starts;
  int32_t words = 0;
  for (int32_t n = low; n <= list->fCount && list->PositionAt(n) <= last; ++n) {
    const uint8_t marker = n <= list->fWords->GetCount() ? list->fWords->GetNullHitChar(n) : 32;
    if (marker == 32 || marker == 0) continue;
    if (ends == nullptr && !ReadWordEnds(*list, index, ends, starts, words)) return;
    auto w = static_cast<int32_t>(list->PositionAt(n) - first + 1);
    // A marker past the verse's word ends is not drawn.
    if (w < 1 || w > words) continue;
    while (w > 1 && ends->Get(w - 1) == ends->Get(w)) --w;
    const int32_t position = w < 2 ? 0 : ends->Get(w - 1) - 1;
    if (position >= 0) markers.push_back({position, static_cast<char>(marker)});
  }
}
