#include "app/commands/verses_text.h"

#include "modules/text/word_group.h"

void CutVerseRanges(TVsGroupArray& ranges, int32_t limit) {
  int32_t total = 0;
  for (int32_t n = 1; n <= ranges.GetRangeCount(); ++n) {
    int16_t first = 0;
    int16_t last = 0;
    ranges.GetRange(n, first, last);
    const int32_t size = last - first + 1;
    if (total + size > limit) {
      ranges.PutLastVerse(static_cast<int16_t>(first + (limit - total) - 1), n);
      ranges.CutToRanges(limit - total > 0 ? n : n - 1);
      return;
    }
    total += size;
  }
}
