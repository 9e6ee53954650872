#include "windows/tools/tool_hit_forms.h"

#include <algorithm>

#include "foundation/typed_arrays.h"
#include "modules/text/display_list.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"

namespace {

// Words before unit first (0 for the first unit).
int64_t WordsBefore(const TToolHitTables& t, int32_t first) { return first <= 1 ? 0 : t.unitEnd(first - 1); }

int32_t LastUnitOf(const TToolHitTables& t, int32_t article) {
  return article >= t.articleCount ? t.unitCount : t.articleStart(article + 1) - 1;
}

// Splits an article-form hit; past the last article: word 1 of the last.
void SplitArticleHit(const TToolHitTables& t, int64_t p, int32_t& a, int64_t& o) {
  a = static_cast<int32_t>(p / t.stride);
  o = p % t.stride;
  if (a > t.articleCount) {
    a = t.articleCount;
    o = 1;
  }
}

}  // namespace

TToolHitTables ToolHitTables(THelpsVersion* tool) {
  TToolHitTables t;
  if (tool == nullptr) return t;
  t.stride = std::max<int32_t>(tool->fPositionsPerArticle, 1);
  t.articleCount = tool->fArticleCount;
  if (tool->fArticleStart) t.articleCount = std::min<int32_t>(t.articleCount, tool->fArticleStart->Count());
  t.unitCount = tool->GetNumUnits();
  t.articleLevel = tool->fHasArticleLevels && tool->fArticleLevel ? 0 : -1;
  TLongIntArray* starts = tool->fArticleStart.get();
  t.articleStart = [starts](int32_t a) -> int32_t {
    if (starts == nullptr || a < 1 || a > starts->Count()) return 1;
    // Units counted from 1.
    return std::max<int32_t>(starts->Get(a), 1);
  };
  TDisplayList* list = tool->fDisplayList.get();
  t.unitEnd = [list](int32_t j) -> int32_t {
    if (list == nullptr || j < 1) return 0;
    if (j > list->fEntryCount) return list->fWordPosCount;
    // The table's value j is the running word count at the end of unit j.
    int32_t value = 0;
    bool err = false;
    list->GetEntryWordStart(j, value, err);
    return err ? 0 : value;
  };
  TIntArray* levels = tool->fArticleLevel.get();
  t.level = [levels](int32_t a) -> int32_t {
    return levels != nullptr && a >= 1 && a <= levels->Count() ? levels->Get(a) : 0;
  };
  return t;
}

void ConvertArticleHitsToUnits(const TToolHitTables& t, const std::vector<int64_t>& hits, std::vector<int64_t>& out) {
  out.clear();
  out.reserve(hits.size());
  if (t.articleCount < 1) return;
  int32_t previous = -1;
  int32_t first = 1, last = 1;
  int64_t base = 0;
  int32_t j = 1;
  for (int64_t p : hits) {
    int32_t a = 0;
    int64_t o = 0;
    SplitArticleHit(t, p, a, o);
    if (a != previous) {
      first = t.articleStart(a);
      last = LastUnitOf(t, a);
      base = WordsBefore(t, first);
      j = first;
      previous = a;
    } else if (j > first && t.unitEnd(j - 1) - base >= o) {
      // Hits come sorted; an unsorted one starts its article's walk again.
      j = first;
    }
    while (j < last && t.unitEnd(j) - base < o) ++j;
    const int64_t before = j == first ? 0 : t.unitEnd(j - 1) - base;
    out.push_back(t.stride * j + o - before);
  }
}

void ConvertArticleHitsToSections(const TToolHitTables& t, const std::vector<int64_t>& hits,
                                  std::vector<int64_t>& out) {
  out.clear();
  out.reserve(hits.size());
  if (t.articleCount < 1) return;
  int32_t previous = -1;
  int32_t section = -1;
  int64_t sectionStart = 0, articleStart = 0;
  for (int64_t p : hits) {
    int32_t a = 0;
    int64_t o = 0;
    SplitArticleHit(t, p, a, o);
    if (a != previous) {
      int32_t s = a;
      while (s > 1 && t.level(s) > t.articleLevel) --s;
      if (s != section) {
        section = s;
        sectionStart = WordsBefore(t, t.articleStart(s));
      }
      articleStart = WordsBefore(t, t.articleStart(a));
      previous = a;
    }
    out.push_back(section * kSectionFactor + o + (articleStart - sectionStart));
  }
}

void ConvertSectionHitsToUnitForm(const TToolHitTables& t, std::vector<int64_t>& hits) {
  if (t.articleCount < 1 || t.unitCount < 1) return;
  int64_t section = -1;
  int32_t first = 1, last = 1, j = 1;
  int64_t base = 0, running = 0;
  for (int64_t& v : hits) {
    const int64_t s = v / kSectionFactor;
    const int64_t o = v % kSectionFactor;
    if (s != section) {
      section = s;
      const int32_t sa = static_cast<int32_t>(std::clamp<int64_t>(s, 1, t.articleCount));
      int32_t next = sa + 1;
      while (next <= t.articleCount && t.level(next) > t.articleLevel) ++next;
      first = t.articleStart(sa);
      last = next > t.articleCount ? t.unitCount : t.articleStart(next) - 1;
      base = WordsBefore(t, first);
      j = first;
      running = 0;
    }
    while (j < t.unitCount && j < last && t.unitEnd(j) - base < o) {
      running = t.unitEnd(j) - base;
      ++j;
    }
    // A word past the section's last unit stays in that unit.
    v = o + t.stride * j - running;
  }
}
