#include "highlights/marks/diff_mark_paint.h"

#include <algorithm>
#include <cmath>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "highlights/marks/diff_marks.h"
#include "highlights/marks/visible_range.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"

namespace {

int32_t RoundToPixel(double v) { return static_cast<int32_t>(std::lround(v)); }

int16_t Clip16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

void GetDiffMarkStyle(int32_t top, int32_t contentsBottom, int32_t baseline, TDiffMarkStyle& style) {
  style.omissionWidth = RoundToPixel(0.1 * (contentsBottom - top));
  const int32_t m = baseline + RoundToPixel(0.2 * (baseline - top));
  style.markBaseline = m;
  const int32_t mid = (top + m) / 2;
  const int32_t h = RoundToPixel(0.12 * (m - top));
  style.changeTop = mid - h;
  style.changeBottom = mid + h;
  style.additionTop = m - RoundToPixel(0.15 * (m - top));
  GetLightenedPaletteColor(static_cast<int32_t>(GetIntSetting(kSettingDiffReplaceColor)), style.changeColor, 2.0f);
  GetColorCodeRGB(static_cast<int32_t>(GetIntSetting(kSettingDiffInsertColor)), style.insertColor);
  GetColorCodeRGB(static_cast<int32_t>(GetIntSetting(kSettingDiffDeleteColor)), style.deleteColor);
}

void LayoutVerseDiffMarks(const TDiffHiliteArray& marks, int32_t offset, const TDiffMarkLine& line,
                          const std::string& text, const TDiffCharPixel& pixel, const TDiffMarkStyle& style,
                          std::vector<TDiffMarkRect>& rects) {
  const int32_t lo = line.first, hi = line.last;
  const int32_t origin = line.base - 1;
  for (const TDiffHiliteRec& mark : marks.Marks()) {
    int32_t s = mark.startChar - offset, e = mark.stopChar - offset;
    // A trailing blank is not marked.
    const int32_t lastCovered = origin + e - 1;
    if (s < e && lastCovered >= 0 && lastCovered < static_cast<int32_t>(text.size()) && text[lastCovered] == ' ') --e;
    if (!((lo <= s && s < hi) || (lo < e && e < hi) || (s <= lo && lo <= e))) continue;
    int32_t left = pixel(origin + std::max(s, lo));
    int32_t right = 0, top = style.changeTop, bottom = style.changeBottom;
    RGBColor color = style.changeColor;
    if (mark.isAddition) top = style.additionTop, bottom = style.markBaseline, color = style.insertColor;
    if (s == e) {
      top = line.top, bottom = line.contentsBottom, color = style.deleteColor;
      right = left;
      if (line.rightToLeft && s >= hi) right += style.omissionWidth;
      left = style.omissionWidth > 0 ? right - style.omissionWidth : right - 1;
    } else {
      right = pixel(origin + std::min(e, hi)) + 1;
    }
    if (line.rightToLeft) {
      const int32_t w = line.contentWidth;
      const int32_t oldLeft = left;
      left = w - right, right = w - oldLeft;
      if (right > w) {
        const int32_t by = right - w + 1;
        left -= by, right -= by;
      }
    }
    if (right < left) std::swap(left, right);
    Rect r;
    r.top = Clip16(top);
    r.bottom = Clip16(bottom);
    r.left = Clip16(left + line.frameLeft);
    r.right = Clip16(right + line.frameLeft);
    rects.push_back({r, color});
  }
}

void DrawVerseDiffMarks(TRender& render, const TDiffHiliteArray& marks, int32_t offset, const TDiffMarkLine& line,
                        const std::string& text, const TDiffCharPixel& pixel) {
  TDiffMarkStyle style;
  GetDiffMarkStyle(line.top, line.contentsBottom, line.baseline, style);
  std::vector<TDiffMarkRect> rects;
  LayoutVerseDiffMarks(marks, offset, line, text, pixel, style, rects);
  render.SaveState();
  for (const TDiffMarkRect& r : rects) {
    render.SetForeColor(r.color);
    render.DoPaintRect(r.rect);
  }
  render.RestoreState();
}

bool GetTextDiffMarkLine(TText& text, int32_t line, int32_t verseStart, int32_t verseEnd, TDiffMarkLine& out) {
  TTextLineSpan span;
  if (!GetTextLineSpan(text, line, verseStart, verseEnd, span)) return false;
  out.first = span.first;
  out.last = span.last;
  out.base = verseStart;
  out.top = static_cast<int32_t>(std::lround(span.top));
  out.contentsBottom = static_cast<int32_t>(std::lround(span.contentsBottom));
  out.baseline = span.baseline;
  out.frameLeft = static_cast<int32_t>(std::lround(text.fDestRect.left));
  out.contentWidth = static_cast<int32_t>(std::lround(text.fDestRect.right - text.fDestRect.left));
  out.rightToLeft = text.fRightToLeft;
  return true;
}

TDiffCharPixel TextDiffPixel(TText& text, int32_t line) {
  return [&text, line](int32_t position) {
    return static_cast<int32_t>(std::lround(TextLinePixel(text, line, position)));
  };
}
