#include "windows/picture/picture_navigation.h"

#include <cstdlib>

bool IsPictureLinkType(int32_t type) {
  const int32_t t = std::abs(type);
  return t >= 2000 && t <= 2011;
}

TPictureStep FindAdjacentPicture(TPictureLinkSource& source, int32_t entry, int32_t linkIndex, bool next) {
  TPictureStep step;
  const int32_t count = source.EntryCount();
  const int32_t first = source.FirstEntry();
  const int32_t last = first + count - 1;
  if (count <= 0 || entry < first || entry > last) {
    step.error = true;
    return step;
  }
  std::vector<TPictureLink> links;
  int32_t current = entry;
  int32_t position = next ? linkIndex + 1 : linkIndex - 1;
  // The starting entry is met twice: from the current link on, and once
  // more from its other end after a whole round; then the search gives up.
  for (int32_t visited = 0; visited <= count; ++visited) {
    links.clear();
    if (!source.ReadEntryLinks(current, links)) {
      step.error = true;
      return step;
    }
    const int32_t n = static_cast<int32_t>(links.size());
    if (visited > 0) position = next ? 1 : n;
    for (int32_t i = position; i >= 1 && i <= n; i += next ? 1 : -1) {
      if (IsPictureLinkType(links[size_t(i - 1)].type)) {
        step.found = true;
        step.entry = current;
        step.linkIndex = i;
        step.pictureNumber = links[size_t(i - 1)].number;
        return step;
      }
    }
    current = next ? (current == last ? first : current + 1) : (current == first ? last : current - 1);
  }
  return step;
}
