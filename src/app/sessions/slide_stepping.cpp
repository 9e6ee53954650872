#include "app/sessions/slide_stepping.h"

#include <cstdlib>

int32_t FindPageOfGroup(const TSlideSource& source, int32_t group) {
  int32_t lastStarting = 0;
  for (int32_t page = 1; page <= static_cast<int32_t>(source.fPageGroups.size()); ++page) {
    const int32_t start = source.fPageGroups[page - 1];
    if (start <= 0) continue;
    if (start > group) return lastStarting > 0 ? lastStarting : 1;
    lastStarting = page;
  }
  return lastStarting > 0 ? lastStarting : 1;
}

TSlideAnswer FindNextSlide(TSlideSource& source, bool forward) {
  TSlideAnswer answer;
  const int32_t entries = static_cast<int32_t>(source.fEntryTargets.size());
  if (source.fCurrentEntry < 1 || source.fCurrentEntry > entries) return answer;
  const int32_t current = source.fCurrentEntry;
  const int32_t target = source.fEntryTargets[current - 1];
  int32_t sameBefore = 0;
  for (int32_t e = 1; e < current; ++e) sameBefore += source.fEntryTargets[e - 1] == target;

  auto count = [&] { return static_cast<int32_t>(source.fHyperlinks.size()); };
  // The current picture's hyperlink: the (n + 1)-th range link to the target.
  int32_t h = count();
  for (int32_t i = 1, seen = 0; i <= count(); ++i) {
    const TSlideHyperlink& link = source.fHyperlinks[i - 1];
    if (IsRangeHyperKind(link.fKind) && link.fTarget == target && seen++ == sameBefore) {
      h = i;
      break;
    }
  }
  int32_t newTarget = 0;
  bool stepped = false;
  for (int32_t tries = count() + 1; tries > 0 && !stepped; --tries) {
    if (forward) {
      ++h;
      if (h > count()) {
        if (source.fRefresh) source.fRefresh(source);
        if (h > count()) h = 1;
      }
    } else {
      --h;
      if (h < 1) h = count();
    }
    if (h >= 1 && h <= count() && IsRangeHyperKind(source.fHyperlinks[h - 1].fKind)) {
      newTarget = source.fHyperlinks[h - 1].fTarget;
      stepped = true;
    }
  }
  if (!stepped) return answer;

  // The refresh may have brought more entries.
  const int32_t now = static_cast<int32_t>(source.fEntryTargets.size());
  int32_t found = 0;
  if (forward) {
    for (int32_t e = current < now ? current + 1 : 1; e <= now && found == 0; ++e)
      if (source.fEntryTargets[e - 1] == newTarget) found = e;
  } else {
    for (int32_t e = current > 1 ? current - 1 : now; e >= 1 && found == 0; --e)
      if (source.fEntryTargets[e - 1] == newTarget) found = e;
  }
  if (found == 0) return answer;
  int32_t group = 0;
  for (int32_t g = 1; g <= static_cast<int32_t>(source.fGroupStarts.size()); ++g) {
    if (source.fGroupStarts[g - 1] > h) break;
    group = g;
  }
  source.fCurrentEntry = found;
  answer.fFound = true;
  answer.fEntry = found;
  answer.fGroup = group;
  answer.fPage = FindPageOfGroup(source, group);
  answer.fHyperlink = h;
  answer.fTarget = newTarget;
  const int32_t position =
      found <= static_cast<int32_t>(source.fEntryTextPositions.size()) ? source.fEntryTextPositions[found - 1] : 0;
  answer.fTextPosition = position - 32767;
  return answer;
}
