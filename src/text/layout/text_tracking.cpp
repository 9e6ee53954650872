// TText mouse tracking: a press starts a selection by characters, words or
// paragraphs, the drag moves its far end (scrolling when the mouse leaves the
// view), and the release settles the caret and the typing style.

#include <algorithm>
#include <cmath>

#include "foundation/char_array.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"

namespace {

// The paragraph around p: after the previous return up to and including
// the next one.
void ParagraphBounds(const TCharArray& chars, int32_t length, int32_t p, int32_t& start, int32_t& end) {
  start = std::clamp(p, 0, length);
  while (start > 0 && chars.GetByte(start - 1) != 13) --start;
  end = std::clamp(p, 0, length);
  while (end < length && chars.GetByte(end) != 13) ++end;
  if (end < length) ++end;
}

}  // namespace

void TText::BeginTrack(TTrackRecord& track) {
  if (fCaretVisible && fRender != nullptr) fRender->HideCaret();
  fCaretVisible = false;
  if (track.continueClick) {
    track.fixedEnd = track.movingEnd;
    track.movingEnd = track.thirdPos;
  } else if (track.extend) {
    // The end farther from the click stays.
    track.fixedEnd = std::abs(track.movingEnd - fSelStart) > std::abs(track.movingEnd - fSelEnd) ? fSelStart : fSelEnd;
  } else {
    track.fixedEnd = track.movingEnd;
  }
  if (!track.noSelect && !track.byWords && !track.byParagraphs) {
    int32_t fixed = track.fixedEnd;
    SetSelection(track.fixedEnd, track.movingEnd);
    if (fSelStart != fSelEnd) fPivot = fixed;
  }
  fCaretMode = false;
}

void TText::TrackStep(const PointF& p, bool allowAutoScroll, TTrackRecord& track) {
  UpdateLayout();
  if (track.autoScroll) {
    track.cursorAbove = p.v < fDestRect.top;
    const TLinePos* last = fLines->Get(fLineCount);
    track.out = last != nullptr && p.v >= fDestRect.top + static_cast<float>(last->total);
    bool outside = p.v < fViewRect.top || p.v > fViewRect.bottom || p.h < fViewRect.left || p.h > fViewRect.right;
    if (outside && allowAutoScroll) {
      bool scrolled = false;
      AutoScroll(p, true, scrolled);
    }
  }
  bool pastEnd = false;
  int32_t pos = PointToChar(p, false, pastEnd);
  int32_t moving = pos;
  if (track.byWords || track.byParagraphs) {
    int32_t a = 0, b = 0;
    if (track.byWords) WordBounds(pos, a, b, track.bracket);
    else ParagraphBounds(*fChars, fLength, pos, a, b);
    // The first word (or paragraph) stays whole whichever way the drag goes.
    if (b > track.wordStart) {
      moving = std::max(b, track.wordEnd);
      track.fixedEnd = track.wordStart;
    } else {
      moving = a;
      track.fixedEnd = track.wordEnd;
    }
  }
  if (moving == track.movingEnd && std::min(track.fixedEnd, moving) == fSelStart &&
      std::max(track.fixedEnd, moving) == fSelEnd)
    return;
  track.movingEnd = moving;
  fSelStart = std::min(track.fixedEnd, moving);
  fSelEnd = std::max(track.fixedEnd, moving);
  ClampSelection();
}

void TText::EndTrack(TTrackRecord& track) {
  int32_t start = fSelStart, end = fSelEnd;
  int32_t pivot = track.fixedEnd;
  fCaretVisible = false;
  SetSelection(start, end);
  if (!fCaretMode && (pivot == start || pivot == end)) fPivot = pivot;
  if (!track.continueClick) UpdateTypingStyle();
  fGoalX = -1;
  fLastTypedDir = 0;
}

void TText::Click(const PointF& p, int16_t clickCount, bool extend, TTrackRecord& track) {
  bool pastEnd = false;
  int32_t pos = PointToChar(p, false, pastEnd);
  track = TTrackRecord{};
  track.movingEnd = pos;
  track.extend = extend;
  track.autoScroll = true;
  track.byWords = clickCount == 2;
  track.byParagraphs = clickCount >= 3;
  BeginTrack(track);
  if (track.byWords || track.byParagraphs) {
    if (track.byWords) WordBounds(pos, track.wordStart, track.wordEnd, track.bracket);
    else ParagraphBounds(*fChars, fLength, pos, track.wordStart, track.wordEnd);
    track.fixedEnd = track.wordStart;
    track.movingEnd = track.wordEnd;
    SetSelection(track.wordStart, track.wordEnd);
  }
}

void TText::AutoScroll(const PointF& p, bool limit, bool& scrolled) {
  scrolled = false;
  UpdateLayout();
  float v = p.v, step = 0;
  bool above = v < fViewRect.top, below = v > fViewRect.bottom;
  if (above) step = v - fViewRect.top;
  else if (below) step = v - fViewRect.bottom;
  else return;
  if (std::fabs(step) > 1) step = std::trunc(step / 2);
  step = std::clamp(step, -96.0f, 96.0f);
  if (limit) {
    // Above only while the text's top is hidden; below only while the line
    // before the last ends below the view's top.
    const TLinePos* beforeLast = fLines->Get(fLineCount - 1);
    float beforeLastBottom = fDestRect.top + (beforeLast != nullptr ? static_cast<float>(beforeLast->total) : 0);
    if (above && fDestRect.top >= fViewRect.top) return;
    if (below && beforeLastBottom <= fViewRect.top) return;
  }
  float top = fDestRect.top;
  ScrollBy(step);
  scrolled = fDestRect.top != top;
}
