#include "platform/images/icon_measure.h"

#include <limits>
#include <string>

#include "platform/text/string_lists.h"

TIconHandleOps gIconHandleOps;

void GetIconSize(TIconHandle icon, int16_t& width, int16_t& height) {
  if (icon == 0 || gIconHandleOps.size == nullptr) return;
  int32_t w = 0;
  int32_t h = 0;
  if (!gIconHandleOps.size(icon, w, h)) return;
  width = static_cast<int16_t>(w);
  height = static_cast<int16_t>(h);
}

void DestroyIconAndNil(TIconHandle& icon) {
  if (icon == 0) return;
  if (gIconHandleOps.destroy != nullptr) gIconHandleOps.destroy(icon);
  icon = 0;
}

void CountListStrings(int16_t listId, int16_t& count) {
  count = 0;
  std::string text;
  // String numbers are 16-bit: a list cannot hold more than the largest one.
  for (int32_t i = 1; i <= std::numeric_limits<int16_t>::max(); ++i) {
    bool found = false;
    GetListStringUTF8(listId, static_cast<int16_t>(i), found, text);
    if (!found) return;
    count = static_cast<int16_t>(i);
  }
}

int16_t CountListStrings(int16_t listId) {
  int16_t count = 0;
  CountListStrings(listId, count);
  return count;
}
