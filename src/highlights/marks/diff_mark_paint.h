#pragma once
// Drawing the difference marks of a compared verse on one laid-out line:
// a thin bar under added words, a band through changed ones, and a narrow
// full-height bar where the compared text has words this one lacks.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/rect_record.h"
#include "foundation/rgb_color.h"

class TDiffHiliteArray;
class TRender;
class TText;

struct TDiffMarkStyle {
  int32_t markBaseline = 0;
  int32_t additionTop = 0;
  int32_t changeTop = 0;
  int32_t changeBottom = 0;
  int32_t omissionWidth = 0;
  RGBColor deleteColor;
  RGBColor insertColor;
  RGBColor changeColor;
};

// Proportions for a line with the given top, contents bottom and baseline,
// and the colours of the user's compare settings.
void GetDiffMarkStyle(int32_t top, int32_t contentsBottom, int32_t baseline, TDiffMarkStyle& style);

// One laid-out line as the marks see it. first and last are the verse's
// characters on the line, counted as the marks count them; base is the
// laid-out position of the verse's first character.
struct TDiffMarkLine {
  int32_t first = 0;
  int32_t last = 0;
  int32_t base = 0;
  int32_t top = 0;
  int32_t contentsBottom = 0;
  int32_t baseline = 0;
  int32_t frameLeft = 0;
  int32_t contentWidth = 0;
  bool rightToLeft = false;
};

// The line record of the verse at characters verseStart..verseEnd - 1 of a
// laid-out text, and the pixel function that goes with it; false when the
// verse has nothing on the line.
bool GetTextDiffMarkLine(TText& text, int32_t line, int32_t verseStart, int32_t verseEnd, TDiffMarkLine& out);

// Pixel of the left edge of a laid-out character position.
using TDiffCharPixel = std::function<int32_t(int32_t position)>;

struct TDiffMarkRect {
  Rect rect;
  RGBColor color;
};

// The rectangles of the marks (positions counted from offset) that touch the line.
void LayoutVerseDiffMarks(const TDiffHiliteArray& marks, int32_t offset, const TDiffMarkLine& line,
                          const std::string& text, const TDiffCharPixel& pixel, const TDiffMarkStyle& style,
                          std::vector<TDiffMarkRect>& rects);
void DrawVerseDiffMarks(TRender& render, const TDiffHiliteArray& marks, int32_t offset, const TDiffMarkLine& line,
                        const std::string& text, const TDiffCharPixel& pixel);
// The pixel function of a line of a laid-out text.
TDiffCharPixel TextDiffPixel(TText& text, int32_t line);
