// TText hit testing, selection and caret movement. The x of every position of
// a line is measured once and kept until the next layout, so hit testing and
// caret placement do not measure again.

#include <algorithm>
#include <cmath>

#include "foundation/char_array.h"
#include "foundation/utf8_chars.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"
#include "text/user/word_chars.h"

int32_t TText::LineOfChar(int32_t pos) {
  UpdateLayout();
  const std::vector<TLinePos>& lines = fLines->fLines;
  auto it = std::upper_bound(lines.begin(), lines.end(), pos,
                             [](int32_t p, const TLinePos& l) { return p < l.cEndPos; });
  if (it == lines.end()) return std::max<int32_t>(static_cast<int32_t>(lines.size()), 1);
  return static_cast<int32_t>(it - lines.begin()) + 1;
}

int32_t TText::LineStart(int32_t line) const {
  const TLinePos* prev = fLines->Get(line - 1);
  return prev == nullptr ? 0 : prev->cEndPos;
}

const std::vector<float>& TText::LineXTable(int32_t line) {
  if (fXTables.size() != static_cast<size_t>(fLineCount)) fXTables.assign(static_cast<size_t>(fLineCount), {});
  std::vector<float>& xs = fXTables[static_cast<size_t>(line - 1)];
  if (!xs.empty()) return xs;
  ++fXTableBuilds;
  const TLinePos* rec = fLines->Get(line);
  int32_t start = LineStart(line), end = rec->cEndPos;
  xs.assign(static_cast<size_t>(end - start + 1), 0);
  if (fRender != nullptr) fRender->SaveState();
  float x = static_cast<float>(rec->leftOffset);
  int32_t tabNumber = 0;
  int32_t pos = start;
  while (pos < end) {
    int32_t run = std::min(RunOfChar(pos + 1), fRunCount);
    int32_t segEnd = std::min(fRuns[static_cast<size_t>(run - 1)].fEnd, end);
    if (segEnd <= pos) segEnd = end;  // runs short of the text: measure the rest in the last run
    const TStyleElem* s = Style(fRuns[static_cast<size_t>(run - 1)].fStyle);
    bool smallCaps = s != nullptr && s->stUseSmallCaps;
    bool rtl = IsDisplayRunRTL(run);
    SetRunFont(run);
    float segX = x;
    std::vector<std::pair<int32_t, float>> advances;
    // In a joined script a letter's edge is measured with the word before
    // it, as the shaping joins them.
    int32_t wordStart = pos;
    float wordX = x;
    while (pos < segEnd) {
      int32_t len = CharLength(pos);
      uint8_t b = fChars->GetByte(pos);
      float w = 0;
      if (b == 9) {
        bool rule = false;
        w = TabWidth(++tabNumber, rule, static_cast<float>(rec->tabSpace), x);
      } else if (b != 13 && fJoinedScript && len > 1) {
        w = std::max(0.0f, MeasureRange(wordStart, pos + len - wordStart, 0, smallCaps) - (x - wordX));
      } else if (b != 13) {
        w = MeasureRange(pos, len, 0, smallCaps);
      }
      if (b == ' ' || b == 9 || b == 13) {
        wordStart = pos + len;
        wordX = x + w;
      }
      advances.emplace_back(pos, w);
      x += w;
      pos += len;
    }
    float segWidth = x - segX;
    float cum = 0;
    int32_t segStart = advances.empty() ? pos : advances.front().first;
    for (auto [p, w] : advances) {
      float at = rtl ? segX + segWidth - cum : segX + cum;
      // The boundary before a right-to-left run stays where the text before
      // it ended; its far edge is the position after the run.
      bool keep = rtl && p == segStart && p > start;
      for (int32_t k = p; k < p + CharLength(p) && k < end; ++k)
        if (!keep || k > p) xs[static_cast<size_t>(k - start)] = at;
      cum += w;
    }
    if (segEnd == fRuns[static_cast<size_t>(run - 1)].fEnd) {
      // Room left for what is embedded at the run's end, as the layout did.
      int16_t pictureHeight = 0, otherHeight = 0;
      x += static_cast<float>(
          EmbeddedWidthAt(segEnd, fDestRect.right - fDestRect.left - x, pictureHeight, otherHeight));
    }
    if (!rtl) xs[static_cast<size_t>(segEnd - start)] = x;
    else if (segEnd == end) xs[static_cast<size_t>(segEnd - start)] = segX;
  }
  if (start == end) xs[0] = x;
  if (fRender != nullptr) fRender->RestoreState();
  if (fRightToLeft) {
    float full = fDestRect.right - fDestRect.left;
    for (float& v : xs) v = full - v;
  }
  return xs;
}

float TText::XOfChar(int32_t pos) {
  UpdateLayout();
  pos = std::clamp(pos, 0, fLength);
  int32_t line = LineOfChar(pos);
  const std::vector<float>& xs = LineXTable(line);
  size_t at = static_cast<size_t>(std::clamp(pos - LineStart(line), 0, static_cast<int32_t>(xs.size()) - 1));
  return xs[at];
}

float TText::XOfChar(int32_t lineStart, int32_t pos, int32_t lineEnd, int32_t line) {
  UpdateLayout();
  line = std::clamp(line, 1, std::max(fLineCount, 1));
  const std::vector<float>& xs = LineXTable(line);
  int32_t start = LineStart(line);
  pos = std::clamp(pos, std::max(lineStart, start), std::max(std::min(lineEnd, fLines->Get(line)->cEndPos), start));
  size_t at = static_cast<size_t>(std::clamp(pos - start, 0, static_cast<int32_t>(xs.size()) - 1));
  return xs[at];
}

PointF TText::CharToPoint(int32_t pos, bool lineEnd) {
  UpdateLayout();
  pos = std::clamp(pos, 0, fLength);
  int32_t line = LineOfChar(pos);
  if (lineEnd && line > 1 && pos == fLines->Get(line - 1)->cEndPos) --line;
  const TLinePos* rec = fLines->Get(line);
  PointF p;
  p.v = rec != nullptr ? static_cast<float>(rec->total) : 0;
  p.h = rec != nullptr ? XOfChar(LineStart(line), pos, rec->cEndPos, line) : 0;
  return p;
}

int32_t TText::NearestOnLine(int32_t line, float x, bool keepLineEnd) {
  UpdateLayout();
  line = std::clamp(line, 1, fLineCount);
  const std::vector<float>& xs = LineXTable(line);
  int32_t start = LineStart(line), end = fLines->Get(line)->cEndPos;
  // A click past the end of a wrapped line or a paragraph lands before the
  // blank or return that ends it.
  int32_t last = end;
  if (!keepLineEnd && end > start && (line < fLineCount || fChars->GetByte(end - 1) == 13)) last = end - 1;
  int32_t best = start;
  float bestDist = INFINITY;
  for (int32_t p = start; p <= last; ++p) {
    if (p > start && p < fLength && (fChars->GetByte(p) & 0xC0) == 0x80 && RunIsUTF8(RunOfChar(p + 1))) continue;
    float d = std::fabs(xs[static_cast<size_t>(p - start)] - x);
    if (d < bestDist) {
      bestDist = d;
      best = p;
    }
  }
  return best;
}

void TText::CharAtXOnLine(float x, int32_t line, bool keepLineEnd, int32_t& pos) {
  pos = NearestOnLine(line, x, keepLineEnd);
}

int32_t TText::LineAtY(float y) {
  UpdateLayout();
  // Bottoms only grow down the table.
  const std::vector<TLinePos>& lines = fLines->fLines;
  auto it = std::upper_bound(lines.begin(), lines.end(), y,
                             [](float v, const TLinePos& l) { return v < static_cast<float>(l.total); });
  if (it == lines.end()) return fLineCount;
  return static_cast<int32_t>(it - lines.begin()) + 1;
}

int32_t TText::PointToChar(const PointF& p, bool keepLineEnd, bool& pastEnd) {
  UpdateLayout();
  pastEnd = false;
  float y = p.v - fDestRect.top;
  if (y < 0) return 0;
  int32_t line = LineAtY(y);
  const TLinePos* rec = fLines->Get(line);
  if (line == fLineCount && rec != nullptr && y >= static_cast<float>(rec->total)) {
    pastEnd = true;
    return fLength;
  }
  // The line's x table is already mirrored for a right-to-left text.
  return NearestOnLine(line, p.h - fDestRect.left, keepLineEnd);
}

bool TText::DirectionBoundary(int32_t p, bool& opposite, int32_t& otherEnd) const {
  opposite = false;
  otherEnd = p;
  if (fRunCount < 1 || p < 0 || p > fLength) return false;
  auto opp = [&](int32_t n) { return n >= 1 && n <= fRunCount && IsDisplayRunRTL(n) != fRightToLeft; };
  auto end = [&](int32_t n) { return fRuns[static_cast<size_t>(n - 1)].fEnd; };
  // The run ending at p (0 at the start), and the one after it.
  int32_t ending = 0;
  if (p > 0) {
    for (int32_t n = 1; n <= fRunCount; ++n)
      if (end(n) == p) ending = n;
    if (ending == 0) return false;
  }
  int32_t next = ending + 1;
  bool boundary = p == 0 ? opp(1) : p == fLength ? opp(ending) : opp(ending) != opp(next);
  if (!boundary) return false;
  opposite = ending > 0 && opp(ending);
  if (opposite) {
    int32_t n = ending;
    while (n >= 1 && opp(n)) --n;
    otherEnd = n >= 1 ? end(n) : 0;
  } else {
    int32_t n = next;
    while (n <= fRunCount && opp(n)) ++n;
    otherEnd = n - 1 >= 1 ? end(n - 1) : 0;
  }
  return true;
}

void TText::ArrowKey(int16_t key, bool extend, bool byWords) {
  int32_t dir = key == kLeftArrow || key == kUpArrow ? -1 : 1;
  bool vertical = key == kUpArrow || key == kDownArrow;
  if (!byWords) {
    if (vertical) MoveCaretVertically(dir, extend);
    else MoveCaretHorizontally(dir, extend);
    return;
  }
  UpdateLayout();
  if (!extend && fSelStart != fSelEnd) {
    int32_t at = dir < 0 ? fSelStart : fSelEnd;
    SetSelection(at, at);
  }
  int32_t pivot = fPivot >= 0 ? fPivot : (dir < 0 ? fSelEnd : fSelStart);
  int32_t moving = pivot == fSelStart ? fSelEnd : fSelStart;
  // Within a right-to-left stretch the left key reads forward.
  int32_t run = 0;
  bool rtlHere = RunDirAt(moving, run);
  bool forward = vertical ? dir > 0 : ((dir > 0) != rtlHere);
  // The next word's end going forward, the previous word's start going back;
  // blanks and punctuation between words are passed over.
  int32_t target = forward ? fLength : 0, a = 0, b = 0;
  if (forward) {
    for (int32_t q = moving; q < fLength; ++q) {
      WordBounds(q, a, b, false);
      if (a < b && b > moving) {
        target = b;
        break;
      }
    }
  } else {
    for (int32_t q = moving - 1; q >= 0; --q) {
      WordBounds(q, a, b, false);
      if (a < b && a < moving) {
        target = a;
        break;
      }
    }
  }
  target = std::clamp(target, 0, fLength);
  if (extend) {
    fSelStart = std::min(pivot, target);
    fSelEnd = std::max(pivot, target);
    ClampSelection();
    fPivot = fCaretMode ? -1 : pivot;
  } else {
    SetSelection(target, target);
  }
  fGoalX = -1;
}

void TText::ClampSelection() {
  fSelStart = std::clamp(fSelStart, 0, fLength);
  fSelEnd = std::clamp(fSelEnd, 0, fLength);
  if (fSelStart > fSelEnd) std::swap(fSelStart, fSelEnd);
  fCaretMode = fSelStart == fSelEnd;
}

void TText::SetSelection(int32_t start, int32_t end) {
  fSelStart = start;
  fSelEnd = end;
  ClampSelection();
  fPivot = -1;
  fGoalX = -1;
  if (fCaretMode) {
    UpdateTypingStyle();
    PlaceCaret();
  }
}

void TText::MoveCaretHorizontally(int32_t dir, bool extend) {
  UpdateLayout();
  int32_t caret;
  if (extend) {
    if (fPivot < 0) fPivot = dir < 0 ? fSelEnd : fSelStart;
    caret = fPivot == fSelStart ? fSelEnd : fSelStart;
  } else if (!fCaretMode) {
    SetSelection(dir < 0 ? fSelStart : fSelEnd, dir < 0 ? fSelStart : fSelEnd);
    return;
  } else {
    caret = fSelStart;
  }
  // The caret positions of the line in screen order: across right-to-left
  // text the next character lies to the left.
  int32_t line = LineOfChar(caret);
  const std::vector<float>& xs = LineXTable(line);
  int32_t start = LineStart(line), end = fLines->Get(line)->cEndPos;
  int32_t last = end;
  if (end > start && (line < fLineCount || fChars->GetByte(end - 1) == 13)) last = end - 1;
  std::vector<int32_t> order;
  for (int32_t p = start; p <= last; p = p < fLength ? p + CharLength(p) : p + 1) order.push_back(p);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return xs[static_cast<size_t>(a - start)] < xs[static_cast<size_t>(b - start)];
  });
  auto at = std::find(order.begin(), order.end(), caret);
  int32_t target = caret;
  if (at != order.end()) {
    auto index = (at - order.begin()) + dir;
    if (index >= 0 && index < static_cast<decltype(index)>(order.size())) {
      target = order[static_cast<size_t>(index)];
    } else if ((dir > 0) != fRightToLeft) {
      target = line < fLineCount ? end : caret;
    } else {
      target = line > 1 ? std::max(start - 1, 0) : caret;
    }
  }
  if (extend) {
    int32_t pivot = fPivot;
    fSelStart = std::min(pivot, target);
    fSelEnd = std::max(pivot, target);
    ClampSelection();
    fPivot = pivot;
  } else {
    SetSelection(target, target);
  }
  fGoalX = -1;
}

void TText::MoveCaretVertically(int32_t dir, bool extend) {
  UpdateLayout();
  int32_t caret = extend && fPivot == fSelEnd ? fSelStart : (dir < 0 ? fSelStart : fSelEnd);
  float goal = fGoalX >= 0 ? fGoalX : XOfChar(caret);
  int32_t line = LineOfChar(caret) + dir;
  int32_t target = line < 1 ? 0 : line > fLineCount ? fLength : NearestOnLine(line, goal, false);
  if (extend) {
    if (fPivot < 0) fPivot = dir < 0 ? fSelEnd : fSelStart;
    int32_t pivot = fPivot;
    fSelStart = std::min(pivot, target);
    fSelEnd = std::max(pivot, target);
    ClampSelection();
    fPivot = pivot;
  } else {
    SetSelection(target, target);
  }
  fGoalX = static_cast<int16_t>(RoundHalfAway(goal));
}

void TText::SelectWordAt(int32_t pos) {
  int32_t a = 0, b = 0;
  WordBounds(std::clamp(pos, 0, fLength), a, b, false);
  SetSelection(a, b);
}

void TText::WordBounds(int32_t p, int32_t& start, int32_t& end, bool bracket) {
  p = std::clamp(p, 0, fLength);
  // The run after p decides, unless a left-to-right text has a right-to-left
  // run before p.
  int32_t run = std::clamp(RunOfChar(p + 1), 1, fRunCount);
  int32_t before = std::clamp(RunOfChar(p), 1, fRunCount);
  if (!fRightToLeft && IsRunRTL(before)) run = before;
  const TStyleElem* s = Style(fRuns[static_cast<size_t>(run - 1)].fStyle);
  bool utf8 = RunIsUTF8(run);
  int16_t language = utf8 ? int16_t{-1} : s != nullptr ? std::max<int16_t>(s->stFontCode, 1) : int16_t{1};
  int32_t runStart = RunStart(run), runEnd = fRuns[static_cast<size_t>(run - 1)].fEnd;
  if (!utf8 && !fRightToLeft && IsRunRTL(run) && p > runStart) --p;
  auto isWord = [&](int32_t q) {
    uint8_t b = fChars->GetByte(q);
    if (utf8 && b >= 0xE2 && q + 3 <= fLength && IsCJKLeadAt(fChars->BytePtr(q))) return false;
    return q < fLength && IsTextWordChar(*this, b, q, false, language);
  };
  start = p;
  while (start > runStart && isWord(start)) start = PrevCharStart(start);
  if (!isWord(start) && start < runEnd) start += CharLength(start);
  end = start;
  while (end < runEnd && isWord(end)) end += CharLength(end);
  if (bracket && start > 0 && fChars->GetByte(start - 1) == '[' && end <= fLength - 3 && fChars->GetByte(end) == ']') {
    --start;
    ++end;
  }
}

void TText::SetFoundSelection(int32_t from, int32_t to) {
  SetSelection(from, to);
  fFoundHilite = true;
}

void TText::ScrollBy(float d) {
  if (d == 0) return;
  if (fCaretVisible && fRender != nullptr) fRender->HideCaret();
  UpdateLayout();
  if (d < 0) {
    // Not below the view's top.
    d = std::max(d, fDestRect.top - fViewRect.top);
  } else {
    // The view's bottom stays above the bottom of the line before the last.
    const TLinePos* beforeLast = fLines->Get(fLineCount - 1);
    float lastTop = beforeLast != nullptr ? static_cast<float>(beforeLast->total) : 0;
    d = std::min(d, std::max(0.0f, fDestRect.top + lastTop - fViewRect.bottom));
  }
  if (d == 0) return;
  fDestRect.top -= d;
  fDestRect.bottom -= d;
  if (fCaretMode && fActive) PlaceCaret();
}

void TText::ScrollToLine(int32_t n) {
  UpdateLayout();
  n = std::clamp(n, 1, std::max(fLineCount, 1));
  const TLinePos* line = fLines->Get(n);
  if (line == nullptr) return;
  float top = fDestRect.top + static_cast<float>(line->total - line->height);
  if (top != fViewRect.top) ScrollBy(top - fViewRect.top);
}

void TText::SetBounds(const BWRect& r) {
  float width = r.right - r.left, height = r.bottom - r.top;
  if (width == fViewRect.right - fViewRect.left && height == fViewRect.bottom - fViewRect.top) {
    float dh = r.left - fViewRect.left, dv = r.top - fViewRect.top;
    fViewRect = r;
    fDestRect.left += dh;
    fDestRect.right += dh;
    fDestRect.top += dv;
    fDestRect.bottom += dv;
    return;
  }
  // Keep the character at the view's top where it is.
  UpdateLayout();
  float inText = fViewRect.top - fDestRect.top;
  int32_t topLine = LineAtY(inText);
  const TLinePos* rec = fLines->Get(topLine);
  float lineTop = rec != nullptr ? static_cast<float>(rec->total - rec->height) : 0;
  float offset = inText - lineTop;
  int32_t topChar = LineStart(topLine);
  fViewRect = fDestRect = r;
  InvalidateAll();
  UpdateLayout();
  const TLinePos* now = fLines->Get(LineOfChar(topChar));
  float newTop = now != nullptr ? static_cast<float>(now->total - now->height) : 0;
  fDestRect.top = r.top - (newTop + offset);
  fDestRect.bottom = fDestRect.top + height;
  DropXTables();
}