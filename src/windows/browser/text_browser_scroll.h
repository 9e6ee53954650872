#pragma once
// The text browser's list arithmetic without its rows: the scroll bar's
// value (10 units per text), thumb drags turned into pixels or jumps, large
// jumps by whole texts, and the cache of row heights every one of them reads.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

inline constexpr int32_t kBrowserUnitsPerText = 10;

// Heights of text rows, measured once per text and size step. Measuring a
// row means building it, so scrolling over many texts asks the cache.
class TRowHeightCache {
 public:
  using Measure = std::function<int32_t(int32_t text, int32_t sizeStep)>;
  explicit TRowHeightCache(Measure measure) : fMeasure(std::move(measure)) {}

  // 0 outside 1..count.
  int32_t Get(int32_t text, int32_t count, int32_t sizeStep);
  // A row changed height (new size, new passage): measure it again.
  void Forget(int32_t text);
  void Clear() { fHeights.clear(); }
  int64_t Measurements() const { return fMeasurements; }

 private:
  Measure fMeasure;
  std::map<std::pair<int32_t, int32_t>, int32_t> fHeights;
  int64_t fMeasurements = 0;
};

using RowHeightFn = std::function<int32_t(int32_t text)>;

// round((topIndex - 1 + topOffset / firstRowHeight) * 10) after topIndex is
// forced into 1..count; the fraction is single precision and 0 without a
// first row height.
int32_t BrowserScrollValue(int32_t& topIndex, int32_t topOffset, int32_t firstRowHeight, int32_t count);

// Pixels a thumb drag from oldValue to newValue scrolls. A drag over more
// than 2 texts sets pendingTop (the text to show at the top) and answers 1.
int32_t BrowserThumbDelta(int32_t oldValue, int32_t newValue, const RowHeightFn& height, int32_t& pendingTop);

// The top text after a large scroll by d pixels from (topIndex, topOffset);
// the offset becomes 0.
int32_t BrowserJumpByTexts(int32_t d, int32_t topIndex, int32_t topOffset, int32_t count, const RowHeightFn& height);

// The arguments of the browser's refresh, named so that a navigation cannot
// swap "reset the per-text sizes" with "let linked windows follow".
struct TBrowserRefresh {
  int32_t fromRow = 0;
  bool rebuildList = false;
  bool reset = false;
  bool followLinks = false;
};

// Verse, chapter and book boundaries of the main text, as 1-based verse
// numbers: chapterStarts[c-1] and bookStarts[b-1] are the first verse
// numbers of chapter c and book b.
struct TBrowserVerseLayout {
  int32_t verseCount = 0;
  std::vector<int32_t> chapterStarts;
  std::vector<int32_t> bookStarts;
};

enum class EBrowserStep { kVerse, kChapter, kBook };

inline constexpr int32_t kFirstVerseIndex = -32766;

// One go-to bar step from verse index v. False (the caller beeps, nothing
// changes) past the first or last verse, chapter or book; Shift steps by 10,
// clamped.
bool BrowserStepVerse(const TBrowserVerseLayout& layout, EBrowserStep step, bool forward, bool shifted, int32_t v,
                      int32_t& target);

// How the browser refreshes after stepping to a new start verse: the list is
// rebuilt only when the book changed, linked windows follow, sizes stay.
TBrowserRefresh BrowserNavigationRefresh(bool bookChanged);
// After the verse count changed.
TBrowserRefresh BrowserVerseCountRefresh();
