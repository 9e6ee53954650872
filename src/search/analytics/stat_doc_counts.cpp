#include "search/analytics/stat_doc_counts.h"

#include <algorithm>

#include "foundation/number_format.h"
#include "foundation/typed_arrays.h"
#include "modules/text/word_group.h"

namespace {

constexpr int32_t kVerseOffset = 32767;

// Words before the verse at table index (1-based): its start; past the
// table, every word of the text.
int64_t WordsBefore(const TLongIntArray& starts, int32_t tableCount, int64_t textWords, int32_t index) {
  if (index < 1) return 0;
  if (index > tableCount) return textWords;
  return std::clamp<int64_t>(starts.Get(index), 0, textWords);
}

}  // namespace

int64_t RangeScopeWords(const TLongIntArray& verseStarts, int32_t tableCount, int64_t textWords,
                        const TVsGroupArray& ranges) {
  int64_t words = 0;
  for (int32_t n = 1; n <= ranges.GetRangeCount(); ++n) {
    const int32_t first = ranges.GetFirstVerse(n) + kVerseOffset;
    const int32_t last = ranges.GetLastVerse(n) + kVerseOffset;
    if (last < first) continue;
    words += WordsBefore(verseStarts, tableCount, textWords, last + 1) -
             WordsBefore(verseStarts, tableCount, textWords, first);
  }
  return words;
}

TStatScope StatScopeFor(int16_t countMode, int64_t totalWords, bool hasRanges, int64_t rangeWords) {
  TStatScope scope;
  if (countMode < kCountPerThousand || countMode > kCountRelativeTimesHits) return scope;
  scope.words = static_cast<double>(hasRanges ? rangeWords : totalWords);
  if (scope.words > 0) scope.ratio = static_cast<double>(totalWords) / scope.words;
  return scope;
}

int32_t CountDecimals(double value) {
  if (value >= 1000) return 0;
  if (value >= 100) return 1;
  if (value >= 10) return 2;
  if (value >= 1) return 3;
  if (value >= 0.1) return 4;
  return 5;
}

std::string StatCountNumber(int16_t countMode, int32_t n, int32_t moduleCount, const TStatScope& scope,
                            bool& marker) {
  marker = false;
  if (countMode >= kCountNone) return {};
  if (countMode <= kCountHits) return NumToStr(n);
  double value = 0;
  if (countMode == kCountPerThousand) {
    if (scope.words <= 0) return "0";
    value = n * 1000.0 / scope.words;
  } else {
    value = moduleCount > 0 ? n * scope.ratio / moduleCount : 1.0;
    if (countMode == kCountRelativeTimesHits && moduleCount > 0) value *= n;
  }
  marker = moduleCount == 1 && n == 1;
  std::string text = FloatToFixedStr(CountDecimals(value), false, value);
  // Whole numbers come without a point.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}
