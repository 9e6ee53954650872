#include "search/analytics/stat_doc_view_lines.h"

int32_t StatLineLevel(std::u16string_view line) {
  int32_t tabs = 0;
  while (tabs < static_cast<int32_t>(line.size()) && line[static_cast<size_t>(tabs)] == u'\t') ++tabs;
  if (tabs == 0) return 0;
  // Integer division truncates towards zero, so one tab is level 1 as well.
  return (tabs - 2) / 3 + 1;
}

int32_t StatWordPositionOf(const std::array<int32_t, 15>& sectionStarts, int32_t paragraph) {
  for (int32_t k = 1; k <= 15; ++k) {
    const int32_t start = sectionStarts[static_cast<size_t>(k - 1)];
    if (start == 0 || start > paragraph) return k;
  }
  return 1;
}

bool IsCaptionedElement(ESortType type) {
  return (type >= 1100 && type <= 1138) || (type >= 1200 && type <= 1238);
}
