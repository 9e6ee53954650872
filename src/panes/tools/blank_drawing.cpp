#include "panes/tools/blank_drawing.h"

#include <algorithm>

bool BlankFrameRect(int32_t type, float x, float y, float width, float height, float boundsRight, BWRect& frame,
                    float& penSize) {
  penSize = 0;
  if (width <= 0) return false;
  if (type == kUnderlinedBlank) {
    const float e = static_cast<float>(RoundSingleToInt(0.15 * height));
    frame = BWRect{x - e, x + width - e, y + 2 * e - height, y + e};
    penSize = 0.06f * height;
  } else if (type == kBoxedBlank) {
    frame = BWRect{x, std::min(x + width, boundsRight - 6), y - height, y};
  } else {
    return false;
  }
  frame.left -= kBlankFrameOutset;
  frame.right += kBlankFrameOutset;
  frame.top -= kBlankFrameOutset;
  frame.bottom += kBlankFrameOutset;
  return true;
}

bool BlankAnswerRect(int32_t type, float x, float y, float width, float height, float boundsRight,
                     float spaceWidth, float ascent, float descent, BWRect& rect) {
  if (width <= 0) return false;
  if (type == kUnderlinedBlank) {
    rect = BWRect{x - spaceWidth, x - spaceWidth + width, y - ascent, y + descent};
    return true;
  }
  // Other types are placed as the boxed one, whether or not they draw a frame.
  float pen = 0;
  if (!BlankFrameRect(kBoxedBlank, x, y, width, height, boundsRight, rect, pen)) return false;
  rect.left += kBlankFrameOutset;
  rect.top += kBlankFrameOutset;
  return true;
}

int16_t KeyboardLanguageIcon(int32_t language) { return language == 2 ? 351 : language == 3 ? 352 : 350; }
