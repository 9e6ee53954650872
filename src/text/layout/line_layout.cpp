// TText line layout: breaking the text into lines, tab stops, paragraph
// formats, columns, and relaying out only the paragraphs that changed.

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "platform/drawing/render.h"
#include "text/layout/text_object.h"
#include "text/user/layout_hooks.h"
#include "text/user/user_document.h"

struct TText::TLayoutState {
  float x = 0;
  int32_t lineStart = 0;
  int32_t lastBreak = 0;  // 0: no break on the line yet
  float xAtBreak = 0;
  int32_t lineHeight = 0;
  int32_t lineAscent = 0;
  float leading = 0;
  int32_t runHeight = 0;
  int32_t runAscent = 0;
  float runLeading = 0;
  bool smallCaps = false;
  bool firstRun = true;
  int32_t paraIndex = 0;
  int32_t paraValue = 0;
  float tabInterval = 0;
  bool firstLine = true;
  bool tabSeen = false;
  int32_t tabCount = 0;
  int32_t columnWidth = 0;
  int32_t width = 0;  // W: room of the current line
  int32_t total = 0;
  int32_t run = 0;
  bool noWrap = false;
};

namespace {

// A return or a line control byte ends a line.
bool IsLineControlChar(uint8_t b) { return b >= 1 && b <= 31 && b != 9; }

int32_t LineOfCharIn(const std::vector<TLinePos>& lines, int32_t pos) {
  auto it = std::upper_bound(lines.begin(), lines.end(), pos,
                             [](int32_t p, const TLinePos& l) { return p < l.cEndPos; });
  if (it == lines.end()) return static_cast<int32_t>(lines.size());
  return static_cast<int32_t>(it - lines.begin()) + 1;
}

}  // namespace

int32_t TText::CharLength(int32_t pos) const {
  uint8_t b = fChars->GetByte(pos);
  int32_t run = RunOfChar(pos + 1);
  if (b < 0x80 || !RunIsUTF8(run)) return 1;
  int32_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  return std::min(n, fLength - pos);
}

int32_t TText::PrevCharStart(int32_t pos) const {
  if (pos <= 0) return 0;
  int32_t p = pos - 1;
  if (RunIsUTF8(RunOfChar(pos))) {
    while (p > 0 && (fChars->GetByte(p) & 0xC0) == 0x80 && pos - p < 4) --p;
  }
  return p;
}

void TText::SetRunFont(int32_t run) {
  if (fRender == nullptr) return;
  const TStyleElem* s = Style(fRuns[static_cast<size_t>(std::clamp(run, 1, fRunCount) - 1)].fStyle);
  if (s == nullptr) return;
  float size = s->stSize > 0 ? s->stSize : 48;
  // UTF-8 runs of a script are drawn in the user's Unicode font of it.
  if ((fUTF8 || s->stForceUnicode) && s->stFontCode > 1) {
    const std::string& unicodeFont = UnicodeFontFor(s->stFontCode);
    if (!unicodeFont.empty()) {
      fRender->SetFont(unicodeFont, s->stFace, size);
      return;
    }
  }
  fRender->SetFont(s->stFontName, s->stFace, size);
}

namespace {

// Remembered widths are dropped wholesale past this many stretches.
constexpr size_t kMaxCachedWidths = 50000;

}  // namespace

float TText::MeasureSmallCaps(const std::u16string& u) {
  // Lower-case letters are measured as capitals at 0.8 of the size.
  float width = 0;
  float size = fRender->GetFontSize();
  uint8_t face = fRender->GetFontStyle();
  size_t k = 0;
  while (k < u.size()) {
    bool lower = u[k] < 128 && std::islower(u[k]);
    size_t e = k;
    std::u16string seg;
    while (e < u.size() && (u[e] < 128 && std::islower(u[e])) == lower) {
      seg += lower ? static_cast<char16_t>(std::toupper(u[e])) : u[e];
      ++e;
    }
    if (lower) {
      fRender->SetFontSize(size * 0.8f);
      if (size * 0.8f < 9) fRender->SetFontStyle(static_cast<uint8_t>(face | 64));
    }
    width += fRender->TextWidthF(seg);
    fRender->SetFontSize(size);
    fRender->SetFontStyle(face);
    k = e;
  }
  return width;
}

float TText::MeasureBytes(int32_t start, int32_t count, bool utf8, bool smallCaps) {
  if (count <= 0 || fRender == nullptr) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(fChars->BytePtr(start)), static_cast<size_t>(count));
  const TRenderState& state = fRender->CurrentState();
  std::string key = state.fFontName;
  key += '\0';
  key += std::to_string(state.fFontSize);
  key += static_cast<char>(state.fFontStyle);
  key += static_cast<char>((utf8 ? 1 : 0) | (smallCaps ? 2 : 0));
  key += bytes;
  auto hit = fWidthCache.find(key);
  if (hit != fWidthCache.end()) return hit->second;
  std::u16string u = utf8 ? AnsiToUStr(bytes) : MacRomanToUStr(bytes);
  float width = 0;
  if (utf8 && !smallCaps && FirstStrongIsRTL(start, count)) {
    // Right-to-left text is measured inside a left-to-right embedding, as it
    // is drawn; a trailing blank would be dropped by the shaping, so an alef
    // after it keeps its width and is taken off again.
    bool trailingBlank = u.back() == u' ';
    std::u16string embedded = u'\u202A' + u;
    if (trailingBlank) embedded += u'\u05D0';
    width = fRender->TextWidthF(embedded);
    if (trailingBlank) width -= fRender->TextWidthF(std::u16string(1, u'\u05D0'));
  } else {
    width = smallCaps ? MeasureSmallCaps(u) : fRender->TextWidthF(u);
  }
  ++fWidthsMeasured;
  if (fWidthCache.size() >= kMaxCachedWidths) fWidthCache.clear();
  fWidthCache.emplace(std::move(key), width);
  return width;
}

float TText::MeasureRange(int32_t start, int32_t count, int32_t extraOffset, bool smallCaps) {
  float width = static_cast<float>(fExtraWidths->WidthInRange(start + extraOffset, count));
  if (count > 0 && fChars->GetByte(start + count - 1) == 13) --count;
  if (count <= 0) return width;
  bool utf8 = RunIsUTF8(RunOfChar(start + 1));
  return width + MeasureBytes(start, count, utf8, smallCaps);
}

int32_t TText::EmbeddedWidthAt(int32_t pos, float room, int16_t& pictureHeight, int16_t& otherHeight) {
  pictureHeight = otherHeight = 0;
  bool flag = false;
  int32_t extra = GetElementExtent(*this, pos, pictureHeight, flag);
  extra += GetMarkedPositionExtent(*this, pos, otherHeight);
  extra += GetReservedExtent(*this, pos, static_cast<int16_t>(std::clamp(RoundHalfAway(room - 0.55), 0, 32767)),
                             otherHeight);
  return extra;
}

float TText::TabWidth(int32_t tabNumber, bool& rule, float interval, float x) {
  rule = false;
  std::vector<int16_t> stops;
  int32_t firstStop = 1;
  bool skipIfBefore = false;
  if (interval < 0) {
    int32_t b = RoundHalfAway(interval);
    int32_t table = 0;
    if (b >= -10000) {
      table = -b;
    } else if (b >= -20000) {
      table = -10000 - b;
    } else {
      table = -20000 - b;
      skipIfBefore = true;
    }
    if (!GetTabTable(table, stops) || stops[0] == 0) {
      stops.clear();
      interval = fTabInterval;
    } else if (b < -10000 && stops[0] >= 3) {
      firstStop = 3;
    }
  }
  auto stopAt = [&](int32_t n) {
    float v = static_cast<float>(std::abs(stops[static_cast<size_t>(n)]) % 10000);
    if (fSizeScale != 1 && fSizeScale > 0) v = static_cast<float>(RoundHalfAway(v * fSizeScale));
    return v;
  };
  if (!stops.empty()) {
    int32_t count = stops[0];
    firstStop = std::min(firstStop, count);
    float target = stopAt(firstStop);
    if (skipIfBefore) {
      bool before = tabNumber <= 1 ? target < x
                    : count < tabNumber ? tabNumber * target < x
                                        : stopAt(std::min(count, firstStop + tabNumber - 1)) < x;
      if (before) return 0;
    }
    rule = stops[static_cast<size_t>(firstStop)] < 0;
    int32_t n = firstStop;
    while (target <= x && n < count) {
      ++n;
      target = stopAt(n);
      rule = stops[static_cast<size_t>(n)] < 0;
    }
    if (target <= x) {
      // Past the last stop the stops repeat at the last spacing.
      float step = count >= 2 ? stopAt(count) - stopAt(count - 1) : stopAt(count);
      if (step <= 0) step = fTabInterval > 0 ? fTabInterval : 24;
      target += step * std::floor((x - target) / step + 1);
    }
    return target - x;
  }
  // A step that is not positive would never pass x: use the default size's step.
  float b = interval > 0 ? interval : fTabInterval;
  if (!(b > 0)) {
    const TStyleElem* s = Style(1);
    b = s != nullptr && s->stSize > 0 ? s->stSize * 2.0f : 24.0f;
  }
  float target = b * std::floor((x + 1) / b + 1);
  while (target <= x + 1) target += b;
  return target - x;
}

void TText::StartParagraph(uint8_t byteBefore, int32_t position, int32_t& paraIndex, int32_t& paraValue,
                           float& tabInterval) {
  tabInterval = fTabInterval;
  paraValue = 0;
  if (!fParaFormats || fParaCount == 0) return;
  if (byteBefore == 13 && paraIndex < fParaCount) {
    ++paraIndex;
    fParaStarts->Put(position, paraIndex);
  }
  paraValue = fParaFormats->Get(std::clamp(paraIndex, 1, fParaCount));
  if (paraValue >= 2) {
    tabInterval = static_cast<float>(paraValue);
  } else if (paraValue <= -2 && paraValue >= -10000) {
    tabInterval = static_cast<float>(paraValue + 1);
  } else if (paraValue < -10000) {
    tabInterval = static_cast<float>(paraValue);
  }
}

int32_t TText::LineWidthFor(int32_t columnWidth, int32_t paraValue, bool firstLine, bool tabSeen) {
  int32_t indent = paraValue >= 2 && !firstLine ? paraValue : 0;
  if (paraValue < -10000) {
    int32_t table = paraValue < -20000 ? -20000 - paraValue : -10000 - paraValue;
    std::vector<int16_t> stops;
    if (GetTabTable(table, stops) && stops[0] >= 1) {
      float v = 0;
      if (firstLine) {
        v = static_cast<float>(std::abs(stops[1]));
      } else if (stops[0] >= 2 && (paraValue >= -20000 || tabSeen)) {
        v = static_cast<float>(std::abs(stops[2]));
      }
      if (fSizeScale != 1 && fSizeScale > 0) v *= fSizeScale;
      indent = RoundHalfAway(v);
    }
  }
  int32_t full = RoundHalfAway(fDestRect.right - fDestRect.left);
  int32_t w = columnWidth;
  if (indent != 0) {
    w = columnWidth - indent;
    if (w < 0.2 * full) w = full;
  }
  return std::max(w, 40);
}

void TText::ApplyRunMetrics(int32_t run, TLayoutState& st) {
  st.run = run;
  TStyleElem* s = Style(fRuns[static_cast<size_t>(run - 1)].fStyle);
  if (s == nullptr) return;
  float size = s->stSize > 0 ? s->stSize : 48;
  SetRunFont(run);
  float ascent = 0, descent = 0, leading = 0;
  gTextFontMetrics(s->stFontName, s->stFace, size, ascent, descent, leading);
  int32_t height = RoundHalfAway(ascent + descent + leading);
  st.runLeading = 0;
  if (fLineSpacing > 0) {
    st.runLeading = fLineSpacing * height / 200.0f;
    height += RoundHalfAway(height / 100.0 * fLineSpacing);
  }
  s->stHeight = static_cast<int16_t>(height);
  s->stAscent = static_cast<int16_t>(RoundHalfAway(ascent));
  st.runAscent = s->stAscent;
  st.runHeight = s->stHeight;
  if (s->stSuperScript >= 1 && s->stSuperScript <= 7) {
    int32_t grow = s->stSuperScript * std::max<int32_t>(s->stAscent, st.lineAscent) / 3;
    st.runAscent += grow;
    st.runHeight += grow;
  }
  st.smallCaps = s->stUseSmallCaps;
  if (st.firstRun) {
    st.lineHeight = st.runHeight;
    st.lineAscent = st.runAscent;
    st.leading = st.runLeading;
    st.firstRun = false;
  } else {
    st.lineHeight = std::max(st.lineHeight, st.runHeight);
    st.lineAscent = std::max(st.lineAscent, st.runAscent);
    st.leading = std::max(st.leading, st.runLeading);
  }
}

void TText::EndLine(TLayoutState& st, uint8_t endByte, int32_t pos, bool final,
                    std::vector<TLinePos>& out) {
  int32_t full = RoundHalfAway(fDestRect.right - fDestRect.left);
  int32_t lineWidth = st.noWrap ? 0 : RoundHalfAway(st.x);
  int32_t offset = 0;
  if (fCentred) {
    offset = (full - lineWidth) / 2;
  } else if (fParaFormats && fParaCount > 0) {
    int32_t v = st.paraValue;
    if (v == -1) {
      offset = full - lineWidth - 2;
    } else if (v == 1) {
      offset = std::max((full - lineWidth) / 2, 0);
    } else if (v >= 2) {
      offset = st.firstLine ? 0 : v;
    } else if (v < -10000) {
      int32_t colWidth = st.columnWidth;
      offset = colWidth - LineWidthFor(colWidth, v, st.firstLine, st.tabSeen);
      if (offset < 0) offset = 0;
    }
  }
  int32_t lineHeight = st.lineHeight;
  if (endByte == 13 || final) {
    int32_t index = st.paraIndex;
    if ((final || index < fParaCount) && index >= 1 && index <= fParaDiagrams->Count()) {
      // Room for the paragraph's diagram under its last line, as high as
      // the document that draws it says.
      int32_t d = fParaDiagrams->Get(index);
      if (d > 0 && d <= fDiagrams->Count() && fDocument != nullptr)
        lineHeight += std::max<int32_t>(fDocument->GetObjectHeight(fDiagrams->GetRec(d)), 0);
    }
  }
  TLinePos rec;
  rec.cEndPos = pos;
  rec.contentsHeight = lineHeight;
  rec.height = lineHeight * (1 + std::max<int32_t>(fInterlinearRows, 0));
  rec.theAscent = st.lineAscent;
  rec.leadingOffset = RoundHalfAway(st.leading);
  st.total += rec.height;
  rec.total = st.total;
  rec.leftOffset = offset;
  rec.tabSpace = RoundHalfAway(st.tabInterval);
  rec.lineWidth = lineWidth;
  rec.underlineOffset = -1;
  out.push_back(rec);
  ++fLinesLaidOut;
  if (endByte == 13 || final) ++fParagraphsLaidOut;
  st.x = 0;
  st.lastBreak = 0;
  st.xAtBreak = 0;
  st.lineStart = pos;
  st.tabCount = 0;
  st.lineHeight = st.runHeight;
  st.lineAscent = st.runAscent;
  st.leading = st.runLeading;
  StartParagraph(endByte, pos, st.paraIndex, st.paraValue, st.tabInterval);
  st.firstLine = endByte == 13;
  if (IsLineControlChar(endByte)) st.tabSeen = false;
  st.width = st.noWrap ? INT_MAX / 4 : LineWidthFor(st.columnWidth, st.paraValue, st.firstLine, st.tabSeen);
}

void TText::BreakLines(int32_t startPos, int32_t endPos, int32_t startTotal, int32_t paraIndex,
                       std::vector<TLinePos>& out) {
  TLayoutState st;
  st.noWrap = fNoWrap;
  int32_t columns = std::clamp(fColumnCount, 1, kMaxColumns);
  int32_t full = RoundHalfAway(fDestRect.right - fDestRect.left);
  st.columnWidth = columns > 1 ? full / columns - RoundHalfAway((columns - 1) * 8.0) : full;
  st.total = startTotal;
  st.lineStart = startPos;
  st.paraIndex = paraIndex;
  uint8_t before = startPos == 0 ? 13 : fChars->GetByte(startPos - 1);
  StartParagraph(before, startPos, st.paraIndex, st.paraValue, st.tabInterval);
  st.firstLine = before == 13;
  st.width = st.noWrap ? INT_MAX / 4 : LineWidthFor(st.columnWidth, st.paraValue, st.firstLine, false);

  // The run that holds the byte at a position.
  auto runAt = [&](int32_t p) { return std::min(RunOfChar(p + 1), fRunCount); };
  int32_t pos = startPos;
  ApplyRunMetrics(runAt(pos), st);
  while (pos < endPos) {
    int32_t run = runAt(pos);
    if (run != st.run) ApplyRunMetrics(run, st);
    int32_t runEnd = std::min(fRuns[static_cast<size_t>(run - 1)].fEnd, endPos);
    // Read a chunk: up to a blank, a control byte, 20 characters or the run end.
    int32_t chunkStart = pos;
    uint8_t stopByte = 0;
    bool tabPending = false;
    for (int32_t chars = 0; pos < runEnd && chars < 20; ++chars) {
      uint8_t b = fChars->GetByte(pos);
      if (b == 9) {
        tabPending = true;
        break;
      }
      if (b != 0 && b <= 32) {
        ++pos;
        stopByte = b;
        break;
      }
      pos += CharLength(pos);
    }
    float chunkX = st.x;
    float w = MeasureRange(chunkStart, pos - chunkStart, 0, st.smallCaps);
    bool fits = st.x + w <= st.width || pos - chunkStart == 1 && stopByte == 32;
    if (fits) {
      st.x += w;
      if (stopByte == 32) {
        st.lastBreak = pos;
        st.xAtBreak = st.x;
      }
      // What is embedded at the run's end takes its room there, unmeasured
      // against the line's width.
      if (pos == fRuns[static_cast<size_t>(run - 1)].fEnd && st.x < st.width && !tabPending) {
        int16_t pictureHeight = 0, otherHeight = 0;
        int32_t extra = EmbeddedWidthAt(pos, static_cast<float>(st.width) - st.x, pictureHeight, otherHeight);
        if (extra > 0) {
          st.x += static_cast<float>(extra);
          if (pictureHeight > st.lineHeight) {
            st.lineAscent += pictureHeight - st.lineHeight;
            st.lineHeight = pictureHeight;
          }
          if (otherHeight > st.lineAscent) {
            st.lineHeight += otherHeight - st.lineAscent;
            st.lineAscent = otherHeight;
          }
          st.lastBreak = pos;
          st.xAtBreak = st.x;
        }
      }
      if (tabPending) {
        ++st.tabCount;
        st.tabSeen = true;
        bool rule = false;
        st.x += TabWidth(st.tabCount, rule, st.tabInterval, st.x);
        ++pos;
        st.lastBreak = pos;
        st.xAtBreak = st.x;
        if (st.x >= st.width && !st.noWrap) EndLine(st, 9, pos, false, out);
      } else if (IsLineControlChar(stopByte)) {
        EndLine(st, stopByte, pos, false, out);
      }
      continue;
    }
    // Overflow: find the character that passes the line's end.
    st.x = chunkX;
    int32_t q = chunkStart;
    int32_t breakAt = -1;
    while (q < pos) {
      uint8_t b = fChars->GetByte(q);
      int32_t len = CharLength(q);
      if (b == 32) {
        st.x += MeasureRange(q, 1, 0, st.smallCaps);
        q += 1;
        st.lastBreak = q;
        st.xAtBreak = st.x;
        continue;
      }
      if (IsLineControlChar(b)) break;  // cannot be reached: fits would hold
      float cw = MeasureRange(q, len, 0, st.smallCaps);
      if (st.x + cw > st.width) {
        if (st.lastBreak <= st.lineStart) {
          breakAt = q > st.lineStart ? q : q + len;
          if (breakAt == q + len) st.x += cw;
        } else {
          breakAt = st.lastBreak;
          st.x = st.xAtBreak;
        }
        break;
      }
      st.x += cw;
      q += len;
    }
    if (breakAt < 0) {  // measuring apart came out narrower than the chunk
      if (tabPending) continue;
      if (IsLineControlChar(stopByte)) EndLine(st, stopByte, pos, false, out);
      continue;
    }
    // Blanks after the break stay at the end of the ending line.
    while (breakAt < endPos && fChars->GetByte(breakAt) == 32) ++breakAt;
    pos = breakAt;
    uint8_t endByte = pos > 0 ? fChars->GetByte(pos - 1) : 0;
    EndLine(st, IsLineControlChar(endByte) ? endByte : 32, pos, false, out);
  }
  // The text's end: what is left makes a final line, and so does the empty
  // line after a closing return.
  if (endPos >= fLength) {
    uint8_t endByte = st.lineStart > 0 ? fChars->GetByte(st.lineStart - 1) : 13;
    if (out.empty() || st.lineStart < fLength || IsLineControlChar(endByte))
      EndLine(st, 0, fLength, true, out);
  }
}

void TText::LayoutRange(int32_t from, int32_t to, int32_t delta) {
  std::vector<TLinePos>& lines = fLines->fLines;
  from = std::clamp(from, 0, fLength);
  to = std::clamp(to, from, fLength);
  // Whole paragraphs: back to the start of from's paragraph, on past to's return.
  int32_t start = from;
  while (start > 0 && fChars->GetByte(start - 1) != 13) --start;
  int32_t end = to;
  while (end < fLength && fChars->GetByte(end) != 13) ++end;
  if (end < fLength) ++end;
  int32_t first = lines.empty() ? 1 : LineOfCharIn(lines, start);
  if (start == 0) first = 1;
  int32_t last = static_cast<int32_t>(lines.size());
  if (end < fLength && !lines.empty()) last = std::max(first, LineOfCharIn(lines, end - delta - 1));
  if (lines.empty()) first = last = 0;
  int32_t startTotal = first > 1 ? lines[static_cast<size_t>(first - 2)].total : 0;
  int32_t paraIndex = 0;
  if (fParaFormats && fParaCount > 0 && start > 0) {
    for (int32_t p = 0; p < start - 1; ++p)
      if (fChars->GetByte(p) == 13) ++paraIndex;
    paraIndex = std::min(paraIndex + 1, fParaCount);
  }
  std::vector<TLinePos> fresh;
  BreakLines(start, end, startTotal, paraIndex, fresh);
  if (fresh.empty()) return;
  int32_t oldTotal = last >= 1 ? lines[static_cast<size_t>(last - 1)].total : 0;
  int32_t oldEnd = last >= 1 ? lines[static_cast<size_t>(last - 1)].cEndPos : 0;
  int32_t dTotal = fresh.back().total - oldTotal;
  int32_t dEnd = fresh.back().cEndPos - oldEnd;
  if (first >= 1) {
    lines.erase(lines.begin() + (first - 1), lines.begin() + last);
  } else {
    first = 1;
  }
  for (size_t k = static_cast<size_t>(first - 1); k < lines.size(); ++k) {
    lines[k].total += dTotal;
    lines[k].cEndPos += dEnd;
  }
  lines.insert(lines.begin() + (first - 1), fresh.begin(), fresh.end());
  fLineCount = static_cast<int32_t>(lines.size());
}

void TText::SetColumnEnds() {
  std::fill(std::begin(fColumnEnds), std::end(fColumnEnds), 0);
  int32_t columns = std::clamp(fColumnCount, 1, kMaxColumns);
  float h = fViewRect.bottom - fViewRect.top;
  int32_t top = 0;
  int32_t column = 1;
  int32_t columnFirst = 1;
  for (int32_t n = 1; n <= fLineCount && column <= columns; ++n) {
    const TLinePos* l = fLines->Get(n);
    if (l->total - top > h) {
      if (n == 1 || n == columnFirst) {
        fColumnEnds[column] = n;
        top = l->total;
        columnFirst = n + 1;
      } else {
        fColumnEnds[column] = n - 1;
        top = fLines->Get(n - 1)->total;
        columnFirst = n;
        --n;  // this line opens the next column
      }
      ++column;
    }
  }
  // The entry after the last column end closes the table.
  fColumnEnds[std::min(column, kMaxColumns + 1)] = fLineCount + 1;
}

void TText::UpdateLayout() {
  if (!fNeedsLayout || !IsMainThread()) return;
  fInvalRanges->SortByStart();
  bool utf8 = fUTF8;
  if (fRender != nullptr) fRender->SaveState();
  if (fLines->fLines.empty() || fInvalRanges->EntryCount() == 0) fInvalRanges->AddRange(0, fLength, 0);
  for (int32_t n = fInvalRanges->EntryCount(); n >= 1; --n) {
    int32_t from = 0, delta = 0, to = 0;
    fInvalRanges->GetEntry(n, from, delta, to);
    LayoutRange(from, to, delta);
  }
  fInvalRanges->Clear();
  if (fColumnCount > 1) SetColumnEnds();
  DropXTables();
  if (fRender != nullptr) fRender->RestoreState();
  fUTF8 = utf8;
  fNeedsLayout = false;
  if (fCaretMode && fActive) PlaceCaret();
}
