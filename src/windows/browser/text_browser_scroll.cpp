#include "windows/browser/text_browser_scroll.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int32_t RoundScrollOffset(double value) { return static_cast<int32_t>(std::lround(value)); }

// Index of the last start not above n (0-based), -1 when before the first.
int32_t UnitOf(const std::vector<int32_t>& starts, int32_t n) {
  auto it = std::upper_bound(starts.begin(), starts.end(), n);
  return static_cast<int32_t>(it - starts.begin()) - 1;
}

}  // namespace

int32_t TRowHeightCache::Get(int32_t text, int32_t count, int32_t sizeStep) {
  if (text < 1 || text > count) return 0;
  const auto key = std::make_pair(text, sizeStep);
  auto it = fHeights.find(key);
  if (it != fHeights.end()) return it->second;
  ++fMeasurements;
  const int32_t h = fMeasure ? fMeasure(text, sizeStep) : 0;
  fHeights.emplace(key, h);
  return h;
}

void TRowHeightCache::Forget(int32_t text) {
  for (auto it = fHeights.begin(); it != fHeights.end();) {
    it = it->first.first == text ? fHeights.erase(it) : std::next(it);
  }
}

int32_t BrowserScrollValue(int32_t& topIndex, int32_t topOffset, int32_t firstRowHeight, int32_t count) {
  topIndex = std::clamp(topIndex, 1, std::max(count, 1));
  float fraction = 0.0f;
  if (firstRowHeight > 0) fraction = static_cast<float>(topOffset) / static_cast<float>(firstRowHeight);
  return RoundScrollOffset((static_cast<float>(topIndex - 1) + fraction) * kBrowserUnitsPerText);
}

int32_t BrowserThumbDelta(int32_t oldValue, int32_t newValue, const RowHeightFn& height, int32_t& pendingTop) {
  if (oldValue == newValue) return 0;
  const int32_t i = oldValue / kBrowserUnitsPerText;
  const int32_t j = newValue / kBrowserUnitsPerText;
  if (std::abs(j - i) > 2) {
    pendingTop = j + 1;
    return 1;
  }
  auto down = [&](int32_t from, int32_t to) {
    const int32_t a = from / kBrowserUnitsPerText;
    const int32_t b = to / kBrowserUnitsPerText;
    // The fractions are single precision on purpose (7 / 10 lies just below
    // 0.7) and are multiplied out in double, so 0.7 x 65 stays below 45.5.
    const float fo = static_cast<float>(from % kBrowserUnitsPerText) / 10.0f;
    const float fn = static_cast<float>(to % kBrowserUnitsPerText) / 10.0f;
    int32_t sum = 0;
    for (int32_t t = a + 1; t <= b; ++t) sum += height(t);
    return sum - RoundScrollOffset(static_cast<double>(fo) * height(a + 1)) +
           RoundScrollOffset(static_cast<double>(fn) * height(b + 1));
  };
  return newValue > oldValue ? down(oldValue, newValue) : -down(newValue, oldValue);
}

int32_t BrowserJumpByTexts(int32_t d, int32_t topIndex, int32_t topOffset, int32_t count, const RowHeightFn& height) {
  int32_t a = topOffset;
  if (d <= 0) {
    int32_t k = topIndex + 1;
    bool found = false;
    do {
      k -= 1;
      a -= height(k);
      found = d >= a;
    } while (!found && k > 1);
    if (k + 1 < topIndex || topIndex < 2) return k + (found ? 1 : 0);
    return topIndex - 1;
  }
  int32_t i = topIndex - 1;
  bool found = false;
  do {
    i += 1;
    a += height(i);
    found = a >= d;
  } while (!found && i < count);
  if (topIndex < i - 1 || topIndex >= count) return i - (found ? 1 : 0);
  return topIndex + 1;
}

bool BrowserStepVerse(const TBrowserVerseLayout& layout, EBrowserStep step, bool forward, bool shifted, int32_t v,
                      int32_t& target) {
  const int32_t amount = shifted ? 10 : 1;
  const int32_t verse = v - kFirstVerseIndex + 1;  // 1-based verse number
  if (step == EBrowserStep::kVerse) {
    if (forward ? verse >= layout.verseCount : verse <= 1) return false;
    const int32_t n = std::clamp(verse + (forward ? amount : -amount), 1, layout.verseCount);
    target = n - 1 + kFirstVerseIndex;
    return true;
  }
  const std::vector<int32_t>& starts = step == EBrowserStep::kChapter ? layout.chapterStarts : layout.bookStarts;
  const int32_t units = static_cast<int32_t>(starts.size());
  const int32_t unit = UnitOf(starts, verse) + 1;  // 1-based
  if (units == 0 || (forward ? unit >= units : unit <= 1)) return false;
  const int32_t to = std::clamp(unit + (forward ? amount : -amount), 1, units);
  target = to == 1 ? kFirstVerseIndex : starts[static_cast<size_t>(to - 1)] - 1 + kFirstVerseIndex;
  return true;
}

TBrowserRefresh BrowserNavigationRefresh(bool bookChanged) {
  TBrowserRefresh r;
  r.rebuildList = bookChanged;
  r.reset = false;
  r.followLinks = true;
  return r;
}

TBrowserRefresh BrowserVerseCountRefresh() {
  TBrowserRefresh r;
  r.reset = true;
  r.followLinks = false;
  return r;
}
