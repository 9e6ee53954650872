#include "windows/browser/text_browser_layout.h"

#include <algorithm>

int32_t BrowserRowHeight(bool cannotShow, const std::vector<int32_t>& verseRowBottoms) {
  if (cannotShow) return 10 + 8;
  int32_t height = 8;
  for (int32_t bottom : verseRowBottoms) height += bottom;
  if (height <= 54) height = 55;
  return height + 8;
}

TBrowserPrintPlan PlanBrowserPrint(const std::vector<TBrowserPrintText>& texts, int32_t pageTop, int32_t pageBottom,
                                   int32_t printableWidth, int32_t clipWidth, bool printWindowWidth) {
  TBrowserPrintPlan plan;
  if (printWindowWidth && printableWidth < clipWidth - kBrowserTitleColumn) {
    plan.alertList = 7500;
    plan.alertIndex = 31;
    return plan;
  }
  plan.ok = true;
  if (texts.empty()) return plan;
  int32_t page = 1;
  int32_t y = pageTop;
  for (size_t t = 0; t < texts.size(); ++t) {
    const int32_t text = static_cast<int32_t>(t) + 1;
    // A title needs room for itself and a line under it, else it starts the
    // next page.
    if (y + 44 > pageBottom && y > pageTop) {
      ++page;
      y = pageTop;
    } else if (t > 0) {
      y += 8;
    }
    plan.items.push_back({page, y, text, 0});
    y += 16;
    const std::vector<int32_t>& lines = texts[t].lineHeights;
    for (size_t l = 0; l < lines.size(); ++l) {
      const int32_t h = std::max(lines[l], 1);
      if (y + h > pageBottom && y > pageTop) {
        ++page;
        y = pageTop;
      }
      plan.items.push_back({page, y, text, static_cast<int32_t>(l) + 1});
      y += h;
    }
  }
  plan.pages = page;
  return plan;
}

TBrowserClipRect BrowserClipRect(const TBrowserClipRect& bounds, int32_t contentTop, int32_t contentTopMargin,
                                 int32_t textCount) {
  TBrowserClipRect clip = bounds;
  clip.top += contentTop + contentTopMargin - 4;
  clip.bottom -= 28;
  if (textCount >= 2) clip.right -= 16;
  return clip;
}
