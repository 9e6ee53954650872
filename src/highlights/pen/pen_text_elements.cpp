#include <algorithm>

#include "highlights/pen/pen_pane_text.h"

// The text engine keeps the laid-out lines mirrored already: its points are
// handed out in the mirrored space the record maker expects for a
// right-to-left element, so that mirroring once gives the pane's h.

int32_t TTextPenElements::PointToChar(int32_t element, const PointF& point) {
  bool pastEnd = false;
  return ElementText(element)->PointToChar(point, false, pastEnd);
}

int32_t TTextPenElements::LineOfChar(int32_t element, int32_t charIndex) {
  return ElementText(element)->LineOfChar(charIndex);
}

int32_t TTextPenElements::LineCount(int32_t element) {
  TText* text = ElementText(element);
  text->UpdateLayout();
  return text->fLineCount;
}

TLinePos TTextPenElements::GetLine(int32_t element, int32_t line) {
  TText* text = ElementText(element);
  text->UpdateLayout();
  const TLinePos* rec = GetLinePosRec(text->fLines.get(), line);
  return rec != nullptr ? *rec : TLinePos();
}

PointF TTextPenElements::CharToPoint(int32_t element, int32_t charIndex) {
  TText* text = ElementText(element);
  PointF p = text->CharToPoint(charIndex, false);
  p.h += text->fDestRect.left;
  if (text->fRightToLeft) p.h = text->fDestRect.right - p.h;
  return p;
}

BWRect TTextPenElements::ElementBounds(int32_t element) { return ElementText(element)->fDestRect; }

bool TTextPenElements::IsRightToLeft(int32_t element) { return ElementText(element)->fRightToLeft; }

Rect TTextPenElements::CharBox(int32_t element, int32_t charIndex) {
  TText* text = ElementText(element);
  const int32_t line = text->LineOfChar(charIndex);
  const TLinePos rec = GetLine(element, line);
  const float left = text->fDestRect.left + text->XOfChar(charIndex);
  const float right = text->fDestRect.left + text->XOfChar(charIndex + 1);
  const float top = text->fDestRect.top + static_cast<float>(rec.total - rec.height);
  Rect box;
  box.top = static_cast<int16_t>(RoundSingleToInt(top));
  box.bottom = static_cast<int16_t>(RoundSingleToInt(top + static_cast<float>(rec.height)));
  box.left = static_cast<int16_t>(RoundSingleToInt(std::min(left, right)));
  box.right = static_cast<int16_t>(RoundSingleToInt(std::max(left, right)));
  return box;
}
