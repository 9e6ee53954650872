// TText style runs: which run a position belongs to, the default font,
// styling a range, merging runs and the typing style.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/pair_arrays.h"
#include "foundation/text_sizes_colours.h"
#include "platform/fonts/script_fonts.h"
#include "platform/fonts/system_font.h"
#include "text/layout/text_object.h"

namespace {

bool SameStyle(const TStyleElem& a, const TStyleElem& b) {
  return a.stFontName == b.stFontName && a.stSize == b.stSize && a.stFontCode == b.stFontCode &&
         a.stColor.red == b.stColor.red && a.stColor.green == b.stColor.green &&
         a.stColor.blue == b.stColor.blue && a.stSuperScript == b.stSuperScript &&
         a.stStyleID == b.stStyleID && a.stFace == b.stFace && a.stRev == b.stRev &&
         a.stUseSmallCaps == b.stUseSmallCaps && a.stForceUnicode == b.stForceUnicode;
}

}  // namespace

// Each run's part of [from, to) gets a copy of its style changed by change.
template <class Change>
static void ChangeRangeStyles(TText& text, int32_t from, int32_t to, Change change) {
  from = std::clamp(from, 0, text.fLength);
  to = std::clamp(to, from, text.fLength);
  struct Piece {
    int32_t from, to;
    std::unique_ptr<TStyleElem> style;
  };
  std::vector<Piece> pieces;
  int32_t start = 0;
  for (const TRunPair& r : text.fRuns) {
    int32_t a = std::max(start, from), b = std::min(r.fEnd, to);
    if (b > a) {
      Piece p{a, b, std::make_unique<TStyleElem>()};
      p.style->CopyFrom(*text.Style(r.fStyle));
      change(*p.style);
      pieces.push_back(std::move(p));
    }
    start = r.fEnd;
  }
  for (const Piece& p : pieces) text.SetStyleForRange(p.from, p.to, *p.style);
}

int32_t TText::RunOfChar(int32_t pos) const {
  if (pos <= 0) return 1;
  auto it = std::lower_bound(fRuns.begin(), fRuns.end(), pos,
                             [](const TRunPair& r, int32_t p) { return r.fEnd < p; });
  if (it == fRuns.end()) return fRunCount;
  return static_cast<int32_t>(it - fRuns.begin()) + 1;
}

void TText::UpdateStyleMetrics(TStyleElem& style) const {
  float size = style.stSize > 0 ? static_cast<float>(style.stSize) : 48;
  float ascent = 0, descent = 0, leading = 0;
  gTextFontMetrics(style.stFontName, style.stFace, size, ascent, descent, leading);
  style.stHeight = static_cast<int16_t>(RoundHalfAway(ascent + descent + leading));
  if (fLineSpacing > 0)
    style.stHeight = static_cast<int16_t>(style.stHeight + RoundHalfAway(style.stHeight / 100.0 * fLineSpacing));
  style.stAscent = static_cast<int16_t>(RoundHalfAway(ascent));
}

void TText::MakeStyle(const std::string& fontName, int16_t fontCode, float size, uint8_t face, bool rightToLeft,
                      const RGBColor& color, int16_t superScript, int32_t styleID, bool smallCaps, bool forceUnicode,
                      TStyleElem& style) const {
  if (size <= 0) size = 48;
  style.stFontName = fontName;
  style.stSize = static_cast<int16_t>(RoundHalfAway(size));
  style.stFontCode = fontCode;
  style.stFace = face;
  style.stColor = color;
  style.stRev = rightToLeft;
  style.stSuperScript = superScript;
  style.stStyleID = styleID;
  style.stUseSmallCaps = smallCaps;
  style.stForceUnicode = forceUnicode;
  // The metrics of the size asked for, not of its rounding.
  float ascent = 0, descent = 0, leading = 0;
  gTextFontMetrics(fontName, face, size, ascent, descent, leading);
  style.stHeight = static_cast<int16_t>(RoundHalfAway(ascent + descent + leading));
  if (fLineSpacing > 0)
    style.stHeight = static_cast<int16_t>(style.stHeight + RoundHalfAway(style.stHeight / 100.0 * fLineSpacing));
  style.stAscent = static_cast<int16_t>(RoundHalfAway(ascent));
}

void TText::SetDefaultFont(const std::string& fontName, float size, int16_t fontCode, uint8_t face,
                           const RGBColor& color, bool rightToLeft, bool redraw, bool changeDirection) {
  auto style = std::make_unique<TStyleElem>();
  MakeStyle(fontName, fontCode, size, face, rightToLeft || IsRightToLeftFont(fontName), color, 0, 0, false, false,
            *style);
  fTypingStyle->CopyFrom(*style);
  fStyles.clear();
  fStyles.push_back(std::move(style));
  fStyleCount = 1;
  fRuns.assign(1, TRunPair{fLength, 1});
  fRunCount = 1;
  if (changeDirection) fRightToLeft = rightToLeft;
  DropXTables();
  if (redraw) InvalidateAll();
}

int32_t TText::FindOrAddStyle(const TStyleElem& style) {
  for (size_t k = 0; k < fStyles.size(); ++k)
    if (SameStyle(*fStyles[k], style)) return static_cast<int32_t>(k) + 1;
  auto copy = std::make_unique<TStyleElem>();
  copy->CopyFrom(style);
  fStyles.push_back(std::move(copy));
  fStyleCount = static_cast<int32_t>(fStyles.size());
  return fStyleCount;
}

void TText::SetStyleForRange(int32_t from, int32_t to, const TStyleElem& style) {
  from = std::clamp(from, 0, fLength);
  to = std::clamp(to, from, fLength);
  if (from == to) return;
  int32_t index = FindOrAddStyle(style);
  TTextRuns runs;
  int32_t start = 0;
  for (const TRunPair& r : fRuns) {
    if (std::min(r.fEnd, from) > start) runs.push_back({std::min(r.fEnd, from), r.fStyle});
    if (std::min(r.fEnd, to) > std::max(start, from)) runs.push_back({std::min(r.fEnd, to), index});
    if (r.fEnd > std::max(start, to)) runs.push_back({r.fEnd, r.fStyle});
    start = r.fEnd;
  }
  fRuns = std::move(runs);
  MergeRuns();
  InvalidateRange(from, to);
  DropXTables();
}

void TText::MergeRuns() {
  TTextRuns runs;
  for (const TRunPair& r : fRuns) {
    int32_t prevEnd = runs.empty() ? 0 : runs.back().fEnd;
    if (r.fEnd <= prevEnd && !runs.empty()) continue;  // empty run
    if (!runs.empty() && runs.back().fStyle == r.fStyle) {
      runs.back().fEnd = r.fEnd;
      continue;
    }
    if (r.fEnd == 0 && !runs.empty()) continue;
    runs.push_back(r);
  }
  // A run left empty at the start of a non-empty text goes too.
  if (runs.size() > 1 && runs.front().fEnd == 0) runs.erase(runs.begin());
  if (runs.empty()) runs.push_back({fLength, 1});
  runs.back().fEnd = fLength;
  fRuns = std::move(runs);
  fRunCount = static_cast<int32_t>(fRuns.size());
}

void TText::UpdateTypingStyle() {
  if (fRunCount < 1 || fRuns.empty()) return;
  int32_t pos = std::clamp(fSelStart, 0, fLength);
  int32_t r = std::clamp(RunOfChar(pos), 1, fRunCount);
  auto styleOf = [&](int32_t n) { return Style(fRuns[static_cast<size_t>(n - 1)].fStyle); };
  auto endOf = [&](int32_t n) { return fRuns[static_cast<size_t>(n - 1)].fEnd; };
  const TStyleElem* own = styleOf(r);
  // A hidden one-byte marker keeps the typing style as it is.
  if (own != nullptr && own->stSize == 1 && endOf(r) - RunStart(r) == 1) return;
  if ((pos == 0 || pos == endOf(r)) && r < fRunCount && IsRunRTL(r) == fRightToLeft &&
      IsRunRTL(r + 1) != fRightToLeft)
    ++r;
  if (r < fRunCount) {
    if (pos > 0 && pos == endOf(r) && fChars->GetByte(pos - 1) == 13) ++r;
    if (endOf(r) == fSelEnd)
      while (r < fRunCount && styleOf(r) != nullptr && styleOf(r)->stStyleID != 0) ++r;
  }
  const TStyleElem* s = styleOf(r);
  if (s != nullptr) fTypingStyle->CopyFrom(*s);
}

// One attribute changed over the selection, or in the typing style with a
// caret; metrics follows the font's name, size, face or raise.
template <class Change>
static void ChangeSelectionStyle(TText& text, bool metrics, Change change) {
  if (text.fSelStart == text.fSelEnd) {
    change(*text.fTypingStyle);
    if (metrics) text.UpdateStyleMetrics(*text.fTypingStyle);
    return;
  }
  int32_t from = text.fSelStart, to = text.fSelEnd;
  bool first = true;
  ChangeRangeStyles(text, from, to, [&](TStyleElem& s) {
    change(s);
    if (metrics) text.UpdateStyleMetrics(s);
    if (first) text.fTypingStyle->CopyFrom(s);
    first = false;
  });
  text.MarkNeedsLayout();
}

void TText::SetFontName(const std::string& fontName, bool rightToLeft) {
  ChangeSelectionStyle(*this, true, [&](TStyleElem& s) {
    s.stFontName = fontName;
    s.stRev = rightToLeft;
  });
}

void TText::SetFontSize(int16_t size) {
  ChangeSelectionStyle(*this, true, [size](TStyleElem& s) { s.stSize = size; });
}

void TText::SetFace(uint8_t bits, bool clear, bool setOnly) {
  ChangeSelectionStyle(*this, true, [&](TStyleElem& s) {
    if (clear) s.stFace = 0;
    else if (setOnly) s.stFace = (s.stFace & bits) != 0 ? s.stFace : static_cast<uint8_t>(s.stFace | bits);
    else if ((s.stFace & bits) != 0) s.stFace = static_cast<uint8_t>(s.stFace & ~bits);
    else s.stFace = static_cast<uint8_t>(s.stFace | bits);
  });
}

void TText::ToggleFace(uint8_t bits) {
  bool mixed = false;
  if (fSelStart != fSelEnd) {
    int32_t first = 0, last = 0;
    RunsOfSelection(first, last);
    std::optional<bool> seen;
    for (int32_t n = first; n <= last; ++n) {
      const TStyleElem* s = Style(fRuns[static_cast<size_t>(n - 1)].fStyle);
      bool on = s != nullptr && (s->stFace & bits) != 0;
      if (seen && *seen != on) mixed = true;
      seen = on;
    }
  }
  SetFace(bits, false, mixed);
}

void TText::SetColor(const RGBColor& color) {
  ChangeSelectionStyle(*this, false, [&](TStyleElem& s) { s.stColor = color; });
}

void TText::SetSuperscript(int16_t n) {
  ChangeSelectionStyle(*this, true, [n](TStyleElem& s) {
    if (n == 0) s.stSuperScript = 0;
    else if ((n > 0) == (s.stSuperScript > 0)) s.stSuperScript = static_cast<int16_t>(s.stSuperScript + n);
    else s.stSuperScript = n;
  });
}

void TText::SetSmallCaps(bool on) {
  ChangeSelectionStyle(*this, false, [on](TStyleElem& s) { s.stUseSmallCaps = on; });
}

void TText::ApplyStyleToSelection(int32_t what, const TStyleElem& style) {
  auto apply = [&](TStyleElem& s) {
    if (what & kApplyFontName) s.stFontName = style.stFontName;
    if (what & kApplySize) s.stSize = style.stSize;
    if (what & kApplyAddFace) s.stFace = static_cast<uint8_t>(s.stFace | style.stFace);
    if (what & kApplySetFace) s.stFace = style.stFace;
    if (what & kApplyColor) s.stColor = style.stColor;
    if (what & kApplySmallCaps) s.stUseSmallCaps = style.stUseSmallCaps;
  };
  if (fSelStart == fSelEnd) {
    apply(*fTypingStyle);
    return;
  }
  // Piece by piece, so that each run keeps what is not changed.
  ChangeRangeStyles(*this, fSelStart, fSelEnd, apply);
}

namespace {

bool SameRunColor(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

void TText::SetRangeFont(int16_t fontCode, const std::string& fontName, int32_t from, int32_t to) {
  ChangeRangeStyles(*this, from, to, [&](TStyleElem& s) {
    s.stFontCode = fontCode;
    s.stFontName = fontName;
  });
}

void TText::SetRangeFace(uint8_t bits, int32_t from, int32_t to) {
  ChangeRangeStyles(*this, from, to,
                    [bits](TStyleElem& s) { s.stFace = bits == 0 ? 0 : static_cast<uint8_t>(s.stFace | bits); });
}

void TText::SetRangeColor(const RGBColor& color, int32_t from, int32_t to) {
  ChangeRangeStyles(*this, from, to, [&color](TStyleElem& s) { s.stColor = color; });
}

void TText::ReplaceColor(const RGBColor& oldColor, const RGBColor& newColor) {
  for (auto& style : fStyles)
    if (SameRunColor(style->stColor, oldColor)) style->stColor = newColor;
  fTypingStyle->stColor = newColor;
  DropXTables();
}

void TText::PurgeUnusedStyles() {
  for (int32_t n = static_cast<int32_t>(fStyles.size()); n >= 1; --n) {
    bool used = std::any_of(fRuns.begin(), fRuns.end(), [n](const TRunPair& r) { return r.fStyle == n; });
    if (used || fStyles.size() == 1) continue;
    fStyles.erase(fStyles.begin() + (n - 1));
    for (TRunPair& r : fRuns)
      if (r.fStyle > n) --r.fStyle;
  }
  fStyleCount = static_cast<int32_t>(fStyles.size());
  MergeRuns();
}

void TText::GetStyleAtSelection(TStyleElem& style) const {
  if (fSelStart == fSelEnd) {
    style.CopyFrom(*fTypingStyle);
    return;
  }
  const TStyleElem* s = Style(fRuns[static_cast<size_t>(std::clamp(RunOfChar(fSelStart + 1), 1, fRunCount) - 1)].fStyle);
  if (s != nullptr) style.CopyFrom(*s);
}

void TText::RunsOfRange(int32_t from, int32_t to, int32_t& first, int32_t& last) const {
  first = std::clamp(RunOfChar(from + 1), 1, fRunCount);
  last = first;
  while (last < fRunCount && fRuns[static_cast<size_t>(last - 1)].fEnd < to) ++last;
}

void TText::RunBounds(int32_t run, int32_t& end, int32_t& start) const {
  if (run < 1 || run > fRunCount) {
    end = start = 0;
    return;
  }
  end = fRuns[static_cast<size_t>(run - 1)].fEnd;
  start = RunStart(run);
}

int32_t TText::ParagraphAt(int32_t pos) const {
  if (!fParaStarts || fParaCount == 0) return 1;
  int32_t found = 1;
  for (int32_t n = 1; n <= std::min(fParaCount, fParaStarts->Count()); ++n) {
    if (fParaStarts->Get(n) > pos) break;
    found = n;
  }
  return found;
}

void TText::SetParagraphAlignment(int32_t code) {
  if (!fParaFormats || fParaCount == 0) return;
  UpdateLayout();  // the paragraph starts come from the layout
  int32_t value = code == 2 ? 1 : code == 3 ? -1 : 0;
  for (int32_t n = ParagraphAt(fSelStart); n <= ParagraphAt(fSelEnd); ++n) fParaFormats->Put(value, n);
  InvalidateAll();
}

void TText::GetSelectionStyle(std::string& fontName, int16_t& size, uint8_t& face, RGBColor& color,
                              int16_t& superScript, bool& sameStyle, bool& smallCaps, int32_t& alignment) {
  fontName.clear();
  size = 0;
  face = 0;
  color = RGBColor{};
  superScript = 0;
  sameStyle = false;
  smallCaps = false;
  const TStyleElem* s = nullptr;
  if (fSelStart == fSelEnd) {
    s = fTypingStyle.get();
  } else {
    int32_t run = std::clamp(RunOfChar(fSelStart + 1), 1, fRunCount);
    if (fRuns[static_cast<size_t>(run - 1)].fEnd >= fSelEnd) s = Style(fRuns[static_cast<size_t>(run - 1)].fStyle);
    if (s != nullptr) smallCaps = s->stUseSmallCaps;
  }
  if (s != nullptr) {
    fontName = s->stFontName;
    size = s->stSize;
    face = s->stFace;
    color = s->stColor;
    superScript = s->stSuperScript;
    sameStyle = true;
  }
  alignment = 1;
  if (!fParaFormats || fParaCount == 0) return;
  // Counted by returns: the selection's paragraphs whether or not the
  // layout is fresh.
  int32_t first = ParagraphOfPosition(fSelStart);
  int32_t last = ParagraphOfPosition(fSelEnd);
  int32_t value = first <= fParaFormats->Count() ? fParaFormats->Get(first) : 0;
  alignment = first != last ? 0 : value == 1 ? 2 : value == -1 ? 3 : 0;
}

void TText::ApplyLanguageFonts(const TLongPairArray& ranges, int32_t offset, int32_t end) {
  // The code legacy conversion gives characters it kept as UTF-8.
  constexpr int16_t kUTF8Range = -1;
  end = std::min(end, fLength);
  // Each run part of [from, to) keeps its other attributes and takes the
  // font, direction, code and size of the language.
  auto restyle = [&](int32_t from, int32_t to, auto&& change) {
    ChangeRangeStyles(*this, from, to, [&](TStyleElem& s) {
      change(s);
      UpdateStyleMetrics(s);
    });
  };
  int32_t next = end;
  for (int32_t n = ranges.GetPairCount(); n >= 1; --n) {
    int32_t from = std::clamp(offset + ranges.GetFirst(n), offset, next);
    int16_t language = static_cast<int16_t>(ranges.GetSecond(n));
    restyle(from, next, [&](TStyleElem& s) {
      if (language == kUTF8Range) {
        // Characters no legacy font has stay UTF-8 in this run.
        s.stForceUnicode = true;
        return;
      }
      int16_t shown = 0;
      std::string fontName;
      bool rightToLeft = false;
      GetLanguageFontAndSize(language, s.stSize, false, shown, fontName, rightToLeft);
      if (shown != s.stSize) {
        // Up the size ladder as far as the language's larger size goes.
        int32_t step = 0, size = 0;
        GetStepForFontSize(shown, step);
        GetFontSizeForStep(step, size);
        s.stSize = static_cast<int16_t>(size);
      }
      s.stFontName = fontName;
      s.stRev = rightToLeft;
      s.stFontCode = language;
    });
    next = from;
  }
  if (next > offset) {
    std::string system;
    GetSystemFontName(system);
    restyle(offset, next, [&](TStyleElem& s) {
      s.stFontName = system;
      s.stRev = false;
      s.stFontCode = 1;
    });
  }
  MergeRuns();
  MarkNeedsLayout();
}
