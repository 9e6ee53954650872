// TText highlight geometry: rectangles of a range line by line, painting and
// invalidating a highlight, the selection's outline and the caret drawn in
// its blink phase.

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/char_array.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"
#include "text/user/user_document.h"

namespace {

const RGBColor kSelectionColor{0xB4B4, 0xD4D4, 0xFFFF};
const RGBColor kInactiveSelectionColor{0x8080, 0x8080, 0x8080};
const RGBColor kFoundColor{0xFFFF, 0xF0F0, 0x5050};

Rect ToRect(const BWRect& r) {
  auto c = [](float v) { return static_cast<int16_t>(std::clamp(RoundHalfAway(v), -32768, 32767)); };
  return Rect{c(r.top), c(r.left), c(r.bottom), c(r.right)};
}

}  // namespace

float TText::ColumnOffset(int32_t line, float& columnTop) const {
  columnTop = 0;
  if (fColumnCount <= 1) return 0;
  int32_t column = 0;
  for (int32_t k = 1; k <= kMaxColumns && fColumnEnds[k] >= 1 && fColumnEnds[k] < line; ++k) column = k;
  if (column == 0) return 0;
  const TLinePos* last = fLines->Get(fColumnEnds[column]);
  columnTop = last != nullptr ? static_cast<float>(last->total) : 0;
  int32_t width = RoundHalfAway(fDestRect.right - fDestRect.left);
  return static_cast<float>(column * width / std::clamp(fColumnCount, 1, kMaxColumns));
}

void TText::LineRangeRect(int32_t line, int32_t a, int32_t b, bool fullHeight, BWRect& r) {
  const TLinePos* rec = fLines->Get(line);
  const std::vector<float>& xs = LineXTable(line);
  int32_t start = LineStart(line);
  a = std::clamp(a, start, rec->cEndPos);
  b = std::clamp(b, a, rec->cEndPos);
  // Visual extent of the characters; in mixed directions the ends of the
  // range need not be its outermost points.
  float left = xs[static_cast<size_t>(a - start)], right = left;
  for (int32_t p = a; p <= b; ++p) {
    left = std::min(left, xs[static_cast<size_t>(p - start)]);
    right = std::max(right, xs[static_cast<size_t>(p - start)]);
  }
  float columnTop = 0;
  float column = ColumnOffset(line, columnTop);
  r.left = left + (fRightToLeft ? -column : column);
  r.right = right + (fRightToLeft ? -column : column);
  r.top = static_cast<float>(rec->total - rec->height) - columnTop;
  r.bottom = static_cast<float>(rec->total) - columnTop;
  if (!fullHeight) {
    r.bottom -= static_cast<float>(rec->height - rec->contentsHeight);
    if (fLineSpacing > 0) {
      const TStyleElem* s = Style(fRuns[static_cast<size_t>(std::clamp(RunOfChar((a + b) / 2 + 1), 1, fRunCount) - 1)].fStyle);
      if (s != nullptr) {
        double unspaced = s->stHeight / (fLineSpacing / 100.0 + 1);
        r.bottom -= static_cast<float>(RoundHalfAway(s->stHeight - unspaced));
        float shift = static_cast<float>(RoundHalfAway(unspaced * fLineSpacing / 200.0));
        r.top += shift;
        r.bottom += shift;
      }
    }
  }
  r.left += fDestRect.left;
  r.right += fDestRect.left;
  r.top += fDestRect.top;
  r.bottom += fDestRect.top;
}

void TText::GetLineRangeRect(int32_t a, int32_t b, bool fullHeight, BWRect& r) {
  UpdateLayout();
  if (a > b) std::swap(a, b);
  LineRangeRect(LineOfChar(std::clamp(a, 0, fLength)), a, b, fullHeight, r);
}

std::vector<BWRect> TText::GetRangeRects(int32_t a, int32_t b) {
  std::vector<BWRect> rects;
  if (a == b) return rects;
  UpdateLayout();
  if (a > b) std::swap(a, b);
  a = std::clamp(a, 0, fLength);
  b = std::clamp(b, a, fLength);
  int32_t first = LineOfChar(a), last = LineOfChar(b);
  // A range ending at a line's start does not reach into that line.
  if (last > first && LineStart(last) == b) --last;
  for (int32_t n = first; n <= last; ++n) {
    BWRect r;
    LineRangeRect(n, n == first ? a : LineStart(n), n == last ? b : fLines->Get(n)->cEndPos, true, r);
    rects.push_back(r);
  }
  return rects;
}

void TText::HiliteRange(int32_t a, int32_t b, bool erase, bool inactive) {
  if (a == b || fRender == nullptr) return;
  if (!erase && !fRender->HasDC()) return;
  UpdateLayout();
  if (a > b) std::swap(a, b);
  a = std::clamp(a, 0, fLength);
  b = std::clamp(b, a, fLength);
  // Returns at the end of the range are not highlighted.
  while (b > a && fChars->GetByte(b - 1) == 13) --b;
  bool emptyLastLine = fSelEnd == fLength && fLength > 0 && fChars->GetByte(fLength - 1) == 13 && b < fSelEnd;
  if (!erase) {
    fRender->SaveState();
    fRender->SetForeColor(fFoundHilite ? kFoundColor : inactive ? kInactiveSelectionColor : kSelectionColor);
  }
  auto paint = [&](BWRect r) {
    if (erase) {
      r.left -= 1;
      r.top -= 1;
      r.right += 1;
      r.bottom += 1;
      if (fDocument != nullptr) fDocument->InvalRect(ToRect(r));
    } else {
      fRender->PaintRectF(r);
    }
  };
  int32_t first = LineOfChar(a), last = LineOfChar(b);
  for (int32_t n = first; n <= last && b > a; ++n) {
    const TLinePos* rec = fLines->Get(n);
    if (fDestRect.top + static_cast<float>(rec->total) < 0) continue;
    int32_t start = LineStart(n), end = rec->cEndPos;
    int32_t from = std::max(a, start), to = std::min(b, end);
    BWRect r;
    LineRangeRect(n, from, from, true, r);
    r.bottom = r.top + static_cast<float>(rec->contentsHeight);
    if (from <= start && to >= end) {
      r.left = fDestRect.left;
      r.right = fDestRect.right;
      paint(r);
    } else {
      // Character by character, joined where they touch: a stretch of the
      // other direction is highlighted where it stands on the screen.
      const std::vector<float>& xs = LineXTable(n);
      float columnTop = 0, column = ColumnOffset(n, columnTop);
      float shift = fDestRect.left + (fRightToLeft ? -column : column);
      bool open = false;
      float left = 0, right = 0;
      for (int32_t p = from; p < to; ++p) {
        float x1 = xs[static_cast<size_t>(p - start)], x2 = xs[static_cast<size_t>(p + 1 - start)];
        float l = std::min(x1, x2), h = std::max(x1, x2);
        if (open && std::fabs(l - right) < 0.01f) {
          right = h;
        } else if (open && std::fabs(h - left) < 0.01f) {
          left = l;
        } else {
          if (open) paint(BWRect{shift + left, shift + right, r.top, r.bottom});
          left = l;
          right = h;
          open = true;
        }
      }
      if (open) paint(BWRect{shift + left, shift + right, r.top, r.bottom});
    }
    if (r.top > fViewRect.bottom) break;
  }
  if (emptyLastLine) {
    const TLinePos* rec = fLines->Get(fLineCount);
    float top = fDestRect.top + static_cast<float>(rec->total - rec->height);
    paint(BWRect{fDestRect.left, fDestRect.right, top, top + static_cast<float>(rec->contentsHeight)});
  }
  if (!erase) fRender->RestoreState();
}

void TText::BuildSelectionOutline(TPath* path) {
  if (path == nullptr || fSelStart == fSelEnd) return;
  UpdateLayout();
  int32_t a = std::clamp(fSelStart, 0, fLength), b = std::clamp(fSelEnd, a, fLength);
  int32_t first = LineOfChar(a), last = LineOfChar(b);
  BWRect r1, r2;
  LineRangeRect(first, a, a, true, r1);
  LineRangeRect(last, b, b, true, r2);
  if (first == last) {
    path->AddRect(BWRect{std::min(r1.left, r2.left), std::max(r1.left, r2.left), r1.top, r1.bottom});
    return;
  }
  // The first line from the start to the far edge, the lines between across
  // the view, the last line from the near edge to the end.
  if (fRightToLeft) {
    path->AddRect(BWRect{fDestRect.left, r1.left, r1.top, r1.bottom});
    path->AddRect(BWRect{r2.left, fDestRect.right, r2.top, r2.bottom});
  } else {
    path->AddRect(BWRect{r1.left, fDestRect.right, r1.top, r1.bottom});
    path->AddRect(BWRect{fDestRect.left, r2.left, r2.top, r2.bottom});
  }
  if (r2.top > r1.bottom) path->AddRect(BWRect{fViewRect.left, fViewRect.right, r1.bottom, r2.top});
}

bool TText::PointInSelection(const PointF& p) {
  if (fSelStart == fSelEnd) return false;
  if (p.h < fViewRect.left || p.h > fViewRect.right || p.v < fViewRect.top || p.v > fViewRect.bottom) return false;
  std::unique_ptr<TPath> path(fRender != nullptr ? fRender->NewPath() : new TPath());
  BuildSelectionOutline(path.get());
  return path->ContainsPoint(p);
}

void TText::InvalOrClipRect(const BWRect& r) {
  if (fDocument != nullptr && fRender != nullptr && fDocument->GetRender() == fRender) {
    fDocument->InvalRect(ToRect(r));
  } else if (fRender != nullptr) {
    fRender->ClipRectF(r);
  }
}
